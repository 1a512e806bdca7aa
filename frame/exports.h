// Exported entry points implemented in the window layer, as the library sees them.
#pragma once
#include <windows.h>

#include "lattice_diag.h"

extern "C" {
int WINAPI WEP(int);
WORD WINAPI LatticeLoadLib(void);
BOOL WINAPI LatticeDiagnostics(LATTICEDIAG* out);
LRESULT CALLBACK LatticeWndFn(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK NewEditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EqualEditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxEditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StashProc(HWND, UINT, WPARAM, LPARAM);
}
