// The current cell and the row and column selection, as data: where the marks live (the row
// prefix's selection word under LCS_MULTIROW, the column record's selected field under
// LCS_MULTICOL), the counts, anchors and sweep ends, and the rules that change them.
//
// Index
//   SelectionFields ......... the instance record's current-cell and selection fields
//   styles .................. HasRowSelection, HasColSelection, ColSelectModeFor
//   current cell ............ CheckCellTarget, ShownTargetColumn, FollowCurrentCell
//   row marks ............... MarkRow, RowSweepRange, SweepRowMarks, MarkAllRows
//   column marks ............ MarkColumn, SweepColumnMarks, MarkAllColumns, ClearSelection
//   queries (message form) .. RowSelectedState, ColSelectedState, the counts, the lists
//
// Nothing here repaints or notifies: each change answers what changed, and the window layer
// (interaction/current_cell.cpp, interaction/selection_messages.cpp) turns that into repaint
// requests and notifications.
#pragma once
#include <cstdint>

#include "lattice_defs.h"
#include "model/storage.h"

namespace lattice {

constexpr int32_t kNoRowSweep = -1;        // RowAnchor / RowSweepEnd: nothing swept
constexpr uint16_t kNoColSweep = 0xFFFF;   // ColSweepEnd: no column swept since the last reset

// The current-cell and selection fields of the instance record, with its names.
struct SelectionFields {
  int32_t CurRow = 0;
  uint16_t CurCol = 0;
  uint32_t SelRowCount = 0;
  uint16_t SelColCount = 0;
  int32_t RowAnchor = kNoRowSweep;
  int32_t RowSweepEnd = kNoRowSweep;
  uint16_t ColSweepEnd = kNoColSweep;
};

inline bool HasRowSelection(uint32_t style) noexcept {
  return (style & (LCS_ROWSELECT | LCS_MULTIROW)) != 0;
}
inline bool HasColSelection(uint32_t style) noexcept {
  return (style & (LCS_COLSELECT | LCS_MULTICOL)) != 0;
}
// ColSelectMode: a column selection style and no row selection style.
inline uint32_t ColSelectModeFor(uint32_t style) noexcept {
  return HasColSelection(style) && !HasRowSelection(style) ? 1 : 0;
}

// ---- Current cell

// What a current-cell target is checked against.
struct CellTargetContext {
  uint32_t rowCount = 0;
  bool rowsUnbounded = false;  // virtual mode with record keys or an open-ended row count
};
// LCERR_BADCOLUMN without columns or for a column past the last; LCERR_BADROW for a row that is
// not below the row count (row 0 is always accepted, also without rows; any row when unbounded).
int32_t CheckCellTarget(const ColumnStorage& cs, const CellTargetContext& ctx, int32_t row,
                        uint32_t col) noexcept;
// The column a move to `col` lands on: col itself unless it is hidden; a hidden column gives the
// next scrolling column after it, else the last scrolling column, else (no column is shown)
// col itself.
uint16_t ShownTargetColumn(const ColumnStorage& cs, uint16_t col) noexcept;

// What single selection following the current cell did, for the repaints.
struct FollowResult {
  bool changed = false;
  bool redrawOldRow = false;  // the old row's band with its label
  bool redrawNewRow = false;
  bool redrawOldCol = false;  // the old column's band with its heading
  bool redrawNewCol = false;
};
// FollowSelection on the fields: under LCS_ROWSELECT the selected row goes with the current
// row, under LCS_COLSELECT the selected column with the current column. A row is selected only
// when it exists (`rowExists`): with no rows, row 0 can be current but not selected.
FollowResult FollowCurrentCell(SelectionFields& f, uint32_t style, bool rowExists, int32_t newRow,
                               uint16_t newCol, int32_t oldRow, uint16_t oldCol) noexcept;

// ---- Row marks (LCS_MULTIROW)

// Sets the mark of an existing row; RowAnchor and RowSweepEnd become the row. Answers whether
// the mark changed (SelRowCount follows).
bool MarkRow(RowStorage& rows, SelectionFields& f, uint32_t row, bool state) noexcept;

// The rows a sweep from the last swept row to `row` inverts: first..last, except `except`
// (-1 = no exception). Empty when last < first.
struct RowRange {
  int32_t first = 0;
  int32_t last = -1;
  int32_t except = -1;
  bool empty() const noexcept { return last < first; }
  bool contains(int32_t r) const noexcept { return r >= first && r <= last && r != except; }
};
// The sweep table: a row is inverted exactly while it lies between the anchor (excluded) and
// the pointer (included), so moving the pointer from `sweepEnd` to `row` inverts the rows that
// enter or leave that span.
RowRange RowSweepRange(int32_t anchor, int32_t sweepEnd, int32_t row) noexcept;

struct RowSweep {
  RowRange range;          // rows whose marks were inverted (those past the last row excepted)
  uint32_t inverted = 0;   // marks that changed
};
// ExtendRowSelection on the marks: a first sweep (RowSweepEnd -1) anchors at `row`; the range's
// marks are inverted, SelRowCount follows, RowSweepEnd becomes `row`.
RowSweep SweepRowMarks(RowStorage& rows, SelectionFields& f, int32_t row) noexcept;
// Every row's mark := state; RowAnchor and RowSweepEnd := the last row (-1 without rows);
// SelRowCount := the row count or 0. Answers the number of marks that changed.
uint32_t MarkAllRows(RowStorage& rows, SelectionFields& f, bool state) noexcept;

// ---- Column marks (LCS_MULTICOL)

// Sets the mark of an existing column; ColSweepEnd becomes the column. Answers whether the mark
// changed (SelColCount follows).
bool MarkColumn(ColumnStorage& cs, SelectionFields& f, uint16_t col, bool state) noexcept;

struct ColumnSweep {
  uint16_t first = 0;      // the range set to the state
  uint16_t last = 0;
  uint32_t changed = 0;    // marks that changed
};
// ExtendColSelection on the marks: every column from ColSweepEnd to col (col alone when nothing
// was swept) gets the state, SelColCount follows, ColSweepEnd := col. Columns the sweep leaves
// again keep their new state. col must exist.
ColumnSweep SweepColumnMarks(ColumnStorage& cs, SelectionFields& f, uint16_t col,
                             bool state) noexcept;
// Every column's mark := state; ColSweepEnd := the last column; SelColCount := the column count
// or 0. Answers the number of marks that changed.
uint32_t MarkAllColumns(ColumnStorage& cs, SelectionFields& f, bool state) noexcept;

// After all rows went (LCM_DELETEALLROWS, reset): counts 0, anchors and sweep ends none, and
// every column mark cleared with the count.
void ClearSelection(SelectionFields& f, ColumnStorage& cs) noexcept;

// ---- Window style changes

// Whether the current row and the current column count as selected under `style` (multiple
// selection wins where a style carries both bits, as in painting).
struct CurrentSelection {
  bool row = false;
  bool col = false;
};
CurrentSelection CurrentSelectionOf(const RowStorage& rows, const ColumnStorage& cs,
                                    const SelectionFields& f, uint32_t style) noexcept;
// After the window style changed from `oldStyle` to `newStyle` (the row records already carry
// the new style's prefix): the marks and counts as the new style has them. A kind of selection
// (none, single, multiple) that stays keeps everything. Otherwise only the current row (column)
// can stay selected, and does when it was (`before`): single selection holds it, multiple
// selection marks it; every other mark goes, and the anchors and sweep ends are reset.
void FitSelectionToStyle(RowStorage& rows, ColumnStorage& cs, SelectionFields& f, uint32_t oldStyle,
                         uint32_t newStyle, CurrentSelection before) noexcept;

// ---- Queries in message form (results of the control messages)

// IsRowSelected: LCERR_FAIL without a row selection style (checked first); outside virtual mode
// LCERR_BADROW without rows or for a row that does not exist; LCS_ROWSELECT: 1 when a row is
// selected and it is the current row; LCS_MULTIROW: the row's mark.
int32_t RowSelectedState(const RowStorage& rows, const SelectionFields& f, uint32_t style,
                         int32_t row) noexcept;
// IsColSelected: LCERR_FAIL without a column selection style, then LCERR_BADCOLUMN.
int32_t ColSelectedState(const ColumnStorage& cs, const SelectionFields& f, uint32_t style,
                         uint32_t col) noexcept;
// LCM_GETSELROWCOUNT / LCM_GETSELCOLCOUNT: the count with a selection style of the kind, else -1.
int32_t SelectedRowCount(const SelectionFields& f, uint32_t style) noexcept;
int32_t SelectedColCount(const SelectionFields& f, uint32_t style) noexcept;
// LCM_GETSELROW / LCM_GETSELCOL: with the single-selection style, the current row (column) when
// selected, else LCERR_NONE; LCERR_FAIL without that style.
int32_t SingleSelectedRow(const SelectionFields& f, uint32_t style) noexcept;
int32_t SingleSelectedCol(const SelectionFields& f, uint32_t style) noexcept;
// FirstSelectedRow / NextSelectedRow and the column forms (model/selectors.h) over the fields.
int32_t FirstSelectedRowOf(const RowStorage& rows, const SelectionFields& f, uint32_t style) noexcept;
int32_t NextSelectedRowOf(const RowStorage& rows, const SelectionFields& f, uint32_t style,
                          int32_t row) noexcept;
int32_t FirstSelectedColOf(const ColumnStorage& cs, const SelectionFields& f, uint32_t style) noexcept;
int32_t NextSelectedColOf(const ColumnStorage& cs, const SelectionFields& f, uint32_t style,
                          uint32_t col) noexcept;
// LCM_GETSELROWS / LCM_GETSELCOLS: LCERR_FAIL without the multiple-selection style;
// LCERR_NULLPOINTER for a null array; 0 with nothing written when nothing is selected; else the
// marked rows (columns) in ascending order and 0, or the first query's error. At most SelRowCount
// (SelColCount) entries are written: the caller sized the array by that count.
int32_t SelectedRowList(const RowStorage& rows, const SelectionFields& f, uint32_t style,
                        int32_t* out) noexcept;
int32_t SelectedColList(const ColumnStorage& cs, const SelectionFields& f, uint32_t style,
                        uint16_t* out) noexcept;

}  // namespace lattice
