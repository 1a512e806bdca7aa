// The virtual memory model under Wine against an owner-data ListView, measured in the same run:
// 10,000,000 generated rows of the ten sample columns in a 1200 x 900 window. The grid's parent
// answers every row request with the row's record computed from its index; the ListView's parent
// answers every LVN_GETDISPINFO with the text of the same cell (the row computed once per row, the
// cell formatted by FormatData, as the grid shows it). Both windows have the same size and the
// same column widths.
//
// Times per step, best of three rounds, each step followed by UpdateWindow: a full repaint, a line
// scroll, a page scroll and a thumb jump (the grid gets SB_THUMBTRACK alternately in either half
// of the bar; the ListView is moved to the same top row with LVM_SCROLL). Counts the grid's
// requests per step (a line must cost 1 request, a page and a jump the page rows) and the
// ListView's cell requests. Prints the ratios grid / ListView. Then the grid's steps again with
// drawing off (WM_SETREDRAW): the row window, the requests and the parent's work alone.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/sample_grid.h"
#include "host/test_host.h"
#include "lattice.h"
#include "virtual_parent.h"
#include "bench_clock.h"

namespace {

using lattice_test::SampleLayout;
using lattice_test::TestHost;
using lattice_test::VirtualParent;
using lattice_test::VirtualRequest;

constexpr uint32_t kRows = 10000000;
constexpr int kWidth = 1200, kHeight = 900;
constexpr int kWidthUnits = 55;
constexpr int kRounds = 3;


struct Parents {
  VirtualParent grid;  // counts the requests and checks what they ask for
  SampleLayout layout;
  long cells = 0;      // the ListView's cell requests
  int32_t cachedRow = -1;
  std::vector<uint8_t> row;

  void AnswerGrid(UINT msg, WPARAM w, LPARAM l) {
    grid.Answer(msg, w, l, false);
    VirtualRequest& q = *reinterpret_cast<VirtualRequest*>(l);
    if (q.status != 0 || q.data == nullptr) return;
    lattice_test::SampleRowData(layout, q.key, q.data);
  }

  void AnswerListView(NMLVDISPINFOA& d) {
    ++cells;
    if (!(d.item.mask & LVIF_TEXT) || d.item.pszText == nullptr || d.item.cchTextMax <= 0) return;
    if (d.item.iItem != cachedRow) {
      cachedRow = d.item.iItem;
      lattice_test::SampleRowData(layout, static_cast<uint32_t>(cachedRow), row.data());
    }
    char text[LC_TEXTBUFFER];
    lattice_test::SampleCellText(layout, row.data(), static_cast<size_t>(d.item.iSubItem), text);
    lstrcpynA(d.item.pszText, text, d.item.cchTextMax);
  }
};

struct Result {
  double perStep = 0;   // seconds, best round
  double asked = 0;     // requests (grid) or cells (ListView) per step, best round
  long badSteps = 0;    // grid steps whose request count was not the expected one
};

// `count` reads the running request count; expected < 0: not checked.
template <typename Step, typename Count>
Result Run(int steps, long expected, Step step, Count count) {
  Result best;
  best.perStep = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    const long before = count();
    long bad = 0;
    const double t0 = Now();
    for (int i = 0; i < steps; ++i) {
      const long at = count();
      step(i);
      if (expected >= 0 && count() - at != expected) ++bad;
    }
    GdiFlush();
    const double per = (Now() - t0) / steps;
    best.badSteps += bad;
    if (per < best.perStep) {
      best.perStep = per;
      best.asked = static_cast<double>(count() - before) / steps;
    }
  }
  return best;
}

void Repaint(HWND w) {
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
}

void Scroll(HWND w, int code, int pos = 0) {
  SendMessageA(w, WM_VSCROLL, MAKEWPARAM(code, pos), 0);
  UpdateWindow(w);
}

HWND MakeListView(HWND parent, int columnPixels) {
  HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDATA, 0, 0, kWidth,
                            kHeight, parent, reinterpret_cast<HMENU>(200), GetModuleHandleA(nullptr), nullptr);
  const auto& cols = lattice_test::SampleColumns();
  for (size_t c = 0; c < cols.size(); ++c) {
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = columnPixels;
    col.pszText = const_cast<char*>(cols[c].heading);
    SendMessageA(lv, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
  }
  SendMessageA(lv, LVM_SETITEMCOUNT, kRows, LVSICF_NOINVALIDATEALL);
  return lv;
}

void Report(const char* name, const Result& grid, const Result& lv) {
  std::printf("  %-12s grid %9.1f us (%5.1f requests)  ListView %9.1f us (%6.1f cells)  ratio %.2f%s\n", name,
              grid.perStep * 1e6, grid.asked, lv.perStep * 1e6, lv.asked, grid.perStep / lv.perStep,
              grid.badSteps ? "  REQUEST COUNTS WRONG" : "");
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  TestHost host(kWidth + 40, kHeight + 60);
  RECT frame{0, 0, kWidth, kHeight};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(host.hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  Parents p;
  p.grid.rows = kRows;
  host.onMessage = [&](UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
    if (VirtualParent::IsRequest(msg)) {
      p.AnswerGrid(msg, w, l);
      *result = 0;
      return true;
    }
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == LVN_GETDISPINFOA) {
      p.AnswerListView(*reinterpret_cast<NMLVDISPINFOA*>(l));
      *result = 0;
      return true;
    }
    return false;
  };
  HWND grid = host.CreateGrid(LCS_VIRTUALMEM | LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID | WS_VSCROLL,
                              100, 0, 0, kWidth, kHeight);
  if (!lattice_test::FillSampleGrid(grid, 0, kWidthUnits)) {
    std::printf("virtual_bench: the grid could not be set up\n");
    return 1;
  }
  p.layout = lattice_test::SampleLayoutOf(grid);
  p.row.assign(static_cast<size_t>(p.layout.length + 8), 0);
  const long fillStart = p.grid.requests;
  if (SendMessageA(grid, LCM_SETVIRTUAL, 0, kRows) != 0) {
    std::printf("LCM_SETVIRTUAL failed\n");
    return 1;
  }
  const long page = p.grid.requests - fillStart;
  HWND lv = MakeListView(host.hwnd(), kWidthUnits * LOWORD(GetDialogBaseUnits()) / 4);
  TestHost::Pump();
  std::printf("virtual_bench: %u rows, %d x %d, page rows %ld (first fill: %ld requests)\n", kRows, kWidth,
              kHeight, page, page);

  // Baseline of the requests' own cost: one LCM_VGETNEXT straight to the parent.
  std::vector<uint8_t> data(static_cast<size_t>(p.layout.length + 8));
  const int baseSteps = 100000;
  const double b0 = Now();
  for (int i = 0; i < baseSteps; ++i) {
    VirtualRequest q{-1, static_cast<uint32_t>(i), data.data()};
    SendMessageA(host.hwnd(), LCM_VGETNEXT, 1, reinterpret_cast<LPARAM>(&q));
  }
  const double request = (Now() - b0) / baseSteps;

  const auto requests = [&] { return p.grid.requests; };
  const auto cells = [&] { return p.cells; };
  int low = 0, high = 0;
  GetScrollRange(grid, SB_VERT, &low, &high);
  // Thumb positions alternately in either half of the bar, so every jump lands far away.
  std::vector<int> positions;
  uint32_t seed = 1;
  for (int i = 0; i < 200; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int half = high / 2;
    positions.push_back((i & 1 ? half : 0) + static_cast<int>((seed >> 8) % (half > 1 ? half - 1 : 1)));
  }
  std::vector<long> thumbRows(positions.size());

  const int repaints = 40, lines = 400, pages = 100, jumps = static_cast<int>(positions.size());
  const Result gFull = Run(repaints, 0, [&](int) { Repaint(grid); }, requests);
  const Result gLine = Run(lines, 1, [&](int) { Scroll(grid, SB_LINEDOWN); }, requests);
  const Result gPage = Run(pages, page, [&](int) { Scroll(grid, SB_PAGEDOWN); }, requests);
  const Result gThumb = Run(jumps, page, [&](int i) {
    Scroll(grid, SB_THUMBTRACK, positions[i]);
    thumbRows[i] = static_cast<long>(SendMessageA(grid, LCM_GETTOPROW, 0, 0));
  }, requests);

  ShowWindow(grid, SW_HIDE);
  ShowWindow(lv, SW_SHOW);
  TestHost::Pump();
  RECT item{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const int itemHeight = item.bottom - item.top;
  const Result lFull = Run(repaints, -1, [&](int) { Repaint(lv); }, cells);
  const Result lLine = Run(lines, -1, [&](int) { Scroll(lv, SB_LINEDOWN); }, cells);
  const Result lPage = Run(pages, -1, [&](int) { Scroll(lv, SB_PAGEDOWN); }, cells);
  const Result lThumb = Run(jumps, -1, [&](int i) {
    const long top = static_cast<long>(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0));
    SendMessageA(lv, LVM_SCROLL, 0, (thumbRows[i] - top) * itemHeight);
    UpdateWindow(lv);
  }, cells);
  const long lvTop = static_cast<long>(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0));
  ShowWindow(lv, SW_HIDE);
  ShowWindow(grid, SW_SHOW);
  TestHost::Pump();

  std::printf("baseline: one request to the parent %.3f us; ListView rows of %d px, %ld rows on a page\n",
              request * 1e6, itemHeight, static_cast<long>(SendMessageA(lv, LVM_GETCOUNTPERPAGE, 0, 0)));
  Report("full repaint", gFull, lFull);
  Report("line down", gLine, lLine);
  Report("page down", gPage, lPage);
  Report("thumb jump", gThumb, lThumb);
  std::printf("  (last thumb row: grid %ld, ListView %ld)\n", thumbRows.back(), lvTop);

  // The grid without drawing: the row window, the requests and the parent's work.
  SendMessageA(grid, WM_SETREDRAW, FALSE, 0);
  const Result qLine = Run(lines * 10, 1, [&](int) { SendMessageA(grid, WM_VSCROLL, SB_LINEDOWN, 0); }, requests);
  const Result qPage = Run(pages * 10, page, [&](int) { SendMessageA(grid, WM_VSCROLL, SB_PAGEDOWN, 0); }, requests);
  const Result qThumb = Run(jumps, page, [&](int i) {
    SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, positions[i]), 0);
  }, requests);
  SendMessageA(grid, WM_SETREDRAW, TRUE, 0);
  std::printf("grid without drawing:\n");
  for (const auto& [name, r] : {std::pair<const char*, const Result&>{"line down", qLine}, {"page down", qPage},
                                {"thumb jump", qThumb}}) {
    std::printf("  %-12s %9.2f us  %6.1f requests  %7.1f x request%s\n", name, r.perStep * 1e6, r.asked,
                r.perStep / request, r.badSteps ? "  REQUEST COUNTS WRONG" : "");
  }
  DestroyWindow(lv);
  DestroyWindow(grid);
  const bool exact = gLine.badSteps == 0 && gPage.badSteps == 0 && gThumb.badSteps == 0 && qLine.badSteps == 0 &&
                     qPage.badSteps == 0 && qThumb.badSteps == 0;
  std::printf("%s (parent's work checksum %llu)\n", exact ? "request counts exact" : "REQUEST COUNTS WRONG",
              static_cast<unsigned long long>(p.grid.work));
  return exact ? 0 : 1;
}
