// The style messages: colours, fonts and labels of rows, columns, cells, the heading row, the
// label column, the corner and the current cell, with the redraw each message asks for. The
// tables and their rules are the style core's (view/styles.h); this file resolves selectors into
// its targets and repaints.
#include <windows.h>

#include "frame/current.h"
#include "lattice.h"
#include "model/column_store.h"
#include "model/row_store.h"
#include "model/selectors.h"
#include "model/virtual_messages.h"
#include "view/style_messages.h"
#include "view/styles.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// The order is background, text, selected background, selected text, matching the fields of
// ColorRecord. The colours are read from the system at each call, so a reset picks up the current
// scheme.
ColorRecord SystemColors() noexcept {
  return ColorRecord{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_HIGHLIGHT),
                     GetSysColor(COLOR_HIGHLIGHTTEXT)};
}

// The slots refer to the places in the column array where the record numbers are kept, so setting
// a slot changes the column itself.
ColumnStyleSlots ColumnSlots(uint16_t col) noexcept {
  return ColumnArrayStyles(Cur()->columns).SlotsOf(col);
}

// Every record of the row block (the row window in virtual mode).
class RecordRowSlots final : public RowSlotSource {
 public:
  uint32_t RowCount() const noexcept override { return Cur()->rows.count; }
  // The index counts records in the block from 0; it is not the row number a message would use.
  RecordSlot AttrSlotOf(uint32_t index) noexcept override {
    RowStorage& rows = Cur()->rows;
    return AttrSlotIn(rows, RowRecord(rows, index));
  }
};

// The layout's number of a message's row: in virtual mode the window's rows are TopRow + slot
// (a message names a key in keyed mode). Rows outside the window and the heading row stay.
int32_t ShownRow(int32_t row) noexcept {
  // Negative rows pass through unchanged, and so does any row when the grid is not in virtual
  // mode.
  if (row < 0 || (g_current.style & LCS_VIRTUALMEM) == 0) return row;
  const int32_t index = VirtualRowIndex(static_cast<uint32_t>(row));
  // With TopRow 100, a row found at window index 3 is shown as layout row 103. A row that is not
  // held keeps its number.
  return index < 0 ? row : Cur()->view.TopRow + index;
}

int32_t ResolveColumn(uint32_t selector, bool labelAllowed, uint16_t* col) noexcept {
  // The context carries the state that symbolic selectors depend on: the current column, the
  // number of selected columns and the window style.
  InstanceRecord* rec = Cur();
  ColumnSelectorContext ctx;
  ctx.currentColumn = rec->CurCol;
  ctx.selectedColumns = rec->SelColCount;
  ctx.windowStyle = g_current.style;
  const int32_t result = ResolveColumnSelector(rec->columns, rec->rows.selectors, ctx, selector,
                                               labelAllowed ? kAllowLabel : kAllowNone, col);
  // Recorded after success only, so a rejected selector does not count as a used column.
  if (result == 0) RecordColumnUsed(rec->rows.selectors, *col);
  return result;
}

// A data row needs its record; the heading row has none.
int32_t RowTargetOf(uint32_t selector, RowTarget* target, int32_t* row) noexcept {
  const int32_t resolved = ResolveRow(selector, true, row);
  if (resolved != 0) return resolved;
  // Tested before AttrSlot, because the heading row's styles live in StyleStorage and not in a row
  // record.
  if (*row == LC_HEADINGROW) {
    *target = RowTarget::Heading();
    return 0;
  }
  const RecordSlot slot = AttrSlot(*row);
  // An empty slot means that the row's record could not be reached, which is different from a row
  // that has no styles yet: that one has a slot holding 0.
  if (!slot) return LCERR_LOCKFAILED;
  *target = RowTarget::Row(slot);
  return 0;
}

// The label column has no entry in the column array, so it gets a target of its own and
// ColumnSlots is not asked for it.
int32_t ColumnTargetOf(uint32_t selector, ColumnTarget* target, uint16_t* col) noexcept {
  const int32_t resolved = ResolveColumn(selector, true, col);
  if (resolved != 0) return resolved;
  *target = *col == LC_LABELCOL ? ColumnTarget::Label() : ColumnTarget::Column(ColumnSlots(*col));
  return 0;
}

int32_t CellTargetOf(uint32_t selector, CellTarget* target, int32_t* row, uint16_t* col) noexcept {
  const int32_t resolved = ResolveCell(selector, true, row, col);
  if (resolved != 0) return resolved;
  // In the heading row the label column is the corner. It is given empty slots, because the style
  // core keeps the corner's record numbers in StyleStorage.
  if (*row == LC_HEADINGROW) {
    *target = CellTarget::Heading(*col, *col == LC_LABELCOL ? ColumnStyleSlots{} : ColumnSlots(*col));
    return 0;
  }
  const RecordSlot slot = AttrSlot(*row);
  if (!slot) return LCERR_LOCKFAILED;
  *target = CellTarget::Cell(slot, *col);
  return 0;
}


// Redraws after a row, column or cell style changed. Rows and columns off screen have nothing
// to redraw.
void RedrawRowStyle(int32_t row) noexcept { RedrawRow(ShownRow(row), true, true); }
void RedrawColumnStyle(uint16_t col) noexcept { RedrawColumn(col, true, true); }

}  // namespace

// ---- Default colours

LRESULT SetDefColorsMsg(const ColorRecord* colors) noexcept {
  // The system colours go along to fill the fields the caller leaves at LCCOLOR_NOTSET, or all
  // four when the record is null.
  SetDefColors(Cur()->styles, colors, SystemColors());
  RepaintAll(true);
  return 0;
}

LRESULT ResetDefColorsMsg() noexcept {
  ResetDefColors(Cur()->styles, SystemColors());
  RepaintAll(true);
  return 0;
}

LRESULT GetDefColorsMsg(ColorRecord* out) noexcept { return GetDefColors(Cur()->styles, out); }

// ---- Rows, columns, cells

LRESULT SetRowColorsMsg(uint32_t selector, const ColorRecord* colors) noexcept {
  // The pattern of the setters with a selector: resolve it to a target, let the style core change
  // the tables, then redraw just what changed, and only on success. Errors from either step go
  // back to the caller.
  RowTarget target;
  int32_t row = 0;
  const int32_t result = RowTargetOf(selector, &target, &row);
  if (result != 0) return result;
  InstanceRecord* rec = Cur();
  const int32_t set = SetRowColors(rec->styles, rec->rows.tables, target, colors);
  if (set == 0) RedrawRowStyle(row);
  return set;
}

LRESULT GetRowColorsMsg(uint32_t selector, ColorRecord* out) noexcept {
  // The pointer is checked before the selector is resolved, so a null one is refused before any
  // lookup.
  if (out == nullptr) return LCERR_NULLPOINTER;
  RowTarget target;
  int32_t row = 0;
  const int32_t result = RowTargetOf(selector, &target, &row);
  if (result != 0) return result;
  return GetRowColors(Cur()->styles, Cur()->rows.tables, target, out);
}

LRESULT SetColColorsMsg(uint32_t selector, const ColorRecord* colors) noexcept {
  ColumnTarget target;
  uint16_t col = 0;
  const int32_t result = ColumnTargetOf(selector, &target, &col);
  if (result != 0) return result;
  const int32_t set = SetColColors(Cur()->styles, target, colors);
  // Heading cells inherit from other places than the column's own colours, but the redraw takes in
  // the heading as well.
  if (set == 0) RedrawColumnStyle(col);
  return set;
}

LRESULT GetColColorsMsg(uint32_t selector, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  ColumnTarget target;
  uint16_t col = 0;
  const int32_t result = ColumnTargetOf(selector, &target, &col);
  if (result != 0) return result;
  return GetColColors(Cur()->styles, target, out);
}

LRESULT SetCellColorsMsg(uint32_t selector, const ColorRecord* colors) noexcept {
  CellTarget target;
  int32_t row = 0;
  uint16_t col = 0;
  const int32_t result = CellTargetOf(selector, &target, &row, &col);
  if (result != 0) return result;
  InstanceRecord* rec = Cur();
  const int32_t set = SetCellColors(rec->styles, rec->rows.tables, target, colors);
  // The stored row number is translated to the layout's number first; in virtual mode the two can
  // differ.
  if (set == 0) RedrawCell(ShownRow(row), col, true);
  return set;
}

LRESULT GetCellColorsMsg(uint32_t selector, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  CellTarget target;
  int32_t row = 0;
  uint16_t col = 0;
  const int32_t result = CellTargetOf(selector, &target, &row, &col);
  if (result != 0) return result;
  return GetCellColors(Cur()->styles, Cur()->rows.tables, target, out);
}

LRESULT SetCurCellColorsMsg(const ColorRecord* colors) noexcept {
  // No redraw is requested here, so new colours appear when the current cell is next painted.
  return SetCurCellColors(Cur()->styles, colors);
}

LRESULT GetCurCellColorsMsg(ColorRecord* out) noexcept { return GetCurCellColors(Cur()->styles, out); }

LRESULT ResetAllColorsMsg() noexcept {
  InstanceRecord* rec = Cur();
  ColumnArrayStyles cols(rec->columns);
  // Both adapters live just for this call. The row adapter looks the instance up again at each
  // access, while the column adapter works on the array it was given.
  RecordRowSlots rows;
  ResetAllColors(rec->styles, rec->rows.tables, SystemColors(), cols, rows);
  RepaintAll(true);
  return 0;
}

// ---- Fonts

namespace {
// A parameter of 0 becomes a null pointer, which the style core takes as a request to remove the
// font.
const FontRecord* AsFont(LPARAM lParam) noexcept { return reinterpret_cast<const FontRecord*>(lParam); }
}  // namespace

LRESULT SetRowFontMsg(uint32_t selector, LPARAM font) noexcept {
  RowTarget target;
  int32_t row = 0;
  const int32_t result = RowTargetOf(selector, &target, &row);
  if (result != 0) return result;
  InstanceRecord* rec = Cur();
  const int32_t set = SetRowFont(rec->styles, rec->rows.tables, target, AsFont(font));
  // Only the row is invalidated. The layout is not computed again, so a larger font does not
  // change the row's height by itself.
  if (set == 0) RedrawRowStyle(row);
  return set;
}

LRESULT SetColFontMsg(uint32_t selector, LPARAM font) noexcept {
  ColumnTarget target;
  uint16_t col = 0;
  const int32_t result = ColumnTargetOf(selector, &target, &col);
  if (result != 0) return result;
  // As with colours, the label column and the data columns both go through the target, and a null
  // font removes the record.
  const int32_t set = SetColFont(Cur()->styles, target, AsFont(font));
  if (set == 0) RedrawColumnStyle(col);
  return set;
}

LRESULT SetCellFontMsg(uint32_t selector, LPARAM font) noexcept {
  CellTarget target;
  int32_t row = 0;
  uint16_t col = 0;
  const int32_t result = CellTargetOf(selector, &target, &row, &col);
  if (result != 0) return result;
  InstanceRecord* rec = Cur();
  const int32_t set = SetCellFont(rec->styles, rec->rows.tables, target, AsFont(font));
  // A heading cell takes the same path: ShownRow leaves its row number as it is.
  if (set == 0) RedrawCell(ShownRow(row), col, true);
  return set;
}

LRESULT SetCurCellFontMsg(LPARAM font) noexcept { return SetCurCellFont(Cur()->styles, AsFont(font)); }

// The control's own font: created from the LOGFONT and owned; the one owned before is deleted.
LRESULT SetGridFontMsg(const LOGFONTA* font) noexcept {
  if (font == nullptr) return LCERR_NULLPOINTER;
  Cur()->SetOwnedFont(CreateOwnedFont(*font));
  // Called here as well as inside RepaintAll, which skips it while drawing is off; the
  // measurements must follow the new font in both cases.
  RecomputeLayout();
  RepaintAll(true);
  return 0;
}

LRESULT ResetGridFontMsg() noexcept {
  Cur()->SetBorrowedFont(nullptr);  // deletes a font the control owned
  RecomputeLayout();
  RepaintAll(true);
  return 0;
}

LRESULT ResetAllFontsMsg() noexcept {
  InstanceRecord* rec = Cur();
  // The control's own font is reset separately, because ResetAllFonts covers just the fonts kept
  // in the style tables.
  rec->SetBorrowedFont(nullptr);
  ColumnArrayStyles cols(rec->columns);
  RecordRowSlots rows;
  ResetAllFonts(rec->styles, rec->rows.tables, cols, rows);
  RecomputeLayout();
  RepaintAll(true);
  return 0;
}

// ---- Row labels

LRESULT SetRowLabelMsg(uint32_t selector, const char* text) noexcept {
  int32_t row = 0;
  // Passing false leaves the heading row out, so what follows can rely on a data row with a record
  // slot.
  const int32_t resolved = ResolveRow(selector, false, &row);
  if (resolved != 0) return resolved;
  const RecordSlot slot = AttrSlot(row);
  if (!slot) return LCERR_LOCKFAILED;
  const int32_t set = SetRowLabel(Cur()->rows.tables, slot, text);
  // Only the label cell is invalidated; the row's data cells do not show the label.
  if (set == 0) RedrawCell(ShownRow(row), LC_LABELCOL, true);
  return set;
}

// No buffer size is passed, so the caller's buffer must hold the whole label and its terminating
// zero. A row without a label gives an empty string.
LRESULT GetRowLabelMsg(uint32_t selector, char* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  int32_t row = 0;
  const int32_t resolved = ResolveRow(selector, false, &row);
  if (resolved != 0) return resolved;
  const RecordSlot slot = AttrSlot(row);
  if (!slot) return LCERR_LOCKFAILED;
  return GetRowLabel(Cur()->rows.tables, slot, out);
}

}  // namespace lattice
