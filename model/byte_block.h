// ByteBlock: an owned, zero-filled block of bytes whose allocation may fail.
//
// The control keeps its columns, pools, style tables and rows in plain byte blocks addressed by
// offsets and record numbers, never by pointers into them. Every allocation can fail: a failed
// Allocate/Resize/Reserve/CopyFrom answers false and leaves the block as it was, so callers can
// answer "out of memory" with nothing changed. Tests make allocations fail on purpose through
// AllocationFailureInjector.
#pragma once
#include <cstddef>
#include <cstdint>

namespace lattice {

class ByteBlock {
 public:
  ByteBlock() noexcept = default;
  ~ByteBlock() { Free(); }
  ByteBlock(ByteBlock&& other) noexcept;
  ByteBlock& operator=(ByteBlock&& other) noexcept;
  ByteBlock(const ByteBlock&) = delete;
  ByteBlock& operator=(const ByteBlock&) = delete;

  // Replaces the content by n zero bytes.
  bool Allocate(size_t n) noexcept;
  // Replaces the content by n bytes of no particular value: work memory that is written before
  // it is read, where filling it would cost as much as the work.
  bool AllocateUnfilled(size_t n) noexcept;
  // Changes the size to n, keeping min(size, n) bytes; new bytes are zero. Capacity is kept when
  // it suffices, so shrinking never fails.
  bool Resize(size_t n) noexcept;
  // Makes room for n bytes without changing the size.
  bool Reserve(size_t n) noexcept;
  // Becomes a copy of the first n bytes of other (n <= other.size()).
  bool CopyFrom(const ByteBlock& other, size_t n) noexcept;
  bool CopyFrom(const ByteBlock& other) noexcept { return CopyFrom(other, other.size_); }
  void Free() noexcept;

  uint8_t* data() noexcept { return data_; }
  const uint8_t* data() const noexcept { return data_; }
  size_t size() const noexcept { return size_; }
  size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

  // Blocks currently holding memory, over the whole process (leak checks).
  static long LiveCount() noexcept;

 private:
  bool Grow(size_t capacity, bool fill = true) noexcept;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Makes the k-th allocation from now fail (1 = the next one), for tests of the failure paths.
// Not thread-safe; the control runs on one thread.
class AllocationFailureInjector {
 public:
  static void FailAt(long k) noexcept;
  // Makes the k-th allocation from now and every later one fail, until disarmed.
  static void FailFrom(long k) noexcept;
  static void Disarm() noexcept;
  // Allocations left before the armed failure; 0 when disarmed or already failed.
  static long Remaining() noexcept;
  // Called by every allocation; true when this one must fail.
  static bool ShouldFail() noexcept;
};

}  // namespace lattice
