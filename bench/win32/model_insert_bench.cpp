// Appending rows through the window: LCM_INSERTROW of a 64-byte data part (68-byte records),
// 100,000 and 1,000,000 rows, redraw off, against a std::vector append of the same records in
// the same run. Each size runs a few times; the best run counts.
//
// Reports:
//   linear growth = per-row time at 1,000,000 / per-row time at 100,000   (goal <= 1.3)
//   vs the floor  = LCM_INSERTROW per-row time / vector per-row time, at each size
//
// The parent is a bare window (no recording host), so the two notifications of every insertion
// cost what they cost an application that ignores them. Two grids are measured: a visible one
// (WM_SETREDRAW is sent; until the control handles it every insertion's repaint request reaches
// InvalidateRect) and a hidden one, where a repaint request costs next to nothing, as it will
// with redraw off.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "lattice.h"
#include "bench_clock.h"

namespace {

constexpr int kDataBytes = 64;
using Record = std::array<uint8_t, kDataBytes + LC_ROWPREFIX>;


HWND MakeGrid(bool visible) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "LatticeBenchParent";
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, wc.hInstance, nullptr);
  const DWORD shown = visible ? WS_VISIBLE : 0;
  if (visible) ShowWindow(parent, SW_SHOWNOACTIVATE);
  HWND grid = CreateWindowExA(0, "MKLattice", "", WS_CHILD | shown | LCS_NUMBERS, 0, 0, 600,
                              400, parent, reinterpret_cast<HMENU>(100), wc.hInstance, nullptr);
  SendMessageA(grid, LCM_SETCOLCOUNT, 1, 0);
  SendMessageA(grid, LCM_SETCOLTYPE, 0, LCT_ZSTRING);
  SendMessageA(grid, LCM_SETCOLLENGTH, 0, kDataBytes);
  return grid;
}

// Seconds to append n rows through the control.
double InsertRows(HWND grid, int n, const uint8_t* data) {
  SendMessageA(grid, LCM_DELETEALLROWS, 0, 0);
  SendMessageA(grid, WM_SETREDRAW, FALSE, 0);
  SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  const double start = Now();
  for (int i = 0; i < n; ++i) {
    if (SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(data)) != i) {
      std::printf("insertion %d failed\n", i);
      return 0;
    }
  }
  const double seconds = Now() - start;
  SendMessageA(grid, LCM_DELETEALLROWS, 0, 0);
  SendMessageA(grid, WM_SETREDRAW, TRUE, 0);
  return seconds;
}

double VectorAppend(int n, const Record& record) {
  const double start = Now();
  std::vector<Record> rows;
  for (int i = 0; i < n; ++i) rows.push_back(record);
  const double seconds = Now() - start;
  if (rows.size() != static_cast<size_t>(n) || rows.back()[5] != record[5]) std::printf("!\n");
  return seconds;
}

void Measure(const char* what, HWND grid, const Record& record) {
  const int sizes[2] = {100000, 1000000};
  double control[2], vector[2];
  for (int k = 0; k < 2; ++k) {
    control[k] = vector[k] = 1e30;
    const int runs = k == 0 ? 3 : 2;
    for (int run = 0; run < runs; ++run) {
      control[k] = std::min(control[k], InsertRows(grid, sizes[k], record.data() + LC_ROWPREFIX));
      vector[k] = std::min(vector[k], VectorAppend(sizes[k], record));
    }
  }
  std::printf("%s grid:\n", what);
  for (int k = 0; k < 2; ++k) {
    std::printf("%8d rows: LCM_INSERTROW %8.1f ns/row, std::vector %6.1f ns/row, ratio %6.1f\n",
                sizes[k], control[k] / sizes[k] * 1e9, vector[k] / sizes[k] * 1e9,
                control[k] / vector[k]);
  }
  std::printf("linear growth (per row 1,000,000 / 100,000): %.3f (goal <= 1.3); std::vector %.3f\n",
              (control[1] / sizes[1]) / (control[0] / sizes[0]),
              (vector[1] / sizes[1]) / (vector[0] / sizes[0]));
}

}  // namespace

int main() {
  LoadLibraryA("lattice.dll");
  Record record{};
  for (int i = 0; i < kDataBytes; ++i) record[LC_ROWPREFIX + i] = static_cast<uint8_t>(i * 7 + 1);
  for (bool visible : {false, true}) {
    HWND grid = MakeGrid(visible);
    Measure(visible ? "visible" : "hidden", grid, record);
    DestroyWindow(GetParent(grid));
  }
  return 0;
}
