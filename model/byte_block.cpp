/*
 * Owns one heap buffer per object, with a size in use and a capacity at least as large. Growth
 * passes through Grow, which asks the failure injector before it calls realloc, so a test can make
 * a chosen growth fail. Replacing operations that need a new buffer build a second block and move
 * it in after it succeeded, so a failure leaves the old content alone. The live count and the
 * injector's state are plain globals shared by the process.
 */
#include "model/byte_block.h"

#include <cstdlib>
#include <cstring>

namespace lattice {

namespace {
long g_liveBlocks = 0;
long g_failCountdown = 0;  // 0 = disarmed
bool g_failSticky = false;  // keep failing once the countdown ran out
}  // namespace

void AllocationFailureInjector::FailAt(long k) noexcept {
  g_failCountdown = k > 0 ? k : 0;
  g_failSticky = false;
}
void AllocationFailureInjector::FailFrom(long k) noexcept {
  FailAt(k);
  g_failSticky = k > 0;
}
void AllocationFailureInjector::Disarm() noexcept {
  g_failCountdown = 0;
  g_failSticky = false;
}
long AllocationFailureInjector::Remaining() noexcept { return g_failCountdown; }
bool AllocationFailureInjector::ShouldFail() noexcept {
  // FailAt(2) lets one call pass (2 to 1) and fails the next (1 to 0). Later calls find 0 and fail
  // only if FailFrom set the sticky flag.
  if (g_failCountdown == 0) return g_failSticky;
  return --g_failCountdown == 0;
}

long ByteBlock::LiveCount() noexcept { return g_liveBlocks; }

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
  other.data_ = nullptr;
  other.size_ = other.capacity_ = 0;
}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    Free();
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  return *this;
}

bool ByteBlock::Grow(size_t capacity, bool fill) noexcept {
  if (capacity <= capacity_) return true;
  if (AllocationFailureInjector::ShouldFail()) return false;
  auto* fresh = static_cast<uint8_t*>(std::realloc(data_, capacity));
  if (fresh == nullptr) return false;
  // Only the step from no memory to some counts; a later realloc is still the same live block.
  if (data_ == nullptr) ++g_liveBlocks;
  if (fill) std::memset(fresh + capacity_, 0, capacity - capacity_);
  data_ = fresh;
  capacity_ = capacity;
  return true;
}

bool ByteBlock::Allocate(size_t n) noexcept {
  if (n > capacity_) {
    ByteBlock fresh;
    if (!fresh.Grow(n)) return false;
    *this = static_cast<ByteBlock&&>(fresh);
  } else if (data_ != nullptr) {
    // Clears the whole capacity, not just n, so a later Resize within it uncovers zeros.
    std::memset(data_, 0, capacity_);
  }
  size_ = n;
  return true;
}

bool ByteBlock::AllocateUnfilled(size_t n) noexcept {
  if (n > capacity_) {
    ByteBlock fresh;
    if (!fresh.Grow(n, false)) return false;
    *this = static_cast<ByteBlock&&>(fresh);
  }
  size_ = n;
  return true;
}

bool ByteBlock::Resize(size_t n) noexcept {
  if (!Grow(n)) return false;
  // The cut-off bytes are cleared now because growing back within the capacity returns early from
  // Grow and clears nothing.
  if (n < size_ && data_ != nullptr) std::memset(data_ + n, 0, size_ - n);
  size_ = n;
  return true;
}

bool ByteBlock::Reserve(size_t n) noexcept { return Grow(n); }

bool ByteBlock::CopyFrom(const ByteBlock& other, size_t n) noexcept {
  if (&other == this) return n <= size_ ? Resize(n) : false;
  if (n > other.size_) return false;
  ByteBlock fresh;
  if (n > 0 && !fresh.Grow(n)) return false;
  if (n > 0) std::memcpy(fresh.data_, other.data_, n);
  fresh.size_ = n;
  *this = static_cast<ByteBlock&&>(fresh);
  return true;
}

void ByteBlock::Free() noexcept {
  if (data_ != nullptr) {
    std::free(data_);
    --g_liveBlocks;
  }
  data_ = nullptr;
  size_ = capacity_ = 0;
}

}  // namespace lattice
