// Stash windows: hidden children that park a control's configuration while a dialog editor
// re-creates the control's window. Extra data: see designtime/stash.h.
#include "designtime/stash.h"

#include "frame/config_handles.h"
#include "frame/library.h"
#include "lattice.h"

namespace lattice {

// Keeps a configuration alive between the end of one control window and the start of the next.
// ParkConfiguration creates the stash, moves the handle into its extra bytes and posts a message
// that StashProc answers by marking the stash confirmed; ReadStash gives the whole record back.
// When a stash is destroyed, StashProc frees the handle it still has, but only if that handle is
// live and no window holds it, so a configuration already attached to a new control survives.
void FreeParkedConfig(ConfigHandle handle) noexcept {
  if (handle != 0 && IsLiveConfig(handle) && ConfigHolder(handle) == nullptr) FreeConfig(handle);
}

StashData ReadStash(HWND stash) noexcept {
  StashData d;
  d.config = static_cast<uint32_t>(GetWindowLongA(stash, kStashConfig));
  d.style = static_cast<uint32_t>(GetWindowLongA(stash, kStashStyle));
  // The words come back unsigned; the 16-bit cast restores the sign, so a left edge of -5, stored
  // as 65531, reads as -5 again.
  d.left = static_cast<int16_t>(GetWindowWord(stash, kStashLeft));
  d.top = static_cast<int16_t>(GetWindowWord(stash, kStashTop));
  d.width = static_cast<int16_t>(GetWindowWord(stash, kStashWidth));
  d.height = static_cast<int16_t>(GetWindowWord(stash, kStashHeight));
  d.confirmed = static_cast<uint32_t>(GetWindowLongA(stash, kStashConfirmed));
  // Window handles have 32 significant bits, so a LONG holds one; widening through LONG_PTR
  // extends the sign.
  d.control = reinterpret_cast<HWND>(static_cast<LONG_PTR>(GetWindowLongA(stash, kStashControl)));
  return d;
}

HWND CreateStash(HWND control) noexcept {
  HWND parent = GetParent(control);
  HWND grand = parent != nullptr ? GetParent(parent) : nullptr;
  // A child of the parent would be destroyed along with the parent, so the stash goes one level
  // higher.
  if (grand == nullptr) return nullptr;
  HWND stash = CreateWindowExA(0, LATTICE_STASHCLASS, "", WS_CHILD | WS_DISABLED, 0, 0, 0, 0,
                               grand, reinterpret_cast<HMENU>(kStashId), g_library.instance,
                               nullptr);
  if (stash == nullptr) return nullptr;
  RECT r = {};
  GetWindowRect(control, &r);
  // Maps both corners of the rectangle, counted as two points, from screen to parent client
  // coordinates.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) &
                      ~static_cast<DWORD>(WS_VISIBLE | WS_GROUP | WS_TABSTOP);
  SetWindowLongA(stash, kStashStyle, static_cast<LONG>(style));
  SetWindowWord(stash, kStashLeft, static_cast<WORD>(r.left));
  SetWindowWord(stash, kStashTop, static_cast<WORD>(r.top));
  SetWindowWord(stash, kStashWidth, static_cast<WORD>(r.right - r.left));
  SetWindowWord(stash, kStashHeight, static_cast<WORD>(r.bottom - r.top));
  SetWindowLongA(stash, kStashConfirmed, 0);
  SetWindowLongA(stash, kStashControl, static_cast<LONG>(reinterpret_cast<LONG_PTR>(control)));
  return stash;
}

bool ParkConfiguration(HWND control) noexcept {
  HWND stash = CreateStash(control);
  if (stash == nullptr) return false;
  // Detaching waits until the stash exists, because after a failed creation there would be nowhere
  // to put the handle.
  const ConfigHandle handle = DetachConfig(control);
  SetWindowLongA(stash, kStashConfig, static_cast<LONG>(handle));
  // Posted, not sent, so the confirmation arrives only when the thread gets back to its message
  // queue.
  PostMessageA(stash, kStashConfirm, 0, static_cast<LPARAM>(handle));
  return true;
}

void DestroyStash(HWND stash) noexcept { DestroyWindow(stash); }

}  // namespace lattice

extern "C" LRESULT CALLBACK StashProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  switch (msg) {
    case WM_CREATE:
      SetWindowLongA(hwnd, kStashConfig, 0);
      return 0;
    case WM_DESTROY: {
      const ConfigHandle held = static_cast<ConfigHandle>(GetWindowLongA(hwnd, kStashConfig));
      // The handle is cleared before it is freed, so the extra data does not name a configuration
      // that is gone.
      SetWindowLongA(hwnd, kStashConfig, 0);
      FreeParkedConfig(held);
      return 0;
    }
    case kStashConfirm:
      // A confirmation counts only for the handle the stash holds now; one posted for an earlier
      // handle is ignored.
      if (static_cast<uint32_t>(lParam) ==
          static_cast<uint32_t>(GetWindowLongA(hwnd, kStashConfig))) {
        SetWindowLongA(hwnd, kStashConfirmed, 1);
      }
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}
