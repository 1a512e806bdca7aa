// Library-wide state, written once at process attach and read by every control afterwards.
// Only the UI thread touches it.
#pragma once
#include <windows.h>

namespace lattice {

struct LibraryState {
  HINSTANCE instance = nullptr;        // the library's module; instance of every class it registers
  UINT custCntlNotify = 0;             // id of the registered "CUSTCNTL_NOTIFY" message
  int dialogBaseX = 0;                 // horizontal dialog base unit (pixels = width units * base / 4)
  int dialogBaseY = 0;                 // vertical dialog base unit
  HCURSOR arrowCursor = nullptr;
  HCURSOR colSetupCursor = nullptr;
  HCURSOR colResizeCursor = nullptr;
  HCURSOR rowResizeCursor = nullptr;
  HPEN blackPen = nullptr;             // stock object, never deleted
  bool symbolicScript = false;         // WIN.INI [MKLattice] RCVersion31
  bool privateStyle = false;           // WIN.INI [MKLattice] WritePrivStyle
  WNDPROC baseEditProc = nullptr;      // window procedure of the system "edit" class
};

extern LibraryState g_library;

// Runs the start-up sequence; false when a class registration or class query failed.
bool StartLibrary(HINSTANCE instance) noexcept;

}  // namespace lattice
