// A fixture whose tests share one host window (mapping a top-level window costs Wine seconds)
// and make a fresh grid each, with whole-record access through the row messages.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "host/test_host.h"
#include "lattice.h"

namespace lattice_test {

class SharedHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shared = new TestHost(); }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void TearDown() override {
    if (grid != nullptr) DestroyWindow(grid);
    grid = nullptr;
    host.Clear();
  }
  // Replaces the grid by a new one with this window style.
  void NewGrid(DWORD style) {
    if (grid != nullptr) DestroyWindow(grid);
    grid = host.CreateGrid(style);
  }
  LRESULT ToGrid(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(grid, msg, w, l); }
  template <typename Record>
  void AppendRecord(const Record& r) {
    ToGrid(LCM_SETCURSOR, 0, LC_APPENDROW);
    ASSERT_GE(ToGrid(LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&r)), 0);
  }
  template <typename Record>
  Record RecordAt(int row) {
    Record r{};
    ToGrid(LCM_SETCURSOR, 0, row);
    EXPECT_EQ(ToGrid(LCM_GETROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&r)), 0) << "row " << row;
    return r;
  }
  int Rows() { return static_cast<int>(ToGrid(LCM_GETROWCOUNT)); }

  static inline TestHost* shared = nullptr;
  TestHost& host = *shared;
  HWND grid = nullptr;
};

}  // namespace lattice_test
