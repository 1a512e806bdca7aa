// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"

#include "frame/current.h"
#include "model/row_attributes.h"
#include "lattice.h"

namespace lattice {

void RecomputeLayout() noexcept {}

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

void RepaintAll(bool) noexcept { InvalidateControl(); }

int32_t RedrawRow(int32_t, bool, bool) noexcept {
  InvalidateControl();
  return 0;
}

int32_t RedrawCol(uint16_t, bool, bool) noexcept {
  InvalidateControl();
  return 0;
}

int32_t RedrawCell(int32_t, uint16_t, bool) noexcept {
  InvalidateControl();
  return 0;
}

void RedrawColRange(uint16_t, uint16_t, bool) noexcept { InvalidateControl(); }

void RowInserted(int32_t) noexcept {
  RecomputeLayout();
  InvalidateControl();
}

void RowDeleting(int32_t) noexcept {}

void RowDeleted(int32_t) noexcept {
  RecomputeLayout();
  InvalidateControl();
}

void SortAllRows() noexcept {}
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
void EndEditForMove() noexcept {}
void CancelPressStates() noexcept {}

int SetupFromResource(HINSTANCE, const char*, HWND) noexcept { return LCERR_NORESOURCE; }

int DetectDesignHost(HWND) noexcept { return 0; }
int TakeOverConfiguration(HWND) noexcept { return 0; }
int HandOverConfiguration(HWND) noexcept { return 0; }
void RememberDesignedDialog(HWND) noexcept {}

}  // namespace lattice
