// Design hosts: the dialog editor a control runs under, and the keeping of a control's
// configuration while the editor destroys its window and creates another one.
#pragma once
#include <windows.h>

#include <cstddef>

namespace lattice {

enum DesignHostKind {
  kNoHost = 0,      // an application: run-time behaviour
  kDialogHost = 1,  // stash windows, rectangles matched with a tolerance of 1
  kDlgEditHost = 2, // hand-over by window text and by position in a rebuilt dialog
  kNotifyHost = 3,  // the host keeps configurations itself through "CUSTCNTL_NOTIFY"
  kWorkshopHost = 4 // stash windows that can wait for a configuration
};

// The kind of host a module file name stands for (directory and extension ignored); the VB
// kind needs the control's window text.
int HostKindOfModule(const char* path, const char* windowText) noexcept;

// The steps of creation, destruction and painting: the host kind of a new window (kNoHost when
// none), a configuration handed to a new window (1 = creation must not make a record), a
// configuration kept from a dying window (1 = kept), the dialog being designed.
int DetectDesignHost(HWND window) noexcept;
int TakeOverConfiguration(HWND window) noexcept;
int HandOverConfiguration(HWND window) noexcept;
void RememberDesignedDialog(HWND dialog) noexcept;
// The dialog last remembered as being designed (null when none, or no longer a window).
HWND DesignedDialog() noexcept;

// The first grid control whose window text equals `text`, among the children of the windows of
// class "#32770" at the level of `level` (that window included), in window order; null if none.
HWND FindGridByText(HWND level, const char* text) noexcept;

// Class name test, case ignored.
bool HasClass(HWND window, const char* name) noexcept;

}  // namespace lattice
