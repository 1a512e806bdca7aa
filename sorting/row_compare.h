// Comparing rows by the sort keys, the sorted position of a record, and the sort key slot
// queries. The slots are ColumnStorage::sortKeySlots (1-based column numbers, 0 = empty);
// slot 1 empty means unsorted, and a comparison stops at the first empty slot.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/storage.h"

namespace lattice {

// Compares two row records by keys 1 to 3: negative when a sorts before b, 0 when equal. Only
// the sign is meaningful.
int CompareRows(const ColumnStorage& cs, const RowStorage& rows, const uint8_t* a,
                const uint8_t* b) noexcept;
// The same for data parts (no prefix), as LCM_INSERTROW receives them.
int CompareRowData(const ColumnStorage& cs, const RowStorage& rows, const uint8_t* a,
                   const uint8_t* b) noexcept;

// Binary search among the rows for a record (prefix included): the index it belongs at; a
// record equal to a row goes before it. 0 without rows.
uint32_t FindSortedPosition(const ColumnStorage& cs, const RowStorage& rows,
                            const uint8_t* record) noexcept;
// The same for a data part (LCM_INSERTROW with data while sort key 1 is set).
uint32_t FindSortedPositionOfData(const ColumnStorage& cs, const RowStorage& rows,
                                  const uint8_t* data) noexcept;
// Moves row r to its sorted place among the other rows (LCM_SETROW, LCM_SETCELL in a key
// column) and answers its new index; the record keeps its prefix and attribute record. r
// itself when r is not a row.
uint32_t ResortRow(const ColumnStorage& cs, RowStorage& rows, uint32_t r) noexcept;

// Key 1 as one unsigned 64-bit number per record, for sorting: image(a) < image(b) exactly
// when key 1 alone sorts a before b, and equal images mean key 1 is equal (direction included).
// Text keys have no such image.
struct KeyImage {
  bool available = false;
  uint16_t type = 0;
  uint32_t offset = 0;     // of the field in the record (prefix included)
  bool descending = false;
  bool constant = false;   // the key compares every pair equal (no type, bitmaps, short field)
};
KeyImage PrepareKeyImage(const ColumnStorage& cs) noexcept;
// The image of a record; false when the value has none (a NaN real, which compares equal to
// everything).
bool KeyImageOf(const KeyImage& key, const uint8_t* record, uint64_t* image) noexcept;
// The images of count records, stride bytes apart from first, the same as KeyImageOf's, with
// the type's reading chosen once; false when one has none.
bool KeyImagesOf(const KeyImage& key, const uint8_t* first, size_t stride, uint32_t count,
                 uint64_t* images) noexcept;

// 1, 2 or 3 when column c stands in that slot (slots after an empty one do not count), else 0.
int SortKeyIndexOf(const ColumnStorage& cs, uint32_t c) noexcept;
// LCM_GETSORTCOLUMN: the column of key 1, LCERR_NONE when slot 1 is empty.
int32_t GetSortColumn(const ColumnStorage& cs) noexcept;
// LCM_GETSORTKEY: the column of key n; LCERR_NONE when empty; LCERR_FAIL for n outside 1..3.
int32_t GetSortKey(const ColumnStorage& cs, int32_t n) noexcept;
// LCM_ISSORTASCENDING (n = 0 counts as 1) and LCM_ISSORTCASEI: 1 or 0; LCERR_FAIL when n is
// out of range or slot n is empty.
int32_t IsSortAscending(const ColumnStorage& cs, int32_t n) noexcept;
int32_t IsSortCaseInsensitive(const ColumnStorage& cs, int32_t n) noexcept;

}  // namespace lattice
