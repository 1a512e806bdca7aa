/*
 * Loads the library, then creates a grid; exit code 1 or 2 tells which step failed.
 */
#include <lattice.h>

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
  HWND grid;
  (void)inst; (void)prev; (void)cmd; (void)show;
  if (LatticeLoadLib() != LATTICE_LOADLIB_RESULT) return 1;
  /* Without WS_VISIBLE, creation doesn't show the window. */
  grid = CreateWindowA(LATTICE_CLASS, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
                       NULL, NULL);
  if (grid == NULL) return 2;
  DestroyWindow(grid);
  return 0;
}
