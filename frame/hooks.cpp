// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"

#include <cstring>

#include "editing/editing.h"
#include "frame/control.h"
#include "frame/current.h"
#include "lattice.h"
#include "model/column_store.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "model/virtual_messages.h"

namespace lattice {

void RedrawColRange(uint16_t first, uint16_t last, bool erase) noexcept {
  for (uint32_t c = first; c <= last; ++c) RedrawColumn(static_cast<uint16_t>(c), true, erase);
}

void SortAllRows() noexcept {}
void RefillRowWindowAtTop() noexcept {}

void CarryEditorAcrossScroll() noexcept {}
void EndEditForMove() noexcept {}

int SetupFromResource(HINSTANCE, const char*, HWND) noexcept { return LCERR_NORESOURCE; }

int DetectDesignHost(HWND) noexcept { return 0; }
int TakeOverConfiguration(HWND) noexcept { return 0; }
int HandOverConfiguration(HWND) noexcept { return 0; }
void RememberDesignedDialog(HWND) noexcept {}

int32_t CopyToClipboard(bool) noexcept { return LCERR_FAIL; }
int32_t PasteFromClipboard() noexcept { return LCERR_FAIL; }
int OpenColumnSetup(HWND, HWND, int) noexcept { return 0; }

// In-cell editing (editing/editing.h) until the editor is built: no editor ever opens; the
// column rules and the check-box toggle behave as the editing code defines them.
bool IsEditing() noexcept { return Cur()->Editing != 0; }
bool IsEditSuspended() noexcept { return !Cur()->heldText.empty(); }
HWND EditorWindow() noexcept { return Cur()->Editing ? Cur()->EditorWindow : nullptr; }
HWND EditorListWindow() noexcept { return nullptr; }
bool IsColEditable(uint16_t col) noexcept {
  return IsColumnEditable(Cur()->columns, col, g_current.style);
}
bool ColumnHasList(uint16_t col) noexcept {
  return IsColumn(Cur()->columns, col) && ColumnListOf(Cur()->columns, col)[0] != 0;
}
bool ColumnOpensEditor(uint16_t col) noexcept {
  const ColumnRecord* c = ColumnAt(Cur()->columns, col);
  return c != nullptr && (c->style & LCCS_HIDDEN) == 0 && c->type != LCT_CHECKBOX &&
         (ColumnHasList(col) || IsColEditable(col));
}
int32_t EditKey(WPARAM) noexcept { return LCERR_FAIL; }
int32_t BeginEdit() noexcept { return LCERR_FAIL; }
int32_t EndEdit(bool) noexcept { return 0; }
void StoreEditText(const char*, bool) noexcept {}
void SuspendEdit() noexcept {}
bool ResumeEdit() noexcept { return false; }
bool BeginEditWithMessage(UINT, WPARAM, LPARAM) noexcept { return false; }
bool ResumeEditWithMessage(UINT, WPARAM, LPARAM) noexcept { return false; }
bool BeginEditAtPoint(int, int) noexcept { return false; }
bool EditorButtonPressed(int) noexcept { return false; }
void ToggleEditorButton(int) noexcept {}
void ReportEditorButton(int) noexcept {}
int32_t ToggleCheckBox(int32_t row, uint16_t col) noexcept {
  InstanceRecord* rec = Cur();
  const ColumnRecord* c = ColumnAt(rec->columns, col);
  uint8_t* record = (g_current.style & LCS_VIRTUALMEM) ? VirtualRowRecord(static_cast<uint32_t>(row))
                                                       : RowRecord(rec->rows, static_cast<uint32_t>(row));
  if (c == nullptr || record == nullptr) return LCERR_LOCKFAILED;
  const uint16_t offset = c->offset;
  rec->NotifyRow = row;
  rec->NotifyCol = col;
  Notify(LCN_BEGINEDIT);
  if ((rec = Cur()) == nullptr) return 0;
  Notify(LCN_SAVEEDIT);
  if ((rec = Cur()) == nullptr) return 0;
  record = (g_current.style & LCS_VIRTUALMEM) ? VirtualRowRecord(static_cast<uint32_t>(row))
                                              : RowRecord(rec->rows, static_cast<uint32_t>(row));
  if (record == nullptr) return LCERR_LOCKFAILED;
  int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  value = value == 0 ? 1 : 0;
  std::memcpy(record + offset, &value, sizeof value);
  RedrawCell(rec->CurRow, rec->CurCol, false);
  rec->NotifyRow = row;
  rec->NotifyCol = col;
  Notify(LCN_ENDEDIT);
  return 0;
}

}  // namespace lattice
