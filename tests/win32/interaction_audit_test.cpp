// A second look at the grid's keys and mouse, case by case: what each key and click does in
// each selection style and column kind, read back through the current cell, the top row, the
// selection, the editor and the notifications the parent saw.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "interaction_fixture.h"
#include "lattice.h"
#include "virtual_parent.h"

namespace {

using lattice_test::InteractionGrid;
using lattice_test::kAlt;
using lattice_test::kCtrl;
using lattice_test::kNone;
using lattice_test::kShift;
using lattice_test::Notification;
using lattice_test::TestHost;

HWND Editor(const InteractionGrid& g) { return reinterpret_cast<HWND>(g(LCM_GETEDITWND)); }

std::string EditorText(const InteractionGrid& g) {
  char text[64] = {};
  HWND editor = Editor(g);
  if (editor != nullptr) GetWindowTextA(editor, text, sizeof text);
  return text;
}

void MakeText(InteractionGrid& g, int col, DWORD colStyle = LCCS_EDIT) {
  g(LCM_SETCOLTYPE, col, LCT_ZSTRING);
  g(LCM_SETCOLLENGTH, col, 20);
  g(LCM_SETCOLSTYLE, col, colStyle);
}

void SetValue(InteractionGrid& g, long row, long col, int32_t v) {
  g(LCM_SETCURSOR, col, row);
  g(LCM_SETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&v));
}

// A virtual grid whose parent answers the row requests from a generated table (index mode:
// rows 0 .. rows-1; keyed: row i has key 7i + 3) and takes every row the grid appends. count is
// what the grid is told (-1: open-ended).
struct VirtualHost {
  lattice_test::VirtualParent parent;
  InteractionGrid g;
  VirtualHost(DWORD style, bool keyed, uint32_t rows, int cols = 3, long count = -2)
      : g(LCS_VIRTUALMEM | style, cols, 0, 400, 300) {
    parent.keyed = keyed;
    parent.rows = rows;
    parent.dataLength = 4;
    g.host.onMessage = [this](UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
      if (!lattice_test::VirtualParent::IsRequest(msg)) return false;
      parent.Answer(msg, w, l);
      *result = 0;
      return true;
    };
    g.answer = [this](const Notification& n) -> LRESULT {
      if (n.code == LCN_ROWINSERTING) ++parent.rows;
      return 0;
    };
    EXPECT_EQ(g(LCM_SETVIRTUAL, keyed ? 1 : 0, count == -2 ? static_cast<long>(rows) : count), 0);
  }
  ~VirtualHost() { g.host.onMessage = nullptr; }
};

// Shift carries the selection of the column (row) left behind only with the arrows: the keys
// that jump leave the selection as it was.
TEST(AuditKeys, ShiftCarriesTheSelectionOnlyWithTheArrows) {
  struct Case {
    const char* what;
    DWORD style;
    long row, col;
    UINT key;
    unsigned mods;
    std::set<int> rows, cols;
  } cases[] = {
      {"shift+right", LCS_MULTICOL, 1, 1, VK_RIGHT, kShift, {}, {1, 2}},
      {"shift+left", LCS_MULTICOL, 1, 1, VK_LEFT, kShift, {}, {0, 1}},
      {"shift+home", LCS_MULTICOL, 1, 3, VK_HOME, kShift, {}, {3}},
      {"shift+end", LCS_MULTICOL, 1, 1, VK_END, kShift, {}, {1}},
      {"shift+tab", LCS_MULTICOL, 1, 1, VK_TAB, kShift, {}, {1}},
      {"shift+down", LCS_MULTIROW, 1, 1, VK_DOWN, kShift, {1, 2}, {}},
      {"shift+up", LCS_MULTIROW, 1, 1, VK_UP, kShift, {0, 1}, {}},
      {"shift+page down", LCS_MULTIROW, 1, 1, VK_NEXT, kShift, {1}, {}},
      {"shift+ctrl+home", LCS_MULTIROW, 3, 1, VK_HOME, kShift | kCtrl, {3}, {}},
      {"shift+right under multiple rows", LCS_MULTIROW, 1, 1, VK_RIGHT, kShift, {1}, {}},
  };
  for (const Case& c : cases) {
    InteractionGrid g(c.style, 5, 30);
    g(LCM_SETEXTSTYLE, 0, LCXS_TABNEXTCELL);
    g.SetCell(c.row, c.col);
    if (c.style & LCS_MULTICOL) g(LCM_SELECTCOLUMN, c.col, 1);
    if (c.style & LCS_MULTIROW) g(LCM_SELECTROW, 1, c.row);
    g.Key(c.key, c.mods);
    EXPECT_EQ(g.SelectedRows(), c.rows) << c.what;
    EXPECT_EQ(g.SelectedCols(), c.cols) << c.what;
  }
}

// Keys and characters on each kind of column: whether an editor opens, what it holds, and what
// happens to the selection.
TEST(AuditKeys, KeysThatOpenOrDoNotOpenAnEditor) {
  enum Kind { kText, kReadOnly, kList, kCheck };
  struct Case {
    const char* what;
    Kind kind;
    UINT msg;
    WPARAM key;
    unsigned mods;
    bool opens;
    const char* text;  // what the editor holds (null: not checked)
    bool listDropped;
  } cases[] = {
      {"space on a text column", kText, WM_KEYDOWN, VK_SPACE, kNone, true, " ", false},
      {"space on a read-only column of an editable grid", kReadOnly, WM_KEYDOWN, VK_SPACE, kNone, false, nullptr, false},
      {"typing", kText, WM_CHAR, 'k', kNone, true, "k", false},
      {"typing with ctrl", kText, WM_CHAR, 'k', kCtrl, false, nullptr, false},
      {"the accept key as a character", kText, WM_CHAR, 13, kNone, false, nullptr, false},
      {"the cancel key as a character", kText, WM_CHAR, 27, kNone, false, nullptr, false},
      {"typing on a check box", kCheck, WM_CHAR, 'k', kNone, false, nullptr, false},
      {"the start key", kText, WM_KEYDOWN, VK_F2, kNone, true, nullptr, false},
      {"the start key on a check box", kCheck, WM_KEYDOWN, VK_F2, kNone, false, nullptr, false},
      {"the start key on a read-only column", kReadOnly, WM_KEYDOWN, VK_F2, kNone, false, nullptr, false},
      {"the start key on a list column", kList, WM_KEYDOWN, VK_F2, kNone, true, nullptr, false},
      {"F4 on a list column", kList, WM_KEYDOWN, VK_F4, kNone, true, nullptr, true},
      {"F4 on a text column", kText, WM_KEYDOWN, VK_F4, kNone, false, nullptr, false},
      {"alt+down on a list column", kList, WM_SYSKEYDOWN, VK_DOWN, kAlt, true, nullptr, true},
      {"alt+down on a text column", kText, WM_SYSKEYDOWN, VK_DOWN, kAlt, false, nullptr, false},
  };
  for (const Case& c : cases) {
    InteractionGrid g(LCS_MULTIROW, 4, 5);
    MakeText(g, 1);
    MakeText(g, 3);
    g(LCM_SETCOLLIST, 3, reinterpret_cast<LPARAM>("red\tgreen\tblue"));
    g(LCM_SETCOLTYPE, 2, LCT_CHECKBOX);
    g(LCM_SETCOLSTYLE, 2, LCCS_EDIT);
    const long col = c.kind == kText ? 1 : c.kind == kReadOnly ? 0 : c.kind == kCheck ? 2 : 3;
    SetFocus(g.hwnd);
    g.SetCell(2, col);
    g(LCM_EDIT, LCEDIT_CANCEL);
    g.Clear();
    lattice_test::SetMods(c.mods);
    const LPARAM lp = c.msg == WM_SYSKEYDOWN ? (1 | (1 << 29)) : 1;
    g(c.msg, c.key, lp);
    lattice_test::SetMods(kNone);
    TestHost::Pump();
    EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), c.opens ? 1 : 0) << c.what;
    if (c.opens && c.text != nullptr) {
      EXPECT_EQ(EditorText(g), c.text) << c.what;
    }
    if (c.opens && c.kind == kList) {
      HWND editor = Editor(g);
      ASSERT_NE(editor, nullptr) << c.what;
      EXPECT_EQ(SendMessageA(editor, LCEM_BUTTON, 1, 0) != 0, c.listDropped) << c.what;
    }
    EXPECT_TRUE(g.SelectedRows().empty()) << c.what << ": an editable grid's Space does not select";
    EXPECT_EQ(g.CellValue(2, 2), 0) << c.what;
    g(LCM_EDIT, LCEDIT_CANCEL);
  }
}

// The start key is the one set with LCM_SETEDITKEY, and the parent's replacement key counts.
TEST(AuditKeys, TheStartKeyIsTheOneSet) {
  InteractionGrid g(0, 3, 5);
  MakeText(g, 1);
  SetFocus(g.hwnd);
  g.SetCell(2, 1);
  g(LCM_EDIT, LCEDIT_CANCEL);
  ASSERT_EQ(g(LCM_SETEDITKEY, LCEDITKEY_START, VK_F9), 0);
  g.Key(VK_F2);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 0) << "F2 is no longer the start key";
  g.Key(VK_F9);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1);
  g(LCM_EDIT, LCEDIT_CANCEL);
  g.answer = [&](const Notification& n) -> LRESULT {
    if (n.code == LCN_KEYDOWN && n.key == VK_F11) SendMessageA(g.hwnd, LCM_SETKEYCODE, VK_F9, 0);
    return 0;
  };
  g.Key(VK_F11);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "the parent turned F11 into the start key";
  g(LCM_EDIT, LCEDIT_CANCEL);
}

// Keys in a table that fits on screen: the last full row and column are the last ones, and the
// page keys stay inside the table.
TEST(AuditKeys, SmallTableKeysStayInside) {
  InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS, 3, 4, 400, 300);
  struct Case {
    const char* what;
    long row, col;
    UINT key;
    unsigned mods;
    long toRow, toCol;
  } cases[] = {
      {"ctrl+down", 0, 0, VK_DOWN, kCtrl, 3, 0},
      {"ctrl+right", 0, 0, VK_RIGHT, kCtrl, 0, 2},
      {"page down", 0, 1, VK_NEXT, kNone, 3, 1},
      {"page up", 3, 1, VK_PRIOR, kNone, 0, 1},
      {"ctrl+end", 0, 0, VK_END, kCtrl, 3, 2},
      {"end", 1, 0, VK_END, kNone, 1, 2},
      {"down at the last row", 3, 1, VK_DOWN, kNone, 3, 1},
  };
  for (const Case& c : cases) {
    g.SetCell(c.row, c.col);
    g.Key(c.key, c.mods);
    EXPECT_EQ(g.CurRow(), c.toRow) << c.what;
    EXPECT_EQ(g.CurCol(), c.toCol) << c.what;
    EXPECT_EQ(g.TopRow(), 0) << c.what;
  }
}

// Shift+Tab leaves for the previous control in the tab order; F6 walks the order round to an
// edit control placed before the grid.
TEST(AuditKeys, ShiftTabAndF6WalkTheTabOrder) {
  TestHost& host = lattice_test::SharedHost();
  HWND edit = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 420, 40, 60, 24,
                            host.hwnd(), reinterpret_cast<HMENU>(8), nullptr, nullptr);
  {
    InteractionGrid g(WS_TABSTOP, 3, 4);
    HWND button = CreateWindowA("BUTTON", "b", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 420, 10, 60, 24,
                                host.hwnd(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
    SetFocus(g.hwnd);
    g.SetCell(1, 1);
    g.Key(VK_TAB, kShift);
    EXPECT_EQ(GetFocus(), edit) << "Shift+Tab: the control before the grid";
    EXPECT_EQ(g.CurCol(), 1);
    SetFocus(g.hwnd);
    g.Key(VK_F6);
    EXPECT_EQ(GetFocus(), edit) << "F6 goes round the tab order";
    DestroyWindow(button);
  }
  DestroyWindow(edit);
}

// Virtual mode with a known count: the page keys move the window by a page through its
// requests, Tab at the last full row moves it by one, Ctrl+End with a parent that cannot answer
// leaves everything where it was.
TEST(AuditKeys, VirtualPagesTabAndFailedMoves) {
  VirtualHost v(0, false, 200, 2);
  InteractionGrid& g = v.g;
  lattice_test::VirtualParent& parent = v.parent;
  const long V = static_cast<long>(g(LCM_GETVISROWCOUNT));
  ASSERT_GT(V, 3);
  g.SetCell(2, 0);
  g.Key(VK_NEXT);
  EXPECT_EQ(g.TopRow(), V);
  EXPECT_EQ(g.CurRow(), V);
  g.Key(VK_PRIOR);
  EXPECT_EQ(g.TopRow(), 0);
  EXPECT_EQ(g.CurRow(), 0);
  g.Key(VK_PRIOR);
  EXPECT_EQ(g.CurRow(), 0) << "page up at the start";

  g(LCM_SETEXTSTYLE, 0, LCXS_TABNEXTCELL);
  g.SetCell(V - 1, 1);
  g.Key(VK_TAB);
  EXPECT_EQ(g.CurRow(), V) << "Tab at the last column of the last full row";
  EXPECT_EQ(g.CurCol(), 0);
  EXPECT_EQ(g.TopRow(), 1);
  g.Key(VK_TAB, kShift);
  EXPECT_EQ(g.CurRow(), V - 1);
  EXPECT_EQ(g.CurCol(), 1);

  g.SetCell(V - 1, 0);
  const long top = g.TopRow();
  parent.silent = true;
  g.Key(VK_END, kCtrl);
  EXPECT_EQ(g.CurRow(), V - 1) << "a failed move changes nothing";
  EXPECT_EQ(g.CurCol(), 0);
  EXPECT_EQ(g.TopRow(), top);
  parent.silent = false;
}


// The mouse in keyed virtual mode names records by key: the press notification, the current
// row after a click, and the heading row as it is.
TEST(AuditMouse, KeyedVirtualClicksNameRecordKeys) {
  VirtualHost v(LCS_NUMBERS | LCS_ROWNUMBERS, true, 100, 3);
  InteractionGrid& g = v.g;
  lattice_test::VirtualParent& parent = v.parent;
  // The third row on screen, by its position below the heading.
  const long heading = static_cast<long>(g(LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT));
  const long rowHeight = static_cast<long>(g(LCM_GETMETRIC, LCMETRIC_ROWHEIGHT));
  g.Clear();
  const int x = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_LABELWIDTH)) + 20;
  const int y = static_cast<int>(heading + 2 * rowHeight + rowHeight / 2);
  g.Click(x, y);
  ASSERT_FALSE(g.seen.empty());
  EXPECT_EQ(g.seen.front().code, LCN_LBUTTONDOWN);
  EXPECT_EQ(g.seen.front().row, static_cast<long>(parent.KeyOf(2)));
  EXPECT_EQ(g.CurRow(), static_cast<long>(parent.KeyOf(2)));
  g.Clear();
  g.Click(x, static_cast<int>(heading / 2));
  ASSERT_FALSE(g.seen.empty());
  EXPECT_EQ(g.seen.front().row, LC_HEADINGROW) << "the heading row stays -4";
}

// The click below the last row: into an empty table, refused by the parent, on the label
// column, below a blank last row, and with an open edit that LCXS_ENDCLICK stores first.
TEST(AuditMouse, ClickBelowTheRows) {
  {
    InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS, 3, 0);
    g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT);
    // No rows: the heading ends at its height; column 1 starts after the labels and column 0.
    const int heading = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT));
    const int x = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_LABELWIDTH) +
                                   g(LCM_GETCOLWIDTH, 0) * LOWORD(GetDialogBaseUnits()) / 4) + 10;
    g.Click(x, heading + 30);
    EXPECT_EQ(g(LCM_GETROWCOUNT), 1) << "an empty table gets its first row";
    EXPECT_EQ(g.CurRow(), 0);
    EXPECT_EQ(g.CurCol(), 1);
  }
  {
    InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS, 3, 3);
    g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT);
    g.SetCell(1, 1);
    const RECT last = g.Cell(2, 2);
    g.answer = [](const Notification& n) -> LRESULT { return n.code == LCN_ROWINSERTING ? 1 : 0; };
    g.Click((last.left + last.right) / 2, last.bottom + 20);
    EXPECT_EQ(g(LCM_GETROWCOUNT), 3);
    EXPECT_EQ(g.CurRow(), 1) << "a refused row leaves the current cell";
    EXPECT_EQ(g.CurCol(), 1);
    g.answer = nullptr;
    const RECT label = g.Cell(2, LC_LABELCOL);
    g.Click((label.left + label.right) / 2, label.bottom + 20);
    EXPECT_EQ(g(LCM_GETROWCOUNT), 4);
    EXPECT_EQ(g.CurRow(), 3);
    EXPECT_EQ(g.CurCol(), 0) << "below the labels: the first column";
    g.Clear();
    const RECT now = g.Cell(3, 2);
    g.Click((now.left + now.right) / 2, now.bottom + 20, MK_SHIFT);
    EXPECT_FALSE(g.Saw(LCN_ROWINSERTING)) << "not with a modifier";
    EXPECT_EQ(g.CurRow(), 3);
    g.SetCell(1, 1);
    g.Clear();
    g.Click((now.left + now.right) / 2, now.bottom + 20);
    EXPECT_FALSE(g.Saw(LCN_ROWINSERTING)) << "the last row is blank";
    EXPECT_EQ(g(LCM_GETROWCOUNT), 4);
    EXPECT_EQ(g.CurRow(), 3) << "below a blank last row: that row becomes current";
    EXPECT_EQ(g.CurCol(), 2);
  }
  {
    InteractionGrid g(LCS_NUMBERS, 3, 3);
    MakeText(g, 1);
    MakeText(g, 2);
    g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT | LCXS_ENDCLICK);
    SetFocus(g.hwnd);
    g.SetCell(1, 1);
    ASSERT_EQ(g(LCM_EDIT, LCEDIT_BEGIN), 0);
    SetWindowTextA(Editor(g), "kept");
    const RECT last = g.Cell(2, 2);
    g.Click((last.left + last.right) / 2, last.bottom + 20);
    TestHost::Pump();
    EXPECT_EQ(g(LCM_GETROWCOUNT), 4);
    EXPECT_EQ(g.CurRow(), 3);
    EXPECT_EQ(g.CurCol(), 2);
    EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "the new row's editor opens";
    g(LCM_EDIT, LCEDIT_CANCEL);
    char text[32] = {};
    g(LCM_SETCURSOR, 1, 1);
    g(LCM_GETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "kept") << "the open edit was stored first";
  }
}

// The editor's buttons by mouse: an ellipsis alone reports LCN_BUTTONCLICK; with both buttons
// the rightmost is the equal sign and the second the ellipsis.
TEST(AuditMouse, EditorButtonsReportTheirOwnClicks) {
  struct Case {
    DWORD editStyle;
    int fromRight;  // pixels left of the cell's right edge
    int expect;     // notification, 0: none
  } cases[] = {
      {LCES_DIALOGBUTTON, 5, LCN_BUTTONCLICK},
      {LCES_EQUALBUTTON | LCES_DIALOGBUTTON, 5, LCN_EQUALCLICK},
      {LCES_EQUALBUTTON | LCES_DIALOGBUTTON, 18, LCN_BUTTONCLICK},
      {LCES_EQUALBUTTON, 18, 0},
  };
  for (const Case& c : cases) {
    InteractionGrid g(LCS_NUMBERS, 3, 5);
    MakeText(g, 1);
    g(LCM_SETCOLWIDTH, 1, 100);
    g(LCM_SETCOLEDITSTYLE, 1, c.editStyle);
    SetFocus(g.hwnd);
    g.SetCell(2, 1);
    ASSERT_EQ(g(LCM_EDIT, LCEDIT_BEGIN), 0);
    const RECT cell = g.Cell(2, 1);
    const int x = cell.right - c.fromRight, y = (cell.top + cell.bottom) / 2;
    g.Clear();
    // The press lands on the grid where the editor's buttons are drawn.
    g.Down(x, y);
    g.Up(x, y);
    EXPECT_EQ(GetCapture(), nullptr);
    std::vector<int> clicks;
    for (const Notification& n : g.seen) {
      if (n.code == LCN_EQUALCLICK || n.code == LCN_BUTTONCLICK) clicks.push_back(n.code);
    }
    EXPECT_EQ(clicks, c.expect ? std::vector<int>{c.expect} : std::vector<int>{})
        << c.editStyle << " " << c.fromRight;
    g(LCM_EDIT, LCEDIT_CANCEL);
  }
}

// A mouse press on a check box holds off the Space key; the box toggles once, at the release,
// and any nonzero value counts as checked.
TEST(AuditMouse, CheckBoxPressHoldsOffTheSpaceKey) {
  InteractionGrid g(LCS_NUMBERS, 3, 5);
  g(LCM_SETCOLTYPE, 1, LCT_CHECKBOX);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  g.SetCell(2, 1);
  const POINT p = g.Centre(2, 1);
  g.Down(p.x, p.y);
  g.Key(VK_SPACE, kNone, true);
  EXPECT_EQ(g.CellValue(2, 1), 0) << "the key does nothing during the mouse press";
  g.Up(p.x, p.y);
  EXPECT_EQ(g.CellValue(2, 1), 1);
  SetValue(g, 2, 1, 5);
  g.Clear();
  g.Down(p.x, p.y);
  g.Up(p.x, p.y);
  EXPECT_EQ(g.CellValue(2, 1), 0) << "5 counts as checked";
  ASSERT_FALSE(g.seen.empty());
  for (const Notification& n : g.seen) {
    if (n.code == LCN_BEGINEDIT || n.code == LCN_ENDEDIT || n.code == LCN_CELLSET) {
      EXPECT_EQ(n.row, 2) << n.code;
      EXPECT_EQ(n.col, 1) << n.code;
    }
  }
}

// Selection drags under the single-selection styles and back past the top and left edges.
TEST(AuditMouse, SingleSelectionDragsAndTheOtherEdges) {
  {
    InteractionGrid g(LCS_ROWNUMBERS | LCS_ROWSELECT, 3, 20);
    const POINT l2 = g.Centre(2, LC_LABELCOL);
    g.Down(l2.x, l2.y);
    EXPECT_EQ(g(LCM_GETSELROW), 2);
    const POINT p5 = g.Centre(5, 1);
    g.Move(p5.x, p5.y);
    EXPECT_EQ(g(LCM_GETSELROW), 5) << "the single row follows the drag";
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{5}));
    g.Up(p5.x, p5.y);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  {
    InteractionGrid g(LCS_NUMBERS | LCS_COLSELECT, 6, 3, 600, 200);
    const POINT c1 = g.Centre(1, 1);
    g.Down(c1.x, c1.y);
    EXPECT_EQ(g(LCM_GETSELCOL), 1) << "a cell click in column selection mode is a heading click";
    EXPECT_EQ(GetCapture(), g.hwnd);
    const POINT c4 = g.Centre(-4, 4);
    g.Move(c4.x, c4.y);
    EXPECT_EQ(g.SelectedCols(), (std::set<int>{4}));
    g.Up(c4.x, c4.y);
  }
  {
    InteractionGrid g(LCS_ROWNUMBERS | LCS_MULTIROW, 3, 100, 400, 200);
    g(LCM_SETTOPROW, 0, 10);
    const POINT l12 = g.Centre(12, LC_LABELCOL);
    g.Down(l12.x, l12.y);
    g.Move(l12.x, -5);
    EXPECT_EQ(g.TopRow(), 9) << "past the top edge: up one row";
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{9, 10, 11, 12}));
    g.Up(l12.x, -5);
  }
  {
    InteractionGrid g(LCS_NUMBERS | LCS_MULTICOL | WS_HSCROLL, 20, 3, 400, 200);
    g(LCM_SETLEFTCOL, 5);
    const POINT h6 = g.Centre(-4, 6);
    g.Down(h6.x, h6.y);
    g.Move(-5, h6.y);
    EXPECT_EQ(g.LeftCol(), 4) << "past the left edge: left one column";
    EXPECT_EQ(g.SelectedCols(), (std::set<int>{4, 5, 6}));
    g.Up(-5, h6.y);
  }
}

// The right button outside design mode: its press and double click are reported and do nothing
// else; an auto-drop-down grid that is collapsed only opens at a click.
TEST(AuditMouse, RightButtonAndCollapsedDropDown) {
  {
    InteractionGrid g(LCS_NUMBERS, 3, 5);
    g.SetCell(1, 1);
    const POINT p = g.Centre(3, 2);
    g.Clear();
    g(WM_RBUTTONDBLCLK, MK_RBUTTON, InteractionGrid::At(p.x, p.y));
    ASSERT_EQ(g.Codes(), (std::vector<int>{LCN_RBUTTONDBLCLK}));
    EXPECT_EQ(g.seen.front().row, 3);
    EXPECT_EQ(g.seen.front().col, 2);
    EXPECT_EQ(g.seen.front().hit, LCHT_CELL);
    EXPECT_EQ(g.CurRow(), 1);
  }
}


// Tab and Shift+Tab past locked and hidden columns, row-wise and column-wise: column 0 locked,
// column 4 hidden, so the last scrolling column is 3.
TEST(AuditKeys, CellStepsPastLockedAndHiddenColumns) {
  InteractionGrid g(LCS_NUMBERS, 5, 4, 400, 300);
  g(LCM_SETCOLSTYLE, 0, LCCS_LOCKED);
  g(LCM_SETCOLSTYLE, 4, LCCS_HIDDEN);
  struct Case {
    const char* what;
    DWORD ext;
    bool next;
    long row, col;
    long toRow, toCol;
  } cases[] = {
      {"next from the locked column", 0, true, 1, 0, 1, 1},
      {"next at the last shown column", 0, true, 1, 3, 2, 0},
      {"previous at the first column", 0, false, 2, 0, 1, 3},
      {"previous at the first cell", 0, false, 0, 0, 0, 0},
      {"next at the last cell", 0, true, 3, 3, 3, 3},
      {"column-wise next", LCXS_COLUMNWISE, true, 1, 2, 2, 2},
      {"column-wise next at the last row", LCXS_COLUMNWISE, true, 3, 0, 0, 1},
      {"column-wise next at the last cell", LCXS_COLUMNWISE, true, 3, 3, 3, 3},
      {"column-wise previous at row 0", LCXS_COLUMNWISE, false, 0, 1, 3, 0},
      {"column-wise previous at the first cell", LCXS_COLUMNWISE, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    g(LCM_SETEXTSTYLE, 0, c.ext);
    g.SetCell(c.row, c.col);
    EXPECT_EQ(g(c.next ? LCM_NEXTCELL : LCM_PREVCELL), 0) << c.what;
    EXPECT_EQ(g.CurRow(), c.toRow) << c.what;
    EXPECT_EQ(g.CurCol(), c.toCol) << c.what;
    EXPECT_EQ(g(LCM_GETROWCOUNT), 4) << c.what;
  }
}

// Space in a grid with editable columns selects only with a modifier; an open editor keeps the
// keys from the grid.
TEST(AuditKeys, SpaceWithModifiersInAnEditableGridAndKeysDuringAnEdit) {
  InteractionGrid g(LCS_MULTIROW, 3, 6);
  MakeText(g, 2);
  g.SetCell(2, 0);
  g.Key(VK_SPACE, kShift);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{2})) << "Shift+Space toggles the row";
  g.Key(VK_SPACE, kShift);
  EXPECT_TRUE(g.SelectedRows().empty());
  SetFocus(g.hwnd);
  g.SetCell(2, 2);
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 0);
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_BEGIN), 0);
  g.Clear();
  g.Key(VK_DOWN);
  EXPECT_EQ(g.CurRow(), 2) << "with an editor open the grid leaves its keys alone";
  EXPECT_FALSE(g.Saw(LCN_KEYDOWN));
  g(LCM_EDIT, LCEDIT_CANCEL);
}

// Down at the end of a virtual table with LCXS_AUTOINSERT: the parent is asked for a new row
// after a filled last row, and the new row becomes current.
TEST(AuditKeys, VirtualDownAppendsAtTheEnd) {
  VirtualHost v(0, false, 5, 2);
  InteractionGrid& g = v.g;
  // A window that is not full: the last row is its bottom row.
  g.SetCell(1, 0);
  g.Key(VK_END, kCtrl);
  EXPECT_EQ(g.CurRow(), 4);
  EXPECT_EQ(g.CurCol(), 1);
  g.Key(VK_HOME, kCtrl);
  EXPECT_EQ(g.CurRow(), 0);
  g.Key(VK_NEXT);
  EXPECT_EQ(g.CurRow(), 4) << "page down on the only page";
  EXPECT_EQ(g.TopRow(), 0);
  g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT);
  g.SetCell(4, 0);
  g.Clear();
  g.Key(VK_DOWN, kShift);
  EXPECT_FALSE(g.Saw(LCN_ROWINSERTING)) << "not with Shift";
  g.Key(VK_DOWN);
  EXPECT_TRUE(g.Saw(LCN_ROWINSERTED));
  EXPECT_EQ(g(LCM_GETROWCOUNT), 6);
  EXPECT_EQ(g.CurRow(), 5);
}

// Mouse presses that end without their release: WM_CANCELMODE takes the pressed look back and
// toggles or reports nothing.
TEST(AuditMouse, CancelledPressesChangeNothing) {
  InteractionGrid g(LCS_NUMBERS, 3, 5);
  g(LCM_SETCOLTYPE, 1, LCT_CHECKBOX);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  const POINT p = g.Centre(2, 1);
  g.Down(p.x, p.y);
  ASSERT_EQ(GetCapture(), g.hwnd);
  g(WM_CANCELMODE);
  EXPECT_EQ(GetCapture(), nullptr);
  g.Up(p.x, p.y);
  EXPECT_EQ(g.CellValue(2, 1), 0) << "a cancelled press does not toggle";
  g.Down(p.x, p.y);
  g.Up(p.x, p.y);
  EXPECT_EQ(g.CellValue(2, 1), 1) << "the next press toggles as usual";
  MakeText(g, 2);
  g(LCM_SETCOLEDITSTYLE, 2, LCES_EQUALBUTTON);
  SetFocus(g.hwnd);
  g.SetCell(2, 2);
  if (g(LCM_EDIT, LCEDIT_QUERY) == 0) {
    ASSERT_EQ(g(LCM_EDIT, LCEDIT_BEGIN), 0);
  }
  const RECT cell = g.Cell(2, 2);
  const int x = cell.right - 4, y = (cell.top + cell.bottom) / 2;
  g.Down(x, y);
  ASSERT_EQ(SendMessageA(Editor(g), LCEM_BUTTON, 1, 0), 1) << "the button looks pressed";
  g.Clear();
  g(WM_CANCELMODE);
  g.Up(x, y);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(g.Saw(LCN_EQUALCLICK));
  ASSERT_NE(Editor(g), nullptr);
  EXPECT_EQ(SendMessageA(Editor(g), LCEM_BUTTON, 1, 0), 0) << "and is up again";
  g(LCM_EDIT, LCEDIT_CANCEL);
}

// A vetoed press does nothing at all, not even take the focus; a heading click in an empty
// table still selects its column.
TEST(AuditMouse, VetoedPressAndHeadingOfAnEmptyTable) {
  {
    InteractionGrid g(LCS_NUMBERS, 3, 5);
    HWND other = CreateWindowA("BUTTON", "o", WS_CHILD | WS_VISIBLE, 420, 10, 60, 24, g.host.hwnd(),
                               reinterpret_cast<HMENU>(9), nullptr, nullptr);
    SetFocus(other);
    g.answer = [](const Notification& n) -> LRESULT { return n.code == LCN_LBUTTONDOWN ? 1 : 0; };
    g.ClickCell(3, 2);
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(g.CurRow(), 0);
    DestroyWindow(other);
  }
  {
    InteractionGrid g(LCS_NUMBERS | LCS_MULTICOL, 4, 0);
    const int heading = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT));
    const int colWidth = static_cast<int>(g(LCM_GETCOLWIDTH, 0) * LOWORD(GetDialogBaseUnits()) / 4);
    const int x = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_LABELWIDTH)) + 2 * colWidth + colWidth / 2;
    g.Click(x, heading / 2);
    EXPECT_EQ(g.SelectedCols(), (std::set<int>{2}));
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// A border drag confines the cursor: from two dialog units right of the column's left edge, on
// the line through the middle of the cell, and lets it go at the release.
TEST(AuditMouse, ResizeConfinesTheCursor) {
  const int bx = LOWORD(GetDialogBaseUnits());
  InteractionGrid g(LCS_NUMBERS | LCS_RESIZE, 4, 10);
  const RECT cell = g.Cell(2, 1);
  const int y = (cell.top + cell.bottom) / 2;
  RECT before;
  GetClipCursor(&before);
  g.Down(cell.right, y);
  RECT clip;
  GetClipCursor(&clip);
  POINT left = {cell.left + 2 * bx / 4, y};
  ClientToScreen(g.hwnd, &left);
  EXPECT_EQ(clip.left, left.x);
  EXPECT_EQ(clip.top, left.y);
  EXPECT_EQ(clip.bottom - clip.top, 1);
  POINT cursor;
  GetCursorPos(&cursor);
  POINT border = {cell.right, y};
  ClientToScreen(g.hwnd, &border);
  EXPECT_EQ(cursor.x, border.x) << "the cursor sits on the border";
  EXPECT_EQ(cursor.y, border.y);
  g.Up(cell.right, y);
  RECT after;
  GetClipCursor(&after);
  EXPECT_TRUE(EqualRect(&after, &before)) << "released";
}


// Modified clicks on cells under each selection style: Ctrl+click a heading click under column
// selection, Shift+click a label click under row selection.
TEST(AuditMouse, ModifiedCellClicksPerStyle) {
  struct Case {
    const char* what;
    DWORD style;
    WPARAM keys;
    long toRow, toCol;
    std::set<int> rows, cols;
  } cases[] = {
      {"shift+click, single row", LCS_ROWSELECT, MK_SHIFT, 4, 0, {4}, {}},
      {"ctrl+click, single column", LCS_COLSELECT, MK_CONTROL, 0, 3, {}, {3}},
      {"shift+click, single column", LCS_COLSELECT, MK_SHIFT, 0, 3, {}, {3}},
      {"ctrl+click without selection", 0, MK_CONTROL, 1, 1, {}, {}},
      {"shift+click without selection", 0, MK_SHIFT, 1, 1, {}, {}},
  };
  for (const Case& c : cases) {
    InteractionGrid g(LCS_NUMBERS | LCS_ROWNUMBERS | c.style, 5, 10);
    g.SetCell(1, 1);
    g.ClickCell(4, 3, c.keys);
    EXPECT_EQ(g.CurRow(), c.toRow) << c.what;
    EXPECT_EQ(g.CurCol(), c.toCol) << c.what;
    EXPECT_EQ(g.SelectedRows(), c.rows) << c.what;
    EXPECT_EQ(g.SelectedCols(), c.cols) << c.what;
    EXPECT_EQ(GetCapture(), nullptr) << c.what;
  }
}

// A collapsed auto-drop-down grid: the first click only opens it.
TEST(AuditMouse, CollapsedAutoDropDownOpensAtAClick) {
  InteractionGrid g(LCS_AUTODROPDN | LCS_ROWSELECT, 3, 20, 300, 200);
  HWND other = CreateWindowA("BUTTON", "o", WS_CHILD | WS_VISIBLE, 420, 10, 60, 24, g.host.hwnd(),
                             reinterpret_cast<HMENU>(9), nullptr, nullptr);
  SetFocus(other);
  g.SetCell(0, 1);
  ASSERT_EQ(g(LCM_ISDROPPEDDOWN), 0);
  RECT client;
  GetClientRect(g.hwnd, &client);
  g.Clear();
  g.Click(client.right / 2, client.bottom / 2);
  EXPECT_EQ(g(LCM_ISDROPPEDDOWN), 1);
  EXPECT_EQ(GetFocus(), g.hwnd);
  EXPECT_EQ(g.CurRow(), 0) << "the opening click moves nothing";
  EXPECT_EQ(g.CurCol(), 1);
  EXPECT_FALSE(g.Saw(LCN_CELLCHANGE));
  SetFocus(other);
  EXPECT_EQ(g(LCM_ISDROPPEDDOWN), 0) << "closes with the focus";
  DestroyWindow(other);
}


// An open-ended virtual table: the keys go on asking the parent for rows beyond the window.
TEST(AuditKeys, OpenEndedVirtualKeys) {
  VirtualHost v(0, false, 200, 2, -1);
  InteractionGrid& g = v.g;
  const long V = static_cast<long>(g(LCM_GETVISROWCOUNT));
  ASSERT_GT(V, 3);
  g.SetCell(V - 1, 0);
  g.Key(VK_DOWN);
  EXPECT_EQ(g.CurRow(), V);
  EXPECT_EQ(g.TopRow(), 1);
  g.Key(VK_NEXT);
  EXPECT_EQ(g.TopRow(), 1 + V);
  EXPECT_EQ(g.CurRow(), 1 + V);
  g(LCM_SETEXTSTYLE, 0, LCXS_TABNEXTCELL);
  g.SetCell(g.TopRow() + V - 1, 1);
  const long before = g.CurRow();
  g.Key(VK_TAB);
  EXPECT_EQ(g.CurRow(), before + 1) << "Tab goes on to the next row";
  EXPECT_EQ(g.CurCol(), 0);
  g.Key(VK_END, kCtrl);
  EXPECT_EQ(g.CurRow(), 199);
  g.Key(VK_HOME, kCtrl);
  EXPECT_EQ(g.CurRow(), 0);
  g.Key(VK_PRIOR);
  EXPECT_EQ(g.CurRow(), 0);
  EXPECT_EQ(g.TopRow(), 0);
}


// Keyed virtual mode at the first record: Shift+Tab has nowhere to go, Up stays.
TEST(AuditKeys, KeyedVirtualFirstCell) {
  VirtualHost v(0, true, 100, 3);
  InteractionGrid& g = v.g;
  lattice_test::VirtualParent& parent = v.parent;
  const long first = static_cast<long>(parent.KeyOf(0));
  const long last = static_cast<long>(parent.KeyOf(99));
  struct Case {
    const char* what;
    DWORD ext;
    UINT msg;
    long col;
    long toRow, toCol;
  } cases[] = {
      {"previous cell at the first cell", 0, LCM_PREVCELL, 0, first, 0},
      {"previous cell along the first row", 0, LCM_PREVCELL, 2, first, 1},
      {"column-wise previous at the first cell", LCXS_COLUMNWISE, LCM_PREVCELL, 0, first, 0},
      {"up at the first row", 0, WM_KEYDOWN, 1, first, 1},
      // Last: this one moves the row window to the end of the table.
      {"column-wise previous at the first record", LCXS_COLUMNWISE, LCM_PREVCELL, 2, last, 1},
  };
  for (const Case& c : cases) {
    g(LCM_SETEXTSTYLE, 0, c.ext);
    g.SetCell(first, c.col);
    if (c.msg == WM_KEYDOWN) {
      g.Key(VK_UP);
    } else {
      g(c.msg);
    }
    EXPECT_EQ(g.CurRow(), c.toRow) << c.what;
    EXPECT_EQ(g.CurCol(), c.toCol) << c.what;
  }
  // The last record: Tab and Down have nowhere to go; column-wise Tab neither, since with record
  // keys the grid does not tell the last row from the others and only steps down.
  g(LCM_SETEXTSTYLE, 0, 0);
  g.SetCell(first, 2);
  g.Key(VK_END, kCtrl);
  ASSERT_EQ(g.CurRow(), last);
  g(LCM_NEXTCELL);
  EXPECT_EQ(g.CurRow(), last) << "Tab at the last cell";
  EXPECT_EQ(g.CurCol(), 2);
  g.Key(VK_DOWN);
  EXPECT_EQ(g.CurRow(), last) << "Down at the last record";
  g(LCM_SETEXTSTYLE, 0, LCXS_COLUMNWISE);
  g.SetCell(last, 1);
  g(LCM_NEXTCELL);
  EXPECT_EQ(g.CurRow(), last) << "column-wise Tab at the last record";
  EXPECT_EQ(g.CurCol(), 1);
}


// Virtual mode by mouse: a click below the last row of a table the parent numbers appends a row;
// a label click under row selection with record keys selects the record.
TEST(AuditMouse, VirtualClickBelowAndKeyedLabelClick) {
  {
    VirtualHost v(LCS_NUMBERS | LCS_ROWNUMBERS, false, 3);
    InteractionGrid& g = v.g;
    g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT);
    const RECT last = g.Cell(2, 1);
    g.Click((last.left + last.right) / 2, last.bottom + 20);
    EXPECT_TRUE(g.Saw(LCN_ROWINSERTED));
    EXPECT_EQ(g(LCM_GETROWCOUNT), 4);
    EXPECT_EQ(g.CurRow(), 3);
    EXPECT_EQ(g.CurCol(), 1);
  }
  {
    VirtualHost v(LCS_ROWNUMBERS | LCS_ROWSELECT, true, 50);
    InteractionGrid& g = v.g;
    g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT);
    const int heading = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT));
    const int rowHeight = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_ROWHEIGHT));
    const int x = static_cast<int>(g(LCM_GETMETRIC, LCMETRIC_LABELWIDTH)) / 2;
    g.Clear();
    g.Down(x, heading + 3 * rowHeight + rowHeight / 2);
    const long key3 = static_cast<long>(v.parent.KeyOf(3));
    EXPECT_EQ(g.CurRow(), key3);
    EXPECT_EQ(g(LCM_GETSELROW), key3);
    g.Move(x, heading + 5 * rowHeight + rowHeight / 2);
    EXPECT_EQ(g(LCM_GETSELROW), static_cast<long>(v.parent.KeyOf(5))) << "the drag names records";
    g.Up(x, heading + 5 * rowHeight + rowHeight / 2);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}


// A click on a list column opens its editor; at the drop-down button the list drops at once.
// Under row selection in a grid without editable columns the click goes on as a label click,
// which keeps the cell and its editor.
TEST(AuditMouse, ListColumnClickOpensTheEditorAndAtTheButtonItsList) {
  struct Case {
    DWORD style;
    int fromRight;
    bool dropped;
  } cases[] = {{LCS_ROWSELECT, 4, true}, {LCS_ROWSELECT, 40, false}, {LCS_COLSELECT, 40, false}};
  for (const Case& c : cases) {
    InteractionGrid g(LCS_NUMBERS | c.style, 3, 5);
    MakeText(g, 1, 0);
    g(LCM_SETCOLWIDTH, 1, 100);
    g(LCM_SETCOLLIST, 1, reinterpret_cast<LPARAM>("red\tgreen\tblue"));
    const RECT cell = g.Cell(3, 1);
    const int x = cell.right - c.fromRight, y = (cell.top + cell.bottom) / 2;
    g.Clear();
    g.Down(x, y);
    TestHost::Pump();
    EXPECT_EQ(g.CurRow(), 3) << c.fromRight;
    EXPECT_EQ(g.CurCol(), 1) << c.fromRight << ": the cell that opened its editor stays current";
    EXPECT_FALSE(g.Saw(LCN_SAVEEDIT)) << c.fromRight;
    if (c.style == LCS_ROWSELECT) {
      EXPECT_EQ(g(LCM_GETSELROW), 3) << c.fromRight;
    } else {
      EXPECT_EQ(g(LCM_GETSELCOL), 1) << c.fromRight;
    }
    ASSERT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << c.fromRight;
    EXPECT_EQ(SendMessageA(Editor(g), LCEM_BUTTON, 1, 0) != 0, c.dropped) << c.fromRight;
    g.Up(x, y);
    EXPECT_EQ(GetCapture() == g.hwnd, false) << c.fromRight;
    g(LCM_EDIT, LCEDIT_CANCEL);
  }
}


// A Space press on a check box whose key-up never comes (the focus went elsewhere) ends with the
// focus: the pressed look is the library's, and another grid's check box must still toggle.
TEST(AuditKeys, LostKeyPressDoesNotBlockAnotherGridsCheckBox) {
  InteractionGrid a(LCS_NUMBERS, 3, 5);
  InteractionGrid b(LCS_NUMBERS, 3, 5);
  for (InteractionGrid* g : {&a, &b}) {
    (*g)(LCM_SETCOLTYPE, 1, LCT_CHECKBOX);
    (*g)(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
    g->SetCell(2, 1);
  }
  SetFocus(a.hwnd);
  a(WM_KEYDOWN, VK_SPACE, 1);
  SetFocus(b.hwnd);
  const POINT p = b.Centre(2, 1);
  b.Down(p.x, p.y);
  b.Up(p.x, p.y);
  EXPECT_EQ(b.CellValue(2, 1), 1) << "the other grid's box toggles";
  SetFocus(a.hwnd);
  a(WM_KEYUP, VK_SPACE, 0xC0000001);
  EXPECT_EQ(a.CellValue(2, 1), 0) << "the press ended with the focus";
  a.Key(VK_SPACE, kNone, true);
  EXPECT_EQ(a.CellValue(2, 1), 1) << "a new press toggles";
}

// The width drag reports LCN_COLWIDTH with its column; in design mode outside set-up mode the
// borders show the arrow, not the resize cursor.
TEST(AuditMouse, WidthNotificationAndDesignModeCursor) {
  InteractionGrid g(LCS_NUMBERS | LCS_RESIZE, 4, 5);
  const RECT cell = g.Cell(1, 2);
  const int y = (cell.top + cell.bottom) / 2;
  g.Clear();
  g.Down(cell.right, y);
  g.Move(cell.right + 20, y);
  g.Up(cell.right + 20, y);
  bool seen = false;
  for (const Notification& n : g.seen) {
    if (n.code != LCN_COLWIDTH) continue;
    seen = true;
    EXPECT_EQ(n.col, 2);
  }
  EXPECT_TRUE(seen);
  HCURSOR colResize = LoadCursorA(GetModuleHandleA("lattice.dll"), "ColResizeCursor");
  const RECT moved = g.Cell(1, 2);
  g.Move(moved.right, y, 0);
  EXPECT_EQ(GetCursor(), colResize);
  g(LCM_SETDESIGNMODE);
  g.Move(moved.right, y, 0);
  EXPECT_NE(GetCursor(), colResize) << "design mode outside set-up mode";
}

}  // namespace
