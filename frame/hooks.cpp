// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"

#include "frame/current.h"
#include "model/row_attributes.h"
#include "lattice.h"

namespace lattice {

void InvalidateControl() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  if (rec->view.RedrawOn) {
    InvalidateRect(g_current.window, nullptr, TRUE);
  } else {
    rec->view.RepaintPending = 1;
  }
}

void InvalidateStrip(const RECT& strip) noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  if (rec->view.RedrawOn) {
    InvalidateRect(g_current.window, &strip, FALSE);
  } else {
    rec->view.RepaintPending = 1;
  }
}

void DeleteAllRows() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  rec->rows.block.Free();
  rec->rows.count = 0;
  rec->rows.bytesInUse = 0;
  FreeRowTables(rec->rows.tables);
}

void ResizeRowPrefixes(bool widen) noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr || rec->rows.count != 0) return;
  rec->rows.recordLength = widen ? rec->rows.recordLength + 4 : rec->rows.recordLength - 4;
}

void RecountEditableColumns() noexcept {}
void DropDownGrid(bool) noexcept {}
bool WholeRowsSizeCorrection(int, int) noexcept { return false; }
void RefillRowWindowAtTop() noexcept {}

void LimitBottomRow() noexcept {
  InstanceRecord* rec = Cur();
  if (rec != nullptr && rec->view.BottomRow > rec->view.TopRow + rec->view.PageRows - 1) {
    rec->view.BottomRow = rec->view.TopRow + rec->view.PageRows - 1;
  }
}

void EndMouseDrag() noexcept {}
void EndColumnSetupMode() noexcept {}

int SetupFromResource(HINSTANCE, const char*, HWND) noexcept { return LCERR_NORESOURCE; }

int DetectDesignHost(HWND) noexcept { return 0; }
int TakeOverConfiguration(HWND) noexcept { return 0; }
int HandOverConfiguration(HWND) noexcept { return 0; }
void RememberDesignedDialog(HWND) noexcept {}

}  // namespace lattice
