// Steps of the frame's algorithms that belong to code built elsewhere in the control. Each has a
// default here (frame/hooks.cpp) that does what can be done without that code; the owning code
// replaces the default by defining the function in its own file and deleting it from hooks.cpp.
// All of them work on the current control (frame/current.h).
#pragma once
#include <windows.h>

#include <cstdint>

#include "editing/editing.h"
#include "interaction/input.h"
#include "view/view_win32.h"

namespace lattice {

// Virtual mode: move the row window. Answers 1 when it moved, 0 when not, LCERR_FETCHFAILED when
// it could not be filled. It updates TopRow, BottomRow, the display and the scroll position
// (model/virtual_messages.cpp).
enum class RowWindowMove { kStartAt, kUp, kDown, kFirst, kLast, kPercent };
int32_t MoveRowWindow(RowWindowMove move, int32_t amount) noexcept;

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
// Sorting: sort all rows by the sort key slots, keeping the current row on its record (a sort
// key style changed, a key column's data changed, an edit was committed into a key column).
// sorting/sort_messages.cpp.
void SortAllRows() noexcept;

// Columns: recount EditableCount (model/column_messages.cpp).
void RecountEditableColumns() noexcept;

// Virtual mode: refill the row window at TopRow after the control became taller. Default: nothing.
void RefillRowWindowAtTop() noexcept;
// Configuration resources: load the LATTICECFG resource of that name into the control (as
// SetupLattice does); 0 when loaded, non-zero when not (persistence/setup.cpp).
int SetupFromResource(HINSTANCE module, const char* name, HWND control) noexcept;

// Design hosts: the host kind (0 = none), a configuration handed to a new window (1 = creation
// must not make a record), a configuration kept from a dying window (1 = kept), the dialog
// being designed. Defaults: 0, 0, 0, nothing.
int DetectDesignHost(HWND window) noexcept;
int TakeOverConfiguration(HWND window) noexcept;
int HandOverConfiguration(HWND window) noexcept;
void RememberDesignedDialog(HWND dialog) noexcept;

}  // namespace lattice
