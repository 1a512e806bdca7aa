// Painting benchmark under Wine: a full repaint and a one-row scroll of a 1200 x 900 grid with
// ten mixed-type formatted columns, against the system ListView in report view showing the same
// rows as text in a window of the same size, measured in the same run. Prints the times and the
// ratios grid / ListView (goal: at most 1.0). The one-row scroll is measured down and up in turn
// (the thumb stays on its pixels) and as a run of rows in one direction and back (it moves).
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/sample_grid.h"
#include "host/test_host.h"
#include "lattice.h"
#include "bench_clock.h"

namespace {

constexpr int kWidth = 1200, kHeight = 900, kRows = 2000;
// A run of one-row scrolls in one direction moves the thumb across pixels now and then.
constexpr int kRun = 200;


void Repaint(HWND w) {
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
}

// Best of `rounds` rounds of `reps` calls, in microseconds per call.
template <typename F>
double Measure(F f, int reps = 40, int rounds = 5) {
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    const double t0 = Now();
    for (int i = 0; i < reps; ++i) f(i);
    GdiFlush();
    const double t = (Now() - t0) / reps * 1e6;
    if (t < best) best = t;
  }
  return best;
}

HWND MakeListView(HWND parent, HWND grid) {
  HWND lv = lattice_test::CreateSampleListView(parent, 200, kWidth, kHeight, 0, 110);
  for (int r = 0; r < kRows; ++r) {
    const std::vector<std::string> texts = lattice_test::SampleRowTexts(grid, r);
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<char*>(texts[0].c_str());
    SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (size_t c = 1; c < texts.size(); ++c) {
      item.iSubItem = static_cast<int>(c);
      item.pszText = const_cast<char*>(texts[c].c_str());
      SendMessageA(lv, LVM_SETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
    }
  }
  return lv;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  lattice_test::TestHost host(kWidth + 40, kHeight + 60);
  lattice_test::SizeClientArea(host.hwnd(), kWidth, kHeight);
  HWND grid = host.CreateGrid(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID |
                                  LCS_VGRID,
                              100, 0, 0, kWidth, kHeight);
  if (!lattice_test::FillSampleGrid(grid, kRows, 70)) {
    std::printf("paint_bench: the grid could not be set up\n");
    return 1;
  }
  HWND lv = MakeListView(host.hwnd(), grid);
  ShowWindow(lv, SW_HIDE);
  lattice_test::TestHost::Pump();

  // Full repaint.
  const double gridFull = Measure([&](int) { Repaint(grid); });
  ShowWindow(grid, SW_HIDE);
  ShowWindow(lv, SW_SHOW);
  lattice_test::TestHost::Pump();
  const double lvFull = Measure([&](int) { Repaint(lv); });

  // One-row scroll, down and up in turn.
  RECT item{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const int itemHeight = item.bottom - item.top;
  const double lvScroll = Measure([&](int i) {
    SendMessageA(lv, LVM_SCROLL, 0, i % 2 ? -itemHeight : itemHeight);
    UpdateWindow(lv);
  });
  const double lvRun = Measure([&](int i) {
    SendMessageA(lv, LVM_SCROLL, 0, i < kRun ? itemHeight : -itemHeight);
    UpdateWindow(lv);
  }, 2 * kRun);
  ShowWindow(lv, SW_HIDE);
  ShowWindow(grid, SW_SHOW);
  lattice_test::TestHost::Pump();
  const double gridScroll = Measure([&](int i) {
    SendMessageA(grid, WM_VSCROLL, i % 2 ? SB_LINEUP : SB_LINEDOWN, 0);
    UpdateWindow(grid);
  });
  const double gridRun = Measure([&](int i) {
    SendMessageA(grid, WM_VSCROLL, i < kRun ? SB_LINEDOWN : SB_LINEUP, 0);
    UpdateWindow(grid);
  }, 2 * kRun);

  std::printf("paint_bench (%d x %d, %d rows, 10 columns)\n", kWidth, kHeight, kRows);
  std::printf("  full repaint : grid %8.1f us  ListView %8.1f us  ratio %.2f\n", gridFull, lvFull, gridFull / lvFull);
  std::printf("  one-row scroll: grid %8.1f us  ListView %8.1f us  ratio %.2f\n", gridScroll, lvScroll,
              gridScroll / lvScroll);
  std::printf("  %d rows down and up one at a time: grid %8.1f us  ListView %8.1f us  ratio %.2f\n", kRun, gridRun,
              lvRun, gridRun / lvRun);
  return 0;
}
