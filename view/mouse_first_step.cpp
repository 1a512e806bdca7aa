// The first step of every mouse button press and double click: what lies under the point, the
// notification with row, column and zone as its context, and the parent's veto. What a click
// then does belongs to the mouse handling (MouseButtonAfterHit).
#include <windows.h>

#include "frame/control.h"
#include "frame/current.h"
#include "interaction/input.h"
#include "lattice.h"
#include "model/virtual_messages.h"
#include "view/hit_test.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

int NotificationOf(UINT msg) noexcept {
  switch (msg) {
    case WM_LBUTTONDOWN: return LCN_LBUTTONDOWN;
    case WM_LBUTTONDBLCLK: return LCN_DBLCLK;
    case WM_RBUTTONDOWN: return LCN_RBUTTONDOWN;
    case WM_RBUTTONDBLCLK: return LCN_RBUTTONDBLCLK;
    default: return 0;
  }
}

// The row as the parent sees it: its record key in virtual mode with record keys.
int32_t NotifiedRow(int32_t row) noexcept { return row >= 0 && IsVirtualMode() ? VirtualKeyAt(row) : row; }

}  // namespace

LRESULT OnMouseButton(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK;
  InstanceRecord* rec = Cur();
  if (!(right && rec->DesignMode)) {
    HitResult hit;
    {
      CurrentLayout layout;
      hit = HitTest(layout.get(), x, y);
    }
    rec->NotifyRow = NotifiedRow(hit.row);
    rec->NotifyCol = hit.col;
    rec->NotifyHit = hit.zone;
    if (Notify(NotificationOf(msg)) != 0) return 0;
    if (Cur() == nullptr || !IsWindow(window)) return 0;
  }
  if (MouseButtonAfterHit(msg, wParam, x, y)) return 0;
  return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace lattice
