// Design hosts: recognising the dialog editor by its module file name, and handing a control's
// configuration from a dying window to the next one (by window text, by position in a rebuilt
// dialog, or through stash windows).
#include "designtime/design_host.h"

#include <cstring>

#include "designtime/stash.h"
#include "frame/config_handles.h"
#include "lattice.h"

namespace lattice {

namespace {

HWND g_designedDialog = nullptr;

HWND Topmost(HWND window) noexcept {
  HWND top = window;
  for (HWND up = GetParent(top); up != nullptr; up = GetParent(up)) top = up;
  return top;
}

bool IsStash(HWND window) noexcept { return HasClass(window, LATTICE_STASHCLASS); }

HWND NextStash(HWND from) noexcept {
  for (HWND w = from; w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (IsStash(w)) return w;
  }
  return nullptr;
}

HWND FirstChildStash(HWND parent) noexcept {
  return parent != nullptr ? NextStash(GetWindow(parent, GW_CHILD)) : nullptr;
}

// The first stash window for a control: among its grandparent's children, or (workshop) among
// the topmost window's.
HWND FirstStash(HWND control, int kind) noexcept {
  HWND parent = GetParent(control);
  HWND stash = FirstChildStash(parent != nullptr ? GetParent(parent) : nullptr);
  if (stash == nullptr && kind == kWorkshopHost) stash = FirstChildStash(Topmost(control));
  return stash;
}

bool Matches(HWND stash, HWND control, int kind) noexcept {
  const StashData s = ReadStash(stash);
  if (!s.confirmed) return true;
  RECT r = {};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  const int now[4] = {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
                      static_cast<int16_t>(r.right - r.left),
                      static_cast<int16_t>(r.bottom - r.top)};
  const int kept[4] = {s.left, s.top, s.width, s.height};
  for (int i = 0; i < 4; ++i) {
    const int diff = now[i] - kept[i];
    if (diff == 0) continue;
    if (kind == kDialogHost && (diff == 1 || diff == -1)) continue;
    return false;
  }
  return true;
}

// Moves a configuration from one window to another; the receiver's own record, if any, goes.
// Only a live handle the sender really holds is moved.
bool MoveConfig(HWND from, HWND to) noexcept {
  const ConfigHandle handle = WindowConfig(from);
  if (handle == 0 || !IsLiveConfig(handle) || ConfigHolder(handle) != from) return false;
  DetachConfig(from);
  const ConfigHandle held = WindowConfig(to);
  if (held != 0 && ConfigHolder(held) == to) {
    DetachConfig(to);
    FreeConfig(held);
  }
  AttachConfig(to, handle);
  InvalidateRect(to, nullptr, TRUE);
  return true;
}

// A grid control of this process (windows of other processes hold handles that mean nothing
// here).
bool IsGrid(HWND window) noexcept {
  if (window == nullptr || !HasClass(window, LATTICE_CLASS)) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

// The child at position `index` of a parent, windows of class "Drag" not counted.
HWND ChildAt(HWND parent, int index) noexcept {
  for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (HasClass(w, "Drag")) continue;
    if (index-- == 0) return w;
  }
  return nullptr;
}

// Hand-over into a rebuilt dialog: the counterpart at the same position among the children of
// another dialog beside the control's parent.
bool HandOverToRebuiltDialog(HWND control) noexcept {
  HWND parent = GetParent(control);
  if (parent == nullptr) return false;
  int index = 0;
  for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr && w != control;
       w = GetWindow(w, GW_HWNDNEXT)) {
    if (!HasClass(w, "Drag")) ++index;
  }
  HWND owner = GetParent(parent);
  for (HWND d = GetWindow(parent, GW_HWNDFIRST); d != nullptr; d = GetWindow(d, GW_HWNDNEXT)) {
    if (d == parent || !HasClass(d, "#32770") || GetParent(d) != owner) continue;
    HWND counterpart = ChildAt(d, index);
    if (IsGrid(counterpart) && counterpart != control) return MoveConfig(control, counterpart);
  }
  return false;
}

}  // namespace

bool HasClass(HWND window, const char* name) noexcept {
  char cls[64] = {};
  if (GetClassNameA(window, cls, sizeof cls) == 0) return false;
  return lstrcmpiA(cls, name) == 0;
}

int HostKindOfModule(const char* path, const char* windowText) noexcept {
  if (path == nullptr) return kNoHost;
  // The file's own name: after the last backslash, slash or colon, without its extension.
  const char* base = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
  }
  char name[9] = {};
  size_t len = std::strlen(base);
  const char* dot = std::strrchr(base, '.');
  if (dot != nullptr) len = static_cast<size_t>(dot - base);
  if (len > 8) len = 8;
  for (size_t i = 0; i < len; ++i) {
    const char c = base[i];
    name[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (std::strcmp(name, "WORKSHOP") == 0) return kWorkshopHost;
  if (std::strcmp(name, "DIALOG") == 0) return kDialogHost;
  if (std::strcmp(name, "DLGEDIT") == 0) return kDlgEditHost;
  if (std::strcmp(name, "PGWB") == 0 || std::strcmp(name, "VWPAINT") == 0 ||
      std::strcmp(name, "VP") == 0 || std::strcmp(name, "APSTUDIO") == 0) {
    return kNotifyHost;
  }
  if (std::strcmp(name, "VB") == 0) {
    return windowText != nullptr && std::strcmp(windowText, LATTICE_DESIGNTEXT) == 0 ? kNotifyHost
                                                                                     : kNoHost;
  }
  return kNoHost;
}

int DetectDesignHost(HWND window) noexcept {
  if (window == nullptr || !IsWindow(window)) return kNoHost;
  HWND top = Topmost(window);
  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(top, GWLP_HINSTANCE));
  char path[MAX_PATH + 1] = {};
  if (GetModuleFileNameA(module, path, MAX_PATH) == 0) return kNoHost;
  char text[79] = {};
  GetWindowTextA(window, text, sizeof text);
  return HostKindOfModule(path, text);
}

HWND FindGridByText(HWND level, const char* text) noexcept {
  if (level == nullptr) return nullptr;
  for (HWND d = GetWindow(level, GW_HWNDFIRST); d != nullptr; d = GetWindow(d, GW_HWNDNEXT)) {
    if (!HasClass(d, "#32770")) continue;
    for (HWND c = GetWindow(d, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!IsGrid(c)) continue;
      char other[100] = {};
      GetWindowTextA(c, other, sizeof other);
      if (std::strcmp(other, text) == 0) return c;
    }
  }
  return nullptr;
}

int TakeOverConfiguration(HWND window) noexcept {
  const int kind = DetectDesignHost(window);
  if (kind == kNoHost || kind == kNotifyHost) return 0;
  HWND parent = GetParent(window);

  if (kind == kDlgEditHost && parent != nullptr) {
    char text[80] = {};
    GetWindowTextA(window, text, sizeof text);
    // Finding the new window itself means no other window has its text: the stash windows
    // are asked next.
    HWND other = FindGridByText(parent, text);
    if (other != nullptr && other != window) {
      if (WindowConfig(other) == 0) return 0;
      if (MoveConfig(other, window)) return 1;
    }
  }

  if (kind == kWorkshopHost && parent != nullptr && HasClass(parent, "#32770")) {
    // The new window waits, without a record, for the configuration of the window it replaces.
    HWND stash = CreateStash(window);
    if (stash != nullptr) {
      PostMessageA(stash, kStashConfirm, 0, 0);
      return 1;
    }
  }

  for (HWND s = FirstStash(window, kind); s != nullptr; s = NextStash(GetWindow(s, GW_HWNDNEXT))) {
    if (!Matches(s, window, kind)) continue;
    const ConfigHandle handle = static_cast<ConfigHandle>(GetWindowLongA(s, kStashConfig));
    if (handle == 0 || !IsLiveConfig(handle) || ConfigHolder(handle) != nullptr) continue;
    const uint32_t saved = ReadStash(s).style;
    SetWindowLongA(s, kStashConfig, 0);
    AttachConfig(window, handle);
    const uint32_t style = static_cast<uint32_t>(SendMessageA(window, LCM_GETSTYLE, 0, 0));
    SendMessageA(window, LCM_SETSTYLE, 0, static_cast<LPARAM>((style & 0xFFFF0000u) | (saved & 0xFFFFu)));
    DestroyStash(s);
    return 1;
  }

  // No stash matches: the kept configurations are stale.
  for (HWND s = FirstStash(window, kind); s != nullptr;) {
    HWND next = NextStash(GetWindow(s, GW_HWNDNEXT));
    DestroyStash(s);
    s = next;
  }
  return 0;
}

int HandOverConfiguration(HWND window) noexcept {
  if (WindowConfig(window) == 0) return 0;
  const int kind = DetectDesignHost(window);
  if (kind == kDlgEditHost && HandOverToRebuiltDialog(window)) return 1;
  if (kind == kWorkshopHost) {
    HWND top = Topmost(window);
    for (HWND s = FirstChildStash(top); s != nullptr;) {
      HWND next = NextStash(GetWindow(s, GW_HWNDNEXT));
      SetWindowLongA(s, kStashConfirmed, 1);
      const StashData d = ReadStash(s);
      // The waiting control must still be a grid without a configuration of its own.
      if (Matches(s, window, kind) && d.config == 0 && d.control != window && IsWindow(d.control) &&
          IsGrid(d.control) && WindowConfig(d.control) == 0 && MoveConfig(window, d.control)) {
        DestroyStash(s);
        return 1;
      }
      s = next;
    }
  }
  if (kind == kDialogHost || kind == kDlgEditHost || kind == kWorkshopHost) {
    return ParkConfiguration(window) ? 1 : 0;
  }
  return 0;
}

void RememberDesignedDialog(HWND dialog) noexcept { g_designedDialog = dialog; }

HWND DesignedDialog() noexcept {
  return g_designedDialog != nullptr && IsWindow(g_designedDialog) ? g_designedDialog : nullptr;
}

}  // namespace lattice
