// Notifications: the one path by which the control tells its parent what happened, and the
// notification context the parent reads and answers through messages.
#include <windows.h>

#include <cstring>

#include "frame/control.h"
#include "frame/current.h"
#include "lattice.h"

namespace lattice {

HWND NotifyTarget(HWND control) noexcept {
  char className[40] = {};
  GetClassNameA(control, className, sizeof className);
  if (std::strstr(className, "LatticeVBX") != nullptr) return control;
  return GetParent(control);
}

// The result is cleared before each notification and read back afterwards, so the answer comes
// only from LCM_SETNOTIFYRESULT. A notification raised while the parent handles another one of
// the same control keeps the outer answer: the outer result is put back when the inner
// notification returns.
int32_t Notify(int code) noexcept {
  HWND window = g_current.window;
  InstanceRecord* rec = CurForWindow();
  if (rec != nullptr && !rec->NotificationsOn) return 0;
  HWND target = NotifyTarget(window);
  if (target == nullptr) return 0;

  bool nested = false;
  int32_t outer = 0;
  if (rec != nullptr) {
    nested = rec->NotifyDepth > 0;
    outer = rec->NotifyResult;
    rec->NotifyResult = 0;
    ++rec->NotifyDepth;
  }
  const WPARAM wParam = MAKEWPARAM(LOWORD(GetWindowLongA(window, GWL_ID)), code);
  SendMessageA(target, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(window));

  // LCM_RESTORE may have put another record in place meanwhile; it carries the bookkeeping over.
  rec = CurForWindow();
  if (rec == nullptr) return 0;
  const int32_t answer = rec->NotifyResult;
  if (rec->NotifyDepth > 0) --rec->NotifyDepth;
  if (nested) rec->NotifyResult = outer;
  return answer;
}

LRESULT SetNotifyResult(int32_t answer) noexcept {
  Cur()->NotifyResult = answer;
  return 0;
}

LRESULT GetNotifyRow() noexcept { return Cur()->NotifyRow; }
LRESULT GetNotifyCol() noexcept { return Cur()->NotifyCol; }
LRESULT GetNotifyHit() noexcept { return Cur()->NotifyHit; }
LRESULT GetKeyCode() noexcept { return static_cast<LRESULT>(Cur()->KeyCode); }

LRESULT SetKeyCode(uint32_t key) noexcept {
  Cur()->KeyCode = key;
  return 0;
}

}  // namespace lattice
