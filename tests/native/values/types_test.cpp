// Per-type facts, numeric conversions, day numbers and the date parser.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>
#include <cstring>
#include <string>

#include "values/dates.h"
#include "values/numeric_text.h"
#include "values/types.h"
#include "values/value_cases.h"

namespace lattice {
namespace {

// Each row goes through four lookups. A fixed size of 0 also means that TypeHasFixedSize must be
// false, which covers the strings, the bitmap and the codes 0 and 0x1234.
TEST(TypeTable, SizesLimitsAndChooserOrder) {
  struct Case {
    uint16_t type;
    uint16_t fixed, proposed;
    // Expected TypeTextLimit for a field length of 10; the string types expect 9, one less than
    // the length.
    uint32_t limitAt10;
  } cases[] = {
      {LCT_INT1, 1, 1, 4},       {LCT_INT2, 2, 2, 6},         {LCT_INT4, 4, 4, 12},
      {LCT_UINT1, 1, 1, 3},      {LCT_UINT2, 2, 2, 5},        {LCT_UINT4, 4, 4, 11},
      {LCT_REAL4, 4, 4, 12},     {LCT_REAL8, 8, 8, 20},       {LCT_ZSTRING, 0, 0, 9},
      {LCT_CHAR, 1, 1, 4},       {LCT_FILEDATE, 2, 2, 30},    {LCT_FILETIME, 2, 2, 30},
      {LCT_CDATETIME, 36, 36, 50}, {LCT_CHECKBOX, 4, 4, 0},   {LCT_SQLINT1, 1, 1, 4},
      {LCT_SQLINT2, 2, 2, 6},    {LCT_SQLINT4, 4, 4, 12},     {LCT_SQLBIT, 1, 1, 4},
      {LCT_SQLFLT8, 8, 8, 20},   {LCT_SQLMONEY, 8, 8, 20},    {LCT_SQLDATETIME, 8, 8, 50},
      {LCT_SQLCHAR, 0, 0, 9},    {LCT_SQLVARCHAR, 0, 0, 9},   {LCT_BITMAP, 0, 0, 0},
      {0, 0, 0, 0},              {0x1234, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypeDataSize(c.type), c.fixed) << c.type;
    EXPECT_EQ(TypeHasFixedSize(c.type), c.fixed != 0) << c.type;
    EXPECT_EQ(TypeProposedLength(c.type), c.proposed) << c.type;
    EXPECT_EQ(TypeTextLimit(c.type, 10), c.limitAt10) << c.type;
  }
  // Taking one from an unsigned zero would wrap to 4294967295, so an empty field needs its own
  // answer of 0.
  EXPECT_EQ(TypeTextLimit(LCT_ZSTRING, 0), 0u);
  const TypeInfo* t = TypeChooserTable();
  EXPECT_STREQ(t[0].label, "1 Byte Integer");
  EXPECT_STREQ(t[kTypeChooserCount - 1].label, "SQL VarChar");
  // The index must lead back to the same row, so two rows sharing a type would fail here, as would
  // a name that resolves to another row's type.
  for (size_t i = 0; i < kTypeChooserCount; ++i) {
    EXPECT_LE(std::strlen(t[i].label), 15u);
    EXPECT_EQ(TypeChooserIndex(t[i].type), i);
    uint16_t back = 0;
    EXPECT_TRUE(TypeFromName(t[i].name, &back));
    EXPECT_EQ(back, t[i].type);
    EXPECT_TRUE(TypeIsKnown(t[i].type));
  }
  // Index 0 is also the real position of the first row, so the index alone cannot tell an unlisted
  // type from that row; TypeIsKnown does.
  EXPECT_EQ(TypeChooserIndex(LCT_BITMAP), 0u);
  EXPECT_FALSE(TypeIsKnown(LCT_BITMAP));
  EXPECT_STREQ(TypeName(LCT_SQLMONEY), "LCT_SQLMONEY");
  EXPECT_EQ(TypeName(0), nullptr);
}

TEST(ValueAccess, ZeroTruthAndNumbers) {
  using namespace value_cases;
  EXPECT_TRUE(ValueIsZero(Int(LCT_SQLBIT, 2).bytes, LCT_SQLBIT)) << "bit 0 only";
  // The low half of this amount is zero and only the high half is set, so a check of one half
  // would wrongly report zero.
  EXPECT_FALSE(ValueIsZero(Money(1LL << 32).bytes, LCT_SQLMONEY));
  // Negative zero has its sign bit set, so the value must be compared as a number and not byte by
  // byte.
  EXPECT_TRUE(ValueIsZero(Real8(-0.0).bytes, LCT_REAL8));
  EXPECT_FALSE(ValueIsZero(Typed(0, 4).bytes, 0)) << "unknown types are never zero";
  // The low byte of 0x100 is zero; the truth of a 2-byte integer has to come from both bytes.
  EXPECT_TRUE(ValueIsTrue(Int(LCT_INT2, 0x100).bytes, LCT_INT2));
  EXPECT_FALSE(ValueIsTrue(Int(LCT_INT1, 0).bytes, LCT_INT1));
  // A string field is true here although "x" holds none of the letters TextIsTrue looks for:
  // stored strings and typed text follow different rules.
  Field z = Str(LCT_ZSTRING, 4, "x");
  EXPECT_TRUE(ValueIsTrue(z.bytes, LCT_ZSTRING));
  int64_t i = 0;
  // The top bit is set, so widening through a signed 32-bit integer would give -1.
  EXPECT_TRUE(ValueAsInt64(Int(LCT_UINT4, 4294967295u).bytes, LCT_UINT4, &i));
  EXPECT_EQ(i, 4294967295LL);
  double d = 0;
  EXPECT_TRUE(ValueAsDouble(Money(123456).bytes, LCT_SQLMONEY, &d));
  EXPECT_DOUBLE_EQ(d, 12.3456);
  EXPECT_FALSE(ValueAsDouble(z.bytes, LCT_ZSTRING, &d));
  uint8_t m[8];
  WriteMoney(m, -5);
  // -5 is 0xFFFFFFFFFFFFFFFB in 64 bits. The high half is stored first and reads as -1, then the
  // low half follows at offset 4.
  EXPECT_EQ(ReadInt32(m), -1);
  EXPECT_EQ(ReadUInt32(m + 4), 0xFFFFFFFBu);
  EXPECT_EQ(ReadMoney(m), -5);
}

// Letters that decide nothing are passed over: "okay" is true through its final y. Text without a
// deciding letter, empty text and null are false.
TEST(TextIsTrue, FirstDecidingLetter) {
  struct Case {
    const char* text;
    bool truth;
  } cases[] = {{"yes", true}, {"  True", true}, {"t", true}, {"no", false}, {"False", false},
               {"xf", false}, {"", false},      {"123", false}, {nullptr, false}, {"okay", true}};
  for (const Case& c : cases) EXPECT_EQ(TextIsTrue(c.text), c.truth) << (c.text ? c.text : "null");
}

TEST(NumericText, StrtolSaturationOfA32BitLong) {
  EXPECT_EQ(StrToL32("2147483647"), INT32_MAX);
  EXPECT_EQ(StrToL32("2147483648"), INT32_MAX);
  EXPECT_EQ(StrToL32("-2147483648"), INT32_MIN);
  EXPECT_EQ(StrToL32("-99999999999999999999999"), INT32_MIN);
  EXPECT_EQ(StrToL32(" \t\n+12x"), 12);
  // The sign must touch the digits; a space after it ends the number before it starts.
  EXPECT_EQ(StrToL32("- 5"), 0);
  EXPECT_EQ(StrToUL32("4294967295"), 4294967295u);
  EXPECT_EQ(StrToUL32("4294967296"), 4294967295u);
  // A minus sign negates modulo 2^32, so 2^32 - 4294967295 leaves 1.
  EXPECT_EQ(StrToUL32("-4294967295"), 1u);
  // Overflow is judged on the digits before the sign is applied, so this saturates instead of
  // wrapping to 0.
  EXPECT_EQ(StrToUL32("-4294967296"), 4294967295u);
  // Only the first 1023 characters take part.
  std::string t(1022, ' ');
  // The 7 is character 1023, the last one read; in the next check it is character 1024 and only
  // blanks remain.
  EXPECT_EQ(StrToL32((t + "7").c_str()), 7);
  EXPECT_EQ(StrToL32((t + " 7").c_str()), 0);
}

TEST(NumericText, RealTextRoundsOnTheDigits) {
  struct Case {
    double v;
    // Number of places, or -1 for as many as the value needs with trailing zeros dropped, as in
    // "0.25". Halves round away from zero: 0.125 gives "0.13", while 1.005 gives "1.00" because
    // its double lies just below the half.
    int decimals;
    const char* text;
  } cases[] = {
      {0.5, 0, "1"},       {-0.5, 0, "-1"},       {9.96, 1, "10.0"},  {-9.96, 1, "-10.0"},
      {2, 2, "2.00"},      {0.25, -1, "0.25"},    {1.005, 2, "1.00"}, {0.125, 2, "0.13"},
      {99.5, 0, "100"},    {0.001, 2, "0.00"},    {-0.001, 2, "-0.00"}, {123, 0, "123"},
      {1e-5, -1, "0.00001"},      {0, 3, "0.000"},    {6e-21, 20, "0.00000000000000000001"}};
  for (const Case& c : cases) {
    char out[LC_TEXTBUFFER];
    RealText(c.v, c.decimals, out, sizeof out);
    EXPECT_STREQ(out, c.text) << c.v << " " << c.decimals;
  }
  char out[LC_TEXTBUFFER];
  // The nearest double lies slightly below 1e99, so the text is a minus sign and 99 digits that
  // begin with nines.
  RealText(-1e99, 0, out, sizeof out);
  EXPECT_EQ(std::strlen(out), 100u) << "the 99 exact digits of the double nearest 1e99";
  EXPECT_EQ(std::string(out, 6), "-99999");
  EXPECT_FALSE(RealFitsText(1e100));
  RealText(-std::numeric_limits<double>::infinity(), 2, out, sizeof out);
  EXPECT_STREQ(out, "-inf");
}

// RealText's integer path against the exact 20-place digits: values of every magnitude, the
// halves and their neighbours, carries through nines, the ends of the range the path takes.
TEST(NumericText, RealTextAgreesWithTheExactDigits) {
  // The values 9.1e18, 9.2e18 and 9.3e18 lie on both sides of 2^63, about 9.223e18, where a signed
  // 64-bit integer ends.
  std::vector<double> values = {0.0,    -0.0,   0.5,     1.5,     2.5,       0.125,  0.375,
                                1.005,  2.675,  9.995,   99.995,  999.995,   0.045,  1e-19,
                                9e-20,  1.1e-19, 5e-21,  0.999999999999999999, 9.2e18,  9.1e18,
                                9.3e18, 1e15,   4503599627370496.5, 9007199254740993.0,
                                123456789.987654321, 0.1, 0.7, 1234.5678, 98765.4321};
  for (int k = -20; k <= 19; ++k) values.push_back(std::pow(10.0, k));
  // Halves at each number of places and their nearest doubles on either side.
  for (int places = 0; places <= 6; ++places) {
    for (int i = 0; i < 200; ++i) {
      // The multiplier scatters the digits and the added 0.5 puts the value halfway at this number
      // of places: i = 1 with 2 places gives 79.195, between 79.19 and 79.20.
      const double half = (i * 7919 % 100000 + 0.5) / std::pow(10.0, places);
      values.push_back(half);
      values.push_back(std::nextafter(half, 0.0));
      values.push_back(std::nextafter(half, 1e300));
    }
  }
  // Digits of nines up to the 20th place.
  for (int nines = 1; nines <= 20; ++nines) {
    // From about 17 nines on the subtraction rounds to exactly 1.0, so the neighbour above and the
    // sum with 5 are what keep those rounds useful.
    const double x = 1.0 - std::pow(10.0, -nines);
    values.push_back(x);
    values.push_back(std::nextafter(x, 2.0));
    values.push_back(5 + x);
  }
  // The fixed seed yields the same sequence on every run, so a mismatch can be reproduced.
  std::mt19937_64 rng(19);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, 8);
    // Uniform over the exponents of interest, any mantissa.
    const int exponent = static_cast<int>(rng() % 140) - 70;
    int ignored;
    // frexp brings the random bits to a mantissa from 0.5 up to 1; 0.75 replaces infinities and
    // NaNs. With exponents from -70 to 69 the magnitudes run from roughly 4e-22 to 6e20.
    const double mantissa = std::isfinite(d) ? std::fabs(std::frexp(d, &ignored)) : 0.75;
    values.push_back(std::ldexp(mantissa, exponent) * (bits & 1 ? -1 : 1));
  }
  const double special[] = {std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(), 1e99, -1e99};
  values.insert(values.end(), std::begin(special), std::end(special));
  size_t mismatches = 0;
  for (const double v : values) {
    for (const double w : {v, -v}) {
      for (int places = -1; places <= 20; ++places) {
        char fast[LC_TEXTBUFFER], exact[LC_TEXTBUFFER];
        const size_t fn = RealText(w, places, fast, sizeof fast);
        const size_t en = RealTextByDigits(w, places, exact, sizeof exact);
        // The returned length is compared as well as the text, because callers may rely on either.
        if (fn != en || std::strcmp(fast, exact) != 0) {
          // Only the first ten mismatches are printed, since the loops make over a million
          // comparisons; the final count still catches the rest.
          if (++mismatches <= 10) ADD_FAILURE() << w << " places " << places << ": " << fast << " vs " << exact;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
  // A short caller buffer is cut the same way.
  char small[4];
  RealText(1234.5678, 2, small, sizeof small);
  // Three characters and the terminator fit, so "1234.57" is cut and not rounded to the space.
  EXPECT_STREQ(small, "123");
}

TEST(NumericText, MoneyText) {
  char out[64];
  MoneyText(INT64_MAX, out, sizeof out);
  EXPECT_STREQ(out, "922337203685477.5807");
  MoneyText(10000, out, sizeof out);
  EXPECT_STREQ(out, "1.0000");
  EXPECT_EQ(MoneyFromText(nullptr), 0);
  EXPECT_EQ(MoneyFromText("12.3"), 123000);
  EXPECT_EQ(MoneyFromText("0000000000000000000000000012"), 120000) << "leading zeros never overflow";
  EXPECT_EQ(MoneyFromText("922337203685477.5807"), INT64_MAX);
  // One unit of 0.0001 above the largest amount saturates instead of turning negative.
  EXPECT_EQ(MoneyFromText("922337203685477.5808"), INT64_MAX);
}

TEST(Dates, DayNumbers) {
  EXPECT_EQ(DayNumber(1900, 1, 1), 2415020);
  EXPECT_EQ(DayNumber(2000, 1, 1), 2451544);
  // 15 October 1582 directly follows 4 October, the change from the Julian to the Gregorian
  // calendar.
  EXPECT_EQ(DayNumber(1582, 10, 15) - DayNumber(1582, 10, 4), 1);
  EXPECT_EQ(DayNumber(1995, 2, 31), DayNumber(1995, 3, 3)) << "carried into the next month";
  // 1 January 2000 was a Saturday, so weekdays count from 1 for Sunday to 7.
  EXPECT_EQ(WeekdayOf(2451544), 7);
  EXPECT_EQ(WeekdayOf(-10), WeekdayOf(-3));
  for (int32_t n : {0, 1, 1721423, 2299160, 2299161, 2415020, 2451544, 2451604, 2488069, 5373484}) {
    int32_t y, m, d;
    DateOfDayNumber(n, &y, &m, &d);
    EXPECT_EQ(DayNumber(y, m, d), n) << y << "-" << m << "-" << d;
  }
  // About 219 years in steps of 37 days, checked against the separate algorithm in SqlDays; the
  // range includes the leap year 2000 and the common year 2100.
  for (int32_t n = 2415020; n < 2415020 + 80000; n += 37) {
    int32_t y, m, d;
    DateOfDayNumber(n, &y, &m, &d);
    ASSERT_EQ(DayNumber(y, m, d), n);
    ASSERT_EQ(n - kSqlDayZero, value_cases::SqlDays(y, m, d));
  }
}

// Acceptance covers form, not the calendar: "2/31/95" and "0/0/95" come back as typed. A bad time
// also discards a good date, as in "12/25/95 0:30 AM".
TEST(Dates, ParseDateTextAcceptsAndRejects) {
  struct Case {
    const char* text;
    bool dayFirst = false, date = false, time = false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  } cases[] = {
      {"12/25/95", false, true, false, 1995, 12, 25, 0, 0, 0},
      {"1/2/95", false, true, false, 1995, 1, 2, 0, 0, 0},
      {"25-12-1995", true, true, false, 1995, 12, 25, 0, 0, 0},
      {"1-2-2003", true, true, false, 2003, 2, 1, 0, 0, 0},
      {"2/31/95", false, true, false, 1995, 2, 31, 0, 0, 0},
      {"0/0/95", false, true, false, 1995, 0, 0, 0, 0, 0},
      {"ab/cd/95", false, true, false, 1995, 0, 0, 0, 0, 0},
      {"12/25/95 9:30:15 PM", false, true, true, 1995, 12, 25, 21, 30, 15},
      {"\t12/25/1995\t\t21:30", false, true, true, 1995, 12, 25, 21, 30, 0},
      {"12:5", false, false, true, 0, 0, 0, 12, 5, 0},
      {"9:30:15pm", false, false, true, 0, 0, 0, 21, 30, 15},
      {"9:30PM", false, false, true, 0, 0, 0, 21, 30, 0},
      {"9:5a", false, false, true, 0, 0, 0, 9, 5, 0},
      {"13:00 PM", false, false, true, 0, 0, 0, 13, 0, 0},
      {"12:00 am extra", false, false, true, 0, 0, 0, 0, 0, 0},
      {"9:30:5", false, false, true, 0, 0, 0, 9, 30, 5},
      {"12/25/995", false, false, false},
      {"12/25/19950", false, false, false},
      {"1/", false, false, false},
      {"12/25/95 0:30 AM", false, false, false},
      {"12/25/95 9:30 Q", false, false, false},
      {"24:00", false, false, false},
      {"9:30:60", false, false, false},
      {"9", false, false, false},
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    const DateTextRead r = ParseDateText(c.text, c.dayFirst);
    EXPECT_EQ(r.hasDate, c.date) << c.text;
    EXPECT_EQ(r.hasTime, c.time) << c.text;
    // Date and time fields are compared only where that part is expected; their contents are
    // otherwise left open.
    if (c.date) {
      EXPECT_EQ(r.year, c.y) << c.text;
      EXPECT_EQ(r.month, c.mo) << c.text;
      EXPECT_EQ(r.day, c.d) << c.text;
    }
    if (c.time) {
      EXPECT_EQ(r.hour, c.h) << c.text;
      EXPECT_EQ(r.minute, c.mi) << c.text;
      EXPECT_EQ(r.second, c.s) << c.text;
    }
  }
  // Only the first 99 characters are read: the bad half-day token is cut off.
  const std::string padded(94, ' ');
  // The time ends at character 98, so both letters fall beyond the limit. With "9:3" the first Q
  // is character 99, is read, and makes the text invalid.
  EXPECT_TRUE(ParseDateText((padded + "9:30 QQ").c_str(), false).hasTime);
  EXPECT_FALSE(ParseDateText((padded + "9:3 QQ").c_str(), false).hasTime);
}

TEST(Dates, UnpackStructTmAndFileDate) {
  using namespace value_cases;
  DateParts p = UnpackDateValue(Tm(0, 5, 0, 1, 0, 100, 0, 0, 0).bytes, LCT_CDATETIME);
  EXPECT_EQ(p.hour12, 12);
  EXPECT_TRUE(p.morning);
  p = UnpackDateValue(Tm(0, 5, 13, 1, 0, 100, 0, 0, 0).bytes, LCT_CDATETIME);
  EXPECT_EQ(p.hour12, 1);
  EXPECT_FALSE(p.morning);
  // A file date carries no time, so it unpacks as midnight, which is 12 in the morning on a
  // 12-hour clock.
  p = UnpackDateValue(FileDate(2000, 2, 3).bytes, LCT_FILEDATE);
  EXPECT_EQ(p.hour12, 12);
  EXPECT_TRUE(p.morning);
  // Arbitrary struct tm fields stay harmless.
  const Field wild = Tm(-7, 99, -13, 40, 2147483647, 2147483647, 9, -1, 0);
  char out[LC_TEXTBUFFER];
  EXPECT_GT(FormatDatePicture(nullptr, out, sizeof out, "DDDD MMMM YYYY hh H", wild.bytes,
                              LCT_CDATETIME, 0),
            0u);
}

}  // namespace
}  // namespace lattice
