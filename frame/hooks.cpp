// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"

#include "editing/editing.h"
#include "frame/current.h"
#include "model/row_attributes.h"
#include "lattice.h"

namespace lattice {

void RedrawColRange(uint16_t first, uint16_t last, bool erase) noexcept {
  for (uint32_t c = first; c <= last; ++c) RedrawColumn(static_cast<uint16_t>(c), true, erase);
}

void RefillRowWindowAtTop() noexcept {}

bool MouseButtonAfterHit(UINT, WPARAM, int, int) noexcept { return false; }
void EndMouseDrag() noexcept {}
void EndColumnSetupMode() noexcept {}
void CancelPressStates() noexcept {}

}  // namespace lattice
