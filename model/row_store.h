// The row block: fixed-length row records back to back, each a prefix (selection word under
// LCS_MULTIROW, then the attribute number) followed by the column data.
//
// "Bytes in use" is always exactly count * recordLength; the block's capacity grows
// geometrically, so appending is amortised O(1) and inserting at a position is one memory move.
// Operations that can fail check and allocate first: an error means nothing changed.
//
// Vetoable notifications are the caller's; each operation here is one storage step that the
// caller runs after the parent agreed (LCM_MOVEROW asks LCN_ROWDELETING before calling
// RelocateRow, so a refusal changes nothing).
#pragma once
#include <cstddef>
#include <cstdint>

#include "lattice_defs.h"
#include "model/storage.h"

namespace lattice {

struct ColumnStorage;

// Prefix size for a window style.
inline uint32_t RowPrefixFor(uint32_t windowStyle) noexcept {
  return (windowStyle & LCS_MULTIROW) ? LC_ROWPREFIX_MULTIROW : LC_ROWPREFIX;
}

// The record of row r, or nullptr when r is not a row.
uint8_t* RowRecord(RowStorage& rows, uint32_t r) noexcept;
const uint8_t* RowRecord(const RowStorage& rows, uint32_t r) noexcept;
// The data part of row r (record + prefix), or nullptr.
uint8_t* RowData(RowStorage& rows, uint32_t r) noexcept;
const uint8_t* RowData(const RowStorage& rows, uint32_t r) noexcept;
// Bytes of the data part: record length - prefix.
inline uint32_t RowDataLength(const RowStorage& rows) noexcept {
  return rows.recordLength > rows.prefixSize ? rows.recordLength - rows.prefixSize : 0;
}
// The row's selection mark (LCS_MULTIROW records only; false otherwise).
bool IsRowMarked(const RowStorage& rows, uint32_t r) noexcept;
void SetRowMark(RowStorage& rows, uint32_t r, bool marked) noexcept;
// The row's attribute record number, 0 = none.
uint32_t RowAttributeNumber(const RowStorage& rows, uint32_t r) noexcept;
// The attribute record number in the prefix of `record`, a record laid out as `rows` lays
// them out (the virtual row window's records too); 0 for a null record.
uint32_t RecordAttributeNumber(const RowStorage& rows, const uint8_t* record) noexcept;
void SetRowAttributeNumber(RowStorage& rows, uint32_t r, uint32_t number) noexcept;

// Makes room for `totalBytes` of rows (growth other than by whole inserted records: longer
// columns, the row prefix): capacity in 1024-byte steps. 0 or LCERR_NOMEMORY.
int32_t ReserveRowBytes(RowStorage& rows, uint64_t totalBytes) noexcept;

// Inserts a zeroed record at p (p = count appends). 0; LCERR_FAIL without columns or with a
// record length of 0; LCERR_BADROW for p beyond the count; LCERR_NOMEMORY.
int32_t InsertEmptyRow(RowStorage& rows, uint32_t columnCount, uint32_t p) noexcept;
// Copies `data` (RowDataLength bytes; nullptr = zeros) into the data part of row r.
void WriteRowData(RowStorage& rows, uint32_t r, const void* data) noexcept;
void ReadRowData(const RowStorage& rows, uint32_t r, void* out) noexcept;

// Deletes row r: releases its attribute record, closes the gap, frees the block with the last
// row. 0 or LCERR_BADROW.
int32_t DeleteRow(RowStorage& rows, uint32_t r) noexcept;
// Puts the record of row `from` at index `to` (the rows between move by one), prefix and
// attribute record alike; nothing is allocated. 0 or LCERR_BADROW.
int32_t RelocateRow(RowStorage& rows, uint32_t from, uint32_t to) noexcept;

// LCM_MOVEROW target: LC_APPENDROW = after the last, LC_LASTROW = the last, else an existing
// row. Answers the insertion index t (0..count) or LCERR_BADROW.
int32_t ResolveRowTarget(const RowStorage& rows, int32_t target) noexcept;
// Where LCM_MOVEROW's source s ends when inserted before t (t - 1 when s < t, else t), and
// whether it moves at all (t is neither s nor s + 1).
inline bool RowMoveChangesOrder(uint32_t s, uint32_t t) noexcept { return t != s && t != s + 1; }
inline uint32_t RowMoveFinalIndex(uint32_t s, uint32_t t) noexcept { return s < t ? t - 1 : t; }

// LCM_COPYROW storage: a copy of row s inserted before t, with its own copy of s's attribute
// record (height, label, colours, fonts, cell flags), so every attribute record keeps exactly
// one row. Answers the new row's index (t), or LCERR_BADROW, LCERR_FAIL, LCERR_NOMEMORY.
int32_t CopyRow(RowStorage& rows, uint32_t columnCount, uint32_t s, uint32_t t) noexcept;

// Widens or narrows every record by the 4-byte selection word when LCS_MULTIROW changes, and
// recomputes the offsets and record length. 0, LCERR_NOMEMORY, LCERR_TOOLARGE (the record
// would pass the offsets' range); on error nothing changed.
int32_t ChangeRowPrefix(RowStorage& rows, ColumnStorage& cs, uint32_t newPrefix) noexcept;

// LCM_DELETEALLROWS storage: frees the block and the per-row tables; count and bytes in use 0;
// cursors, iterations and last-used records back to 0. The record length stays.
void DeleteAllRows(RowStorage& rows) noexcept;

// Any non-zero byte in the data part of the last row.
bool LastRowHoldsData(const RowStorage& rows) noexcept;

// Capacity of the row block in bytes (memory measurements).
inline size_t RowBlockCapacity(const RowStorage& rows) noexcept { return rows.block.capacity(); }

// Row bookkeeping of the instance record that follows insertions and deletions.
struct RowPositions {
  int32_t currentRow = 0;
  int32_t topRow = 0;
  int32_t bottomRow = 0;
};
// After a row was inserted at p (count = rows after): with more than one row, the current row
// and (normal memory) the top row move down when at or after p.
void AdjustAfterInsert(RowPositions& positions, uint32_t count, uint32_t p,
                       bool normalMemory) noexcept;
// After row r was deleted (count = rows after): the top row moves up when top and bottom
// were both r (normal memory); the current row moves up when after r, or when it was r and r
// is gone; with no rows everything is 0. Answers whether the current row changed.
bool AdjustAfterDelete(RowPositions& positions, uint32_t count, uint32_t r,
                       bool normalMemory) noexcept;

}  // namespace lattice
