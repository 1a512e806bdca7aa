// Small helpers shared by the design-time dialogs: running a template of the library's
// resources, the Help button, range checks with their message, and control-message shorthands.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// Runs the named dialog template of the library modally; the dialog's result, or -1.
INT_PTR RunLibraryDialog(const char* name, HWND owner, DLGPROC proc, void* param) noexcept;

// The pointer a dialog procedure got with WM_INITDIALOG (kept in DWLP_USER).
template <class T>
T* DialogParam(HWND dialog) noexcept {
  return reinterpret_cast<T*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// WinHelp on "Lattice.hlp" at the keyword.
void ShowHelpKeyword(HWND dialog, const char* keyword) noexcept;

// Cancel ends the dialog with 0, Help asks for the keyword; true when the command was one of them.
bool CancelOrHelp(HWND dialog, int id, const char* keyword) noexcept;

// A message box titled with the dialog's own title (at most titleChars characters of it).
void DialogMessage(HWND dialog, const char* text, int titleChars) noexcept;

// The unsigned number in a field lies in lo .. hi; otherwise "LABEL must be between LO and HI"
// appears (titled with the dialog's title) and the answer is false.
bool CheckRange(HWND dialog, int id, const char* label, unsigned lo, unsigned hi,
                unsigned* value) noexcept;
unsigned FieldNumber(HWND dialog, int id) noexcept;

bool Checked(HWND dialog, int id) noexcept;
void Check(HWND dialog, int id, bool on) noexcept;
void Enable(HWND dialog, int id, bool on) noexcept;

// A control message with a signed 32-bit answer.
inline int32_t Ask(HWND control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) noexcept {
  return static_cast<int32_t>(SendMessageA(control, msg, wParam, lParam));
}

}  // namespace lattice
