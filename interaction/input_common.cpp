// Rules the keyboard and the mouse share: row numbering in keyed virtual mode, appending a row
// past a filled last row, the check-box press, cancelling presses before a move, and the edit
// that follows a move.
#include <windows.h>

#include <cstring>

#include "editing/editing.h"
#include "frame/control.h"
#include "frame/current.h"
#include "interaction/current_cell.h"
#include "interaction/input.h"
#include "interaction/instance_selection.h"
#include "lattice.h"
#include "model/column_store.h"
#include "model/model_messages.h"
#include "model/row_store.h"
#include "model/virtual_messages.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// The pressed look of the check box being pressed: one box at a time in the library.
bool g_checkLookPressed = false;

bool KeyedVirtual() noexcept {
  const InstanceRecord* rec = Cur();
  return IsVirtualMode() && rec->Keyed;
}

// The data part of the last row, null when it cannot be had (virtual: outside the window).
const uint8_t* LastRowRecord(int32_t last) noexcept {
  if (last < 0) return nullptr;
  if (IsVirtualMode()) return VirtualRecordAt(last);
  return RowRecord(Cur()->rows, static_cast<uint32_t>(last));
}

}  // namespace

int32_t DisplayRowOfCurrent() noexcept {
  const InstanceRecord* rec = Cur();
  if (!KeyedVirtual()) return rec->CurRow;
  const int64_t row = rec->virt.window.VKeyToRow(static_cast<uint32_t>(rec->CurRow));
  // A current record outside the row window: the keys work from the top of the window.
  return row < 0 ? rec->view.TopRow : static_cast<int32_t>(row);
}

int32_t RowOfDisplay(int32_t row) noexcept {
  return KeyedVirtual() && row >= 0 ? VirtualKeyAt(row) : row;
}

int32_t LastDataRow() noexcept { return RowCount() - 1; }

bool LastRowIsBlank() noexcept {
  const InstanceRecord* rec = Cur();
  const uint8_t* record = LastRowRecord(LastDataRow());
  if (record == nullptr) return false;
  for (uint32_t i = rec->rows.prefixSize; i < rec->rows.recordLength; ++i) {
    if (record[i] != 0) return false;
  }
  return true;
}

bool AppendRowAfterLast() noexcept {
  InstanceRecord* rec = Cur();
  const int32_t last = LastDataRow();
  // A last row out of reach (virtual: outside the row window) is not appended to either.
  if (last >= 0 && (LastRowRecord(last) == nullptr || LastRowIsBlank())) return false;
  // The append position goes through the row cursor, which is the application's: put it back.
  const int32_t cursor = rec->rows.selectors.rowCursor;
  rec->rows.selectors.rowCursor = LC_APPENDROW;
  const int32_t before = RowCount();
  const LRESULT result = InsertRow(LCSEL_CURSOR, nullptr);
  rec = Cur();
  if (rec == nullptr) return false;
  if (rec->rows.selectors.rowCursor == LC_APPENDROW) rec->rows.selectors.rowCursor = cursor;
  return result >= 0 && RowCount() > before;
}

bool CheckLookPressed() noexcept { return g_checkLookPressed; }

void FlipCheckLook() noexcept {
  g_checkLookPressed = !g_checkLookPressed;
  RedrawCell(DisplayRowOfCurrent(), Cur()->CurCol, false);
  if (Cur()->view.RedrawOn) UpdateWindow(g_current.window);
}

bool CurrentIsCheckBox() noexcept {
  const ColumnRecord* c = ColumnAt(Cur()->columns, Cur()->CurCol);
  return c != nullptr && c->type == LCT_CHECKBOX;
}

void ToggleCurrentCheckBox(bool cellSet) noexcept {
  g_checkLookPressed = false;
  InstanceRecord* rec = Cur();
  const int32_t row = rec->CurRow;
  const uint16_t col = rec->CurCol;
  ToggleCheckBox(row, col);
  if (cellSet && Cur() != nullptr) NotifyWith(LCN_CELLSET, row, col);
}

void CancelPressStates() noexcept {
  InstanceRecord* rec = Cur();
  const bool mouse = rec->PressingCell || rec->PressingButton2;
  const bool key = rec->KeyPressing != 0;
  if (!mouse && !key) return;
  rec->PressingCell = 0;
  rec->PressingButton2 = 0;
  if (CurrentIsCheckBox()) rec->KeyPressing = 0;
  if (g_checkLookPressed) {
    g_checkLookPressed = false;
    RedrawCell(DisplayRowOfCurrent(), rec->CurCol, false);
  }
  if (mouse && GetCapture() == g_current.window) ReleaseCapture();
}

void EditAfterMove() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  if (!ColumnOpensEditor(rec->CurCol)) return;
  BeginEdit();
  rec = Cur();
  if (rec != nullptr && rec->view.RedrawOn) UpdateWindow(g_current.window);
}

}  // namespace lattice
