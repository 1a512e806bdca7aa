// Library start-up: process attach registers the classes and reads the shared settings.
//
// Order at attach: nesting depth and module handle, cursors and the stock pen, the
// "CUSTCNTL_NOTIFY" message, dialog base units, the Windows version rule and the two WIN.INI
// switches, then MKLattice, the three "edit" superclasses and the stash class. A failed
// registration fails the load.
#include <windows.h>

#include "frame/diagnostics.h"
#include "lattice.h"
#include "frame/library.h"
#include "frame/profile_switch.h"

namespace lattice {

LibraryState g_library;
LATTICEDIAG g_diag = {sizeof(LATTICEDIAG), 0, 0, 0, 0, 0, 0, {}};

namespace {

const char kSection[] = "MKLattice";

// Reads one switch as the profile gives it: only the first character of the value counts, so the
// buffer holds one character and its terminator.
bool ReadSwitch(const char* key, char defaultChar) noexcept {
  const char def[2] = {defaultChar, '\0'};
  char value[2] = {};
  GetProfileStringA(kSection, key, def, value, sizeof value);
  CharUpperBuffA(value, 1);
  return ProfileSwitchOn(value);
}

// Registers one superclass of the system "edit" class: its class information with our instance,
// name and procedure, CS_GLOBALCLASS added and CS_PARENTDC removed.
bool RegisterEditSuperclass(const char* name, WNDPROC proc) noexcept {
  WNDCLASSA wc;
  if (!GetClassInfoA(nullptr, "edit", &wc)) return false;
  g_library.baseEditProc = wc.lpfnWndProc;
  wc.hInstance = g_library.instance;
  wc.lpszClassName = name;
  wc.lpfnWndProc = proc;
  wc.style = (wc.style | CS_GLOBALCLASS) & ~static_cast<UINT>(CS_PARENTDC);
  return RegisterClassA(&wc) != 0;
}

}  // namespace

bool StartLibrary(HINSTANCE instance) noexcept {
  g_diag.nestingDepth = 0;
  g_library.instance = instance;

  g_library.arrowCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  g_library.colSetupCursor = LoadCursorA(instance, "ColSetupCursor");
  g_library.colResizeCursor = LoadCursorA(instance, "ColResizeCursor");
  g_library.rowResizeCursor = LoadCursorA(instance, "RowResizeCursor");
  g_library.blackPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));

  g_library.custCntlNotify = RegisterWindowMessageA("CUSTCNTL_NOTIFY");

  const LONG units = GetDialogBaseUnits();
  g_library.dialogBaseX = LOWORD(units);
  g_library.dialogBaseY = HIWORD(units);

  g_library.symbolicScript = ReadSwitch("RCVersion31", RcVersion31Default(GetVersion()));
  g_library.privateStyle = ReadSwitch("WritePrivStyle", 'Y');
  g_diag.symbolicScript = g_library.symbolicScript ? 1 : 0;
  g_diag.privateStyle = g_library.privateStyle ? 1 : 0;

  WNDCLASSA grid = {};
  grid.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_GLOBALCLASS;
  grid.lpfnWndProc = LatticeWndFn;
  grid.cbWndExtra = 4;
  grid.hInstance = instance;
  grid.hCursor = g_library.arrowCursor;
  grid.lpszClassName = "MKLattice";
  if (!RegisterClassA(&grid)) return false;

  if (!RegisterEditSuperclass("lcedit", NewEditProc)) return false;
  if (!RegisterEditSuperclass("lcequal", EqualEditProc)) return false;
  if (!RegisterEditSuperclass("lcComboBox", ComboBoxEditProc)) return false;

  WNDCLASSA stash = {};
  stash.lpfnWndProc = StashProc;
  stash.cbWndExtra = 24;
  stash.hInstance = instance;
  stash.lpszClassName = "LCStash";
  return RegisterClassA(&stash) != 0;
}

}  // namespace lattice

extern "C" {

// The C runtime of the mingw build initialises before DllMain runs and shuts down after it, so
// attach only runs the library's own start-up.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return lattice::StartLibrary(instance) ? TRUE : FALSE;
  return TRUE;
}

int WINAPI WEP(int) {
  using lattice::g_library;
  if (g_library.colSetupCursor) DestroyCursor(g_library.colSetupCursor);
  if (g_library.colResizeCursor) DestroyCursor(g_library.colResizeCursor);
  if (g_library.rowResizeCursor) DestroyCursor(g_library.rowResizeCursor);
  g_library.colSetupCursor = g_library.colResizeCursor = g_library.rowResizeCursor = nullptr;
  return 0;
}

WORD WINAPI LatticeLoadLib(void) { return 37; }

BOOL WINAPI LatticeDiagnostics(LATTICEDIAG* out) {
  if (out == nullptr || IsBadWritePtr(out, sizeof *out) || out->cbSize < sizeof(LATTICEDIAG)) {
    return FALSE;
  }
  *out = lattice::g_diag;
  out->cbSize = sizeof(LATTICEDIAG);
  return TRUE;
}

}  // extern "C"
