// Cases of the cell text conversions shared by the native tests (through the core) and the
// Win32 tests (through the exported FormatData and SetCellData of the DLL). None of them depends
// on the clock.
#pragma once
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "lattice_defs.h"

namespace value_cases {

// A field of some type with its bytes.
struct Field {
  // One of the LCT_ codes; it decides how the bytes are to be read.
  uint16_t type = 0;
  // The declared size of the field, which may exceed the characters in use or, for a VarChar case,
  // be smaller than the bytes written.
  uint32_t length = 0;
  // Starts as zeros, so whatever a builder does not write is NUL. The builders copy straight into
  // it, so a case must fit in 64 bytes.
  uint8_t bytes[64] = {};
};

// Writes the lowest byte first whatever the byte order of the machine: 0x01020304 becomes 04 03 02
// 01.
inline void Put32(uint8_t* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}
// Keeps only the low bytes that fit the type, so negative values appear in two's complement: -300
// as LCT_INT2 is 0xFED4, stored as D4 FE. With the file date and file time types it also builds
// raw values, such as the empty date 0.
inline Field Int(uint16_t type, int64_t v) {
  Field f;
  f.type = type;
  uint32_t size = 4;
  switch (type) {
    case LCT_INT1: case LCT_UINT1: case LCT_SQLINT1: case LCT_SQLBIT: case LCT_CHAR: size = 1; break;
    case LCT_INT2: case LCT_UINT2: case LCT_SQLINT2: case LCT_FILEDATE: case LCT_FILETIME:
      size = 2;
      break;
    // The remaining integer types, the checkbox among them, keep the 4 bytes set above.
    default: break;
  }
  f.length = size;
  // The shift works on an unsigned copy, so a negative value spreads its sign bits in a
  // well-defined way.
  for (uint32_t i = 0; i < size; ++i) f.bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
  return f;
}
// The type is a parameter because LCT_SQLFLT8 cases use the same eight bytes as LCT_REAL8. They
// are copied in the machine's own order, unlike the integers.
inline Field Real8(double v, uint16_t type = LCT_REAL8) {
  Field f;
  f.type = type;
  f.length = 8;
  std::memcpy(f.bytes, &v, 8);
  return f;
}
inline Field Real4(float v) {
  Field f;
  f.type = LCT_REAL4;
  f.length = 4;
  std::memcpy(f.bytes, &v, 4);
  return f;
}
// The amount counts ten-thousandths, so 123456 stands for 12.3456.
inline Field Money(int64_t amount) {
  Field f;
  f.type = LCT_SQLMONEY;
  f.length = 8;
  const uint64_t u = static_cast<uint64_t>(amount);
  // The high half comes first, each half with its low byte first: -5 is stored as FF FF FF FF FB
  // FF FF FF.
  Put32(f.bytes, static_cast<uint32_t>(u >> 32));
  Put32(f.bytes + 4, static_cast<uint32_t>(u));
  return f;
}
// Characters of a string type; the rest of the field is NUL.
inline Field Chars(uint16_t type, uint32_t length, const char* s, size_t n) {
  // The explicit count lets a case hold a NUL inside its characters. No terminator is added, and
  // text as long as the field leaves none within its length.
  Field f;
  f.type = type;
  f.length = length;
  std::memcpy(f.bytes, s, n);
  return f;
}
// The text ends at its first NUL; cases with embedded NULs go through Chars instead.
inline Field Str(uint16_t type, uint32_t length, const char* s) {
  return Chars(type, length, s, std::strlen(s));
}
// The count byte is given separately from the text so that the two can disagree. A count of 9 in a
// field of 6 must show "abcde", limited by the 5 bytes after the count; a count of 2 must show
// "ab" although more characters follow.
inline Field VarChar(uint32_t length, uint8_t count, const char* s) {
  Field f = Str(LCT_SQLVARCHAR, length, "");
  f.bytes[0] = count;
  std::memcpy(f.bytes + 1, s, std::strlen(s));
  return f;
}
// Days since 1 January 1900 come first and may be negative; the ticks of 1/300 second follow as an
// unsigned count.
inline Field SqlDateTime(int32_t days, uint32_t ticks) {
  Field f;
  f.type = LCT_SQLDATETIME;
  f.length = 8;
  Put32(f.bytes, static_cast<uint32_t>(days));
  Put32(f.bytes + 4, ticks);
  return f;
}
inline uint32_t TicksOf(int h, int m, int s, int ms = 0) {
  // Multiplying before dividing keeps fractions of a second, and the remainder is dropped.
  // 21:30:15 is 77415000 ms, which gives 23224500 ticks. The product of a full day, 259200000,
  // still fits in an int.
  return static_cast<uint32_t>((((h * 60 + m) * 60 + s) * 1000 + ms) * 3 / 10);
}
// The year must lie from 1980 to 2107, since it is kept in 7 bits as an offset from 1980.
inline Field FileDate(int y, int m, int d) {
  Field f;
  f.type = LCT_FILEDATE;
  f.length = 2;
  // 25 December 1995 packs as 15 * 512 + 12 * 32 + 25 = 8089, or 0x1F99, stored as 99 1F.
  const unsigned v = (static_cast<unsigned>(y - 1980) << 9) | (static_cast<unsigned>(m) << 5) |
                     static_cast<unsigned>(d);
  f.bytes[0] = static_cast<uint8_t>(v);
  f.bytes[1] = static_cast<uint8_t>(v >> 8);
  return f;
}
// Seconds are kept in units of two, so an odd second is lost: 59 reads back as 58. Expected values
// built with this function carry the same loss.
inline Field FileTime(int h, int m, int s) {
  Field f;
  f.type = LCT_FILETIME;
  f.length = 2;
  const unsigned v = (static_cast<unsigned>(h) << 11) | (static_cast<unsigned>(m) << 5) |
                     static_cast<unsigned>(s / 2);
  f.bytes[0] = static_cast<uint8_t>(v);
  f.bytes[1] = static_cast<uint8_t>(v >> 8);
  return f;
}
// Arguments follow struct tm: months count from 0 and years from 1900, so 25, 11, 105 is 25
// December 2005. Nothing is normalised, which lets cases pass hours or months far out of range.
inline Field Tm(int sec, int min, int hour, int mday, int mon, int year, int wday, int yday,
                int isdst) {
  Field f;
  f.type = LCT_CDATETIME;
  f.length = 36;
  const int v[9] = {sec, min, hour, mday, mon, year, wday, yday, isdst};
  // Nine 32-bit integers fill the 36 bytes, independent of the size of struct tm on the machine
  // running the tests.
  for (int i = 0; i < 9; ++i) Put32(f.bytes + 4 * i, static_cast<uint32_t>(v[i]));
  return f;
}
// An all-zero field, for types where only the code matters, such as 0 and LCT_BITMAP.
inline Field Typed(uint16_t type, uint32_t length) {
  Field f;
  f.type = type;
  f.length = length;
  return f;
}
// Day count of a SQL date-time (days since 1 January 1900), proleptic Gregorian.
inline int32_t SqlDays(int y, int m, int d) {
  // Days from civil (H. Hinnant), shifted to 1900-01-01.
  y -= m <= 2;
  // Division in C++ rounds towards zero, so negative years are shifted by 399 first to land in the
  // 400-year block below.
  const int era = (y >= 0 ? y : y - 399) / 400;
  // The year within its block, from 0 to 399, which is why it can be unsigned.
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Counts days from 1 March, with January and February belonging to the year before, so that a
  // leap day comes last and moves no other month. March gives month 0 and January month 10.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A block has 146097 days; 719468 moves the origin to 1970 and 25567 moves it back to 1900. For
  // 1 January 2000 the block is 4 and the day within it 146037, so the result is 36524.
  return era * 146097 + static_cast<int>(doe) - 719468 + 25567;
}

struct FormatCase {
  // Null and the empty string both ask for the plain text of the value.
  const char* picture;
  Field value;
  // The exact text expected, including padding blanks.
  std::string text;
};
// Lets a failing test name its case. The stream goes back to decimal after the type so that later
// numbers are not printed in hexadecimal.
inline std::ostream& operator<<(std::ostream& os, const FormatCase& c) {
  return os << "picture \"" << (c.picture ? c.picture : "(null)") << "\" type 0x" << std::hex
            << c.value.type << std::dec << " -> \"" << c.text << "\"";
}

// A row pairs a picture and a field with its exact text. The characters of the picture choose how
// the value is read: a character 'A' shows as "A" without a picture but as "65" under "0". Values
// a number picture cannot show, such as strings, bitmaps and 1e100, become "?", whereas plain text
// gives "N/A" for the bitmap and for type 0.
inline std::vector<FormatCase> FormatCases() {
  // The nearest double to 1.005 lies just below it, so two places must give "1.00"; rounding the
  // decimal notation would give "1.01".
  const double r1005 = 1.005;
  // Reals round but money is cut: 2.5 under "0" gives "3", while 12.3456 under "0.00" gives
  // "12.34". Fractions of a second are cut too: 37 ticks are 0.1233 s and show as 1, 12 or 123. In
  // text pictures the first "@" leaves later places their share, so "@-@" turns "abcde" into
  // "abcd-e". Doubled letters are matched before single ones, which makes "ttt" give "TrueT". A
  // month number outside the calendar yields an empty month name.
  return {
      // Plain text of every type (no picture).
      {nullptr, Int(LCT_INT4, -12), "-12"},
      {"", Int(LCT_INT1, -128), "-128"},
      {"", Int(LCT_INT2, -300), "-300"},
      {"", Int(LCT_UINT1, 200), "200"},
      {"", Int(LCT_UINT2, 65535), "65535"},
      {"", Int(LCT_UINT4, 4294967295u), "4294967295"},
      {"", Int(LCT_SQLINT1, 255), "255"},
      {"", Int(LCT_SQLINT2, -2), "-2"},
      {"", Int(LCT_SQLINT4, -2147483647 - 1), "-2147483648"},
      {"", Int(LCT_CHECKBOX, 1), "1"},
      {"", Int(LCT_SQLBIT, 1), "True"},
      {"", Int(LCT_SQLBIT, 0), "False"},
      {"", Int(LCT_CHAR, 'A'), "A"},
      {"", Int(LCT_CHAR, 0), ""},
      {"", Real8(0.25), "0.25"},
      {"", Real8(1234.5), "1234.5"},
      {"", Real8(-0.5, LCT_SQLFLT8), "-0.5"},
      {"", Real8(0.1), "0.10000000000000000555"},
      {"", Real4(0.1f), "0.10000000149011611938"},
      {"", Real8(1e20), "100000000000000000000"},
      {"", Real8(0.0), "0"},
      {"", Real8(1e-25), "0"},
      {"", Real8(1e100), "1e+100"},
      {"", Money(123), "0.0123"},
      {"", Money(5), "0.0005"},
      {"", Money(0), "0.0000"},
      {"", Money(-5), "-0.0005"},
      {"", Money(123456), "12.3456"},
      {"", Money(INT64_MIN), "-922337203685477.5808"},
      {"", Str(LCT_ZSTRING, 8, "abcdefgh"), "abcdefgh"},
      {"", Str(LCT_ZSTRING, 8, "abc"), "abc"},
      {"", Str(LCT_SQLCHAR, 4, "ab"), "ab"},
      {"", Str(LCT_SQLCHAR, 4, "abcd"), "abcd"},
      {"", VarChar(6, 9, "abcdefgh"), "abcde"},
      {"", VarChar(6, 2, "abcde"), "ab"},
      {"", Chars(LCT_SQLVARCHAR, 6, "\x04" "a\0cd", 5), "a"},
      {"", Typed(0, 4), "N/A"},
      {"", Typed(LCT_BITMAP, 4), "N/A"},
      {"", SqlDateTime(36524, 0), "01/01/00 12:00:00 AM"},
      {"", SqlDateTime(SqlDays(1995, 12, 25), TicksOf(21, 30, 15)), "12/25/95 09:30:15 PM"},
      {"", FileDate(1995, 12, 25), "12/25/95 12:00:00 AM"},
      {"", FileTime(13, 5, 58), "00/00/00 01:05:58 PM"},
      {"", Tm(15, 30, 21, 25, 11, 105, 0, 0, 0), "12/25/05 09:30:15 PM"},
      {"", Tm(15, 30, 9, 25, 11, 105, 0, 0, 0), "12/25/05 09:30:15 AM"},
      {"", Tm(0, 0, 0, 0, 0, 0, 0, 0, 0), ""},
      {"", Int(LCT_FILEDATE, 0), ""},

      // Number pictures: the worked examples.
      {"#,##0.00", Real8(1234.5), "1,234.50"},
      {"$#,##0", Int(LCT_INT4, -1234567), "$-1,234,567"},
      {"0.00", Int(LCT_INT4, 5), "5.00"},
      {"(#,##0)", Int(LCT_INT4, -42), "(42)"},
      {"(#,##0)", Int(LCT_INT4, 42), " 42 "},
      {"+0", Int(LCT_INT4, -5), "-5"},
      {"+0", Int(LCT_INT4, 5), "+5"},
      {"0-", Int(LCT_INT4, 5), "5 "},
      {"0-", Int(LCT_INT4, -5), "5-"},
      {"#,###", Int(LCT_INT4, 0), ""},
      {"#,##0", Int(LCT_INT4, 0), "0"},
      {"???0", Int(LCT_INT4, 5), "   5"},
      {"0,000", Int(LCT_INT4, 5), "0,005"},
      {"0", Real8(2.5), "3"},
      {"0.00", Money(123456), "12.34"},
      {".00", Real8(0.5), "0.50"},
      // Number pictures: edge cases.
      {"0.00", Real8(-0.001), "-0.00"},
      {"?,??0", Int(LCT_INT4, 5), " ,  5"},
      {"???0", Int(LCT_INT4, -5), "-   5"},
      {"\\#0", Int(LCT_INT4, 5), "#5"},
      {"\"#\"0", Int(LCT_INT4, 5), "#5"},
      {"???", Int(LCT_INT4, 0), ""},
      {"0", Real8(0.5), "1"},
      {"0", Real8(-0.5), "-1"},
      {"0.0", Real8(9.96), "10.0"},
      {"0.0", Real8(-9.96), "-10.0"},
      {"0.00", Real8(2.0), "2.00"},
      {"0.00", Real8(r1005), "1.00"},
      {"0.000000000", Real4(0.1f), "0.100000001"},
      {"#,##0", Int(LCT_INT4, 1234567), "1,234,567"},
      {"0", Int(LCT_INT4, -2147483647 - 1), "-2147483648"},
      {"(#,##0.00)", Real8(-1234.5), "(1,234.50)"},
      {"$#,##0.00", Money(-123456789), "$-12,345.67"},
      {"0.000000", Money(123456), "12.345600"},
      {"#.##", Int(LCT_INT4, 5), "5."},
      {"?.??", Int(LCT_INT4, 5), "5.  "},
      {"#.##", Real8(5.0), "5.00"},
      {"0%", Int(LCT_INT4, 7), "7%"},
      {"0", Int(LCT_SQLBIT, 1), "1"},
      {"0", Int(LCT_CHAR, 'A'), "65"},
      {"0", Int(LCT_UINT4, 4294967295u), "4294967295"},
      {"0", Str(LCT_ZSTRING, 4, "ab"), "?"},
      {"#,##0", Typed(LCT_BITMAP, 4), "?"},
      {"0", Real8(1e100), "?"},
      {"$", Int(LCT_INT4, 5), "$"},
      {"Z\\#", Int(LCT_INT4, 5), "Z#"},
      {"*x", Int(LCT_INT4, 5), "*x"},

      // Date and time pictures.
      {"D MMM YYYY", SqlDateTime(36524, 0), "1 Jan 2000"},
      {"DDDD", SqlDateTime(36524, 0), "Saturday"},
      {"DDD DD", SqlDateTime(36524, 0), "Sat 01"},
      {"MMMM D, YYYY", FileDate(1995, 12, 25), "December 25, 1995"},
      {"MM/DD/YY", FileDate(2005, 3, 4), "03/04/05"},
      {"M/D/YYY", FileDate(2005, 3, 4), "3/4/05Y"},
      {"Y", FileDate(2005, 3, 4), "Y"},
      {"DDDDD", SqlDateTime(36524, 0), "Saturday1"},
      {"h:mm p\\m", FileTime(0, 5, 0), "12:05 am"},
      {"h:mm p\\m", FileTime(12, 5, 0), "12:05 pm"},
      {"HH:mm", FileTime(0, 5, 0), "00:05"},
      {"H:mm", SqlDateTime(0, TicksOf(21, 30, 0)), "21:30"},
      {"ss", FileTime(1, 2, 59), "58"},
      {"s.f", SqlDateTime(0, 37), "0.1"},
      {"ff", SqlDateTime(0, 37), "12"},
      {"fff", SqlDateTime(0, 37), "123"},
      {"hh:mm:ss P\\M", FileDate(1995, 12, 25), "12:00:00 AM"},
      // Out-of-range fields: day counts and ticks at the ends of their 32 bits, hours beyond a day.
      {"YYYY/MM/DD HH:mm:ss.fff hh P DDD MMM", SqlDateTime(INT32_MIN, 0xFFFFFFFFu),
       "2412/92/74 16:49:17.650 04 P  "},
      {"YYYY/MM/DD HH:mm:ss.fff hh P DDD MMM", SqlDateTime(INT32_MAX, 429496730u),
       "1510/07/12 13:40:55.766 01 P Fri Jul"},
      {"YYYY/MM/DD HH:mm:ss.fff hh P DDD MMM", SqlDateTime(-700000, 429496729u),
       "9983/06/22 13:40:55.763 01 P Mon Jun"},
      {"YYYY/MM/DD HH:mm:ss.fff hh P DDD MMM", SqlDateTime(-60000000, 3000000000u),
       "7630/00/03 17:46:40.000 05 P  "},
      {"YYYY/MM/DD HH:mm:ss.fff hh P DDD MMM", Tm(59, 59, INT32_MIN, 31, 11, 8099, 0, 0, 0),
       "9999/12/31 04:59:59.000 04 A Fri Dec"},
      {"YYYY/MM/DD HH:mm:ss.fff hh P DDD MMM", Tm(-5, -61, -13, 15, 5, -2000, 0, 0, 0),
       "9900/06/15 11:39:95.000 11 A Wed Jun"},
      {"DDD MMM", FileTime(1, 2, 3), " "},
      {"MM/DD/YY", FileTime(1, 2, 4), "00/00/00"},
      {"MM/DD/YY", Int(LCT_INT4, 5), ""},
      {"*-MM/DD/YY", FileDate(1995, 12, 25), "12/25/95"},
      {"\"Day\" D", FileDate(1995, 12, 25), "Day 25"},

      // Text pictures.
      {"___-__", Str(LCT_ZSTRING, 8, "abcde"), "abc-de"},
      {"@", Str(LCT_ZSTRING, 8, "abcde"), "abcde"},
      {"(@)", Str(LCT_ZSTRING, 8, "abcde"), "(abcde)"},
      {"u@", Str(LCT_ZSTRING, 8, "abc"), "Abc"},
      {"l@", Str(LCT_ZSTRING, 8, "ABC"), "aBC"},
      {"@-@", Str(LCT_ZSTRING, 8, "abcde"), "abcd-e"},
      {"@@", Str(LCT_ZSTRING, 8, "ab"), "ab"},
      {"____", Str(LCT_ZSTRING, 8, "ab"), "ab"},
      {"\"@\"@", Str(LCT_ZSTRING, 8, "ab"), "@ab"},
      {"n.n", Int(LCT_INT4, 42), "4.2"},
      {"<@>", Typed(0, 4), "<N/A>"},

      // Boolean pictures.
      {"tt", Int(LCT_INT4, 7), "True"},
      {"tt", Int(LCT_INT4, 0), "False"},
      {"yy", Int(LCT_SQLBIT, 0), "No"},
      {"yy", Int(LCT_SQLBIT, 1), "Yes"},
      {"t", Int(LCT_INT4, 1), "T"},
      {"t", Int(LCT_INT4, 0), "F"},
      {"y", Int(LCT_UINT1, 1), "Y"},
      {"ttt", Int(LCT_INT4, 1), "TrueT"},
      {"t", Int(LCT_INT2, 0x100), "T"},
      {"t", Str(LCT_ZSTRING, 4, "x"), "T"},
      {"[y]", Int(LCT_CHECKBOX, 0), "[N]"},
  };
}

struct StoreCase {
  const char* text;
  const char* picture;
  // The field before the text is stored. Its contents matter: rejected input must leave them
  // alone, and two-digit years take their century from them.
  Field before;
  // The field afterwards, equal to the one before where the input is rejected or the type takes no
  // such input.
  Field after;
};
// The type printed is that of the field before storing, which the field afterwards shares.
inline std::ostream& operator<<(std::ostream& os, const StoreCase& c) {
  return os << "\"" << (c.text ? c.text : "(null)") << "\" picture \""
            << (c.picture ? c.picture : "(null)") << "\" type 0x" << std::hex << c.before.type
            << std::dec;
}

// The picture selects how typed text is read, and with it what happens to bad input. Plain
// integers fall back to 0, as "abc" does, but a rejected date or time leaves the field unchanged.
// A number picture does not make grouping readable: "-1,234" under "#,##0" stores -1, because
// reading stops at the comma.
inline std::vector<StoreCase> StoreCases() {
  // A float constant, so the expected bytes are those of the single-precision value nearest to
  // 0.1.
  float f01 = 0.1f;
  // The product exceeds the largest double and becomes infinity, the result expected for "1e400".
  const double inf = 1e308 * 10;
  // Integers saturate at 32 bits first and are then cut to the field: 300 becomes 300 - 256 = 44
  // in one byte, and 70000 becomes 70000 - 65536 = 4464 in two. Parts a field cannot hold are
  // dropped, so a file date ignores a valid time, yet an invalid time still rejects the whole
  // text. The struct tm rows expect the weekday and day of the year to be worked out anew, 1 and
  // 358 for 25 December 1995, while the daylight flag keeps its old value.
  return {
      // Text input: integers with 32-bit strtol/strtoul, truncated to the field.
      {"300", "", Int(LCT_INT1, 0), Int(LCT_INT1, 44)},
      {"-1", "", Int(LCT_UINT4, 0), Int(LCT_UINT4, 4294967295u)},
      {"5000000000", "", Int(LCT_INT4, 0), Int(LCT_INT4, 2147483647)},
      {"-5000000000", "", Int(LCT_INT4, 0), Int(LCT_INT4, -2147483647 - 1)},
      {"5000000000", "", Int(LCT_UINT4, 0), Int(LCT_UINT4, 4294967295u)},
      {"70000", "", Int(LCT_UINT2, 0), Int(LCT_UINT2, 4464)},
      {"  -12xyz", "", Int(LCT_INT2, 0), Int(LCT_INT2, -12)},
      {"+7", "", Int(LCT_SQLINT4, 0), Int(LCT_SQLINT4, 7)},
      {"abc", "", Int(LCT_INT4, 99), Int(LCT_INT4, 0)},
      {"0", "", Int(LCT_CHECKBOX, -1), Int(LCT_CHECKBOX, 0)},
      {"1", "", Int(LCT_CHECKBOX, -1), Int(LCT_CHECKBOX, 1)},
      {"256", "", Int(LCT_SQLINT1, 0), Int(LCT_SQLINT1, 0)},
      // Reals.
      {"1.5e3", "", Real8(0), Real8(1500.0)},
      {"  -0.25x", "", Real8(0, LCT_SQLFLT8), Real8(-0.25, LCT_SQLFLT8)},
      {"0.1", "", Real4(0), Real4(f01)},
      {"1e400", "", Real8(0), Real8(inf)},
      {"-1e400", "", Real8(0), Real8(-inf)},
      {"1e-400", "", Real8(5), Real8(0.0)},
      {"0x10", "", Real8(5), Real8(0.0)},
      {"inf", "", Real8(5), Real8(0.0)},
      {".5", "", Real8(0), Real8(0.5)},
      {"5.", "", Real8(0), Real8(5.0)},
      {"1e", "", Real8(0), Real8(1.0)},
      // Bit, character and strings.
      {"yes", "", Int(LCT_SQLBIT, 0), Int(LCT_SQLBIT, 1)},
      {"   True", "", Int(LCT_SQLBIT, 0), Int(LCT_SQLBIT, 1)},
      {"xf", "", Int(LCT_SQLBIT, 1), Int(LCT_SQLBIT, 0)},
      {"", "", Int(LCT_SQLBIT, 1), Int(LCT_SQLBIT, 0)},
      {"123", "", Int(LCT_SQLBIT, 1), Int(LCT_SQLBIT, 0)},
      {"hello", "", Int(LCT_CHAR, 0), Int(LCT_CHAR, 'h')},
      {"", "", Int(LCT_CHAR, 'x'), Int(LCT_CHAR, 0)},
      {"ab", "", Str(LCT_ZSTRING, 4, "wxyz"), Str(LCT_ZSTRING, 4, "ab")},
      {"abcdef", "", Str(LCT_ZSTRING, 4, ""), Str(LCT_ZSTRING, 4, "abcd")},
      {"abcdef", "", Str(LCT_SQLCHAR, 4, ""), Str(LCT_SQLCHAR, 4, "abcd")},
      {"abcdef", "", VarChar(4, 0, "zzz"), VarChar(4, 3, "abc")},
      {"a", "", VarChar(4, 3, "zzz"), VarChar(4, 1, "a")},
      {"abc", "", Typed(0, 4), Typed(0, 4)},
      // Money.
      {"  +12.345678", "", Money(0), Money(123456)},
      {"1.2.3", "", Money(0), Money(12000)},
      {"", "", Money(77), Money(0)},
      {"-0.0005", "", Money(0), Money(-5)},
      {"-922337203685477.5808", "", Money(0), Money(INT64_MIN)},
      {"99999999999999999999", "", Money(0), Money(INT64_MAX)},
      {"-99999999999999999999", "", Money(0), Money(INT64_MIN)},
      // Number input.
      {"65", "0", Int(LCT_CHAR, 0), Int(LCT_CHAR, 6)},
      {"7", "#,##0", Int(LCT_SQLBIT, 0), Int(LCT_SQLBIT, 7)},
      {"x", "0", Int(LCT_SQLBIT, 1), Int(LCT_SQLBIT, 0)},
      {"123", "0", Str(LCT_ZSTRING, 4, "ab"), Str(LCT_ZSTRING, 4, "ab")},
      {"12.34", "$#,##0.00", Money(123456), Money(123400)},
      {"-1,234", "#,##0", Int(LCT_INT4, 0), Int(LCT_INT4, -1)},
      {"2.75", "0.00", Real8(0), Real8(2.75)},
      {"12/25/95", "0", FileDate(2000, 1, 1), FileDate(2000, 1, 1)},
      // Boolean input.
      {"No", "yy", Int(LCT_INT2, -1), Int(LCT_INT2, 0)},
      {"yes", "tt", Int(LCT_INT4, 0), Int(LCT_INT4, 1)},
      {"True", "t", Int(LCT_CHAR, 0), Int(LCT_CHAR, 1)},
      {"yes", "t", Str(LCT_ZSTRING, 4, "ab"), Str(LCT_ZSTRING, 4, "ab")},
      // Dates and times.
      {"12/25/95", "MM/DD/YY", FileDate(2000, 1, 1), FileDate(1995, 12, 25)},
      {"1/2/95", "MM/DD/YY", FileDate(2000, 1, 1), FileDate(1995, 1, 2)},
      {"25-12-1995", "DD\\-MM\\-YYYY", FileDate(2000, 1, 1), FileDate(1995, 12, 25)},
      {"25/12/95", "DD/MM/YY", FileDate(2000, 1, 1), FileDate(1995, 12, 25)},
      {"12/25/995", "MM/DD/YY", FileDate(2000, 1, 1), FileDate(2000, 1, 1)},
      {"13/25/95", "MM/DD/YY", FileDate(2000, 1, 1), FileDate(2000, 1, 1)},
      {"12/32/95", "MM/DD/YY", FileDate(2000, 1, 1), FileDate(2000, 1, 1)},
      {"12/25/95 25:00", "MM/DD/YY", FileDate(2000, 1, 1), FileDate(2000, 1, 1)},
      {"12/25/95 9:30", "MM/DD/YY", FileDate(2000, 1, 1), FileDate(1995, 12, 25)},
      {"12:5", "hh:mm", FileTime(1, 1, 2), FileTime(12, 5, 0)},
      {"9:30:15 PM", "hh:mm", FileTime(1, 1, 2), FileTime(21, 30, 15)},
      {"9:30:15pm", "hh:mm", FileTime(1, 1, 2), FileTime(21, 30, 15)},
      {"9:30PM", "hh:mm", FileTime(1, 1, 2), FileTime(21, 30, 0)},
      {"9:30 am", "hh:mm", FileTime(1, 1, 2), FileTime(9, 30, 0)},
      {"12:30 AM", "hh:mm", FileTime(1, 1, 2), FileTime(0, 30, 0)},
      {"12:30 PM", "hh:mm", FileTime(1, 1, 2), FileTime(12, 30, 0)},
      {"13:00 PM", "hh:mm", FileTime(1, 1, 2), FileTime(13, 0, 0)},
      {"0:30 AM", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"9:30 XM", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"9:30 PX", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"9:30:15x", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"9:300", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"9:61", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"930", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"23:59:59", "hh:mm", FileTime(1, 1, 2), FileTime(23, 59, 58)},
      {"", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"   ", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"12/25/95", "hh:mm", FileTime(1, 1, 2), FileTime(1, 1, 2)},
      {"12/25/1995 09:30:15pm", "MM/DD/YY hh:mm:ss", SqlDateTime(0, 0),
       SqlDateTime(SqlDays(1995, 12, 25), TicksOf(21, 30, 15))},
      {"25/12/1995 09:30:15pm", "D MMM YYYY DD/MM", SqlDateTime(0, 0),
       SqlDateTime(SqlDays(1995, 12, 25), TicksOf(21, 30, 15))},
      {"12/25/1995 9:30:15", "MM/DD/YY", Tm(0, 0, 0, 1, 0, 100, 6, 0, 1),
       Tm(15, 30, 9, 25, 11, 95, 1, 358, 1)},
      // Two-digit years keep the century of the stored date.
      {"12/25/05 09:30:15pm", "MM/DD/YY", SqlDateTime(SqlDays(2005, 12, 25), TicksOf(21, 30, 15)),
       SqlDateTime(SqlDays(2005, 12, 25), TicksOf(21, 30, 15))},
      {"12/26/05 09:30:15pm", "MM/DD/YY", SqlDateTime(SqlDays(2005, 12, 25), 0),
       SqlDateTime(SqlDays(2005, 12, 26), TicksOf(21, 30, 15))},
      {"12/25/95 09:30:15pm", "MM/DD/YY", SqlDateTime(0, 0),
       SqlDateTime(SqlDays(1995, 12, 25), TicksOf(21, 30, 15))},
      {"03/04/05", "MM/DD/YY", FileDate(2005, 3, 4), FileDate(2005, 3, 4)},
      {"03/04/05", "MM/DD/YY", Int(LCT_FILEDATE, 0), FileDate(2005, 3, 4)},
      {"03/04/85", "MM/DD/YY", Int(LCT_FILEDATE, 0), FileDate(1985, 3, 4)},
      {"12/25/05 9:30:15", "MM/DD/YY", Tm(0, 0, 0, 1, 0, 105, 6, 0, 0),
       Tm(15, 30, 9, 25, 11, 105, 0, 358, 0)},
      {"12/25/2095", "MM/DD/YY", FileDate(2005, 3, 4), FileDate(2095, 12, 25)},
  };
}

// Two-digit years: a date field holding 15 June of `stored` (0: an empty field) takes the text
// "12/25/" + `typed` under "MM/DD/YY"; the field then shows "12/25/" + `expected` under
// "MM/DD/YYYY". An empty field reads the clock: `clock` is the year it is pinned to (0: the
// built-in fixed clock, 1 January 2000).
struct CenturyCase {
  uint16_t type;
  // A file date can hold only 1980 to 2107, so its rows stay within those years.
  int stored;
  const char* typed;
  int expected;
  // Matters only for empty fields; a stored date supplies its own reference year.
  int clock = 0;
};
// Prints the inputs only, so the message of a failed comparison has to supply the expected year.
inline std::ostream& operator<<(std::ostream& os, const CenturyCase& c) {
  return os << "type 0x" << std::hex << c.type << std::dec << " stored " << c.stored << " typed "
            << c.typed << " clock " << c.clock;
}
// Year 0 gives an all-zero field of the type. For a SQL date-time that is also midnight on 1
// January 1900, so a stored 1900 stays distinct only because real dates use 15 June at 10:30.
inline Field DateInYear(uint16_t type, int year) {
  switch (type) {
    // The empty date is built from the raw value 0, as year 0 cannot be packed as an offset from
    // 1980.
    case LCT_FILEDATE: return year ? FileDate(year, 6, 15) : Int(LCT_FILEDATE, 0);
    case LCT_CDATETIME:
      // struct tm counts June as month 5 and years from 1900.
      return year ? Tm(0, 30, 10, 15, 5, year - 1900, 0, 0, 0) : Tm(0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Every other type is built as a SQL date-time, the one remaining type in the century table.
    default: return year ? SqlDateTime(SqlDays(year, 6, 15), TicksOf(10, 30, 0)) : SqlDateTime(0, 0);
  }
}

// Rows use stored and clock years on both sides of each turning point, since being wrong by one
// year there changes the result by a century.
inline std::vector<CenturyCase> CenturyCases() {
  // With the clock at 2000, "50" is 50 years from both 1950 and 2050 and takes 1950; a stored 1950
  // with "00" takes 2000, the later one. Results stay within 1900 to 2099, so a stored 1850 with
  // "95" gives 1995 and not 1895. The exception is a stored year that already ends in the typed
  // digits: 1850 with "50" remains 1850. File dates also skip years they cannot hold, so "76" with
  // the clock at 2026 gives 2076.
  return {
      // Empty fields: the year nearest to the clock's (a tie takes the earlier one).
      {LCT_SQLDATETIME, 0, "95", 1995},     {LCT_SQLDATETIME, 0, "25", 2025},
      {LCT_SQLDATETIME, 0, "50", 1950},     {LCT_SQLDATETIME, 0, "49", 2049},
      {LCT_SQLDATETIME, 0, "51", 1951},     {LCT_SQLDATETIME, 0, "00", 2000},
      {LCT_SQLDATETIME, 0, "95", 1995, 2026}, {LCT_SQLDATETIME, 0, "25", 2025, 2026},
      {LCT_SQLDATETIME, 0, "76", 1976, 2026}, {LCT_SQLDATETIME, 0, "77", 1977, 2026},
      {LCT_SQLDATETIME, 0, "75", 2075, 2026}, {LCT_SQLDATETIME, 0, "26", 2026, 2026},
      {LCT_SQLDATETIME, 0, "00", 1900, 1950}, {LCT_SQLDATETIME, 0, "01", 1901, 1950},
      {LCT_SQLDATETIME, 0, "99", 1999, 1800}, {LCT_SQLDATETIME, 0, "00", 1900, 1800},
      {LCT_SQLDATETIME, 0, "10", 2010, 2150}, {LCT_SQLDATETIME, 0, "99", 2099, 2150},
      {LCT_CDATETIME, 0, "95", 1995},       {LCT_CDATETIME, 0, "05", 2005},
      {LCT_CDATETIME, 0, "99", 1999, 2026}, {LCT_CDATETIME, 0, "40", 2040, 2026},
      {LCT_FILEDATE, 0, "95", 1995},        {LCT_FILEDATE, 0, "25", 2025},
      {LCT_FILEDATE, 0, "79", 2079},        {LCT_FILEDATE, 0, "80", 1980},
      {LCT_FILEDATE, 0, "76", 2076, 2026},  {LCT_FILEDATE, 0, "80", 1980, 2026},
      {LCT_FILEDATE, 0, "99", 1999, 2026},  {LCT_FILEDATE, 0, "79", 2079, 1950},
      {LCT_FILEDATE, 0, "85", 1985, 1950},  {LCT_FILEDATE, 0, "85", 2085, 2150},
      // Fields holding a date: the year nearest to the stored one (a tie takes the later one).
      {LCT_SQLDATETIME, 1900, "95", 1995},  {LCT_SQLDATETIME, 1906, "95", 1995},
      {LCT_SQLDATETIME, 1920, "75", 1975},  {LCT_SQLDATETIME, 2024, "25", 2025},
      {LCT_SQLDATETIME, 2024, "95", 1995},  {LCT_SQLDATETIME, 2005, "05", 2005},
      {LCT_SQLDATETIME, 2000, "00", 2000},  {LCT_SQLDATETIME, 1950, "00", 2000},
      {LCT_SQLDATETIME, 1949, "00", 1900},  {LCT_SQLDATETIME, 2099, "99", 2099},
      {LCT_SQLDATETIME, 2080, "10", 2010},  {LCT_SQLDATETIME, 1850, "95", 1995},
      {LCT_SQLDATETIME, 1850, "50", 1850},  {LCT_SQLDATETIME, 2150, "95", 2095},
      {LCT_SQLDATETIME, 2150, "50", 2150},
      {LCT_CDATETIME, 1906, "95", 1995},    {LCT_CDATETIME, 1920, "75", 1975},
      {LCT_CDATETIME, 2024, "25", 2025},    {LCT_CDATETIME, 2024, "95", 1995},
      {LCT_CDATETIME, 2005, "05", 2005},    {LCT_CDATETIME, 2099, "00", 2000},
      {LCT_CDATETIME, 1800, "95", 1995},    {LCT_CDATETIME, 1899, "99", 1899},
      {LCT_FILEDATE, 1980, "80", 1980},
      {LCT_FILEDATE, 1985, "79", 2079},     {LCT_FILEDATE, 2024, "95", 1995},
      {LCT_FILEDATE, 2024, "25", 2025},     {LCT_FILEDATE, 2005, "05", 2005},
      {LCT_FILEDATE, 2060, "10", 2010},     {LCT_FILEDATE, 2107, "95", 2095},
      {LCT_FILEDATE, 2105, "05", 2105},
  };
}

// Editing round trips: the editor shows the value under the input picture of the display
// picture, and committing that text unchanged stores `after`.
struct RoundTripCase {
  // The picture the cell is shown with; the editor derives its own simpler picture from it, so the
  // two texts usually differ.
  const char* display;
  // What the editor must show, and also the text that is then committed.
  const char* editorText;
  Field value;
  // May differ from the value, because the editor text can carry less than the field holds.
  Field after;
};

// These rows join both directions, formatting for the editor and then storing, so they catch a
// pair of conversions that are each right alone but do not fit together.
inline std::vector<RoundTripCase> RoundTripCases() {
  // The money row loses its last two places, as 12.3456 is edited as "12.34", and the character
  // row turns 65 into 6; the other rows must come back unchanged. The real keeps enough digits to
  // read back as the same double. Dates are edited with two-digit years, so 2005 survives only
  // through the century of the stored date. Text is edited without the picture's changes: "u@"
  // would show "Abc", but the editor shows "abc".
  return {
      {"$#,##0.00", "12.34", Money(123456), Money(123400)},
      {"#,##0.00", "1234.5678000000000338332", Real8(1234.5678), Real8(1234.5678)},
      {"#,##0", "-42", Int(LCT_INT4, -42), Int(LCT_INT4, -42)},
      {"0", "65", Int(LCT_CHAR, 'A'), Int(LCT_CHAR, 6)},
      {"D MMM YYYY", "12/25/05 09:30:15pm",
       SqlDateTime(SqlDays(2005, 12, 25), TicksOf(21, 30, 15)),
       SqlDateTime(SqlDays(2005, 12, 25), TicksOf(21, 30, 15))},
      {"D MMM YYYY", "03/04/05", FileDate(2005, 3, 4), FileDate(2005, 3, 4)},
      {"DD/MM/YY hh:mm:ss", "04/03/05", FileDate(2005, 3, 4), FileDate(2005, 3, 4)},
      {"h:mm p\\m", "09:30:14pm", FileTime(21, 30, 14), FileTime(21, 30, 14)},
      {"h:mm p\\m", "12:05:00am", FileTime(0, 5, 0), FileTime(0, 5, 0)},
      {"MMMM D, YYYY", "12/25/05 09:30:15pm", Tm(15, 30, 21, 25, 11, 105, 0, 358, 0),
       Tm(15, 30, 21, 25, 11, 105, 0, 358, 0)},
      {"yy", "T", Int(LCT_SQLBIT, 1), Int(LCT_SQLBIT, 1)},
      {"tt", "F", Int(LCT_INT2, 0), Int(LCT_INT2, 0)},
      {"u@", "abc", Str(LCT_ZSTRING, 6, "abc"), Str(LCT_ZSTRING, 6, "abc")},
      {"", "01/01/00 12:00:00 AM", SqlDateTime(36524, 0), SqlDateTime(36524, 0)},
  };
}

}  // namespace value_cases
