// In-cell editing: the operations the keyboard, mouse, scrolling, sorting and row code call to
// open, end, suspend and resume the editor of the current cell. All of them work on the current
// control (frame/current.h); after any call that notifies the parent (BeginEdit, EndEdit,
// ResumeEdit, ToggleCheckBox, ...) re-read Cur(), which may have become null or changed.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// ---- State -----------------------------------------------------------------------------------

// An editor window is open over the current cell.
bool IsEditing() noexcept;
// Text of a suspended edit is held (no editor open; a scroll, sort or resize took it away).
bool IsEditSuspended() noexcept;
// The open editor window, or null.
HWND EditorWindow() noexcept;
// The editor's list window while a column with list items is edited, or null.
HWND EditorListWindow() noexcept;
// The column opens an editor: not hidden, has list items or may be edited, not a check box.
bool ColumnOpensEditor(uint16_t col) noexcept;
// The column may be edited: neither hidden nor protected, and LCCS_EDIT or the window's LCS_EDIT.
bool IsColEditable(uint16_t col) noexcept;
// The column has list items (a drop-down editor).
bool ColumnHasList(uint16_t col) noexcept;
// The edit key the grid answers LCM_GETEDITKEY with: 1 start, 2 accept, 3 cancel, 66 accept in
// the low and cancel in the high word; -1 for other values.
int32_t EditKey(WPARAM which) noexcept;

// ---- Lifecycle -------------------------------------------------------------------------------

// Opens the editor over the current cell (LCM_EDIT 1): 0, LCERR_FAIL when the cell cannot be
// edited or an edit is open, ShowCell's error, LCERR_LOCKFAILED without a row record,
// LCERR_NOMEMORY when the window cannot be created. Sends LCN_BEGINEDIT unless busy.
int32_t BeginEdit() noexcept;
// Ends the edit, storing the editor's (or the held) text into the cell the edit was opened on,
// or discarding it (LCM_EDIT 2 / 3). Always 0.
int32_t EndEdit(bool store) noexcept;
// Stores a text into the current cell as a commit of the editor would (null text, input picture,
// a numeric text without a number keeps the value). withNotifications wraps the store in
// LCN_SAVEEDIT, the sort request and LCN_ENDEDIT (the store of a held text).
void StoreEditText(const char* text, bool withNotifications) noexcept;
// Holds the editor's text and selection, sets the busy flag and closes the editor without
// storing or notifying (a drop-down list is closed first). With text already held and no editor
// only the busy flag is set. Nothing without either.
void SuspendEdit() noexcept;
// Re-opens a suspended edit when the current cell is on screen: the editor gets the held text
// and selection and the focus; the busy flag is cleared. True when an editor is open afterwards.
// With the cell off screen the text stays held (the busy flag is cleared all the same).
bool ResumeEdit() noexcept;

// ---- Steps of current-cell moves and scrolls (editing/edit_session.cpp) ----------------------

// The pending edit of a current-cell move (under LCXS_ENDCLICK, and always when the move leaves
// the edited cell), while the current cell is still the old one: text held from a scroll or sort
// is stored into it (virtual mode: the row window is moved to it for the store and back), or the
// open edit is ended and stored.
void EndEditForMove() noexcept;
// An open edit follows a scroll that moved the view.
void CarryEditorAcrossScroll() noexcept;

// ---- Starting an edit from a key or a click ---------------------------------------------------

// Starts an edit for a key or character the grid received (typing, Space, F4, Alt+Up/Down):
// opens the editor and posts the same message to it. True when an editor opened.
bool BeginEditWithMessage(UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
// A key reached the grid while an edit is suspended: scroll the current cell into view, re-open
// the editor with the held text and post the message to it. True when an editor opened.
bool ResumeEditWithMessage(UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
// Starts an edit by a click at grid client point (x, y): opens the editor and passes it a
// left-button press and release at that point, so the caret lands where clicked. True when an
// editor opened.
bool BeginEditAtPoint(int x, int y) noexcept;

// ---- Editor buttons (equal, ellipsis, drop-down) ---------------------------------------------

// button 1 is the rightmost (drop-down, or the only/right button of lcequal), 2 the second.
// The button's pressed look (for the drop-down button: the list is dropped down).
bool EditorButtonPressed(int button) noexcept;
// Flips the button's pressed look (for the drop-down button: opens or closes the list).
void ToggleEditorButton(int button) noexcept;
// Reports the use of a button after its release: LCN_EQUALCLICK for the equal-sign button,
// LCN_BUTTONCLICK for the ellipsis button, with the current cell as notification cell.
void ReportEditorButton(int button) noexcept;

// ---- Check boxes -------------------------------------------------------------------------------

// Toggles the check box of a cell without an editor: LCN_BEGINEDIT, LCN_SAVEEDIT, value 0 <-> 1
// (a NULL cell's flag is cleared), redraw, LCN_ENDEDIT. 0, or LCERR_LOCKFAILED when the row
// cannot be reached.
int32_t ToggleCheckBox(int32_t row, uint16_t col) noexcept;

}  // namespace lattice
