/*
 * Checks how rows are ordered by the sort keys in the column styles, from comparing two records to
 * finding a place and moving a row. The tests write field bytes straight into the records at the
 * column's offset, and SetColumnStyle puts a column into one of three key slots. Comparison,
 * binary search and the slot queries all work from those slots, so a column's bytes have no say
 * until its style names a key.
 */
#include "sorting/row_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "model/column_store.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "model/table_fixture.h"
#include "values/types.h"

namespace lattice {
namespace {

using testing::Table;

// Reduces a result to -1, 0 or 1, since the size of a comparison's answer is not part of what is
// tested.
int Sign(int v) { return (v > 0) - (v < 0); }

// A one-key table with two rows holding a and b (field bytes) in column 1, between two
// other columns whose bytes must not matter.
struct KeyCase {
  const char* what;
  uint16_t type;
  uint32_t length;
  std::vector<uint8_t> a, b;
  int expected;          // sign of CompareRows(a, b), ascending
  uint16_t extraStyle;   // LCCS_SORTDES, LCCS_SORTCASEI
};

std::vector<uint8_t> Bytes32(int32_t v) {
  std::vector<uint8_t> out(4);
  WriteUInt32(out.data(), static_cast<uint32_t>(v));
  return out;
}
// The signed high word comes first and the unsigned low word at byte 4. So (-1, 0xFFFFFFFF) sorts
// before (0, 1), and a low word of 0x80000000 counts as large, not negative.
std::vector<uint8_t> Pair32(int32_t high, uint32_t low) {
  std::vector<uint8_t> out(8);
  WriteUInt32(out.data(), static_cast<uint32_t>(high));
  WriteUInt32(out.data() + 4, low);
  return out;
}
// Pads with zeros. A text as long as the field gets no terminator, which is what the sqlchar case
// with "abc" in 3 bytes needs.
std::vector<uint8_t> Text(const char* s, uint32_t length) {
  std::vector<uint8_t> out(length, 0);
  std::memcpy(out.data(), s, std::min<size_t>(std::strlen(s), length));
  return out;
}
std::vector<uint8_t> Real4(float v) {
  std::vector<uint8_t> out(4);
  WriteReal4(out.data(), v);
  return out;
}
// Nine 4-byte fields in the order of struct tm, 36 bytes in all. The month counts from 0 and the
// year from 1900, and values out of range are stored as given: month 12 of 2000 must equal January
// 2001, and January 32 is February 1.
std::vector<uint8_t> Tm(int year, int mon, int mday, int hour = 0, int isdst = 0) {
  std::vector<uint8_t> out(36, 0);
  const int32_t fields[9] = {0, 0, hour, mday, mon, year - 1900, 0, 0, isdst};
  for (int i = 0; i < 9; ++i) WriteUInt32(out.data() + 4 * i, static_cast<uint32_t>(fields[i]));
  return out;
}
std::vector<uint8_t> U16(uint16_t v) {
  std::vector<uint8_t> out(2);
  WriteUInt16(out.data(), v);
  return out;
}
// Year above month above day, so plain word order is date order: 1999-12-31 gives 10143 and
// 2000-01-01 gives 10273.
uint16_t FileDate(int y, int m, int d) { return static_cast<uint16_t>(((y - 1980) << 9) | (m << 5) | d); }

// Several rows pin down how bytes are read. The byte 0xE9 is -23 as LCT_CHAR and sorts below 'a',
// but 233 in a string and sorts above 'z'. An LCT_SQLBIT of 0x02 counts as 0 because its lowest
// bit is clear. The varchar counts 9 and 1 would reverse the answer if they were compared.
TEST(CompareRows, EveryTypeByValue) {
  const KeyCase cases[] = {
      {"int4 extremes", LCT_INT4, 4, Bytes32(INT32_MIN), Bytes32(INT32_MAX), -1, 0},
      {"sqlint4", LCT_SQLINT4, 4, Bytes32(-1), Bytes32(1), -1, 0},
      {"checkbox", LCT_CHECKBOX, 4, Bytes32(1), Bytes32(0), 1, 0},
      {"uint4", LCT_UINT4, 4, Bytes32(-1), Bytes32(1), 1, 0},
      {"uint2 1 < 65535", LCT_UINT2, 2, U16(1), U16(65535), -1, 0},
      {"int2", LCT_INT2, 2, U16(0xFFFF), U16(1), -1, 0},
      {"int1 signed", LCT_INT1, 1, {0x80}, {0x7F}, -1, 0},
      {"char signed", LCT_CHAR, 1, {0xE9}, {'a'}, -1, 0},
      {"uint1", LCT_UINT1, 1, {0x80}, {0x7F}, 1, 0},
      {"sqlint1 unsigned", LCT_SQLINT1, 1, {0xFF}, {0x01}, 1, 0},
      {"sqlbit lowest bit", LCT_SQLBIT, 1, {0x02}, {0x01}, -1, 0},
      {"real4", LCT_REAL4, 4, Real4(-0.5f), Real4(0.25f), -1, 0},
      {"money negative first", LCT_SQLMONEY, 8, Pair32(-1, 0xFFFFFFFF), Pair32(0, 1), -1, 0},
      {"money low word unsigned", LCT_SQLMONEY, 8, Pair32(0, 0x80000000u), Pair32(0, 1), 1, 0},
      {"sql datetime", LCT_SQLDATETIME, 8, Pair32(10, 5), Pair32(10, 6), -1, 0},
      {"file date", LCT_FILEDATE, 2, U16(FileDate(1999, 12, 31)), U16(FileDate(2000, 1, 1)), -1, 0},
      {"file time", LCT_FILETIME, 2, U16((10 << 11) | (59 << 5)), U16(11 << 11), -1, 0},
      {"tm before 1970", LCT_CDATETIME, 36, Tm(1960, 0, 1), Tm(1965, 5, 1), -1, 0},
      {"tm month 12 is next January", LCT_CDATETIME, 36, Tm(2000, 12, 1), Tm(2001, 0, 1), 0, 0},
      {"tm day 32 carries", LCT_CDATETIME, 36, Tm(2000, 0, 32), Tm(2000, 1, 1, 1), -1, 0},
      {"zstring", LCT_ZSTRING, 6, Text("abc", 6), Text("abd", 6), -1, 0},
      {"zstring descending", LCT_ZSTRING, 6, Text("b", 6), Text("a", 6), -1, LCCS_SORTDES},
      {"zstring unsigned bytes", LCT_ZSTRING, 4, Text("\xE9", 4), Text("z", 4), 1, 0},
      {"zstring case", LCT_ZSTRING, 4, Text("a", 4), Text("B", 4), 1, 0},
      {"zstring caseless", LCT_ZSTRING, 4, Text("a", 4), Text("A", 4), 0, LCCS_SORTCASEI},
      {"sqlchar to the field end", LCT_SQLCHAR, 3, Text("abc", 3), Text("abd", 3), -1, 0},
      {"varchar skips the count", LCT_SQLVARCHAR, 4, {9, 'a', 'b', 0}, {1, 'b', 0, 0}, -1, 0},
      {"bitmap equal", LCT_BITMAP, 4, Bytes32(1), Bytes32(2), 0, 0},
      {"no type equal", 0, 4, Bytes32(1), Bytes32(2), 0, 0},
  };
  for (const KeyCase& k : cases) {
    Table t;
    t.Columns({3, 0, 5});
    // Types with a data size of their own get their length from Typed, which the ASSERT below
    // confirms; the others need type and length set by hand.
    if (TypeDataSize(k.type) != 0) t.Typed(1, k.type);
    else {
      ColumnAt(t.cols, 1)->type = k.type;
      ASSERT_EQ(SetColumnLength(t.cols, t.rows, 1, k.length, false, t.env), 0);
    }
    ASSERT_EQ(ColumnAt(t.cols, 1)->length, k.length) << k.what;
    t.Rows(2);
    // Looked up after the length is final, because the copies below depend on the column's offset.
    const ColumnRecord* col = ColumnAt(t.cols, 1);
    std::memcpy(RowRecord(t.rows, 0) + col->offset, k.a.data(), k.length);
    std::memcpy(RowRecord(t.rows, 1) + col->offset, k.b.data(), k.length);
    SetColumnStyle(t.cols, 1, LCCS_SORTKEY1 | k.extraStyle, t.env, nullptr);
    const uint8_t* a = RowRecord(t.rows, 0);
    const uint8_t* b = RowRecord(t.rows, 1);
    EXPECT_EQ(Sign(CompareRows(t.cols, t.rows, a, b)), k.expected) << k.what;
    // Swapping the rows must flip the sign, and a tie must stay 0.
    EXPECT_EQ(Sign(CompareRows(t.cols, t.rows, b, a)), -k.expected) << k.what;
    // CompareRowData expects pointers to the data behind the row prefix, so both are moved on by
    // prefixSize; the answer must be the same.
    EXPECT_EQ(Sign(CompareRowData(t.cols, t.rows, a + t.rows.prefixSize, b + t.rows.prefixSize)),
              k.expected) << k.what;
  }
}

TEST(CompareRows, LaterKeysDecideTiesAndStopAtAnEmptySlot) {
  Table t;
  t.Columns({4, 4, 4});
  for (uint32_t c = 0; c < 3; ++c) t.Typed(c, LCT_INT4);
  t.Rows(2);
  // Writes straight into the record. Columns 0 and 1 tie in both rows, so only column 2 (9 against
  // 3) can decide.
  auto set = [&](uint32_t r, uint32_t c, int32_t v) {
    WriteUInt32(RowRecord(t.rows, r) + ColumnAt(t.cols, c)->offset, static_cast<uint32_t>(v));
  };
  set(0, 0, 5); set(1, 0, 5);
  set(0, 1, 1); set(1, 1, 1);
  set(0, 2, 9); set(1, 2, 3);
  const uint8_t* a = RowRecord(t.rows, 0);
  const uint8_t* b = RowRecord(t.rows, 1);
  EXPECT_EQ(CompareRows(t.cols, t.rows, a, b), 0) << "no keys";
  SetColumnStyle(t.cols, 0, LCCS_SORTKEY1, t.env, nullptr);
  SetColumnStyle(t.cols, 2, LCCS_SORTKEY3 | LCCS_SORTDES, t.env, nullptr);
  EXPECT_EQ(CompareRows(t.cols, t.rows, a, b), 0) << "slot 2 empty: key 3 takes no part";
  SetColumnStyle(t.cols, 1, LCCS_SORTKEY2, t.env, nullptr);
  EXPECT_LT(CompareRows(t.cols, t.rows, a, b), 0) << "key 3 descending: 9 before 3";
  EXPECT_EQ(SortKeyIndexOf(t.cols, 2), 3);
  EXPECT_EQ(SortKeyIndexOf(t.cols, 1), 2);
  // Emptying slot 1 cuts off the slots behind it as well, although column 1 still has key 2 in its
  // style.
  SetColumnStyle(t.cols, 0, 0, t.env, nullptr);
  EXPECT_EQ(SortKeyIndexOf(t.cols, 1), 0) << "slot 1 empty: unsorted";
}

TEST(SortedPosition, BinarySearchPutsEqualsBeforeAndResortMovesOneRow) {
  Table t;
  t.Columns({4});
  t.Typed(0, LCT_INT4);
  SetColumnStyle(t.cols, 0, LCCS_SORTKEY1, t.env, nullptr);
  // A whole record, prefix included. In this one-column table the data starts at byte 4, so
  // FindSortedPosition gets probe.data() and FindSortedPositionOfData gets the address 4 bytes
  // further on.
  std::vector<uint8_t> probe(t.rows.recordLength, 0);
  WriteUInt32(probe.data() + 4, 7);
  EXPECT_EQ(FindSortedPosition(t.cols, t.rows, probe.data()), 0u) << "no rows";
  const int32_t values[] = {1, 3, 3, 7, 9, 12};
  t.Rows(6);
  for (uint32_t r = 0; r < 6; ++r) WriteUInt32(RowData(t.rows, r), static_cast<uint32_t>(values[r]));
  // The answer is the first row not below the probe: 7 lands on row 3, before the equal one, 8 on
  // row 4, and 13 on 6, the row count, which means after the last row.
  struct Case { int32_t v; uint32_t at; } cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, 3}, {8, 4}, {13, 6}};
  for (const Case& k : cases) {
    WriteUInt32(probe.data() + 4, static_cast<uint32_t>(k.v));
    EXPECT_EQ(FindSortedPosition(t.cols, t.rows, probe.data()), k.at) << k.v;
    EXPECT_EQ(FindSortedPositionOfData(t.cols, t.rows, probe.data() + 4), k.at) << k.v;
  }
  // Row 1 (3) becomes 10: it moves between 9 and 12 with its attribute record.
  ASSERT_EQ(SetCellFlags(t.rows, 1, 0, LCCF_NULL), 0);
  WriteUInt32(RowData(t.rows, 1), 10);
  // The other rows are 1, 3, 7, 9, 12; four of them are below 10, so the row ends at index 4.
  EXPECT_EQ(ResortRow(t.cols, t.rows, 1), 4u);
  std::vector<int32_t> order;
  for (uint32_t r = 0; r < 6; ++r) order.push_back(ReadInt32(RowData(t.rows, r)));
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 7, 9, 10, 12}));
  EXPECT_EQ(GetCellFlags(t.rows, 4, 0), LCCF_NULL);
  // Now the move goes the other way: 0 is the lowest value, so the row goes to the top.
  WriteUInt32(RowData(t.rows, 4), 0);
  EXPECT_EQ(ResortRow(t.cols, t.rows, 4), 0u);
}

TEST(SortSlots, QueriesAnswerTheSlotsAndTheirColumnsStyles) {
  Table t;
  t.Columns({4, 4, 4});
  EXPECT_EQ(GetSortColumn(t.cols), LCERR_NONE);
  // Keys run from 1 to 3, so 0 and 4 are refused.
  EXPECT_EQ(GetSortKey(t.cols, 0), LCERR_FAIL);
  EXPECT_EQ(GetSortKey(t.cols, 4), LCERR_FAIL);
  EXPECT_EQ(IsSortAscending(t.cols, 1), LCERR_FAIL) << "empty slot";
  SetColumnStyle(t.cols, 2, LCCS_SORTKEY1 | LCCS_SORTDES | LCCS_SORTCASEI, t.env, nullptr);
  SetColumnStyle(t.cols, 0, LCCS_SORTKEY2, t.env, nullptr);
  EXPECT_EQ(GetSortColumn(t.cols), 2);
  // The answers are column numbers counted from 0, so 0 here means the first column and not an
  // empty slot.
  EXPECT_EQ(GetSortKey(t.cols, 2), 0);
  // Key 1 is column 2, which was given LCCS_SORTDES, so the answer is 0; key 2 has no such bit and
  // gives 1.
  EXPECT_EQ(IsSortAscending(t.cols, 0), 0) << "0 counts as key 1";
  EXPECT_EQ(IsSortAscending(t.cols, 2), 1);
  EXPECT_EQ(IsSortCaseInsensitive(t.cols, 1), 1);
  EXPECT_EQ(IsSortCaseInsensitive(t.cols, 0), LCERR_FAIL) << "only the ascending query reads 0";
  EXPECT_EQ(IsSortCaseInsensitive(t.cols, 2), 0);
}

}  // namespace
}  // namespace lattice
