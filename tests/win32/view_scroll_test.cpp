// Scrolling through real messages: scroll-bar ranges, positions and the scale above 32,767 rows,
// page and thumb codes, locked columns, drawing switched off, the region a one-row scroll
// repaints, cell rectangles and hit notifications over rows and columns.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace {
using lattice_test::Send;

using lattice_test::UpdateRects;

using lattice_test::TestHost;

// Columns of 32-bit integers, each `units` wide, and `rows` rows.
void Fill(HWND grid, int cols, int rows, int units = 40) {
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, cols), 0);
  for (int c = 0; c < cols; ++c) {
    ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, LCT_INT4), 0);
    ASSERT_EQ(Send(grid, LCM_SETCOLWIDTH, c, units), 0);
  }
  Send(grid, WM_SETREDRAW, FALSE);
  for (int r = 0; r < rows; ++r) {
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    ASSERT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, 0), r);
  }
  Send(grid, WM_SETREDRAW, TRUE);
  ASSERT_EQ(Send(grid, LCM_GETROWCOUNT), rows);
}

int MaxOf(HWND grid, int bar) {
  int low = 0, high = 0;
  GetScrollRange(grid, bar, &low, &high);
  return high;
}

// 20 rows of 15 pixels fill the data area exactly (no headings).
HWND TwentyRowGrid(TestHost& host, int rows) {
  HWND grid = host.CreateGrid(WS_VSCROLL | LCS_HGRID, 100, 0, 0, 300, 300);
  Send(grid, LCM_SETDEFROWHEIGHT, 15);
  RECT client;
  GetClientRect(grid, &client);
  EXPECT_EQ(client.bottom, 300);
  Fill(grid, 2, rows);
  host.onNotify = nullptr;
  return grid;
}

TEST(ViewScroll, VerticalScaleAboveTheScrollBarLimit) {
  struct Case {
    int rows, max, thumb, top;
  } cases[] = {
      {100000, 24995, 12000, 48000},
      {40000, 19990, 19990, 39980},
      {40001, 19990, 19990, 39981},  // refined scale 39,981 / 19,990: the last position is the last top
      {1000, 980, 500, 500},
  };
  for (const Case& c : cases) {
    TestHost host;
    HWND grid = TwentyRowGrid(host, c.rows);
    EXPECT_EQ(MaxOf(grid, SB_VERT), c.max) << c.rows;
    Send(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, c.thumb));
    EXPECT_EQ(Send(grid, LCM_GETTOPROW), c.top) << c.rows;
    EXPECT_EQ(GetScrollPos(grid, SB_VERT), c.thumb) << c.rows;
    Send(grid, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
    EXPECT_EQ(Send(grid, LCM_GETTOPROW), c.rows - 20);
    EXPECT_EQ(GetScrollPos(grid, SB_VERT), c.max);
    DestroyWindow(grid);
  }
}

TEST(ViewScroll, LineAndPageCodes) {
  TestHost host;
  HWND grid = host.CreateGrid(WS_VSCROLL | LCS_HGRID, 100, 0, 0, 300, 310);
  Send(grid, LCM_SETDEFROWHEIGHT, 15);
  Fill(grid, 2, 100);
  // 310 pixels: rows 0..19 whole, row 20 partly shown.
  EXPECT_EQ(Send(grid, LCM_GETVISROWCOUNT), 20);
  Send(grid, WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 20);  // the partly shown row becomes the top
  Send(grid, WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 21);
  Send(grid, WM_VSCROLL, SB_LINEUP);
  Send(grid, WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 0);
  Send(grid, WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 0);
  Send(grid, WM_VSCROLL, SB_BOTTOM);
  const int maxTop = Send(grid, LCM_GETTOPROW);
  EXPECT_EQ(maxTop, 100 - 20);
  Send(grid, WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), maxTop);
  Send(grid, WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 0);
  // A single row that fills the view: page down advances one row.
  Send(grid, LCM_SETCURSOR, 0, 0);
  EXPECT_EQ(Send(grid, LCM_SETROWHEIGHT, LCSEL_CURSOR, 400), 0);
  EXPECT_EQ(Send(grid, LCM_GETROWHEIGHT, LCSEL_CURSOR), 400);
  Send(grid, WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 1);
  // Out of range rows are refused, also as a thumb position past the last row.
  EXPECT_EQ(Send(grid, LCM_SETTOPROW, 0, 100), LCERR_BADROW);
  EXPECT_EQ(Send(grid, LCM_SETTOPROW, 0, -1), LCERR_BADROW);
  Send(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 500));
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 1);
  Send(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 99));
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 99);
  DestroyWindow(grid);
}

TEST(ViewScroll, DrawingOffStillMovesAndNotifies) {
  TestHost host;
  HWND grid = TwentyRowGrid(host, 100);
  Send(grid, WM_SETREDRAW, FALSE);
  host.Clear();
  EXPECT_EQ(Send(grid, LCM_SETTOPROW, 0, 30), 0);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 30);
  EXPECT_EQ(host.Codes(), std::vector<int>{LCN_VSCROLL});
  Send(grid, WM_SETREDRAW, TRUE);
  EXPECT_EQ(GetScrollPos(grid, SB_VERT), 30);
  // The same top again with the force flag refreshes the bars and moves nothing.
  host.Clear();
  EXPECT_EQ(Send(grid, LCM_SETTOPROW, 0, 30), 0);
  EXPECT_TRUE(host.Codes().empty());
  DestroyWindow(grid);
}

TEST(ViewScroll, OneRowScrollRepaintsOnlyTheUncoveredRow) {
  TestHost host;
  HWND grid = host.CreateGrid(WS_VSCROLL | LCS_NUMBERS | LCS_ROWNUMBERS | LCS_HGRID, 100, 0, 0, 300, 250);
  Fill(grid, 3, 100);
  RECT client;
  GetClientRect(grid, &client);
  const int rowHeight = Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT);
  UpdateWindow(grid);
  ASSERT_TRUE(UpdateRects(grid).empty());
  ASSERT_EQ(Send(grid, LCM_SETTOPROW, 0, 1), 0);
  std::vector<RECT> rects = UpdateRects(grid);
  ASSERT_EQ(rects.size(), 1u);
  const RECT strip{0, client.bottom - rowHeight, client.right, client.bottom};  // with its label
  EXPECT_TRUE(EqualRect(&rects[0], &strip)) << rects[0].left << "," << rects[0].top << ","
                                            << rects[0].right << "," << rects[0].bottom;
  UpdateWindow(grid);
  // Back up one row: the strip below the heading.
  ASSERT_EQ(Send(grid, LCM_SETTOPROW, 0, 0), 0);
  rects = UpdateRects(grid);
  const int heading = Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT);
  ASSERT_EQ(rects.size(), 1u);
  const RECT top{0, heading, client.right, heading + rowHeight};
  EXPECT_TRUE(EqualRect(&rects[0], &top));
  DestroyWindow(grid);
}

TEST(ViewScroll, LockedColumnsAndTheHorizontalThumb) {
  TestHost host;
  HWND grid = host.CreateGrid(WS_HSCROLL | LCS_NUMBERS, 100, 0, 0, 300, 200);
  Fill(grid, 10, 3, 40);
  Send(grid, LCM_SETCOLSTYLE, 0, LCCS_LOCKED);
  Send(grid, LCM_SETCOLSTYLE, 1, LCCS_LOCKED);
  EXPECT_EQ(Send(grid, LCM_GETLEFTCOL), 2);
  const int pos0 = 0;
  Send(grid, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, pos0));
  EXPECT_EQ(Send(grid, LCM_GETLEFTCOL), 2);
  Send(grid, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3));
  EXPECT_EQ(Send(grid, LCM_GETLEFTCOL), 5);
  EXPECT_EQ(GetScrollPos(grid, SB_HORZ), 3);
  // A locked column never becomes the left column; the message still answers 0.
  host.Clear();
  EXPECT_EQ(Send(grid, LCM_SETLEFTCOL, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETLEFTCOL), 5);
  EXPECT_TRUE(host.Codes().empty());
  EXPECT_EQ(Send(grid, LCM_SETLEFTCOL, 10), LCERR_BADCOLUMN);
  // The range ends where the last column is fully visible at the right edge.
  Send(grid, WM_HSCROLL, SB_RIGHT);
  const int maxLeft = Send(grid, LCM_GETLEFTCOL);
  EXPECT_EQ(MaxOf(grid, SB_HORZ), maxLeft - 2);
  RECT last;
  Send(grid, LCM_SETCURSOR, 9, 0);
  ASSERT_EQ(Send(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&last)), 0);
  RECT client;
  GetClientRect(grid, &client);
  EXPECT_LE(last.right, client.right);
  // Locked columns stay at the left whatever the left column.
  RECT locked;
  Send(grid, LCM_SETCURSOR, 1, 0);
  ASSERT_EQ(Send(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&locked)), 0);
  const int width = 40 * LOWORD(GetDialogBaseUnits()) / 4;
  EXPECT_EQ(locked.left, width);
  EXPECT_EQ(locked.right, 2 * width - 1);
  Send(grid, WM_HSCROLL, SB_LEFT);
  EXPECT_EQ(Send(grid, LCM_GETLEFTCOL), 2);
  DestroyWindow(grid);
}

TEST(ViewScroll, EnsureVisible) {
  TestHost host;
  HWND grid = host.CreateGrid(WS_VSCROLL | WS_HSCROLL | LCS_HGRID, 100, 0, 0, 300, 300);
  Send(grid, LCM_SETDEFROWHEIGHT, 15);
  Fill(grid, 20, 100, 40);
  RECT client;
  GetClientRect(grid, &client);
  const int page = client.bottom / 15;
  EXPECT_EQ(Send(grid, LCM_ENSUREVISIBLE, 0, 50), 0);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 50 - page + 1);  // the lowest fully visible row
  EXPECT_EQ(Send(grid, LCM_ENSUREVISIBLE, 0, 10), 0);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 10);
  EXPECT_EQ(Send(grid, LCM_ENSUREVISIBLE, 15, 10), 0);
  EXPECT_GT(Send(grid, LCM_GETLEFTCOL), 0);
  EXPECT_EQ(Send(grid, LCM_ENSUREVISIBLE, 0, 10), 0);
  EXPECT_EQ(Send(grid, LCM_GETLEFTCOL), 0);
  EXPECT_EQ(Send(grid, LCM_ENSUREVISIBLE, 20, 0), LCERR_BADCOLUMN);
  EXPECT_EQ(Send(grid, LCM_ENSUREVISIBLE, 0, 100), LCERR_BADROW);
  Send(grid, LCM_SETCOLSTYLE, 3, LCCS_HIDDEN);
  EXPECT_EQ(Send(grid, LCM_ENSUREVISIBLE, 3, 0), LCERR_FAIL);
  DestroyWindow(grid);
}

TEST(ViewScroll, HitNotificationsOverCells) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_RESIZE, 100, 0, 0, 400, 250);
  Fill(grid, 3, 5, 40);
  Send(grid, LCM_SETCOLSTYLE, 1, LCCS_FIXED);
  const int heading = Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT);
  const int label = Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH);
  const int row = Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT);
  const int w = 40 * LOWORD(GetDialogBaseUnits()) / 4;
  const int r0 = label + w - 1;  // last pixel of column 0
  const int r1 = r0 + w;         // of column 1
  struct Case {
    int x, y;
    long row, col, hit;
  } cases[] = {
      {label + 3, heading + 2, 0, 0, LCHT_CELL},
      {label + 3, heading, 0, 0, LCHT_CELL},                    // the first pixel below the heading
      {label + 3, 2, LC_HEADINGROW, 0, LCHT_HEADING},
      {3, heading + row + 3, 1, LC_LABELCOL, LCHT_LABEL},
      {label, heading + 3, 0, LC_LABELCOL, LCHT_COLSIZER},      // the label column's border
      {r0 + 1, heading + 3, 0, 0, LCHT_COLSIZER},               // resizable column 0: its border
      {r0 + 2, heading + 3, 0, 0, LCHT_COLSIZER},
      {r1 + 1, heading + 3, 0, 1, LCHT_CELL},                   // fixed column 1: its own cell,
      {r1 + 2, heading + 3, 0, 2, LCHT_CELL},                   //   then the next one
      {r1, heading + 3, 0, 1, LCHT_CELL},
      {r1 + 2 * w + 10, heading + 3, 0, LC_NOWHERECOL, LCHT_NOWHERE},
      {label + 3, heading + 5 * row + 3, LC_NOWHEREROW, 0, LCHT_NOWHERE},
  };
  for (const Case& c : cases) {
    host.Clear();
    Send(grid, WM_LBUTTONDOWN, 0, MAKELPARAM(c.x, c.y));
    ASSERT_FALSE(host.notifications.empty());
    const auto& n = host.notifications[0];
    EXPECT_EQ(n.code, LCN_LBUTTONDOWN);
    EXPECT_EQ(n.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(n.col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(n.hit, c.hit) << c.x << "," << c.y;
  }
  // Cell rectangles agree: they exclude their last pixel column and row.
  RECT cell;
  Send(grid, LCM_SETCURSOR, 1, 2);
  ASSERT_EQ(Send(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&cell)), 0);
  const RECT expected{label + w, heading + 2 * row, label + 2 * w - 1, heading + 3 * row - 1};
  EXPECT_TRUE(EqualRect(&cell, &expected));
  EXPECT_EQ(Send(grid, LCM_GETCELLRECT, LCSEL_CURSOR, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(Send(grid, LCM_GETVISCOLCOUNT), 3);
  DestroyWindow(grid);
}

// A closed drop-down grid shows the current cell's row and column; scrolling it moves the
// current row; opening it brings back the top row it had.
TEST(ViewScroll, DropDownGridShowsTheCurrentRow) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_DROPDOWN | LCS_ROWSELECT | LCS_NUMBERS | WS_VSCROLL | WS_HSCROLL, 100, 0, 0,
                              300, 240);
  Fill(grid, 20, 50);
  ASSERT_EQ(Send(grid, LCM_SETTOPROW, 0, 10), 0);
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 5, 17), 0);
  ASSERT_EQ(Send(grid, LCM_GETLEFTCOL), 0);
  ASSERT_EQ(Send(grid, LCM_DROPDOWN, 0, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 17);
  EXPECT_EQ(Send(grid, LCM_GETLEFTCOL), 5);
  EXPECT_EQ(MaxOf(grid, SB_HORZ), 0);  // no horizontal bar while closed
  host.Clear();
  Send(grid, WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 18);
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 18);
  const std::vector<int> codes = host.Codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), LCN_ROWCHANGE);
  EXPECT_EQ(codes.back(), LCN_VSCROLL);
  ASSERT_EQ(Send(grid, LCM_DROPDOWN, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 10);  // row 18 is in view from there
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 18);
  DestroyWindow(grid);
}

// The pixels of a window scroll bar, read from the window's own DC.
std::vector<COLORREF> BarPixels(HWND grid, LONG object) {
  SCROLLBARINFO info = {};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(grid, object, &info)) return {};
  RECT window;
  GetWindowRect(grid, &window);
  OffsetRect(&info.rcScrollBar, -window.left, -window.top);
  std::vector<COLORREF> pixels;
  HDC dc = GetWindowDC(grid);
  for (int y = info.rcScrollBar.top; y < info.rcScrollBar.bottom; ++y) {
    for (int x = info.rcScrollBar.left; x < info.rcScrollBar.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(grid, dc);
  return pixels;
}

// Whatever the bar skips redrawing, it shows what a freshly drawn bar shows: over few rows each
// line moves the thumb by pixels, over thousands by less than one.
TEST(ViewScroll, ScrollBarsShowTheThumbWhereTheViewIs) {
  struct Case {
    int rows, cols;
  } cases[] = {{60, 30}, {5000, 200}};
  for (const Case& c : cases) {
    TestHost host;
    HWND grid = host.CreateGrid(WS_VSCROLL | WS_HSCROLL | LCS_HGRID, 100, 0, 0, 300, 300);
    Fill(grid, c.cols, c.rows, 40);
    UpdateWindow(grid);
    const auto check = [&](const char* step) {
      UpdateWindow(grid);
      const std::vector<COLORREF> v = BarPixels(grid, OBJID_VSCROLL), h = BarPixels(grid, OBJID_HSCROLL);
      RedrawWindow(grid, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      ASSERT_FALSE(v.empty());
      EXPECT_TRUE(v == BarPixels(grid, OBJID_VSCROLL)) << c.rows << " rows, " << step;
      EXPECT_TRUE(h == BarPixels(grid, OBJID_HSCROLL)) << c.cols << " columns, " << step;
    };
    for (int i = 0; i < 12; ++i) {
      Send(grid, WM_VSCROLL, SB_LINEDOWN);
      Send(grid, WM_HSCROLL, SB_LINERIGHT);
      check("line down/right");
    }
    Send(grid, WM_VSCROLL, SB_PAGEDOWN);
    check("page down");
    Send(grid, WM_VSCROLL, SB_LINEUP);
    Send(grid, WM_HSCROLL, SB_LINELEFT);
    check("line up/left");
    Send(grid, LCM_SETTOPROW, 0, c.rows / 2);
    check("top row");
    Send(grid, WM_VSCROLL, SB_BOTTOM);
    Send(grid, WM_HSCROLL, SB_RIGHT);
    check("bottom/right");
    EXPECT_EQ(GetScrollPos(grid, SB_VERT), MaxOf(grid, SB_VERT));
    DestroyWindow(grid);
  }
}

}  // namespace
