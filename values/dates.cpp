#include "values/dates.h"

namespace lattice {

size_t FormatDatePicture(TextMeasurer*, char* out, size_t cap, const char*, const void*, uint16_t,
                         int) noexcept {
  if (cap) out[0] = '\0';
  return 0;
}

void StoreDateText(void*, const char*, const char*, uint16_t) noexcept {}

}  // namespace lattice
