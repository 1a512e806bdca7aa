// Copy, cut and paste through the real Windows clipboard: the grid form (BEL after each cell,
// FF after each row) as CF_TEXT and the table form (TAB, CR LF) as CF_UNICODETEXT for every
// selection style, pastes of both forms with the storing rules, and a cut that can't reach the
// clipboard. The control's WM_COPY, WM_CUT and WM_PASTE run the same operations as Ctrl+C,
// Ctrl+X and Ctrl+V.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "interaction_fixture.h"
#include "lattice.h"
#include "shared_host_fixture.h"
#include "virtual_parent.h"

namespace {
using lattice_test::Send;
using lattice_test::Ptr;

#pragma pack(push, 1)
struct Rec {
  int32_t number;  // LCT_INT4
  char name[10];   // LCT_ZSTRING
  double real;     // LCT_REAL8
  int32_t moneyHigh;  // LCT_SQLMONEY, ten-thousandths
  uint32_t moneyLow;
  uint8_t pad[2];
};
#pragma pack(pop)

Rec Make(int32_t n, const char* name, double real, int64_t moneyUnits) {
  Rec r{};
  r.number = n;
  std::strncpy(r.name, name, sizeof r.name - 1);
  r.real = real;
  r.moneyHigh = static_cast<int32_t>(moneyUnits >> 32);
  r.moneyLow = static_cast<uint32_t>(moneyUnits);
  return r;
}

class Clipboard : public lattice_test::SharedHostTest {
 protected:
  // Four columns and three rows: (1, "one", 1.5, 2.00), (-20, "two", ...), (300, "three", ...).
  void Grid(DWORD style) {
    NewGrid(style);
    ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 4), 0);
    const int types[4] = {LCT_INT4, LCT_ZSTRING, LCT_REAL8, LCT_SQLMONEY};
    for (int c = 0; c < 4; ++c) ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, types[c]), 0);
    ASSERT_EQ(Send(grid, LCM_SETCOLLENGTH, 1, 10), 0);
    ASSERT_EQ(Send(grid, LCM_SETCOLPICTURE, 0, Ptr("#,##0")), 0) << "copies ignore pictures";
    Append(Make(1, "one", 1.5, 20000));
    Append(Make(-20, "two", -0.25, -1234500));
    Append(Make(3000, "three", 100, 0));
  }
  void Append(const Rec& r) { AppendRecord(r); }
  Rec At(int row) { return RecordAt<Rec>(row); }

  // The clipboard, read and written from the host window.
  static std::string TextA() {
    std::string out = "<none>";
    if (!OpenClipboard(shared->hwnd())) return "<not opened>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
      out = static_cast<const char*>(GlobalLock(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
  }
  static std::wstring TextW() {
    std::wstring out = L"<none>";
    if (!OpenClipboard(shared->hwnd())) return L"<not opened>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
      out = static_cast<const wchar_t*>(GlobalLock(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
  }
  static void Put(UINT format, const void* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(shared->hwnd()));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    ASSERT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
  }
  static void PutA(const std::string& s) { Put(CF_TEXT, s.c_str(), s.size() + 1); }
  static void PutW(const std::wstring& s) { Put(CF_UNICODETEXT, s.c_str(), (s.size() + 1) * sizeof(wchar_t)); }
};

const char kRow0[] = "1\aone\a1.5\a2.0000\a\f";
const char kRow1[] = "-20\atwo\a-0.25\a-123.4500\a\f";
const char kRow2[] = "3000\athree\a100\a0.0000\a\f";

// The copied text by selection style: the grid form exactly, and the same cells as table text.
TEST_F(Clipboard, CopyBySelectionStyle) {
  struct Case {
    const char* what;
    DWORD style;
    void (*select)(HWND grid);
    std::string grid;
    std::wstring table;
  } cases[] = {
      {"single row: the current row", LCS_ROWSELECT,
       [](HWND g) { Send(g, LCM_SETCURCELL, 2, 1); }, kRow1, L"-20\ttwo\t-0.25\t-123.4500\r\n"},
      {"multiple rows in ascending order", LCS_MULTIROW,
       [](HWND g) { Send(g, LCM_SELECTROW, 1, 2); Send(g, LCM_SELECTROW, 1, 0); },
       std::string(kRow0) + kRow2, L"1\tone\t1.5\t2.0000\r\n3000\tthree\t100\t0.0000\r\n"},
      {"single column: the current column of every row", LCS_COLSELECT,
       [](HWND g) { Send(g, LCM_SETCURCELL, 1, 0); }, "one\a\ftwo\a\fthree\a\f", L"one\r\ntwo\r\nthree\r\n"},
      {"multiple columns in ascending order", LCS_MULTICOL,
       [](HWND g) { Send(g, LCM_SELECTCOLUMN, 3, 1); Send(g, LCM_SELECTCOLUMN, 0, 1); },
       "1\a2.0000\a\f-20\a-123.4500\a\f3000\a0.0000\a\f", L"1\t2.0000\r\n-20\t-123.4500\r\n3000\t0.0000\r\n"},
      {"no selection style: an empty text", 0, [](HWND) {}, "", L""},
  };
  for (const Case& k : cases) {
    Grid(LCS_NUMBERS | k.style);
    k.select(grid);
    PutA("before");
    EXPECT_EQ(Send(grid, WM_COPY), 0) << k.what;
    EXPECT_EQ(TextA(), k.grid) << k.what;
    EXPECT_EQ(TextW(), k.table) << k.what;
  }
}

// A selection style with nothing selected leaves the clipboard alone, for a cut too.
TEST_F(Clipboard, EmptySelectionLeavesTheClipboard) {
  for (DWORD style : {LCS_ROWSELECT, LCS_MULTIROW, LCS_COLSELECT, LCS_MULTICOL}) {
    Grid(LCS_NUMBERS | style);
    PutA("before");
    EXPECT_EQ(Send(grid, WM_COPY), 0);
    EXPECT_EQ(Send(grid, WM_CUT), 0);
    EXPECT_EQ(TextA(), "before") << style;
    EXPECT_EQ(At(0).number, 1);
  }
}

// Hidden columns are copied with their row; a cut clears the whole row data, key column or
// not, without moving or deleting the row.
TEST_F(Clipboard, CutClearsWhatItCopied) {
  Grid(LCS_NUMBERS | LCS_MULTIROW);
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, LCCS_HIDDEN), 0);
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);  // -20, 1, 3000
  Send(grid, LCM_SELECTROW, 1, 1);
  ASSERT_EQ(Send(grid, WM_CUT), 0);
  EXPECT_EQ(TextA(), kRow0);
  EXPECT_EQ(Send(grid, LCM_GETROWCOUNT), 3);
  const Rec cleared = At(1);
  const Rec zero{};
  EXPECT_EQ(std::memcmp(&cleared, &zero, sizeof zero), 0) << "every field zero";
  EXPECT_EQ(At(0).number, -20) << "the rows keep their places";
  EXPECT_EQ(At(2).number, 3000);
  // A column cut clears only the cells of the column.
  Grid(LCS_NUMBERS | LCS_COLSELECT);
  Send(grid, LCM_SETCURCELL, 2, 0);
  ASSERT_EQ(Send(grid, WM_CUT), 0);
  EXPECT_EQ(TextA(), "1.5\a\f-0.25\a\f100\a\f");
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(At(r).real, 0.0);
    EXPECT_NE(At(r).number, 0);
  }
}

// A window of another thread opens the clipboard and holds it until released.
struct Holder {
  HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool ok = false;
};
DWORD WINAPI HoldClipboard(void* p) {
  auto* h = static_cast<Holder*>(p);
  HWND owner = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  h->ok = OpenClipboard(owner) != FALSE;
  SetEvent(h->opened);
  WaitForSingleObject(h->release, 10000);
  if (h->ok) CloseClipboard();
  DestroyWindow(owner);
  return 0;
}

// Another window holds the clipboard open: the copy can't be placed, so a cut clears nothing.
TEST_F(Clipboard, CutWhileTheClipboardIsHeldElsewhere) {
  Grid(LCS_NUMBERS | LCS_ROWSELECT);
  Send(grid, LCM_SETCURCELL, 0, 0);
  PutA("held");
  Holder holder;
  HANDLE thread = CreateThread(nullptr, 0, HoldClipboard, &holder, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(holder.opened, 10000), WAIT_OBJECT_0);
  ASSERT_TRUE(holder.ok);
  EXPECT_EQ(Send(grid, WM_CUT), LCERR_FAIL);
  EXPECT_EQ(Send(grid, WM_PASTE), LCERR_FAIL);
  SetEvent(holder.release);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  CloseHandle(holder.opened);
  CloseHandle(holder.release);
  EXPECT_EQ(TextA(), "held");
  const Rec row = At(0);
  EXPECT_EQ(row.number, 1);
  EXPECT_STREQ(row.name, "one");
  EXPECT_EQ(row.real, 1.5);
}

// Pasting the grid form at (0, 0) of four editable string columns fills columns 0 to 2 of two
// rows; at the last row only the text's first row is stored.
TEST_F(Clipboard, PasteGridForm) {
  NewGrid(LCS_NUMBERS | LCS_EDIT);
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 4), 0);
  for (int c = 0; c < 4; ++c) {
    ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, LCT_ZSTRING), 0);
    ASSERT_EQ(Send(grid, LCM_SETCOLLENGTH, c, 4), 0);
  }
  char rows[3][16];
  std::memset(rows, 0, sizeof rows);
  for (auto& r : rows) {
    std::memcpy(r, "old\0old\0old\0old", 16);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(r));
  }
  auto cell = [&](int r, int c) {
    char buf[8] = {};
    Send(grid, LCM_SETCURSOR, c, r);
    Send(grid, LCM_GETCELL, LCSEL_CURSOR, Ptr(buf));
    return std::string(buf);
  };
  PutA("a1\ab1\ac1\a\fa2\ab2\ac2\a\f");
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  EXPECT_EQ(cell(0, 0) + cell(0, 1) + cell(0, 2) + cell(0, 3), "a1b1c1old");
  EXPECT_EQ(cell(1, 0) + cell(1, 1) + cell(1, 2) + cell(1, 3), "a2b2c2old");
  EXPECT_EQ(cell(2, 0), "old");
  // A protected and a hidden column keep their values; the next piece goes to the next column.
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, LCCS_PROTECT), 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 2, LCCS_HIDDEN), 0);
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 0, 2), 0);
  PutA("p\aq\ar\as\a\fnext\a\f");
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  EXPECT_EQ(cell(2, 0) + "," + cell(2, 1) + "," + cell(2, 2) + "," + cell(2, 3), "p,old,old,s")
      << "the last row takes the first row of the text and nothing else";
  EXPECT_EQ(Send(grid, LCM_GETROWCOUNT), 3) << "a paste adds no rows";
  // Text from an editor: tabs and line breaks; a trailing tab stores an empty text.
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, 0), 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 2, 0), 0);
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 1, 0), 0);
  PutW(L"x\ty\t\r\nz\n");
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  EXPECT_EQ(cell(0, 0) + "," + cell(0, 1) + "," + cell(0, 2) + "," + cell(0, 3), "a1,x,y,");
  EXPECT_EQ(cell(1, 1) + "," + cell(1, 2), "z,c2");
  EXPECT_EQ(cell(2, 1), "old") << "the final line break starts no row";
  // A grid without editable columns takes nothing.
  Send(grid, LCM_SETSTYLE, 0, LCS_NUMBERS);
  PutA("zzz");
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  EXPECT_EQ(cell(0, 1), "x");
}

// Numbers, money and every date type copy as plain text and paste back to the same value,
// into empty rows and over rows holding other values; a paste doesn't sort.
TEST_F(Clipboard, ValuesRoundTrip) {
#pragma pack(push, 1)
  struct Dates {
    int32_t number;
    double real;
    int32_t moneyHigh;
    uint32_t moneyLow;
    int32_t sqlDay;     // LCT_SQLDATETIME: days from 1900, 1/300 s
    uint32_t sqlTicks;
    uint16_t dosDate;   // LCT_FILEDATE
    uint16_t dosTime;   // LCT_FILETIME
    int32_t tm[9];      // LCT_CDATETIME
  };
#pragma pack(pop)
  NewGrid(LCS_NUMBERS | LCS_EDIT | LCS_MULTIROW);
  const int types[7] = {LCT_INT4, LCT_REAL8, LCT_SQLMONEY, LCT_SQLDATETIME, LCT_FILEDATE, LCT_FILETIME, LCT_CDATETIME};
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 7), 0);
  for (int c = 0; c < 7; ++c) ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, types[c]), 0);
  // Years from 1950 to 2049, whole seconds.
  auto make = [](int i, int yearShift) {
    const int year = 1950 + (i * 37) % 100 + yearShift;
    Dates d{};
    d.number = (i % 2 ? -1 : 1) * (i * 104729);
    d.real = i * 0.125 - 3;
    const int64_t units = (i % 2 ? -1 : 1) * int64_t{i} * 987654321;
    d.moneyHigh = static_cast<int32_t>(units >> 32);
    d.moneyLow = static_cast<uint32_t>(units);
    const int month = 1 + i % 12, day = 1 + i % 28;
    // Day numbers from 1 January 1900 (a plain proleptic count is enough for these years).
    int64_t days = 0;
    for (int y = 1900; y < year; ++y) days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    days += before[month - 1] + (month > 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) + day - 1;
    d.sqlDay = static_cast<int32_t>(days);
    d.sqlTicks = static_cast<uint32_t>(((i % 24) * 3600 + (i % 60) * 60 + i % 60) * 300);
    // A DOS date starts in 1980: its years run on to 2079 instead.
    const int dosYear = year < 1980 ? year + 100 : year;
    d.dosDate = static_cast<uint16_t>(((dosYear - 1980) << 9) | (month << 5) | day);
    d.dosTime = static_cast<uint16_t>(((i % 24) << 11) | ((i % 60) << 5) | ((i % 30)));
    const int32_t tm[6] = {i % 60, (i * 7) % 60, i % 24, day, month - 1, year - 1900};
    std::memcpy(d.tm, tm, sizeof tm);
    return d;
  };
  const int n = 40;
  for (int i = 0; i < n; ++i) {
    const Dates d = make(i, 0);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    ASSERT_GE(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(&d)), 0);
    Send(grid, LCM_SELECTROW, 1, i);
  }
  ASSERT_EQ(Send(grid, WM_COPY), 0);
  auto row = [&](int r) {
    Dates d{};
    Send(grid, LCM_SETCURSOR, 0, r);
    Send(grid, LCM_GETROW, LCSEL_CURSOR, Ptr(&d));
    std::memset(d.tm + 6, 0, 3 * sizeof(int32_t));  // week day, year day and DST are derived
    return d;
  };
  auto same = [](const Dates& a, const Dates& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // Over rows holding dates ten years off (and other numbers): every value comes back.
  for (int i = 0; i < n; ++i) {
    Dates other = make(i, (i % 2) ? 10 : -10);
    other.number += 1;
    other.real += 1;
    other.moneyLow ^= 1;
    other.sqlTicks += 300;
    other.dosTime ^= 1;
    other.dosDate = static_cast<uint16_t>(make(i, 0).dosDate + (10 << 9));  // ten years on
    other.tm[0] ^= 1;
    Send(grid, LCM_SETCURSOR, 0, i);
    Send(grid, LCM_SETROW, LCSEL_CURSOR, Ptr(&other));
  }
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 0, 0), 0);
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(same(row(i), make(i, 0))) << "row " << i << " over other dates";
  }
  // Into zeroed rows (cut or new): the two-digit year reads as the one within fifty years of
  // this year Y, so dates from Y-50 to Y+49 come back, those before Y-50 a century on (a DOS
  // date before 1980 already went there).
  for (int i = 0; i < n; ++i) {
    const Dates zero{};
    Send(grid, LCM_SETCURSOR, 0, i);
    Send(grid, LCM_SETROW, LCSEL_CURSOR, Ptr(&zero));
  }
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  SYSTEMTIME now;
  GetLocalTime(&now);
  int from2000 = 0;
  for (int i = 0; i < n; ++i) {
    const int year = 1950 + (i * 37) % 100;
    const int shift = year < now.wYear - 50 && year + 100 <= 2099 ? 100 : 0;
    if (year >= 2000 && shift == 0) ++from2000;
    EXPECT_TRUE(same(row(i), make(i, shift))) << "row " << i << " (" << year << ") into empty cells";
  }
  EXPECT_GE(from2000, 10);
  // A key column's paste leaves the rows where they are.
  ASSERT_EQ(Send(grid, LCM_SETSORTKEY, 0, 1), 0);
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 0, 0), 0);
  const int32_t first = row(0).number;
  PutA("999999999\a\f");
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  EXPECT_EQ(row(0).number, 999999999);
  EXPECT_NE(first, 999999999);
}

// A virtual control copies the rows its row window holds, and pastes into them.
TEST_F(Clipboard, VirtualRowWindow) {
  lattice_test::VirtualParent parent;
  parent.dataLength = 4;
  host.onMessage = [&](UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
    if (!lattice_test::VirtualParent::IsRequest(msg)) return false;
    parent.Answer(msg, w, l);
    *result = 0;
    return true;
  };
  NewGrid(LCS_NUMBERS | LCS_VIRTUALMEM | LCS_COLSELECT | LCS_EDIT);
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 1), 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4), 0);
  ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, 0, 1000), 0);
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 0, 0), 0);
  ASSERT_EQ(Send(grid, WM_COPY), 0);
  // Rows 0, 1, 2, ... of the window, not the parent's thousand.
  const std::string text = TextA();
  std::string expected;
  long held = 0;
  while (expected.size() < text.size()) expected += std::to_string(held++) + "\a\f";
  EXPECT_EQ(text, expected);
  EXPECT_GT(held, 2);
  EXPECT_LT(held, 100);
  PutA("77\a\f88\a\f");
  ASSERT_EQ(Send(grid, WM_PASTE), 0);
  int32_t value = 0;
  Send(grid, LCM_SETCURSOR, 0, 1);
  ASSERT_EQ(Send(grid, LCM_GETCELL, LCSEL_CURSOR, Ptr(&value)), 0);
  EXPECT_EQ(value, 88);
  host.onMessage = nullptr;
}

// Ctrl+C, Ctrl+X and Ctrl+V pressed on the grid: the copied text per selection style, the cut
// clearing what it copied, the paste at the current cell storing it all back.
TEST_F(Clipboard, CtrlKeysCopyCutAndPaste) {
  struct Case {
    const char* what;
    DWORD style;
    void (*select)(HWND grid);
    std::string copied;
    const char* cleared;  // per row, per column: x where the cut leaves zero
    long pasteRow, pasteCol;
  } cases[] = {
      {"single row", LCS_ROWSELECT, [](HWND g) { Send(g, LCM_SETCURCELL, 2, 1); }, kRow1,
       "....xxxx....", 1, 0},
      {"multiple rows", LCS_MULTIROW,
       [](HWND g) { Send(g, LCM_SELECTROW, 1, 2); Send(g, LCM_SELECTROW, 1, 1); },
       std::string(kRow1) + kRow2, "....xxxxxxxx", 1, 0},
      {"single column", LCS_COLSELECT, [](HWND g) { Send(g, LCM_SETCURCELL, 1, 0); },
       "one\a\ftwo\a\fthree\a\f", ".x...x...x..", 0, 1},
      {"multiple columns", LCS_MULTICOL,
       [](HWND g) { Send(g, LCM_SELECTCOLUMN, 2, 1); Send(g, LCM_SELECTCOLUMN, 3, 1); },
       "1.5\a2.0000\a\f-0.25\a-123.4500\a\f100\a0.0000\a\f", "..xx..xx..xx", 0, 2},
      {"no selection style", 0, [](HWND) {}, "", "............", 0, 0},
  };
  const auto key = [this](WPARAM vk) {
    lattice_test::SetMods(lattice_test::kCtrl);
    const LRESULT r = Send(grid, WM_KEYDOWN, vk, 1);
    lattice_test::SetMods(lattice_test::kNone);
    return r;
  };
  const auto zero = [](const Rec& r, int col) {
    switch (col) {
      case 0: return r.number == 0;
      case 1: return r.name[0] == 0;
      case 2: return r.real == 0.0;
      default: return r.moneyHigh == 0 && r.moneyLow == 0;
    }
  };
  for (const Case& k : cases) {
    Grid(LCS_NUMBERS | LCS_EDIT | k.style);
    const Rec before[3] = {At(0), At(1), At(2)};
    k.select(grid);
    PutA("before");
    EXPECT_EQ(key('C'), 0) << k.what;
    EXPECT_EQ(TextA(), k.copied) << k.what;
    PutA("before");
    EXPECT_EQ(key('X'), 0) << k.what;
    EXPECT_EQ(TextA(), k.copied) << k.what << ": the cut copies the same";
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) {
        const bool cleared = k.cleared[r * 4 + c] == 'x';
        EXPECT_EQ(zero(At(r), c), cleared || zero(before[r], c)) << k.what << " " << r << "," << c;
      }
    }
    EXPECT_EQ(Rows(), 3) << k.what;
    ASSERT_EQ(Send(grid, LCM_SETCURCELL, k.pasteCol, k.pasteRow), 0);
    EXPECT_EQ(key('V'), 0) << k.what;
    for (int r = 0; r < 3; ++r) {
      const Rec now = At(r);
      EXPECT_EQ(std::memcmp(&now, &before[r], sizeof now), 0) << k.what << ": row " << r << " pasted back";
    }
  }
}

// The clipboard keys do nothing while an edit is open (the editor has the keys) or when the
// grid has no rows.
TEST_F(Clipboard, CtrlKeysLeftAloneWhileEditingOrWithoutRows) {
  const auto key = [this](WPARAM vk) {
    lattice_test::SetMods(lattice_test::kCtrl);
    Send(grid, WM_KEYDOWN, vk, 1);
    lattice_test::SetMods(lattice_test::kNone);
  };
  Grid(LCS_NUMBERS | LCS_EDIT | LCS_ROWSELECT);
  Send(grid, LCM_SETCURCELL, 0, 0);
  ASSERT_EQ(Send(grid, LCM_EDIT, LCEDIT_BEGIN), 0);
  PutA("9\a\f");
  key('C');
  key('X');
  EXPECT_EQ(TextA(), "9\a\f");
  key('V');
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  EXPECT_EQ(At(0).number, 1) << "nothing cut or pasted under the editor";
  NewGrid(LCS_NUMBERS | LCS_EDIT);
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 2), 0);
  PutA("before");
  key('C');
  key('X');
  key('V');
  EXPECT_EQ(TextA(), "before") << "no rows: not even the empty text of a grid without selection";
  EXPECT_EQ(Rows(), 0);
}

}  // namespace
