// A buffer that ends right before an inaccessible page: reading or writing one byte past its end
// faults at once, so an over-read or over-write by the control shows deterministically.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lattice_test {

class GuardBuffer {
 public:
  explicit GuardBuffer(size_t size, uint8_t fill = 0) { Reset(size, fill); }
  ~GuardBuffer() { Release(); }
  GuardBuffer(const GuardBuffer&) = delete;
  GuardBuffer& operator=(const GuardBuffer&) = delete;

  // Places a buffer of `size` bytes (0 allowed) right before the guard page and fills it.
  void Reset(size_t size, uint8_t fill = 0) {
    const size_t pages = (size + kPage - 1) / kPage;
    if (base_ == nullptr || pages > pages_) {
      Release();
      pages_ = pages > 0 ? pages : 1;
      base_ = static_cast<uint8_t*>(
          VirtualAlloc(nullptr, (pages_ + 1) * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
      DWORD old = 0;
      if (base_ != nullptr) VirtualProtect(base_ + pages_ * kPage, kPage, PAGE_NOACCESS, &old);
    }
    size_ = size;
    if (base_ != nullptr) std::memset(data(), fill, size);
  }

  uint8_t* data() const { return base_ != nullptr ? base_ + pages_ * kPage - size_ : nullptr; }
  size_t size() const { return size_; }
  template <typename T>
  T* as() const { return reinterpret_cast<T*>(data()); }
  LPARAM lp() const { return reinterpret_cast<LPARAM>(data()); }

 private:
  static constexpr size_t kPage = 4096;
  void Release() {
    if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
    base_ = nullptr;
    pages_ = 0;
  }
  uint8_t* base_ = nullptr;
  size_t pages_ = 0;
  size_t size_ = 0;
};

}  // namespace lattice_test
