// Drives a byte block through resizes and copies chosen by the input.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/byte_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lattice::ByteBlock a, b;
  for (size_t i = 0; i + 2 < size; i += 3) {
    const size_t n = (static_cast<size_t>(data[i + 1]) << 4) | (data[i + 2] & 0x0F);
    switch (data[i] % 4) {
      case 0: a.Resize(n); break;
      case 1: b.CopyFrom(a, n <= a.size() ? n : a.size()); break;
      case 2: if (!a.empty()) std::memset(a.data(), data[i + 2], a.size()); break;
      default: a.Allocate(n & 0xFF); break;
    }
  }
  return 0;
}
