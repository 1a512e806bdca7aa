#include "model/virtual_window.h"

#include <algorithm>
#include <cstring>

namespace lattice {

namespace {

constexpr uint32_t kPrefix = LC_ROWPREFIX;  // attribute number only: no selection word

uint32_t AttributeOf(const uint8_t* record) noexcept {
  uint32_t n;
  std::memcpy(&n, record, sizeof n);
  return n;
}

void SetAttributeOf(uint8_t* record, uint32_t n) noexcept { std::memcpy(record, &n, sizeof n); }

void ReverseRecords(uint8_t* p, size_t len, uint32_t lo, uint32_t hi) noexcept {
  while (lo + 1 < hi) {
    --hi;
    std::swap_ranges(p + lo * len, p + (lo + 1) * len, p + hi * len);
    ++lo;
  }
}

}  // namespace

void RowProvider::Send(RowRequestKind kind, RowRequest& request) {
  switch (kind) {
    case RowRequestKind::Row: GetRow(request); break;
    case RowRequestKind::First: GetFirst(request); break;
    case RowRequestKind::Last: GetLast(request); break;
    case RowRequestKind::Prev: GetPrev(request); break;
    case RowRequestKind::Next: GetNext(request); break;
    case RowRequestKind::Pos: GetPos(request); break;
  }
}

void VirtualHost::ReleaseAttributes(uint32_t) noexcept {}
int32_t VirtualHost::SetCellFlags(uint32_t&, uint16_t, uint16_t) noexcept {
  return LCERR_LOCKFAILED;
}
void VirtualHost::OperationStarting() noexcept {}
void VirtualHost::OperationFinished(const VirtualFinish&) noexcept {}

VirtualWindow::VirtualWindow(RowStorage& rows, RowProvider& source, VirtualHost& host) noexcept
    : rows_(rows), source_(source), host_(host) {}

VirtualWindow::~VirtualWindow() = default;

// ---------------------------------------------------------------------------------------------
// Slots, keys and the fetch routine

uint8_t* VirtualWindow::SlotRecord(uint32_t slot) noexcept {
  return rows_.block.data() + size_t{slot} * rows_.recordLength;
}
const uint8_t* VirtualWindow::SlotRecord(uint32_t slot) const noexcept {
  return rows_.block.data() + size_t{slot} * rows_.recordLength;
}

uint32_t VirtualWindow::KeyAtSlot(uint32_t slot) const noexcept {
  uint32_t key;
  std::memcpy(&key, keys_.data() + size_t{slot} * 4, 4);
  return key;
}
void VirtualWindow::SetKeyAtSlot(uint32_t slot, uint32_t key) noexcept {
  std::memcpy(keys_.data() + size_t{slot} * 4, &key, 4);
}

// One request into `record` (a free slot or the spare; slot = its FetchSlot value). The
// record's attribute number is set aside during the request, so that LCM_SETFETCHCELLFLAGS
// gives the arriving row a record of its own; a record the parent created for a row that then
// did not come is released rather than overwritten.
bool VirtualWindow::Fetch(RowRequestKind kind, uint32_t& reference, uint8_t* record,
                          uint32_t slot) noexcept {
  const uint32_t saved = AttributeOf(record);
  SetAttributeOf(record, 0);
  RowRequest request{-1, reference, record + kPrefix};
  uint8_t* const outerRecord = fetchRecord_;
  fetchSlot_ = slot;
  fetchRecord_ = record;
  ++inRequest_;
  source_.Send(kind, request);
  --inRequest_;
  fetchRecord_ = outerRecord;
  const uint32_t created = AttributeOf(record);
  if (request.status == 0) {
    if (saved) host_.ReleaseAttributes(saved);
    reference = request.key;
    return true;
  }
  if (created) host_.ReleaseAttributes(created);
  SetAttributeOf(record, saved);
  return false;
}

void VirtualWindow::ReleaseSlot(uint32_t slot) noexcept {
  uint8_t* record = SlotRecord(slot);
  const uint32_t n = AttributeOf(record);
  if (n) {
    SetAttributeOf(record, 0);
    host_.ReleaseAttributes(n);
  }
}

void VirtualWindow::ReleaseAll() noexcept {
  for (uint32_t i = 0; i < held_; ++i) ReleaseSlot(SlotOf(i));
  held_ = 0;
  base_ = 0;
}

void VirtualWindow::MoveSpareTo(uint32_t slot, uint32_t key) noexcept {
  std::memcpy(SlotRecord(slot), spare_.data(), rows_.recordLength);
  SetAttributeOf(spare_.data(), 0);
  SetKeyAtSlot(slot, key);
}

// Back to slot i = window row i: rotates the slots left by base_.
void VirtualWindow::Normalize() noexcept {
  if (base_ == 0 || slots_ == 0) return;
  const size_t len = rows_.recordLength;
  uint8_t* p = rows_.block.data();
  const uint32_t k = base_;
  if (k == 1 && spare_.size() >= len) {
    std::memcpy(spare_.data(), p, len);
    std::memmove(p, p + len, (slots_ - 1) * len);
    std::memcpy(p + (slots_ - 1) * len, spare_.data(), len);
  } else if (k == slots_ - 1 && spare_.size() >= len) {
    std::memcpy(spare_.data(), p + (slots_ - 1) * len, len);
    std::memmove(p + len, p, (slots_ - 1) * len);
    std::memcpy(p, spare_.data(), len);
  } else {
    ReverseRecords(p, len, 0, k);
    ReverseRecords(p, len, k, slots_);
    ReverseRecords(p, len, 0, slots_);
  }
  if (spare_.size() >= kPrefix) SetAttributeOf(spare_.data(), 0);
  uint32_t* keys = reinterpret_cast<uint32_t*>(keys_.data());
  std::rotate(keys, keys + k, keys + slots_);
  base_ = 0;
}

// Index mode: a row beyond the count raises it at once, so a nested query during the next
// request already sees it.
void VirtualWindow::ArrivedIndexRow(uint32_t key) noexcept {
  if (!keyed_ && key != 0xFFFFFFFFu && key + 1 > count_) count_ = key + 1;
}

uint32_t VirtualWindow::FillLimit() const noexcept {
  return openEnded_ ? slots_ : std::min(slots_, count_);
}

// The first row of a new window into the spare, then LCM_VGETNEXT after it until `limit` rows
// are placed or the parent runs out. Without a first row the window stays as it was, or is
// emptied (emptyWhenNone: the parent has no first row, so the table is empty).
uint32_t VirtualWindow::Reposition(RowRequestKind first, uint32_t reference, uint32_t limit,
                                   bool emptyWhenNone) noexcept {
  if (limit == 0) return 0;
  if (spare_.size() < rows_.recordLength && !spare_.Resize(rows_.recordLength)) return 0;
  if (!Fetch(first, reference, spare_.data(), kSpareSlot)) {
    if (emptyWhenNone) {
      ReleaseAll();
      top_ = 0;
    }
    return 0;
  }
  ReleaseAll();
  MoveSpareTo(0, reference);
  held_ = 1;
  top_ = reference;
  ArrivedIndexRow(reference);
  while (held_ < limit) {
    const uint32_t slot = held_;
    if (!Fetch(RowRequestKind::Next, reference, SlotRecord(slot), slot)) break;
    SetKeyAtSlot(slot, reference);
    ++held_;
    ArrivedIndexRow(reference);
  }
  return held_;
}

class VirtualWindow::OperationGuard {
 public:
  explicit OperationGuard(VirtualWindow& w) noexcept : w_(w) {
    w_.inOperation_ = true;
    if (!w_.busy_) w_.host_.OperationStarting();
  }
  ~OperationGuard() { w_.inOperation_ = false; }
  OperationGuard(const OperationGuard&) = delete;
  OperationGuard& operator=(const OperationGuard&) = delete;

 private:
  VirtualWindow& w_;
};

// The finishing step: the slots back in row order, the row count at least bottom + 1 in index
// mode, then the view's part (outside the guard, so LCN_VSCROLL may move the window again).
void VirtualWindow::Finish(const VirtualFinish& finish) noexcept {
  Normalize();
  if (!keyed_ && held_ > 0) count_ = std::max<uint32_t>(count_, top_ + held_);
  inOperation_ = false;
  VirtualFinish f = finish;
  f.busy = busy_;
  host_.OperationFinished(f);
}

// ---------------------------------------------------------------------------------------------
// Starting, resetting, page rows

int32_t VirtualWindow::CheckWindowSize(uint32_t slots, uint32_t recordLength) noexcept {
  return uint64_t{slots} * recordLength > kMaxWindowBytes ? LCERR_TOOLARGE : 0;
}

// Slots grow to `slots`: the row block in 1024-byte steps (never past 65535 bytes), the keys,
// the spare. Nothing changes when memory runs out.
int32_t VirtualWindow::GrowSlots(uint32_t slots) noexcept {
  const size_t len = rows_.recordLength;
  const size_t bytes = size_t{slots} * len;
  size_t stepped = (bytes + 1024) / 1024 * 1024;
  if (stepped > kMaxWindowBytes) stepped = bytes;
  if (!rows_.block.Reserve(stepped) || !rows_.block.Resize(bytes)) return LCERR_NOMEMORY;
  if (!keys_.Resize(size_t{slots} * 4)) return LCERR_NOMEMORY;
  if (spare_.size() < len && !spare_.Resize(len)) return LCERR_NOMEMORY;
  slots_ = slots;
  rows_.count = slots;
  rows_.bytesInUse = static_cast<uint32_t>(bytes);
  return 0;
}

int32_t VirtualWindow::Start(bool keyed, int32_t count, uint32_t pageRows) noexcept {
  if (Busyish() || rows_.recordLength < kPrefix) return LCERR_FAIL;
  if (CheckWindowSize(pageRows, rows_.recordLength)) return LCERR_TOOLARGE;
  Reset();
  rows_.block.Free();
  rows_.count = 0;
  rows_.bytesInUse = 0;
  keyed_ = keyed;
  openEnded_ = count < 0;
  count_ = count < 0 ? 1u : static_cast<uint32_t>(count);
  if (const int32_t rc = GrowSlots(pageRows)) {
    Reset();
    return rc;
  }
  active_ = true;
  VRefillFirst();
  return 0;
}

void VirtualWindow::Reset() noexcept {
  active_ = keyed_ = openEnded_ = false;
  slots_ = base_ = held_ = top_ = count_ = 0;
  fetchSlot_ = 0;
  fetchRecord_ = nullptr;
  firstReference_ = lastReference_ = 0;
}

int32_t VirtualWindow::SetPageRows(uint32_t pageRows, bool refill) noexcept {
  if (!active_) return 0;
  if (Busyish()) return LCERR_FAIL;
  const uint32_t len = rows_.recordLength;
  const uint32_t fit = len ? kMaxWindowBytes / len : pageRows;
  const uint32_t target = std::min(pageRows, fit);
  const int32_t rc = target < pageRows ? LCERR_TOOLARGE : 0;
  if (target == slots_) return rc;
  if (target < slots_) {
    for (uint32_t i = target; i < held_; ++i) ReleaseSlot(i);
    held_ = std::min(held_, target);
    slots_ = target;
    rows_.count = target;
    rows_.bytesInUse = target * len;
    return rc;
  }
  if (const int32_t grown = GrowSlots(target)) return grown;
  if (!refill) return rc;
  // One refill for the taller window, here and nowhere else.
  if (held_ > 0) {
    VPositionAt(top_);
  } else if (count_ > 0 || openEnded_) {
    VRefillFirst();
  }
  return rc;
}

// ---------------------------------------------------------------------------------------------
// Window operations

uint32_t VirtualWindow::VPositionAt(uint32_t r) noexcept {
  if (!active_ || slots_ == 0 || Busyish()) return 0;
  OperationGuard guard(*this);
  const uint32_t placed = Reposition(RowRequestKind::Row, r, slots_, false);
  VirtualFinish finish;
  finish.repaintAll = placed > 0;
  finish.placed = placed;
  Finish(finish);
  return placed;
}

uint32_t VirtualWindow::VRefillFirst() noexcept {
  if (!active_ || slots_ == 0 || Busyish()) return 0;
  const uint32_t n = FillLimit();
  if (n == 0) return 0;
  if (!keyed_ && !openEnded_ && top_ == 0 && held_ > 0) return 0;
  OperationGuard guard(*this);
  const uint32_t placed = Reposition(RowRequestKind::First, firstReference_, n, true);
  if (placed > 0) firstReference_ = KeyOf(0);
  if (openEnded_ && !keyed_) count_ = placed;
  VirtualFinish finish;
  finish.repaintAll = true;
  finish.placed = placed;
  Finish(finish);
  return placed;
}

// The last row into the spare, then LCM_VGETPREV before the first one until n rows are placed.
// The rows go into the ring backwards from slot 0, so every row already placed stays where a
// nested query finds it. Without a last row the window stays as it was.
uint32_t VirtualWindow::RefillLastLocked() noexcept {
  const uint32_t n = FillLimit();
  if (n == 0) return 0;
  if (spare_.size() < rows_.recordLength && !spare_.Resize(rows_.recordLength)) return 0;
  uint32_t reference = lastReference_;
  if (!Fetch(RowRequestKind::Last, reference, spare_.data(), kSpareSlot)) return 0;
  lastReference_ = reference;
  ReleaseAll();
  MoveSpareTo(0, reference);
  held_ = 1;
  top_ = reference;
  ArrivedIndexRow(reference);
  while (held_ < n) {
    const uint32_t slot = SlotBeforeBase();
    reference = top_;
    if (!Fetch(RowRequestKind::Prev, reference, SlotRecord(slot), slot)) break;
    SetKeyAtSlot(slot, reference);
    base_ = slot;
    ++held_;
    top_ = reference;
  }
  return held_;
}

uint32_t VirtualWindow::VRefillLast() noexcept {
  if (!active_ || slots_ == 0 || Busyish() || FillLimit() == 0) return 0;
  OperationGuard guard(*this);
  const uint32_t placed = RefillLastLocked();
  VirtualFinish finish;
  finish.repaintAll = placed > 0;
  finish.placed = placed;
  Finish(finish);
  return placed;
}

uint32_t VirtualWindow::VPositionPercent(int32_t p) noexcept {
  if (p <= 0) return VRefillFirst();
  if (p >= 100) return VRefillLast();
  if (!active_ || slots_ == 0 || Busyish()) return 0;
  OperationGuard guard(*this);
  const uint32_t placed =
      Reposition(RowRequestKind::Pos, static_cast<uint32_t>(p), slots_, false);
  VirtualFinish finish;
  finish.repaintAll = placed > 0;
  finish.placed = placed;
  Finish(finish);
  return placed;
}

// Each new row is asked for into the spare; only when it came does the top row leave and the
// new row take its slot, which becomes the ring's last. A parent that runs out leaves the
// window full with the rows it had.
uint32_t VirtualWindow::VMoveTowardEnd(uint32_t n) noexcept {
  if (!active_ || slots_ == 0 || Busyish()) return 0;
  if (!keyed_ && !openEnded_) {
    // The last fully visible row (top + slots - 1) must not pass the last row.
    const uint64_t last = uint64_t{top_} + slots_;
    const uint64_t room = count_ > last ? count_ - last : 0;
    n = static_cast<uint32_t>(std::min<uint64_t>(n, room));
  }
  if (n == 0 || !Full()) return 0;
  if (spare_.size() < rows_.recordLength && !spare_.Resize(rows_.recordLength)) return 0;
  OperationGuard guard(*this);
  uint32_t moved = 0;
  while (moved < n) {
    uint32_t reference = KeyOf(held_ - 1);
    if (!Fetch(RowRequestKind::Next, reference, spare_.data(), kSpareSlot)) break;
    const uint32_t slot = base_;
    ReleaseSlot(slot);
    MoveSpareTo(slot, reference);
    base_ = base_ + 1 == slots_ ? 0 : base_ + 1;
    top_ = KeyOf(0);
    ArrivedIndexRow(reference);
    ++moved;
  }
  VirtualFinish finish;
  finish.placed = moved;
  if (moved >= slots_) {
    finish.repaintAll = true;
  } else {
    finish.scrollRows = static_cast<int32_t>(moved);
  }
  Finish(finish);
  return moved;
}

// Rows before the first: into a free slot while the window is not full, else into the spare,
// the bottom row leaving only when the new one came.
uint32_t VirtualWindow::VMoveTowardStart(uint32_t n) noexcept {
  if (!active_ || slots_ == 0 || Busyish()) return 0;
  if (!keyed_) n = std::min(n, top_);
  if (n == 0 || held_ == 0) return 0;
  if (spare_.size() < rows_.recordLength && !spare_.Resize(rows_.recordLength)) return 0;
  OperationGuard guard(*this);
  uint32_t moved = 0;
  while (moved < n) {
    uint32_t reference = top_;
    const uint32_t slot = SlotBeforeBase();
    if (held_ < slots_) {
      if (!Fetch(RowRequestKind::Prev, reference, SlotRecord(slot), slot)) break;
      SetKeyAtSlot(slot, reference);
      ++held_;
    } else {
      if (!Fetch(RowRequestKind::Prev, reference, spare_.data(), kSpareSlot)) break;
      ReleaseSlot(slot);  // the bottom row: slot (base + slots - 1) of a full ring
      MoveSpareTo(slot, reference);
    }
    base_ = slot;
    top_ = reference;
    ++moved;
  }
  VirtualFinish finish;
  finish.placed = moved;
  if (moved >= slots_) {
    finish.repaintAll = true;
  } else {
    finish.scrollRows = -static_cast<int32_t>(moved);
  }
  Finish(finish);
  return moved;
}

// ---------------------------------------------------------------------------------------------
// Conversions and row access

int32_t VirtualWindow::IndexOfRow(uint32_t row) const noexcept {
  const uint32_t d = row - top_;
  return d < held_ ? static_cast<int32_t>(d) : LCERR_NOTCACHED;
}

int32_t VirtualWindow::IndexOfKey(uint32_t key) const noexcept {
  if (!keyed_) return IndexOfRow(key);
  for (uint32_t i = 0; i < held_; ++i) {
    if (KeyOf(i) == key) return static_cast<int32_t>(i);
  }
  return LCERR_NOTCACHED;
}

int64_t VirtualWindow::VKeyToRow(uint32_t key) const noexcept {
  if (!keyed_) return key;
  const int32_t i = IndexOfKey(key);
  return i < 0 ? int64_t{i} : int64_t{uint32_t(top_ + static_cast<uint32_t>(i))};
}

int32_t VirtualWindow::VSlotToKey(uint32_t index, uint32_t* key) const noexcept {
  if (index >= held_) return LCERR_NOTCACHED;
  if (key) *key = KeyOf(index);
  return 0;
}

uint8_t* VirtualWindow::RecordOf(uint32_t index) noexcept {
  return index < held_ ? SlotRecord(SlotOf(index)) : nullptr;
}
const uint8_t* VirtualWindow::RecordOf(uint32_t index) const noexcept {
  return index < held_ ? SlotRecord(SlotOf(index)) : nullptr;
}
uint8_t* VirtualWindow::DataOf(uint32_t index) noexcept {
  uint8_t* record = RecordOf(index);
  return record ? record + kPrefix : nullptr;
}
const uint8_t* VirtualWindow::DataOf(uint32_t index) const noexcept {
  const uint8_t* record = RecordOf(index);
  return record ? record + kPrefix : nullptr;
}
uint32_t VirtualWindow::DataLength() const noexcept {
  return rows_.recordLength > kPrefix ? rows_.recordLength - kPrefix : 0;
}

int32_t VirtualWindow::SetFetchCellFlags(uint16_t column, uint16_t flags) noexcept {
  if (!fetchRecord_) return LCERR_LOCKFAILED;
  uint32_t number = AttributeOf(fetchRecord_);
  const int32_t rc = host_.SetCellFlags(number, column, flags);
  SetAttributeOf(fetchRecord_, number);
  return rc;
}

// ---------------------------------------------------------------------------------------------
// Insertion and deletion. Between operations slot i is window row i, so plain moves suffice.

void VirtualWindow::WriteData(uint32_t index, const uint8_t* data) noexcept {
  uint8_t* d = SlotRecord(index) + kPrefix;
  if (data) {
    std::memcpy(d, data, DataLength());
  } else {
    std::memset(d, 0, DataLength());
  }
}

// A new row at window index `index` (<= held): the rows from there move down one slot (their
// indexes grow by one in index mode); the bottom row leaves a full window.
void VirtualWindow::PlaceAt(uint32_t index, const uint8_t* data, uint32_t key,
                            bool shift) noexcept {
  const size_t len = rows_.recordLength;
  if (shift) {
    if (Full()) {
      ReleaseSlot(held_ - 1);
    } else {
      ++held_;
    }
    uint8_t* p = rows_.block.data();
    const uint32_t moving = held_ - 1 - index;
    std::memmove(p + (index + 1) * len, p + index * len, moving * len);
    for (uint32_t i = held_ - 1; i > index; --i) {
      SetKeyAtSlot(i, KeyAtSlot(i - 1) + (keyed_ ? 0 : 1));
    }
    SetAttributeOf(SlotRecord(index), 0);
  }
  SetKeyAtSlot(index, key);
  WriteData(index, data);
  top_ = KeyAtSlot(0);
}

// The new row right after the bottom row: in a full window the top row leaves first.
void VirtualWindow::PlaceAfterBottom(const uint8_t* data, uint32_t key) noexcept {
  if (Full()) {
    const size_t len = rows_.recordLength;
    ReleaseSlot(0);
    uint8_t* p = rows_.block.data();
    std::memmove(p, p + len, (held_ - 1) * len);
    for (uint32_t i = 0; i + 1 < held_; ++i) SetKeyAtSlot(i, KeyAtSlot(i + 1));
    --held_;
  }
  SetAttributeOf(SlotRecord(held_), 0);
  ++held_;
  SetKeyAtSlot(held_ - 1, key);
  WriteData(held_ - 1, data);
  top_ = KeyAtSlot(0);
}

int32_t VirtualWindow::InsertIndexed(uint32_t r, const uint8_t* data) noexcept {
  const uint32_t oldCount = count_;
  if (slots_ > 0) {
    if (held_ == 0) {
      top_ = r;
      PlaceAfterBottom(data, r);
    } else if (IndexOfRow(r) >= 0) {
      PlaceAt(r - top_, data, r, true);
    } else if (r == top_ + held_) {
      PlaceAfterBottom(data, r);
    } else {
      // r becomes the lowest fully visible row. The parent already holds the new row, so the
      // refilled window shows it at r, where the given data goes.
      VPositionAt(r >= slots_ - 1 ? r - (slots_ - 1) : 0);
      if (IndexOfRow(r) >= 0) {
        PlaceAt(r - top_, data, r, false);
      } else if (held_ > 0 && r == top_ + held_) {
        PlaceAfterBottom(data, r);
      }
    }
  }
  if (!openEnded_) count_ = oldCount + 1;
  if (held_ > 0) count_ = std::max<uint32_t>(count_, top_ + held_);
  return static_cast<int32_t>(r);
}

int32_t VirtualWindow::InsertKeyed(int32_t r, const uint8_t* data) noexcept {
  uint32_t key;
  std::memcpy(&key, data, 4);
  const uint8_t* rest = data + 4;
  const uint32_t oldCount = count_;
  if (slots_ > 0) {
    if (r == LC_APPENDROW) {
      // A window that is not full shows the table's end; else the window goes to the end.
      if (Full()) VRefillLast();
      const int32_t there = IndexOfKey(key);
      if (there >= 0) {
        PlaceAt(static_cast<uint32_t>(there), rest, key, false);
      } else {
        PlaceAfterBottom(rest, key);
      }
    } else {
      const uint32_t before = static_cast<uint32_t>(r);
      if (IndexOfKey(before) < 0) VPositionAt(before);
      const int32_t there = IndexOfKey(key);
      const int32_t at = IndexOfKey(before);
      if (there >= 0) {
        PlaceAt(static_cast<uint32_t>(there), rest, key, false);
      } else if (at >= 0) {
        PlaceAt(static_cast<uint32_t>(at), rest, key, true);
      }
    }
  }
  if (!openEnded_) count_ = oldCount + 1;
  return static_cast<int32_t>(key);
}

int32_t VirtualWindow::VInsertRow(int32_t r, const void* data) noexcept {
  if (!active_ || Busyish()) return LCERR_FAIL;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  if (keyed_) {
    if (!bytes) return LCERR_NULLPOINTER;
    return InsertKeyed(r, bytes);
  }
  if (r < 0 && r != LC_APPENDROW) return LCERR_BADROW;
  const uint32_t position = r == LC_APPENDROW ? count_ : static_cast<uint32_t>(r);
  if (!openEnded_ && position > count_) return LCERR_BADROW;
  return InsertIndexed(position, bytes);
}

int32_t VirtualWindow::VDeleteRow(uint32_t r) noexcept {
  if (!active_ || Busyish()) return LCERR_FAIL;
  if (!keyed_ && !openEnded_ && r >= count_) return LCERR_BADROW;
  const int32_t found = IndexOfKey(r);
  if (!openEnded_ && count_ > 0) --count_;
  if (found < 0) {
    // Rows after r now stand one index lower.
    if (!keyed_ && held_ > 0 && r < top_) {
      --top_;
      for (uint32_t i = 0; i < held_; ++i) SetKeyAtSlot(i, KeyAtSlot(i) - 1);
    }
    return 0;
  }
  const uint32_t index = static_cast<uint32_t>(found);
  const size_t len = rows_.recordLength;
  ReleaseSlot(index);
  inOperation_ = true;
  if (held_ > 1) {
    uint8_t* p = rows_.block.data();
    std::memmove(p + index * len, p + (index + 1) * len, (held_ - 1 - index) * len);
    for (uint32_t i = index; i + 1 < held_; ++i) {
      SetKeyAtSlot(i, KeyAtSlot(i + 1) - (keyed_ ? 0 : 1));
    }
    --held_;
    std::memset(SlotRecord(held_), 0, len);
    top_ = KeyAtSlot(0);
    // The row after the last one held, in the parent's numbering after the deletion.
    uint32_t reference = KeyAtSlot(held_ - 1);
    if (Fetch(RowRequestKind::Next, reference, SlotRecord(held_), held_)) {
      SetKeyAtSlot(held_, reference);
      ++held_;
      ArrivedIndexRow(reference);
    }
  } else {
    // The only row: the one now at r (index mode) or after it, else the one before.
    held_ = 0;
    std::memset(SlotRecord(0), 0, len);
    uint32_t reference = r;
    bool came = Fetch(keyed_ ? RowRequestKind::Next : RowRequestKind::Row, reference,
                      SlotRecord(0), 0);
    if (!came) {
      reference = r;
      came = Fetch(RowRequestKind::Prev, reference, SlotRecord(0), 0);
    }
    if (came) {
      SetKeyAtSlot(0, reference);
      held_ = 1;
      top_ = reference;
      ArrivedIndexRow(reference);
    } else {
      top_ = 0;
      count_ = 0;
    }
  }
  inOperation_ = false;
  return 0;
}

}  // namespace lattice
