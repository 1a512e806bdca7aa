// The grid's mouse, through its messages at client points taken from LCM_GETCELLRECT: cell
// clicks with their vetoable notifications, label, heading and corner clicks per selection
// style, selection drags with automatic scrolling past the edges, the capture released on every
// path, border resizing read back through the metric messages, check-box presses, the click
// below the last row, the cursors, and the design-time set-up mode.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction_fixture.h"
#include "lattice.h"
#include "loupebox_parent.h"

namespace {

using lattice_test::InteractionGrid;
using lattice_test::PumpFor;
using lattice_test::Notification;

HMODULE Library() { return GetModuleHandleA("lattice.dll"); }

// What LCM_GETCOLWIDTH reads back after a drag to `pixels`: the width is set in the nearest
// width unit (halves up; the base unit here is above 5) and reads back as that unit.
long WidthReadBack(int pixels) {
  const int bx = LOWORD(GetDialogBaseUnits());
  return (pixels * 8 + bx) / (2 * bx);
}

TEST(MouseClick, CellClickMovesTheCurrentCellWithItsNotifications) {
  InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS, 4, 10);
  g.SetCell(1, 1);
  g.Clear();
  g.ClickCell(3, 2);
  EXPECT_EQ(g.CurRow(), 3);
  EXPECT_EQ(g.CurCol(), 2);
  std::vector<int> codes;
  for (const Notification& n : g.seen) {
    if (n.code != LCN_SETFOCUS && n.code != LCN_KILLFOCUS) codes.push_back(n.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{LCN_LBUTTONDOWN, LCN_ROWCHANGE, LCN_COLCHANGE, LCN_CELLCHANGE,
                                     LCN_CELLSET}));
  EXPECT_EQ(g.seen.front().row, 3);
  EXPECT_EQ(g.seen.front().col, 2);
  EXPECT_EQ(g.seen.front().hit, LCHT_CELL);
  EXPECT_EQ(g.seen.back().code, LCN_CELLSET);
  EXPECT_EQ(g.seen.back().row, 1) << "LCN_CELLSET names the cell left, as after a key";
  EXPECT_EQ(g.seen.back().col, 1);
  EXPECT_EQ(GetFocus(), g.hwnd) << "the click took the focus";
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(MouseClick, VetoesStopTheClickWhereTheyAreAsked) {
  struct Case {
    int vetoed;
    long row, col;  // the current cell afterwards
    bool cellSet;
  } cases[] = {
      {LCN_LBUTTONDOWN, 1, 1, false},
      {LCN_ROWCHANGE, 3, 2, false},
      {LCN_COLCHANGE, 3, 2, false},
      {LCN_CELLCHANGE, 3, 2, false},
      {LCN_CELLSET, 3, 2, true},
  };
  for (const Case& c : cases) {
    InteractionGrid g(LCS_NUMBERS, 4, 10);
    g.SetCell(1, 1);
    g.answer = [&](const Notification& n) -> LRESULT { return n.code == c.vetoed ? 1 : 0; };
    g.Clear();
    g.ClickCell(3, 2);
    EXPECT_EQ(g.CurRow(), c.row) << c.vetoed;
    EXPECT_EQ(g.CurCol(), c.col) << c.vetoed;
    EXPECT_EQ(g.Saw(LCN_CELLSET), c.cellSet) << c.vetoed;
  }
}

// Clicks on labels, headings, the corner and cells per selection style: the current cell and
// what is selected afterwards.
TEST(MouseClick, LabelHeadingAndCornerClicksPerStyle) {
  struct Case {
    const char* what;
    DWORD style;
    bool editable;
    long row, col;   // what is clicked (-4 heading, LC_LABELCOL labels)
    WPARAM keys;
    long toRow, toCol;
    std::set<int> rows, cols;
  } cases[] = {
      {"label, multiple rows, read-only: the left column", LCS_MULTIROW, false, 3, LC_LABELCOL, 0, 3, 0, {3}, {}},
      {"label, multiple rows, editable", LCS_MULTIROW, true, 3, LC_LABELCOL, 0, 3, 1, {3}, {}},
      {"label, no selection, read-only", 0, false, 3, LC_LABELCOL, 0, 1, 1, {}, {}},
      {"label, no selection, editable", 0, true, 3, LC_LABELCOL, 0, 3, 1, {}, {}},
      {"label with ctrl", LCS_MULTIROW, false, 3, LC_LABELCOL, MK_CONTROL, 1, 1, {}, {}},
      {"heading, multiple columns", LCS_MULTICOL, false, -4, 2, 0, 0, 2, {}, {2}},
      {"heading, multiple columns, editable", LCS_MULTICOL, true, -4, 2, 0, 1, 2, {}, {2}},
      {"heading, single column", LCS_COLSELECT, false, -4, 3, 0, 0, 3, {}, {3}},
      {"heading with shift", LCS_MULTICOL, false, -4, 2, MK_SHIFT, 1, 1, {}, {}},
      {"corner", LCS_MULTIROW, false, -4, LC_LABELCOL, 0, 1, 1, {}, {}},
      {"ctrl+click on a cell is a heading click", LCS_MULTICOL, false, 5, 2, MK_CONTROL, 0, 2, {}, {2}},
      {"shift+click on a cell is a label click", LCS_MULTIROW, true, 5, 2, MK_SHIFT, 5, 2, {5}, {}},
      {"shift+click under column selection", LCS_MULTICOL, false, 5, 3, MK_SHIFT, 0, 3, {}, {3}},
      {"row select, read-only: the row at the left column", LCS_ROWSELECT, false, 4, 3, 0, 4, 0, {4}, {}},
      {"row select, editable: the clicked cell", LCS_ROWSELECT, true, 4, 3, 0, 4, 3, {4}, {}},
      {"ctrl+click under row selection alone: the label's ctrl+click", LCS_MULTIROW, false, 4, 3,
       MK_CONTROL, 1, 1, {}, {}},
      {"shift and ctrl together", LCS_MULTIROW, false, 4, 3, MK_SHIFT | MK_CONTROL, 1, 1, {}, {}},
  };
  for (const Case& c : cases) {
    InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS | c.style, 4, 10);
    if (c.editable) g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
    g.SetCell(1, 1);
    if (c.style & LCS_ROWSELECT) g(LCM_SELECTROW, 0, -3);
    if (c.style & LCS_COLSELECT) g(LCM_SELECTCOLUMN, 1, 0);
    g.ClickCell(c.row, c.col, c.keys);
    EXPECT_EQ(g.CurRow(), c.toRow) << c.what;
    EXPECT_EQ(g.CurCol(), c.toCol) << c.what;
    EXPECT_EQ(g.SelectedRows(), c.rows) << c.what;
    EXPECT_EQ(g.SelectedCols(), c.cols) << c.what;
    EXPECT_EQ(GetCapture(), nullptr) << c.what << ": released at the button's release";
  }
}

TEST(MouseDrag, RowSweepInvertsAndRestores) {
  InteractionGrid g(LCS_ROWNUMBERS | LCS_MULTIROW, 3, 10);
  const POINT label3 = g.Centre(3, LC_LABELCOL);
  g.Down(label3.x, label3.y);
  EXPECT_EQ(GetCapture(), g.hwnd);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{3}));
  const POINT p6 = g.Centre(6, 1);
  g.Move(p6.x, p6.y);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4, 5, 6}));
  const POINT p4 = g.Centre(4, LC_LABELCOL);
  g.Move(p4.x, p4.y);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4}));
  g.Up(p4.x, p4.y);
  EXPECT_EQ(GetCapture(), nullptr);
  g.Move(p6.x, p6.y, 0);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4})) << "after the release a move selects nothing";
}

TEST(MouseDrag, ColumnSweepSetsTheState) {
  InteractionGrid g(LCS_NUMBERS | LCS_MULTICOL, 6, 3, 600, 200);
  const POINT h1 = g.Centre(-4, 1);
  g.Down(h1.x, h1.y);
  const POINT c3 = g.Centre(1, 3);
  g.Move(c3.x, c3.y);
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{1, 2, 3}));
  const POINT h2 = g.Centre(-4, 2);
  g.Move(h2.x, h2.y);
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{1, 2, 3})) << "columns the sweep leaves keep their state";
  g.Up(h2.x, h2.y);
}

// Past the bottom edge a drag scrolls one row per mouse message and extends to the new bottom
// row; the timer goes on while the pointer stays outside and stops with the release.
TEST(MouseDrag, DragPastTheBottomScrollsAndStops) {
  InteractionGrid g(LCS_ROWNUMBERS | LCS_MULTIROW, 3, 100, 400, 200);
  const POINT label = g.Centre(2, LC_LABELCOL);
  g.Down(label.x, label.y);
  RECT client;
  GetClientRect(g.hwnd, &client);
  const long bottom0 = static_cast<long>(g(LCM_GETVISROWCOUNT)) - 1;
  g.Move(label.x, client.bottom + 10);
  EXPECT_EQ(g.TopRow(), 1);
  g.Move(label.x, client.bottom + 12);
  EXPECT_EQ(g.TopRow(), 2);
  // The bottom row (perhaps cut off) is the last row with a rectangle.
  long bottom = bottom0 + 2;
  RECT r;
  while (g(LCM_SETCURSOR, 0, bottom + 1) == 0 && g(LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&r)) == 0) ++bottom;
  std::set<int> expect;
  for (int row = 2; row <= bottom; ++row) expect.insert(row);
  EXPECT_EQ(g.SelectedRows(), expect) << "extended to the new bottom row";
  // The timer's messages come only when the queue is idle: on a loaded machine give it time.
  for (int waited = 0; waited < 4000 && g.TopRow() <= 3; waited += 50) PumpFor(50);
  const long afterTimer = g.TopRow();
  EXPECT_GT(afterTimer, 3) << "the timer kept scrolling";
  g.Up(label.x, client.bottom + 12);
  EXPECT_EQ(GetCapture(), nullptr);
  PumpFor(200);
  EXPECT_EQ(g.TopRow(), g.TopRow());
  const long stopped = g.TopRow();
  PumpFor(200);
  EXPECT_EQ(g.TopRow(), stopped) << "the release stopped the scrolling";
}

TEST(MouseDrag, DragPastTheRightEdgeExtendsToTheNewRightmostColumn) {
  InteractionGrid g(LCS_NUMBERS | LCS_MULTICOL | WS_HSCROLL, 20, 3, 400, 200);
  const POINT h1 = g.Centre(-4, 1);
  g.Down(h1.x, h1.y);
  RECT client;
  GetClientRect(g.hwnd, &client);
  g.Move(client.right + 5, h1.y);
  EXPECT_EQ(g.LeftCol(), 1);
  const long right = static_cast<long>(g(LCM_GETVISCOLCOUNT)) + g.LeftCol();
  std::set<int> cols = g.SelectedCols();
  ASSERT_FALSE(cols.empty());
  EXPECT_EQ(*cols.begin(), 1);
  EXPECT_GE(*cols.rbegin(), right - 1) << "the sweep reached the rightmost column";
  g.Up(client.right + 5, h1.y);
  EXPECT_EQ(GetCapture(), nullptr);
}

// The capture goes back on every path: the release, WM_CANCELMODE, another window taking it, and
// the focus going elsewhere.
TEST(MouseDrag, CaptureEndsTheDragOnEveryPath) {
  for (int path = 0; path < 4; ++path) {
    InteractionGrid g(LCS_ROWNUMBERS | LCS_MULTIROW, 3, 100, 400, 200);
    const POINT label = g.Centre(2, LC_LABELCOL);
    g.Down(label.x, label.y);
    ASSERT_EQ(GetCapture(), g.hwnd);
    RECT client;
    GetClientRect(g.hwnd, &client);
    g.Move(label.x, client.bottom + 10);
    if (path == 0) g.Up(label.x, label.y);
    if (path == 1) g(WM_CANCELMODE);
    if (path == 2) SetCapture(g.host.hwnd());
    if (path == 3) SetFocus(g.host.hwnd());
    EXPECT_NE(GetCapture(), g.hwnd) << path;
    if (GetCapture() != nullptr) ReleaseCapture();
    const long top = g.TopRow();
    PumpFor(250);
    EXPECT_EQ(g.TopRow(), top) << path << ": no scrolling after the drag ended";
    const POINT p6 = g.Centre(6, 1);
    const std::set<int> before = g.SelectedRows();
    g.Move(p6.x, p6.y);
    EXPECT_EQ(g.SelectedRows(), before) << path;
  }
}

// Border hits: for a resizable column whose last pixel is R, R to R + 2 are its border and R - 1
// is the column itself.
TEST(MouseResize, BorderHitsAndCursors) {
  InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_RESIZE, 4, 10);
  const RECT cell = g.Cell(2, 1);
  const int y = (cell.top + cell.bottom) / 2;
  struct Case {
    int x;
    long hit;
  } cases[] = {{cell.right - 1, LCHT_CELL}, {cell.right, LCHT_COLSIZER}, {cell.right + 1, LCHT_COLSIZER},
               {cell.right + 2, LCHT_COLSIZER}};
  for (const Case& c : cases) {
    g.Clear();
    g.Down(c.x, y);
    g.Up(c.x, y);
    ASSERT_FALSE(g.seen.empty());
    EXPECT_EQ(g.seen.front().hit, c.hit) << c.x - cell.right;
  }
  HCURSOR colResize = LoadCursorA(Library(), "ColResizeCursor");
  HCURSOR rowResize = LoadCursorA(Library(), "RowResizeCursor");
  ASSERT_NE(colResize, nullptr);
  g.Move(cell.right, y, 0);
  EXPECT_EQ(GetCursor(), colResize);
  g.Move(cell.right - 5, y, 0);
  EXPECT_NE(GetCursor(), colResize);
  g(LCM_SETEXTSTYLE, 0, LCXS_ROWRESIZE);
  g.Move((cell.left + cell.right) / 2, cell.bottom, 0);
  EXPECT_EQ(GetCursor(), rowResize);
}

// A resize drag ends with what the metric messages read back: whole dialog units for widths,
// pixels for heights, never below two dialog units whatever the message's coordinates.
TEST(MouseResize, DragsSetWidthsAndHeights) {
  const LONG base = GetDialogBaseUnits();
  const int bx = LOWORD(base), by = HIWORD(base);
  InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_RESIZE, 4, 10);
  g(LCM_SETEXTSTYLE, 0, LCXS_ROWRESIZE);
  const RECT cell = g.Cell(2, 1);
  const int y = (cell.top + cell.bottom) / 2;
  const int oldPixels = cell.right - cell.left + 1;
  g.Clear();
  g.Down(cell.right, y);
  EXPECT_EQ(GetCapture(), g.hwnd);
  g.Move(cell.right + 17, y);
  g.Up(cell.right + 17, y);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(g(LCM_GETCOLWIDTH, 1), WidthReadBack(oldPixels + 17));
  EXPECT_TRUE(g.Saw(LCN_COLWIDTH));

  // Far to the left, by a message no cursor clip holds back: two dialog units.
  const RECT narrowed = g.Cell(2, 1);
  g.Down(narrowed.right, y);
  g.Move(-300, y);
  g.Up(-300, y);
  EXPECT_EQ(g(LCM_GETCOLWIDTH, 1), WidthReadBack(1 + 2 * bx / 4)) << "two dialog units right of the left edge";

  // A row: the new height in pixels; the least is two vertical dialog units.
  const RECT row = g.Cell(3, 2);
  const int x = (row.left + row.right) / 2;
  const int oldHeight = static_cast<int>(g(LCM_GETROWHEIGHT, LCSEL_CURSOR));
  g(LCM_SETCURSOR, 0, 3);
  ASSERT_EQ(oldHeight, row.bottom - row.top + 1);
  g.Down(x, row.bottom);
  g.Move(x, row.bottom + 9);
  g.Up(x, row.bottom + 9);
  g(LCM_SETCURSOR, 0, 3);
  EXPECT_EQ(g(LCM_GETROWHEIGHT, LCSEL_CURSOR), oldHeight + 9);
  const RECT taller = g.Cell(3, 2);
  g.Down(x, taller.bottom);
  g.Move(x, -500);
  g.Up(x, -500);
  g(LCM_SETCURSOR, 0, 3);
  EXPECT_EQ(g(LCM_GETROWHEIGHT, LCSEL_CURSOR), 1 + 2 * by / 8);

  // The heading's lower border and the label column's right border.
  const int heading = static_cast<int>(g(LCM_GETMETRIC, 3));
  g.Down(x, heading - 1);
  g.Move(x, heading + 11);
  g.Up(x, heading + 11);
  EXPECT_EQ(g(LCM_GETMETRIC, 3), heading + 12);
  const int label = static_cast<int>(g(LCM_GETMETRIC, 4));
  const RECT labelCell = g.Cell(4, LC_LABELCOL);
  g.Down(labelCell.right, (labelCell.top + labelCell.bottom) / 2);
  g.Move(labelCell.right + 20, (labelCell.top + labelCell.bottom) / 2);
  g.Up(labelCell.right + 20, 0);
  EXPECT_EQ(g(LCM_GETMETRIC, 4), (label + 20) * 4 / bx * bx / 4);
}

TEST(MouseResize, CancelAndLostCaptureApplyTheSize) {
  for (int path = 0; path < 2; ++path) {
    InteractionGrid g(LCS_NUMBERS | LCS_RESIZE, 4, 10);
    const RECT cell = g.Cell(2, 0);
    const int y = (cell.top + cell.bottom) / 2;
    const int oldPixels = cell.right - cell.left + 1;
    g.Down(cell.right, y);
    g.Move(cell.right + 25, y);
    if (path == 0) g(WM_CANCELMODE);
    if (path == 1) SetCapture(g.host.hwnd());
    if (GetCapture() != nullptr) ReleaseCapture();
    EXPECT_EQ(g(LCM_GETCOLWIDTH, 0), WidthReadBack(oldPixels + 25)) << path;
    g.Move(cell.right + 60, y);
    EXPECT_EQ(g(LCM_GETCOLWIDTH, 0), WidthReadBack(oldPixels + 25)) << path << ": the resize is over";
  }
}

// The moving line is drawn inverting and taken away again: the screen is as before.
TEST(MouseResize, TrackingLineLeavesNoTrace) {
  InteractionGrid g(LCS_NUMBERS | LCS_RESIZE | LCS_HGRID, 4, 10);
  UpdateWindow(g.hwnd);
  const RECT cell = g.Cell(2, 0);
  const int y = (cell.top + cell.bottom) / 2;
  const int lineX = cell.right + 30;
  HDC dc = GetDC(g.hwnd);
  const COLORREF before = GetPixel(dc, lineX, 5);
  g.Down(cell.right, y);
  g.Move(lineX, y);
  const COLORREF during = GetPixel(dc, lineX, 5);
  g.Move(lineX + 10, y);
  const COLORREF left = GetPixel(dc, lineX, 5);
  ReleaseDC(g.hwnd, dc);
  g.Up(lineX + 10, y);
  EXPECT_NE(during, before) << "the line is on screen";
  EXPECT_EQ(left, before) << "and gone where it moved away";
}

// A check box toggles when the button goes up over it; released outside, nothing changes.
TEST(MouseClick, CheckBoxPressAndRelease) {
  InteractionGrid g(LCS_NUMBERS, 3, 5);
  g(LCM_SETCOLTYPE, 1, LCT_CHECKBOX);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  const POINT p = g.Centre(2, 1);
  g.Down(p.x, p.y);
  EXPECT_EQ(GetCapture(), g.hwnd);
  EXPECT_EQ(g.CellValue(2, 1), 0);
  const POINT away = g.Centre(3, 2);
  g.Move(away.x, away.y);
  g.Up(away.x, away.y);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(g.CellValue(2, 1), 0) << "released outside the box";
  g.Clear();
  g.Down(p.x, p.y);
  g.Move(away.x, away.y);
  g.Move(p.x, p.y);
  g.Up(p.x, p.y);
  EXPECT_EQ(g.CellValue(2, 1), 1);
  std::vector<int> codes;
  for (const Notification& n : g.seen) {
    if (n.code != LCN_LBUTTONDOWN) codes.push_back(n.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{LCN_BEGINEDIT, LCN_SAVEEDIT, LCN_ENDEDIT, LCN_CELLSET}));
  // A read-only check box only becomes current.
  g(LCM_SETCOLSTYLE, 1, 0);
  g.ClickCell(3, 1);
  EXPECT_EQ(g.CellValue(3, 1), 0);
  EXPECT_EQ(g.CurRow(), 3);
}

TEST(MouseClick, ClickBelowTheLastRowAppendsAfterAFilledRow) {
  InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS, 4, 3);
  for (int c = 0; c < 4; ++c) g(LCM_SETCOLWIDTH, c, 20);
  const RECT lastRow = g.Cell(2, 2);
  const int x = (lastRow.left + lastRow.right) / 2;
  g.Click(x, lastRow.bottom + 20);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 3) << "without LCXS_AUTOINSERT nothing happens";
  g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT);
  g.Clear();
  g.Click(x, lastRow.bottom + 20);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 4);
  EXPECT_EQ(g.CurRow(), 3) << "the new row is current";
  EXPECT_EQ(g.CurCol(), 2) << "in the clicked column";
  EXPECT_TRUE(g.Saw(LCN_ROWINSERTED));
  const RECT newRow = g.Cell(3, 2);
  g.Click(x, newRow.bottom + 20);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 4) << "the last row is blank";
  RECT client;
  GetClientRect(g.hwnd, &client);
  int32_t one = 1;
  g(LCM_SETCURSOR, 0, 3);
  g(LCM_SETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&one));
  g.Click(client.right - 2, newRow.bottom + 20);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 5);
  EXPECT_EQ(g.CurCol(), 0) << "right of the last column: the first column";
}

TEST(MouseClick, DoubleClickOutsideDesignModeOnlyNotifies) {
  InteractionGrid g(LCS_NUMBERS, 3, 5);
  g.SetCell(1, 1);
  g.Clear();
  const POINT p = g.Centre(3, 2);
  g(WM_LBUTTONDBLCLK, MK_LBUTTON, InteractionGrid::At(p.x, p.y));
  EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_DBLCLK}));
  EXPECT_EQ(g.CurRow(), 1);
  g.Clear();
  g(WM_RBUTTONDOWN, MK_RBUTTON, InteractionGrid::At(p.x, p.y));
  EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_RBUTTONDOWN}));
  EXPECT_EQ(GetCapture(), nullptr);
}

// A dialog editor's subclass of the grid, which set-up mode sets aside while it is on.
WNDPROC g_gridProc = nullptr;
LRESULT CALLBACK EditorSubclass(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return CallWindowProcA(g_gridProc, w, msg, wp, lp);
}

TEST(MouseSetupMode, RightButtonTogglesAndDoubleClickOpensTheColumnSetUp) {
  lattice_test::LoupeboxParent box(lattice_test::SharedHost().hwnd(), 500, 300);
  const std::vector<WPARAM>& setups = box.columns;
  HWND grid = CreateWindowA("MKLattice", "", WS_CHILD | WS_VISIBLE | LCS_NUMBERS | LCS_RESIZE, 0, 0,
                            400, 200, box.hwnd, reinterpret_cast<HMENU>(5), nullptr, nullptr);
  SendMessageA(grid, LCM_SETCOLCOUNT, 4, 0);
  SendMessageA(grid, LCM_SETCOLLENGTH, 0, 4);
  SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, 0);
  SendMessageA(grid, LCM_SETDESIGNMODE, 0, 0);
  RECT cell = {};
  SendMessageA(grid, LCM_SETCURSOR, 2, LC_HEADINGROW);
  SendMessageA(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&cell));
  const LPARAM inHeading = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);

  g_gridProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(grid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorSubclass)));
  SendMessageA(grid, WM_RBUTTONDOWN, MK_RBUTTON, inHeading);
  SendMessageA(grid, WM_RBUTTONUP, 0, inHeading);
  EXPECT_EQ(GetCapture(), grid) << "set-up mode holds the mouse";
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(grid, GWLP_WNDPROC)), g_gridProc)
      << "the grid's own procedure receives the mouse";
  SendMessageA(grid, WM_MOUSEMOVE, 0, inHeading);
  EXPECT_EQ(GetCursor(), LoadCursorA(Library(), "ColSetupCursor"));
  SendMessageA(grid, WM_MOUSEMOVE, 0, MAKELPARAM(cell.right, (cell.top + cell.bottom) / 2));
  EXPECT_EQ(GetCursor(), LoadCursorA(Library(), "ColResizeCursor")) << "borders resize in set-up mode";

  SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, inHeading);
  EXPECT_EQ(setups, (std::vector<WPARAM>{2}));
  EXPECT_EQ(GetCapture(), grid) << "set-up mode comes back after the dialog";

  // A border drag in set-up mode keeps the capture afterwards.
  SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.right, (cell.top + cell.bottom) / 2));
  SendMessageA(grid, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cell.right + 12, (cell.top + cell.bottom) / 2));
  SendMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(cell.right + 12, (cell.top + cell.bottom) / 2));
  EXPECT_EQ(GetCapture(), grid);
  EXPECT_EQ(SendMessageA(grid, LCM_GETCOLWIDTH, 2, 0), WidthReadBack(cell.right - cell.left + 1 + 12));

  SendMessageA(grid, WM_RBUTTONDOWN, MK_RBUTTON, inHeading);
  EXPECT_EQ(GetCapture(), nullptr) << "the right button leaves set-up mode";
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(grid, GWLP_WNDPROC)), EditorSubclass)
      << "the editor's procedure is back";
  SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, inHeading);
  EXPECT_EQ(setups.size(), 1u) << "outside set-up mode a double click opens nothing";
}

}  // namespace

namespace {

// With in-cell editing built: a click on an editable cell opens its editor; a click elsewhere
// gives the open editor the focus back unless LCXS_ENDCLICK is set.
TEST(MouseEditing, ClickOpensTheEditor) {
  InteractionGrid g(LCS_NUMBERS, 3, 5);
  g(LCM_SETCOLTYPE, 1, LCT_ZSTRING);
  g(LCM_SETCOLLENGTH, 1, 20);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  g.ClickCell(2, 1);
  lattice_test::TestHost::Pump();
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1);
  HWND editor = reinterpret_cast<HWND>(g(LCM_GETEDITWND));
  g.ClickCell(3, 0);
  EXPECT_EQ(g.CurRow(), 2) << "without LCXS_ENDCLICK the click only returns to the editor";
  EXPECT_EQ(GetFocus(), editor);
  g(LCM_SETEXTSTYLE, 0, LCXS_ENDCLICK);
  g.ClickCell(3, 0);
  EXPECT_EQ(g.CurRow(), 3);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 0) << "the move ended the edit";
}

}  // namespace

namespace {

// With in-cell editing built: the equal-sign button at the right edge of the cell is pressed by
// the mouse and reports LCN_EQUALCLICK at a release over it, nothing at a release elsewhere.
TEST(MouseEditing, EditorButtonReportsAtTheRelease) {
  InteractionGrid g(LCS_NUMBERS, 3, 5);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  g(LCM_SETCOLEDITSTYLE, 1, LCES_EQUALBUTTON);
  g.SetCell(2, 1);
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_BEGIN), 0);
  const RECT cell = g.Cell(2, 1);
  const int x = cell.right - 5, y = (cell.top + cell.bottom) / 2;
  g.Clear();
  g.Down(x, y);
  EXPECT_EQ(GetCapture(), g.hwnd);
  g.Up(x, y);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(g.Saw(LCN_EQUALCLICK));
  g.Clear();
  g.Down(x, y);
  g.Move(cell.left - 40, y);
  g.Up(cell.left - 40, y);
  EXPECT_FALSE(g.Saw(LCN_EQUALCLICK)) << "released away from the button";
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "the edit stays open";
}

// With in-cell editing built and LCXS_ENDCLICK (without it a press outside the editor only gives
// the editor the focus back): a border drag puts an open editor aside and brings it back with
// its text when the drag ends.
TEST(MouseEditing, ResizeKeepsTheOpenEdit) {
  InteractionGrid g(LCS_NUMBERS | LCS_RESIZE, 3, 5);
  g(LCM_SETCOLTYPE, 1, LCT_ZSTRING);
  g(LCM_SETCOLLENGTH, 1, 20);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  SetFocus(g.hwnd);
  g.SetCell(2, 1);
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_BEGIN), 0);
  SetWindowTextA(reinterpret_cast<HWND>(g(LCM_GETEDITWND)), "typed");
  g(LCM_SETEXTSTYLE, 0, LCXS_ENDCLICK);
  const RECT heading = g.Cell(-4, 0);
  const int y = (heading.top + heading.bottom) / 2;
  g.Down(heading.right, y);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 0) << "the editor is put aside during the drag";
  g.Move(heading.right + 15, y);
  g.Up(heading.right + 15, y);
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "and back after it";
  char text[32] = {};
  GetWindowTextA(reinterpret_cast<HWND>(g(LCM_GETEDITWND)), text, sizeof text);
  EXPECT_STREQ(text, "typed");
  g(LCM_EDIT, LCEDIT_CANCEL);
}

}  // namespace
