// Row, column and cell selectors: the wParam encodings with which messages address rows,
// columns and cells through the cursors, the current cell or the selection, with the cursor
// stepping bits and the last-used records that drive iterations.
//
// A handler resolves its selector first (which steps the cursor), works on the result, then
// records what it used (RecordRowUsed / RecordRowDeleted, and the column forms).
#pragma once
#include <cstdint>

#include "lattice_defs.h"
#include "model/storage.h"

namespace lattice {

struct ColumnStorage;

// What a selector may name besides existing rows or columns.
enum SelectorAllow : unsigned {
  kAllowNone = 0,
  kAllowHeading = 1,   // row cursor -4: the heading row
  kAllowLabel = 2,     // column cursor 0xFFFB: the row-label column
  kAllowAppend = 4,    // row cursor -2 / column cursor 0xFFFE, or the count itself: append
  kNoStep = 8,         // resolve only (LCM_SELECTORCOLUMN)
};

// The instance state a row selector reads.
struct RowSelectorContext {
  uint32_t rowCount = 0;       // rows (the virtual row count in virtual mode)
  int32_t currentRow = 0;
  uint32_t selectedRows = 0;   // SelRowCount
  uint32_t windowStyle = 0;    // LCS_MULTIROW, LCS_VIRTUALMEM
};

struct ColumnSelectorContext {
  uint16_t currentColumn = 0;
  uint16_t selectedColumns = 0;  // SelColCount
  uint32_t windowStyle = 0;      // LCS_MULTICOL, LCS_VIRTUALMEM
};

// Resolves a row selector into *row (a row, the count when appending, or -4 for the heading
// row). 0 or LCERR_BADROW, LCERR_FAIL (mode 3 without an iteration, modes 2 and 3 without
// LCS_MULTIROW or in virtual mode), LCERR_NONE (mode 2 or 3: no further selected row; mode 3
// then ends the iteration, also when no row is selected any more). Steps the cursor in mode 0.
int32_t ResolveRowSelector(RowStorage& rows, const RowSelectorContext& ctx, uint32_t selector,
                           unsigned allow, int32_t* row) noexcept;
// Resolves a column selector into *column (a column, the count when appending, or 0xFFFB).
// 0 or LCERR_BADCOLUMN, LCERR_FAIL, LCERR_NONE, as for rows.
int32_t ResolveColumnSelector(const ColumnStorage& cs, SelectorState& state,
                              const ColumnSelectorContext& ctx, uint32_t selector,
                              unsigned allow, uint16_t* column) noexcept;

// The cell selector's context: both counts and the current cell.
struct CellSelectorContext {
  uint32_t rowCount = 0;
  uint16_t columnCount = 0;
  int32_t currentRow = 0;
  uint16_t currentColumn = 0;
  uint32_t windowStyle = 0;    // LCS_VIRTUALMEM
};
// 0 or LCERR_FAIL (no rows or no columns; modes 2 and 3), LCERR_BADROW, LCERR_BADCOLUMN.
// Steps the cursor cell in mode 0 (normal memory only).
int32_t ResolveCellSelector(SelectorState& state, const CellSelectorContext& ctx,
                            uint32_t selector, unsigned allow, int32_t* row,
                            uint16_t* column) noexcept;

// The row (or column) a row message worked on; the iteration is under way from then on.
void RecordRowUsed(SelectorState& state, int32_t row) noexcept;
// Row r was deleted: under modes 2 and 3 the record is the row before it (-16 for row 0), so
// mode 3 goes on with the row that followed the deleted one.
void RecordRowDeleted(SelectorState& state, int32_t row, uint32_t selector) noexcept;
void RecordColumnUsed(SelectorState& state, uint16_t column) noexcept;
void RecordColumnDeleted(SelectorState& state, uint16_t column, uint32_t selector) noexcept;

// LCM_SETCURSOR: the column as given; row -1 = the last row (0 without rows).
void SetCursor(SelectorState& state, uint16_t column, int32_t row, uint32_t rowCount) noexcept;

// The selected rows of LCS_MULTIROW (the marks in the records): first at or after 0, next
// after `after` (-16 = before the first). LCERR_FAIL without LCS_MULTIROW; LCERR_BADROW with
// no rows, nothing selected, or `after` not a row; LCERR_NONE when there is none.
int32_t FirstSelectedRow(const RowStorage& rows, const RowSelectorContext& ctx) noexcept;
int32_t NextSelectedRow(const RowStorage& rows, const RowSelectorContext& ctx,
                        int32_t after) noexcept;
// The same for LCS_MULTICOL and the column records' marks (after = 0xFFF0: from the first).
int32_t FirstSelectedColumn(const ColumnStorage& cs, const ColumnSelectorContext& ctx) noexcept;
int32_t NextSelectedColumn(const ColumnStorage& cs, const ColumnSelectorContext& ctx,
                           uint32_t after) noexcept;

}  // namespace lattice
