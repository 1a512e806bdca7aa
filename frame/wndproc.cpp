// Window procedure of the grid class.
#include <windows.h>

#include "lattice.h"

extern "C" LRESULT CALLBACK LatticeWndFn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
