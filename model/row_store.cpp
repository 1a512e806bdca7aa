/*
 * Keeps the rows as fixed-length records packed in one block, each made of a prefix (a selection
 * mark when the prefix is the wide one, then a 32-bit attribute number) followed by the row's
 * data. Row r starts at r times recordLength, so inserting, deleting and moving rows shift bytes,
 * and a record pointer holds only until the block next changes. Count and bytesInUse are updated
 * together with the block. Attribute numbers tie records to the style tables, which deletion and
 * copying keep in step. The position functions work on indices alone and run after the rows have
 * changed.
 */
#include "model/row_store.h"

#include <algorithm>
#include <cstring>

#include "model/column_store.h"
#include "model/record_table.h"
#include "model/row_attributes.h"

namespace lattice {

namespace {

// Makes the capacity hold `needed` bytes, growing by a quarter at least: appending n records
// reallocates O(log n) times, and the capacity stays below 1.25 times what is in use right
// after a growth. Falls back to the exact size when the larger block cannot be had.
bool GrowForRecords(RowStorage& rows, uint64_t needed) noexcept {
  const size_t capacity = rows.block.capacity();
  if (needed <= capacity) return true;
  if (needed > SIZE_MAX) return false;
  // The 4096 floor decides for small blocks: a first record of 40 bytes reserves 4096. Later the
  // quarter decides: capacity 8000 with 8040 needed gives 10000.
  const uint64_t geometric = std::max<uint64_t>({needed, uint64_t{capacity} + capacity / 4, 4096});
  if (rows.block.Reserve(static_cast<size_t>(geometric))) return true;
  return rows.block.Reserve(static_cast<size_t>(needed));
}

// The attribute number is the last part of the prefix, directly before the data. With the plain
// prefix the offset is 0; the wide prefix puts the selection word in front of it.
uint32_t AttributeOffset(const RowStorage& rows) noexcept {
  return rows.prefixSize >= LC_ROWPREFIX ? rows.prefixSize - LC_ROWPREFIX : 0;
}

}  // namespace

uint8_t* RowRecord(RowStorage& rows, uint32_t r) noexcept {
  if (r >= rows.count) return nullptr;
  return rows.block.data() + uint64_t{r} * rows.recordLength;
}

const uint8_t* RowRecord(const RowStorage& rows, uint32_t r) noexcept {
  if (r >= rows.count) return nullptr;
  return rows.block.data() + uint64_t{r} * rows.recordLength;
}

uint8_t* RowData(RowStorage& rows, uint32_t r) noexcept {
  uint8_t* record = RowRecord(rows, r);
  return record == nullptr ? nullptr : record + rows.prefixSize;
}

const uint8_t* RowData(const RowStorage& rows, uint32_t r) noexcept {
  const uint8_t* record = RowRecord(rows, r);
  return record == nullptr ? nullptr : record + rows.prefixSize;
}

// Without the wide prefix, byte 0 belongs to the attribute number, so the prefix size is tested
// before that byte is taken as a mark.
bool IsRowMarked(const RowStorage& rows, uint32_t r) noexcept {
  const uint8_t* record = RowRecord(rows, r);
  return record != nullptr && rows.prefixSize == LC_ROWPREFIX_MULTIROW && record[0] != 0;
}

void SetRowMark(RowStorage& rows, uint32_t r, bool marked) noexcept {
  uint8_t* record = RowRecord(rows, r);
  if (record != nullptr && rows.prefixSize == LC_ROWPREFIX_MULTIROW) record[0] = marked ? 1 : 0;
}

uint32_t RowAttributeNumber(const RowStorage& rows, uint32_t r) noexcept {
  return RecordAttributeNumber(rows, RowRecord(rows, r));
}

// A null record answers 0, the same as a row without attributes, so RowAttributeNumber can pass on
// an out-of-range row unchecked. The copy through memcpy works at any record alignment.
uint32_t RecordAttributeNumber(const RowStorage& rows, const uint8_t* record) noexcept {
  uint32_t number = 0;
  if (record != nullptr) std::memcpy(&number, record + AttributeOffset(rows), 4);
  return number;
}

// Only overwrites the number; a record that the old number named is not released here.
void SetRowAttributeNumber(RowStorage& rows, uint32_t r, uint32_t number) noexcept {
  uint8_t* record = RowRecord(rows, r);
  if (record != nullptr) std::memcpy(record + AttributeOffset(rows), &number, 4);
}

int32_t ReserveRowBytes(RowStorage& rows, uint64_t totalBytes) noexcept {
  if (totalBytes <= rows.block.capacity()) return 0;
  // Rounds up past the next 1024 boundary: 3000 becomes 3072, and an exact 2048 also becomes 3072.
  const uint64_t required = (totalBytes + 1024) / 1024 * 1024;
  if (required > SIZE_MAX || !rows.block.Reserve(static_cast<size_t>(required)))
    return LCERR_NOMEMORY;
  return 0;
}

// p may equal count, which appends. All checks and the allocation come before the first change, so
// a failure leaves the rows as they were.
int32_t InsertEmptyRow(RowStorage& rows, uint32_t columnCount, uint32_t p) noexcept {
  if (columnCount == 0 || rows.recordLength == 0) return LCERR_FAIL;
  if (p > rows.count) return LCERR_BADROW;
  const uint64_t record = rows.recordLength;
  const uint64_t needed = (uint64_t{rows.count} + 1) * record;
  // bytesInUse is 32 bits wide, which caps the whole block at UINT32_MAX bytes.
  if (needed > UINT32_MAX || !GrowForRecords(rows, needed)) return LCERR_NOMEMORY;
  rows.block.Resize(static_cast<size_t>(needed));
  uint8_t* base = rows.block.data();
  // With 5 rows of 20 bytes and p = 2, the 60 bytes at offset 40 move to offset 60. The ranges
  // overlap, hence memmove.
  std::memmove(base + (p + 1) * record, base + p * record, (rows.count - p) * record);
  // Clears the prefix too: otherwise the new row would keep the mark and attribute number of the
  // row that stood here, and two rows would own one attribute record.
  std::memset(base + p * record, 0, record);
  ++rows.count;
  rows.bytesInUse = static_cast<uint32_t>(needed);
  return 0;
}

// Null data clears the data part. The prefix is untouched either way, so mark and attributes
// survive a rewrite.
void WriteRowData(RowStorage& rows, uint32_t r, const void* data) noexcept {
  uint8_t* target = RowData(rows, r);
  if (target == nullptr) return;
  if (data != nullptr) std::memcpy(target, data, RowDataLength(rows));
  else std::memset(target, 0, RowDataLength(rows));
}

void ReadRowData(const RowStorage& rows, uint32_t r, void* out) noexcept {
  const uint8_t* source = RowData(rows, r);
  if (source != nullptr) std::memcpy(out, source, RowDataLength(rows));
}

int32_t DeleteRow(RowStorage& rows, uint32_t r) noexcept {
  if (r >= rows.count) return LCERR_BADROW;
  // The number has to be read and its records released before the move below overwrites the row.
  const uint32_t attributes = RowAttributeNumber(rows, r);
  if (attributes != 0) ReleaseRowAttributes(rows.tables, attributes);
  const uint64_t record = rows.recordLength;
  uint8_t* base = rows.block.data();
  std::memmove(base + r * record, base + (r + 1) * record, (rows.count - r - 1) * record);
  --rows.count;
  rows.bytesInUse = static_cast<uint32_t>(rows.count * record);
  if (rows.count == 0) rows.block.Free();
  else rows.block.Resize(rows.bytesInUse);  // zeroes the vacated record
  return 0;
}

// `to` is the row's final index, not an insertion point. Rotation needs no second buffer and
// carries the prefix along: from 4 to 1, rows 1 to 3 become 2 to 4.
int32_t RelocateRow(RowStorage& rows, uint32_t from, uint32_t to) noexcept {
  if (from >= rows.count || to >= rows.count) return LCERR_BADROW;
  if (from == to) return 0;
  const uint64_t record = rows.recordLength;
  uint8_t* base = rows.block.data();
  if (from > to) std::rotate(base + to * record, base + from * record, base + (from + 1) * record);
  else std::rotate(base + from * record, base + (from + 1) * record, base + (to + 1) * record);
  return 0;
}

// The answer is an insertion point: append gives count, while the last row gives count - 1, so the
// new row lands before it. An empty store answers 0 for both.
int32_t ResolveRowTarget(const RowStorage& rows, int32_t target) noexcept {
  if (target == LC_APPENDROW) return static_cast<int32_t>(rows.count);
  if (target == LC_LASTROW) return rows.count == 0 ? 0 : static_cast<int32_t>(rows.count - 1);
  if (target < 0 || static_cast<uint32_t>(target) >= rows.count) return LCERR_BADROW;
  return target;
}

int32_t CopyRow(RowStorage& rows, uint32_t columnCount, uint32_t s, uint32_t t) noexcept {
  if (s >= rows.count || t > rows.count) return LCERR_BADROW;
  if (columnCount == 0 || rows.recordLength == 0) return LCERR_FAIL;
  // Room for the record first, so that nothing fails once the attributes are copied.
  const uint64_t needed = (uint64_t{rows.count} + 1) * rows.recordLength;
  if (needed > UINT32_MAX || !GrowForRecords(rows, needed)) return LCERR_NOMEMORY;
  const uint32_t attributes = RowAttributeNumber(rows, s);
  uint32_t copy = 0;
  if (attributes != 0 && !DuplicateRowAttributes(rows.tables, attributes, &copy))
    return LCERR_NOMEMORY;
  // The result can be ignored: the row range, column count and record length were checked above,
  // and the capacity is already there.
  InsertEmptyRow(rows, columnCount, t);
  // The insertion pushes a source at or after t down by one: with s = 2 and t = 1 it is now row 3.
  const uint32_t from = s >= t ? s + 1 : s;
  std::memcpy(RowRecord(rows, t), RowRecord(rows, from), rows.recordLength);
  // The copied bytes include the source's number. Replacing it, with 0 if the source had none,
  // keeps each attribute record with one owner; the selection mark stays copied.
  SetRowAttributeNumber(rows, t, copy);
  return static_cast<int32_t>(t);
}

int32_t ChangeRowPrefix(RowStorage& rows, ColumnStorage& cs, uint32_t newPrefix) noexcept {
  if (newPrefix == rows.prefixSize) return 0;
  const uint64_t oldRecord = rows.recordLength;
  const uint64_t newRecord = oldRecord + newPrefix - rows.prefixSize;
  if (newRecord > kMaxRowRecordLength) return LCERR_TOOLARGE;
  const uint64_t newBytes = rows.count * newRecord;
  if (newBytes > UINT32_MAX) return LCERR_NOMEMORY;
  const uint64_t delta = newPrefix > rows.prefixSize ? newPrefix - rows.prefixSize
                                                     : rows.prefixSize - newPrefix;
  if (rows.count > 0) {
    if (newRecord > oldRecord) {
      if (ReserveRowBytes(rows, newBytes) != 0) return LCERR_NOMEMORY;
      rows.block.Resize(static_cast<size_t>(newBytes));
      uint8_t* base = rows.block.data();
      // Widening runs from the last row back, since each record moves up over space its successor
      // has left. With 20-byte records and delta 4, row 2 goes from offset 40 to 52, and bytes 48
      // to 51 are cleared as its unset mark.
      for (uint64_t i = rows.count; i-- > 0;) {
        std::memmove(base + i * newRecord + delta, base + i * oldRecord, oldRecord);
        std::memset(base + i * newRecord, 0, delta);
      }
    } else {
      uint8_t* base = rows.block.data();
      // Narrowing runs forward, dropping the first delta bytes of each record: from 24 to 20
      // bytes, row 1 moves from offset 28 to 20. The block shrinks only after the last move.
      for (uint64_t i = 0; i < rows.count; ++i)
        std::memmove(base + i * newRecord, base + i * oldRecord + delta, newRecord);
      rows.block.Resize(static_cast<size_t>(newBytes));
    }
  }
  rows.prefixSize = newPrefix;
  rows.bytesInUse = static_cast<uint32_t>(newBytes);
  RecomputeOffsets(cs, rows, 0);
  return 0;
}

void DeleteAllRows(RowStorage& rows) noexcept {
  rows.block.Free();
  rows.count = 0;
  rows.bytesInUse = 0;
  FreeRowTables(rows.tables);
  rows.selectors = SelectorState{};
}

// Looks at the data part alone; a mark or attributes on an all-zero row do not count as data.
bool LastRowHoldsData(const RowStorage& rows) noexcept {
  if (rows.count == 0) return false;
  const uint8_t* data = RowData(rows, rows.count - 1);
  for (uint32_t i = 0, n = RowDataLength(rows); i < n; ++i)
    if (data[i] != 0) return true;
  return false;
}

// count already includes the new row. The first row of an empty store shifts nothing; otherwise an
// insertion at 2 turns current row 3 into 4, so it stays on its record.
void AdjustAfterInsert(RowPositions& positions, uint32_t count, uint32_t p,
                       bool normalMemory) noexcept {
  if (count <= 1) return;
  const auto at = static_cast<int32_t>(p);
  if (positions.currentRow >= at) ++positions.currentRow;
  if (normalMemory && positions.topRow >= at) ++positions.topRow;
}

// count is the number of rows left. The result tells whether the current index changed, so it is
// false when the next row moves up into the deleted current row's index.
bool AdjustAfterDelete(RowPositions& positions, uint32_t count, uint32_t r,
                       bool normalMemory) noexcept {
  const int32_t before = positions.currentRow;
  if (count == 0) {
    positions = RowPositions{};
    return before != 0;
  }
  const auto at = static_cast<int32_t>(r);
  // The deleted row was the only one shown, so the view steps back to the row before it.
  if (normalMemory && positions.topRow == at && positions.bottomRow == at && at > 0)
    --positions.topRow;
  // Deleting the current row keeps its index unless it was the last: of 5 rows, deleting row 4
  // leaves 4 and the current row becomes 3.
  if (positions.currentRow > at ||
      (positions.currentRow == at && static_cast<uint32_t>(at) >= count))
    --positions.currentRow;
  return positions.currentRow != before;
}

}  // namespace lattice
