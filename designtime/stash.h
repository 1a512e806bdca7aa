// Stash windows (class LCStash): a hidden, disabled, zero-sized child of a control's grandparent
// that parks the control's configuration while a dialog editor re-creates the control's window.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/config_handles.h"

namespace lattice {

// Extra data of a stash window (24 bytes).
enum StashOffset {
  kStashConfig = 0,     // 32: handle of the parked configuration, 0 when none
  kStashStyle = 4,      // 32: the control's style without WS_VISIBLE, WS_GROUP, WS_TABSTOP
  kStashLeft = 8,       // 16 each: the control's place in its parent's client coordinates
  kStashTop = 10,
  kStashWidth = 12,     // 16 each: its size
  kStashHeight = 14,
  kStashConfirmed = 16, // 32: 1 once the stash's confirmation message came back
  kStashControl = 20    // 32: the control the stash was made for
};
constexpr int kStashId = 0x4242;
constexpr UINT kStashConfirm = WM_USER + 1;  // lParam = the parked configuration

struct StashData {
  uint32_t config = 0;
  uint32_t style = 0;
  int left = 0, top = 0, width = 0, height = 0;
  uint32_t confirmed = 0;
  HWND control = nullptr;
};
StashData ReadStash(HWND stash) noexcept;

// A new stash for the control, filled with its style, place and size (configuration 0, fresh);
// null when it cannot be created (the control has no grandparent, or creation failed).
HWND CreateStash(HWND control) noexcept;
// Parks the control's configuration in a new stash and posts the confirmation; false when no
// stash could be made (the configuration stays with the control).
bool ParkConfiguration(HWND control) noexcept;
void DestroyStash(HWND stash) noexcept;
// Frees a detached configuration (one no window holds).
void FreeParkedConfig(ConfigHandle handle) noexcept;

}  // namespace lattice
