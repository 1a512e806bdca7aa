// The extended style dialog (template EXTSTYLEDLG).
#pragma once
#include <windows.h>

namespace lattice {

// Runs the dialog modally for the control: 1 after OK, 0 after Cancel or without a control.
int OpenExtStyleDialog(HWND owner, HWND control) noexcept;

}  // namespace lattice
