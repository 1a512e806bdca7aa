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

void CarryEditorAcrossScroll() noexcept {}
bool MouseButtonAfterHit(UINT, WPARAM, int, int) noexcept { return false; }
void EndMouseDrag() noexcept {}
void EndColumnSetupMode() noexcept {}
void EndEditForMove() noexcept {}
// In-cell editing (editing/editing.h): without an editor there is nothing to suspend or resume.
void SuspendEdit() noexcept {}
bool ResumeEdit() noexcept { return false; }
void CancelPressStates() noexcept {}

}  // namespace lattice
