// RealText against the exact 20-place digits it must reproduce: any double (8 bytes) at any
// number of places from -1 to 24 (one byte), into a full buffer and into a short one (one byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "values/numeric_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  double v;
  std::memcpy(&v, data, 8);
  const int places = data[8] % 26 - 1;
  const size_t cap = data[9] % 2 ? 1024 : 1 + data[9] % 16;
  char fast[1024], exact[1024];
  const size_t fn = lattice::RealText(v, places, fast, cap);
  const size_t en = lattice::RealTextByDigits(v, places, exact, cap);
  if (fn != en || std::strcmp(fast, exact) != 0) std::abort();
  return 0;
}
