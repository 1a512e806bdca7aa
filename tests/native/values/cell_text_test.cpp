// Cell text conversions through the portable core: the shared case tables (also run under Wine
// through the DLL), the fill and overflow step with a fake font, and the clock-dependent stores.
#include "values/cell_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "values/dates.h"
#include "values/value_cases.h"

namespace lattice {
namespace {

using value_cases::Field;

// With the defaults there is no measurer, no cell width and no overflow character, so the result
// is the plain formatted text.
std::string Format(const char* picture, const Field& f, TextMeasurer* m = nullptr, int width = 0,
                   char overflow = 0) {
  char out[LC_TEXTBUFFER];
  // The buffer starts full of non-zero bytes, so a missing terminator makes strlen disagree with
  // the returned length.
  std::memset(out, 'Z', sizeof out);
  const size_t n = FormatCellText(m, out, sizeof out, picture, f.bytes, f.type, f.length, width,
                                  overflow);
  EXPECT_EQ(n, std::strlen(out));
  return std::string(out, n);
}

TEST(FormatData, SharedCases) {
  for (const auto& c : value_cases::FormatCases()) EXPECT_EQ(Format(c.picture, c.value), c.text) << c;
}

TEST(SetCellData, SharedCases) {
  for (const auto& c : value_cases::StoreCases()) {
    // Works on a copy of the starting field, because the store may depend on what the field held
    // or leave it as it was.
    Field f = c.before;
    StoreCellText(f.bytes, c.text, c.picture, f.length, f.type);
    // Compares the whole byte array and not just the field's length, so a write past the end of
    // the field is caught too.
    EXPECT_EQ(0, std::memcmp(f.bytes, c.after.bytes, sizeof f.bytes)) << c;
  }
}

TEST(SetCellData, EditingRoundTrips) {
  for (const auto& c : value_cases::RoundTripCases()) {
    // The text is made with the input picture, but the store below is given the display picture,
    // as the two calls take different pictures in one edit.
    const std::string shown = Format(InputPictureFor(c.display, c.value.type), c.value);
    EXPECT_EQ(shown, c.editorText) << c.display;
    Field f = c.value;
    StoreCellText(f.bytes, shown.c_str(), c.display, f.length, f.type);
    // Compared with a separate expected field, so a case can state what the trip through text
    // changes.
    EXPECT_EQ(0, std::memcmp(f.bytes, c.after.bytes, sizeof f.bytes)) << c.display;
  }
}


// The type matters as much as the picture: for number pictures the real types get "@", while money
// gets "0.00" and LCT_INT4 gets "0". Date pictures that begin with the day as DD keep day before
// month, whereas "D MMM YYYY" turns to month first. A file date drops the time part and a file
// time drops the date part, whatever the display shows.
TEST(InputPictureFor, EachDisplayKindAndType) {
  struct Case {
    const char* display;
    uint16_t type;
    const char* input;
  } cases[] = {
      {"$#,##0.00", LCT_SQLMONEY, "0.00"},
      {"0", LCT_SQLFLT8, "@"},
      {"#,##0.00", LCT_REAL4, "@"},
      {"0.00", LCT_REAL8, "@"},
      {"#,##0", LCT_INT4, "0"},
      {"0", LCT_ZSTRING, "0"},
      {"D MMM YYYY", LCT_SQLDATETIME, "MM/DD/YY hh:mm:ssp\\m"},
      {"DD/MM/YY", LCT_SQLDATETIME, "DD/MM/YY hh:mm:ssp\\m"},
      {"D MMM YYYY", LCT_CDATETIME, "MM/DD/YY hh:mm:ssp\\m"},
      {"MM/DD/YY", LCT_INT4, "MM/DD/YY hh:mm:ssp\\m"},
      {"D MMM YYYY", LCT_FILEDATE, "MM/DD/YY"},
      {"DD/MM/YY hh:mm:ss", LCT_FILEDATE, "DD/MM/YY"},
      {"DD\\.MM\\.YYYY", LCT_FILEDATE, "DD/MM/YY"},
      {"DD\\-MM", LCT_CDATETIME, "DD/MM/YY hh:mm:ssp\\m"},
      {"h:mm p\\m", LCT_FILETIME, "hh:mm:ssp\\m"},
      {"DD/MM/YY", LCT_FILETIME, "hh:mm:ssp\\m"},
      {"yy", LCT_SQLBIT, "t"},
      {"tt", LCT_ZSTRING, "t"},
      {"u@", LCT_ZSTRING, "@"},
      {"$", LCT_INT4, "@"},
      {"", LCT_INT4, "@"},
      {nullptr, LCT_INT4, "@"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(InputPictureFor(c.display, c.type), c.input) << (c.display ? c.display : "null");
}

// Escaped, quoted and fill characters are passed over: "\\#@" is decided by the "@", "\"0\"MM" by
// the M and "*0yy" by the y. An opening parenthesis yields to what follows, yet "()" alone is a
// number, and a minus decides at once, so "-@" is a number. An unclosed quote swallows the rest
// and leaves no kind.
TEST(PictureKind, FirstSignificantCharacterDecides) {
  struct Case {
    const char* picture;
    PictureKindType kind;
  } cases[] = {
      {"$#,##0", PictureKindType::Number},   {"(@)", PictureKindType::Text},
      {"(#,##0)", PictureKindType::Number},  {"()", PictureKindType::Number},
      {"(tt)", PictureKindType::Boolean},    {"-@", PictureKindType::Number},
      {"\\#@", PictureKindType::Text},       {"\"0\"MM", PictureKindType::Date},
      {"*0yy", PictureKindType::Boolean},    {"dxZ", PictureKindType::None},
      {"", PictureKindType::None},           {nullptr, PictureKindType::None},
      {"D MMM", PictureKindType::Date},      {"\"unterminated 0", PictureKindType::None},
      {"tt", PictureKindType::Boolean},      {"___", PictureKindType::Text},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureKind(c.picture), c.kind) << (c.picture ? c.picture : "null");
}

// Every character is 10 pixels wide except the ones given.
class FakeFont final : public TextMeasurer {
 public:
  // Kept adjustable so that the overflow character can be narrower than digits, or have no width
  // at all.
  int hashWidth = 10;
  // Lets a test check how often text is measured, not only the result.
  int calls = 0;
  int TextWidth(const char* text, size_t n) noexcept override {
    ++calls;
    int w = 0;
    for (size_t i = 0; i < n; ++i) w += text[i] == '#' ? hashWidth : 10;
    return w;
  }
};

TEST(FillAndOverflow, FillsAtTheFillMarkWithWhatFits) {
  FakeFont font;
  const Field real = value_cases::Real8(1234.5);
  // "$1,234.50" is 90 pixels: 35 more pixels take three blanks after the "$".
  EXPECT_EQ(Format("$* #,##0.00", real, &font, 125), "$   1,234.50");
  EXPECT_EQ(font.calls, 2) << "the text once, then one fill character";
  EXPECT_EQ(Format("$* #,##0.00", real, &font, 90), "$1,234.50");
  // The text takes 90 of 110 pixels, which leaves room for two characters. They go to the second
  // mark as dots, and the first mark adds no "x".
  EXPECT_EQ(Format("$*x#,##0.00*.", real, &font, 110), "$1,234.50..") << "the last mark decides";
  // Filling needs both a measurer and a cell width; with either absent the mark simply vanishes
  // from the text.
  EXPECT_EQ(Format("$* #,##0.00", real, nullptr, 500), "$1,234.50");
  EXPECT_EQ(Format("$* #,##0.00", real, &font, 0), "$1,234.50");
  const Field date = value_cases::FileDate(1995, 12, 25);
  // The mark stands first here, so the two characters that fit in the spare 20 pixels go in front
  // of the date.
  EXPECT_EQ(Format("*-MM/DD/YY", date, &font, 100), "--12/25/95");
  EXPECT_EQ(Format("@*.", value_cases::Str(LCT_ZSTRING, 8, "ab"), &font, 50), "ab...");
  EXPECT_EQ(Format("y*_", value_cases::Int(LCT_INT4, 1), &font, 30), "Y__");
}

TEST(FillAndOverflow, NumberWiderThanTheCellBecomesOverflowCharactersThatFitTheCell) {
  FakeFont font;
  const Field n = value_cases::Int(LCT_INT4, 123456);
  // Six digits need 60 pixels and the cell has 35, so 35 / 10 gives three whole characters.
  EXPECT_EQ(Format("0", n, &font, 35, '#'), "###");
  EXPECT_EQ(Format("0", n, &font, 60, '#'), "123456") << "exactly as wide as the cell";
  font.hashWidth = 5;
  // 59 / 5 gives eleven characters, more than the six digits they replace, so the count follows
  // the cell and not the text.
  EXPECT_EQ(Format("0", n, &font, 59, '#'), "###########") << "as many as fit the cell";
  EXPECT_EQ(Format("0", n, &font, 59, 0), "123456");
  // Only number pictures use the overflow character.
  EXPECT_EQ(Format("@", n, &font, 20, '#'), "123456");
  EXPECT_EQ(Format("MM/DD/YY", value_cases::FileDate(1995, 12, 25), &font, 20, '#'), "12/25/95");
  font.hashWidth = 0;
  // The number of characters comes from dividing by this width, so zero needs a path of its own.
  EXPECT_EQ(Format("0", n, &font, 35, '#'), "123456") << "a zero-width character changes nothing";
}

TEST(FillAndOverflow, StaysInsideTheBuffer) {
  FakeFont font;
  font.hashWidth = 1;
  // At 10 pixels each, over 100 million fill characters would fit this width, so the buffer is the
  // limit. The digit still comes last, which shows that filling leaves room for the text after the
  // mark.
  const std::string filled = Format("*x0", value_cases::Int(LCT_INT4, 5), &font, 1 << 30);
  EXPECT_EQ(filled.size(), LC_TEXTBUFFER - 1u);
  EXPECT_EQ(filled.back(), '5');
  const std::string over = Format("0", value_cases::Int(LCT_INT4, 123456), &font, 1 << 30, '#');
  EXPECT_EQ(over, "123456");
  const std::string hashes = Format("0", value_cases::Int(LCT_INT4, 123456), &font, 5, '#');
  EXPECT_EQ(hashes, "#####");

  // A small buffer: everything is cut at its end, and nothing is written beyond it.
  char small[8];
  std::memset(small, 'Z', sizeof small);
  const Field r = value_cases::Real8(1234.5);
  // The capacity passed is 5 although the array has 8 bytes: four characters, the terminator at
  // index 4, and index 5 must stay untouched. The text is cut first, so no room is left for blanks
  // after the "$".
  EXPECT_EQ(FormatCellText(&font, small, 5, "$* #,##0.00", r.bytes, r.type, 8, 400, 0), 4u);
  EXPECT_STREQ(small, "$1,2");
  EXPECT_EQ(small[5], 'Z');
}

TEST(FormatData, LongPicturesAndValuesStayInsideTheBuffer) {
  std::string picture(5000, '0');
  const Field n = value_cases::Int(LCT_INT4, 7);
  EXPECT_EQ(Format(picture.c_str(), n).size(), LC_TEXTBUFFER - 1u);
  std::string text(2000, 'a');
  Field s = value_cases::Typed(LCT_ZSTRING, 0);
  std::vector<char> big(text.begin(), text.end());
  big.push_back('\0');
  char out[LC_TEXTBUFFER];
  // The 2000 letters plus terminator are passed directly with length 2001. Both this call and the
  // "u@" one must stop one short of the buffer size.
  EXPECT_EQ(FormatCellText(nullptr, out, sizeof out, "@", big.data(), LCT_ZSTRING, 2001, 0, 0),
            LC_TEXTBUFFER - 1u);
  EXPECT_EQ(FormatCellText(nullptr, out, sizeof out, "u@", big.data(), LCT_ZSTRING, 2001, 0, 0),
            LC_TEXTBUFFER - 1u);
  // A null value gives an empty, terminated string and length 0.
  EXPECT_EQ(FormatCellText(nullptr, out, sizeof out, "0", nullptr, LCT_INT4, 4, 0, 0), 0u);
  EXPECT_STREQ(out, "");
  (void)s;
}

// ---- clock-dependent stores ------------------------------------------------------------------

class PinnedClock final : public Clock {
 public:
  // A leap day, with the month counted from 1; the struct tm expectations below write the same
  // February as 1, counted from 0.
  LocalTime now{2024, 2, 29, 14, 15, 16};
  LocalTime Now() noexcept override { return now; }
};

// SetClock is given a pointer into the fixture, so TearDown must withdraw it before the fixture is
// destroyed, or later code would read a dead object.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&clock_); }
  void TearDown() override { SetClock(nullptr); }
  PinnedClock clock_;
};

TEST_F(ClockTest, DateWithoutYearTakesTheCurrentYear) {
  Field f = value_cases::FileDate(2000, 1, 1);
  StoreCellText(f.bytes, "12/25", "MM/DD/YY", 2, LCT_FILEDATE);
  // The field held the year 2000 before, so 2024 can only have come from the clock.
  EXPECT_EQ(0, std::memcmp(f.bytes, value_cases::FileDate(2024, 12, 25).bytes, 2));
}

TEST_F(ClockTest, SqlDateTimeKeepsTodayOrNowForTheMissingPart) {
  using value_cases::SqlDateTime;
  using value_cases::SqlDays;
  using value_cases::TicksOf;
  // Both halves start at 5, a value neither clock nor text supplies, so a half that was not
  // written would show.
  Field f = SqlDateTime(5, 5);
  StoreCellText(f.bytes, "9:30 PM", "D MMM YYYY", 8, LCT_SQLDATETIME);
  EXPECT_EQ(0, std::memcmp(f.bytes, SqlDateTime(SqlDays(2024, 2, 29), TicksOf(21, 30, 0)).bytes, 8));
  f = SqlDateTime(5, 5);
  StoreCellText(f.bytes, "12/25/1995", "D MMM YYYY", 8, LCT_SQLDATETIME);
  EXPECT_EQ(0, std::memcmp(f.bytes, SqlDateTime(SqlDays(1995, 12, 25), TicksOf(14, 15, 16)).bytes, 8));
  f = SqlDateTime(5, 5);
  // Text that is neither a date nor a time leaves both halves as they were; the clock is not used
  // in its place.
  StoreCellText(f.bytes, "garbage", "D MMM YYYY", 8, LCT_SQLDATETIME);
  EXPECT_EQ(0, std::memcmp(f.bytes, SqlDateTime(5, 5).bytes, 8));
}

TEST_F(ClockTest, StructTmKeepsTodayOrNowForTheMissingPart) {
  Field f = value_cases::Tm(1, 2, 3, 4, 5, 6, 0, 0, 1);
  StoreCellText(f.bytes, "9:30:15", "MM/DD/YY", 36, LCT_CDATETIME);
  // 29 February 2024 is a Thursday, day 59 of the year.
  EXPECT_EQ(0, std::memcmp(f.bytes, value_cases::Tm(15, 30, 9, 29, 1, 124, 4, 59, 1).bytes, 36));
  // The last field starts at 0 here and at 1 above, and both must come back unchanged, since it is
  // carried over and not computed.
  f = value_cases::Tm(1, 2, 3, 4, 5, 6, 0, 0, 0);
  StoreCellText(f.bytes, "1/1/2000", "MM/DD/YY", 36, LCT_CDATETIME);
  // Time comes from the clock as 14:15:16 and the date from the text: year 100 for 2000, weekday 6
  // for a Saturday, and day 0 of the year.
  EXPECT_EQ(0, std::memcmp(f.bytes, value_cases::Tm(16, 15, 14, 1, 0, 100, 6, 0, 0).bytes, 36));
}

// An empty field reads the clock: each case pins the year it names (or the built-in clock). A
// field holding a date ignores the clock, here pinned far off.
TEST_F(ClockTest, TwoDigitYearsTakeTheNearestYearFrom1900To2099) {
  for (const auto& c : value_cases::CenturyCases()) {
    // A stored year of 0 marks an empty field, which takes the case's clock year; otherwise 2150
    // is set, so a result that leaned on the clock would be far off. When both are 0 this value
    // goes unused, as the next line selects the built-in clock.
    clock_.now = LocalTime{c.stored ? 2150 : c.clock, 7, 1, 12, 0, 0};
    SetClock(c.stored || c.clock ? &clock_ : nullptr);
    Field f = value_cases::DateInYear(c.type, c.stored);
    const std::string typed = std::string("12/25/") + c.typed;
    StoreCellText(f.bytes, typed.c_str(), "MM/DD/YY", f.length, f.type);
    // The text typed has only two year digits, so the field is formatted with four to show which
    // century was chosen.
    EXPECT_EQ(Format("MM/DD/YYYY", f), "12/25/" + std::to_string(c.expected)) << c;
  }
}

}  // namespace
}  // namespace lattice

namespace lattice {
namespace {

// True means there is text but no number at its start: "abc5" and "$12" count, while " -7x" does
// not. Empty, blank and null text give false, as do text and bit columns and boolean or date
// pictures. The type decides for ".5", which is a number for LCT_REAL8 but not for LCT_INT4.
TEST(TextHoldsNoNumber, NumericColumnsOnly) {
  struct Case {
    const char* text;
    const char* picture;
    uint16_t type;
    bool none;
  } const cases[] = {
      {"abc", "", LCT_INT4, true},        {"abc5", "0", LCT_INT2, true},
      {"-", "", LCT_UINT1, true},         {"$12", "$#,##0.00", LCT_SQLMONEY, true},
      {"12", "", LCT_INT4, false},        {" -7x", "", LCT_SQLINT4, false},
      {"", "", LCT_INT4, false},          {"   ", "0", LCT_INT4, false},
      {".5", "", LCT_REAL8, false},       {".5", "", LCT_INT4, true},
      {"abc", "", LCT_ZSTRING, false},    {"abc", "", LCT_CHAR, false},
      {"No", "yy", LCT_INT2, false},      {"abc", "MM/DD/YY", LCT_INT4, false},
      {"x", "", LCT_SQLBIT, false},       {nullptr, "", LCT_INT4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextHoldsNoNumber(c.text, c.picture, c.type), c.none)
        << (c.text ? c.text : "(null)") << " / " << c.picture << " / " << c.type;
}

}  // namespace
}  // namespace lattice
