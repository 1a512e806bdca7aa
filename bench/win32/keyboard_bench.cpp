// Keyboard benchmark under Wine: the down arrow held at the bottom of a 1200 x 900 grid of
// 100,000 rows with ten mixed-type formatted columns, so that every press moves the current row
// and scrolls one row, against the system ListView in report view showing the same rows as text
// (asking for the texts of the rows it shows, formatted once and kept: once with owner data, once
// holding 100,000 items), with its focused and selected item at the bottom, measured in the same
// run. Each press is a key-down
// and a key-up followed by the repaint. Prints the time per press and the ratio grid / ListView
// (goal: at most 0.5).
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

constexpr int kWidth = 1200, kHeight = 900, kRows = 100000, kPresses = 1000;
// Rounds of kPresses presses; the best counts. The ListView takes tens of milliseconds a press
// under Wine, so one round each keeps the run short.
constexpr int kRounds = 1;


void Press(HWND w, UINT vk) {
  SendMessageA(w, WM_KEYDOWN, vk, 1);
  SendMessageA(w, WM_KEYUP, vk, 0xC0000001);
  UpdateWindow(w);
}

// Best of kRounds rounds of kPresses presses, in microseconds per press; `start` puts the
// current row at the bottom of the page before each round.
template <typename Start>
double MeasurePresses(HWND w, Start start) {
  double best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    start(round);
    UpdateWindow(w);
    const double t0 = Now();
    for (int i = 0; i < kPresses; ++i) Press(w, VK_DOWN);
    GdiFlush();
    const double t = (Now() - t0) / kPresses * 1e6;
    if (t < best) best = t;
  }
  return best;
}

// The ListView's rows: formatted by the grid once, on first display.
std::vector<std::vector<std::string>> g_texts;
HWND g_grid = nullptr;

const std::string& TextOf(int row, int col) {
  if (g_texts[row].empty()) g_texts[row] = lattice_test::SampleRowTexts(g_grid, row);
  return g_texts[row][col];
}

// ownerData: the ListView holds no items and asks for everything; otherwise it holds 100,000
// items whose texts it asks for (LPSTR_TEXTCALLBACK).
HWND MakeListView(HWND parent, bool ownerData) {
  HWND lv = lattice_test::CreateSampleListView(parent, ownerData ? 200 : 201, kWidth, kHeight,
                                               LVS_SHOWSELALWAYS | (ownerData ? LVS_OWNERDATA : 0), 110);
  SendMessageA(lv, LVM_SETITEMCOUNT, kRows, 0);
  if (!ownerData) {
    SendMessageA(lv, WM_SETREDRAW, FALSE, 0);
    for (int r = 0; r < kRows; ++r) {
      LVITEMA item = {};
      item.mask = LVIF_TEXT;
      item.iItem = r;
      item.pszText = LPSTR_TEXTCALLBACKA;
      SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(lv, WM_SETREDRAW, TRUE, 0);
  }
  return lv;
}

// 1,000 presses with the ListView's focused and selected item at the bottom of its page.
double MeasureListView(HWND lv, long* top) {
  ShowWindow(lv, SW_SHOW);
  SetFocus(lv);
  lattice_test::TestHost::Pump();
  const int page = static_cast<int>(SendMessageA(lv, LVM_GETCOUNTPERPAGE, 0, 0));
  const double press = MeasurePresses(lv, [&](int round) {
    const int first = round * (kPresses + page);
    SendMessageA(lv, LVM_ENSUREVISIBLE, kRows - 1, FALSE);
    SendMessageA(lv, LVM_ENSUREVISIBLE, first, FALSE);
    LVITEMA state = {};
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    state.state = 0;
    SendMessageA(lv, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(lv, LVM_SETITEMSTATE, first + page - 1, reinterpret_cast<LPARAM>(&state));
  });
  *top = static_cast<long>(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0));
  ShowWindow(lv, SW_HIDE);
  return press;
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
  SendMessageA(grid, WM_SETREDRAW, FALSE, 0);
  if (!lattice_test::FillSampleGrid(grid, kRows, 70)) {
    std::printf("keyboard_bench: the grid could not be set up\n");
    return 1;
  }
  SendMessageA(grid, WM_SETREDRAW, TRUE, 0);
  g_grid = grid;
  g_texts.resize(kRows);
  host.onMessage = [](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    if (msg != WM_NOTIFY) return false;
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    if (info->hdr.code != LVN_GETDISPINFOA) return false;
    if (info->item.mask & LVIF_TEXT) {
      const std::string& text = TextOf(info->item.iItem, info->item.iSubItem);
      lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
    }
    *result = 0;
    return true;
  };
  HWND lvs[2] = {MakeListView(host.hwnd(), true), MakeListView(host.hwnd(), false)};
  ShowWindow(lvs[0], SW_HIDE);
  ShowWindow(lvs[1], SW_HIDE);
  lattice_test::TestHost::Pump();

  // The grid: the current row on the last fully visible row, the focus in the grid.
  SetFocus(grid);
  const int pageRows = static_cast<int>(SendMessageA(grid, LCM_GETVISROWCOUNT, 0, 0));
  const double gridPress = MeasurePresses(grid, [&](int round) {
    const int top = round * (kPresses + pageRows);
    SendMessageA(grid, LCM_SETTOPROW, 0, top);
    SendMessageA(grid, LCM_SETCURCELL, 0, top + pageRows - 1);
  });
  const long gridTop = static_cast<long>(SendMessageA(grid, LCM_GETTOPROW, 0, 0));
  const long gridRow = static_cast<long>(SendMessageA(grid, LCM_GETCURROW, 0, 0));
  ShowWindow(grid, SW_HIDE);
  long lvTop[2];
  const double lvPress[2] = {MeasureListView(lvs[0], &lvTop[0]), MeasureListView(lvs[1], &lvTop[1])};

  std::printf("keyboard_bench (%d x %d, %d rows, 10 columns, %d presses of the down arrow at the bottom)\n",
              kWidth, kHeight, kRows, kPresses);
  std::printf("  grid                    %8.1f us per press (page %d rows; ended at row %ld, top %ld)\n",
              gridPress, pageRows, gridRow, gridTop);
  std::printf("  ListView, owner data    %8.1f us per press (ended at top %ld)\n", lvPress[0], lvTop[0]);
  std::printf("  ListView, 100,000 items %8.1f us per press (ended at top %ld)\n", lvPress[1], lvTop[1]);
  std::printf("  ratio grid / ListView %.2f (owner data), %.2f (items) (goal at most 0.5)\n",
              gridPress / lvPress[0], gridPress / lvPress[1]);
  return 0;
}
