// Configuration handles: the opaque 32-bit values that stand for instance records in window long
// 0, in snapshots and in what "CUSTCNTL_NOTIFY" detaches and attaches.
//
// A handle names a slot of the library's handle table and that slot's generation, so a value the
// library did not hand out, or one already freed, is recognised and refused instead of being
// dereferenced. Each record is either held by one window (its window long 0) or detached
// (a snapshot, or a configuration a design host took out of a window). Locks are counted; freeing
// a record that a running message still has locked only retires its handle, and the record goes
// when the last lock is released.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "frame/instance.h"

namespace lattice {

using ConfigHandle = uint32_t;

// Hands out a handle for a new record (detached); 0 when the table cannot grow.
ConfigHandle NewConfig(std::unique_ptr<InstanceRecord> record) noexcept;

// The record of a live handle, lock count + 1; null for a handle that is not live.
InstanceRecord* LockConfig(ConfigHandle handle) noexcept;
void UnlockConfig(ConfigHandle handle) noexcept;
// Locks of a handle's record, also of a retired handle whose record is still locked.
uint32_t ConfigLockCount(ConfigHandle handle) noexcept;
// Adds locks held by message frames that moved over to this handle (LCM_RESTORE).
void AddConfigLocks(ConfigHandle handle, uint32_t locks) noexcept;

bool IsLiveConfig(ConfigHandle handle) noexcept;
// The window whose long 0 holds the handle, or null while it is detached.
HWND ConfigHolder(ConfigHandle handle) noexcept;
void SetConfigHolder(ConfigHandle handle, HWND window) noexcept;

// Release of a configuration: retires the handle and frees the record with everything it owns
// (at the last unlock if it is locked now). False for a handle that was not live.
bool FreeConfig(ConfigHandle handle) noexcept;
// As FreeConfig, but for LCM_RESTORE, which has moved every frame that held the record over to
// the restored one: the handle is retired at once and its locks forgotten, and the record itself
// is freed when no message of any control is running any more (ReleaseRetiredRecords), so that a
// handler which still holds a pointer into it across the notification works on intact memory.
bool RetireConfig(ConfigHandle handle) noexcept;
// Frees the records RetireConfig kept; called when the outermost message frame ends.
void ReleaseRetiredRecords() noexcept;

// Stores a handle into a window's long 0 and records the window as its holder; the handle that
// was there loses its holder.
void AttachConfig(HWND window, ConfigHandle handle) noexcept;
// Takes the handle out of window long 0 (which becomes 0) and answers it.
ConfigHandle DetachConfig(HWND window) noexcept;
inline ConfigHandle WindowConfig(HWND window) noexcept {
  return static_cast<ConfigHandle>(GetWindowLongA(window, 0));
}
// A live window that holds a grid control's instance record (also a window of a class derived
// from MKLattice).
bool IsGridWindow(HWND window) noexcept;

}  // namespace lattice
