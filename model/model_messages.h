// Window-layer handlers of the table model: column messages, row and cell messages, the
// configuration and descriptor messages, and the sort key slot queries. They work on the
// current control (frame/current.h) and call the portable storage operations of model/,
// sorting/ and persistence/; the dispatcher (frame/dispatch.cpp) unpacks the parameters.
//
// Every handler re-reads the current instance after a notification: the parent may send
// messages back (LCM_RESTORE even swaps the record), so no pointer into the record or its
// blocks survives a Notify call.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/current.h"
#include "frame/library.h"
#include "lattice.h"
#include "model/column_store.h"
#include "model/selectors.h"

namespace lattice {

// ---- Context of the current control for the storage operations

inline int32_t DialogBaseX() noexcept { return g_library.dialogBaseX > 0 ? g_library.dialogBaseX : 8; }
inline ColumnEnv CurrentColumnEnv() noexcept {
  return ColumnEnv{static_cast<uint32_t>(g_current.style), DialogBaseX()};
}
// The row count the selectors check against: in virtual mode the table's (every row number is
// accepted with an open-ended count or keys; the row window decides).
inline uint32_t SelectorRowCount(const InstanceRecord& rec) noexcept {
  if ((g_current.style & LCS_VIRTUALMEM) == 0) return rec.rows.count;
  if (!rec.virt.window.Active()) return 0;
  if (rec.virt.window.OpenEnded() || rec.virt.window.Keyed()) return 0x7FFFFFFFu;
  return rec.virt.window.RowCount();
}
inline RowSelectorContext RowContextOf(const InstanceRecord& rec) noexcept {
  return RowSelectorContext{SelectorRowCount(rec), rec.CurRow, rec.SelRowCount,
                            static_cast<uint32_t>(g_current.style)};
}
inline ColumnSelectorContext ColumnContextOf(const InstanceRecord& rec) noexcept {
  return ColumnSelectorContext{rec.CurCol, rec.SelColCount, static_cast<uint32_t>(g_current.style)};
}
inline CellSelectorContext CellContextOf(const InstanceRecord& rec) noexcept {
  return CellSelectorContext{SelectorRowCount(rec), rec.columns.count, rec.CurRow, rec.CurCol,
                             static_cast<uint32_t>(g_current.style)};
}
inline bool NormalMemory() noexcept { return (g_current.style & LCS_VIRTUALMEM) == 0; }

// After the set of columns, their styles, widths or headings changed: the editable count, the
// total width and the heading line count follow (a changed line count recomputes the layout);
// left and current column stay valid columns.
void ColumnsChanged() noexcept;
// The first shown column that is not locked, 0 when there is none.
uint16_t FirstScrollingColumn(const ColumnStorage& cs) noexcept;
// Recounts EditableCount (model/column_messages.cpp).
void RecountEditableColumns() noexcept;

// ---- Steps of the row messages that other handlers share (model/row_messages.cpp)

// Deletes every row, ending an in-cell edit and freeing the per-row and per-cell tables
// (LCM_DELETEALLROWS).
void DeleteAllRows() noexcept;
// Every row record gains (widen) or loses the 4-byte selection word after LCS_MULTIROW changed;
// when that fails the style keeps its old bit.
void ResizeRowPrefixes(bool widen) noexcept;
// Repaint and scroll bookkeeping after row `row` was inserted (bottom row, the rows below
// scrolled down, labels, scroll bars), before row `row` is deleted (its extent is noted) and
// after it was deleted.
void RowInserted(int32_t row) noexcept;
void RowDeleting(int32_t row) noexcept;
void RowDeleted(int32_t row) noexcept;

// ---- Part of the column messages that other handlers share

// LCM_SETCOLSTYLE without the repaint decisions of the caller's message: stores the style and
// does what its change asks for (widths, current and left column, layout, sorting).
int32_t ApplyColumnStyle(uint16_t column, uint16_t style) noexcept;

// ---- Column messages
LRESULT GetColCount() noexcept;
LRESULT GetColStyle(uint16_t column) noexcept;
LRESULT GetColType(uint16_t column) noexcept;
LRESULT GetColLength(uint16_t column) noexcept;
LRESULT GetColText(uint16_t column, ColumnText which, char* buffer) noexcept;
LRESULT SetColText(uint16_t column, ColumnText which, const char* text) noexcept;
LRESULT GetColData(uint16_t column, int which) noexcept;
LRESULT SetColData(uint16_t column, int which, uint32_t value) noexcept;
LRESULT FindColumnByName(const char* name) noexcept;
LRESULT GetColEditStyle(uint16_t column) noexcept;
LRESULT SetColEditStyle(uint16_t column, uint32_t style) noexcept;
LRESULT GetColList(uint16_t column, char* buffer) noexcept;
LRESULT SetColList(uint16_t column, const char* items) noexcept;
LRESULT GetColOffset(uint16_t column) noexcept;
LRESULT GetColListSize(uint16_t column) noexcept;
LRESULT SetColCount(uint32_t count) noexcept;
LRESULT SetColStyle(uint16_t column, uint16_t style) noexcept;
LRESULT SetColType(uint16_t column, uint16_t type) noexcept;
LRESULT SetColLength(uint16_t column, uint32_t length) noexcept;
LRESULT GetColValues(uint32_t selector, uint8_t* buffer) noexcept;
LRESULT SetColValues(uint32_t selector, const uint8_t* values) noexcept;
LRESULT InsertBlankCol(uint32_t column) noexcept;
LRESULT DeleteColumnMsg(uint32_t selector) noexcept;
LRESULT MoveColumn(uint32_t selector, uint16_t target, bool copy) noexcept;

// ---- Sort key slots
LRESULT GetSortColumnMsg() noexcept;
LRESULT GetSortKeyMsg(int32_t n) noexcept;
LRESULT IsSortAscendingMsg(int32_t n) noexcept;
LRESULT IsSortCaseIMsg(int32_t n) noexcept;

// ---- Row and cell messages
LRESULT GetRowCount() noexcept;
LRESULT GetRowCursor() noexcept;
LRESULT GetColCursor() noexcept;
LRESULT SetCursorMsg(uint16_t column, int32_t row) noexcept;
LRESULT SelectorColumn(uint32_t selector) noexcept;
LRESULT GetRow(uint32_t selector, uint8_t* buffer) noexcept;
LRESULT SetRow(uint32_t selector, const uint8_t* data) noexcept;
LRESULT InsertRow(uint32_t selector, const uint8_t* data) noexcept;
LRESULT DeleteRowMsg(uint32_t selector) noexcept;
LRESULT MoveRow(uint32_t selector, int32_t target) noexcept;
LRESULT CopyRowMsg(uint32_t selector, int32_t target) noexcept;
LRESULT DeleteAllRowsMsg() noexcept;
LRESULT GetCell(uint32_t selector, uint8_t* buffer) noexcept;
LRESULT SetCell(uint32_t selector, const uint8_t* value) noexcept;
LRESULT GetCellFlagsMsg(uint32_t selector) noexcept;
LRESULT SetCellFlagsMsg(uint32_t selector, uint16_t flags) noexcept;
LRESULT GetRowCellFlagsMsg(uint32_t selector, uint16_t* flags) noexcept;
LRESULT SetRowCellFlagsMsg(uint32_t selector, const uint16_t* flags) noexcept;

// ---- Configuration block and descriptors
LRESULT GetConfigSize() noexcept;
LRESULT GetConfig(uint8_t* buffer) noexcept;
LRESULT SetConfig(const uint8_t* block) noexcept;
LRESULT GetColDescSize(uint16_t column) noexcept;
LRESULT GetColDesc(uint16_t column, uint8_t* desc) noexcept;
LRESULT SetColDesc(uint16_t column, const uint8_t* desc) noexcept;
LRESULT GetColDesc25(uint16_t column, LATTICECOLDESC25* desc) noexcept;
LRESULT SetColDesc25(uint16_t column, const LATTICECOLDESC25* desc) noexcept;
LRESULT GetTableDesc(LATTICETABLEDESC* desc) noexcept;
LRESULT SetTableDesc(const LATTICETABLEDESC* desc) noexcept;
LRESULT InsertColumnMsg(uint32_t selector, const uint8_t* desc) noexcept;
LRESULT InsertColumn25Msg(uint32_t selector, const LATTICECOLDESC25* desc) noexcept;

}  // namespace lattice
