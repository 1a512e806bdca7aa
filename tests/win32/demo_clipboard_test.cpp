// The demo's three grids, set up by the demo's own code with the demo's styles in one host:
// Ctrl+C copies the selected rows of each grid and Ctrl+V pastes them at the current cell of the
// same or another grid.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "demo.h"
#include "grids.h"
#include "host/test_host.h"
#include "interaction_fixture.h"
#include "lattice.h"

namespace {
using lattice_test::Send;

using lattice_test::TestHost;

void CtrlKey(HWND grid, WPARAM vk) {
  lattice_test::SetMods(lattice_test::kCtrl);
  Send(grid, WM_KEYDOWN, vk, 1);
  lattice_test::SetMods(lattice_test::kNone);
}

std::string Clip(HWND owner) {
  std::string out = "<none>";
  if (!OpenClipboard(owner)) return "<not opened>";
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    out = static_cast<const char*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return out;
}

std::string Text(HWND grid, long row, long col) {
  char buf[64] = {};
  Send(grid, LCM_SETCURSOR, static_cast<WPARAM>(col), row);
  Send(grid, LCM_GETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(buf));
  return buf;
}

// The cells of a copied row (BEL-ended pieces before the FF).
std::vector<std::string> Cells(const std::string& text) {
  std::vector<std::string> cells;
  std::string cell;
  for (char ch : text) {
    if (ch == '\a') {
      cells.push_back(cell);
      cell.clear();
    } else if (ch != '\f') {
      cell += ch;
    }
  }
  return cells;
}

TEST(DemoGrids, CtrlCAndCtrlVBetweenTheGrids) {
  TestHost host(700, 500);
  host.onMessage = [](UINT msg, WPARAM, LPARAM l, LRESULT* result) {
    if (!AnswerRowRequest(msg, l)) return false;
    *result = 0;
    return true;
  };
  HWND orders = host.CreateGrid(WS_VSCROLL | WS_HSCROLL | DEMO_ORDERS_STYLE, IDC_ORDERS, 0, 0, 450, 240);
  HWND virt = host.CreateGrid(WS_VSCROLL | DEMO_VIRTUAL_STYLE, IDC_VIRTUAL, 455, 0, 240, 240);
  HWND small = host.CreateGrid(DEMO_SMALL_STYLE, IDC_SMALL, 0, 250, 450, 120);
  SetUpOrders(orders);
  SetUpVirtual(virt);
  SetUpSmall(small);
  HWND owner = host.hwnd();

  // Orders: a selected row is copied and pasted over another row from its first column on; the
  // editable columns (customer, amount, shipped, paid) take the values, the others keep theirs.
  const auto copyRow = [&](long row) {
    for (long r : {3L, 12L}) Send(orders, LCM_SELECTROW, r == row, r);
    CtrlKey(orders, 'C');
    return Cells(Clip(owner));
  };
  const std::vector<std::string> row3 = copyRow(3), row12 = copyRow(12);
  ASSERT_EQ(row3.size(), 10u);
  ASSERT_EQ(row12.size(), 10u);
  EXPECT_EQ(row3[0], "10004");
  EXPECT_EQ(row3[1], "Dogwood Inc");
  copyRow(3);
  Send(orders, LCM_SETCURCELL, 0, 12);
  CtrlKey(orders, 'V');
  std::vector<std::string> expect = row12;
  for (int c : {1, 2, 4, 7}) expect[c] = row3[c];
  EXPECT_EQ(copyRow(12), expect);

  // Orders to the small grid: the pieces go into its columns from the current cell on.
  Send(small, LCM_SETCURCELL, 0, 0);
  CtrlKey(small, 'V');
  EXPECT_EQ(Text(small, 0, 0), "10013") << "the order number of row 12";
  EXPECT_EQ(Send(small, LCM_GETROWCOUNT), 4) << "a paste adds no rows";

  // The small grid's selected row into its last row; the virtual grid's current row (single
  // row selection) into the small grid.
  struct Copy {
    HWND from;
    UINT select;  // LCM_SELECTROW or LCM_SETCURCELL
    long row;
    const char* copiedStart;
    long toRow;
    const char* pasted;
  } copies[] = {
      {small, LCM_SELECTROW, 1, "beta\a20\a", 3, "beta"},
      {virt, LCM_SETCURCELL, 5, "5\a", 2, "5"},
  };
  for (const Copy& k : copies) {
    Send(k.from, k.select, k.select == LCM_SELECTROW ? 1 : 0, k.row);
    CtrlKey(k.from, 'C');
    EXPECT_EQ(Clip(owner).rfind(k.copiedStart, 0), 0u) << Clip(owner);
    Send(small, LCM_SETCURCELL, 0, k.toRow);
    CtrlKey(small, 'V');
    EXPECT_EQ(Text(small, k.toRow, 0), k.pasted);
  }
  host.onMessage = nullptr;
}

}  // namespace
