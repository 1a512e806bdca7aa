// The current cell and the selection through their messages: notification order and context of
// each kind of move, the first selection under the single-selection styles, hidden target
// columns, the row sweep, column extension, the selection lists, and the style-first checks.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace {
using lattice_test::Send;

using lattice_test::Notification;
using lattice_test::TestHost;

// A notification as the parent saw it: code, context and the current cell at that moment.
struct Seen {
  int code;
  long row, col;
  long curRow, curCol;
  bool operator==(const Seen& o) const {
    return code == o.code && row == o.row && col == o.col && curRow == o.curRow &&
           curCol == o.curCol;
  }
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.code << " ctx " << s.row << "," << s.col << " cur " << s.curRow << ","
            << s.curCol << "}";
}

// A grid with columns and rows, and a parent that records what it saw of each notification.
struct Grid {
  TestHost host;
  HWND hwnd;
  std::vector<Seen> seen;

  Grid(DWORD style, int cols, int rows) {
    hwnd = host.CreateGrid(style);
    if (cols > 0) {
      EXPECT_EQ(Send(hwnd, LCM_SETCOLCOUNT, cols), 0);
      EXPECT_EQ(Send(hwnd, LCM_SETCOLLENGTH, 0, 4), 0);  // rows need data bytes
    }
    EXPECT_EQ(Send(hwnd, LCM_SETCURSOR, 0, LC_APPENDROW), 0);
    for (int r = 0; r < rows; ++r) EXPECT_EQ(Send(hwnd, LCM_INSERTROW, LCSEL_CURSOR, 0), r);
    host.onNotify = [this](const Notification& n) -> LRESULT {
      seen.push_back({n.code, n.row, n.col, static_cast<long>(Send(hwnd, LCM_GETCURROW)),
                      static_cast<long>(Send(hwnd, LCM_GETCURCOL))});
      return 0;
    };
    Clear();
  }
  ~Grid() {
    host.onNotify = nullptr;
    DestroyWindow(hwnd);
  }
  void Clear() {
    seen.clear();
    host.Clear();
  }
  LRESULT operator()(UINT msg, WPARAM w = 0, LPARAM l = 0) { return Send(hwnd, msg, w, l); }
  std::vector<int> Codes() const { return host.Codes(); }
  std::set<int> SelectedRows() {
    std::set<int> rows;
    const int n = static_cast<int>((*this)(LCM_GETROWCOUNT));
    for (int r = 0; r < n; ++r) {
      if ((*this)(LCM_ISROWSELECTED, 0, r) == 1) rows.insert(r);
    }
    return rows;
  }
  std::set<int> SelectedCols() {
    std::set<int> cols;
    const int n = static_cast<int>((*this)(LCM_GETCOLCOUNT));
    for (int c = 0; c < n; ++c) {
      if ((*this)(LCM_ISCOLSELECTED, c) == 1) cols.insert(c);
    }
    return cols;
  }
};

// Each kind of move: the notifications in order, each with the old cell as context, sent after
// the current cell has moved.
TEST(CurrentCell, NotificationOrderAndContextOfEachMove) {
  struct Case {
    const char* what;
    DWORD style;
    int fromRow, fromCol, toRow, toCol;
    std::vector<int> codes;
  } cases[] = {
      {"row", 0, 1, 1, 3, 1, {LCN_ROWCHANGE, LCN_CELLCHANGE, LCN_CELLSET}},
      {"column", 0, 1, 1, 1, 2, {LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET}},
      {"both", 0, 1, 1, 3, 0, {LCN_ROWCHANGE, LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET}},
      {"row, single row selection", LCS_ROWSELECT, 1, 1, 3, 1,
       {LCN_ROWCHANGE, LCN_CELLCHANGE, LCN_CELLSET, LCN_SELCHANGE}},
      {"column, single row selection", LCS_ROWSELECT, 1, 1, 1, 2,
       {LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET}},
      {"column, single column selection", LCS_COLSELECT, 1, 1, 1, 2,
       {LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET, LCN_SELCHANGE}},
      {"row, single column selection", LCS_COLSELECT, 1, 1, 3, 1,
       {LCN_ROWCHANGE, LCN_CELLCHANGE, LCN_CELLSET}},
      {"both, multiple rows", LCS_MULTIROW, 1, 1, 3, 2,
       {LCN_ROWCHANGE, LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET}},
      {"both, multiple columns", LCS_MULTICOL, 1, 1, 3, 2,
       {LCN_ROWCHANGE, LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET}},
  };
  for (const Case& c : cases) {
    Grid g(c.style, 4, 5);
    ASSERT_EQ(g(LCM_SETCURCELL, c.fromCol, c.fromRow), 0) << c.what;
    g.Clear();
    ASSERT_EQ(g(LCM_SETCURCELL, c.toCol, c.toRow), 0) << c.what;
    std::vector<Seen> expect;
    for (int code : c.codes) expect.push_back({code, c.fromRow, c.fromCol, c.toRow, c.toCol});
    EXPECT_EQ(g.seen, expect) << c.what;
    EXPECT_EQ(g(LCM_GETCURROW), c.toRow) << c.what;
    EXPECT_EQ(g(LCM_GETCURCOL), c.toCol) << c.what;
  }
}

TEST(CurrentCell, SingleSelectionAppearsWithTheFirstMoveAndFollows) {
  {
    Grid g(LCS_ROWSELECT, 3, 4);
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 0);
    EXPECT_EQ(g(LCM_GETSELROW), LCERR_NONE);
    // The current cell itself: only the first selection shows, with the cell as context.
    EXPECT_EQ(g(LCM_SETCURCELL, 0, 0), 0);
    EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_SELCHANGE, 0, 0, 0, 0}}));
    EXPECT_EQ(g(LCM_GETSELROW), 0);
    g.Clear();
    EXPECT_EQ(g(LCM_SETCURCELL, 0, 0), 0);
    EXPECT_TRUE(g.seen.empty());
    EXPECT_EQ(g(LCM_SETCURCELL, 2, 2), 0);
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{2}));
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 1);
    EXPECT_EQ(g(LCM_GETSELROW), 2);
  }
  {
    Grid g(LCS_COLSELECT, 3, 4);
    EXPECT_EQ(g(LCM_SETCURCELL, 0, 0), 0);
    EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_SELCHANGE, 0, 0, 0, 0}}));
    g.Clear();
    EXPECT_EQ(g(LCM_SETCURCELL, 0, 0), 0);
    EXPECT_TRUE(g.seen.empty());
    EXPECT_EQ(g(LCM_SETCURCELL, 2, 1), 0);
    EXPECT_EQ(g.SelectedCols(), (std::set<int>{2}));
    EXPECT_EQ(g(LCM_GETSELCOL), 2);
    EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 1);
  }
  {
    Grid g(0, 3, 4);
    EXPECT_EQ(g(LCM_SETCURCELL, 0, 0), 0);
    EXPECT_TRUE(g.seen.empty()) << "no selection style: the current cell raises nothing";
  }
}

TEST(CurrentCell, TargetChecksAndEmptyGrids) {
  {
    Grid g(LCS_ROWSELECT, 3, 4);
    EXPECT_EQ(g(LCM_SETCURCELL, 3, 1), LCERR_BADCOLUMN);
    EXPECT_EQ(g(LCM_SETCURCELL, 0x10000, 1), LCERR_BADCOLUMN);
    EXPECT_EQ(g(LCM_SETCURCELL, 1, 4), LCERR_BADROW);
    EXPECT_EQ(g(LCM_SETCURCELL, 1, -1), LCERR_BADROW);
    EXPECT_EQ(g(LCM_SETCURCELL, 9, 9), LCERR_BADCOLUMN) << "the column is checked first";
    EXPECT_TRUE(g.seen.empty());
    EXPECT_EQ(g(LCM_GETCURROW), 0);
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 0);
  }
  {
    Grid g(LCS_ROWSELECT, 0, 0);
    EXPECT_EQ(g(LCM_GETCURROW), LCERR_NONE);
    EXPECT_EQ(g(LCM_GETCURCOL), LCERR_NONE);
    EXPECT_EQ(g(LCM_SETCURCELL, 0, 0), LCERR_BADCOLUMN);
  }
  {
    // Row 0 is accepted without rows; no row is there to be selected.
    Grid g(LCS_ROWSELECT, 3, 0);
    EXPECT_EQ(g(LCM_GETCURROW), LCERR_NONE);
    EXPECT_EQ(g(LCM_SETCURCELL, 2, 0), 0);
    EXPECT_EQ(g(LCM_GETCURCOL), 2);
    EXPECT_EQ(g(LCM_SETCURCELL, 2, 1), LCERR_BADROW);
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 0);
    EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET}));
  }
}

TEST(CurrentCell, HiddenTargetColumn) {
  Grid g(0, 6, 3);
  for (int c : {2, 4, 5}) ASSERT_EQ(g(LCM_SETCOLSTYLE, c, LCCS_HIDDEN), 0);
  ASSERT_EQ(g(LCM_SETCOLSTYLE, 1, LCCS_LOCKED), 0);
  struct Case {
    int target, lands;
  } cases[] = {{2, 3}, {4, 3}, {5, 3}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(g(LCM_SETCURCELL, c.target, 1), 0) << c.target;
    EXPECT_EQ(g(LCM_GETCURCOL), c.lands) << c.target;
  }
  // A hidden column that gives way to the current column is no move: nothing is raised.
  ASSERT_EQ(g(LCM_SETCURCELL, 3, 1), 0);
  g.Clear();
  EXPECT_EQ(g(LCM_SETCURCELL, 4, 1), 0);
  EXPECT_TRUE(g.seen.empty());
  // Landing elsewhere in the same row is a column change from the old cell.
  ASSERT_EQ(g(LCM_SETCURCELL, 0, 2), 0);
  g.Clear();
  EXPECT_EQ(g(LCM_SETCURCELL, 2, 2), 0);
  EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_COLCHANGE, 2, 0, 2, 3},
                                       {LCN_CELLCHANGE, 2, 0, 2, 3},
                                       {LCN_CELLSET, 2, 0, 2, 3}}));
}

// Rows 1, 3 and 8 marked beforehand, anchor 5: each step inverts exactly the rows between the
// anchor (excluded) and the pointer (included), whatever the path.
TEST(RowSelection, SweepFromTheAnchor) {
  Grid g(LCS_MULTIROW, 2, 12);
  for (int r : {1, 3, 8}) ASSERT_EQ(g(LCM_SELECTROW, 1, r), 0);
  ASSERT_EQ(g(LCM_SELECTROW, 1, 5), 0);
  g.Clear();
  struct Step {
    int to;
    std::set<int> selected;
    bool notified;
  } path[] = {
      {9, {1, 3, 5, 6, 7, 9}, true},        // 6..9 inverted
      {7, {1, 3, 5, 6, 7, 8}, true},        // 8, 9 as before
      {2, {1, 2, 4, 5, 8}, true},           // 2..4 inverted, 6 and 7 restored
      {2, {1, 2, 4, 5, 8}, false},          // no movement: nothing changed
      {5, {1, 3, 5, 8}, true},              // back at the anchor: as before the sweep
      {11, {1, 3, 5, 6, 7, 9, 10, 11}, true},
      {-1, {1, 3, 5, 6, 7, 9, 10, 11}, false},  // the last row, where the sweep already is
  };
  for (const Step& s : path) {
    g.Clear();
    EXPECT_EQ(g(LCM_EXTENDROWSEL, 0, s.to), 0) << s.to;
    EXPECT_EQ(g.SelectedRows(), s.selected) << s.to;
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), static_cast<LRESULT>(s.selected.size())) << s.to;
    if (s.notified) {
      ASSERT_EQ(g.seen.size(), 1u) << s.to;
      EXPECT_EQ(g.seen[0].code, LCN_SELCHANGE);
      EXPECT_EQ(g.seen[0].row, s.to);
    } else {
      EXPECT_TRUE(g.seen.empty()) << s.to;
    }
  }
  EXPECT_EQ(g(LCM_EXTENDROWSEL, 0, 12), LCERR_BADROW);
  EXPECT_EQ(g(LCM_EXTENDROWSEL, 0, -2), LCERR_BADROW);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{1, 3, 5, 6, 7, 9, 10, 11}));
}

TEST(RowSelection, FirstSweepAfterAResetOnlyAnchors) {
  Grid g(LCS_MULTIROW, 2, 6);
  EXPECT_EQ(g(LCM_EXTENDROWSEL, 0, 3), 0);
  EXPECT_TRUE(g.SelectedRows().empty());
  EXPECT_TRUE(g.seen.empty());
  EXPECT_EQ(g(LCM_EXTENDROWSEL, 0, 1), 0);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{1, 2}));
}

TEST(RowSelection, SelectRowLastAndAll) {
  {
    Grid g(LCS_MULTIROW, 2, 5);
    EXPECT_EQ(g(LCM_SELECTROW, 1, -1), 0);
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{4}));
    EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_SELCHANGE, 4, 0, 0, 0}}));
    g.Clear();
    EXPECT_EQ(g(LCM_SELECTROW, 1, 4), 0);
    EXPECT_TRUE(g.seen.empty()) << "already selected";
    EXPECT_EQ(g(LCM_SELECTROW, 1, -3), 0);  // all rows
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 5);
    EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_SELCHANGE, 4, 0, 0, 0}}));
    g.Clear();
    EXPECT_EQ(g(LCM_SELECTALLROWS, 1), 0);
    EXPECT_TRUE(g.seen.empty()) << "nothing changed";
    EXPECT_EQ(g(LCM_SELECTROW, 0, 2), 0);
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 4);
    EXPECT_EQ(g(LCM_EXTENDROWSEL, 0, 0), 0);  // anchored at 2 by the deselect: 0, 1 inverted
    EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4}));
    EXPECT_EQ(g(LCM_SELECTALLROWS, 0), 0);
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 0);
    EXPECT_EQ(g(LCM_GETFIRSTSELROW), LCERR_BADROW) << "nothing selected";
    EXPECT_EQ(g(LCM_SELECTROW, 1, 5), LCERR_BADROW);
    EXPECT_EQ(g(LCM_SELECTROW, 1, -2), LCERR_BADROW);
  }
  {
    Grid g(LCS_ROWSELECT, 2, 5);
    EXPECT_EQ(g(LCM_SELECTROW, 1, -1), 0);  // the last row, through the current cell
    EXPECT_EQ(g(LCM_GETCURROW), 4);
    EXPECT_EQ(g(LCM_GETSELROW), 4);
    EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_ROWCHANGE, LCN_CELLCHANGE, LCN_CELLSET,
                                           LCN_SELCHANGE}));
    g.Clear();
    EXPECT_EQ(g(LCM_SELECTROW, 1, 4), 0);
    EXPECT_TRUE(g.seen.empty()) << "already the selected current row";
    EXPECT_EQ(g(LCM_SELECTROW, 0, 2), 0);
    EXPECT_TRUE(g.seen.empty()) << "not the selected row: no effect";
    EXPECT_EQ(g(LCM_SELECTROW, 0, 7), LCERR_BADROW);
    EXPECT_EQ(g(LCM_SELECTROW, 1, -3), 0);  // -3: deselect the current row
    EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_SELCHANGE, 4, 0, 4, 0}}));
    EXPECT_EQ(g(LCM_GETSELROW), LCERR_NONE);
    EXPECT_EQ(g(LCM_GETSELROWCOUNT), 0);
    EXPECT_EQ(g(LCM_ISROWSELECTED, 0, 4), 0);
    g.Clear();
    EXPECT_EQ(g(LCM_SELECTROW, 1, 4), 0);  // the current row itself: selected again
    EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_SELCHANGE, 4, 0, 4, 0}}));
    EXPECT_EQ(g(LCM_SELECTALLROWS, 1), LCERR_FAIL);
    EXPECT_EQ(g(LCM_EXTENDROWSEL, 0, 1), LCERR_FAIL);
    EXPECT_EQ(g(LCM_GETSELROWS, 0, 0), LCERR_FAIL);
    EXPECT_EQ(g(LCM_GETFIRSTSELROW), LCERR_FAIL);
  }
}

TEST(RowSelection, SelectedRowsInOrder) {
  Grid g(LCS_MULTIROW, 2, 8);
  std::vector<int32_t> out(8, -99);
  EXPECT_EQ(g(LCM_GETSELROWS, 0, reinterpret_cast<LPARAM>(out.data())), 0);
  EXPECT_EQ(out[0], -99) << "nothing selected: nothing written";
  for (int r : {6, 0, 3}) g(LCM_SELECTROW, 1, r);
  EXPECT_EQ(g(LCM_GETSELROWS, 0, reinterpret_cast<LPARAM>(out.data())), 0);
  EXPECT_EQ(out, (std::vector<int32_t>{0, 3, 6, -99, -99, -99, -99, -99}));
  EXPECT_EQ(g(LCM_GETSELROWS, 0, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(g(LCM_GETFIRSTSELROW), 0);
  EXPECT_EQ(g(LCM_GETNEXTSELROW, 0, 0), 3);
  EXPECT_EQ(g(LCM_GETNEXTSELROW, 0, 3), 6);
  EXPECT_EQ(g(LCM_GETNEXTSELROW, 0, 6), LCERR_NONE);
  EXPECT_EQ(g(LCM_GETNEXTSELROW, 0, 8), LCERR_BADROW);
}

// Every operation checks its style first, then its row or column.
TEST(Selection, StyleIsCheckedFirst) {
  Grid g(0, 3, 3);
  EXPECT_EQ(g(LCM_ISROWSELECTED, 0, 99), LCERR_FAIL);
  EXPECT_EQ(g(LCM_SELECTROW, 1, 99), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETSELROWCOUNT), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETSELROW), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETNEXTSELROW, 0, 99), LCERR_FAIL);
  EXPECT_EQ(g(LCM_ISCOLSELECTED, 99), LCERR_FAIL);
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 99, 1), LCERR_FAIL);
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 99, 1), LCERR_FAIL);
  EXPECT_EQ(g(LCM_SELECTALLCOLS, 0, 1), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETSELCOL), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETSELCOLS, 0, 0), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETNEXTSELCOL, 99), LCERR_FAIL);
  Grid m(LCS_MULTIROW, 3, 3);
  EXPECT_EQ(m(LCM_ISROWSELECTED, 0, 3), LCERR_BADROW);
  EXPECT_EQ(m(LCM_ISROWSELECTED, 0, -1), LCERR_BADROW);
  EXPECT_EQ(m(LCM_GETSELCOLCOUNT), LCERR_FAIL);
  EXPECT_TRUE(g.seen.empty());
  EXPECT_TRUE(m.seen.empty());
}

TEST(ColumnSelection, ExtensionKeepsTheNewState) {
  Grid g(LCS_MULTICOL, 8, 3);
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 2, 1), 0);  // nothing swept yet: column 2 alone
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{2}));
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 5, 1), 0);
  g.Clear();
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 3, 1), 0);
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{2, 3, 4, 5}));
  EXPECT_TRUE(g.seen.empty()) << "3..5 were selected already";
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 4);
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 0, 0), 0);
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{4, 5}));
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 2);
  ASSERT_EQ(g.seen.size(), 1u);
  EXPECT_EQ(g.seen[0].code, LCN_SELCHANGE);
  EXPECT_EQ(g.seen[0].col, 0);
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 8, 1), LCERR_BADCOLUMN);
  g.Clear();
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 7, 1), 0);  // the sweep end moves to 7
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 6, 1), 0);
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{4, 5, 6, 7}));
  EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_SELCHANGE, LCN_SELCHANGE}));
}

TEST(ColumnSelection, SelectedColumnsListAndAll) {
  Grid g(LCS_MULTICOL, 6, 2);
  std::vector<uint16_t> out(6, 0xAAAA);
  EXPECT_EQ(g(LCM_GETSELCOLS, 0, reinterpret_cast<LPARAM>(out.data())), 0);
  EXPECT_EQ(out[0], 0xAAAA) << "nothing selected: nothing written";
  EXPECT_EQ(g(LCM_GETSELCOLS, 0, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(g(LCM_GETFIRSTSELCOL), LCERR_BADCOLUMN);
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 4, 1), 0);
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 1, 1), 0);
  EXPECT_EQ(g(LCM_GETSELCOLS, 0, reinterpret_cast<LPARAM>(out.data())), 0);
  EXPECT_EQ(out, (std::vector<uint16_t>{1, 4, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA}));
  EXPECT_EQ(g(LCM_GETFIRSTSELCOL), 1);
  EXPECT_EQ(g(LCM_GETNEXTSELCOL, LC_BEFOREFIRSTCOL), 1);
  EXPECT_EQ(g(LCM_GETNEXTSELCOL, 1), 4);
  EXPECT_EQ(g(LCM_GETNEXTSELCOL, 4), LCERR_NONE);
  EXPECT_EQ(g(LCM_GETNEXTSELCOL, 6), LCERR_BADCOLUMN);
  EXPECT_EQ(g(LCM_ISCOLSELECTED, 6), LCERR_BADCOLUMN);
  g.Clear();
  EXPECT_EQ(g(LCM_SELECTALLCOLS, 0, 1), 0);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 6);
  EXPECT_EQ(g.seen.size(), 1u);
  EXPECT_EQ(g.seen.empty() ? -1 : g.seen[0].col, 5);
  g.Clear();
  EXPECT_EQ(g(LCM_SELECTALLCOLS, 0, 1), 0);
  EXPECT_TRUE(g.seen.empty()) << "nothing changed";
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 2, 0), 0);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 5);
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 0, 0), 0);  // from the sweep end 2 down to 0
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{3, 4, 5}));
  // Deleting all rows takes the column selection with it, marks and count alike.
  EXPECT_EQ(g(LCM_DELETEALLROWS), 0);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 0);
  EXPECT_TRUE(g.SelectedCols().empty());
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 4, 1), 0);  // the sweep end went too: 4 alone
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{4}));
}

TEST(ColumnSelection, SingleColumnSelectAndDeselect) {
  Grid g(LCS_COLSELECT, 4, 3);
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 2, 1), 0);  // through the current cell
  EXPECT_EQ(g(LCM_GETCURCOL), 2);
  EXPECT_EQ(g.Codes(), (std::vector<int>{LCN_COLCHANGE, LCN_CELLCHANGE, LCN_CELLSET,
                                         LCN_SELCHANGE}));
  g.Clear();
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 2, 1), 0);
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 1, 0), 0);
  EXPECT_TRUE(g.seen.empty());
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 4, 0), LCERR_BADCOLUMN);
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 4, 1), LCERR_BADCOLUMN);
  EXPECT_EQ(g(LCM_SELECTCOLUMN, 2, 0), 0);
  EXPECT_EQ(g.seen, (std::vector<Seen>{{LCN_SELCHANGE, 0, 2, 0, 2}}));
  EXPECT_EQ(g(LCM_GETSELCOL), LCERR_NONE);
  EXPECT_EQ(g(LCM_ISCOLSELECTED, 2), 0);
  EXPECT_EQ(g(LCM_EXTENDCOLSEL, 1, 1), LCERR_FAIL);
  EXPECT_EQ(g(LCM_GETSELCOLS, 0, 0), LCERR_FAIL);
}

}  // namespace

// ---- Window style changes: the marks and counts follow what the new style can select, and the
// message answers agree with the pixels.

namespace {

constexpr COLORREF kSelectedBack = RGB(0, 160, 0);

// Which of `count` rows (columns when `columns`) the cells show in the selection colours: the
// pixel near the top-left corner of each row's first cell (of each column's first cell).
std::set<int> PaintedSelected(HWND grid, int count, bool columns) {
  RECT client;
  GetClientRect(grid, &client);
  HDC screen = GetDC(grid);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(grid, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageA(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  std::set<int> painted;
  for (int i = 0; i < count; ++i) {
    SendMessageA(grid, LCM_SETCURSOR, columns ? i : 0, columns ? 0 : i);
    RECT cell{};
    SendMessageA(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&cell));
    if ((GetPixel(dc, cell.left + 2, cell.top + 2) & 0xFFFFFF) == kSelectedBack) painted.insert(i);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return painted;
}

// LCM_SETSTYLE with the low style bits given and the window bits (visible, bars) kept.
LRESULT Restyle(Grid& g, DWORD style) {
  const DWORD window = static_cast<DWORD>(GetWindowLongA(g.hwnd, GWL_STYLE)) & 0xFFFF0000u;
  return g(LCM_SETSTYLE, 0, window | style);
}

void SetSelectionColours(Grid& g) {
  const LATTICECOLORS colours{RGB(255, 255, 255), RGB(0, 0, 0), kSelectedBack, RGB(255, 255, 255)};
  g(LCM_SETDEFCOLORS, 0, reinterpret_cast<LPARAM>(&colours));
}

}  // namespace

TEST(Selection, RowStyleChangeKeepsWhatTheNewStyleCanSelect) {
  Grid g(LCS_MULTIROW | LCS_ROWNUMBERS, 2, 6);
  SetSelectionColours(g);
  auto restyle = [&](DWORD style) { return Restyle(g, LCS_ROWNUMBERS | style); };
  ASSERT_EQ(g(LCM_SETCURCELL, 0, 1), 0);
  for (int r : {1, 3, 5}) ASSERT_EQ(g(LCM_SELECTROW, 1, r), 0);
  ASSERT_EQ(g(LCM_GETSELROWCOUNT), 3);
  EXPECT_EQ(PaintedSelected(g.hwnd, 6, false), (std::set<int>{1, 3, 5}));

  // Multiple to single: the current row stays selected, the others go.
  ASSERT_EQ(restyle(LCS_ROWSELECT), 0);
  EXPECT_EQ(g(LCM_GETSELROWCOUNT), 1);
  EXPECT_EQ(g(LCM_GETSELROW), 1);
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{1}));
  EXPECT_EQ(PaintedSelected(g.hwnd, 6, false), (std::set<int>{1}));

  // Single to multiple: the selected current row is the one mark.
  ASSERT_EQ(restyle(LCS_MULTIROW), 0);
  EXPECT_EQ(g(LCM_GETSELROWCOUNT), 1);
  EXPECT_EQ(g(LCM_GETFIRSTSELROW), 1);
  EXPECT_EQ(g(LCM_GETNEXTSELROW, 0, 1), LCERR_NONE);
  EXPECT_EQ(PaintedSelected(g.hwnd, 6, false), (std::set<int>{1}));

  // The current row not marked: nothing stays selected under single selection.
  ASSERT_EQ(g(LCM_SELECTROW, 0, 1), 0);
  ASSERT_EQ(g(LCM_SELECTROW, 1, 4), 0);
  ASSERT_EQ(restyle(LCS_ROWSELECT), 0);
  EXPECT_EQ(g(LCM_GETSELROWCOUNT), 0);
  EXPECT_EQ(g(LCM_GETSELROW), LCERR_NONE);
  EXPECT_TRUE(g.SelectedRows().empty());
  EXPECT_TRUE(PaintedSelected(g.hwnd, 6, false).empty());

  // No row selection style: nothing is left to come back with a later style.
  ASSERT_EQ(g(LCM_SETCURCELL, 0, 2), 0);
  ASSERT_EQ(g(LCM_GETSELROW), 2);
  ASSERT_EQ(restyle(0), 0);
  EXPECT_EQ(g(LCM_GETSELROWCOUNT), LCERR_FAIL);
  ASSERT_EQ(restyle(LCS_ROWSELECT), 0);
  EXPECT_EQ(g(LCM_GETSELROWCOUNT), 0);
  EXPECT_TRUE(PaintedSelected(g.hwnd, 6, false).empty());
}

TEST(Selection, ColumnStyleChangeKeepsWhatTheNewStyleCanSelect) {
  Grid g(LCS_MULTICOL | LCS_NUMBERS, 5, 3);
  SetSelectionColours(g);
  auto restyle = [&](DWORD style) { return Restyle(g, LCS_NUMBERS | style); };
  ASSERT_EQ(g(LCM_SETCURCELL, 2, 0), 0);
  for (int c : {0, 2, 4}) ASSERT_EQ(g(LCM_SELECTCOLUMN, c, 1), 0);
  ASSERT_EQ(g(LCM_GETSELCOLCOUNT), 3);
  EXPECT_EQ(PaintedSelected(g.hwnd, 5, true), (std::set<int>{0, 2, 4}));

  ASSERT_EQ(restyle(LCS_COLSELECT), 0);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 1);
  EXPECT_EQ(g(LCM_GETSELCOL), 2);
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{2}));
  EXPECT_EQ(PaintedSelected(g.hwnd, 5, true), (std::set<int>{2}));

  // Back to multiple: the current column is the one mark; the old marks did not survive.
  ASSERT_EQ(restyle(LCS_MULTICOL), 0);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 1);
  EXPECT_EQ(g.SelectedCols(), (std::set<int>{2}));
  EXPECT_EQ(PaintedSelected(g.hwnd, 5, true), (std::set<int>{2}));

  // A row selection style takes the column selection away.
  ASSERT_EQ(restyle(LCS_ROWSELECT), 0);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), LCERR_FAIL);
  ASSERT_EQ(restyle(LCS_MULTICOL), 0);
  EXPECT_EQ(g(LCM_GETSELCOLCOUNT), 0);
  EXPECT_TRUE(g.SelectedCols().empty());
  EXPECT_TRUE(PaintedSelected(g.hwnd, 5, true).empty());
}
