// Row attribute records and the cell style records chained from them: where a row keeps its
// height, resize mode, key, label, colours and font, and a cell its flags (bit 0 = NULL),
// colours and font. A record is released as soon as all its fields are 0, so a row without
// styles has attribute number 0.
//
// Ownership: every attribute record belongs to exactly one row, every cell style, colour and
// font record to exactly one owner. Moving a row moves its number with it; copying a row
// duplicates its records (DuplicateRowAttributes); deleting a row releases them.
#pragma once
#include <cstdint>

#include "model/storage.h"

namespace lattice {

struct RowAttributeRecord {
  uint16_t resizeMode;     // 0 default, 1 adjustable, 2 fixed
  uint16_t reserved;
  uint32_t height;         // pixels, 0 = the default row height
  uint32_t key;            // virtual memory model: the row's key
  uint32_t colors;         // row/cell colour table record, 0 = none
  uint32_t font;           // row/cell font table record, 0 = none
  uint32_t label;          // 1 + offset of the label text in the label pool, 0 = none
  uint32_t cells;          // first cell style record, 0 = none
};
static_assert(sizeof(RowAttributeRecord) == 28, "row attribute records are 28 bytes");

struct CellStyleRecord {
  uint16_t column;         // 0xFFFB = the row's label
  uint16_t flags;          // LCCF_ bits and the application's
  uint32_t colors;
  uint32_t font;
  uint32_t next;           // next cell style record of the row, 0 = end
};
static_assert(sizeof(CellStyleRecord) == 16, "cell style records are 16 bytes");

RowAttributeRecord* AttributeRecord(RowTables& tables, uint32_t number) noexcept;
const RowAttributeRecord* AttributeRecord(const RowTables& tables, uint32_t number) noexcept;
CellStyleRecord* CellRecord(RowTables& tables, uint32_t number) noexcept;
const CellStyleRecord* CellRecord(const RowTables& tables, uint32_t number) noexcept;

// A record whose fields are all 0 is released (the row's number or the cell's link goes).
bool IsEmptyRowAttributes(const RowAttributeRecord& record) noexcept;
bool IsEmptyCellStyle(const CellStyleRecord& record) noexcept;

// The cell style record of `column` in the list of attribute record `attributes`, or 0.
uint32_t FindCellStyle(const RowTables& tables, uint32_t attributes, uint16_t column) noexcept;
// A new cell style record of `column` at the head of the list of `attributes`; 0 when memory
// runs out or `attributes` is not a record.
uint32_t AddCellStyle(RowTables& tables, uint32_t attributes, uint16_t column) noexcept;
// Unlinks cell style record `cell` from the list of `attributes` and releases it with its colour
// and font records.
void RemoveCellStyle(RowTables& tables, uint32_t attributes, uint32_t cell) noexcept;

// Releases an attribute record with its colour and font records and its whole cell list.
void ReleaseRowAttributes(RowTables& tables, uint32_t number) noexcept;
// A deep copy of an attribute record (its colour, font and cell records copied too; the label
// text is shared, label texts are never removed). False with nothing allocated when memory
// runs out.
bool DuplicateRowAttributes(RowTables& tables, uint32_t number, uint32_t* copy) noexcept;
// Releases the row's cell style record `cell` when its flags, colours and font are all 0, then
// the row's attribute record when it has become empty (the row's number becomes 0).
void ReleaseCellIfEmpty(RowStorage& rows, uint32_t row, uint32_t cell) noexcept;
void ReleaseAttributesIfEmpty(RowStorage& rows, uint32_t row) noexcept;
// The row's attribute record, created when missing; 0 when memory runs out.
uint32_t EnsureRowAttributes(RowStorage& rows, uint32_t row) noexcept;
// The row's cell style record for `column`, created (with the attribute record) when missing;
// 0 when memory runs out, with nothing created.
uint32_t EnsureCellStyle(RowStorage& rows, uint32_t row, uint16_t column) noexcept;

// Cell flags of (row, column): 0 when the cell has no record.
uint16_t GetCellFlags(const RowStorage& rows, uint32_t row, uint16_t column) noexcept;
// 0, LCERR_BADROW, LCERR_NOMEMORY (nothing changed).
int32_t SetCellFlags(RowStorage& rows, uint32_t row, uint16_t column, uint16_t flags) noexcept;
// The flags of columns 0..count-1 of a row, into flags[count]. LCERR_BADROW.
int32_t GetRowCellFlags(const RowStorage& rows, uint32_t row, uint16_t count,
                        uint16_t* flags) noexcept;
// Stores all of them, or nothing when memory runs out: 0, LCERR_BADROW, LCERR_NOMEMORY.
int32_t SetRowCellFlags(RowStorage& rows, uint32_t row, uint16_t count,
                        const uint16_t* flags) noexcept;

// Adds delta to the column of every cell style record whose column is at least `first`
// (the row label's records, 0xFFFB, stay).
void ShiftCellColumns(RowTables& tables, uint32_t first, int delta) noexcept;
// Column move: the cell style records of column `from` become those of `to`, a column just
// inserted (which has none), so that they go with the moved column.
void RetagCellColumn(RowTables& tables, uint16_t from, uint16_t to) noexcept;
// Releases the cell style records of `column` in every row.
void RemoveColumnCellStyles(RowStorage& rows, uint32_t column) noexcept;

// Frees every per-row table.
void FreeRowTables(RowTables& tables) noexcept;

}  // namespace lattice
