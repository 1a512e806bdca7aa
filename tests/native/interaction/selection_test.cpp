// Selection data: the row sweep table and its invariant, column sweeps, single selection
// following the current cell, hidden target columns, and the query results of the messages.
#include "interaction/selection.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/column_store.h"
#include "model/row_store.h"
#include "model/table_fixture.h"

namespace lattice {
namespace {

using testing::Table;

// Expands a range into the rows it covers. The contains test matters because a range may have a
// hole: a sweep that crosses the anchor covers both sides but not the anchor itself. A range whose
// last is below its first gives the empty set.
std::set<int32_t> RowsOf(const RowRange& range) {
  std::set<int32_t> rows;
  for (int32_t r = range.first; r <= range.last; ++r)
    if (range.contains(r)) rows.insert(r);
  return rows;
}

// Both ends are included; from above to gives the empty set.
std::set<int32_t> Span(int32_t from, int32_t to) {
  std::set<int32_t> rows;
  for (int32_t r = from; r <= to; ++r) rows.insert(r);
  return rows;
}

// The set is taken by value, so erasing changes only this copy.
std::set<int32_t> Without(std::set<int32_t> rows, int32_t r) {
  rows.erase(r);
  return rows;
}

TEST(RowSweepRange, EveryCaseOfTheTable) {
  struct Case {
    int32_t a, l, n;
    std::set<int32_t> inverted;
  } cases[] = {
      {5, 5, 9, Span(6, 9)},                // L = A, N > A
      {5, 5, 2, Span(2, 4)},                // L = A, N < A
      {5, 7, 9, Span(8, 9)},                // L > A, N > L
      {5, 9, 7, Span(8, 9)},                // L > A, A <= N < L
      {5, 9, 5, Span(6, 9)},                //   N = A
      {5, 7, 2, Without(Span(2, 7), 5)},    // L > A, N < A
      {5, 3, 1, Span(1, 2)},                // L < A, N < L
      {5, 2, 4, Span(2, 3)},                // L < A, L < N <= A
      {5, 2, 5, Span(2, 4)},                //   N = A
      {5, 2, 8, Without(Span(2, 8), 5)},    // L < A, N > A
      {5, 7, 7, {}},                        // N = L
      {5, 5, 5, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowsOf(RowSweepRange(c.a, c.l, c.n)), c.inverted) << c.a << " " << c.l << " " << c.n;
  }
}

// A table with the given rows already marked and its own selection fields. The set hands the rows
// over in ascending order, whatever order the test lists them in.
struct MarkedTable : Table {
  SelectionFields f;
  MarkedTable(uint32_t rowCount, std::set<uint32_t> marked) : Table(LCS_MULTIROW) {
    Columns({4});
    Rows(rowCount);
    for (uint32_t r : marked) MarkRow(rows, f, r, true);
    // MarkRow also moves the anchor to the row it marks, so the sweep fields are put back to "no
    // sweep" here. SelRowCount keeps the count of the marks just made.
    f.RowAnchor = f.RowSweepEnd = kNoRowSweep;
  }
  // Reads the marks from the rows and not from SelRowCount, so that tests can check one against
  // the other.
  std::set<uint32_t> Marked() const {
    std::set<uint32_t> marked;
    for (uint32_t r = 0; r < rows.count; ++r)
      if (IsRowMarked(rows, r)) marked.insert(r);
    return marked;
  }
};

// The edge case path and, from any start, the invariant: after each step the rows marked
// differently from before the sweep are exactly those between the anchor (excluded) and the
// pointer (included), and the count matches the marks.
TEST(SweepRowMarks, PathFromFiveKeepsTheSpanInverted) {
  const std::set<uint32_t> before = {1, 3, 6, 8, 12};
  MarkedTable t(15, before);
  MarkRow(t.rows, t.f, 5, true);  // SetRowSelected: the anchor
  // Taken after row 5 is marked, so the anchor's own mark belongs to the state that the sweeps are
  // compared with.
  const std::set<uint32_t> start = t.Marked();
  ASSERT_EQ(t.f.RowAnchor, 5);
  // Lists the rows whose mark is not what it was at the start, whether it was set or cleared
  // since. Rows 6, 8 and 12 start out marked, so sweeping over them clears them.
  auto differing = [&] {
    std::set<int32_t> rows;
    const std::set<uint32_t> now = t.Marked();
    for (uint32_t r = 0; r < t.rows.count; ++r)
      if (now.count(r) != start.count(r)) rows.insert(static_cast<int32_t>(r));
    return rows;
  };
  // differ is measured against the start of the test, inverted against the previous step. Going
  // from 7 to 2 restores 6 and 7 and inverts 2, 3 and 4, which makes 5 inversions although only 3
  // rows then differ. Going from 14 to 0 restores 9 rows and inverts 5, which makes 14.
  struct Step {
    int32_t to;
    std::set<int32_t> differ;
    uint32_t inverted;
  } path[] = {
      {9, Span(6, 9), 4},  {7, Span(6, 7), 2},   {2, Span(2, 4), 5},
      {5, {}, 3},          {5, {}, 0},           {14, Span(6, 14), 9},
      {0, Span(0, 4), 14}, {7, Span(6, 7), 7},
  };
  // The steps share one table and each starts where the one before it ended, so their order is
  // part of the test.
  for (const Step& s : path) {
    const RowSweep sweep = SweepRowMarks(t.rows, t.f, s.to);
    EXPECT_EQ(differing(), s.differ) << "to " << s.to;
    EXPECT_EQ(sweep.inverted, s.inverted) << "to " << s.to;
    EXPECT_EQ(t.f.RowSweepEnd, s.to);
    EXPECT_EQ(t.f.RowAnchor, 5);
    EXPECT_EQ(t.f.SelRowCount, t.Marked().size());
    EXPECT_TRUE(IsRowMarked(t.rows, 5)) << "the anchor row is never touched";
  }
}

TEST(SweepRowMarks, FirstSweepAnchorsAtThePointer) {
  MarkedTable t(6, {2});
  // With no anchor set, the sweep only places the anchor and the sweep end at the pointer and
  // inverts nothing.
  const RowSweep sweep = SweepRowMarks(t.rows, t.f, 3);
  EXPECT_TRUE(sweep.range.empty());
  EXPECT_EQ(t.f.RowAnchor, 3);
  EXPECT_EQ(t.f.RowSweepEnd, 3);
  EXPECT_EQ(t.Marked(), (std::set<uint32_t>{2}));
  // Inverts rows 0 to 2. Row 2 was marked and loses its mark while 0 and 1 gain one, so the count
  // goes from 1 to 2.
  SweepRowMarks(t.rows, t.f, 0);
  EXPECT_EQ(t.Marked(), (std::set<uint32_t>{0, 1}));
  EXPECT_EQ(t.f.SelRowCount, 2u);
}

TEST(SweepRowMarks, RowsPastTheLastAreSkipped) {
  MarkedTable t(10, {});
  MarkRow(t.rows, t.f, 2, true);
  // Row 2 is the anchor, so this marks 3 to 9 and leaves 8 rows marked.
  SweepRowMarks(t.rows, t.f, 9);
  // The last row goes first, so that deleting it does not renumber row 8.
  ASSERT_EQ(DeleteRow(t.rows, 9), 0);
  ASSERT_EQ(DeleteRow(t.rows, 8), 0);
  // DeleteRow is given the rows but not the selection fields, so the count is brought back in line
  // here, to 6. The sweep end still names row 9, which no longer exists.
  t.f.SelRowCount = static_cast<uint32_t>(t.Marked().size());
  const RowSweep sweep = SweepRowMarks(t.rows, t.f, 4);  // 5..9 leave the span, 8 and 9 are gone
  EXPECT_EQ(sweep.inverted, 3u);
  EXPECT_EQ(t.Marked(), (std::set<uint32_t>{2, 3, 4}));
  EXPECT_EQ(t.f.SelRowCount, 3u);
}

// MarkRow returns whether the mark changed, and MarkAllRows how many marks changed: with row 2
// already marked, marking all 4 rows answers 3. Afterwards the anchor and the sweep end both stand
// on the last row.
TEST(MarkRows, SingleAndAll) {
  MarkedTable t(4, {});
  EXPECT_TRUE(MarkRow(t.rows, t.f, 2, true));
  EXPECT_FALSE(MarkRow(t.rows, t.f, 2, true));
  EXPECT_FALSE(MarkRow(t.rows, t.f, 7, true)) << "not a row";
  EXPECT_EQ(t.f.SelRowCount, 1u);
  EXPECT_EQ(MarkAllRows(t.rows, t.f, true), 3u);
  EXPECT_EQ(t.f.SelRowCount, 4u);
  EXPECT_EQ(t.f.RowAnchor, 3);
  EXPECT_EQ(t.f.RowSweepEnd, 3);
  EXPECT_EQ(MarkAllRows(t.rows, t.f, true), 0u);
  EXPECT_EQ(MarkAllRows(t.rows, t.f, false), 4u);
  EXPECT_EQ(t.f.SelRowCount, 0u);
  EXPECT_TRUE(t.Marked().empty());
}

// A table of n blank columns for the column sweeps. The constructor uses EXPECT because the fatal
// ASSERT macros return from the function and cannot be used in a constructor.
struct ColumnTable : Table {
  SelectionFields f;
  explicit ColumnTable(uint16_t n) : Table(LCS_MULTICOL) {
    EXPECT_EQ(CreateBlankColumns(cols, rows, n, env), 0);
  }
  std::vector<uint16_t> Marked() const {
    std::vector<uint16_t> marked;
    for (uint16_t c = 0; c < cols.count; ++c)
      if (ColumnAt(cols, c)->selected) marked.push_back(c);
    return marked;
  }
};

// Unlike a row sweep, a column sweep sets every column from the last sweep end to the pointer to
// the given state, so moving back does not undo anything.
TEST(SweepColumnMarks, ColumnsKeepTheStateTheSweepGaveThem) {
  ColumnTable t(8);
  ColumnSweep sweep = SweepColumnMarks(t.cols, t.f, 2, true);  // nothing swept yet: 2 alone
  EXPECT_EQ(sweep.first, 2);
  EXPECT_EQ(sweep.last, 2);
  EXPECT_EQ(t.Marked(), (std::vector<uint16_t>{2}));
  // Covers 2 to 5, but column 2 is marked already, so 3 changed.
  sweep = SweepColumnMarks(t.cols, t.f, 5, true);
  EXPECT_EQ(sweep.changed, 3u);
  sweep = SweepColumnMarks(t.cols, t.f, 3, true);
  EXPECT_EQ(sweep.first, 3);
  EXPECT_EQ(sweep.last, 5);
  EXPECT_EQ(sweep.changed, 0u);
  EXPECT_EQ(t.Marked(), (std::vector<uint16_t>{2, 3, 4, 5}));
  EXPECT_EQ(t.f.SelColCount, 4);
  // Covers 1 to 3 with the state off. Column 1 was not marked, so only 2 and 3 change, and columns
  // 4 and 5 keep their marks.
  sweep = SweepColumnMarks(t.cols, t.f, 1, false);
  EXPECT_EQ(sweep.changed, 2u);
  EXPECT_EQ(t.Marked(), (std::vector<uint16_t>{4, 5}));
  EXPECT_EQ(t.f.SelColCount, 2);
  EXPECT_EQ(t.f.ColSweepEnd, 1);
}

TEST(MarkColumns, SingleAllAndCleared) {
  ColumnTable t(5);
  EXPECT_TRUE(MarkColumn(t.cols, t.f, 1, true));
  EXPECT_FALSE(MarkColumn(t.cols, t.f, 1, true));
  EXPECT_EQ(t.f.ColSweepEnd, 1);
  EXPECT_EQ(MarkAllColumns(t.cols, t.f, true), 4u);
  EXPECT_EQ(t.f.SelColCount, 5);
  EXPECT_EQ(t.f.ColSweepEnd, 4);
  ClearSelection(t.f, t.cols);
  EXPECT_TRUE(t.Marked().empty());
  EXPECT_EQ(t.f.SelColCount, 0);
  EXPECT_EQ(t.f.ColSweepEnd, kNoColSweep);
  EXPECT_EQ(t.f.RowAnchor, kNoRowSweep);
  EXPECT_EQ(t.f.RowSweepEnd, kNoRowSweep);
}

TEST(FollowCurrentCell, SingleSelectionGoesWithTheCurrentCell) {
  // A row selection that does not exist yet counts as a change even when the current cell stays
  // put, and then only the new row is redrawn. Row selection needs a row to exist, while column
  // selection works in a table without rows. The two multiple selection styles leave the result
  // all false.
  struct Case {
    uint32_t style;
    uint32_t selRows;
    uint16_t selCols;
    bool rowExists;
    int32_t newRow, oldRow;
    uint16_t newCol, oldCol;
    FollowResult expect;
  } cases[] = {
      // changed, redraw old row, new row, old col, new col
      {LCS_ROWSELECT, 0, 0, true, 3, 3, 1, 1, {true, false, true, false, false}},   // first
      {LCS_ROWSELECT, 1, 0, true, 3, 3, 1, 2, {false, false, false, false, false}},  // same row
      {LCS_ROWSELECT, 1, 0, true, 4, 3, 1, 1, {true, true, true, false, false}},
      {LCS_ROWSELECT, 0, 0, false, 0, 0, 0, 0, {false, false, false, false, false}}, // no rows
      {LCS_COLSELECT, 0, 0, true, 3, 3, 1, 1, {true, false, false, false, true}},
      {LCS_COLSELECT, 0, 1, true, 4, 3, 1, 1, {false, false, false, false, false}},
      {LCS_COLSELECT, 0, 1, true, 3, 3, 2, 1, {true, false, false, true, true}},
      {LCS_COLSELECT, 0, 0, false, 0, 0, 2, 1, {true, false, false, true, true}},
      {LCS_MULTIROW, 0, 0, true, 4, 3, 2, 1, {false, false, false, false, false}},
      {LCS_MULTICOL, 0, 0, true, 4, 3, 2, 1, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SelectionFields f;
    f.SelRowCount = c.selRows;
    f.SelColCount = c.selCols;
    // The call takes the new row and column and then the old pair, whereas the table lists both
    // rows before both columns.
    const FollowResult r =
        FollowCurrentCell(f, c.style, c.rowExists, c.newRow, c.newCol, c.oldRow, c.oldCol);
    const auto tag = ::testing::Message() << std::hex << c.style << std::dec << " " << c.oldRow
                                          << "," << c.oldCol << "->" << c.newRow << "," << c.newCol;
    EXPECT_EQ(r.changed, c.expect.changed) << tag;
    EXPECT_EQ(r.redrawOldRow, c.expect.redrawOldRow) << tag;
    EXPECT_EQ(r.redrawNewRow, c.expect.redrawNewRow) << tag;
    EXPECT_EQ(r.redrawOldCol, c.expect.redrawOldCol) << tag;
    EXPECT_EQ(r.redrawNewCol, c.expect.redrawNewCol) << tag;
    // The conditional binds more loosely than ||, so this expects 1 when a row was selected before
    // or has just become so, and 0 only when there was no row to select.
    if (c.style == LCS_ROWSELECT) EXPECT_EQ(f.SelRowCount, c.selRows || r.changed ? 1u : 0u) << tag;
    if (c.style == LCS_COLSELECT) EXPECT_EQ(f.SelColCount, 1) << tag;
  }
}

TEST(ShownTargetColumn, HiddenColumnsGiveTheNextScrollingOrTheLast) {
  Table t;
  t.Columns({4, 4, 4, 4, 4, 4});
  // Replaces the whole style instead of adding a bit, so hiding column 2 in the last loop also
  // removes its lock.
  auto style = [&](uint16_t c, uint16_t s) { ColumnAt(t.cols, c)->style = s; };
  style(1, LCCS_HIDDEN);
  style(2, LCCS_LOCKED);
  style(4, LCCS_HIDDEN);
  style(5, LCCS_HIDDEN);
  // Columns 0 and 3 are now the only ones that are neither hidden nor locked.
  EXPECT_EQ(ShownTargetColumn(t.cols, 0), 0);
  EXPECT_EQ(ShownTargetColumn(t.cols, 2), 2) << "locked and shown stays";
  EXPECT_EQ(ShownTargetColumn(t.cols, 1), 3) << "past the locked column to the next scrolling one";
  EXPECT_EQ(ShownTargetColumn(t.cols, 4), 3) << "none after it: the last scrolling column";
  EXPECT_EQ(ShownTargetColumn(t.cols, 5), 3);
  for (uint16_t c = 0; c < 6; ++c) style(c, LCCS_HIDDEN);
  EXPECT_EQ(ShownTargetColumn(t.cols, 3), 3) << "nothing shown: the column stays";
}

// The column is checked first: row 9 with column 2 is wrong in both and answers LCERR_BADCOLUMN.
// Row 0 is accepted in an empty table, but row 1 is not. Column 0x10000 must be refused before any
// narrowing, since its low 16 bits would name column 0. Unbounded rows accept row 500 with a count
// of 0.
TEST(CheckCellTarget, ColumnThenRow) {
  Table t;
  t.Columns({4, 4});
  struct Case {
    uint32_t rows;
    bool unbounded;
    int32_t row;
    uint32_t col;
    int32_t result;
  } cases[] = {
      {3, false, 2, 1, 0},  {3, false, 3, 1, LCERR_BADROW}, {3, false, -1, 0, LCERR_BADROW},
      {0, false, 0, 0, 0},  {0, false, 1, 0, LCERR_BADROW}, {3, false, 9, 2, LCERR_BADCOLUMN},
      {3, false, 0, 0x10000, LCERR_BADCOLUMN},              {0, true, 500, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckCellTarget(t.cols, {c.rows, c.unbounded}, c.row, c.col), c.result)
        << c.rows << " " << c.row << "," << c.col;
  }
  Table none;
  EXPECT_EQ(CheckCellTarget(none.cols, {3, false}, 0, 0), LCERR_BADCOLUMN);
}

TEST(SelectionQueries, StyleFirstThenRowOrColumn) {
  MarkedTable t(4, {1, 3});
  const uint32_t multi = LCS_MULTIROW;
  EXPECT_EQ(RowSelectedState(t.rows, t.f, 0, 99), LCERR_FAIL) << "style before row";
  EXPECT_EQ(RowSelectedState(t.rows, t.f, multi, 4), LCERR_BADROW);
  EXPECT_EQ(RowSelectedState(t.rows, t.f, multi, -1), LCERR_BADROW);
  EXPECT_EQ(RowSelectedState(t.rows, t.f, multi, 3), 1);
  EXPECT_EQ(RowSelectedState(t.rows, t.f, multi, 2), 0);
  // Single selection keeps no marks: the selected row is CurRow, and it counts as selected only
  // while SelRowCount is not 0. Row 1 is marked in this table and still answers 0 below.
  SelectionFields single;
  single.CurRow = 2;
  EXPECT_EQ(RowSelectedState(t.rows, single, LCS_ROWSELECT, 2), 0) << "nothing selected yet";
  single.SelRowCount = 1;
  EXPECT_EQ(RowSelectedState(t.rows, single, LCS_ROWSELECT, 2), 1);
  EXPECT_EQ(RowSelectedState(t.rows, single, LCS_ROWSELECT, 1), 0);
  // In the virtual model row 40 is past the 4 stored rows, yet the answer is "not selected" and
  // not LCERR_BADROW.
  EXPECT_EQ(RowSelectedState(t.rows, single, LCS_ROWSELECT | LCS_VIRTUALMEM, 40), 0);
  EXPECT_EQ(SingleSelectedRow(single, LCS_ROWSELECT), 2);
  EXPECT_EQ(SingleSelectedRow(single, LCS_MULTIROW), LCERR_FAIL);
  single.SelRowCount = 0;
  EXPECT_EQ(SingleSelectedRow(single, LCS_ROWSELECT), LCERR_NONE);
  EXPECT_EQ(SelectedRowCount(t.f, multi), 2);
  EXPECT_EQ(SelectedRowCount(t.f, LCS_COLSELECT), LCERR_FAIL);

  ColumnTable c(3);
  EXPECT_EQ(ColSelectedState(c.cols, c.f, 0, 9), LCERR_FAIL);
  EXPECT_EQ(ColSelectedState(c.cols, c.f, LCS_MULTICOL, 3), LCERR_BADCOLUMN);
  MarkColumn(c.cols, c.f, 2, true);
  EXPECT_EQ(ColSelectedState(c.cols, c.f, LCS_MULTICOL, 2), 1);
  EXPECT_EQ(SingleSelectedCol(SelectionFields{}, LCS_COLSELECT), LCERR_NONE);
  // The marked column is 2, but under LCS_COLSELECT the marks are not consulted, so the answer is
  // 0.
  EXPECT_EQ(SingleSelectedCol(c.f, LCS_COLSELECT), 0) << "one column selected: the current one";
  EXPECT_EQ(SelectedColCount(c.f, LCS_ROWSELECT), LCERR_FAIL);
}

TEST(SelectionLists, AscendingAndBoundedByTheCount) {
  MarkedTable t(6, {4, 1, 5});
  // The filler shows how far a list was written: three marked rows must leave the other five
  // entries at -99.
  std::vector<int32_t> out(8, -99);
  EXPECT_EQ(SelectedRowList(t.rows, t.f, LCS_ROWSELECT, out.data()), LCERR_FAIL);
  EXPECT_EQ(SelectedRowList(t.rows, t.f, LCS_MULTIROW, nullptr), LCERR_NULLPOINTER);
  EXPECT_EQ(SelectedRowList(t.rows, t.f, LCS_MULTIROW, out.data()), 0);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 4, 5, -99, -99, -99, -99, -99}));
  // A count that says fewer than the marks bounds what is written.
  t.f.SelRowCount = 2;
  std::fill(out.begin(), out.end(), -99);
  EXPECT_EQ(SelectedRowList(t.rows, t.f, LCS_MULTIROW, out.data()), 0);
  EXPECT_EQ(out[2], -99);
  // The rows are still marked here, so it is the count alone that prevents any write.
  t.f.SelRowCount = 0;
  std::fill(out.begin(), out.end(), -99);
  EXPECT_EQ(SelectedRowList(t.rows, t.f, LCS_MULTIROW, out.data()), 0);
  EXPECT_EQ(out[0], -99) << "nothing selected: nothing written";

  ColumnTable c(6);
  // Marked in the order 4, 1, so the expected 1, 4 shows that the list follows column order and
  // not the order of marking.
  MarkColumn(c.cols, c.f, 4, true);
  MarkColumn(c.cols, c.f, 1, true);
  std::vector<uint16_t> cols(4, 0xAAAA);
  EXPECT_EQ(SelectedColList(c.cols, c.f, LCS_MULTICOL, cols.data()), 0);
  EXPECT_EQ(cols, (std::vector<uint16_t>{1, 4, 0xAAAA, 0xAAAA}));
  EXPECT_EQ(SelectedColList(c.cols, c.f, LCS_MULTICOL, nullptr), LCERR_NULLPOINTER);
  EXPECT_EQ(SelectedColList(c.cols, c.f, LCS_COLSELECT, cols.data()), LCERR_FAIL);
  // The search starts after the given column: column 4 is marked itself but finds nothing beyond
  // it. Column 6 equals the column count and is refused.
  EXPECT_EQ(NextSelectedColOf(c.cols, c.f, LCS_MULTICOL, LC_BEFOREFIRSTCOL), 1);
  EXPECT_EQ(NextSelectedColOf(c.cols, c.f, LCS_MULTICOL, 4), LCERR_NONE);
  EXPECT_EQ(NextSelectedColOf(c.cols, c.f, LCS_MULTICOL, 6), LCERR_BADCOLUMN);
}

}  // namespace
}  // namespace lattice
