// Steps of the frame's algorithms that belong to code built elsewhere in the control. Each has a
// default here (frame/hooks.cpp) that does what can be done without that code; the owning code
// replaces the default by defining the function in its own file and deleting it from hooks.cpp.
// All of them work on the current control (frame/current.h).
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// Layout: recompute headings, rows, visible columns and PageRows. Default: nothing.
void RecomputeLayout() noexcept;

// Repaint requests. Default: invalidate while redraw is on, else mark RepaintPending.
void InvalidateControl() noexcept;
// Invalidates a strip without erasing (size changes). Default as InvalidateControl.
void InvalidateStrip(const RECT& strip) noexcept;
// The whole client area, then the layout pass.
void RepaintAll(bool erase) noexcept;
// A row from x = 0 (with its label) or LabelWidth; LCERR_BADROW when it has no extent.
int32_t RedrawRow(int32_t row, bool withLabel, bool erase) noexcept;
// A column from y = 0 (with its heading) or HeadingHeight; LCERR_BADCOLUMN without extent.
int32_t RedrawColumn(uint16_t col, bool withHeading, bool erase) noexcept;
// A cell with its right and lower grid line; CellRect's error.
int32_t RedrawCell(int32_t row, uint16_t col, bool erase) noexcept;

// View moves: 0 or LCERR_BADROW / LCERR_BADCOLUMN / LCERR_FAIL (hidden column) /
// LCERR_FETCHFAILED (virtual mode). forceBars refreshes the scroll ranges even when they are 0.
int32_t SetTopRow(int32_t row, bool forceBars) noexcept;
int32_t SetLeftCol(uint16_t col, bool forceBars) noexcept;
int32_t ShowCell(int32_t row, uint16_t col) noexcept;
void ShowCurrentCell() noexcept;
// One step up/down or left/right (drag selection).
void ScrollByRow(bool down) noexcept;
void ScrollByCol(bool right) noexcept;

// The columns first..last (each band from y = 0, headings included).
void RedrawColRange(uint16_t first, uint16_t last, bool erase) noexcept;

// Editing: the pending edit of a current-cell move under LCXS_ENDCLICK, while the current cell
// is still the old one: text held from a scroll or sort is stored into it (virtual mode: the row
// window is moved to it for the store and back), or the open edit is ended and stored. Default:
// nothing (there is no editor).
void EndEditForMove() noexcept;
// Mouse and keyboard: before the current cell moves, a press on its check box or editor button
// (first or second button, or a key) is cancelled: a check box drawn pressed is redrawn
// released and the capture released. Default: nothing.
void CancelPressStates() noexcept;
// In-cell editing: an open edit follows a scroll that moved the view. Default: nothing.
void CarryEditorAcrossScroll() noexcept;

// Virtual mode: move the row window. Answers 1 when it moved, 0 when not, LCERR_FETCHFAILED when
// it could not be filled. It updates TopRow, BottomRow, the display and the scroll position
// (model/virtual_messages.cpp).
enum class RowWindowMove { kStartAt, kUp, kDown, kFirst, kLast, kPercent };
int32_t MoveRowWindow(RowWindowMove move, int32_t amount) noexcept;

// Mouse: what a button press or double click does after its first step (hit test and the
// notification the parent did not veto). True when handled. Default: false.
bool MouseButtonAfterHit(UINT msg, WPARAM keys, int x, int y) noexcept;

// Rows: delete every row, ending an in-cell edit and freeing the per-row and per-cell tables
// (LCM_DELETEALLROWS; model/row_messages.cpp).
void DeleteAllRows() noexcept;
// Rows: every row record gains (widen) or loses the 4-byte selection word after LCS_MULTIROW
// changed; when that fails the style keeps its old bit (model/row_messages.cpp).
void ResizeRowPrefixes(bool widen) noexcept;

// Rows: repaint and scroll bookkeeping after row `row` was inserted (bottom row, the rows below
// scrolled down, labels, scroll bars), before row `row` is deleted (its extent is noted) and
// after it was deleted (model/row_messages.cpp).
void RowInserted(int32_t row) noexcept;
void RowDeleting(int32_t row) noexcept;
void RowDeleted(int32_t row) noexcept;
// Sorting: sort all rows by the sort key slots (a sort key style changed). Default: nothing.
void SortAllRows() noexcept;

// Columns: recount EditableCount (model/column_messages.cpp).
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

// Painting: paint the control for WM_PAINT (redraw on). Default: validates.
void PaintControl() noexcept;
// Painting: WM_ERASEBKGND. Default: the default window procedure.
LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) noexcept;
// Painting: draw or remove the focus mark. Default: nothing.
void DrawFocusMark(bool show) noexcept;
// Painting: WM_PRINTCLIENT, the whole client area into the given device context.
LRESULT PrintClient(HWND window, HDC dc) noexcept;
// Painting: WM_SYSCOLORCHANGE and WM_SETTINGCHANGE repaint everything.
void RepaintForSystemChange() noexcept;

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

// Clipboard: copy (or cut) the selection as clipboard text; paste the clipboard text at the
// current cell. 0 or an LCERR_ code. Defaults: LCERR_FAIL.
int32_t CopyToClipboard(bool cut) noexcept;
int32_t PasteFromClipboard() noexcept;

// Design time: the modal column set-up dialog for `control`, owned by `owner`, opened at
// column startCol; 1 after OK, 0 otherwise. Default: 0.
int OpenColumnSetup(HWND owner, HWND control, int startCol) noexcept;

}  // namespace lattice
