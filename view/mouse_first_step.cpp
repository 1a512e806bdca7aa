// The first step of every mouse button press and double click: what lies under the point, the
// notification with row, column and zone as its context, and the parent's veto. What a click
// then does belongs to the mouse handling (MouseButtonAfterHit).
#include <windows.h>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/hooks.h"
#include "lattice.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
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
int32_t NotifiedRow(int32_t row) noexcept {
  const InstanceRecord* rec = Cur();
  if (row < 0 || !IsVirtualMode() || !rec->Keyed || static_cast<uint32_t>(row) >= rec->rows.count) return row;
  const RowAttributeRecord* a =
      AttributeRecord(rec->rows.tables, RowAttributeNumber(rec->rows, static_cast<uint32_t>(row)));
  return a != nullptr ? static_cast<int32_t>(a->key) : 0;
}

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
