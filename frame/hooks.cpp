// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"

#include "frame/current.h"

namespace lattice {

void RedrawColRange(uint16_t first, uint16_t last, bool erase) noexcept {
  for (uint32_t c = first; c <= last; ++c) RedrawColumn(static_cast<uint16_t>(c), true, erase);
}

void RefillRowWindowAtTop() noexcept {}

}  // namespace lattice
