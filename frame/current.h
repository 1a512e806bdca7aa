// The current control: the window whose message is being handled, its style, its locked
// instance record and its column storage. Every handler reads these instead of passing them
// around. Messages nest (a parent's notification handler sends messages back to this or another
// control), so each lock pushes the pair it displaces on a stack of 99 entries and the unlock
// pops it again.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/config_handles.h"
#include "frame/instance.h"

namespace lattice {

// What a lock makes current and the stack saves: the instance and the window it was locked
// for. The column storage is the instance's own; "no column array" is a count of 0.
struct InstancePair {
  ConfigHandle handle = 0;
  InstanceRecord* instance = nullptr;
  ColumnStorage* columns = nullptr;
  HWND owner = nullptr;  // the window whose lock made the instance current
};

struct CurrentControl {
  HWND window = nullptr;
  DWORD style = 0;       // GWL_STYLE of window, re-read whenever window changes
  InstancePair pair;
};

constexpr int kMaxNesting = 99;

extern CurrentControl g_current;
extern InstancePair g_nestingStack[kMaxNesting];  // depth is g_diag.nestingDepth

// The current instance, or null.
inline InstanceRecord* Cur() noexcept { return g_current.pair.instance; }
// The current instance when it belongs to the current window (a message that does not lock runs
// with its caller's pair still current), else null.
inline InstanceRecord* CurForWindow() noexcept {
  return g_current.pair.owner == g_current.window ? g_current.pair.instance : nullptr;
}

// Locks the current window's record and makes it current; false (nothing pushed) at the nesting
// limit, without a record, or for a handle that is not live.
bool LockInstance() noexcept;
// Undoes the last successful lock: unlocks whatever record is current by now and pops the pair.
void UnlockInstance() noexcept;

// Lock for the life of the guard. Without a successful lock the caller's pair is made current
// again at the end, so a failed lock leaves nothing behind.
// The saved pair of a failed lock is kept in the guard, which is linked into a list so that
// LCM_RESTORE can patch it like the stack entries.
class FrameLock {
 public:
  FrameLock() noexcept;
  ~FrameLock();
  FrameLock(const FrameLock&) = delete;
  FrameLock& operator=(const FrameLock&) = delete;
  bool locked() const noexcept { return locked_; }

  // Every saved pair that holds `from` gets `to` (stack entries and failed-lock guards).
  static void ReplaceSaved(const InstancePair& from, const InstancePair& to) noexcept;

 private:
  InstancePair saved_;
  bool locked_;
  FrameLock* next_ = nullptr;
};

// Makes a window current for the life of the guard and restores the previous one (re-reading its
// style) afterwards.
class CurrentWindow {
 public:
  explicit CurrentWindow(HWND window) noexcept : previous_(g_current.window) { Set(window); }
  ~CurrentWindow() { Set(previous_); }
  CurrentWindow(const CurrentWindow&) = delete;
  CurrentWindow& operator=(const CurrentWindow&) = delete;

 private:
  static void Set(HWND window) noexcept {
    g_current.window = window;
    g_current.style = window != nullptr ? static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) : 0;
  }
  HWND previous_;
};

}  // namespace lattice
