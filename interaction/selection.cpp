/*
 * Decides which rows and columns are selected, working on storage and a SelectionFields block that
 * the caller passes in. Single selection has no marks: a nonzero count says that the current row
 * or column is the selected one. Multiple selection marks the records, and the counts must agree
 * with those marks, so single changes and sweeps go through two counted setters while the bulk
 * functions set the count outright. A style change takes CurrentSelectionOf under the old style
 * first, then FitSelectionToStyle.
 */
#include "interaction/selection.h"

#include "model/column_store.h"
#include "model/row_store.h"
#include "model/selectors.h"
#include "view/layout.h"

namespace lattice {

namespace {

// The column order of the view over the stored column records (only flags and widths matter to
// the column-order operations used here).
class StoredColumns final : public ColumnSource {
 public:
  explicit StoredColumns(const ColumnStorage& cs) noexcept : cs_(cs) {}
  uint16_t Count() const noexcept override { return cs_.count; }
  uint16_t Flags(uint16_t col) const noexcept override {
    const ColumnRecord* c = ColumnAt(cs_, col);
    return c != nullptr ? c->style : 0;
  }
  int32_t Width(uint16_t col) const noexcept override {
    const ColumnRecord* c = ColumnAt(cs_, col);
    return c != nullptr ? c->width : 0;
  }
  void SetWidth(uint16_t, int32_t) noexcept override {}

 private:
  // Held by reference, so the storage must outlive the adapter; ShownTargetColumn keeps its use
  // within one call.
  const ColumnStorage& cs_;
};

class NoRows final : public RowSource {
 public:
  int32_t Count() const noexcept override { return 0; }
  int32_t OwnHeight(int32_t) const noexcept override { return 0; }
  uint16_t ResizeMode(int32_t) const noexcept override { return 0; }
  bool Available(int32_t) const noexcept override { return false; }
};

RowSelectorContext RowContext(const RowStorage& rows, const SelectionFields& f,
                              uint32_t style) noexcept {
  RowSelectorContext ctx;
  ctx.rowCount = rows.count;
  ctx.currentRow = f.CurRow;
  ctx.selectedRows = f.SelRowCount;
  ctx.windowStyle = style;
  return ctx;
}

ColumnSelectorContext ColumnContext(const SelectionFields& f, uint32_t style) noexcept {
  ColumnSelectorContext ctx;
  ctx.currentColumn = f.CurCol;
  ctx.selectedColumns = f.SelColCount;
  ctx.windowStyle = style;
  return ctx;
}

// Sets a row's mark and keeps the count; answers whether it changed.
bool SetMarkCounted(RowStorage& rows, SelectionFields& f, uint32_t row, bool state) noexcept {
  // A missing row neither gets a mark nor moves the count, and a mark already in the wanted state
  // returns here too, so repeating a call cannot count a row twice.
  if (RowRecord(rows, row) == nullptr || IsRowMarked(rows, row) == state) return false;
  SetRowMark(rows, row, state);
  // The count is unsigned: without the test for zero, a decrement at 0 would wrap to 4294967295.
  if (state) ++f.SelRowCount;
  else if (f.SelRowCount > 0) --f.SelRowCount;
  return true;
}

bool SetColumnMarkCounted(ColumnStorage& cs, SelectionFields& f, uint16_t col,
                          bool state) noexcept {
  ColumnRecord* c = ColumnAt(cs, col);
  if (c == nullptr || (c->selected != 0) == state) return false;
  c->selected = state ? 1 : 0;
  if (state) ++f.SelColCount;
  else if (f.SelColCount > 0) --f.SelColCount;
  return true;
}

}  // namespace

// ---- Current cell

int32_t CheckCellTarget(const ColumnStorage& cs, const CellTargetContext& ctx, int32_t row,
                        uint32_t col) noexcept {
  // The column is compared in 32 bits, so 65536 is refused here, where a 16-bit copy would have
  // become column 0.
  if (cs.count == 0 || col >= cs.count) return LCERR_BADCOLUMN;
  // Row 0 passes before the range test because an empty grid still has a current row of 0.
  if (ctx.rowsUnbounded || row == 0) return 0;
  if (row < 0 || static_cast<uint32_t>(row) >= ctx.rowCount) return LCERR_BADROW;
  return 0;
}

uint16_t ShownTargetColumn(const ColumnStorage& cs, uint16_t col) noexcept {
  const ColumnRecord* c = ColumnAt(cs, col);
  if (c == nullptr || (c->style & LCCS_HIDDEN) == 0) return col;
  StoredColumns columns(cs);
  const NoRows rows;
  ViewFields view;
  // A throwaway layout with default view fields and no rows: the answer comes from the stored
  // columns, not from the control's scroll position.
  const Layout layout(view, columns, rows, LayoutContext{});
  uint16_t target = layout.NextScrollCol(col);
  if (target == kNoCol) target = layout.LastScrollCol();
  return target == kNoCol || !layout.ColShown(target) ? col : target;
}

FollowResult FollowCurrentCell(SelectionFields& f, uint32_t style, bool rowExists, int32_t newRow,
                               uint16_t newCol, int32_t oldRow, uint16_t oldCol) noexcept {
  FollowResult result;
  // With a count of 0 the row is selected even if it did not move: row 3 to row 3 asks for one row
  // repaint, row 3 to row 5 for two.
  if ((style & LCS_ROWSELECT) && rowExists && (f.SelRowCount == 0 || newRow != oldRow)) {
    f.SelRowCount = 1;
    result.changed = true;
    result.redrawOldRow = newRow != oldRow;
    result.redrawNewRow = true;
  }
  if ((style & LCS_COLSELECT) && !(f.SelColCount != 0 && newCol == oldCol)) {
    f.SelColCount = 1;
    result.changed = true;
    result.redrawOldCol = newCol != oldCol;
    result.redrawNewCol = true;
  }
  return result;
}

// ---- Row marks

bool MarkRow(RowStorage& rows, SelectionFields& f, uint32_t row, bool state) noexcept {
  // Both move even when the mark does not change, so the next sweep starts from this row either
  // way.
  f.RowAnchor = f.RowSweepEnd = static_cast<int32_t>(row);
  return SetMarkCounted(rows, f, row, state);
}

// Here a is the anchor, l the last swept row and n the new one. With a 5 and l 8, rows 6 to 8 are
// inverted: n 10 adds 9 and 10, n 6 takes back 7 and 8.
RowRange RowSweepRange(int32_t a, int32_t l, int32_t n) noexcept {
  if (n == l) return {};
  if (l == a) return n > a ? RowRange{a + 1, n, -1} : RowRange{n, a - 1, -1};
  if (l > a) {
    if (n > l) return {l + 1, n, -1};
    if (n >= a) return {n + 1, l, -1};
    // The pointer crossed the anchor: with a 5, l 8 and n 3, rows 6 to 8 are turned back and 3 and
    // 4 are inverted. One range from 3 to 8 does both, leaving out row 5.
    return {n, l, a};
  }
  if (n < l) return {n, l - 1, -1};
  if (n <= a) return {l, n - 1, -1};
  return {l, n, a};
}

RowSweep SweepRowMarks(RowStorage& rows, SelectionFields& f, int32_t row) noexcept {
  // A first sweep makes anchor and end equal to row, so the range is empty: nothing is inverted
  // and the anchor row keeps the mark it had.
  if (f.RowSweepEnd == kNoRowSweep) f.RowAnchor = f.RowSweepEnd = row;
  RowSweep sweep;
  sweep.range = RowSweepRange(f.RowAnchor, f.RowSweepEnd, row);
  // Anchors and sweep ends are not moved by row deletions: rows past the last are skipped.
  for (int32_t r = sweep.range.first; r <= sweep.range.last && r >= 0; ++r) {
    if (r == sweep.range.except) continue;
    const auto u = static_cast<uint32_t>(r);
    // Inverting rather than setting lets a sweep be drawn back: a row entered and left again has
    // its earlier mark.
    if (SetMarkCounted(rows, f, u, !IsRowMarked(rows, u))) ++sweep.inverted;
  }
  f.RowSweepEnd = row;
  return sweep;
}

uint32_t MarkAllRows(RowStorage& rows, SelectionFields& f, bool state) noexcept {
  uint32_t changed = 0;
  for (uint32_t r = 0; r < rows.count; ++r) {
    if (IsRowMarked(rows, r) != state) {
      SetRowMark(rows, r, state);
      ++changed;
    }
  }
  // A following sweep is anchored at the last row: with 10 rows, sweeping to row 7 inverts 7 and
  // 8.
  f.RowAnchor = f.RowSweepEnd = static_cast<int32_t>(rows.count) - 1;
  f.SelRowCount = state ? rows.count : 0;
  return changed;
}

// ---- Column marks

bool MarkColumn(ColumnStorage& cs, SelectionFields& f, uint16_t col, bool state) noexcept {
  f.ColSweepEnd = col;
  return SetColumnMarkCounted(cs, f, col, state);
}

// Unlike the row sweep this sets a state instead of inverting, so it needs no anchor and its
// direction does not matter.
ColumnSweep SweepColumnMarks(ColumnStorage& cs, SelectionFields& f, uint16_t col,
                             bool state) noexcept {
  ColumnSweep sweep;
  // A sweep end left past the last column by a deletion counts as the last column.
  uint16_t from = f.ColSweepEnd == kNoColSweep ? col : f.ColSweepEnd;
  // With 6 columns, a stale sweep end of 9 becomes 5, so a sweep to column 2 covers 2 to 5.
  if (from >= cs.count) from = static_cast<uint16_t>(cs.count - 1);
  sweep.first = from < col ? from : col;
  sweep.last = from < col ? col : from;
  // The counter is 32 bits wide so that it can pass a last column of 65535; a 16-bit one would
  // wrap to 0 and never end the loop.
  for (uint32_t c = sweep.first; c <= sweep.last; ++c) {
    if (SetColumnMarkCounted(cs, f, static_cast<uint16_t>(c), state)) ++sweep.changed;
  }
  f.ColSweepEnd = col;
  return sweep;
}

uint32_t MarkAllColumns(ColumnStorage& cs, SelectionFields& f, bool state) noexcept {
  uint32_t changed = 0;
  for (uint16_t c = 0; c < cs.count; ++c) {
    ColumnRecord* rec = ColumnAt(cs, c);
    if ((rec->selected != 0) != state) {
      rec->selected = state ? 1 : 0;
      ++changed;
    }
  }
  f.ColSweepEnd = cs.count > 0 ? static_cast<uint16_t>(cs.count - 1) : kNoColSweep;
  f.SelColCount = state ? cs.count : 0;
  return changed;
}

// Row marks are not visited: called while rows remain, this would leave marked records under a
// count of 0. CurRow and CurCol keep their values.
void ClearSelection(SelectionFields& f, ColumnStorage& cs) noexcept {
  for (uint16_t c = 0; c < cs.count; ++c) ColumnAt(cs, c)->selected = 0;
  f.SelRowCount = 0;
  f.SelColCount = 0;
  f.RowAnchor = f.RowSweepEnd = kNoRowSweep;
  f.ColSweepEnd = kNoColSweep;
}

// ---- Window style changes

namespace {

enum class Kind { kNone, kSingle, kMultiple };

Kind RowKind(uint32_t style) noexcept {
  if (style & LCS_MULTIROW) return Kind::kMultiple;
  return (style & LCS_ROWSELECT) ? Kind::kSingle : Kind::kNone;
}

Kind ColKind(uint32_t style) noexcept {
  if (style & LCS_MULTICOL) return Kind::kMultiple;
  return (style & LCS_COLSELECT) ? Kind::kSingle : Kind::kNone;
}

bool CurrentRowExists(const RowStorage& rows, const SelectionFields& f) noexcept {
  return f.CurRow >= 0 && static_cast<uint32_t>(f.CurRow) < rows.count &&
         RowRecord(rows, static_cast<uint32_t>(f.CurRow)) != nullptr;
}

void FitRows(RowStorage& rows, SelectionFields& f, Kind kind, bool currentSelected) noexcept {
  f.RowAnchor = f.RowSweepEnd = kNoRowSweep;
  // Zeroed before the marks are handled, because MarkRow below adds to it and must end at 1.
  f.SelRowCount = 0;
  if (kind == Kind::kSingle) {
    f.SelRowCount = currentSelected ? 1 : 0;
  } else if (kind == Kind::kMultiple) {
    for (uint32_t r = 0; r < rows.count; ++r) {
      if (IsRowMarked(rows, r)) SetRowMark(rows, r, false);
    }
    if (currentSelected && CurrentRowExists(rows, f)) MarkRow(rows, f, static_cast<uint32_t>(f.CurRow), true);
  }
}

void FitColumns(ColumnStorage& cs, SelectionFields& f, Kind kind, bool currentSelected) noexcept {
  // The selected field is in the column record whatever the style, so old marks are cleared for
  // all three kinds, unlike the row marks above.
  for (uint16_t c = 0; c < cs.count; ++c) ColumnAt(cs, c)->selected = 0;
  f.ColSweepEnd = kNoColSweep;
  f.SelColCount = 0;
  const bool exists = f.CurCol < cs.count;
  if (kind == Kind::kSingle) {
    f.SelColCount = currentSelected && exists ? 1 : 0;
  } else if (kind == Kind::kMultiple && currentSelected && exists) {
    MarkColumn(cs, f, f.CurCol, true);
  }
}

}  // namespace

CurrentSelection CurrentSelectionOf(const RowStorage& rows, const ColumnStorage& cs,
                                    const SelectionFields& f, uint32_t style) noexcept {
  CurrentSelection s;
  switch (RowKind(style)) {
    case Kind::kSingle: s.row = f.SelRowCount != 0; break;
    case Kind::kMultiple: s.row = CurrentRowExists(rows, f) && IsRowMarked(rows, static_cast<uint32_t>(f.CurRow)); break;
    case Kind::kNone: break;
  }
  switch (ColKind(style)) {
    case Kind::kSingle: s.col = f.SelColCount != 0; break;
    case Kind::kMultiple: {
      const ColumnRecord* c = ColumnAt(cs, f.CurCol);
      s.col = c != nullptr && c->selected != 0;
      break;
    }
    case Kind::kNone: break;
  }
  return s;
}

void FitSelectionToStyle(RowStorage& rows, ColumnStorage& cs, SelectionFields& f, uint32_t oldStyle,
                         uint32_t newStyle, CurrentSelection before) noexcept {
  const Kind rowKind = RowKind(newStyle);
  // Going from LCS_MULTIROW with rows 2, 5 and 7 marked and 5 current to LCS_ROWSELECT leaves a
  // count of 1 and row 5 selected; had row 5 been unmarked, no row would stay selected.
  if (rowKind != RowKind(oldStyle)) FitRows(rows, f, rowKind, before.row);
  const Kind colKind = ColKind(newStyle);
  if (colKind != ColKind(oldStyle)) FitColumns(cs, f, colKind, before.col);
}

// ---- Queries

int32_t RowSelectedState(const RowStorage& rows, const SelectionFields& f, uint32_t style,
                         int32_t row) noexcept {
  if (!HasRowSelection(style)) return LCERR_FAIL;
  // Virtual mode skips the range test, so under LCS_MULTIROW the record lookup below has to catch
  // a missing row, which then gives LCERR_LOCKFAILED instead of LCERR_BADROW.
  if ((style & LCS_VIRTUALMEM) == 0 && (row < 0 || static_cast<uint32_t>(row) >= rows.count))
    return LCERR_BADROW;
  if (style & LCS_ROWSELECT) return f.SelRowCount != 0 && row == f.CurRow ? 1 : 0;
  if (RowRecord(rows, static_cast<uint32_t>(row)) == nullptr) return LCERR_LOCKFAILED;
  return IsRowMarked(rows, static_cast<uint32_t>(row)) ? 1 : 0;
}

int32_t ColSelectedState(const ColumnStorage& cs, const SelectionFields& f, uint32_t style,
                         uint32_t col) noexcept {
  if (!HasColSelection(style)) return LCERR_FAIL;
  if (col >= cs.count) return LCERR_BADCOLUMN;
  if (style & LCS_COLSELECT) return f.SelColCount != 0 && col == f.CurCol ? 1 : 0;
  return ColumnAt(cs, col)->selected != 0 ? 1 : 0;
}

int32_t SelectedRowCount(const SelectionFields& f, uint32_t style) noexcept {
  return HasRowSelection(style) ? static_cast<int32_t>(f.SelRowCount) : LCERR_FAIL;
}

int32_t SelectedColCount(const SelectionFields& f, uint32_t style) noexcept {
  return HasColSelection(style) ? f.SelColCount : LCERR_FAIL;
}

int32_t SingleSelectedRow(const SelectionFields& f, uint32_t style) noexcept {
  if ((style & LCS_ROWSELECT) == 0) return LCERR_FAIL;
  return f.SelRowCount != 0 ? f.CurRow : LCERR_NONE;
}

int32_t SingleSelectedCol(const SelectionFields& f, uint32_t style) noexcept {
  if ((style & LCS_COLSELECT) == 0) return LCERR_FAIL;
  return f.SelColCount != 0 ? f.CurCol : LCERR_NONE;
}

int32_t FirstSelectedRowOf(const RowStorage& rows, const SelectionFields& f,
                           uint32_t style) noexcept {
  return FirstSelectedRow(rows, RowContext(rows, f, style));
}

int32_t NextSelectedRowOf(const RowStorage& rows, const SelectionFields& f, uint32_t style,
                          int32_t row) noexcept {
  return NextSelectedRow(rows, RowContext(rows, f, style), row);
}

int32_t FirstSelectedColOf(const ColumnStorage& cs, const SelectionFields& f,
                           uint32_t style) noexcept {
  return FirstSelectedColumn(cs, ColumnContext(f, style));
}

int32_t NextSelectedColOf(const ColumnStorage& cs, const SelectionFields& f, uint32_t style,
                          uint32_t col) noexcept {
  return NextSelectedColumn(cs, ColumnContext(f, style), col);
}

int32_t SelectedRowList(const RowStorage& rows, const SelectionFields& f, uint32_t style,
                        int32_t* out) noexcept {
  if ((style & LCS_MULTIROW) == 0) return LCERR_FAIL;
  if (out == nullptr) return LCERR_NULLPOINTER;
  // Answered before the first query, so an empty selection is a success and not whatever the
  // selector reports for none.
  if (f.SelRowCount == 0) return 0;
  int32_t r = FirstSelectedRowOf(rows, f, style);
  if (r < 0) return r;
  // Both limits are needed: the count keeps the writes inside the caller's array, and a negative r
  // ends the list when fewer rows are found. An error from a later query therefore also ends in 0.
  for (uint32_t written = 0; r >= 0 && written < f.SelRowCount; ++written) {
    out[written] = r;
    r = NextSelectedRowOf(rows, f, style, r);
  }
  return 0;
}

int32_t SelectedColList(const ColumnStorage& cs, const SelectionFields& f, uint32_t style,
                        uint16_t* out) noexcept {
  if ((style & LCS_MULTICOL) == 0) return LCERR_FAIL;
  if (out == nullptr) return LCERR_NULLPOINTER;
  if (f.SelColCount == 0) return 0;
  int32_t c = FirstSelectedColOf(cs, f, style);
  if (c < 0) return c;
  for (uint32_t written = 0; c >= 0 && written < f.SelColCount; ++written) {
    // The sign of c is tested before this narrowing; afterwards an error code would look like a
    // column number.
    out[written] = static_cast<uint16_t>(c);
    c = NextSelectedColOf(cs, f, style, static_cast<uint32_t>(c));
  }
  return 0;
}

}  // namespace lattice
