// The design-time column set-up mode: while a dialog editor hosts the grid, the right button
// switches the grid into a mode in which it receives the mouse itself (the editor's window
// procedure is set aside and the mouse captured and confined to the grid), column borders can
// be dragged, and a double click opens the column set-up dialog of the column under the pointer.
#include <windows.h>

#include <cstring>

#include "designtime/column_setup.h"
#include "frame/current.h"
#include "frame/library.h"
#include "interaction/input.h"
#include "interaction/mouse.h"
#include "lattice.h"
#include "view/hit_test.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

constexpr UINT kLoupeboxSetup = WM_USER + 221;  // to a "Loupebox" parent, wParam = column

}  // namespace

void EnterSetupMode() noexcept {
  InstanceRecord* rec = Cur();
  HWND window = g_current.window;
  const auto installed = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  if (installed != LatticeWndFn) {
    rec->SavedWndProc = installed;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LatticeWndFn));
  }
  rec->SetupMode = 1;
  ConfineToClient();
  SetCapture(window);
  // Putting the cursor where it is makes the system ask for its shape again.
  POINT p;
  GetCursorPos(&p);
  SetCursorPos(p.x, p.y);
}

void LeaveSetupMode() noexcept {
  InstanceRecord* rec = Cur();
  HWND window = g_current.window;
  rec->SetupMode = 0;  // first: releasing the capture must not end the mode a second time
  ClipCursor(nullptr);
  ReleaseOwnCapture();
  if ((rec = Cur()) == nullptr) return;
  if (rec->SavedWndProc != nullptr) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(rec->SavedWndProc));
    rec->SavedWndProc = nullptr;
  }
  SetCursor(g_library.arrowCursor);
}

void EndColumnSetupMode() noexcept {
  const InstanceRecord* rec = Cur();
  if (rec != nullptr && rec->SetupMode) LeaveSetupMode();
}

void ToggleSetupMode() noexcept {
  if (Cur()->SetupMode) {
    LeaveSetupMode();
  } else {
    EnterSetupMode();
  }
}

void SetupDoubleClick(int x, int y) noexcept {
  InstanceRecord* rec = Cur();
  uint16_t col = 0;
  if (rec->columns.count > 0) {
    HitResult hit;
    {
      CurrentLayout layout;
      hit = HitTest(layout.get(), x, y);
    }
    if (hit.zone == LCHT_NOWHERE) return;
    // The label column is passed on as it is: the set-up dialog opens for columns only.
    col = hit.col;
  }
  HWND window = g_current.window;
  LeaveSetupMode();
  HWND parent = GetParent(window);
  char cls[20] = {};
  if (parent != nullptr) GetClassNameA(parent, cls, sizeof cls);
  if (std::strcmp(cls, "Loupebox") == 0) {
    SendMessageA(parent, kLoupeboxSetup, col, 0);
  } else {
    OpenColumnSetup(parent, window, col);
  }
  if (Cur() != nullptr && IsWindow(window) && Cur()->DesignMode) EnterSetupMode();
}

}  // namespace lattice
