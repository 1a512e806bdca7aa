// Steps of the frame's algorithms that belong to code built elsewhere in the control. Each has a
// default here (frame/hooks.cpp) that does what can be done without that code; the owning code
// replaces the default by defining the function in its own file and deleting it from hooks.cpp.
// All of them work on the current control (frame/current.h).
#pragma once
#include <windows.h>

namespace lattice {

// Layout: recompute headings, rows, visible columns and PageRows. Default: nothing.
void RecomputeLayout() noexcept;

// Repaint requests. Default: invalidate while redraw is on, else mark RepaintPending.
void InvalidateControl() noexcept;
// Invalidates a strip without erasing (size changes). Default as InvalidateControl.
void InvalidateStrip(const RECT& strip) noexcept;

// Rows: delete every row, ending an in-cell edit and freeing the per-row and per-cell tables
// (LCM_DELETEALLROWS). Default: frees the row storage and those tables.
void DeleteAllRows() noexcept;
// Rows: every row record gains (widen) or loses the 4-byte selection word after LCS_MULTIROW
// changed. Default: adjusts the record length (there are no rows without the row code).
void ResizeRowPrefixes(bool widen) noexcept;

// Columns: recount EditableCount. Default: nothing.
void RecountEditableColumns() noexcept;

// Drop-down grids: drop down to FullHeight (open) or close up (LCM_DROPDOWN). Default: nothing.
void DropDownGrid(bool open) noexcept;
// Virtual mode: the whole-rows height correction of WM_SIZE; true when it resized the window and
// the message ends there. Default: false.
bool WholeRowsSizeCorrection(int width, int height) noexcept;
// Virtual mode: refill the row window at TopRow after the control became taller. Default: nothing.
void RefillRowWindowAtTop() noexcept;
// Virtual mode: BottomRow limited to TopRow + PageRows - 1 after a size change. Default: that.
void LimitBottomRow() noexcept;

// Scrolling: move the data area and the row labels by `rows` default rows (positive: toward the
// end, the content moves up) and repaint what comes into view. Default: InvalidateControl.
void ScrollDataRows(int rows) noexcept;
// Scroll bars: the vertical position of `row` (50 in open-ended or keyed virtual mode); the
// vertical and horizontal ranges. Defaults: the position, and the fixed 0..100 range of
// open-ended or keyed virtual mode, on a window with WS_VSCROLL; nothing else.
void SetVScrollPos(int row, bool force) noexcept;
void UpdateVScrollRange(bool force) noexcept;
void UpdateHScrollRange(bool force) noexcept;
// Scrolling horizontally back to the first scrolling column. Default: nothing.
void ScrollToFirstColumn() noexcept;
// Current cell: a closed-up drop-down grid makes TopRow current. Default: nothing.
void MakeTopRowCurrent() noexcept;

// Painting: paint the control for WM_PAINT (redraw on). Default: validates.
void PaintControl() noexcept;
// Painting: WM_ERASEBKGND. Default: the default window procedure.
LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) noexcept;
// Painting: draw or remove the focus mark. Default: nothing.
void DrawFocusMark(bool show) noexcept;

// Mouse: end a drag in progress; end the design-time column set-up mode. Defaults: nothing.
void EndMouseDrag() noexcept;
void EndColumnSetupMode() noexcept;

// Configuration resources: load the LATTICECFG resource of that name into the control (as
// SetupLattice does); 0 when loaded, non-zero when not found. Default: LCERR_NORESOURCE.
int SetupFromResource(HINSTANCE module, const char* name, HWND control) noexcept;

// Design hosts: the host kind (0 = none), a configuration handed to a new window (1 = creation
// must not make a record), a configuration kept from a dying window (1 = kept), the dialog
// being designed. Defaults: 0, 0, 0, nothing.
int DetectDesignHost(HWND window) noexcept;
int TakeOverConfiguration(HWND window) noexcept;
int HandOverConfiguration(HWND window) noexcept;
void RememberDesignedDialog(HWND dialog) noexcept;

}  // namespace lattice
