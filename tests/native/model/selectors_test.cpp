/*
 * Checks how selector values are turned into concrete rows, cells and columns, and how the stored
 * cursor and iteration state change on the way. A call reads SelectorState and a context of counts
 * and styles, returns a status and writes the position through its output arguments. Stepping
 * selectors report the present position first and then move the cursor. Selection loops start with
 * LCSEL_FIRSTSEL, record the item used or deleted, and go on with LCSEL_NEXTSEL, so the recorded
 * position decides where the next search begins.
 */
#include "model/selectors.h"

#include <gtest/gtest.h>

#include "model/row_store.h"
#include "model/table_fixture.h"

namespace lattice {
namespace {

using testing::Table;

// Copies the row count at the time of the call, so a loop that deletes rows has to build a new
// context for the next step. The selected count comes from the caller and is not derived from the
// row marks.
RowSelectorContext RowsOf(const Table& t, uint32_t style = 0, uint32_t selected = 0) {
  RowSelectorContext ctx;
  ctx.rowCount = t.rows.count;
  ctx.selectedRows = selected;
  ctx.windowStyle = style;
  return ctx;
}

TEST(RowSelector, CursorModeTable) {
  struct Case {
    uint32_t rows;
    int32_t cursor;
    unsigned allow;
    int32_t result;
    int32_t row;
  } cases[] = {
      {0, 0, kAllowAppend, 0, 0},           // empty control: cursor 0 appends
      {0, 0, kAllowNone, LCERR_BADROW, 0},  // ... and names no row otherwise
      {3, LC_APPENDROW, kAllowAppend, 0, 3},
      {3, LC_APPENDROW, kAllowNone, LCERR_BADROW, 0},
      {3, 3, kAllowAppend, 0, 3},           // the count itself is the append position
      {3, 5, kAllowAppend, LCERR_BADROW, 0},
      {3, 2, kAllowNone, 0, 2},
      {3, LC_HEADINGROW, kAllowHeading, 0, LC_HEADINGROW},
      {3, LC_HEADINGROW, kAllowNone, LCERR_BADROW, 0},
      {3, LC_NOROW, kAllowAppend, LCERR_BADROW, 0},
  };
  for (const Case& k : cases) {
    Table t;
    t.Columns({4});
    t.Rows(k.rows);
    t.rows.selectors.rowCursor = k.cursor;
    // -99 is a filler; the row is compared only where the selector is expected to succeed.
    int32_t row = -99;
    EXPECT_EQ(ResolveRowSelector(t.rows, RowsOf(t), LCSEL_CURSOR, k.allow, &row), k.result)
        << k.rows << " rows, cursor " << k.cursor;
    if (k.result == 0) EXPECT_EQ(row, k.row);
  }
}

// Starting from cursor 0, three calls return 0, 1 and 2. The third moves the cursor past the end
// to LC_NOROW, which makes the fourth call fail and ends the loop.
TEST(RowSelector, AdvancingVisitsEveryRowThenRunsPastTheEnd) {
  Table t;
  t.Columns({4});
  t.Rows(3);
  std::vector<int32_t> seen;
  int32_t row;
  while (ResolveRowSelector(t.rows, RowsOf(t), LCSEL_CURSOR | LCSEL_ADVANCE, 0, &row) == 0)
    seen.push_back(row);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(t.rows.selectors.rowCursor, LC_NOROW);
  t.rows.selectors.rowCursor = 0;
  ASSERT_EQ(ResolveRowSelector(t.rows, RowsOf(t), LCSEL_CURSOR | LCSEL_STEPBACK, 0, &row), 0);
  EXPECT_EQ(t.rows.selectors.rowCursor, LC_NOROW) << "before row 0";
  t.rows.selectors.rowCursor = 1;
  ResolveRowSelector(t.rows, RowsOf(t, LCS_VIRTUALMEM), LCSEL_CURSOR | LCSEL_ADVANCE, 0, &row);
  EXPECT_EQ(t.rows.selectors.rowCursor, 1) << "no steps in virtual mode";
}

TEST(RowSelector, IteratingSelectedRowsAndDeletingThemInTheLoop) {
  Table t(LCS_MULTIROW);
  t.Columns({4});
  t.Rows(6);
  for (uint32_t r : {1u, 3u, 4u}) SetRowMark(t.rows, r, true);
  uint32_t selected = 3;
  int32_t row;
  EXPECT_EQ(ResolveRowSelector(t.rows, RowsOf(t, LCS_MULTIROW, selected), LCSEL_NEXTSEL, 0, &row),
            LCERR_FAIL) << "no iteration under way";
  std::vector<int32_t> seen;
  uint32_t mode = LCSEL_FIRSTSEL;
  while (ResolveRowSelector(t.rows, RowsOf(t, LCS_MULTIROW, selected), mode, 0, &row) == 0) {
    seen.push_back(row);
    // Records where the next LCSEL_NEXTSEL search continues: after row 1 it finds the mark on row
    // 3.
    RecordRowUsed(t.rows.selectors, row);
    mode = LCSEL_NEXTSEL;
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(ResolveRowSelector(t.rows, RowsOf(t, LCS_MULTIROW, selected), LCSEL_NEXTSEL, 0, &row),
            LCERR_FAIL) << "the iteration ended";
  // A deletion loop: every selected row goes, and the loop ends with "none" even though the
  // last deletion left no row selected.
  mode = LCSEL_FIRSTSEL;
  int32_t result;
  // Marks start on rows 1, 3 and 4. Deleting row 1 moves the others to 2 and 3 and records 0 as
  // the last row, so the search goes on at 1 and finds 2. Deleting that leaves the final mark on 2
  // again, with 1 recorded. Without stepping back by one, a marked row that slides into the gap
  // would be passed over.
  while ((result = ResolveRowSelector(t.rows, RowsOf(t, LCS_MULTIROW, selected), mode, 0,
                                      &row)) == 0) {
    ASSERT_EQ(DeleteRow(t.rows, static_cast<uint32_t>(row)), 0);
    --selected;
    RecordRowDeleted(t.rows.selectors, row, mode);
    mode = LCSEL_NEXTSEL;
  }
  EXPECT_EQ(result, LCERR_NONE);
  EXPECT_EQ(t.rows.count, 3u);
  for (uint32_t r = 0; r < 3; ++r) EXPECT_FALSE(IsRowMarked(t.rows, r));
  EXPECT_EQ(FirstSelectedRow(t.rows, RowsOf(t, LCS_MULTIROW, 0)), LCERR_BADROW);
  EXPECT_EQ(FirstSelectedRow(t.rows, RowsOf(t, LCS_ROWSELECT, 1)), LCERR_FAIL);
}

// In the selection modes the row before the deleted one is recorded: 5 gives 4, and 0 gives the
// special LC_BEFOREFIRSTROW. The cursor mode keeps the row itself.
TEST(RowSelector, DeletingRowZeroUnderModeTwoRecordsBeforeTheFirst) {
  SelectorState s;
  RecordRowDeleted(s, 0, LCSEL_FIRSTSEL);
  EXPECT_EQ(s.lastRow, LC_BEFOREFIRSTROW);
  RecordRowDeleted(s, 5, LCSEL_NEXTSEL);
  EXPECT_EQ(s.lastRow, 4);
  RecordRowDeleted(s, 5, LCSEL_CURSOR);
  EXPECT_EQ(s.lastRow, 5);
  // LC_LASTROW is resolved against the count passed in: no rows gives 0, nine rows give 8.
  SetCursor(s, 3, LC_LASTROW, 0);
  EXPECT_EQ(s.rowCursor, 0);
  SetCursor(s, 3, LC_LASTROW, 9);
  EXPECT_EQ(s.rowCursor, 8);
  EXPECT_EQ(s.colCursor, 3);
}

TEST(CellSelector, WalksAlongRowsOrDownColumnsAndBack) {
  CellSelectorContext ctx;
  ctx.rowCount = 2;
  ctx.columnCount = 3;
  // Starts from a new state at the given cell and collects cells until the selector fails. The
  // label column is stored as -1 so that the expected lists can be written as plain pairs.
  auto walk = [&](uint32_t selector, int32_t row, uint16_t col) {
    SelectorState s;
    s.rowCursor = row;
    s.colCursor = col;
    std::vector<std::pair<int32_t, int>> cells;
    int32_t r;
    uint16_t c;
    while (ResolveCellSelector(s, ctx, selector, kAllowHeading | kAllowLabel, &r, &c) == 0)
      cells.emplace_back(r, c == LC_LABELCOL ? -1 : c);
    EXPECT_EQ(s.rowCursor, LC_NOROW);
    EXPECT_EQ(s.colCursor, LC_NOCOL);
    return cells;
  };
  using Cells = std::vector<std::pair<int32_t, int>>;
  EXPECT_EQ(walk(LCSEL_ADVANCE, 0, 0), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(walk(LCSEL_ADVANCE | LCSEL_DOWNCOLUMN, 0, 0),
            (Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(walk(LCSEL_STEPBACK, 1, 2), (Cells{{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}, {0, 0}}));
  // The walk includes its starting cell, so from row 1 of column 1 it goes up to row 0 and then to
  // the bottom of column 0; column 2 is not reached.
  EXPECT_EQ(walk(LCSEL_STEPBACK | LCSEL_DOWNCOLUMN, 1, 1), (Cells{{1, 1}, {0, 1}, {1, 0}, {0, 0}}));
  EXPECT_EQ(walk(LCSEL_ADVANCE | LCSEL_DOWNCOLUMN, LC_HEADINGROW, LC_LABELCOL).front(),
            (std::pair<int32_t, int>{LC_HEADINGROW, -1}));
  SelectorState s;
  int32_t r;
  uint16_t c;
  s.rowCursor = LC_HEADINGROW;
  EXPECT_EQ(ResolveCellSelector(s, ctx, LCSEL_CURSOR, kAllowNone, &r, &c), LCERR_BADROW);
  s.rowCursor = 0;
  s.colCursor = LC_LABELCOL;
  EXPECT_EQ(ResolveCellSelector(s, ctx, LCSEL_CURSOR, kAllowNone, &r, &c), LCERR_BADCOLUMN);
  // LCSEL_FIRSTSEL gives LCERR_FAIL, not the bad-column code that the same cursor gave above.
  EXPECT_EQ(ResolveCellSelector(s, ctx, LCSEL_FIRSTSEL, kAllowNone, &r, &c), LCERR_FAIL);
  ctx.rowCount = 0;
  EXPECT_EQ(ResolveCellSelector(s, ctx, LCSEL_CURRENT, kAllowNone, &r, &c), LCERR_FAIL);
}

// Column selectors use the column cursor and the last column of the same SelectorState. With four
// columns the append position resolves to 4, and advancing from column 3 leaves LC_NOCOL.
TEST(ColumnSelector, CursorCurrentAndSelectedColumns) {
  Table t;
  t.Columns({1, 1, 1, 1});
  ColumnSelectorContext ctx;
  ctx.currentColumn = 2;
  SelectorState& s = t.rows.selectors;
  uint16_t c = 0;
  s.colCursor = LC_LABELCOL;
  EXPECT_EQ(ResolveColumnSelector(t.cols, s, ctx, LCSEL_CURSOR, kAllowLabel, &c), 0);
  EXPECT_EQ(c, LC_LABELCOL);
  EXPECT_EQ(ResolveColumnSelector(t.cols, s, ctx, LCSEL_CURSOR, kAllowNone, &c), LCERR_BADCOLUMN);
  s.colCursor = LC_APPENDCOL;
  EXPECT_EQ(ResolveColumnSelector(t.cols, s, ctx, LCSEL_CURSOR, kAllowAppend, &c), 0);
  EXPECT_EQ(c, 4);
  s.colCursor = 3;
  EXPECT_EQ(ResolveColumnSelector(t.cols, s, ctx, LCSEL_CURSOR | LCSEL_ADVANCE, 0, &c), 0);
  EXPECT_EQ(s.colCursor, LC_NOCOL);
  s.colCursor = 1;
  EXPECT_EQ(ResolveColumnSelector(t.cols, s, ctx, LCSEL_CURSOR | LCSEL_ADVANCE, kNoStep, &c), 0);
  EXPECT_EQ(s.colCursor, 1) << "LCM_SELECTORCOLUMN does not step";
  EXPECT_EQ(ResolveColumnSelector(t.cols, s, ctx, LCSEL_CURRENT, 0, &c), 0);
  EXPECT_EQ(c, 2);
  ctx.windowStyle = LCS_MULTICOL;
  ctx.selectedColumns = 2;
  ColumnAt(t.cols, 1)->selected = 1;
  ColumnAt(t.cols, 3)->selected = 1;
  std::vector<int> seen;
  uint32_t mode = LCSEL_FIRSTSEL;
  while (ResolveColumnSelector(t.cols, s, ctx, mode, 0, &c) == 0) {
    seen.push_back(c);
    RecordColumnUsed(s, c);
    mode = LCSEL_NEXTSEL;
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(NextSelectedColumn(t.cols, ctx, LC_BEFOREFIRSTCOL), 1);
  RecordColumnDeleted(s, 0, LCSEL_NEXTSEL);
  EXPECT_EQ(s.lastCol, LC_BEFOREFIRSTCOL);
}

}  // namespace
}  // namespace lattice
