// Layout through real messages: heights from the measured font, the heading that takes up the
// remainder, row-label widths from the dialog base units, fonts, default row heights, drop-down
// grid sizes, and the redraw switch.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace {
using lattice_test::Send;

using lattice_test::UpdateRects;

using lattice_test::TestHost;

// Line height of a font (null = the device default) as the control measures it.
int LineHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(window, dc);
  return tm.tmHeight + tm.tmExternalLeading;
}

int DialogBaseX() { return LOWORD(GetDialogBaseUnits()); }

// The automatic heading: the remainder of the data area, at least 5 pixels over its text.
int ExpectedHeading(int clientHeight, int line, int rowHeight) {
  int heading = line;
  int r = (clientHeight - heading) % rowHeight;
  if (r <= 0) return heading + rowHeight;
  if (r <= 4) return heading + rowHeight + r;
  return heading + r;
}

void SetClientSize(HWND grid, int w, int h) {
  SetWindowPos(grid, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
}

TEST(ViewLayout, HeightsFollowTheMeasuredFont) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS);
  const int line = LineHeight(grid, nullptr);
  const int rowHeight = line + 2;
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT), rowHeight);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH), 10 * DialogBaseX());
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_DATAWIDTH), 0);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, 5), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, 0), LCERR_FAIL);
  // The heading takes up what is left of whole rows, for a table of client heights.
  for (int h : {200, 193, 195, 150, 101, 60, 37}) {
    SetClientSize(grid, 300, h);
    RECT client;
    GetClientRect(grid, &client);
    EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT), ExpectedHeading(client.bottom, line, rowHeight))
        << "client height " << client.bottom;
    EXPECT_EQ((client.bottom - Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT)) % rowHeight, 0);
  }
  EXPECT_EQ(Send(grid, LCM_GETVISROWCOUNT), 0);
  DestroyWindow(grid);
}

TEST(ViewLayout, NoHeadingsNoLabels) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT), 0);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH), 0);
  // The label column has a width only while labels are shown.
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, LC_LABELCOL), LCERR_BADCOLUMN);
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, LC_LABELCOL, 40), LCERR_BADCOLUMN);
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, LC_LABELCOL, -1), LCERR_BADWIDTH);
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, 0), LCERR_BADCOLUMN);
  DestroyWindow(grid);
}

TEST(ViewLayout, FontsAndTheAutomaticLabelWidth) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS | LCS_ROWBUTTONS);
  EXPECT_EQ(Send(grid, WM_GETFONT), 0);
  const int systemRow = LineHeight(grid, nullptr) + 2;
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH), systemRow);

  HFONT big = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  ASSERT_NE(big, nullptr);
  const int bigRow = LineHeight(grid, big) + 2;
  ASSERT_NE(bigRow, systemRow);
  Send(grid, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  EXPECT_EQ(Send(grid, WM_GETFONT), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT), bigRow);
  // Row buttons are as wide as a row is tall, and an automatic width follows the font.
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH), bigRow);

  // A width set by message stays through font changes; 0 makes it automatic again.
  const int units = 40;
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, LC_LABELCOL, units), 0);
  const int pixels = units * DialogBaseX() / 4;
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH), pixels);
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, LC_LABELCOL), pixels * 4 / DialogBaseX());
  Send(grid, WM_SETFONT, 0, FALSE);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH), pixels);
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, LC_LABELCOL, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH), systemRow);

  // The control does not own a font given by WM_SETFONT.
  DestroyWindow(grid);
  EXPECT_NE(GetObjectType(big), 0u);
  DeleteObject(big);
}

TEST(ViewLayout, DefaultRowHeight) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS);
  const int fromFont = LineHeight(grid, nullptr) + 2;
  EXPECT_EQ(Send(grid, LCM_GETDEFROWHEIGHT), 0);
  EXPECT_EQ(Send(grid, LCM_SETDEFROWHEIGHT, 25), 0);
  EXPECT_EQ(Send(grid, LCM_GETDEFROWHEIGHT), 25);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT), 25);
  EXPECT_EQ(Send(grid, LCM_SETDEFROWHEIGHT, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT), fromFont);

  // A row's own height; the heading row's height is set through the same message but is not a
  // row LCM_GETROWHEIGHT reads.
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 1), 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4), 0);
  for (int r = 0; r < 2; ++r) {
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    ASSERT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, 0), r);
  }
  Send(grid, LCM_SETCURSOR, 0, 1);
  EXPECT_EQ(Send(grid, LCM_SETROWHEIGHT, LCSEL_CURSOR, 33), 0);
  EXPECT_EQ(Send(grid, LCM_GETROWHEIGHT, LCSEL_CURSOR), 33);
  Send(grid, LCM_SETCURSOR, 0, 0);
  EXPECT_EQ(Send(grid, LCM_GETROWHEIGHT, LCSEL_CURSOR), fromFont);
  Send(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  EXPECT_EQ(Send(grid, LCM_SETROWHEIGHT, LCSEL_CURSOR, 41), 0);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT), 41);
  EXPECT_EQ(Send(grid, LCM_GETROWHEIGHT, LCSEL_CURSOR), LCERR_BADROW);
  EXPECT_EQ(Send(grid, LCM_GETROWRESIZE, LCSEL_CURSOR), LCROWRESIZE_DEFAULT);

  // Back to the automatic heading, which is lower here: the heading is painted at once and the
  // content below moves up by the difference, leaving only the uncovered strip at the bottom.
  RECT client;
  GetClientRect(grid, &client);
  const int automatic = ExpectedHeading(client.bottom, LineHeight(grid, nullptr), fromFont);
  ASSERT_LT(automatic, 41);
  UpdateWindow(grid);
  EXPECT_EQ(Send(grid, LCM_SETROWHEIGHT, LCSEL_CURSOR, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT), automatic);
  const std::vector<RECT> rects = UpdateRects(grid);
  const RECT uncovered{0, client.bottom - (41 - automatic), client.right, client.bottom};
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(EqualRect(&rects[0], &uncovered))
      << rects[0].left << "," << rects[0].top << "," << rects[0].right << "," << rects[0].bottom;
  DestroyWindow(grid);
}

int WindowHeight(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return r.bottom - r.top;
}

TEST(ViewLayout, DropDownGridSizes) {
  TestHost host;
  HWND plain = host.CreateGrid(LCS_NUMBERS);
  EXPECT_EQ(Send(plain, LCM_DROPDOWN, 0, 0), LCERR_FAIL);
  EXPECT_EQ(Send(plain, LCM_ISDROPPEDDOWN), 1);

  HWND grid = host.CreateGrid(LCS_DROPDOWN | LCS_ROWSELECT | LCS_NUMBERS, 101, 0, 0, 300, 240);
  EXPECT_EQ(Send(grid, LCM_ISDROPPEDDOWN), 1);
  EXPECT_EQ(WindowHeight(grid), 240);
  host.Clear();
  EXPECT_EQ(Send(grid, LCM_DROPDOWN, 0, 0), 0);
  EXPECT_EQ(Send(grid, LCM_ISDROPPEDDOWN), 0);
  const int row = Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT);
  const int heading = Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT);
  EXPECT_EQ(WindowHeight(grid), row + heading + 1);
  RECT client;
  GetClientRect(grid, &client);
  EXPECT_EQ(client.bottom, row + heading);
  EXPECT_EQ(host.Codes(), std::vector<int>{LCN_DROPDOWN});
  // Closing again changes nothing and says nothing.
  host.Clear();
  EXPECT_EQ(Send(grid, LCM_DROPDOWN, 0, 0), 0);
  EXPECT_TRUE(host.Codes().empty());
  EXPECT_EQ(Send(grid, LCM_DROPDOWN, 0, 1), 0);
  EXPECT_EQ(Send(grid, LCM_ISDROPPEDDOWN), 1);
  EXPECT_EQ(WindowHeight(grid), 240);
  EXPECT_EQ(host.Codes(), std::vector<int>{LCN_DROPDOWN});
  // A style change that drops LCS_DROPDOWN opens a closed grid.
  Send(grid, LCM_DROPDOWN, 0, 0);
  Send(grid, LCM_SETSTYLE, 0, LCS_ROWSELECT | LCS_NUMBERS);
  EXPECT_EQ(WindowHeight(grid), 240);
  EXPECT_EQ(Send(grid, LCM_ISDROPPEDDOWN), 1);
  DestroyWindow(grid);
  DestroyWindow(plain);
}

TEST(ViewLayout, RedrawOffOnlyMarksPending) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS, 100, 0, 0, 300, 200);
  UpdateWindow(grid);
  ASSERT_TRUE(UpdateRects(grid).empty());
  Send(grid, WM_SETREDRAW, FALSE);
  EXPECT_EQ(Send(grid, LCM_REDRAW), 0);
  EXPECT_TRUE(UpdateRects(grid).empty());
  // Turning drawing on repaints everything that was asked for.
  Send(grid, WM_SETREDRAW, TRUE);
  RECT client;
  GetClientRect(grid, &client);
  std::vector<RECT> rects = UpdateRects(grid);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(EqualRect(&rects[0], &client));
  UpdateWindow(grid);
  // Nothing asked while drawing was off: nothing is repainted.
  Send(grid, WM_SETREDRAW, FALSE);
  Send(grid, WM_SETREDRAW, TRUE);
  EXPECT_TRUE(UpdateRects(grid).empty());
  DestroyWindow(grid);
}

TEST(ViewLayout, HitNotificationsWithoutRows) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS, 100, 0, 0, 300, 200);
  const int heading = Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT);
  const int label = Send(grid, LCM_GETMETRIC, LCMETRIC_LABELWIDTH);
  struct Case {
    UINT msg;
    int x, y;
    int code;
    long row, col, hit;
  } cases[] = {
      {WM_LBUTTONDOWN, 2, 2, LCN_LBUTTONDOWN, LC_HEADINGROW, LC_LABELCOL, LCHT_LABEL},
      {WM_LBUTTONDBLCLK, label + 5, 2, LCN_DBLCLK, LC_HEADINGROW, LC_NOWHERECOL, LCHT_NOWHERE},
      {WM_RBUTTONDOWN, 2, heading + 3, LCN_RBUTTONDOWN, LC_NOWHEREROW, LC_LABELCOL, LCHT_NOWHERE},
      {WM_RBUTTONDBLCLK, label + 5, heading + 3, LCN_RBUTTONDBLCLK, LC_NOWHEREROW, LC_NOWHERECOL, LCHT_NOWHERE},
  };
  for (const Case& c : cases) {
    host.Clear();
    Send(grid, c.msg, 0, MAKELPARAM(c.x, c.y));
    // A left press also takes the focus (LCN_SETFOCUS after the press's own notification).
    ASSERT_GE(host.notifications.size(), 1u) << c.msg;
    for (size_t i = 1; i < host.notifications.size(); ++i) EXPECT_EQ(host.notifications[i].code, LCN_SETFOCUS);
    EXPECT_EQ(host.notifications[0].code, c.code);
    EXPECT_EQ(host.notifications[0].row, c.row) << c.msg;
    EXPECT_EQ(host.notifications[0].col, c.col) << c.msg;
    EXPECT_EQ(host.notifications[0].hit, c.hit) << c.msg;
  }
  // Right buttons are not reported at design time.
  Send(grid, LCM_SETDESIGNMODE);
  host.Clear();
  Send(grid, WM_RBUTTONDOWN, 0, MAKELPARAM(2, 2));
  EXPECT_TRUE(host.Codes().empty());
  DestroyWindow(grid);
}

}  // namespace
