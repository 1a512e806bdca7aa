/*
 * Maps 32-bit handles to instance records through a table of slots. Creation packs a slot's index
 * and generation into the handle, and later calls compare that generation before they touch the
 * record. Freeing empties an unlocked slot at once, while a locked one stops being live and is
 * emptied by the unlock that brings its count to zero. Retiring parks the handle in a list that is
 * drained later. Attaching and detaching keep a window's long 0 and the slot's holder in step. The
 * table, the ring of free slots and the list are statics shared by all these calls.
 */
#include "frame/config_handles.h"

#include <new>
#include <vector>

#include "frame/diagnostics.h"

namespace lattice {

namespace {

// handle = 0x40000000 | generation (14 bits) << 16 | slot index + 1 (16 bits).
constexpr uint32_t kTag = 0x40000000u;
constexpr uint32_t kGenerationMask = 0x3FFFu;
// The low 16 bits hold index + 1, so indexes run from 0 to 0xFFFE and a zero there names no slot.
constexpr uint32_t kMaxSlots = 0xFFFFu;

struct Slot {
  InstanceRecord* record = nullptr;  // live record, or a retired one still locked
  uint32_t generation = 1;
  uint32_t locks = 0;
  bool live = false;                 // the handle is valid
  HWND holder = nullptr;
};

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}
// Freed slots wait in a ring and are reused oldest first, and only once enough are waiting, so
// a stale handle would need thousands of reuses of its slot to collide with a live one.
constexpr uint32_t kReuseAfter = 1024;
struct FreeRing {
  // One place more than there can be slots; a slot waits here at most once, so a push cannot
  // overtake the head.
  uint16_t index[kMaxSlots + 1];
  uint32_t head = 0;
  uint32_t count = 0;
  void Push(uint32_t i) noexcept {
    index[(head + count) % (kMaxSlots + 1)] = static_cast<uint16_t>(i);
    ++count;
  }
  // Needs count > 0, which both calls in NewConfig check first.
  uint32_t Pop() noexcept {
    const uint32_t i = index[head];
    head = (head + 1) % (kMaxSlots + 1);
    --count;
    return i;
  }
};
FreeRing& FreeSlots() {
  static FreeRing ring;
  return ring;
}

ConfigHandle MakeHandle(uint32_t index, uint32_t generation) {
  // Index 0 with generation 1 gives 0x40000000 | 0x10000 | 1 = 0x40010001.
  return kTag | ((generation & kGenerationMask) << 16) | (index + 1);
}

Slot* Find(ConfigHandle handle) noexcept {
  if ((handle & 0xC0000000u) != kTag) return nullptr;
  const uint32_t index = (handle & 0xFFFFu);
  if (index == 0 || index > Slots().size()) return nullptr;
  Slot& slot = Slots()[index - 1];
  if (!slot.live || ((handle >> 16) & kGenerationMask) != (slot.generation & kGenerationMask)) {
    return nullptr;
  }
  return &slot;
}

// The slot of a handle, also while it is retired but its record still locked.
Slot* FindHeld(ConfigHandle handle) noexcept {
  if ((handle & 0xC0000000u) != kTag) return nullptr;
  const uint32_t index = handle & 0xFFFFu;
  if (index == 0 || index > Slots().size()) return nullptr;
  Slot& slot = Slots()[index - 1];
  if (((handle >> 16) & kGenerationMask) != (slot.generation & kGenerationMask)) return nullptr;
  return slot.record != nullptr ? &slot : nullptr;
}

// Raising the generation before the slot goes back into the ring makes handles of the old record
// fail the comparison once the slot is reused.
void Recycle(Slot& slot, uint32_t index) noexcept {
  delete slot.record;
  slot.record = nullptr;
  slot.locks = 0;
  slot.holder = nullptr;
  ++slot.generation;
  FreeSlots().Push(index);
}

uint32_t IndexOf(const Slot& slot) {
  return static_cast<uint32_t>(&slot - Slots().data());
}

}  // namespace

ConfigHandle NewConfig(std::unique_ptr<InstanceRecord> record) noexcept {
  if (!record) return 0;
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  const bool mayGrow = slots.size() < kMaxSlots;
  // With room to grow, 1023 waiting slots still lead to a new slot and 1024 to reuse; a full table
  // reuses whatever is waiting.
  if (free.count > 0 && (free.count >= kReuseAfter || !mayGrow)) {
    index = free.Pop();
  } else {
    bool grown = false;
    if (mayGrow) {
      try {
        slots.emplace_back();
        grown = true;
      } catch (const std::bad_alloc&) {
      }
    }
    if (grown) {
      index = static_cast<uint32_t>(slots.size() - 1);
    } else if (free.count > 0) {
      index = free.Pop();
    } else {
      // The record has not been released yet, so the parameter destroys it on this return.
      return 0;
    }
  }
  // Taken after the growth, because emplace_back may move the slots; a Slot pointer must not be
  // kept across NewConfig.
  Slot& slot = slots[index];
  slot.record = record.release();
  slot.locks = 0;
  slot.live = true;
  slot.holder = nullptr;
  ++g_diag.liveConfigHandles;
  return MakeHandle(index, slot.generation);
}

InstanceRecord* LockConfig(ConfigHandle handle) noexcept {
  Slot* slot = Find(handle);
  if (slot == nullptr) return nullptr;
  ++slot->locks;
  return slot->record;
}

void UnlockConfig(ConfigHandle handle) noexcept {
  // Not Find: the handle may have been freed while this lock was held, and the last unlock must
  // still reach the record.
  Slot* slot = FindHeld(handle);
  if (slot == nullptr || slot->locks == 0) return;
  if (--slot->locks == 0 && !slot->live) Recycle(*slot, IndexOf(*slot));
}

uint32_t ConfigLockCount(ConfigHandle handle) noexcept {
  Slot* slot = FindHeld(handle);
  return slot != nullptr ? slot->locks : 0;
}

void AddConfigLocks(ConfigHandle handle, uint32_t locks) noexcept {
  if (Slot* slot = Find(handle)) slot->locks += locks;
}

bool IsLiveConfig(ConfigHandle handle) noexcept { return Find(handle) != nullptr; }

HWND ConfigHolder(ConfigHandle handle) noexcept {
  Slot* slot = Find(handle);
  return slot != nullptr ? slot->holder : nullptr;
}

void SetConfigHolder(ConfigHandle handle, HWND window) noexcept {
  if (Slot* slot = Find(handle)) slot->holder = window;
}

bool FreeConfig(ConfigHandle handle) noexcept {
  Slot* slot = Find(handle);
  if (slot == nullptr) return false;
  slot->live = false;
  slot->holder = nullptr;
  --g_diag.liveConfigHandles;
  if (slot->locks == 0) Recycle(*slot, IndexOf(*slot));
  return true;
}

namespace {
std::vector<ConfigHandle>& Retired() {
  static std::vector<ConfigHandle> retired;
  return retired;
}
}  // namespace

bool RetireConfig(ConfigHandle handle) noexcept {
  Slot* slot = FindHeld(handle);
  if (slot == nullptr) return false;
  // A handle freed earlier but still locked also gets here, and FreeConfig has already counted it
  // out.
  if (slot->live) --g_diag.liveConfigHandles;
  slot->live = false;
  slot->holder = nullptr;
  slot->locks = 1;  // held by the retirement until it is released
  try {
    Retired().push_back(handle);
  } catch (const std::bad_alloc&) {
    Recycle(*slot, IndexOf(*slot));  // nothing to keep it with: freed now, as before
  }
  return true;
}

void ReleaseRetiredRecords() noexcept {
  auto& retired = Retired();
  while (!retired.empty()) {
    const ConfigHandle handle = retired.back();
    retired.pop_back();
    // Gone already when a stray unlock released the last lock.
    if (Slot* slot = FindHeld(handle)) Recycle(*slot, IndexOf(*slot));
  }
}

void AttachConfig(HWND window, ConfigHandle handle) noexcept {
  const ConfigHandle previous = WindowConfig(window);
  // The holder is cleared only if it is this window, as the handle may have been attached
  // elsewhere since.
  if (previous != handle && ConfigHolder(previous) == window) SetConfigHolder(previous, nullptr);
  SetWindowLongA(window, 0, static_cast<LONG>(handle));
  SetConfigHolder(handle, window);
}

ConfigHandle DetachConfig(HWND window) noexcept {
  const ConfigHandle handle = WindowConfig(window);
  SetWindowLongA(window, 0, 0);
  if (ConfigHolder(handle) == window) SetConfigHolder(handle, nullptr);
  return handle;
}

bool IsGridWindow(HWND window) noexcept {
  if (window == nullptr || !IsWindow(window)) return false;
  const ConfigHandle handle = WindowConfig(window);
  // Long 0 of a foreign window can hold any value, so the slot must name this window as its holder
  // too.
  return handle != 0 && ConfigHolder(handle) == window;
}

}  // namespace lattice
