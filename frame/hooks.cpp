// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"

#include "frame/current.h"
#include "model/row_attributes.h"
#include "lattice.h"

namespace lattice {

void RedrawColRange(uint16_t first, uint16_t last, bool erase) noexcept {
  for (uint32_t c = first; c <= last; ++c) RedrawColumn(static_cast<uint16_t>(c), true, erase);
}

void SortAllRows() noexcept {}
void RefillRowWindowAtTop() noexcept {}

bool MouseButtonAfterHit(UINT, WPARAM, int, int) noexcept { return false; }
void EndMouseDrag() noexcept {}
void EndColumnSetupMode() noexcept {}
void CancelPressStates() noexcept {}

int SetupFromResource(HINSTANCE, const char*, HWND) noexcept { return LCERR_NORESOURCE; }

int DetectDesignHost(HWND) noexcept { return 0; }
int TakeOverConfiguration(HWND) noexcept { return 0; }
int HandOverConfiguration(HWND) noexcept { return 0; }
void RememberDesignedDialog(HWND) noexcept {}

}  // namespace lattice
