// Sorting 100,000 rows of ten typed columns by an INT4 key, under Wine, in one run:
//   the grid       the key change that sorts (LCM_SETSORTKEY), through the window;
//   the ListView   a comctl32 ListView in report view holding the same rows, LVM_SORTITEMS with
//                  a callback comparing the same key;
//   the floor      std::stable_sort of the same 60-byte records in a plain array.
// Inputs: shuffled keys, keys already in order, all keys equal. Each measurement is the best of
// a few runs (five for the grid and the floor, three for the slow ListView); the grid and the
// ListView are hidden, so neither pays for painting. Then the grid sorts 1,000,000 shuffled
// rows, best of five as well.
//
// Goals: shuffled <= 0.1 x ListView and <= 2 x the floor; all equal and sorted <= shuffled;
// 1,000,000 rows <= 12 x the 100,000 time.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "lattice.h"
#include "bench_clock.h"

namespace {

#pragma pack(push, 1)
struct Data {
  int32_t key;        // LCT_INT4, the sort key
  uint32_t seq;       // LCT_UINT4
  double real;        // LCT_REAL8
  char name[12];      // LCT_ZSTRING
  int16_t small;      // LCT_INT2
  int32_t money[2];   // LCT_SQLMONEY
  int32_t when[2];    // LCT_SQLDATETIME
  uint16_t dosDate;   // LCT_FILEDATE
  uint8_t flag;       // LCT_UINT1
  float ratio;        // LCT_REAL4
};
struct Record {       // the grid's row record: attribute number, data, padding to 4
  uint32_t attributes;
  Data data;
  uint8_t pad[3];
};
#pragma pack(pop)
static_assert(sizeof(Record) == 60, "row record of the ten columns");

constexpr int kTypes[10] = {LCT_INT4,  LCT_UINT4, LCT_REAL8, LCT_ZSTRING,    LCT_INT2,
                            LCT_SQLMONEY, LCT_SQLDATETIME, LCT_FILEDATE, LCT_UINT1, LCT_REAL4};
enum Input { kShuffled, kSorted, kEqual };
const char* const kInputNames[3] = {"shuffled", "sorted", "all equal"};


std::vector<int32_t> Keys(Input input, int n, unsigned seed) {
  std::vector<int32_t> keys(n);
  std::mt19937 random(seed);
  for (int i = 0; i < n; ++i)
    keys[i] = input == kShuffled ? static_cast<int32_t>(random()) : input == kSorted ? i : 7;
  return keys;
}

Data RowData(int i) {
  Data d{};
  d.seq = static_cast<uint32_t>(i);
  d.real = i * 0.5;
  std::snprintf(d.name, sizeof d.name, "row %d", i);
  d.small = static_cast<int16_t>(i);
  d.money[1] = i * 100;
  d.when[0] = 40000 + i % 1000;
  d.dosDate = static_cast<uint16_t>((40 << 9) | (1 << 5) | 1);
  d.flag = static_cast<uint8_t>(i);
  d.ratio = static_cast<float>(i) / 3;
  return d;
}

HWND MakeParent() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "LatticeSortBenchParent";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                         nullptr, wc.hInstance, nullptr);
}

HWND MakeGrid(HWND parent, int n) {
  HWND grid = CreateWindowExA(0, "MKLattice", "", WS_CHILD | LCS_NUMBERS, 0, 0, 600, 400, parent,
                              reinterpret_cast<HMENU>(100), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(grid, LCM_SETCOLCOUNT, 10, 0);
  for (int c = 0; c < 10; ++c) SendMessageA(grid, LCM_SETCOLTYPE, c, kTypes[c]);
  SendMessageA(grid, LCM_SETCOLLENGTH, 3, 12);
  SendMessageA(grid, WM_SETREDRAW, FALSE, 0);
  SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  for (int i = 0; i < n; ++i) {
    const Data d = RowData(i);
    SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&d));
  }
  return grid;
}

// Seconds for the key change that sorts, after the key column got `keys` with no key set.
double GridSort(HWND grid, const std::vector<int32_t>& keys) {
  SendMessageA(grid, LCM_SETSORTKEY, 0xFFFF, 1);  // no column: key 1 removed, no sort
  SendMessageA(grid, LCM_SETCOLVALUES, 0, reinterpret_cast<LPARAM>(keys.data()));
  const double start = Now();
  const LRESULT result = SendMessageA(grid, LCM_SETSORTKEY, 0, 1);
  const double seconds = Now() - start;
  std::vector<int32_t> back(keys.size());
  SendMessageA(grid, LCM_GETCOLVALUES, 0, reinterpret_cast<LPARAM>(back.data()));
  if (result != 0 || !std::is_sorted(back.begin(), back.end())) std::printf("grid: not sorted!\n");
  return seconds;
}

double FloorSort(const std::vector<int32_t>& keys) {
  std::vector<Record> records(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    records[i].data = RowData(static_cast<int>(i));
    records[i].data.key = keys[i];
  }
  const double start = Now();
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& a, const Record& b) { return a.data.key < b.data.key; });
  const double seconds = Now() - start;
  if (!std::is_sorted(records.begin(), records.end(),
                      [](const Record& a, const Record& b) { return a.data.key < b.data.key; }))
    std::printf("floor: not sorted!\n");
  return seconds;
}

// The ListView's items carry their record number in lParam; the callback compares keys.
std::vector<int32_t> g_listKeys;
int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM) {
  const int32_t ka = g_listKeys[static_cast<size_t>(a)], kb = g_listKeys[static_cast<size_t>(b)];
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

HWND MakeListView(HWND parent, int n) {
  HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 600, 400, parent,
                            reinterpret_cast<HMENU>(200), GetModuleHandleA(nullptr), nullptr);
  for (int c = 0; c < 10; ++c) {
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 60;
    col.pszText = const_cast<char*>("column");
    SendMessageA(lv, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
  }
  SendMessageA(lv, LVM_SETITEMCOUNT, n, 0);
  for (int i = 0; i < n; ++i) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.pszText = LPSTR_TEXTCALLBACKA;  // the texts come from the records, as the grid's do
    item.lParam = i;
    SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  return lv;
}

// Seconds for LVM_SORTITEMS; the keys are given in the ListView's present item order.
double ListSort(HWND lv, const std::vector<int32_t>& keys) {
  const int n = static_cast<int>(keys.size());
  g_listKeys.assign(keys.size(), 0);
  for (int i = 0; i < n; ++i) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    SendMessageA(lv, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    g_listKeys[static_cast<size_t>(item.lParam)] = keys[i];
  }
  const double start = Now();
  SendMessageA(lv, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(CompareItems));
  return Now() - start;
}

template <typename F>
double Best(int runs, F f) {
  double best = 1e30;
  for (int r = 0; r < runs; ++r) best = std::min(best, f(r));
  return best;
}

}  // namespace

int main() {
  LoadLibraryA("lattice.dll");
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  HWND parent = MakeParent();
  const int n = 100000;
  HWND grid = MakeGrid(parent, n);
  HWND lv = MakeListView(parent, n);
  double gridTime[3], listTime[3], floorTime[3];
  for (int input = 0; input < 3; ++input) {
    const auto in = static_cast<Input>(input);
    gridTime[input] = Best(5, [&](int r) { return GridSort(grid, Keys(in, n, 100 + r)); });
    listTime[input] = Best(3, [&](int r) { return ListSort(lv, Keys(in, n, 100 + r)); });
    floorTime[input] = Best(5, [&](int r) { return FloorSort(Keys(in, n, 100 + r)); });
  }
  std::printf("sort of %d rows, 10 typed columns, INT4 key (best of runs):\n", n);
  for (int input = 0; input < 3; ++input) {
    std::printf("  %-9s grid %8.2f ms  ListView %8.2f ms  std::stable_sort %7.2f ms  "
                "grid/ListView %.3f  grid/floor %.2f\n",
                kInputNames[input], gridTime[input] * 1e3, listTime[input] * 1e3,
                floorTime[input] * 1e3, gridTime[input] / listTime[input],
                gridTime[input] / floorTime[input]);
  }
  std::printf("  goals: shuffled grid/ListView <= 0.1, grid/floor <= 2; sorted %.2f and all equal %.2f"
              " x shuffled (goal <= 1)\n",
              gridTime[kSorted] / gridTime[kShuffled], gridTime[kEqual] / gridTime[kShuffled]);
  DestroyWindow(grid);
  DestroyWindow(lv);

  const int big = 1000000;
  HWND large = MakeGrid(parent, big);
  const double bigTime = Best(5, [&](int r) { return GridSort(large, Keys(kShuffled, big, 200 + r)); });
  const double bigFloor = Best(5, [&](int r) { return FloorSort(Keys(kShuffled, big, 200 + r)); });
  std::printf("  %d shuffled rows: grid %8.2f ms = %.2f x the %d-row time (goal <= 12); "
              "std::stable_sort %.2f ms = %.2f x\n",
              big, bigTime * 1e3, bigTime / gridTime[kShuffled], n, bigFloor * 1e3,
              bigFloor / floorTime[kShuffled]);
  DestroyWindow(large);
  DestroyWindow(parent);
  return 0;
}
