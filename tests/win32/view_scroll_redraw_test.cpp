// Scrolling moves pixels and draws only what it uncovers: with owner draw on, a one-row scroll
// asks the parent to draw exactly one row of cells and its label.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>

#include "host/sample_grid.h"
#include "host/test_host.h"
#include "lattice.h"

namespace {

using lattice_test::Notification;
using lattice_test::TestHost;

struct Drawn {
  std::set<long> rows;
  int cells = 0;
  int labels = 0;
};

TEST(ViewScrollRedraw, OneRowScrollDrawsOneRowOfCells) {
  TestHost host(900, 700);
  HWND grid = host.CreateGrid(LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID | WS_VSCROLL,
                              100, 0, 0, 600, 400);
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(lattice_test::FillSampleGrid(grid, 200, 30));
  // A data area of exactly ten whole rows: each row ends with its own grid-line pixel, so ten
  // rows take ten row heights and one pixel. The strip a one-row scroll uncovers is then the
  // new row's band, nothing of its neighbour.
  const int heading = static_cast<int>(SendMessageA(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT, 0));
  const int rowHeight = static_cast<int>(SendMessageA(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT, 0));
  ASSERT_GT(rowHeight, 0);
  RECT client{0, 0, 600, heading + 10 * rowHeight + 1};
  AdjustWindowRectEx(&client, GetWindowLongA(grid, GWL_STYLE), FALSE, GetWindowLongA(grid, GWL_EXSTYLE));
  SetWindowPos(grid, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOZORDER | SWP_NOMOVE);
  SendMessageA(grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
  InvalidateRect(grid, nullptr, TRUE);
  UpdateWindow(grid);
  TestHost::Pump();

  for (WPARAM code : {static_cast<WPARAM>(SB_LINEDOWN), static_cast<WPARAM>(SB_LINEUP)}) {
    Drawn drawn;
    host.onNotify = [&](const Notification& n) -> LRESULT {
      if (n.code != LCN_OWNERDRAW) return 0;
      if (n.row < 0) return 0;  // headings are not uncovered by a vertical scroll
      drawn.rows.insert(n.row);
      if (static_cast<unsigned>(n.col) == LC_LABELCOL) ++drawn.labels; else ++drawn.cells;
      return 0;
    };
    const long topBefore = static_cast<long>(SendMessageA(grid, LCM_GETTOPROW, 0, 0));
    SendMessageA(grid, WM_VSCROLL, code, 0);
    UpdateWindow(grid);
    TestHost::Pump();
    const long top = static_cast<long>(SendMessageA(grid, LCM_GETTOPROW, 0, 0));
    ASSERT_EQ(top, code == SB_LINEDOWN ? topBefore + 1 : topBefore - 1);
    const long expectedRow = code == SB_LINEDOWN ? top + 9 : top;
    EXPECT_EQ(drawn.rows, std::set<long>{expectedRow}) << "scroll code " << code;
    EXPECT_EQ(drawn.labels, 1) << "scroll code " << code;
    const int shownColumns = static_cast<int>(SendMessageA(grid, LCM_GETVISCOLCOUNT, 0, 0));
    EXPECT_GE(drawn.cells, shownColumns) << "scroll code " << code;
    EXPECT_LE(drawn.cells, shownColumns + 1) << "the partly shown last column may be drawn too";
    host.onNotify = nullptr;
  }
}

}  // namespace
