// Stash windows: hidden children that park a control's configuration while a dialog editor
// re-creates the control's window.
#include <windows.h>

#include "lattice.h"

extern "C" LRESULT CALLBACK StashProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
