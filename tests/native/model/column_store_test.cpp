/*
 * Drives the column functions over a Table, which pairs a column store (column records, a string
 * pool and a list pool) with the row records laid out from it. Text changes move pool offsets,
 * while length, type, insert, delete and move operations can also rewrite the rows, cell flags and
 * sort keys. The tests therefore read back the neighbours of whatever was changed, not just the
 * target. Calls that need memory are also run with allocations failing, and must then leave the
 * table as it was. The environment passed to many calls carries the window style that permits or
 * refuses an operation.
 */
#include "model/column_store.h"

#include <gtest/gtest.h>

#include <string>

#include "model/row_attributes.h"
#include "model/table_fixture.h"
#include "sorting/row_compare.h"

namespace lattice {
namespace {

using testing::ExpectEveryAllocationFailureChangesNothing;
using testing::Snapshot;
using testing::Table;

// Sets all four strings of one column. The ASSERT macros return from this helper only, so after a
// failure here the calling test still runs on.
void Name(Table& t, uint32_t c, const std::string& picture, const std::string& heading,
          const std::string& name, const std::string& list = "") {
  ASSERT_EQ(SetColumnText(t.cols, c, ColumnText::Picture, picture.c_str()), 0);
  ASSERT_EQ(SetColumnText(t.cols, c, ColumnText::Heading, heading.c_str()), 0);
  ASSERT_EQ(SetColumnText(t.cols, c, ColumnText::Name, name.c_str()), 0);
  ASSERT_EQ(SetColumnList(t.cols, c, list.c_str()), 0);
}

// The pools hold exactly the strings of all columns, in column order.
void ExpectPoolsConsistent(const Table& t) {
  // Running totals serve as the expected offsets, and each string counts its terminator. With
  // "p0", "h0" and "n0" in column 0 the offsets are 0, 3 and 6, and column 1 starts at 9. The list
  // size already includes its terminator, so nothing is added for it.
  uint32_t strings = 0, lists = 0;
  for (uint32_t c = 0; c < t.cols.count; ++c) {
    const ColumnRecord* col = ColumnAt(t.cols, c);
    EXPECT_EQ(col->picture, strings) << c;
    strings += static_cast<uint32_t>(t.Text(c, ColumnText::Picture).size() + 1);
    EXPECT_EQ(col->heading, strings) << c;
    strings += static_cast<uint32_t>(t.Text(c, ColumnText::Heading).size() + 1);
    EXPECT_EQ(col->name, strings) << c;
    strings += static_cast<uint32_t>(t.Text(c, ColumnText::Name).size() + 1);
    EXPECT_EQ(col->list, lists) << c;
    lists += static_cast<uint32_t>(ColumnListSize(t.cols, c));
  }
  EXPECT_EQ(t.cols.stringPoolUsed, strings);
  EXPECT_EQ(t.cols.listPoolUsed, lists);
}

TEST(ColumnStrings, LimitsIncludeTheTerminator) {
  Table t;
  t.Columns({0});
  // Each accepted length is followed by one character more, and the order matters: the refused
  // call must find the previous text still stored. For a picture, 119 characters are kept, 120 are
  // refused, and the size read back is still 119.
  struct Case { ColumnText which; size_t length; int32_t result; } cases[] = {
      {ColumnText::Picture, 119, 0}, {ColumnText::Picture, 120, LCERR_TOOLARGE},
      {ColumnText::Heading, 199, 0}, {ColumnText::Heading, 200, LCERR_TOOLARGE},
      {ColumnText::Name, 99, 0},     {ColumnText::Name, 100, LCERR_TOOLARGE},
  };
  for (const Case& k : cases) {
    const std::string text(k.length, 'x');
    EXPECT_EQ(SetColumnText(t.cols, 0, k.which, text.c_str()), k.result) << k.length;
    if (k.result != 0) EXPECT_EQ(t.Text(0, k.which).size(), k.length - 1) << "refused, not cut";
  }
  EXPECT_EQ(SetColumnText(t.cols, 1, ColumnText::Name, "x"), LCERR_BADCOLUMN);
}

TEST(ColumnStrings, ReplacingOneKeepsEveryOtherStringAndOffset) {
  Table t;
  t.Columns({0, 0, 0});
  for (uint32_t c = 0; c < 3; ++c)
    Name(t, c, "pic" + std::to_string(c), "head" + std::to_string(c), "name" + std::to_string(c),
         "a\tb" + std::to_string(c));
  // The first picture grows from 4 to 30 characters, the next is empty and the last has one
  // character, so the strings behind it have to move in both directions. All offsets are checked
  // after each step.
  const char* pictures[] = {"a much longer picture #,##0.00", "", "9"};
  for (const char* picture : pictures) {
    ASSERT_EQ(SetColumnText(t.cols, 0, ColumnText::Picture, picture), 0);
    EXPECT_EQ(t.Text(0, ColumnText::Picture), picture);
    EXPECT_EQ(t.Text(0, ColumnText::Heading), "head0");
    for (uint32_t c = 1; c < 3; ++c) {
      EXPECT_EQ(t.Text(c, ColumnText::Picture), "pic" + std::to_string(c));
      EXPECT_EQ(t.Text(c, ColumnText::Name), "name" + std::to_string(c));
      EXPECT_EQ(ColumnListOf(t.cols, c), "a\tb" + std::to_string(c));
    }
    ExpectPoolsConsistent(t);
  }
  // A null list is stored as an empty one, which still takes one byte for its terminator. Column
  // 2's list then moves down and must remain readable at its new offset.
  ASSERT_EQ(SetColumnList(t.cols, 1, nullptr), 0);
  EXPECT_EQ(ColumnListSize(t.cols, 1), 1);
  EXPECT_EQ(ColumnListOf(t.cols, 2), std::string("a\tb2"));
  ExpectPoolsConsistent(t);
}

TEST(ColumnStrings, PoolsGrowInKilobyteStepsAndFailWithNothingChanged) {
  Table t;
  t.Columns({0, 0});
  EXPECT_EQ(t.cols.stringPool.size(), 1024u);
  EXPECT_EQ(t.cols.array.size(), 1024u);
  const std::string list(1500, 'l');
  // Two empty lists use 2 bytes beforehand. The growth sum 2 + 1500 + 1024 = 2526 rounds down to
  // 2048, which still holds the 1502 bytes needed.
  ASSERT_EQ(SetColumnList(t.cols, 0, list.c_str()), 0);
  EXPECT_EQ(t.cols.listPool.size(), 2048u) << "(2 + 1500 + 1024) rounded down to 1024";
  // The first callable builds the table and the second makes the call under test. Its 1500
  // characters exceed a 1024-byte block, so the pool has to grow and there is an allocation to
  // fail.
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) { x.Columns({0, 0}); },
      [&](Table& x) { return SetColumnList(x.cols, 1, list.c_str()); });
}

TEST(ColumnHeadings, AsShownUnderEachHeadingStyle) {
  Table t;
  ASSERT_EQ(CreateBlankColumns(t.cols, t.rows, 60, t.env), 0);
  // This stored heading must show under LCS_OWNERDEF only: the same column reads as empty, "27" or
  // "BA" under the other styles.
  ASSERT_EQ(SetColumnText(t.cols, 26, ColumnText::Heading, "Own"), 0);
  // Letters count from A as zero, also in the first place: column 26 is 1 * 26 + 0 and gives "BA",
  // not "AA"; 51 is 1 * 26 + 25 and gives "BZ". The 60 columns created above make these indexes
  // valid.
  struct Case { uint32_t style; uint32_t column; const char* text; } cases[] = {
      {LCS_NONE, 26, ""},      {LCS_NUMBERS, 0, "1"},   {LCS_NUMBERS, 26, "27"},
      {LCS_LETTERS, 0, "A"},   {LCS_LETTERS, 25, "Z"},  {LCS_LETTERS, 26, "BA"},
      {LCS_LETTERS, 51, "BZ"}, {LCS_LETTERS, 52, "CA"}, {LCS_OWNERDEF, 26, "Own"},
  };
  for (const Case& k : cases) {
    char out[LC_MAXHEADING];
    ColumnHeadingAsShown(t.cols, k.column, k.style, out);
    EXPECT_STREQ(out, k.text) << k.style << " column " << k.column;
  }
}

TEST(ColumnHeadings, LineCountsTreatCrLfCrAndLfAlike) {
  // A CR directly followed by LF is one break, but LF followed by CR is two, so "A\n\rB" has three
  // lines. A trailing break opens one more line, and an empty heading still counts as one.
  struct Case { const char* heading; uint32_t lines; } cases[] = {
      {"", 1}, {"A", 1}, {"A\r\nB", 2}, {"A\rB", 2}, {"A\nB", 2}, {"A\n\rB", 3},
      {"A\r\n\r\nB", 3}, {"\r\n", 2},
  };
  for (const Case& k : cases) EXPECT_EQ(HeadingLineCount(k.heading), k.lines) << k.heading;
  Table t;
  t.Columns({0, 0});
  ASSERT_EQ(SetColumnText(t.cols, 0, ColumnText::Heading, "A\r\nB"), 0);
  ASSERT_EQ(SetColumnText(t.cols, 1, ColumnText::Heading, "1\r\n2\r\n3"), 0);
  EXPECT_EQ(MaxHeadingLines(t.cols), 3u);
  // Shortening the tallest heading must lower the maximum, so a maximum that only ever rises would
  // fail here: column 0 still has two lines.
  ASSERT_EQ(SetColumnText(t.cols, 1, ColumnText::Heading, "one"), 0);
  EXPECT_EQ(MaxHeadingLines(t.cols), 2u) << "back to the largest remaining";
}

TEST(ColumnStrings, FindColumnComparesNamesExactlyAndAnswersTheFirst) {
  Table t;
  EXPECT_EQ(FindColumn(t.cols, "x"), LCERR_BADCOLUMN);
  t.Columns({0, 0, 0});
  Name(t, 1, "", "", "Total");
  Name(t, 2, "", "", "Total");
  EXPECT_EQ(FindColumn(t.cols, "Total"), 1);
  EXPECT_EQ(FindColumn(t.cols, "total"), LCERR_BADCOLUMN);
  // An empty name is compared like any other, so it matches column 0, the first one left without a
  // name.
  EXPECT_EQ(FindColumn(t.cols, ""), 0);
}

TEST(ColumnLayout, OffsetsPackTheColumnsAfterThePrefix) {
  // Columns are packed without alignment and only the record end is rounded up to 4. With a 4-byte
  // prefix, lengths 4, 1 and 8 start at 4, 8 and 9 and end at 17, giving 20. LCS_MULTIROW makes
  // the prefix 8 bytes, so everything moves by 4 and the end at 21 rounds to 24.
  struct Case { uint32_t style; uint16_t offsets[3]; uint32_t record; } cases[] = {
      {0, {4, 8, 9}, 20}, {LCS_MULTIROW, {8, 12, 13}, 24}};
  for (const Case& k : cases) {
    Table t(k.style);
    t.Columns({4, 1, 8});
    for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(ColumnAt(t.cols, c)->offset, k.offsets[c]);
    EXPECT_EQ(t.rows.recordLength, k.record);
  }
}

TEST(ColumnLayout, LengthChangeClearsOnlyThatColumnInEveryRow) {
  // (old length, new length) of column 1 between columns of 4 and 8 bytes: growing and
  // shrinking records, and a shorter column inside the same record length.
  const uint32_t changes[][2] = {{1, 9}, {9, 1}, {3, 2}, {2, 3}, {1, 0}, {0, 5}, {6, 6}};
  for (const auto& change : changes) {
    for (uint32_t style : {0u, unsigned{LCS_MULTIROW}}) {
      Table t(style);
      t.Columns({4, change[0], 8});
      t.Rows(5);
      // The attribute number sits in the record prefix. A distinct value per row shows whether
      // re-laying out the records loses or mixes up prefixes.
      for (uint32_t r = 0; r < 5; ++r) SetRowAttributeNumber(t.rows, r, 100 + r);
      std::vector<std::vector<uint8_t>> first, last;
      for (uint32_t r = 0; r < 5; ++r) {
        first.push_back(t.Field(r, 0));
        last.push_back(t.Field(r, 2));
      }
      // The forced form re-lays out even for the same length (a type change).
      ASSERT_EQ(SetColumnLength(t.cols, t.rows, 1, change[1], true, t.env), 0);
      // The 12 is the 4 and 8 bytes of the outer columns. For 1 to 9 with a 4-byte prefix the sum
      // is 4 + 12 + 9 = 25, so each record becomes 28 bytes.
      EXPECT_EQ(t.rows.recordLength, RoundUp4(t.rows.prefixSize + 12 + change[1]));
      EXPECT_EQ(t.rows.bytesInUse, 5 * t.rows.recordLength);
      for (uint32_t r = 0; r < 5; ++r) {
        EXPECT_EQ(t.Field(r, 0), first[r]) << change[0] << "->" << change[1] << " row " << r;
        EXPECT_EQ(t.Field(r, 2), last[r]) << change[0] << "->" << change[1] << " row " << r;
        EXPECT_EQ(t.Field(r, 1), std::vector<uint8_t>(change[1], 0));
        EXPECT_EQ(RowAttributeNumber(t.rows, r), 100 + r) << "prefix kept";
        const uint8_t* rec = RowRecord(t.rows, r);
        const uint32_t end = ColumnDataEnd(t.cols, t.rows);
        for (uint32_t b = end; b < t.rows.recordLength; ++b) EXPECT_EQ(rec[b], 0) << "padding";
      }
    }
  }
}

TEST(ColumnLayout, LengthChangeErrors) {
  Table t;
  t.Columns({4, 0});
  t.Typed(0, LCT_INT4);
  EXPECT_EQ(SetColumnLength(t.cols, t.rows, 2, 4, false, t.env), LCERR_BADCOLUMN);
  // The integer type fixes the length at 4, so asking for 8 is an error while asking for the
  // current 4 succeeds.
  EXPECT_EQ(SetColumnLength(t.cols, t.rows, 0, 8, false, t.env), LCERR_FIXEDLENGTH);
  EXPECT_EQ(SetColumnLength(t.cols, t.rows, 0, 4, false, t.env), 0) << "same length";
  EXPECT_EQ(SetColumnLength(t.cols, t.rows, 1, 1001, false, t.env), LCERR_TOOLARGE);
  EXPECT_EQ(SetColumnLength(t.cols, t.rows, 1, 1000, false, t.env), 0);
  t.Rows(1);
  // A copy of the environment limits the style to these two calls. With a row present,
  // LCS_LARGEDATA refuses both a new length and a new type.
  ColumnEnv large = t.env;
  large.windowStyle |= LCS_LARGEDATA;
  EXPECT_EQ(SetColumnLength(t.cols, t.rows, 1, 10, false, large), LCERR_FAIL);
  EXPECT_EQ(SetColumnType(t.cols, t.rows, 1, LCT_INT2, large), LCERR_FAIL);
  // 16-bit offsets bound the record: 66 columns of 1000 bytes do not fit.
  Table wide;
  ASSERT_EQ(CreateBlankColumns(wide.cols, wide.rows, 66, wide.env), 0);
  // After 65 columns the record takes 4 + 65000 = 65004 bytes. Another 1000 would end at 66004,
  // beyond 65535, while 500 ends at 65504 and fits.
  for (uint32_t c = 0; c < 65; ++c)
    ASSERT_EQ(SetColumnLength(wide.cols, wide.rows, c, 1000, false, wide.env), 0);
  EXPECT_EQ(SetColumnLength(wide.cols, wide.rows, 65, 1000, false, wide.env), LCERR_TOOLARGE);
  EXPECT_EQ(SetColumnLength(wide.cols, wide.rows, 65, 500, false, wide.env), 0);
}

TEST(ColumnLayout, TypesForceTheirSizeAndStringTypesStartWithoutData) {
  Table t;
  t.Columns({3, 2});
  t.Rows(2);
  t.Typed(0, LCT_ZSTRING);
  EXPECT_EQ(ColumnAt(t.cols, 0)->length, 0) << "until a length is set";
  t.Typed(0, LCT_REAL8);
  EXPECT_EQ(ColumnAt(t.cols, 0)->length, 8);
  EXPECT_EQ(t.Field(0, 0), std::vector<uint8_t>(8, 0));
  // Going from 8 bytes to 1 moves column 1 from offset 12 to 5 and shrinks the record from 16 to
  // 8, so its bytes must be carried along. Setting the same type again is accepted.
  const auto kept = t.Field(1, 1);
  t.Typed(0, LCT_INT1);
  EXPECT_EQ(t.Field(1, 1), kept);
  EXPECT_EQ(SetColumnType(t.cols, t.rows, 0, LCT_INT1, t.env), 0);
  // A type change that cannot get its memory keeps the old type and length.
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        x.Columns({1, 2});
        x.Rows(300);
      },
      [](Table& x) { return SetColumnType(x.cols, x.rows, 0, LCT_CDATETIME, x.env); });
}

// A sort key is held by one column and a column holds one key, so a style change on one column can
// alter another column's style word.
TEST(ColumnStyles, SortKeySlotsFollowTheStyleWords) {
  Table t;
  t.Columns({4, 4, 4});
  StyleChange change;
  ASSERT_EQ(SetColumnStyle(t.cols, 0, LCCS_SORTKEY1 | LCCS_SORTCASEI, t.env, &change), 0);
  EXPECT_TRUE(change.sortChanged);
  ASSERT_EQ(SetColumnStyle(t.cols, 2, LCCS_SORTKEY1, t.env, &change), 0);
  EXPECT_EQ(ColumnAt(t.cols, 0)->style, LCCS_SORTCASEI) << "loses the key bits only";
  EXPECT_EQ(GetSortColumn(t.cols), 2);
  // The descending bit alone claims key 1, which takes it from column 2 and leaves that column's
  // style at 0.
  ASSERT_EQ(SetColumnStyle(t.cols, 1, LCCS_SORTDES, t.env, &change), 0);
  EXPECT_EQ(ColumnAt(t.cols, 1)->style, LCCS_SORTDES | LCCS_SORTKEY1) << "descending = key 1";
  EXPECT_EQ(ColumnAt(t.cols, 2)->style, 0);
  ASSERT_EQ(SetColumnStyle(t.cols, 2, LCCS_SORTKEY3, t.env, &change), 0);
  ASSERT_EQ(SetColumnStyle(t.cols, 2, LCCS_SORTKEY2, t.env, &change), 0);
  EXPECT_EQ(GetSortKey(t.cols, 3), LCERR_NONE) << "a column stands in one slot";
  EXPECT_EQ(GetSortKey(t.cols, 2), 2);
  // The new style word replaces the old one whole. Leaving out the sort bits therefore empties
  // slot 1.
  ASSERT_EQ(SetColumnStyle(t.cols, 1, LCCS_EDIT, t.env, &change), 0);
  EXPECT_EQ(GetSortKey(t.cols, 1), LCERR_NONE);
  EXPECT_TRUE(change.sortChanged);
  // The same result structure is reused, so each call has to rewrite its fields: sortChanged was
  // true after the call before and must now be false.
  ASSERT_EQ(SetColumnStyle(t.cols, 1, LCCS_EDIT | LCCS_HIDDEN, t.env, &change), 0);
  EXPECT_FALSE(change.sortChanged);
  EXPECT_TRUE(change.shownChanged);
  ColumnEnv virtualMode = t.env;
  virtualMode.windowStyle |= LCS_VIRTUALMEM;
  // Under LCS_VIRTUALMEM the low byte is kept whole, and above it only the four styles named below
  // survive, so the remaining bits of 0xFFFF are dropped without an error.
  ASSERT_EQ(SetColumnStyle(t.cols, 0, 0xFFFF, virtualMode, &change), 0);
  EXPECT_EQ(ColumnAt(t.cols, 0)->style,
            0x00FF | LCCS_LOCKED | LCCS_BOUNDCOL | LCCS_HEADRIGHT | LCCS_HEADCENTER);
  EXPECT_EQ(SetColumnStyle(t.cols, 3, 0, t.env, &change), LCERR_BADCOLUMN);
}

TEST(ColumnStyles, EditableCountAndJustification) {
  Table t;
  t.Columns({1, 1, 1});
  // A column counts as editable through its own LCCS_EDIT or through the window's LCS_EDIT.
  // Protection blocks the window's style, and hiding blocks both. The change result is optional,
  // hence the null pointer.
  SetColumnStyle(t.cols, 0, LCCS_EDIT, t.env, nullptr);
  SetColumnStyle(t.cols, 1, LCCS_PROTECT | LCCS_CENTER, t.env, nullptr);
  SetColumnStyle(t.cols, 2, LCCS_HIDDEN | LCCS_RIGHT | LCCS_CENTER, t.env, nullptr);
  EXPECT_EQ(EditableColumnCount(t.cols, 0), 1);
  EXPECT_EQ(EditableColumnCount(t.cols, LCS_EDIT), 1) << "protected and hidden columns do not count";
  SetColumnStyle(t.cols, 2, LCCS_EDIT | LCCS_HIDDEN, t.env, nullptr);
  EXPECT_EQ(EditableColumnCount(t.cols, 0), 1) << "a hidden LCCS_EDIT column does not count";
  EXPECT_TRUE(IsColumnEditable(t.cols, 0, 0));
  EXPECT_FALSE(IsColumnEditable(t.cols, 2, LCS_EDIT)) << "hidden";
  EXPECT_EQ(Justification(ColumnAt(t.cols, 1)->style), 1);
  // Right and centre set together cancel out and read as left (0), while centre alone reads as 1.
  EXPECT_EQ(Justification(ColumnAt(t.cols, 2)->style), 0) << "0x00C0 counts as left";
}

TEST(ColumnWidths, UnitsAndPixels) {
  Table t;
  t.env.dialogBaseX = 7;
  t.Columns({0, 0, 0});
  // New columns are 40 units wide, and 40 * 7 / 4 = 70 pixels at base 7.
  EXPECT_EQ(ColumnAt(t.cols, 0)->width, 70);
  EXPECT_EQ(ColumnWidthUnits(t.cols, 0, 7), 40);
  EXPECT_EQ(ColumnWidthUnits(t.cols, 3, 7), LCERR_BADCOLUMN);
  int32_t px = 0;
  EXPECT_EQ(WidthUnitsToPixels(10, 7, &px), 0);
  EXPECT_EQ(px, 17) << "10 * 7 / 4 truncated";
  EXPECT_EQ(WidthUnitsToPixels(-1, 7, &px), LCERR_BADWIDTH);
  EXPECT_EQ(WidthUnitsToPixels(int64_t{1} << 40, 7, &px), LCERR_BADWIDTH);
  SetColumnStyle(t.cols, 1, LCCS_HIDDEN, t.env, nullptr);
  // The hidden column adds nothing: 30 extra pixels plus two visible columns of 70 make 170.
  EXPECT_EQ(TotalColumnWidth(t.cols, 30), 170);
}

// Units -> pixels -> units gives the units back at every base unit from 4 on; pixels read as the
// nearest unit (halves up), except that at base 5 the 3 quarter pixels truncated away always
// round up again.
TEST(ColumnWidths, UnitsComeBackThroughPixels) {
  int mismatches = 0;
  // Below base 4 several units share one pixel and cannot be told apart: at base 3, 1 unit gives 3
  // / 4 = 0 pixels, the same as 0 units.
  for (int32_t base = 4; base <= 20; ++base) {
    for (int64_t units = 0; units <= 2000; ++units) {
      // The counter rises on every mismatch, but only the first ten are reported one by one; the
      // check after the loops still sees the full number.
      if (PixelsToUnits(UnitsToPixels(units, base), base) != units && ++mismatches <= 10)
        ADD_FAILURE() << units << " units at base " << base;
    }
  }
  EXPECT_EQ(mismatches, 0);
  // At base 7, 40 pixels are 160 / 7 = 22.9 and read as 23, while 39 are 22.3 and read as 22. At
  // base 8, 5 pixels are 2.5 and round up to 3. Negative pixels mirror positive ones, and a base
  // of zero or less gives 0. INT32_MAX * 4 exceeds 32 bits, so the last case needs 64-bit
  // arithmetic.
  struct Case {
    int64_t pixels;
    int32_t base;
    int64_t units;
  } const cases[] = {
      {40, 7, 23},  {39, 7, 22},  {38, 7, 22},  {5, 8, 3},    {4, 8, 2},    {3, 8, 2},
      {50, 6, 33},  {3, 5, 3},    {2, 5, 2},    {1, 5, 1},    {0, 7, 0},    {-40, 7, -23},
      {0, 2, 0},    {1, 2, 2},    {1, 3, 2},    {10, 0, 0},   {10, -4, 0},
      {int64_t{INT32_MAX}, 8, 1073741824},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelsToUnits(c.pixels, c.base), c.units) << c.pixels << " px at base " << c.base;
}

TEST(ColumnSet, BlankColumnsOnlyOnAnEmptyStore) {
  Table t;
  EXPECT_EQ(CreateBlankColumns(t.cols, t.rows, 0, t.env), LCERR_BADCOUNT);
  EXPECT_EQ(CreateBlankColumns(t.cols, t.rows, LC_MAXCOLUMNS + 1, t.env), LCERR_TOOLARGE);
  ASSERT_EQ(CreateBlankColumns(t.cols, t.rows, 3, t.env), 0);
  EXPECT_EQ(ColumnWidthUnits(t.cols, 2, t.env.dialogBaseX), 40);
  // Blank columns have length 0, so a record is just its 4-byte prefix.
  EXPECT_EQ(t.rows.recordLength, 4u);
  EXPECT_EQ(CreateBlankColumns(t.cols, t.rows, 3, t.env), LCERR_FAIL);
  ExpectPoolsConsistent(t);
  ExpectEveryAllocationFailureChangesNothing(
      [](Table&) {}, [](Table& x) { return CreateBlankColumns(x.cols, x.rows, 5, x.env); });
}

TEST(ColumnSet, InsertingShiftsStringsCellStylesAndSortKeys) {
  Table t;
  t.Columns({2, 3});
  Name(t, 0, "p0", "h0", "n0", "l0");
  Name(t, 1, "p1", "h1", "n1", "l1");
  t.Rows(2);
  ASSERT_EQ(SetCellFlags(t.rows, 1, 1, LCCF_NULL), 0);
  // The label is addressed by LC_LABELCOL rather than a real index, so its flags must stay put
  // when the indexes from 1 on shift up.
  ASSERT_EQ(SetCellFlags(t.rows, 1, LC_LABELCOL, 8), 0);
  SetColumnStyle(t.cols, 1, LCCS_SORTKEY1, t.env, nullptr);
  const auto data = t.Field(1, 1);
  // The return value is the new column's index. It takes no bytes in the record, which is why the
  // existing rows can stay as they are.
  EXPECT_EQ(InsertBlankColumn(t.cols, t.rows, 1, t.env), 1);
  EXPECT_EQ(t.Text(2, ColumnText::Name), "n1");
  EXPECT_EQ(t.Text(1, ColumnText::Name), "");
  EXPECT_EQ(ColumnAt(t.cols, 1)->offset, ColumnAt(t.cols, 2)->offset) << "length 0";
  EXPECT_EQ(t.Field(1, 2), data) << "rows untouched";
  EXPECT_EQ(GetCellFlags(t.rows, 1, 2), LCCF_NULL);
  EXPECT_EQ(GetCellFlags(t.rows, 1, LC_LABELCOL), 8) << "the label's styles stay";
  EXPECT_EQ(GetSortColumn(t.cols), 2) << "the key follows its column";
  EXPECT_EQ(InsertBlankColumn(t.cols, t.rows, 99, t.env), 3) << "beyond the count appends";
  ExpectPoolsConsistent(t);
  ColumnEnv large = t.env;
  large.windowStyle |= LCS_LARGEDATA;
  EXPECT_EQ(InsertBlankColumn(t.cols, t.rows, 0, large), LCERR_FAIL);
  Table full;
  ASSERT_EQ(CreateBlankColumns(full.cols, full.rows, LC_MAXCOLUMNS, full.env), 0);
  EXPECT_EQ(InsertBlankColumn(full.cols, full.rows, 0, full.env), LCERR_TOOLARGE);
  // A list pool filled to its block: the gap needs a larger one.
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        x.Columns({2, 3});
        ASSERT_EQ(SetColumnList(x.cols, 1, std::string(1021, 'l').c_str()), 0);
        ASSERT_EQ(x.cols.listPool.size(), 1024u);
      },
      [](Table& x) { return InsertBlankColumn(x.cols, x.rows, 1, x.env); });
}

TEST(ColumnSet, DeletingRemovesTheColumnEverywhere) {
  Table t;
  t.Columns({2, 3, 4});
  for (uint32_t c = 0; c < 3; ++c)
    Name(t, c, "p" + std::to_string(c), "h", "n" + std::to_string(c), "l" + std::to_string(c));
  t.Rows(3);
  // Row 0 has flags on the deleted column and on one that stays, row 2 on the deleted column only,
  // so one attribute record must survive and the other must go.
  ASSERT_EQ(SetCellFlags(t.rows, 0, 1, 5), 0);
  ASSERT_EQ(SetCellFlags(t.rows, 0, 2, 6), 0);
  ASSERT_EQ(SetCellFlags(t.rows, 2, 1, 7), 0);
  SetColumnStyle(t.cols, 1, LCCS_SORTKEY1, t.env, nullptr);
  SetColumnStyle(t.cols, 2, LCCS_SORTKEY2, t.env, nullptr);
  const auto first = t.Field(2, 0), last = t.Field(2, 2);
  ASSERT_EQ(DeleteColumn(t.cols, t.rows, 1, t.env), 0);
  EXPECT_EQ(t.cols.count, 2);
  // The record shrinks from 4 + 2 + 3 + 4 = 13, rounded to 16, to 4 + 2 + 4 = 10, rounded to 12.
  EXPECT_EQ(t.rows.recordLength, 12u);
  EXPECT_EQ(t.Field(2, 0), first);
  EXPECT_EQ(t.Field(2, 1), last);
  EXPECT_EQ(t.Text(1, ColumnText::Name), "n2");
  EXPECT_EQ(GetCellFlags(t.rows, 0, 1), 6) << "the last column's flags stay on it";
  EXPECT_EQ(RowAttributeNumber(t.rows, 2), 0u) << "row 2 had only the deleted cell's flags";
  EXPECT_EQ(GetSortColumn(t.cols), LCERR_NONE);
  // Key 2 still belongs to the same column, now at index 1. It is not promoted to the key 1 slot
  // that the deletion emptied.
  EXPECT_EQ(GetSortKey(t.cols, 2), 1);
  ExpectPoolsConsistent(t);
  EXPECT_EQ(DeleteColumn(t.cols, t.rows, 2, t.env), LCERR_BADCOLUMN);
}

TEST(ColumnSet, MoveAndCopyCarryDefinitionAndValues) {
  Table t(LCS_LETTERS);
  t.Columns({1, 2, 3, 4});
  for (uint32_t c = 0; c < 4; ++c) {
    Name(t, c, "p" + std::to_string(c), "", "n" + std::to_string(c), "l" + std::to_string(c));
    ColumnAt(t.cols, c)->data1 = 10 + c;
    ColumnAt(t.cols, c)->editStyle = LCES_EQUALBUTTON;
  }
  t.Rows(3);
  const auto values = t.Field(1, 0);
  ColumnMove move;
  // The target is an insertion point in the numbering before the move. Taking column 0 out shifts
  // the rest down, so inserting before old column 3 ends at index 2.
  ASSERT_EQ(MoveOrCopyColumn(t.cols, t.rows, 0, 3, false, t.env, &move), 0);
  EXPECT_TRUE(move.moved);
  EXPECT_EQ(move.finalColumn, 2);
  EXPECT_EQ(t.Text(2, ColumnText::Name), "n0");
  EXPECT_EQ(t.Text(2, ColumnText::Heading), "A") << "the heading as it was shown";
  EXPECT_EQ(ColumnListOf(t.cols, 2), std::string("l0"));
  EXPECT_EQ(ColumnAt(t.cols, 2)->data1, 10u);
  EXPECT_EQ(ColumnAt(t.cols, 2)->editStyle, uint32_t{LCES_EQUALBUTTON});
  EXPECT_EQ(t.Field(1, 2), values);
  EXPECT_EQ(t.Text(0, ColumnText::Name), "n1");
  ExpectPoolsConsistent(t);
  // Inserting column 1 before column 2 is where it already stands, so the call succeeds but
  // reports no move.
  ASSERT_EQ(MoveOrCopyColumn(t.cols, t.rows, 1, 2, false, t.env, &move), 0);
  EXPECT_FALSE(move.moved) << "onto itself";
  ASSERT_EQ(MoveOrCopyColumn(t.cols, t.rows, 2, LC_APPENDCOL, true, t.env, &move), 0);
  EXPECT_EQ(move.finalColumn, 4);
  EXPECT_EQ(t.Field(2, 4), t.Field(2, 2));
  EXPECT_EQ(t.Text(4, ColumnText::Name), "n0");
  ExpectPoolsConsistent(t);
  // Unlike InsertBlankColumn, which appends for any index beyond the count, a move refuses a
  // target of 9 when there are five columns.
  EXPECT_EQ(MoveOrCopyColumn(t.cols, t.rows, 0, 9, false, t.env, &move), LCERR_BADCOLUMN);
  ColumnEnv virtualMode = t.env;
  virtualMode.windowStyle |= LCS_VIRTUALMEM;
  const Snapshot before(t);
  EXPECT_EQ(MoveOrCopyColumn(t.cols, t.rows, 0, 2, true, virtualMode, &move), LCERR_FAIL);
  EXPECT_TRUE(Snapshot(t) == before) << "refused before anything changes";
  ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        x.Columns({1, 2, 3});
        ASSERT_EQ(SetColumnList(x.cols, 2, std::string(3000, 'x').c_str()), 0);
        x.Rows(400);
      },
      [](Table& x) {
        return MoveOrCopyColumn(x.cols, x.rows, 2, 0, false, x.env, nullptr);
      });
}

// Cell flags 1..5 on columns 0..4 of a row; a move carries the moved column's cell styles and
// the others keep following their columns, a copy leaves the new column without any.
TEST(ColumnSet, MovedColumnsCarryTheirCellStyles) {
  // In the first case column 1, with flag 2, goes before old column 4 and lands at 3, giving 1, 3,
  // 4, 2, 5. When the target lies before the source, as in 3 to 1, the column lands on the target
  // itself. The copy of column 2 at index 0 starts with 0 and pushes the others up by one.
  struct Case {
    uint32_t source, target;
    bool copy;
    uint16_t flags[6];  // flags of columns 0..5 afterwards (5 exists only after a copy)
  } cases[] = {
      {1, 4, false, {1, 3, 4, 2, 5, 0}},
      {3, 1, false, {1, 4, 2, 3, 5, 0}},
      {4, 0, false, {5, 1, 2, 3, 4, 0}},
      {0, LC_APPENDCOL, false, {2, 3, 4, 5, 1, 0}},
      {2, 0, true, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    Table t;
    t.Columns({1, 1, 1, 1, 1});
    t.Rows(2);
    for (uint16_t col = 0; col < 5; ++col) ASSERT_EQ(SetCellFlags(t.rows, 1, col, col + 1), 0);
    ASSERT_EQ(MoveOrCopyColumn(t.cols, t.rows, c.source, c.target, c.copy, t.env, nullptr), 0);
    // Bounded by the current count, so the sixth flag is compared only after the copy.
    for (uint16_t col = 0; col < t.cols.count; ++col)
      EXPECT_EQ(GetCellFlags(t.rows, 1, col), c.flags[col]) << c.source << " -> " << c.target << ", column " << col;
    EXPECT_EQ(GetCellFlags(t.rows, 0, 0), 0);
  }
}

TEST(ColumnValues, GetAndSetPackTheColumnOfEveryRow) {
  Table t;
  t.Columns({1, 3, 2});
  t.Rows(4);
  // Four rows of 3 bytes fill 12 bytes. Row r starts at 3 * r, with no prefix or padding between
  // rows.
  std::vector<uint8_t> packed(12);
  ASSERT_EQ(GetColumnValues(t.cols, t.rows, 1, packed.data()), 0);
  for (uint32_t r = 0; r < 4; ++r)
    EXPECT_EQ(std::vector<uint8_t>(packed.begin() + 3 * r, packed.begin() + 3 * r + 3),
              t.Field(r, 1));
  for (size_t i = 0; i < packed.size(); ++i) packed[i] = static_cast<uint8_t>(200 + i);
  const auto other = t.Field(3, 2);
  ASSERT_EQ(SetColumnValues(t.cols, t.rows, 1, packed.data()), 0);
  // Row 3 reads packed bytes 9 to 11, which hold 200 + 9 to 200 + 11.
  EXPECT_EQ(t.Field(3, 1), (std::vector<uint8_t>{209, 210, 211}));
  EXPECT_EQ(t.Field(3, 2), other);
  EXPECT_EQ(GetColumnValues(t.cols, t.rows, 3, packed.data()), LCERR_BADCOLUMN);
}

}  // namespace
}  // namespace lattice
