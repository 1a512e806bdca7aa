// Window procedures of the three editor superclasses of "edit". Each runs in front of the base
// editor procedure and passes on what it does not handle.
#include <windows.h>

#include "lattice.h"
#include "frame/library.h"

namespace {
LRESULT PassToEdit(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  return CallWindowProcA(lattice::g_library.baseEditProc, hwnd, msg, wParam, lParam);
}
}  // namespace

extern "C" {
LRESULT CALLBACK NewEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PassToEdit(hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK EqualEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PassToEdit(hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK ComboBoxEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PassToEdit(hwnd, msg, wParam, lParam);
}
}
