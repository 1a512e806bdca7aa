// The pieces of the mouse handling that its files share: border resizing
// (interaction/mouse_resize.cpp), the design-time column set-up mode (interaction/mouse_setup.cpp)
// and the capture of the mouse states. Every mouse state (selection drag, column or row resize,
// cell or button press) begins with a capture and ends with its release.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// Releases the capture when the current window holds it.
void ReleaseOwnCapture() noexcept;
// Confines the cursor to the client area grown by one to the right and below.
void ConfineToClient() noexcept;

// ---- Resizing by border drags
// Starts a column resize at the right border of col (0xFFFB: the row-label column) or a row
// resize at the lower border of row (-4: the heading), hit in row / col; x, y the press.
void StartColumnResize(int32_t row, uint16_t col) noexcept;
void StartRowResize(int32_t row, uint16_t col, int x) noexcept;
// A mouse move while resizing: the moving line follows, kept inside the allowed range.
void TrackResize(int x, int y) noexcept;
// Ends the resize and applies the new width or height (button up, cancel, capture lost).
void FinishResize() noexcept;

// ---- Design-time column set-up mode
void EnterSetupMode() noexcept;
void LeaveSetupMode() noexcept;
// Right button in design mode: on / off.
void ToggleSetupMode() noexcept;
// A double click in set-up mode at (x, y): the column set-up dialog of the column there.
void SetupDoubleClick(int x, int y) noexcept;

}  // namespace lattice
