// What lies under a point of the client area, from the same numbers the painter uses.
#pragma once
#include <cstdint>

#include "view/layout.h"

namespace lattice {

struct HitResult {
  int32_t zone = LCHT_NOWHERE;  // LCHT_
  int32_t row = LC_NOWHEREROW;  // -4 heading, -6 none, or the row (whose border it may be)
  uint16_t col = LC_NOWHERECOL; // 0xFFFB label column, 0xFFFA none, or the column
};

// A coordinate is near a border b when b - 1 <= v <= b + 1. A border belongs to the row or column
// that ends there, and to the sizer zone only when that row or column may be resized.
HitResult HitTest(const Layout& layout, int32_t x, int32_t y) noexcept;

}  // namespace lattice
