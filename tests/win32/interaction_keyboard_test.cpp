// The grid's keys: the dialog code, navigation keys in each selection style and with hidden and
// locked columns, Shift selection, the key notification with replacement and veto, Tab between
// cells or controls, appending past a filled last row, Space on selections and check boxes,
// Alt+Down on a drop-down grid, and virtual mode moving through the row window's requests.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction_fixture.h"
#include "lattice.h"
#include "virtual_parent.h"

namespace {

using lattice_test::InteractionGrid;
using lattice_test::kCtrl;
using lattice_test::kNone;
using lattice_test::kShift;
using lattice_test::Notification;

constexpr int kRows = 50;

TEST(Keyboard, DialogCodeWantsTheTabExactlyWhenTheGridUsesIt) {
  InteractionGrid g(0, 3, 5);
  struct Case {
    bool tabNextCell;
    unsigned mods;
    LRESULT expect;
  } cases[] = {
      {false, kNone, DLGC_WANTARROWS | DLGC_WANTCHARS},
      {false, kCtrl, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB},
      {true, kNone, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB},
      {true, kCtrl, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB},
  };
  for (const Case& c : cases) {
    g(LCM_SETEXTSTYLE, 0, c.tabNextCell ? LCXS_TABNEXTCELL : 0);
    lattice_test::SetMods(c.mods);
    EXPECT_EQ(g(WM_GETDLGCODE), c.expect) << c.tabNextCell << " " << c.mods;
  }
  lattice_test::SetMods(kNone);
}

// Navigation in normal memory: from a cell and top row, one key with its modifiers, to the cell
// and top row the key leads to. V is the number of whole rows on screen, the last row is 49.
TEST(Keyboard, NavigationKeysMoveTheCurrentCellAndTheView) {
  InteractionGrid g(LCS_ROWNUMBERS | LCS_NUMBERS, 6, kRows, 400, 300);
  const long V = static_cast<long>(g(LCM_GETVISROWCOUNT));
  ASSERT_GT(V, 4);
  const long last = kRows - 1;
  const long maxTop = kRows - V;
  const long lastFullCol = static_cast<long>(g(LCM_GETVISCOLCOUNT)) - 1;
  struct Case {
    const char* what;
    long row, col, top;
    UINT key;
    unsigned mods;
    long toRow, toCol, toTop;
  } cases[] = {
      {"down", 0, 1, 0, VK_DOWN, kNone, 1, 1, 0},
      {"down scrolls at the bottom", V - 1, 1, 0, VK_DOWN, kNone, V, 1, 1},
      {"down on the last row", last, 1, maxTop, VK_DOWN, kNone, last, 1, maxTop},
      {"up on row 0", 0, 1, 0, VK_UP, kNone, 0, 1, 0},
      {"up scrolls at the top", 5, 1, 5, VK_UP, kNone, 4, 1, 4},
      {"ctrl+up: the top row", 9, 1, 5, VK_UP, kCtrl, 5, 1, 5},
      {"ctrl+down: the last full row", 6, 1, 5, VK_DOWN, kCtrl, 5 + V - 1, 1, 5},
      {"left", 3, 2, 0, VK_LEFT, kNone, 3, 1, 0},
      {"left at the first column", 3, 0, 0, VK_LEFT, kNone, 3, 0, 0},
      {"right", 3, 2, 0, VK_RIGHT, kNone, 3, 3, 0},
      {"right at the last column", 3, 5, 0, VK_RIGHT, kNone, 3, 5, 0},
      {"ctrl+left", 3, 4, 0, VK_LEFT, kCtrl, 3, 0, 0},
      {"ctrl+right: the last full column", 3, 0, 0, VK_RIGHT, kCtrl, 3, lastFullCol, 0},
      {"home keeps the row", 7, 4, 0, VK_HOME, kNone, 7, 0, 0},
      {"ctrl+home", 30, 4, 25, VK_HOME, kCtrl, 0, 0, 0},
      {"end", 7, 1, 0, VK_END, kNone, 7, 5, 0},
      {"ctrl+end", 7, 1, 0, VK_END, kCtrl, last, 5, maxTop},
      {"page down from the top", 0, 1, 0, VK_NEXT, kNone, V - 1, 1, V - 1},
      {"page down on the last page", maxTop + 1, 1, maxTop, VK_NEXT, kNone, last, 1, maxTop},
      {"page up", 25, 1, 20, VK_PRIOR, kNone, 20 - V, 1, 20 - V},
      {"page up at the start", 5, 1, 0, VK_PRIOR, kNone, 0, 1, 0},
      {"ctrl+page up", 25, 1, 20, VK_PRIOR, kCtrl, 0, 1, 0},
      {"ctrl+page down", 5, 1, 0, VK_NEXT, kCtrl, last, 1, maxTop},
  };
  for (const Case& c : cases) {
    g(LCM_SETTOPROW, 0, c.top);
    g.SetCell(c.row, c.col);
    g(LCM_SETLEFTCOL, 0);
    ASSERT_EQ(g.TopRow(), c.top) << c.what;
    g.Clear();
    EXPECT_EQ(g.Key(c.key, c.mods), 0) << c.what;
    EXPECT_EQ(g.CurRow(), c.toRow) << c.what;
    EXPECT_EQ(g.CurCol(), c.toCol) << c.what;
    EXPECT_EQ(g.TopRow(), c.toTop) << c.what;
    ASSERT_FALSE(g.seen.empty()) << c.what;
    EXPECT_EQ(g.seen.front().code, LCN_KEYDOWN) << c.what;
    EXPECT_EQ(g.seen.front().key, static_cast<long>(c.key)) << c.what;
    EXPECT_EQ(g.seen.front().row, c.row) << c.what << ": the key's context is the current cell";
  }
}

// Columns out of view come into view; hidden columns are passed over, locked columns come first
// and Home scrolls back to the first scrolling column.
TEST(Keyboard, HiddenAndLockedColumns) {
  InteractionGrid g(LCS_NUMBERS, 12, 5, 400, 200);
  g(LCM_SETCOLSTYLE, 0, LCCS_LOCKED);
  g(LCM_SETCOLSTYLE, 3, LCCS_HIDDEN);
  g.SetCell(1, 2);
  g.Key(VK_RIGHT);
  EXPECT_EQ(g.CurCol(), 4) << "the hidden column is passed over";
  g.Key(VK_LEFT);
  EXPECT_EQ(g.CurCol(), 2);
  g.Key(VK_END);
  EXPECT_EQ(g.CurCol(), 11);
  EXPECT_GT(g.LeftCol(), 1) << "the last column scrolled into view";
  RECT r = g.Cell(1, 11);
  EXPECT_LE(r.right, 400);
  g.Key(VK_HOME);
  EXPECT_EQ(g.CurCol(), 0) << "Home goes to the locked column";
  EXPECT_EQ(g.LeftCol(), 1) << "and scrolls to the first scrolling column";
  g.SetCell(1, 0);
  g.Key(VK_RIGHT);
  EXPECT_EQ(g.CurCol(), 1) << "from the locked column to the first scrolling column";
  g.Key(VK_LEFT);
  EXPECT_EQ(g.CurCol(), 0);
}

TEST(Keyboard, ShiftArrowsCarryTheSelectionUnderMultipleSelection) {
  {
    InteractionGrid g(LCS_MULTIROW, 3, 10);
    g.SetCell(3, 0);
    g(LCM_SELECTROW, 1, 3);
    g.Key(VK_DOWN, kShift);
    g.Key(VK_DOWN, kShift);
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4, 5}));
    g.Key(VK_DOWN);
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4, 5})) << "without Shift nothing is carried";
    g.Key(VK_UP, kShift);
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4})) << "row 6 was not selected: row 5 takes that";
  }
  {
    InteractionGrid g(LCS_MULTICOL, 5, 3);
    g.SetCell(0, 1);
    g(LCM_SELECTCOLUMN, 1, 1);
    g.Key(VK_RIGHT, kShift);
    g.Key(VK_RIGHT, kShift);
    EXPECT_EQ(g.SelectedCols(), (std::set<int>{1, 2, 3}));
  }
  {
    InteractionGrid g(LCS_ROWSELECT, 3, 10);
    g.SetCell(2, 0);
    g.Key(VK_DOWN);
    EXPECT_EQ(g(LCM_GETSELROW), 3) << "the single selection follows the current row";
    g.Key(VK_RIGHT);
    EXPECT_EQ(g(LCM_GETSELROW), 3);
  }
  {
    InteractionGrid g(LCS_COLSELECT, 4, 10);
    g.SetCell(2, 0);
    g.Key(VK_RIGHT);
    EXPECT_EQ(g(LCM_GETSELCOL), 1);
  }
}

TEST(Keyboard, KeyNotificationReplacesOrVetoesTheKey) {
  InteractionGrid g(0, 3, 10);
  g.SetCell(4, 1);
  g.Clear();
  g.answer = [&](const Notification& n) -> LRESULT {
    if (n.code == LCN_KEYDOWN && n.key == VK_UP) SendMessageA(g.hwnd, LCM_SETKEYCODE, VK_DOWN, 0);
    return 0;
  };
  g.Key(VK_UP);
  EXPECT_EQ(g.CurRow(), 5) << "the parent replaced Up by Down";
  EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_KEYDOWN, LCN_ROWCHANGE, LCN_CELLCHANGE, LCN_CELLSET}));
  g.answer = [](const Notification& n) -> LRESULT { return n.code == LCN_KEYDOWN ? 1 : 0; };
  g.Clear();
  g.Key(VK_DOWN);
  g.Key(VK_END, kCtrl);
  EXPECT_EQ(g.CurRow(), 5) << "a veto drops the key";
  EXPECT_EQ(g.CurCol(), 1);
  EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_KEYDOWN, LCN_KEYDOWN}));
}

TEST(Keyboard, KeysWithoutRowsOrColumnsAreLeftAlone) {
  InteractionGrid noRows(0, 3, 0);
  noRows.Key(VK_DOWN);
  EXPECT_EQ(noRows.Codes(), (std::vector<int>{LCN_KEYDOWN}));
  InteractionGrid noCols(0, 0, 0);
  noCols.Key(VK_DOWN);
  EXPECT_TRUE(noCols.seen.empty()) << "no columns: the key is not even announced";
}

// Tab leaves the grid unless LCXS_TABNEXTCELL, Ctrl+Tab the reverse; cells go along the row and
// on to the next row, column-wise down the column.
TEST(Keyboard, TabMovesBetweenCellsOrControls) {
  InteractionGrid g(WS_TABSTOP, 3, 4);
  HWND other = CreateWindowA("BUTTON", "next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 420, 10, 80, 24,
                             g.host.hwnd(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
  SetFocus(g.hwnd);
  g.SetCell(1, 2);
  g.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), other) << "Tab goes to the next control";
  EXPECT_EQ(g.CurCol(), 2);
  SetFocus(g.hwnd);
  g.Key(VK_TAB, kCtrl);
  EXPECT_EQ(GetFocus(), g.hwnd);
  EXPECT_EQ(g.CurRow(), 2) << "Ctrl+Tab at the last column: the first column of the next row";
  EXPECT_EQ(g.CurCol(), 0);
  g(LCM_SETEXTSTYLE, 0, LCXS_TABNEXTCELL);
  g.Key(VK_TAB);
  EXPECT_EQ(g.CurCol(), 1);
  g.Key(VK_TAB, kShift);
  EXPECT_EQ(g.CurCol(), 0);
  g.Key(VK_TAB, kShift);
  EXPECT_EQ(g.CurRow(), 1) << "Shift+Tab at the first column: the last column of the row above";
  EXPECT_EQ(g.CurCol(), 2);
  g.Key(VK_TAB, kCtrl);
  EXPECT_EQ(GetFocus(), other) << "with LCXS_TABNEXTCELL Ctrl+Tab leaves";
  SetFocus(g.hwnd);
  g.SetCell(3, 2);
  g.Key(VK_TAB);
  EXPECT_EQ(g.CurRow(), 3) << "the last cell without LCXS_AUTOINSERT: nothing moves";
  EXPECT_EQ(g.CurCol(), 2);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 4);

  g(LCM_SETEXTSTYLE, 0, LCXS_TABNEXTCELL | LCXS_COLUMNWISE);
  g.SetCell(1, 0);
  EXPECT_EQ(g(LCM_NEXTCELL), 0);
  EXPECT_EQ(g.CurRow(), 2);
  g.SetCell(3, 0);
  g(LCM_NEXTCELL);
  EXPECT_EQ(g.CurRow(), 0) << "column-wise at the last row: the top of the next column";
  EXPECT_EQ(g.CurCol(), 1);
  g(LCM_PREVCELL);
  EXPECT_EQ(g.CurRow(), 3);
  EXPECT_EQ(g.CurCol(), 0);
  DestroyWindow(other);
}

TEST(Keyboard, F6GivesTheFocusToTheNextEditControl) {
  InteractionGrid g(WS_TABSTOP, 3, 4);
  HWND button = CreateWindowA("BUTTON", "b", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 420, 10, 60, 24,
                              g.host.hwnd(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
  HWND edit = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 420, 40, 60, 24,
                            g.host.hwnd(), reinterpret_cast<HMENU>(8), nullptr, nullptr);
  SetFocus(g.hwnd);
  g.Key(VK_F6);
  EXPECT_EQ(GetFocus(), edit) << "past the button, to the edit control";
  DestroyWindow(edit);
  SetFocus(g.hwnd);
  EXPECT_EQ(g.Key(VK_F6), 0);
  EXPECT_EQ(GetFocus(), g.hwnd) << "no edit control: the grid keeps the focus";
  DestroyWindow(button);
}

TEST(Keyboard, AutoInsertAppendsPastAFilledLastRowOnly) {
  InteractionGrid g(0, 3, 3);
  g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT);
  g.SetCell(2, 1);
  g.Clear();
  g.Key(VK_DOWN);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 4) << "the last row held data";
  EXPECT_EQ(g.CurRow(), 3);
  EXPECT_TRUE(g.Saw(LCN_ROWINSERTED));
  g.Key(VK_DOWN);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 4) << "the new row is blank: nothing more";
  EXPECT_EQ(g.CurRow(), 3);
  g.Key(VK_UP);
  g.Key(VK_DOWN, kShift);
  g.Key(VK_DOWN, kShift);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 4);

  // Tab at the last cell appends (when the last row holds data) and lands in the first column.
  int32_t one = 1;
  g(LCM_SETCURSOR, 0, 3);
  g(LCM_SETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&one));
  g(LCM_SETEXTSTYLE, 0, LCXS_AUTOINSERT | LCXS_TABNEXTCELL);
  g.SetCell(3, 2);
  g.Key(VK_TAB);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 5);
  EXPECT_EQ(g.CurRow(), 4);
  EXPECT_EQ(g.CurCol(), 0);

  // A parent that refuses the row leaves the cell on the last row.
  g.answer = [](const Notification& n) -> LRESULT { return n.code == LCN_ROWINSERTING ? 1 : 0; };
  g(LCM_SETCURSOR, 0, 4);
  g(LCM_SETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&one));
  g.Key(VK_DOWN);
  EXPECT_EQ(g(LCM_GETROWCOUNT), 5);
  EXPECT_EQ(g.CurRow(), 4);
}

TEST(Keyboard, SpaceTogglesSelectionWithoutEditableColumns) {
  struct Case {
    DWORD style;
    unsigned mods;
    std::set<int> rows, cols;
  } cases[] = {
      {LCS_MULTIROW, kNone, {2}, {}},
      {LCS_MULTIROW, kShift, {2}, {}},
      {LCS_MULTIROW, kCtrl, {}, {}},
      {LCS_MULTICOL, kNone, {}, {1}},
      {LCS_MULTICOL, kCtrl, {}, {1}},
      {LCS_MULTICOL, kShift, {}, {}},
      {LCS_ROWSELECT, kCtrl, {2}, {}},
      {LCS_MULTIROW, kShift | kCtrl, {}, {}},
  };
  for (const Case& c : cases) {
    InteractionGrid g(c.style, 3, 5);
    g.SetCell(2, 1);
    g.Key(VK_SPACE, c.mods);
    EXPECT_EQ(g.SelectedRows(), c.rows) << c.style << " " << c.mods;
    EXPECT_EQ(g.SelectedCols(), c.cols) << c.style << " " << c.mods;
    if (c.style == LCS_MULTIROW && !c.rows.empty()) {
      g.Key(VK_SPACE, c.mods);
      EXPECT_TRUE(g.SelectedRows().empty()) << "a second Space inverts back";
    }
  }
  // Editable columns that are hidden or protected do not make the grid editable: Space still
  // toggles the selection.
  InteractionGrid hidden(LCS_MULTIROW, 3, 5);
  hidden(LCM_SETCOLSTYLE, 2, LCCS_EDIT | LCCS_HIDDEN);
  hidden(LCM_SETCOLSTYLE, 0, LCCS_EDIT | LCCS_PROTECT);
  hidden.SetCell(1, 1);
  hidden.Key(VK_SPACE);
  EXPECT_EQ(hidden.SelectedRows(), (std::set<int>{1}));
  InteractionGrid single(LCS_ROWSELECT, 3, 5);
  single(LCM_SELECTROW, 0, -3);
  single.Key(VK_SPACE);
  EXPECT_EQ(single(LCM_GETSELROW), 0) << "Space selects the current row";
}

// Space on an editable check box draws it pressed; the value flips at the key's release, with
// the edit notifications; a mouse press in between is ignored.
TEST(Keyboard, SpacePressesAndReleasesACheckBox) {
  InteractionGrid g(0, 3, 5);
  g(LCM_SETCOLTYPE, 1, LCT_CHECKBOX);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  g.SetCell(2, 1);
  g.Clear();
  lattice_test::SetMods(kNone);
  g(WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_EQ(g.CellValue(2, 1), 0) << "pressed, not yet toggled";
  const POINT p = g.Centre(2, 1);
  g.Click(p.x, p.y);
  EXPECT_EQ(g.CellValue(2, 1), 0) << "a mouse press during the key press is ignored";
  g.Clear();
  g(WM_KEYUP, VK_SPACE, 0xC0000001);
  EXPECT_EQ(g.CellValue(2, 1), 1);
  EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_BEGINEDIT, LCN_SAVEEDIT, LCN_ENDEDIT}));
  g.Key(VK_SPACE, kNone, true);
  EXPECT_EQ(g.CellValue(2, 1), 0);
  // A move while the key is down cancels the press.
  g(WM_KEYDOWN, VK_SPACE, 1);
  g.Key(VK_DOWN);
  g(WM_KEYUP, VK_SPACE, 0xC0000001);
  EXPECT_EQ(g.CellValue(2, 1), 0);
  EXPECT_EQ(g.CellValue(3, 1), 0);
}

TEST(Keyboard, AltDownOpensAndClosesADropDownGrid) {
  InteractionGrid g(LCS_DROPDOWN | LCS_ROWSELECT, 3, 20, 300, 200);
  ASSERT_EQ(g(LCM_DROPDOWN, 0, 0), 0);
  ASSERT_EQ(g(LCM_ISDROPPEDDOWN), 0);
  EXPECT_EQ(g(WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29)), 0);
  EXPECT_EQ(g(LCM_ISDROPPEDDOWN), 1);
  g(WM_SYSKEYDOWN, VK_UP, 1 | (1 << 29));
  EXPECT_EQ(g(LCM_ISDROPPEDDOWN), 0);
  // Without the Alt bit of the message the key is not the grid's, whatever the key state says.
  lattice_test::SetMods(lattice_test::kAlt);
  g(WM_SYSKEYDOWN, VK_DOWN, 1);
  lattice_test::SetMods(kNone);
  EXPECT_EQ(g(LCM_ISDROPPEDDOWN), 0);
}

TEST(Keyboard, TypingOnAReadOnlyCellDoesNothing) {
  InteractionGrid g(0, 3, 5);
  g.SetCell(1, 1);
  g.Clear();
  EXPECT_EQ(g(WM_CHAR, 'a', 1), 0);
  EXPECT_TRUE(g.seen.empty());
  EXPECT_EQ(g(WM_KEYDOWN, 'C', 1), 0) << "C without Ctrl is a typing key";
  EXPECT_EQ(g.CurRow(), 1);
}

// Virtual mode: the keys move the row window through its requests, never by row number alone.
struct VirtualGrid {
  lattice_test::VirtualParent parent;
  InteractionGrid g{LCS_VIRTUALMEM, 2, 0, 400, 300};
  explicit VirtualGrid(bool keyed = false) {
    parent.keyed = keyed;
    g.host.onMessage = [this](UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
      if (!lattice_test::VirtualParent::IsRequest(msg)) return false;
      parent.Answer(msg, w, l);
      *result = 0;
      return true;
    };
    parent.rows = 200;
    EXPECT_EQ(g(LCM_SETVIRTUAL, keyed ? 1 : 0, 200), 0);
    parent.log.clear();
  }
  ~VirtualGrid() { g.host.onMessage = nullptr; }
};

TEST(Keyboard, VirtualModeMovesThroughTheRowWindow) {
  VirtualGrid v;
  InteractionGrid& g = v.g;
  const long V = static_cast<long>(g(LCM_GETVISROWCOUNT));
  g.SetCell(V - 1, 0);
  v.parent.log.clear();
  g.Key(VK_DOWN);
  EXPECT_EQ(g.CurRow(), V);
  EXPECT_EQ(g.TopRow(), 1);
  EXPECT_EQ(v.parent.log, (std::vector<std::string>{"Next " + std::to_string(V - 1)}));
  g.Key(VK_UP);
  g.Key(VK_UP);
  EXPECT_EQ(g.CurRow(), V - 2);
  g.SetCell(1, 0);
  v.parent.log.clear();
  g.Key(VK_UP);
  EXPECT_EQ(g.CurRow(), 0) << "up at the top row moves the window";
  EXPECT_EQ(g.TopRow(), 0);
  EXPECT_EQ(v.parent.log, (std::vector<std::string>{"Prev 1"}));
  v.parent.log.clear();
  g.Key(VK_END, kCtrl);
  EXPECT_EQ(g.CurRow(), 199);
  ASSERT_FALSE(v.parent.log.empty());
  EXPECT_EQ(v.parent.log.front().rfind("Last", 0), 0u) << v.parent.log.front();
  v.parent.log.clear();
  g.Key(VK_HOME, kCtrl);
  EXPECT_EQ(g.CurRow(), 0);
  ASSERT_FALSE(v.parent.log.empty());
  EXPECT_EQ(v.parent.log.front().rfind("First", 0), 0u) << v.parent.log.front();
  v.parent.log.clear();
  g.Key(VK_NEXT);
  EXPECT_EQ(g.TopRow(), V);
  EXPECT_EQ(g.CurRow(), V);
  // The current cell takes any row of the table, not only the rows of the window.
  EXPECT_EQ(g(LCM_SETCURCELL, 0, 150), 0);
  EXPECT_EQ(g.CurRow(), 150);
  EXPECT_EQ(g(LCM_SETCURCELL, 0, 200), LCERR_BADROW);
}

TEST(Keyboard, KeyedVirtualModeNamesRecordKeys) {
  VirtualGrid v(true);
  InteractionGrid& g = v.g;
  // Row i has key 7i + 3; the current row is a key.
  g.SetCell(v.parent.KeyOf(2), 0);
  g.Key(VK_DOWN);
  EXPECT_EQ(g.CurRow(), static_cast<long>(v.parent.KeyOf(3)));
  const long V = static_cast<long>(g(LCM_GETVISROWCOUNT));
  g.Key(VK_DOWN, kCtrl);
  EXPECT_EQ(g.CurRow(), static_cast<long>(v.parent.KeyOf(V - 1)));
  v.parent.log.clear();
  g.Key(VK_DOWN);
  EXPECT_EQ(g.CurRow(), static_cast<long>(v.parent.KeyOf(V)));
  EXPECT_EQ(v.parent.log, (std::vector<std::string>{"Next " + std::to_string(v.parent.KeyOf(V - 1))}));
}

}  // namespace

namespace {

// With in-cell editing built: a navigation key onto an editable column opens its editor, typing
// on an editable cell opens it with the character, the start key opens it.
TEST(KeyboardEditing, MovesAndTypingOpenTheEditor) {
  InteractionGrid g(0, 3, 5);
  g(LCM_SETCOLTYPE, 1, LCT_ZSTRING);
  g(LCM_SETCOLLENGTH, 1, 20);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  SetFocus(g.hwnd);
  g.SetCell(1, 0);
  g.Key(VK_RIGHT);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "the move onto an editable column opened the editor";
  g(LCM_EDIT, LCEDIT_CANCEL);
  g.Key(VK_F2);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "the start key";
  g(LCM_EDIT, LCEDIT_CANCEL);
  g(WM_CHAR, 'q', 1);
  lattice_test::TestHost::Pump();
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "typing";
  HWND editor = reinterpret_cast<HWND>(g(LCM_GETEDITWND));
  ASSERT_NE(editor, nullptr);
  char text[32] = {};
  GetWindowTextA(editor, text, sizeof text);
  EXPECT_NE(std::string(text).find('q'), std::string::npos) << text;
  g(LCM_EDIT, LCEDIT_CANCEL);
  g.SetCell(1, 0);
  g(WM_CHAR, 'q', 1);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 0) << "a read-only column opens nothing";
}

// With in-cell editing built: a key that reaches the grid while an edit is held (its cell
// scrolled out of view) brings the cell back and goes to the re-opened editor; Alt+Down on a
// column with a list opens the editor with its list.
TEST(KeyboardEditing, HeldEditComesBackWithTheKey) {
  InteractionGrid g(WS_VSCROLL, 3, 60, 400, 200);
  g(LCM_SETCOLTYPE, 1, LCT_ZSTRING);
  g(LCM_SETCOLLENGTH, 1, 20);
  g(LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  SetFocus(g.hwnd);
  g.SetCell(0, 1);
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_BEGIN), 0);
  SetWindowTextA(reinterpret_cast<HWND>(g(LCM_GETEDITWND)), "ab");
  g(WM_VSCROLL, SB_LINEDOWN);
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 0) << "scrolled away: the text is held";
  g(WM_CHAR, 'c', 1);
  lattice_test::TestHost::Pump();
  ASSERT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1);
  EXPECT_EQ(g.TopRow(), 0) << "the cell came back into view";
  char text[32] = {};
  GetWindowTextA(reinterpret_cast<HWND>(g(LCM_GETEDITWND)), text, sizeof text);
  EXPECT_NE(std::string(text).find("ab"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find('c'), std::string::npos) << text;
  g(LCM_EDIT, LCEDIT_CANCEL);

  g(LCM_SETCOLLIST, 2, reinterpret_cast<LPARAM>("red\tgreen"));
  g(LCM_SETCOLTYPE, 2, LCT_ZSTRING);
  g(LCM_SETCOLLENGTH, 2, 10);
  g.SetCell(1, 2);
  g(LCM_EDIT, LCEDIT_CANCEL);
  g(WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));
  lattice_test::TestHost::Pump();
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 1) << "Alt+Down on a list column opens its editor";
  g(LCM_EDIT, LCEDIT_CANCEL);
}

}  // namespace
