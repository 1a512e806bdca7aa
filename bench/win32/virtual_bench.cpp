// The virtual memory model under Wine over a generated table of 100,000,000 rows, through real
// messages: a parent window answers every request with a row it computes (four 32-bit columns).
// Counts the requests per line scroll (must be 1) and per page scroll and thumb jump (must be the
// page rows), and times each kind of scroll with the parent's work and the control's repaint
// included. Baseline in the same run: one request sent straight to the same parent.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/test_host.h"
#include "lattice.h"
#include "virtual_parent.h"

namespace {

using lattice_test::TestHost;
using lattice_test::VirtualParent;
using lattice_test::VirtualRequest;

constexpr uint32_t kRows = 100000000;
constexpr int kColumns = 4;

double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Rows computed from their index: every column a hash of it.
struct Generated {
  VirtualParent parent;
  void Answer(UINT msg, WPARAM w, LPARAM l) {
    parent.Answer(msg, w, l, false);
    VirtualRequest& q = *reinterpret_cast<VirtualRequest*>(l);
    if (q.status != 0 || q.data == nullptr) return;
    uint32_t values[kColumns];
    uint32_t h = q.key * 2654435761u;
    for (int c = 0; c < kColumns; ++c) values[c] = h = h * 1103515245u + 12345u;
    std::memcpy(q.data, values, sizeof values);
  }
};

struct Result {
  double seconds;
  long requests;
  long badSteps;  // steps whose request count was not the expected one
};

template <typename Step>
Result Run(Generated& g, int steps, long expectedPerStep, Step step) {
  long bad = 0;
  const long before = g.parent.requests;
  const double t0 = Now();
  for (int i = 0; i < steps; ++i) {
    const long at = g.parent.requests;
    step(i);
    if (g.parent.requests - at != expectedPerStep) ++bad;
  }
  return Result{Now() - t0, g.parent.requests - before, bad};
}

}  // namespace

int main() {
  TestHost host(640, 720);
  Generated g;
  g.parent.rows = kRows;
  host.onMessage = [&](UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
    if (!VirtualParent::IsRequest(msg)) return false;
    g.Answer(msg, w, l);
    *result = 0;
    return true;
  };
  HWND grid = host.CreateGrid(LCS_VIRTUALMEM | LCS_HGRID | WS_VSCROLL, 1, 0, 0, 600, 640);
  SendMessageA(grid, LCM_SETCOLCOUNT, kColumns, 0);
  for (int c = 0; c < kColumns; ++c) SendMessageA(grid, LCM_SETCOLTYPE, c, LCT_INT4);
  g.parent.requests = 0;
  if (SendMessageA(grid, LCM_SETVIRTUAL, 0, kRows) != 0) {
    std::printf("LCM_SETVIRTUAL failed\n");
    return 1;
  }
  const long page = g.parent.requests;
  std::printf("virtual_bench: %u rows, page rows %ld (first fill: %ld requests)\n", kRows, page,
              g.parent.requests);

  // Baseline: one LCM_VGETNEXT straight to the parent, as the control sends it.
  uint8_t data[4 * kColumns];
  const int baseSteps = 200000;
  const double b0 = Now();
  for (int i = 0; i < baseSteps; ++i) {
    VirtualRequest q{-1, static_cast<uint32_t>(i), data};
    SendMessageA(host.hwnd(), LCM_VGETNEXT, 1, reinterpret_cast<LPARAM>(&q));
  }
  const double request = (Now() - b0) / baseSteps;

  auto scroll = [&](int code, int pos) {
    SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(code, pos), 0);
  };
  const int lines = 20000, pages = 2000, jumps = 2000;
  const Result down = Run(g, lines, 1, [&](int) { scroll(SB_LINEDOWN, 0); });
  const Result up = Run(g, lines, 1, [&](int) { scroll(SB_LINEUP, 0); });
  const Result pageDown = Run(g, pages, page, [&](int) { scroll(SB_PAGEDOWN, 0); });
  int low = 0, high = 0;
  GetScrollRange(grid, SB_VERT, &low, &high);
  uint32_t seed = 1;
  const Result thumb = Run(g, jumps, page, [&](int i) {
    // Alternate halves of the bar, so every jump lands far from the window.
    seed = seed * 1103515245u + 12345u;
    const int half = high / 2;
    const int pos = (i & 1 ? half : 0) + static_cast<int>((seed >> 8) % (half > 1 ? half - 1 : 1));
    scroll(SB_THUMBTRACK, pos);
  });

  auto report = [&](const char* name, const Result& r, int steps) {
    const double per = r.seconds / steps;
    std::printf("%-12s %7d steps  %8.2f requests/step  %3ld off  %9.2f us/step  %7.1f x request\n",
                name, steps, static_cast<double>(r.requests) / steps, r.badSteps, per * 1e6,
                per / request);
  };
  std::printf("baseline: one request to the parent %.3f us\n", request * 1e6);
  report("line down", down, lines);
  report("line up", up, lines);
  report("page down", pageDown, pages);
  report("thumb jump", thumb, jumps);
  // The same without drawing (WM_SETREDRAW off): the window, the requests and the parent's work.
  SendMessageA(grid, WM_SETREDRAW, FALSE, 0);
  const Result quietDown = Run(g, lines, 1, [&](int) { scroll(SB_LINEDOWN, 0); });
  const Result quietUp = Run(g, lines, 1, [&](int) { scroll(SB_LINEUP, 0); });
  const Result quietThumb = Run(g, jumps, page, [&](int i) {
    seed = seed * 1103515245u + 12345u;
    const int half = high / 2;
    const int pos = (i & 1 ? half : 0) + static_cast<int>((seed >> 8) % (half > 1 ? half - 1 : 1));
    scroll(SB_THUMBTRACK, pos);
  });
  SendMessageA(grid, WM_SETREDRAW, TRUE, 0);
  std::printf("without drawing:\n");
  report("line down", quietDown, lines);
  report("line up", quietUp, lines);
  report("thumb jump", quietThumb, jumps);
  std::printf("vertical bar range 0..%d, top row %ld (parent's work checksum %llu)\n", high,
              static_cast<long>(SendMessageA(grid, LCM_GETTOPROW, 0, 0)),
              static_cast<unsigned long long>(g.parent.work));
  DestroyWindow(grid);
  const bool exact = down.badSteps == 0 && up.badSteps == 0 && pageDown.badSteps == 0 &&
                     thumb.badSteps == 0 && quietDown.badSteps == 0 && quietUp.badSteps == 0 &&
                     quietThumb.badSteps == 0;
  std::printf("%s\n", exact ? "request counts exact" : "REQUEST COUNTS WRONG");
  return exact ? 0 : 1;
}
