/*
 * Turns the selector bits of a message into a concrete row, column or cell, taken from the
 * cursors, the current position or the selection marks. A resolver range-checks its answer before
 * writing the output and moves the cursor last, so a refused selector changes neither. Walking the
 * selected rows or columns spans several calls: the Record functions store the index just used and
 * raise the iteration flag, and the next-selected mode searches on from that index until nothing
 * is left and the flag drops. All of this shares one SelectorState, which for rows sits inside
 * RowStorage.
 */
#include "model/selectors.h"

#include "model/column_store.h"
#include "model/row_store.h"

namespace lattice {

namespace {

constexpr uint32_t kModeMask = LCSEL_MODEMASK;

bool IsVirtual(uint32_t windowStyle) noexcept { return (windowStyle & LCS_VIRTUALMEM) != 0; }

// The step a selector asks for: +1, -1, or 0 (none, or both bits).
int StepOf(uint32_t selector) noexcept {
  const bool forward = (selector & LCSEL_ADVANCE) != 0;
  const bool back = (selector & LCSEL_STEPBACK) != 0;
  return forward == back ? 0 : (forward ? 1 : -1);
}

// Special cursors are mapped first: stepping forward from the heading gives row 0, stepping back
// from the append position gives the last row. With 5 rows, cursor 4 stepped forward gives 5,
// which is out of range and becomes LC_NOROW. The sum is 64-bit so that stepping a cursor at
// INT32_MAX cannot overflow.
int32_t StepRow(int32_t cursor, int step, uint32_t count) noexcept {
  const auto n = static_cast<int64_t>(count);
  int64_t next;
  if (cursor == LC_HEADINGROW) next = step > 0 ? 0 : -1;
  else if (cursor == LC_APPENDROW) next = step > 0 ? n : n - 1;
  else if (cursor < 0) return LC_NOROW;
  else next = int64_t{cursor} + step;
  return next < 0 || next >= n ? LC_NOROW : static_cast<int32_t>(next);
}

// The special column values lie at the top of the unsigned range, so the label and append cases
// must be tested before the LC_BEFOREFIRSTCOL comparison, which would otherwise swallow them.
uint16_t StepColumn(uint16_t cursor, int step, uint16_t count) noexcept {
  int64_t next;
  if (cursor == LC_LABELCOL) next = step > 0 ? 0 : -1;
  else if (cursor == LC_APPENDCOL) next = step > 0 ? count : count - 1;
  else if (cursor >= LC_BEFOREFIRSTCOL) return LC_NOCOL;
  else next = int64_t{cursor} + step;
  return next < 0 || next >= count ? LC_NOCOL : static_cast<uint16_t>(next);
}

// Moves the cursor cell one cell on (step +1) or back (-1), along the row or down the column.
void StepCell(SelectorState& state, int step, bool downColumn, uint32_t rows,
              uint16_t columns) noexcept {
  // Heading row and label column become -1 here, directly before index 0, so that a plain
  // increment leads from them into the data; the end of the function maps -1 back.
  int64_t r = state.rowCursor;
  int64_t c = state.colCursor == LC_LABELCOL ? -1 : state.colCursor;
  if (r == LC_HEADINGROW) r = -1;
  const int64_t lastRow = int64_t{rows} - 1, lastCol = int64_t{columns} - 1;
  auto pastEnd = [&] {
    state.rowCursor = LC_NOROW;
    state.colCursor = LC_NOCOL;
  };
  if (r < -1 || r > lastRow || c < -1 || c > lastCol) return pastEnd();
  // With 3 rows and 4 columns, a forward step along the row takes (1,3) to (2,0), and (2,3) runs
  // past the end. Going back, (1,0) leads to (0,3). The tests against 0 keep a backward step from
  // entering the label column or the heading row from a data cell.
  if (!downColumn) {
    if (step > 0) {
      if (c < lastCol) ++c;
      else if (r < lastRow) { ++r; c = 0; }
      else return pastEnd();
    } else {
      if (c > 0) --c;
      else if (r > 0) { --r; c = lastCol; }
      else return pastEnd();
    }
  } else {
    if (step > 0) {
      if (r < lastRow) ++r;
      else if (c < lastCol) { ++c; r = 0; }
      else return pastEnd();
    } else {
      if (r > 0) --r;
      else if (c > 0) { --c; r = lastRow; }
      else return pastEnd();
    }
  }
  state.rowCursor = r < 0 ? LC_HEADINGROW : static_cast<int32_t>(r);
  state.colCursor = c < 0 ? LC_LABELCOL : static_cast<uint16_t>(c);
}

}  // namespace

int32_t FirstSelectedRow(const RowStorage& rows, const RowSelectorContext& ctx) noexcept {
  return NextSelectedRow(rows, ctx, LC_BEFOREFIRSTROW);
}

int32_t NextSelectedRow(const RowStorage& rows, const RowSelectorContext& ctx,
                        int32_t after) noexcept {
  if ((ctx.windowStyle & LCS_MULTIROW) == 0) return LCERR_FAIL;
  // An empty selection answers LCERR_BADROW, while LCERR_NONE means that marks may exist but none
  // follows `after`. Callers that end an iteration have to accept both.
  if (ctx.rowCount == 0 || ctx.selectedRows == 0) return LCERR_BADROW;
  if (after != LC_BEFOREFIRSTROW && (after < 0 || static_cast<uint32_t>(after) >= ctx.rowCount))
    return LCERR_BADROW;
  // The context may carry the virtual row count, which can exceed the records held, so the smaller
  // count bounds the scan.
  const uint32_t end = ctx.rowCount < rows.count ? ctx.rowCount : rows.count;
  for (uint32_t r = after < 0 ? 0 : static_cast<uint32_t>(after) + 1; r < end; ++r)
    if (IsRowMarked(rows, r)) return static_cast<int32_t>(r);
  return LCERR_NONE;
}

int32_t FirstSelectedColumn(const ColumnStorage& cs, const ColumnSelectorContext& ctx) noexcept {
  return NextSelectedColumn(cs, ctx, LC_BEFOREFIRSTCOL);
}

int32_t NextSelectedColumn(const ColumnStorage& cs, const ColumnSelectorContext& ctx,
                           uint32_t after) noexcept {
  if ((ctx.windowStyle & LCS_MULTICOL) == 0) return LCERR_FAIL;
  if (cs.count == 0 || ctx.selectedColumns == 0) return LCERR_BADCOLUMN;
  // LC_BEFOREFIRSTCOL is larger than an ordinary column index, so it is exempted from the range
  // check and then starts the scan at column 0.
  if (after != LC_BEFOREFIRSTCOL && after >= cs.count) return LCERR_BADCOLUMN;
  for (uint32_t c = after == LC_BEFOREFIRSTCOL ? 0 : after + 1; c < cs.count; ++c)
    if (ColumnAt(cs, c)->selected != 0) return static_cast<int32_t>(c);
  return LCERR_NONE;
}

int32_t ResolveRowSelector(RowStorage& rows, const RowSelectorContext& ctx, uint32_t selector,
                           unsigned allow, int32_t* row) noexcept {
  SelectorState& state = rows.selectors;
  const bool append = (allow & kAllowAppend) != 0;
  switch (selector & kModeMask) {
    case LCSEL_CURSOR: {
      // The cursor is copied because the step below starts from its old value. The append case has
      // to precede the range check, which would reject a cursor equal to the row count.
      const int32_t cursor = state.rowCursor;
      if (cursor == LC_HEADINGROW) {
        if ((allow & kAllowHeading) == 0) return LCERR_BADROW;
        *row = LC_HEADINGROW;
      } else if (append && (cursor == LC_APPENDROW ||
                            (cursor >= 0 && static_cast<uint32_t>(cursor) == ctx.rowCount))) {
        *row = static_cast<int32_t>(ctx.rowCount);
      } else if (cursor < 0 || static_cast<uint32_t>(cursor) >= ctx.rowCount) {
        return LCERR_BADROW;
      } else {
        *row = cursor;
      }
      // The message works on the row before the step: with 5 rows and cursor 2, an advance answers
      // 2 and leaves the cursor at 3. After row 4 the cursor is LC_NOROW, so the next use answers
      // LCERR_BADROW and a caller's loop ends.
      const int step = StepOf(selector);
      if (step != 0 && !IsVirtual(ctx.windowStyle) && (allow & kNoStep) == 0)
        state.rowCursor = StepRow(cursor, step, ctx.rowCount);
      return 0;
    }
    case LCSEL_CURRENT:
      // In an empty table no current row can pass the range check, so appending gets index 0
      // directly.
      if (append && ctx.rowCount == 0) {
        *row = 0;
        return 0;
      }
      if (ctx.currentRow < 0 || static_cast<uint32_t>(ctx.currentRow) >= ctx.rowCount)
        return LCERR_BADROW;
      *row = ctx.currentRow;
      return 0;
    case LCSEL_FIRSTSEL: {
      if (IsVirtual(ctx.windowStyle)) return LCERR_FAIL;
      const int32_t r = FirstSelectedRow(rows, ctx);
      if (r < 0) return r;
      *row = r;
      return 0;
    }
    default: {
      if (IsVirtual(ctx.windowStyle) || state.rowIteration == 0) return LCERR_FAIL;
      const int32_t r = NextSelectedRow(rows, ctx, state.lastRow);
      if (r == LCERR_NONE || r == LCERR_BADROW) {
        // Nothing after the last row used, also when the loop deleted the last selected row.
        state.rowIteration = 0;
        return LCERR_NONE;
      }
      // Only LCERR_FAIL for a window without LCS_MULTIROW gets this far; the iteration flag stays
      // set in that case.
      if (r < 0) return r;
      *row = r;
      return 0;
    }
  }
}

int32_t ResolveColumnSelector(const ColumnStorage& cs, SelectorState& state,
                              const ColumnSelectorContext& ctx, uint32_t selector,
                              unsigned allow, uint16_t* column) noexcept {
  const bool append = (allow & kAllowAppend) != 0;
  switch (selector & kModeMask) {
    case LCSEL_CURSOR: {
      const uint16_t cursor = state.colCursor;
      // A label cursor that is not allowed falls through to the range check below, where its high
      // value is refused as LCERR_BADCOLUMN.
      if (cursor == LC_LABELCOL && (allow & kAllowLabel)) {
        *column = LC_LABELCOL;
      } else if (append && (cursor == LC_APPENDCOL || cursor == cs.count)) {
        *column = cs.count;
      } else if (cursor >= cs.count) {
        return LCERR_BADCOLUMN;
      } else {
        *column = cursor;
      }
      const int step = StepOf(selector);
      if (step != 0 && !IsVirtual(ctx.windowStyle) && (allow & kNoStep) == 0)
        state.colCursor = StepColumn(cursor, step, cs.count);
      return 0;
    }
    case LCSEL_CURRENT:
      if (append && cs.count == 0) {
        *column = 0;
        return 0;
      }
      if (ctx.currentColumn >= cs.count) return LCERR_BADCOLUMN;
      *column = ctx.currentColumn;
      return 0;
    case LCSEL_FIRSTSEL: {
      if (IsVirtual(ctx.windowStyle)) return LCERR_FAIL;
      const int32_t c = FirstSelectedColumn(cs, ctx);
      if (c < 0) return c;
      *column = static_cast<uint16_t>(c);
      return 0;
    }
    default: {
      if (IsVirtual(ctx.windowStyle) || state.colIteration == 0) return LCERR_FAIL;
      const int32_t c = NextSelectedColumn(cs, ctx, state.lastCol);
      // LCERR_BADCOLUMN also ends the iteration, since it is the answer when the last used column
      // no longer exists or no column is selected any more.
      if (c == LCERR_NONE || c == LCERR_BADCOLUMN) {
        state.colIteration = 0;
        return LCERR_NONE;
      }
      if (c < 0) return c;
      *column = static_cast<uint16_t>(c);
      return 0;
    }
  }
}

int32_t ResolveCellSelector(SelectorState& state, const CellSelectorContext& ctx,
                            uint32_t selector, unsigned allow, int32_t* row,
                            uint16_t* column) noexcept {
  if (ctx.rowCount == 0 || ctx.columnCount == 0) return LCERR_FAIL;
  int32_t r;
  uint16_t c;
  switch (selector & kModeMask) {
    case LCSEL_CURSOR:
      r = state.rowCursor;
      c = state.colCursor;
      break;
    case LCSEL_CURRENT:
      r = ctx.currentRow;
      c = ctx.currentColumn;
      break;
    default:
      return LCERR_FAIL;
  }
  // Both coordinates are checked before either output is written. There is no append case, because
  // a cell needs an existing row and column.
  if (r == LC_HEADINGROW) {
    if ((allow & kAllowHeading) == 0) return LCERR_BADROW;
  } else if (r < 0 || static_cast<uint32_t>(r) >= ctx.rowCount) {
    return LCERR_BADROW;
  }
  if (c == LC_LABELCOL) {
    if ((allow & kAllowLabel) == 0) return LCERR_BADCOLUMN;
  } else if (c >= ctx.columnCount) {
    return LCERR_BADCOLUMN;
  }
  *row = r;
  *column = c;
  // The current-cell mode reaches this point too, so the mode is tested again: step bits given
  // with it must not move the cursor.
  const int step = StepOf(selector);
  if ((selector & kModeMask) == LCSEL_CURSOR && step != 0 && !IsVirtual(ctx.windowStyle) &&
      (allow & kNoStep) == 0)
    StepCell(state, step, (selector & LCSEL_DOWNCOLUMN) != 0, ctx.rowCount, ctx.columnCount);
  return 0;
}

// Has to follow each row resolved in an iteration; without it the next search would start from the
// old index and answer the same row again.
void RecordRowUsed(SelectorState& state, int32_t row) noexcept {
  state.lastRow = row;
  state.rowIteration = 1;
}

// Deleting row 3 in an iteration records 2, so the search resumes at index 3, where the former row
// 4 now lies. Recording 3 would skip that row.
void RecordRowDeleted(SelectorState& state, int32_t row, uint32_t selector) noexcept {
  const uint32_t mode = selector & kModeMask;
  if (mode == LCSEL_FIRSTSEL || mode == LCSEL_NEXTSEL)
    state.lastRow = row == 0 ? LC_BEFOREFIRSTROW : row - 1;
  else
    state.lastRow = row;
  state.rowIteration = 1;
}

void RecordColumnUsed(SelectorState& state, uint16_t column) noexcept {
  state.lastCol = column;
  state.colIteration = 1;
}

// Works like the row form; column 0 needs the LC_BEFOREFIRSTCOL marker because subtracting 1 would
// wrap around to 0xFFFF.
void RecordColumnDeleted(SelectorState& state, uint16_t column, uint32_t selector) noexcept {
  const uint32_t mode = selector & kModeMask;
  if (mode == LCSEL_FIRSTSEL || mode == LCSEL_NEXTSEL)
    state.lastCol = column == 0 ? LC_BEFOREFIRSTCOL : static_cast<uint16_t>(column - 1);
  else
    state.lastCol = column;
  state.colIteration = 1;
}

// Positions are stored unchecked and judged only when a selector is resolved. In an empty table
// LC_LASTROW gives 0, which equals the row count and so still works as an append position.
void SetCursor(SelectorState& state, uint16_t column, int32_t row, uint32_t rowCount) noexcept {
  state.colCursor = column;
  state.rowCursor =
      row == LC_LASTROW ? (rowCount == 0 ? 0 : static_cast<int32_t>(rowCount - 1)) : row;
}

}  // namespace lattice
