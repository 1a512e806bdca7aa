/*
 * Orders row records by up to three key columns and turns the first key into numbers that sort the
 * same way. Comparisons and binary searches run through CompareKeyed, which walks the key slots
 * and leaves each field to CompareField. The image functions are a second reading of the same
 * ordering rules, so a change to how a type compares must be made in CompareField, KeyImageOf and
 * KeyImagesOf alike, or a sorted block and a later search in it would disagree. Nothing is kept
 * between calls; the column and row storage passed in hold the state, and ResortRow is what
 * changes it.
 */
#include "sorting/row_compare.h"

#include <cstring>

#include "lattice_defs.h"
#include "model/column_store.h"
#include "model/row_store.h"
#include "values/types.h"

namespace lattice {

namespace {

// Uses < alone, in both directions, so a NaN, for which both tests are false, comes out equal to
// everything.
template <typename T>
int Order(T a, T b) noexcept {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Folds A to Z only; bytes outside ASCII keep their value, whatever the locale.
int FoldCase(uint8_t ch) noexcept { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; }

// Text in a field of n bytes, ending at a NUL or at the end of the field.
int CompareText(const uint8_t* a, const uint8_t* b, uint32_t n, bool caseless) noexcept {
  // Bytes compare unsigned, so those from 0x80 up sort after ASCII. A shorter text sorts first
  // because its NUL is less than any other byte: "ab" against "abc" ends at 0 < 'c'.
  for (uint32_t i = 0; i < n; ++i) {
    const int ca = caseless ? FoldCase(a[i]) : a[i];
    const int cb = caseless ? FoldCase(b[i]) : b[i];
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both texts end here; leftover bytes behind the NUL must not affect the order.
    if (ca == 0) return 0;
  }
  return 0;
}

// Days from 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) noexcept {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end of its year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to get the floor: y = -1 gives
  // era -1 and year 399 of that era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

// Seconds of a struct tm's calendar fields, normalised the way mktime normalises them (months
// past 11 carry into the years, days and times may run over), without the local time zone:
// the difference of two values is the same in every zone and for every year.
int64_t CalendarSeconds(const uint8_t* p) noexcept {
  // struct tm: sec, min, hour, mday, mon, year, ... as 32-bit fields.
  const int64_t sec = ReadInt32(p), min = ReadInt32(p + 4), hour = ReadInt32(p + 8);
  const int64_t mday = ReadInt32(p + 12);
  int64_t month = ReadInt32(p + 16);
  int64_t year = int64_t{ReadInt32(p + 20)} + 1900;
  // Month 14 carries 1 and leaves 2; month -1 carries -1 and leaves 11, December of the year
  // before. The month passed on is thus in 1..12, as DaysFromCivil requires.
  const int64_t carry = month >= 0 ? month / 12 : -((11 - month) / 12);  // floor(month / 12)
  year += carry;
  month -= carry * 12;
  // Taking day 1 of the month and adding mday - 1 lets the day run over: mday 0 is the last day of
  // the month before.
  const int64_t days = DaysFromCivil(year, month + 1, 1) + mday - 1;
  return days * 86400 + hour * 3600 + min * 60 + sec;
}

int CompareField(uint16_t type, uint32_t length, const uint8_t* a, const uint8_t* b,
                 bool caseless) noexcept {
  // A field shorter than its type's size is never read past its end.
  const uint16_t fixed = TypeDataSize(type);
  // Equality here sends the decision to the next key. Types for which TypeDataSize answers 0 pass
  // this test, and the text cases below bound themselves by length.
  if (fixed != 0 && length < fixed) return 0;
  switch (type) {
    case LCT_ZSTRING:
    case LCT_SQLCHAR:
      return CompareText(a, b, length, caseless);
    case LCT_SQLVARCHAR:
      // The first byte of the field is not part of the compared text, so a field of one byte or
      // none has nothing to compare.
      return length > 1 ? CompareText(a + 1, b + 1, length - 1, caseless) : 0;
    case LCT_INT1:
    case LCT_CHAR:
      return Order(ReadInt8(a), ReadInt8(b));
    case LCT_SQLINT1:
    case LCT_UINT1:
      return Order(a[0], b[0]);
    case LCT_SQLBIT:
      // Bits other than the lowest are ignored, so 1 and 3 are equal.
      return Order(a[0] & 1, b[0] & 1);
    case LCT_INT2:
    case LCT_SQLINT2:
      return Order(ReadInt16(a), ReadInt16(b));
    case LCT_UINT2:
      return Order(ReadUInt16(a), ReadUInt16(b));
    case LCT_INT4:
    case LCT_SQLINT4:
    case LCT_CHECKBOX:
      return Order(ReadInt32(a), ReadInt32(b));
    case LCT_UINT4:
      return Order(ReadUInt32(a), ReadUInt32(b));
    case LCT_REAL4:
      return Order(ReadReal4(a), ReadReal4(b));
    case LCT_REAL8:
    case LCT_SQLFLT8:
      return Order(ReadReal8(a), ReadReal8(b));
    case LCT_SQLMONEY:
    case LCT_SQLDATETIME: {
      // The first word is signed and decides; the second is unsigned and matters only when the
      // first words are equal.
      const int high = Order(ReadInt32(a), ReadInt32(b));
      return high != 0 ? high : Order(ReadUInt32(a + 4), ReadUInt32(b + 4));
    }
    case LCT_FILEDATE: {
      const uint16_t da = ReadUInt16(a), db = ReadUInt16(b);
      // The parts are compared from the most significant down, and the first difference decides.
      if (int c = Order(LC_FILEDATE_YEAR(da), LC_FILEDATE_YEAR(db))) return c;
      if (int c = Order(LC_FILEDATE_MONTH(da), LC_FILEDATE_MONTH(db))) return c;
      return Order(LC_FILEDATE_DAY(da), LC_FILEDATE_DAY(db));
    }
    case LCT_FILETIME: {
      const uint16_t ta = ReadUInt16(a), tb = ReadUInt16(b);
      if (int c = Order(LC_FILETIME_HOUR(ta), LC_FILETIME_HOUR(tb))) return c;
      if (int c = Order(LC_FILETIME_MIN(ta), LC_FILETIME_MIN(tb))) return c;
      return Order(LC_FILETIME_SEC(ta), LC_FILETIME_SEC(tb));
    }
    case LCT_CDATETIME:
      return Order(CalendarSeconds(a), CalendarSeconds(b));
    default:
      return 0;
  }
}

// a and b address their records `aSkip` and `bSkip` bytes in (the prefix for data parts).
int CompareKeyed(const ColumnStorage& cs, const uint8_t* a, uint32_t aSkip, const uint8_t* b,
                 uint32_t bSkip) noexcept {
  for (uint16_t slot : cs.sortKeySlots) {
    // Must come before the lookup, since slot - 1u would wrap to a huge column index.
    if (slot == 0) break;
    const ColumnRecord* col = ColumnAt(cs, slot - 1u);
    if (col == nullptr) break;
    // Column offsets count from the start of the whole record. With a prefix of 8, a field at
    // offset 12 lies at byte 4 of a data part; the offset must not be less than the skip.
    const uint8_t* fa = a + (col->offset - aSkip);
    const uint8_t* fb = b + (col->offset - bSkip);
    // Exchanging the fields reverses this key alone; equal fields still compare equal and later
    // keys keep their own direction.
    if (col->style & LCCS_SORTDES) {
      const uint8_t* swap = fa;
      fa = fb;
      fb = swap;
    }
    const int c = CompareField(col->type, col->length, fa, fb, (col->style & LCCS_SORTCASEI) != 0);
    if (c != 0) return c;
  }
  return 0;
}

// Binary search over `count` rows, row i being the record RowRecord(index(i)).
template <typename Index>
uint32_t SearchPosition(const ColumnStorage& cs, const RowStorage& rows, const uint8_t* probe,
                        uint32_t probeSkip, uint32_t count, Index index) noexcept {
  // The rows must already be in key order, or the halving discards the wrong side.
  if (count == 0) return 0;
  int64_t lo = 0, hi = int64_t{count} - 1;
  while (lo <= hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    const int c = CompareKeyed(cs, probe, probeSkip,
                               RowRecord(rows, index(static_cast<uint32_t>(mid))), 0);
    // Stops at whichever equal row is probed first, not the first of its run: keys 1, 3, 3, 3, 5
    // with probe 3 give index 2.
    if (c == 0) return static_cast<uint32_t>(mid);
    if (c < 0) {
      if (mid == 0) return 0;
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  // All rows before lo sort before the probe and those from lo on after it. Keys 10, 20, 30 with
  // probe 25 give 2; a probe beyond the last row gives count.
  return static_cast<uint32_t>(lo);
}

// Two's-complement to an unsigned number of the same order.
uint64_t SignedImage(int64_t v) noexcept { return static_cast<uint64_t>(v) ^ (uint64_t{1} << 63); }

// IEEE bits to an unsigned number of the same order; -0 and +0 equal; false for NaN.
bool RealImage(double v, uint64_t* image) noexcept {
  if (v != v) return false;
  // Replaces -0 by +0, whose bits differ although the values compare equal.
  if (v == 0) v = 0;
  uint64_t bits;
  // Larger magnitudes have larger bits, so negatives are inverted and the others get the top bit
  // set: -2.0 becomes 0x3FFFFFFFFFFFFFFF, -1.0 0x400FFFFFFFFFFFFF and 1.0 0xBFF0000000000000.
  std::memcpy(&bits, &v, sizeof bits);
  *image = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
  return true;
}

}  // namespace

KeyImage PrepareKeyImage(const ColumnStorage& cs) noexcept {
  KeyImage key;
  // With slot 1 empty the index wraps to UINT32_MAX; the slot test below rejects that case
  // whatever the lookup answers.
  const ColumnRecord* col = ColumnAt(cs, cs.sortKeySlots[0] - 1u);
  if (cs.sortKeySlots[0] == 0 || col == nullptr) return key;
  key.type = col->type;
  key.offset = col->offset;
  key.descending = (col->style & LCCS_SORTDES) != 0;
  const uint16_t fixed = TypeDataSize(col->type);
  switch (col->type) {
    case LCT_ZSTRING:
    case LCT_SQLCHAR:
    case LCT_SQLVARCHAR:
      // Returns before available is set, which tells the caller to compare records instead.
      return key;
    default:
      break;
  }
  key.available = true;
  // Matches the cases where CompareField answers 0 for every pair, so all rows get one image and
  // later keys decide.
  key.constant = fixed == 0 || col->length < fixed;
  return key;
}

bool KeyImageOf(const KeyImage& key, const uint8_t* record, uint64_t* image) noexcept {
  const uint8_t* f = record + key.offset;
  uint64_t v = 0;
  if (!key.constant) {
    switch (key.type) {
      // Flipping the sign bit puts negatives first: -1 becomes 0x7FFFFFFFFFFFFFFF and 0 becomes
      // 0x8000000000000000.
      case LCT_INT1: case LCT_CHAR: v = SignedImage(ReadInt8(f)); break;
      case LCT_SQLINT1: case LCT_UINT1: v = f[0]; break;
      case LCT_SQLBIT: v = f[0] & 1; break;
      case LCT_INT2: case LCT_SQLINT2: v = SignedImage(ReadInt16(f)); break;
      case LCT_UINT2: v = ReadUInt16(f); break;
      case LCT_INT4: case LCT_SQLINT4: case LCT_CHECKBOX: v = SignedImage(ReadInt32(f)); break;
      case LCT_UINT4: v = ReadUInt32(f); break;
      case LCT_REAL4:
        if (!RealImage(ReadReal4(f), &v)) return false;
        break;
      case LCT_REAL8:
      case LCT_SQLFLT8:
        if (!RealImage(ReadReal8(f), &v)) return false;
        break;
      case LCT_SQLMONEY:
      case LCT_SQLDATETIME:
        // The high word signed, then the low word unsigned.
        v = ((uint64_t{ReadUInt32(f)} << 32) | ReadUInt32(f + 4)) ^ (uint64_t{1} << 63);
        break;
      case LCT_FILEDATE: {
        const uint16_t d = ReadUInt16(f);
        // Each part gets its own bit range, so one comparison of the whole number ranks year, then
        // month, then day.
        v = (uint64_t{LC_FILEDATE_YEAR(d)} << 32) | (uint64_t{LC_FILEDATE_MONTH(d)} << 16) |
            LC_FILEDATE_DAY(d);
        break;
      }
      case LCT_FILETIME: {
        const uint16_t t = ReadUInt16(f);
        v = (uint64_t{LC_FILETIME_HOUR(t)} << 32) | (uint64_t{LC_FILETIME_MIN(t)} << 16) |
            LC_FILETIME_SEC(t);
        break;
      }
      case LCT_CDATETIME: v = SignedImage(CalendarSeconds(f)); break;
      default: v = 0; break;
    }
  }
  *image = key.descending ? ~v : v;
  return true;
}

namespace {

template <typename Read>
void FillImages(const uint8_t* f, size_t stride, uint32_t count, uint64_t flip, uint64_t* images,
                Read read) noexcept {
  for (uint32_t i = 0; i < count; ++i, f += stride) images[i] = read(f) ^ flip;
}

}  // namespace

bool KeyImagesOf(const KeyImage& key, const uint8_t* first, size_t stride, uint32_t count,
                 uint64_t* images) noexcept {
  // XOR with all ones equals the ~v of KeyImageOf and reverses the order: 3 and 5 become numbers
  // ending in FC and FA.
  const uint64_t flip = key.descending ? ~uint64_t{0} : 0;
  const uint8_t* f = first + key.offset;
  // Constant keys are routed through a value that must stay distinct from the type codes, so that
  // their fields are never read.
  switch (key.constant ? uint16_t{0xFFFF} : key.type) {
    case 0xFFFF:
      for (uint32_t i = 0; i < count; ++i) images[i] = flip;
      return true;
    case LCT_INT1: case LCT_CHAR:
      FillImages(f, stride, count, flip, images, [](const uint8_t* p) { return SignedImage(ReadInt8(p)); });
      return true;
    case LCT_SQLINT1: case LCT_UINT1:
      FillImages(f, stride, count, flip, images, [](const uint8_t* p) { return uint64_t{p[0]}; });
      return true;
    case LCT_INT2: case LCT_SQLINT2:
      FillImages(f, stride, count, flip, images, [](const uint8_t* p) { return SignedImage(ReadInt16(p)); });
      return true;
    case LCT_UINT2:
      FillImages(f, stride, count, flip, images, [](const uint8_t* p) { return uint64_t{ReadUInt16(p)}; });
      return true;
    case LCT_INT4: case LCT_SQLINT4: case LCT_CHECKBOX:
      FillImages(f, stride, count, flip, images, [](const uint8_t* p) { return SignedImage(ReadInt32(p)); });
      return true;
    case LCT_UINT4:
      FillImages(f, stride, count, flip, images, [](const uint8_t* p) { return uint64_t{ReadUInt32(p)}; });
      return true;
    case LCT_SQLMONEY: case LCT_SQLDATETIME:
      FillImages(f, stride, count, flip, images, [](const uint8_t* p) {
        return ((uint64_t{ReadUInt32(p)} << 32) | ReadUInt32(p + 4)) ^ (uint64_t{1} << 63);
      });
      return true;
    default:
      // Takes the remaining types one by one; KeyImageOf adds the field offset itself, hence first
      // and not f. On false, the images before the failing record have already been written.
      for (uint32_t i = 0; i < count; ++i)
        if (!KeyImageOf(key, first + i * stride, &images[i])) return false;
      return true;
  }
}

int CompareRows(const ColumnStorage& cs, const RowStorage&, const uint8_t* a,
                const uint8_t* b) noexcept {
  return CompareKeyed(cs, a, 0, b, 0);
}

int CompareRowData(const ColumnStorage& cs, const RowStorage& rows, const uint8_t* a,
                   const uint8_t* b) noexcept {
  return CompareKeyed(cs, a, rows.prefixSize, b, rows.prefixSize);
}

uint32_t FindSortedPosition(const ColumnStorage& cs, const RowStorage& rows,
                            const uint8_t* record) noexcept {
  return SearchPosition(cs, rows, record, 0, rows.count, [](uint32_t i) { return i; });
}

uint32_t FindSortedPositionOfData(const ColumnStorage& cs, const RowStorage& rows,
                                  const uint8_t* data) noexcept {
  return SearchPosition(cs, rows, data, rows.prefixSize, rows.count, [](uint32_t i) { return i; });
}

uint32_t ResortRow(const ColumnStorage& cs, RowStorage& rows, uint32_t r) noexcept {
  // Checked before rows.count - 1 is formed, which would wrap without rows.
  const uint8_t* record = RowRecord(rows, r);
  if (record == nullptr) return r;
  // Searches the other rows as if r were taken out, because its changed key may break the order
  // there. With 5 rows and r = 1, indices 0 to 3 stand for rows 0, 2, 3, 4, and the answer 3
  // places the record between old rows 3 and 4.
  const uint32_t p = SearchPosition(cs, rows, record, 0, rows.count - 1,
                                    [r](uint32_t i) { return i < r ? i : i + 1; });
  RelocateRow(rows, r, p);
  return p;
}

int SortKeyIndexOf(const ColumnStorage& cs, uint32_t c) noexcept {
  const uint32_t self = c + 1;
  if (cs.sortKeySlots[0] == 0) return 0;
  if (cs.sortKeySlots[0] == self) return 1;
  // An empty slot hides those after it, as in CompareKeyed: with slots 4, 0, 7, column 6 is no
  // sort key.
  if (cs.sortKeySlots[1] == 0) return 0;
  if (cs.sortKeySlots[1] == self) return 2;
  if (cs.sortKeySlots[2] == self) return 3;
  return 0;
}

int32_t GetSortColumn(const ColumnStorage& cs) noexcept { return GetSortKey(cs, 1); }

int32_t GetSortKey(const ColumnStorage& cs, int32_t n) noexcept {
  // Keeps the array index below within the three slots.
  if (n < 1 || n > 3) return LCERR_FAIL;
  const uint16_t slot = cs.sortKeySlots[n - 1];
  return slot == 0 ? LCERR_NONE : slot - 1;
}

int32_t IsSortAscending(const ColumnStorage& cs, int32_t n) noexcept {
  if (n == 0) n = 1;
  if (n < 1 || n > 3) return LCERR_FAIL;
  const ColumnRecord* col = ColumnAt(cs, cs.sortKeySlots[n - 1] - 1u);
  if (cs.sortKeySlots[n - 1] == 0 || col == nullptr) return LCERR_FAIL;
  return (col->style & LCCS_SORTDES) ? 0 : 1;
}

int32_t IsSortCaseInsensitive(const ColumnStorage& cs, int32_t n) noexcept {
  // Here n = 0 is refused, where IsSortAscending takes it as key 1.
  if (n < 1 || n > 3) return LCERR_FAIL;
  const ColumnRecord* col = ColumnAt(cs, cs.sortKeySlots[n - 1] - 1u);
  if (cs.sortKeySlots[n - 1] == 0 || col == nullptr) return LCERR_FAIL;
  return (col->style & LCCS_SORTCASEI) ? 1 : 0;
}

}  // namespace lattice
