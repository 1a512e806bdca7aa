// Helpers of the design-time dialogs.
#include "designtime/dialog_util.h"

#include <cstdio>

#include "designtime/dialog_ids.h"
#include "frame/library.h"
#include "lattice.h"

namespace lattice {

// Gathers the Win32 calls that the design-time dialogs share. A dialog procedure starts a template
// through RunLibraryDialog, offers each click to CancelOrHelp before looking at its own buttons,
// and validates numbers with CheckRange, which reads through FieldNumber and reports through
// DialogMessage. Nothing is kept here between calls.
INT_PTR RunLibraryDialog(const char* name, HWND owner, DLGPROC proc, void* param) noexcept {
  return DialogBoxParamA(g_library.instance, name, owner, proc, reinterpret_cast<LPARAM>(param));
}

void ShowHelpKeyword(HWND dialog, const char* keyword) noexcept {
  WinHelpA(dialog, LATTICE_HELPFILE, HELP_KEY, reinterpret_cast<ULONG_PTR>(keyword));
}

bool CancelOrHelp(HWND dialog, int id, const char* keyword) noexcept {
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return true;
  }
  if (id == IDC_HELPBUTTON) {
    ShowHelpKeyword(dialog, keyword);
    return true;
  }
  return false;
}

void DialogMessage(HWND dialog, const char* text, int titleChars) noexcept {
  char title[80] = {};
  // At most 79 characters fit beside the terminator; GetWindowTextA counts the terminator, hence
  // the + 1 below.
  if (titleChars > static_cast<int>(sizeof title) - 1) titleChars = sizeof title - 1;
  GetWindowTextA(dialog, title, titleChars + 1);
  MessageBoxA(dialog, text, title, MB_OK | MB_ICONEXCLAMATION);
}

// An empty field, text that is no number and an overflowing number all read as 0, so CheckRange
// turns them away only when lo is above 0.
unsigned FieldNumber(HWND dialog, int id) noexcept {
  BOOL ok = FALSE;
  return GetDlgItemInt(dialog, id, &ok, FALSE);
}

// The number is stored in *value even when the check fails.
bool CheckRange(HWND dialog, int id, const char* label, unsigned lo, unsigned hi,
                unsigned* value) noexcept {
  *value = FieldNumber(dialog, id);
  if (*value >= lo && *value <= hi) return true;
  char text[120];
  std::snprintf(text, sizeof text, "%s must be between %d and %d", label, static_cast<int>(lo),
                static_cast<int>(hi));
  DialogMessage(dialog, text, 38);
  return false;
}

bool Checked(HWND dialog, int id) noexcept { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Check(HWND dialog, int id, bool on) noexcept {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void Enable(HWND dialog, int id, bool on) noexcept {
  HWND item = GetDlgItem(dialog, id);
  if (item != nullptr) EnableWindow(item, on ? TRUE : FALSE);
}

}  // namespace lattice
