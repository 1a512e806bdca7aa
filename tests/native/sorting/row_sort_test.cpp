#include "sorting/row_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "model/column_store.h"
#include "model/row_store.h"
#include "model/table_fixture.h"
#include "sorting/row_compare.h"
#include "values/types.h"

namespace lattice {
namespace {

using testing::Snapshot;
using testing::Table;
using Bytes = std::vector<uint8_t>;

// The cast keeps the bit pattern, so I32(-1) stores 0xFFFFFFFF. The uint4 case relies on this to
// list I32(INT32_MIN) and I32(-1) as its two largest values.
Bytes I32(int32_t v) { Bytes f(4); WriteUInt32(f.data(), static_cast<uint32_t>(v)); return f; }
Bytes U16(uint16_t v) { Bytes f(2); WriteUInt16(f.data(), v); return f; }
// The signed half lies at offset 0 and the unsigned half at offset 4. Order is by the high half
// first: Pair(-1, 0xFFFFFFFF) comes before Pair(0, 1) although its low half is larger.
Bytes Pair(int32_t high, uint32_t low) {
  Bytes f(8);
  WriteUInt32(f.data(), static_cast<uint32_t>(high));
  WriteUInt32(f.data() + 4, low);
  return f;
}
Bytes R4(float v) { Bytes f(4); WriteReal4(f.data(), v); return f; }
Bytes R8(double v) { Bytes f(8); WriteReal8(f.data(), v); return f; }
// Copies at most n bytes and leaves the rest zero. A string that fills the field has no
// terminator: Str("abc", 3) is just the three letters.
Bytes Str(const char* s, uint32_t n) {
  Bytes f(n, 0);
  std::memcpy(f.data(), s, std::min<size_t>(std::strlen(s), n));
  return f;
}
// Writes the first six of nine 32-bit fields in struct tm order and leaves the last three zero.
// Months count from 0 and years from 1900, so Tm(2000, 1, 29) is 29 February with a stored year of
// 100.
Bytes Tm(int year, int mon, int day, int hour = 0) {
  Bytes f(36, 0);
  const int32_t v[6] = {0, 0, hour, day, mon, year - 1900};
  for (int i = 0; i < 6; ++i) WriteUInt32(f.data() + 4 * i, static_cast<uint32_t>(v[i]));
  return f;
}
// Year, month and day are packed from high bits to low, so numeric order is date order. Dos(2050,
// 6, 9) is 36041, above 32767, and would sort first if the field were read as signed.
uint16_t Dos(int y, int m, int d) { return static_cast<uint16_t>(((y - 1980) << 9) | (m << 5) | d); }
// Seconds are stored in units of two, so an odd second is rounded down. DosTime(9, 59, 58) is
// 20349 and DosTime(10, 0, 0) is 20480, which keeps the hour change in order.
uint16_t DosTime(int h, int m, int s) { return static_cast<uint16_t>((h << 11) | (m << 5) | (s / 2)); }

// Table: column 0 the key under test, column 1 a sequence number (UINT4) that is no key.
struct Keyed : Table {
  uint32_t keyLength = 0;
  // A type with no fixed data size is set directly on the column, which keeps the length the
  // caller gave. keyLength is read back from the column afterwards, because Append copies by the
  // column's length and not by the argument.
  void Make(uint16_t type, uint32_t length) {
    Columns({length, 4});
    if (TypeDataSize(type) != 0) Typed(0, type);
    else ColumnAt(cols, 0)->type = type;
    Typed(1, LCT_UINT4);
    keyLength = ColumnAt(cols, 0)->length;
  }
  // Call Make first, and pass a key of at least keyLength bytes, since exactly that many are read
  // from it. A failed insertion returns from this helper only; the calling test goes on with one
  // row fewer.
  void Append(const Bytes& key, uint32_t seq) {
    const uint32_t r = rows.count;
    ASSERT_EQ(InsertEmptyRow(rows, cols.count, r), 0);
    std::memcpy(RowRecord(rows, r) + ColumnAt(cols, 0)->offset, key.data(), keyLength);
    WriteUInt32(RowRecord(rows, r) + ColumnAt(cols, 1)->offset, seq);
  }
  uint32_t Seq(uint32_t r) const { return ReadUInt32(RowRecord(rows, r) + ColumnAt(cols, 1)->offset); }
  // Returns the reservation's error code before any row has moved. tracked, when given, holds a
  // row index on entry and the index of that same row after the sort.
  int32_t Sort(int32_t* tracked = nullptr) {
    ByteBlock work;
    const int32_t reserved = ReserveSortWork(rows, work);
    if (reserved != 0) return reserved;
    SortRowBlock(cols, rows, work, tracked);
    return 0;
  }
};

// Every type sorts by value in both directions; strings with and without case. Each case lists
// its values in ascending order (equal neighbours where the case rule makes them equal); the
// rows are appended shuffled and must come back in that order (reversed when descending, with
// equal values in their appended order).
TEST(SortRows, EveryTypeInBothDirections) {
  // The byte values are chosen to separate signed from unsigned reading: 0x80 is the lowest int1
  // but lies above 0x7F as uint1. In the varchar case the first bytes fall 9, 1, 0 while the
  // letters rise, so a comparison that began at the first byte would give the reverse order.
  struct Case {
    const char* what;
    uint16_t type;
    uint32_t length;
    uint16_t style;  // LCCS_SORTCASEI
    std::vector<Bytes> ascending;
    // Needed only where different bytes compare equal: in the caseless case "a" and "A" share rank
    // 0, "ab" has 1 and "B" has 2.
    std::vector<uint32_t> ranks = {};  // equal ranks compare equal; empty: all different
  } cases[] = {
      {"int1", LCT_INT1, 1, 0, {{0x80}, {0xFF}, {0x00}, {0x7F}}},
      {"char signed", LCT_CHAR, 1, 0, {{0xE9}, {'A'}, {'a'}}},
      {"uint1", LCT_UINT1, 1, 0, {{0x00}, {0x7F}, {0xFF}}},
      {"sqlbit", LCT_SQLBIT, 1, 0, {{0x00}, {0x01}}},
      {"int2", LCT_INT2, 2, 0, {U16(0x8000), U16(0xFFFF), U16(0), U16(0x7FFF)}},
      {"uint2", LCT_UINT2, 2, 0, {U16(1), U16(0x8000), U16(65535)}},
      {"int4 extremes", LCT_INT4, 4, 0, {I32(INT32_MIN), I32(-1), I32(0), I32(INT32_MAX)}},
      {"uint4", LCT_UINT4, 4, 0, {I32(0), I32(1), I32(INT32_MIN), I32(-1)}},
      {"sqlint4", LCT_SQLINT4, 4, 0, {I32(-7), I32(3), I32(9)}},
      {"real4", LCT_REAL4, 4, 0, {R4(-2.5f), R4(-0.25f), R4(0.0f), R4(1e30f)}},
      {"real8", LCT_REAL8, 8, 0, {R8(-1e300), R8(-1.5), R8(0.125), R8(3.0)}},
      {"sqlflt8", LCT_SQLFLT8, 8, 0, {R8(-4.0), R8(4.0)}},
      {"money", LCT_SQLMONEY, 8, 0, {Pair(-2, 0), Pair(-1, 0xFFFFFFFF), Pair(0, 1), Pair(0, 0x80000000u), Pair(3, 0)}},
      {"sql datetime", LCT_SQLDATETIME, 8, 0, {Pair(-10, 0), Pair(36000, 5), Pair(36000, 300), Pair(36001, 0)}},
      {"file date", LCT_FILEDATE, 2, 0, {U16(Dos(1980, 1, 1)), U16(Dos(1999, 12, 31)), U16(Dos(2000, 1, 1)), U16(Dos(2050, 6, 9))}},
      {"file time", LCT_FILETIME, 2, 0, {U16(DosTime(0, 0, 2)), U16(DosTime(9, 59, 58)), U16(DosTime(10, 0, 0)), U16(DosTime(23, 1, 0))}},
      {"c datetime", LCT_CDATETIME, 36, 0, {Tm(1901, 0, 1), Tm(1969, 11, 31, 23), Tm(2000, 1, 29), Tm(2038, 0, 20)}},
      {"zstring case", LCT_ZSTRING, 6, 0, {Str("", 6), Str("B", 6), Str("a", 6), Str("ab", 6), Str("\xE9", 6)}},
      {"zstring caseless", LCT_ZSTRING, 6, LCCS_SORTCASEI, {Str("a", 6), Str("A", 6), Str("ab", 6), Str("B", 6)}, {0, 0, 1, 2}},
      {"sqlchar", LCT_SQLCHAR, 3, 0, {Str("abc", 3), Str("abd", 3), Str("b", 3)}},
      {"varchar", LCT_SQLVARCHAR, 4, LCCS_SORTCASEI, {{9, 'a', 0, 0}, {1, 'B', 'c', 0}, {0, 'c', 0, 0}}},
  };
  // The fixed seed makes a failing shuffle come up again on the next run.
  std::mt19937 random(7);
  for (const Case& k : cases) {
    for (bool descending : {false, true}) {
      Keyed t;
      t.Make(k.type, k.length);
      // Append copies keyLength bytes out of each listed value, so a column longer than the case
      // says would read past the end of the vector.
      ASSERT_EQ(t.keyLength, k.length) << k.what;
      SetColumnStyle(t.cols, 0, static_cast<uint16_t>(LCCS_SORTKEY1 | k.style | (descending ? LCCS_SORTDES : 0)),
                     t.env, nullptr);
      // Two copies of each value, appended in a shuffled order; seq = value index * 2 + copy.
      std::vector<uint32_t> appended;
      for (uint32_t i = 0; i < k.ascending.size() * 2; ++i) appended.push_back(i);
      std::shuffle(appended.begin(), appended.end(), random);
      for (uint32_t seq : appended) t.Append(k.ascending[seq / 2], seq);
      ASSERT_EQ(t.Sort(), 0);
      // Without explicit ranks the position in the ascending list is the rank, which makes all
      // values different.
      std::vector<uint32_t> rank = k.ranks;
      if (rank.empty())
        for (uint32_t i = 0; i < k.ascending.size(); ++i) rank.push_back(i);
      std::vector<uint32_t> expected;
      for (uint32_t seq : appended) expected.push_back(seq);
      // Descending swaps the comparison instead of reversing the ascending result, because a
      // reversal would also turn round the equal rows. With 1, 6, 0 appended (values 0, 3, 0),
      // ascending gives 1, 0, 6 and descending gives 6, 1, 0.
      std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
        return descending ? rank[a / 2] > rank[b / 2] : rank[a / 2] < rank[b / 2];
      });
      std::vector<uint32_t> got;
      for (uint32_t r = 0; r < t.rows.count; ++r) got.push_back(t.Seq(r));
      // A mismatch is recorded without ending the test, so the remaining types and directions
      // still run.
      EXPECT_EQ(got, expected) << k.what << (descending ? " descending" : " ascending");
    }
  }
}

// Three small keys (values 0..2) and a sequence number: sorting by one, two and three keys in
// every direction gives exactly the order of a stable sort by the same keys. Key 1 is a UINT1
// (its images sort by radix) or a REAL8 (64-bit images, merge sorted).
void SortsLikeAStableSort(uint16_t firstType) {
  Table t;
  // The fourth column carries the sequence number and never gets a key style.
  t.Columns({TypeDataSize(firstType), 1, 1, 4});
  t.Typed(0, firstType);
  for (uint32_t c = 1; c < 3; ++c) t.Typed(c, LCT_UINT1);
  t.Typed(3, LCT_UINT4);
  std::mt19937 random(11);
  // Three keys of three values allow only 27 combinations, so 500 rows must contain many full
  // ties, and only stability decides their order.
  const uint32_t n = 500;
  // Indexed by sequence number, not by row. The table's records move with every sort while this
  // copy stays put, so the comparator below can look up any row's keys.
  std::vector<std::array<uint8_t, 3>> keys(n);
  for (uint32_t r = 0; r < n; ++r) {
    ASSERT_EQ(InsertEmptyRow(t.rows, t.cols.count, r), 0);
    for (uint32_t c = 0; c < 3; ++c) {
      keys[r][c] = static_cast<uint8_t>(random() % 3);
      uint8_t* field = RowRecord(t.rows, r) + ColumnAt(t.cols, c)->offset;
      // Any first type other than LCT_REAL8 is written as a single byte, so this helper suits only
      // one-byte types besides it.
      if (c == 0 && firstType == LCT_REAL8) WriteReal8(field, keys[r][c]);
      else *field = keys[r][c];
    }
    WriteUInt32(RowRecord(t.rows, r) + ColumnAt(t.cols, 3)->offset, r);
  }
  auto seqOf = [&](uint32_t r) { return ReadUInt32(RowRecord(t.rows, r) + ColumnAt(t.cols, 3)->offset); };
  for (uint32_t used = 1; used <= 3; ++used) {
    // Bit c is the direction of key c + 1, set for descending. With three keys, directions 5 means
    // keys 1 and 3 descending and key 2 ascending; the three values of used give 2 + 4 + 8 = 14
    // sorts.
    for (uint32_t directions = 0; directions < (1u << used); ++directions) {
      // Each round starts from the order the previous sort left.
      std::vector<uint32_t> expected;
      for (uint32_t r = 0; r < n; ++r) expected.push_back(seqOf(r));
      static constexpr uint16_t kKey[3] = {LCCS_SORTKEY1, LCCS_SORTKEY2, LCCS_SORTKEY3};
      for (uint32_t c = 0; c < 3; ++c) {
        // A column outside the current round gets style 0 and so takes no part as a key.
        const uint16_t style = c < used ? static_cast<uint16_t>(kKey[c] | ((directions >> c & 1) ? LCCS_SORTDES : 0)) : 0;
        ASSERT_EQ(SetColumnStyle(t.cols, c, style, t.env, nullptr), 0);
      }
      std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
        // The first key that differs decides; later keys are looked at only on a tie.
        for (uint32_t c = 0; c < used; ++c) {
          if (keys[a][c] == keys[b][c]) continue;
          return (directions >> c & 1) ? keys[a][c] > keys[b][c] : keys[a][c] < keys[b][c];
        }
        // Rows equal in all used keys must compare as not less in both directions.
        // std::stable_sort requires this, and it then keeps their incoming order.
        return false;
      });
      ByteBlock work;
      ASSERT_EQ(ReserveSortWork(t.rows, work), 0);
      SortRowBlock(t.cols, t.rows, work, nullptr);
      std::vector<uint32_t> got;
      for (uint32_t r = 0; r < n; ++r) got.push_back(seqOf(r));
      // A fatal failure here returns from the helper only, so the test still runs the other key
      // type.
      ASSERT_EQ(got, expected) << firstType << ": " << used << " keys, directions " << directions;
    }
  }
}

TEST(SortRows, StableByOneTwoAndThreeKeys) {
  SortsLikeAStableSort(LCT_UINT1);
  SortsLikeAStableSort(LCT_REAL8);
}

// 100,000 rows by an INT4 key: all equal, already sorted, reversed, shuffled, and few distinct
// values; the result is ordered and equal keys keep their order.
TEST(SortRows, HundredThousandRows) {
  const uint32_t n = 100000;
  std::mt19937 random(3);
  // The last two generators draw from the shared random engine, so each key is computed exactly
  // once per row, in append order. The sorted input runs from -50000 to 49999 and so crosses the
  // sign change.
  struct Input {
    const char* what;
    std::function<int32_t(uint32_t)> key;
  } inputs[] = {
      {"all equal", [](uint32_t) { return 42; }},
      {"sorted", [](uint32_t i) { return static_cast<int32_t>(i) - 50000; }},
      {"reversed", [](uint32_t i) { return -static_cast<int32_t>(i); }},
      {"shuffled", [&](uint32_t) { return static_cast<int32_t>(random()); }},
      {"few values", [&](uint32_t) { return static_cast<int32_t>(random() % 5); }},
  };
  for (const Input& in : inputs) {
    Keyed t;
    t.Make(LCT_INT4, 4);
    SetColumnStyle(t.cols, 0, LCCS_SORTKEY1, t.env, nullptr);
    for (uint32_t i = 0; i < n; ++i) t.Append(I32(in.key(i)), i);
    // Goes in as a row index and comes back as the place that row moved to. In the reversed input
    // row 777 ends at 99222; with all keys equal it stays at 777.
    int32_t tracked = 777;
    // Has to be read before the sort, while index 777 still names the original row.
    const uint32_t trackedSeq = t.Seq(777);
    ASSERT_EQ(t.Sort(&tracked), 0) << in.what;
    EXPECT_EQ(t.Seq(static_cast<uint32_t>(tracked)), trackedSeq) << in.what;
    auto keyOf = [&](uint32_t r) { return static_cast<int32_t>(ReadUInt32(RowRecord(t.rows, r) + ColumnAt(t.cols, 0)->offset)); };
    // Marks sequence numbers rather than rows: a record that was duplicated would leave the number
    // of a lost one unmarked.
    std::vector<bool> seen(n);
    for (uint32_t r = 0; r < n; ++r) {
      seen[t.Seq(r)] = true;
      if (r == 0) continue;
      ASSERT_LE(keyOf(r - 1), keyOf(r)) << in.what << " row " << r;
      // Rows were appended with rising sequence numbers, so equal neighbours in kept order must
      // rise strictly.
      if (keyOf(r - 1) == keyOf(r)) ASSERT_LT(t.Seq(r - 1), t.Seq(r)) << in.what << " row " << r;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), n) << in.what << ": a permutation";
  }
}

// Whole records move: the selection word and the attribute number travel with their rows.
TEST(SortRows, PrefixesTravelWithTheirRows) {
  Table t(LCS_OWNERDEF | LCS_MULTIROW);
  t.Columns({4});
  t.Typed(0, LCT_INT4);
  SetColumnStyle(t.cols, 0, LCCS_SORTKEY1 | LCCS_SORTDES, t.env, nullptr);
  // The marks and attribute numbers set below live in the row prefix, so the table must really
  // have the multirow one.
  ASSERT_EQ(t.rows.prefixSize, uint32_t{LC_ROWPREFIX_MULTIROW});
  for (uint32_t r = 0; r < 40; ++r) {
    ASSERT_EQ(InsertEmptyRow(t.rows, 1, r), 0);
    // 17 and 40 share no factor, so the 40 rows get each key from 0 to 39 once, in mixed order: 0,
    // 17, 34, 11 and so on.
    WriteUInt32(RowRecord(t.rows, r) + ColumnAt(t.cols, 0)->offset, (r * 17) % 40);
    // Mark and attribute number are both computed from the key. After the sort each row can then
    // be checked against its own key, without a list of where rows came from.
    SetRowMark(t.rows, r, ((r * 17) % 40) % 3 == 0);
    SetRowAttributeNumber(t.rows, r, 1000 + (r * 17) % 40);
  }
  ByteBlock work;
  ASSERT_EQ(ReserveSortWork(t.rows, work), 0);
  SortRowBlock(t.cols, t.rows, work, nullptr);
  for (uint32_t r = 0; r < 40; ++r) {
    const uint32_t key = ReadUInt32(RowRecord(t.rows, r) + ColumnAt(t.cols, 0)->offset);
    // The keys are 0 to 39 without repeats and the sort is descending, so row r must hold 39 - r.
    EXPECT_EQ(key, 39 - r);
    EXPECT_EQ(IsRowMarked(t.rows, r), key % 3 == 0) << r;
    EXPECT_EQ(RowAttributeNumber(t.rows, r), 1000 + key) << r;
  }
  // The numbers above name no records: nothing for the table to release.
  for (uint32_t r = 0; r < 40; ++r) SetRowAttributeNumber(t.rows, r, 0);
}

// A row block larger than the cache (10 MB) moves its records by buckets: whole records, in
// order, equal keys in their order, selection words and attribute numbers with their rows. The
// inputs take each route a large block has: keys spread wide or over a few thousand values go
// straight to buckets by their images; keys on two values crowd one bucket and take the
// general route; ties of key 1 decided by key 2 (descending key 1); rows already in order,
// with and without a key 2.
TEST(SortRows, LargeBlockMovesWholeRecords) {
  const uint32_t n = 40000;
  struct Input {
    const char* what;
    int32_t (*key)(uint32_t i, std::mt19937& random);
    bool descending;
    bool secondKey;
  } inputs[] = {
      {"spread", [](uint32_t, std::mt19937& r) { return static_cast<int32_t>(r()); }, false, false},
      {"3000 values", [](uint32_t, std::mt19937& r) { return static_cast<int32_t>(r() % 3000) - 1500; },
       false, false},
      {"two values", [](uint32_t, std::mt19937& r) { return static_cast<int32_t>(r() % 2); }, false, false},
      {"ties by key 2", [](uint32_t, std::mt19937& r) { return static_cast<int32_t>(r() % 20000); }, true,
       true},
      {"in order", [](uint32_t i, std::mt19937&) { return static_cast<int32_t>(i) - 20000; }, false, false},
      {"in order, key 2", [](uint32_t i, std::mt19937&) { return static_cast<int32_t>(i / 2); }, false,
       true},
  };
  for (const Input& in : inputs) {
    Table t(LCS_OWNERDEF | LCS_MULTIROW);
    t.Columns({4, 4, 4, 244});
    t.Typed(0, LCT_INT4);
    t.Typed(1, LCT_UINT4);
    t.Typed(2, LCT_INT4);
    SetColumnStyle(t.cols, 0, LCCS_SORTKEY1 | (in.descending ? LCCS_SORTDES : 0), t.env, nullptr);
    if (in.secondKey) SetColumnStyle(t.cols, 2, LCCS_SORTKEY2, t.env, nullptr);
    std::mt19937 random(5);
    const uint32_t keyAt = ColumnAt(t.cols, 0)->offset, seqAt = ColumnAt(t.cols, 1)->offset,
                   key2At = ColumnAt(t.cols, 2)->offset, fillAt = ColumnAt(t.cols, 3)->offset;
    for (uint32_t r = 0; r < n; ++r) {
      ASSERT_EQ(InsertEmptyRow(t.rows, t.cols.count, r), 0);
      uint8_t* record = RowRecord(t.rows, r);
      WriteUInt32(record + keyAt, static_cast<uint32_t>(in.key(r, random)));
      WriteUInt32(record + seqAt, r);
      WriteUInt32(record + key2At, in.secondKey ? random() % 4 : 0);
      for (uint32_t i = 0; i < 244; ++i) record[fillAt + i] = static_cast<uint8_t>(r * 31 + i);
      SetRowMark(t.rows, r, r % 7 == 0);
      SetRowAttributeNumber(t.rows, r, r + 1);
    }
    ASSERT_GT(uint64_t{n} * t.rows.recordLength, uint64_t{8} << 20);
    ByteBlock work;
    ASSERT_EQ(ReserveSortWork(t.rows, work), 0);
    int32_t tracked = 12345;
    SortRowBlock(t.cols, t.rows, work, &tracked);
    EXPECT_EQ(ReadUInt32(RowRecord(t.rows, static_cast<uint32_t>(tracked)) + seqAt), 12345u) << in.what;
    std::vector<bool> seen(n);
    for (uint32_t r = 0; r < n; ++r) {
      const uint8_t* record = RowRecord(t.rows, r);
      const uint32_t seq = ReadUInt32(record + seqAt);
      ASSERT_LT(seq, n) << in.what;
      seen[seq] = true;
      ASSERT_EQ(IsRowMarked(t.rows, r), seq % 7 == 0) << in.what << " row " << r;
      ASSERT_EQ(RowAttributeNumber(t.rows, r), seq + 1) << in.what << " row " << r;
      for (uint32_t i = 0; i < 244; ++i)
        ASSERT_EQ(record[fillAt + i], static_cast<uint8_t>(seq * 31 + i)) << in.what << " row " << r;
      if (r == 0) continue;
      const uint8_t* before = RowRecord(t.rows, r - 1);
      auto field = [](const uint8_t* rec, uint32_t at) { return static_cast<int32_t>(ReadUInt32(rec + at)); };
      const int32_t k1 = field(record, keyAt), b1 = field(before, keyAt);
      if (in.descending) ASSERT_GE(b1, k1) << in.what << " row " << r;
      else ASSERT_LE(b1, k1) << in.what << " row " << r;
      if (b1 != k1) continue;
      ASSERT_LE(field(before, key2At), field(record, key2At)) << in.what << " row " << r;
      if (field(before, key2At) == field(record, key2At))
        ASSERT_LT(ReadUInt32(before + seqAt), seq) << in.what << " row " << r;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), n) << in.what;
    for (uint32_t r = 0; r < n; ++r) SetRowAttributeNumber(t.rows, r, 0);
  }
}

// The first lambda builds the table and the second is the operation under test, which returns its
// status. A failed reservation leaves before SortRowBlock is called, so no row has moved at that
// point.
TEST(SortRows, NoMemoryChangesNothing) {
  testing::ExpectEveryAllocationFailureChangesNothing(
      [](Table& t) {
        t.Columns({4, 2});
        t.Typed(0, LCT_INT4);
        SetColumnStyle(t.cols, 0, LCCS_SORTKEY1 | LCCS_SORTDES, t.env, nullptr);
        t.Rows(30);
      },
      [](Table& t) {
        ByteBlock work;
        if (const int32_t reserved = ReserveSortWork(t.rows, work)) return reserved;
        SortRowBlock(t.cols, t.rows, work, nullptr);
        return 0;
      });
}

TEST(SortKeys, AssignmentKeepsOneColumnPerSlot) {
  Table t;
  t.Columns({4, 4, 4, 4});
  // A slot holds the column index plus one, and 0 means empty: column 1 on key 2 and column 2 on
  // key 3 read as 0, 2, 3.
  auto slots = [&] {
    return std::vector<uint16_t>(t.cols.sortKeySlots, t.cols.sortKeySlots + 3);
  };
  // The key is recorded twice, in the slot array and in the column's style bits. The test reads
  // both after a change because they must agree.
  auto keyBits = [&](uint32_t c) { return ColumnAt(t.cols, c)->style & LCCSMASK_SORTKEY; };
  bool sort = false;
  // Keys are numbered 1 to 3, so 0 and 4 are refused.
  EXPECT_EQ(AssignSortKey(t.cols, 0, 0, true, &sort), LCERR_FAIL);
  EXPECT_EQ(AssignSortKey(t.cols, 0, 4, true, &sort), LCERR_FAIL);
  ASSERT_EQ(AssignSortKey(t.cols, 1, 2, true, &sort), 0);
  EXPECT_TRUE(sort);
  ASSERT_EQ(AssignSortKey(t.cols, 2, 3, true, &sort), 0);
  EXPECT_EQ(slots(), (std::vector<uint16_t>{0, 2, 3}));
  EXPECT_EQ(keyBits(1), LCCS_SORTKEY2);
  EXPECT_EQ(keyBits(2), LCCS_SORTKEY3);
  // Key 1 taken by the column of key 2: slot 2 empties, key 3 stays in its slot.
  ASSERT_EQ(AssignSortKey(t.cols, 1, 1, true, &sort), 0);
  EXPECT_TRUE(sort);
  EXPECT_EQ(slots(), (std::vector<uint16_t>{2, 0, 3}));
  EXPECT_EQ(keyBits(1), LCCS_SORTKEY1);
  // Only an unbroken run of filled slots starting at slot 1 counts as active keys.
  EXPECT_EQ(SortKeyIndexOf(t.cols, 2), 0) << "key 3 takes no part while slot 2 is empty";
  // The same column again: nothing changes and nothing sorts.
  ASSERT_EQ(AssignSortKey(t.cols, 1, 1, true, &sort), 0);
  EXPECT_FALSE(sort);
  // Another column for key 1: the former one loses its bits.
  ASSERT_EQ(AssignSortKey(t.cols, 3, 1, true, &sort), 0);
  EXPECT_EQ(keyBits(1), 0);
  EXPECT_EQ(keyBits(3), LCCS_SORTKEY1);
  // A column past the last empties the slot; its former column loses its bits; no sort.
  ASSERT_EQ(AssignSortKey(t.cols, 9, 3, true, &sort), 0);
  EXPECT_FALSE(sort);
  // Column 3 stays on key 1 and reads as 4. Index 9 is past the four columns, so it empties slot 3
  // instead of failing.
  EXPECT_EQ(slots(), (std::vector<uint16_t>{4, 0, 0}));
  EXPECT_EQ(keyBits(2), 0);
  // Where keys are not allowed (the virtual memory model) a valid column only empties the slot.
  ASSERT_EQ(AssignSortKey(t.cols, 0, 1, false, &sort), 0);
  EXPECT_FALSE(sort);
  EXPECT_EQ(slots(), (std::vector<uint16_t>{0, 0, 0}));
  EXPECT_EQ(keyBits(3), 0);
}

TEST(SortKeys, DirectionAndCaseRuleOfAKey) {
  Table t;
  t.Columns({4, 4});
  // Giving the column the key bit also fills slot 1, which is why the calls for key 1 below
  // succeed without AssignSortKey.
  SetColumnStyle(t.cols, 1, LCCS_SORTKEY1, t.env, nullptr);
  bool changed = true;
  EXPECT_EQ(SetSortKeyStyle(t.cols, 2, LCCS_SORTDES, true, &changed), LCERR_FAIL) << "slot 2 empty";
  EXPECT_EQ(SetSortKeyStyle(t.cols, 0, LCCS_SORTDES, true, &changed), LCERR_FAIL);
  ASSERT_EQ(SetSortKeyStyle(t.cols, 1, LCCS_SORTDES, true, &changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(IsSortAscending(t.cols, 1), 0);
  ASSERT_EQ(SetSortKeyStyle(t.cols, 1, LCCS_SORTDES, true, &changed), 0);
  // The flag was true after the call before, so this shows that it is also written when nothing
  // changes.
  EXPECT_FALSE(changed) << "unchanged direction";
  ASSERT_EQ(SetSortKeyStyle(t.cols, 1, LCCS_SORTCASEI, true, &changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(IsSortCaseInsensitive(t.cols, 1), 1);
}

// The 64-bit key images order every pair of random fields as the row comparison does.
TEST(SortRows, KeyImagesAgreeWithTheComparison) {
  const uint16_t types[] = {LCT_INT1, LCT_CHAR, LCT_UINT1, LCT_SQLINT1, LCT_SQLBIT, LCT_INT2,
                            LCT_SQLINT2, LCT_UINT2, LCT_INT4, LCT_SQLINT4, LCT_CHECKBOX, LCT_UINT4,
                            LCT_REAL4, LCT_REAL8, LCT_SQLFLT8, LCT_SQLMONEY, LCT_SQLDATETIME,
                            LCT_FILEDATE, LCT_FILETIME, LCT_CDATETIME, LCT_BITMAP};
  std::mt19937 random(5);
  for (uint16_t type : types) {
    for (bool descending : {false, true}) {
      Keyed t;
      t.Make(type, TypeDataSize(type) != 0 ? TypeDataSize(type) : 4);
      SetColumnStyle(t.cols, 0, static_cast<uint16_t>(LCCS_SORTKEY1 | (descending ? LCCS_SORTDES : 0)),
                     t.env, nullptr);
      const KeyImage key = PrepareKeyImage(t.cols);
      ASSERT_TRUE(key.available) << type;
      t.Append(Bytes(t.keyLength), 0);
      t.Append(Bytes(t.keyLength), 1);
      const uint32_t offset = ColumnAt(t.cols, 0)->offset;
      for (int i = 0; i < 400; ++i) {
        Bytes a(t.keyLength), b(t.keyLength);
        for (auto& x : a) x = static_cast<uint8_t>(random() % 4 == 0 ? 0 : random());
        b = a;
        for (auto& x : b)
          if (random() % 3 == 0) x = static_cast<uint8_t>(random());
        if (type == LCT_CDATETIME)  // keep struct tm fields in a sane range for the arithmetic
          for (int f = 0; f < 9; ++f) {
            WriteUInt32(a.data() + 4 * f, static_cast<uint32_t>(random() % 4000) - 2000);
            WriteUInt32(b.data() + 4 * f, static_cast<uint32_t>(random() % 4000) - 2000);
          }
        std::memcpy(RowRecord(t.rows, 0) + offset, a.data(), t.keyLength);
        std::memcpy(RowRecord(t.rows, 1) + offset, b.data(), t.keyLength);
        uint64_t ia = 0, ib = 0;
        const bool hasA = KeyImageOf(key, RowRecord(t.rows, 0), &ia);
        const bool hasB = KeyImageOf(key, RowRecord(t.rows, 1), &ib);
        if (!hasA || !hasB) continue;  // a NaN has no image
        const int c = CompareRows(t.cols, t.rows, RowRecord(t.rows, 0), RowRecord(t.rows, 1));
        const int ci = ia < ib ? -1 : ia > ib ? 1 : 0;
        ASSERT_EQ((c > 0) - (c < 0), ci) << "type " << type << (descending ? " descending" : "");
        // Read together, the records give the same images.
        uint64_t both[2] = {};
        ASSERT_TRUE(KeyImagesOf(key, RowRecord(t.rows, 0), t.rows.recordLength, 2, both)) << type;
        ASSERT_EQ(both[0], ia) << "type " << type;
        ASSERT_EQ(both[1], ib) << "type " << type;
      }
    }
  }
}

// A NaN in a real key has no image: the rows are then sorted record by record, and still come
// out a permutation with the numbers in order around it.
TEST(SortRows, RealKeyWithNaN) {
  Keyed t;
  t.Make(LCT_REAL8, 8);
  SetColumnStyle(t.cols, 0, LCCS_SORTKEY1, t.env, nullptr);
  // The NaN stands between ordinary numbers, and the two zeros have different bits but equal
  // values.
  const double values[] = {3, 1, std::numeric_limits<double>::quiet_NaN(), 2, -0.0, 0.0};
  for (uint32_t i = 0; i < 6; ++i) t.Append(R8(values[i]), i);
  ASSERT_EQ(t.Sort(), 0);
  std::vector<uint32_t> seqs;
  for (uint32_t r = 0; r < 6; ++r) seqs.push_back(t.Seq(r));
  std::vector<uint32_t> sorted = seqs;
  std::sort(sorted.begin(), sorted.end());
  // Sorting the sequence numbers makes this a check that each of the six rows is still there once,
  // wherever the NaN landed.
  EXPECT_EQ(sorted, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace lattice
