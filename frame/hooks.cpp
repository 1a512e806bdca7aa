// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"

#include "frame/current.h"
#include "model/row_attributes.h"
#include "lattice.h"
#include "model/virtual_messages.h"

namespace lattice {

// Until the layout pass is bound: whole rows of the set row height (else 16 pixels) below the
// heading, then the virtual row window follows.
void RecomputeLayout() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  rec->view.RowHeight = rec->view.RowHeightSet > 0 ? rec->view.RowHeightSet : 16;
  const int data = rec->view.ClientHeight - rec->view.HeadingHeight;
  rec->view.PageRows = data > 0 ? data / rec->view.RowHeight : 0;
  VirtualLayoutStep();
}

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
  EndVirtualTable();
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

void ScrollDataRows(int) noexcept { InvalidateControl(); }

void SetVScrollPos(int row, bool) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr || (g_current.style & WS_VSCROLL) == 0) return;
  const bool fixed = (g_current.style & LCS_VIRTUALMEM) && (rec->OpenEnded || rec->Keyed);
  SetScrollPos(g_current.window, SB_VERT, fixed ? 50 : row, TRUE);
}

void UpdateVScrollRange(bool) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr || (g_current.style & WS_VSCROLL) == 0) return;
  if ((g_current.style & LCS_VIRTUALMEM) && (rec->OpenEnded || rec->Keyed)) {
    SetScrollRange(g_current.window, SB_VERT, 0, 100, TRUE);
  }
}

void UpdateHScrollRange(bool) noexcept {}
void ScrollToFirstColumn() noexcept {}
void MakeTopRowCurrent() noexcept {}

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

void PaintControl() noexcept { PaintDc paint(g_current.window); }

LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  return DefWindowProcA(window, WM_ERASEBKGND, wParam, lParam);
}

void DrawFocusMark(bool) noexcept {}
void EndMouseDrag() noexcept {}
void EndColumnSetupMode() noexcept {}

int SetupFromResource(HINSTANCE, const char*, HWND) noexcept { return LCERR_NORESOURCE; }

int DetectDesignHost(HWND) noexcept { return 0; }
int TakeOverConfiguration(HWND) noexcept { return 0; }
int HandOverConfiguration(HWND) noexcept { return 0; }
void RememberDesignedDialog(HWND) noexcept {}

}  // namespace lattice
