// FormatData and SetCellData through lattice.dll: the same case tables as the native core
// tests, fill and overflow measured with a real device context and font, and the system clock.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "lattice.h"
#include "tests/native/values/value_cases.h"
#include "values/cell_text.h"
#include "values/numeric_text.h"

namespace {

using value_cases::Field;

// Runs FormatData once and returns its text, so a test can compare strings directly. With the
// default null device context and zero width nothing is measured; the MeasuredFont tests pass
// both. Each call also checks the guard bytes and that the returned count equals the length of the
// text.
std::string Format(const char* picture, const Field& f, HDC dc = nullptr, int width = 0,
                   char overflow = 0) {
  // The 1024-byte buffer lies between guard bytes that must stay untouched.
  char block[LC_TEXTBUFFER + 64];
  // Filling the whole block, not just the guards, leaves no zero byte in the buffer, so the
  // terminator strlen finds has to come from FormatData.
  std::memset(block, 0x5A, sizeof block);
  char* out = block + 32;
  const int n = FormatData(dc, out, picture, f.bytes, f.type, f.length, width, overflow);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(block[i], 0x5A);
    EXPECT_EQ(block[32 + LC_TEXTBUFFER + i], 0x5A);
  }
  EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
  return std::string(out, static_cast<size_t>(n));
}

TEST(ValuesDll, ExportedByOrdinal) {
  HMODULE dll = GetModuleHandleA("lattice.dll");
  ASSERT_NE(dll, nullptr);
  // MAKEINTRESOURCEA makes GetProcAddress look up by ordinal, so ordinal and name must lead to the
  // same address. Two failed lookups would also compare equal, hence the separate null check on
  // FormatData.
  EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(26)), GetProcAddress(dll, "FormatData"));
  EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(37)), GetProcAddress(dll, "SetCellData"));
  EXPECT_NE(GetProcAddress(dll, "FormatData"), nullptr);
}

TEST(ValuesDll, FormatDataSharedCases) {
  for (const auto& c : value_cases::FormatCases()) EXPECT_EQ(Format(c.picture, c.value), c.text) << c;
}

TEST(ValuesDll, SetCellDataSharedCases) {
  for (const auto& c : value_cases::StoreCases()) {
    Field f = c.before;
    SetCellData(f.bytes, c.text, c.picture, f.length, f.type);
    // The whole byte array is compared, not just f.length bytes, so a store that writes past the
    // field's length fails here too.
    EXPECT_EQ(0, std::memcmp(f.bytes, c.after.bytes, sizeof f.bytes)) << c;
  }
}

// Fields holding a date take the shared cases. The DLL's clock is the system's, so empty fields
// are checked against this year Y instead: every two-digit year reads as the one from Y-50 to
// Y+49 (kept within 1900-2099; a DOS date before 1980 moves on a century).
TEST(ValuesDll, SetCellDataTwoDigitYears) {
  for (const auto& c : value_cases::CenturyCases()) {
    // Cases with no stored year depend on the clock, so they are left to the second half of this
    // test.
    if (c.stored == 0) continue;
    Field f = value_cases::DateInYear(c.type, c.stored);
    const std::string typed = std::string("12/25/") + c.typed;
    SetCellData(f.bytes, typed.c_str(), "MM/DD/YY", f.length, f.type);
    EXPECT_EQ(Format("MM/DD/YYYY", f), "12/25/" + std::to_string(c.expected)) << c;
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  // The window is low to low + 99. In 2025 low is 1975, so 75 reads as 1975 and 74 as 2074.
  // Capping low at 2000 keeps the last year at 2099.
  int low = now.wYear - 50;
  if (low < 1900) low = 1900;
  if (low > 2000) low = 2000;
  for (const uint16_t type : {LCT_SQLDATETIME, LCT_CDATETIME, LCT_FILEDATE}) {
    for (int digits = 0; digits < 100; ++digits) {
      // The remainder of a negative number is negative in C++, so 100 is added before the second
      // remainder. With low 1975 and digits 30, -1945 % 100 is -45, which becomes 55 and gives
      // 2030.
      int expected = low + ((digits - low) % 100 + 100) % 100;
      if (type == LCT_FILEDATE && expected < 1980) expected += 100;
      Field f = value_cases::DateInYear(type, 0);
      char typed[16];
      std::snprintf(typed, sizeof typed, "12/25/%02d", digits);
      SetCellData(f.bytes, typed, "MM/DD/YY", f.length, f.type);
      EXPECT_EQ(Format("MM/DD/YYYY", f), "12/25/" + std::to_string(expected))
          << "type 0x" << std::hex << type << std::dec << " empty, typed " << typed;
    }
  }
}

TEST(ValuesDll, EditingRoundTrips) {
  for (const auto& c : value_cases::RoundTripCases()) {
    // Text is produced with the editing picture but stored back with the display picture, the way
    // an edited cell passes through both calls.
    const std::string shown = Format(lattice::InputPictureFor(c.display, c.value.type), c.value);
    EXPECT_EQ(shown, c.editorText) << c.display;
    Field f = c.value;
    SetCellData(f.bytes, shown.c_str(), c.display, f.length, f.type);
    EXPECT_EQ(0, std::memcmp(f.bytes, c.after.bytes, sizeof f.bytes)) << c.display;
  }
}

// The DLL's reals under digit-only pictures against the exact 20-place digits of the same
// double: the integer path of the 32-bit build gives the same text.
TEST(ValuesDll, RealsMatchTheExactDigits) {
  struct Picture {
    const char* text;
    int places;
  } pictures[] = {{"0", 0}, {"0.00", 2}, {"0.000", 3}, {"0.000000", 6}, {"0.000000000000", 12}};
  // A xorshift generator with a fixed seed repeats the same values on every run, so a failure can
  // be reproduced. The state must not be zero, because it would then stay zero.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  int mismatches = 0;
  for (int i = 0; i < 4000; ++i) {
    // One draw supplies all parts of the value: the top 52 bits are the mantissa, bit 11 the sign,
    // and the remainder by 141 the exponent. Every eighth value is instead a half in the third
    // decimal place: a remainder of 1234 gives 1.2345, which tests rounding under "0.000".
    const uint64_t bits = next();
    // Any mantissa and sign, exponents from 2^-70 to 2^70, now and then an exact half.
    const double v = (i % 8 == 0) ? (static_cast<double>(bits % 200000) + 0.5) / 1000
                                  : std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52,
                                               static_cast<int>(bits % 141) - 70) *
                                        (bits & 0x800 ? -1 : 1);
    const Field f = value_cases::Real8(v);
    for (const Picture& p : pictures) {
      char exact[LC_TEXTBUFFER];
      lattice::RealTextByDigits(v, p.places, exact, sizeof exact);
      const std::string shown = Format(p.text, f);
      // Every mismatch is counted, but only the first five are printed, so a broad failure stays
      // readable.
      if (shown != exact && ++mismatches <= 5) ADD_FAILURE() << v << " " << p.text << ": " << shown << " vs " << exact;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ValuesDll, NullArgumentsAreHarmless) {
  // The buffer starts non-empty so that the check below proves a null value writes an empty
  // string.
  char out[LC_TEXTBUFFER] = "x";
  EXPECT_EQ(FormatData(nullptr, out, "0", nullptr, LCT_INT4, 4, 0, 0), 0);
  EXPECT_STREQ(out, "");
  const Field f = value_cases::Int(LCT_INT4, 5);
  EXPECT_EQ(FormatData(nullptr, nullptr, "0", f.bytes, LCT_INT4, 4, 0, 0), 0);
  SetCellData(nullptr, "5", "0", 4, LCT_INT4);
  Field g = value_cases::Int(LCT_INT4, 5);
  // Null text and a null picture store zero: the 5 held before is replaced.
  SetCellData(g.bytes, nullptr, nullptr, 4, LCT_INT4);
  EXPECT_EQ(0, std::memcmp(g.bytes, value_cases::Int(LCT_INT4, 0).bytes, 4));
  // Cut to 16 bits, this code would be LCT_INT4 and give "5", which also has length 1. Only the
  // text check tells the two apart.
  EXPECT_EQ(FormatData(nullptr, out, "0", f.bytes, 0x10000 + LCT_INT4, 4, 0, 0), 1);
  EXPECT_STREQ(out, "?") << "codes above 16 bits are unknown";
}

// Provides a memory device context with a real font selected. Tests derive their cell widths from
// Width, so they hold no fixed pixel numbers that would depend on the installed font.
class MeasuredFont : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    font_ = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    ASSERT_NE(font_, nullptr);
    old_ = SelectObject(dc_, font_);
  }
  void TearDown() override {
    // The old object goes back first, because a GDI font must not be deleted while it is selected
    // into a device context.
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  int Width(const char* s) {
    SIZE size{};
    GetTextExtentPoint32A(dc_, s, static_cast<int>(std::strlen(s)), &size);
    return size.cx;
  }
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(MeasuredFont, FillInsertsWhatFitsTheWidth) {
  const int text = Width("$1,234.50"), blank = Width(" ");
  ASSERT_GT(blank, 0);
  const Field real = value_cases::Real8(1234.5);
  // The spare room is one pixel short of four blanks, so exactly three are inserted where "* "
  // stands in the picture. With no spare room, the next check gets none.
  EXPECT_EQ(Format("$* #,##0.00", real, dc_, text + 3 * blank + blank - 1), "$   1,234.50");
  EXPECT_EQ(Format("$* #,##0.00", real, dc_, text), "$1,234.50");
  const int date = Width("12/25/95"), dash = Width("-");
  EXPECT_EQ(Format("MM/DD/YY*-", value_cases::FileDate(1995, 12, 25), dc_, date + 2 * dash),
            "12/25/95--");
  // An enormous width fills the buffer and stops at its end.
  const std::string full = Format("*.0", value_cases::Int(LCT_INT4, 5), dc_, 0x7FFFFFFF);
  // One byte is kept for the terminator. The final 5 shows that the fill also leaves room for the
  // digits after it.
  EXPECT_EQ(full.size(), LC_TEXTBUFFER - 1u);
  EXPECT_EQ(full.back(), '5');
}

TEST_F(MeasuredFont, NumberWiderThanTheCellShowsOverflowCharacters) {
  const int hash = Width("#");
  ASSERT_GT(hash, 0);
  const Field n = value_cases::Int(LCT_INT4, 123456789);
  ASSERT_GT(Width("123456789"), 3 * hash + 1);
  // The extra pixel is too little for a fourth character, so the count is rounded down to three.
  // The checks below show the full number when it fits exactly, when the overflow character is
  // zero, and when there is no device context to measure with.
  EXPECT_EQ(Format("#,##0", n, dc_, 3 * hash + 1, '#'), "###");
  EXPECT_EQ(Format("#,##0", n, dc_, Width("123,456,789"), '#'), "123,456,789");
  EXPECT_EQ(Format("#,##0", n, dc_, 3 * hash + 1, 0), "123,456,789");
  EXPECT_EQ(Format("#,##0", n, nullptr, 3 * hash + 1, '#'), "123,456,789");
}

TEST(ValuesDll, StoresReadTheSystemClock) {
  SYSTEMTIME before, after;
  // The clock is read on both sides of the store, so the test also passes if midnight falls
  // between them. Only a time is typed into an empty field, and the date must come from the
  // current day.
  GetLocalTime(&before);
  Field f = value_cases::SqlDateTime(0, 0);
  SetCellData(f.bytes, "9:30 PM", "D MMM YYYY", 8, LCT_SQLDATETIME);
  GetLocalTime(&after);
  const int32_t days = value_cases::SqlDays(before.wYear, before.wMonth, before.wDay);
  const int32_t daysAfter = value_cases::SqlDays(after.wYear, after.wMonth, after.wDay);
  int32_t stored;
  std::memcpy(&stored, f.bytes, 4);
  EXPECT_TRUE(stored == days || stored == daysAfter);
  uint32_t ticks;
  std::memcpy(&ticks, f.bytes + 4, 4);
  EXPECT_EQ(ticks, value_cases::TicksOf(21, 30, 0));

  // The field already holds a 1995 date, yet a typed date without a year takes the clock's year,
  // not the stored one.
  Field d = value_cases::FileDate(1995, 1, 1);
  SetCellData(d.bytes, "12/25", "MM/DD/YY", 2, LCT_FILEDATE);
  EXPECT_EQ(0, std::memcmp(d.bytes, value_cases::FileDate(after.wYear, 12, 25).bytes, 2));
}

}  // namespace
