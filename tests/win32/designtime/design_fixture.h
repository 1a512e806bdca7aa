// Shared pieces of the design-time dialog tests: the set-up state record the dialog procedures
// take, running the library's templates with its exported procedures, and column queries.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "designtime/dialog_driver.h"
#include "host/test_host.h"
#include "lattice.h"

namespace lattice_test {

// The record ColStyleDlgFn and the column editing dialog procedures receive as lParam.
struct SetupState {
  uint16_t count = 0;    // column count
  uint16_t current = 0;  // 1-based current column, 0 without columns
  HWND control = nullptr;
};

inline SetupState StateOf(HWND grid, int current) {
  SetupState s;
  s.count = static_cast<uint16_t>(SendMessageA(grid, LCM_GETCOLCOUNT, 0, 0));
  s.current = static_cast<uint16_t>(current);
  s.control = grid;
  return s;
}

inline INT_PTR RunTemplate(const char* name, DLGPROC proc, HWND owner, const void* param) {
  return DialogBoxParamA(GetModuleHandleA("lattice.dll"), name, owner, proc,
                         reinterpret_cast<LPARAM>(param));
}

inline unsigned ColStyle(HWND grid, unsigned col) {
  return static_cast<unsigned>(SendMessageA(grid, LCM_GETCOLSTYLE, col, 0));
}
inline long ColCount(HWND grid) { return static_cast<long>(SendMessageA(grid, LCM_GETCOLCOUNT, 0, 0)); }
inline std::string Heading(HWND grid, unsigned col) {
  char text[LC_MAXHEADING] = {};
  SendMessageA(grid, LCM_GETCOLHEADING, col, reinterpret_cast<LPARAM>(text));
  return text;
}
inline std::string Name(HWND grid, unsigned col) {
  char text[LC_MAXNAME] = {};
  SendMessageA(grid, LCM_GETCOLNAME, col, reinterpret_cast<LPARAM>(text));
  return text;
}
inline std::string Picture(HWND grid, unsigned col) {
  char text[LC_MAXPICTURE] = {};
  SendMessageA(grid, LCM_GETCOLPICTURE, col, reinterpret_cast<LPARAM>(text));
  return text;
}
// Columns named by their headings, in order ("A B C").
inline std::string Headings(HWND grid) {
  std::string all;
  for (long c = 0; c < ColCount(grid); ++c) all += (c ? " " : "") + Heading(grid, static_cast<unsigned>(c));
  return all;
}
// n columns with the headings A, B, C, ... and custom headings shown.
inline void MakeColumns(HWND grid, int n) {
  SendMessageA(grid, LCM_RESET, 0, 0);
  if (n > 0) SendMessageA(grid, LCM_SETCOLCOUNT, static_cast<WPARAM>(n), 0);
  for (int c = 0; c < n; ++c) {
    const char text[2] = {static_cast<char>('A' + c), 0};
    SendMessageA(grid, LCM_SETCOLHEADING, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(text));
  }
}

// One host window per test program (mapping a window costs time under Wine), a fresh grid with
// custom headings per test, and the library's dialog templates run over the host.
class DesignDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { host_ = new TestHost(500, 300); }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
  }
  void SetUp() override {
    grid_ = host_->CreateGrid(LCS_OWNERDEF | LCS_HGRID | LCS_VGRID, 100, 0, 0, 480, 200);
  }
  void TearDown() override { DestroyWindow(grid_); }
  INT_PTR Run(const char* name, DLGPROC proc, const void* param) {
    return RunTemplate(name, proc, host_->hwnd(), param);
  }
  inline static TestHost* host_ = nullptr;
  HWND grid_ = nullptr;
};

}  // namespace lattice_test
