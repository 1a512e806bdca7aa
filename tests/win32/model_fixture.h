// Shared set-up of the table model tests: a host parent with one grid, columns made through
// real messages, and rows read back as byte vectors.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace model_test {
using lattice_test::Send;
using lattice_test::Ptr;

using Bytes = std::vector<uint8_t>;

class ModelTest : public ::testing::Test {
 protected:
  void Create(DWORD style = LCS_NUMBERS | LCS_ROWNUMBERS) {
    if (grid != nullptr) DestroyWindow(grid);
    grid = host.CreateGrid(style);
    host.Clear();
  }
  void SetUp() override { Create(); }
  void TearDown() override {
    host.onNotify = nullptr;
    if (grid != nullptr) DestroyWindow(grid);
  }

  // Columns of the given types; a length applies where the type does not fix one.
  void Columns(std::initializer_list<std::pair<int, int>> defs) {
    ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, defs.size()), 0);
    int c = 0;
    for (const auto& d : defs) {
      ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, d.first), 0);
      if (Send(grid, LCM_GETCOLLENGTH, c) == 0) {
        ASSERT_EQ(Send(grid, LCM_SETCOLLENGTH, c, d.second), 0);
      }
      ++c;
    }
    host.Clear();
  }
  int DataLength() { return static_cast<int>(Send(grid, LCM_GETCOLOFFSET, ColCount() - 1) +
                                             Send(grid, LCM_GETCOLLENGTH, ColCount() - 1)); }
  int ColCount() { return static_cast<int>(Send(grid, LCM_GETCOLCOUNT)); }
  int Rows() { return static_cast<int>(Send(grid, LCM_GETROWCOUNT)); }

  // Appends a row whose every data byte is `fill`; answers its index.
  LRESULT AppendFilled(uint8_t fill, int size = 256) {
    Bytes data(size, fill);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    return Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(data.data()));
  }
  // The data part of row r (`size` bytes are asked for; the control writes its data length).
  Bytes Row(int r, int size = 256) {
    Bytes out(size, 0xEE);
    Send(grid, LCM_SETCURSOR, 0, r);
    EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_CURSOR, Ptr(out.data())), 0) << "row " << r;
    return out;
  }
  uint8_t FirstByte(int r) { return Row(r)[0]; }
  std::vector<int> CodesOnly() { return host.Codes(); }

  lattice_test::TestHost host;
  HWND grid = nullptr;
};

}  // namespace model_test
