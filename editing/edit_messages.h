// Messages of in-cell editing on the current control (editing/edit_session.cpp); the dispatcher
// (frame/dispatch.cpp) unpacks the parameters and calls them.
#pragma once
#include <windows.h>

namespace lattice {

// LCM_EDIT: 0 query (1 while editing), 1 begin, 2 end and store, 3 end and discard; the bit of
// value 4 is ignored; other values LCERR_FAIL.
LRESULT EditMsg(WPARAM action) noexcept;
// LCM_GETEDITWND, LCM_GETEDITPROC, LCM_GETEDITLIST: the editor, its base procedure, its list.
LRESULT GetEditWnd() noexcept;
LRESULT GetEditProc() noexcept;
LRESULT GetEditList() noexcept;
// LCM_GETEDITSEL / LCM_SETEDITSEL: the editor's EM_GETSEL / EM_SETSEL answer, or LCERR_FAIL.
LRESULT GetEditSel() noexcept;
LRESULT SetEditSel(WPARAM start, LPARAM end) noexcept;

// Before a paint: an open drop-down list is moved back under its editor.
void KeepEditorListInPlace() noexcept;

}  // namespace lattice
