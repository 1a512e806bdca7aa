/*
 * Stores the optional attributes of rows and cells sparsely, so that a plain row costs no record.
 * A row holds the number of an attribute record, which heads a singly linked list of cell records;
 * both kinds refer by number to colour and font records in tables of their own. The Ensure
 * functions create what is missing on the way to a cell, and the release functions give back
 * records that have become empty and clear the row's number. Code that allocates looks its
 * pointers up again afterwards, or reserves room beforehand so that they stay valid.
 */
#include "model/row_attributes.h"

#include <cstring>

#include "lattice_defs.h"
#include "model/record_table.h"
#include "model/row_store.h"

namespace lattice {

namespace {

// A copy of a colour or font record, 0 for none (the capacity is reserved).
uint32_t CopyRecord(RecordTable& table, uint32_t number) noexcept {
  // Both pointers for the copy are looked up after the allocation, since growth can move the
  // table.
  if (RecordAt(table, number) == nullptr) return 0;
  const uint32_t copy = AllocateRecord(table);
  if (copy != 0) std::memcpy(RecordAt(table, copy), RecordAt(table, number), table.recordSize);
  return copy;
}

// The cell record goes last because releasing it zeroes the colour and font numbers needed here. A
// number of 0 is ignored by ReleaseRecord, so neither needs a test.
void ReleaseCellRecord(RowTables& tables, uint32_t number) noexcept {
  CellStyleRecord* cell = CellRecord(tables, number);
  if (cell == nullptr) return;
  ReleaseRecord(tables.colors, cell->colors);
  ReleaseRecord(tables.fonts, cell->font);
  ReleaseRecord(tables.cells, number);
}

// Unlinks and releases every cell record of the row's list for which `drop` holds.
template <typename Drop>
void DropCells(RowStorage& rows, uint32_t row, Drop drop) noexcept {
  RowTables& tables = rows.tables;
  const uint32_t number = RowAttributeNumber(rows, row);
  if (AttributeRecord(tables, number) == nullptr) return;
  // `link` points at the field that holds the current number, either the row's head or the
  // previous cell's `next`, so unlinking is the same for both. Nothing allocates in the cell table
  // during the walk, which keeps `link` valid.
  uint32_t* link = &AttributeRecord(tables, number)->cells;
  // A list cannot be longer than the table, so the guard ends the walk even if the links form a
  // circle.
  for (uint32_t guard = tables.cells.count; *link != 0 && guard > 0; --guard) {
    CellStyleRecord* cell = CellRecord(tables, *link);
    if (cell == nullptr) {
      *link = 0;
      break;
    }
    if (drop(*cell)) {
      const uint32_t gone = *link;
      *link = cell->next;
      // The link already skips this cell; releasing it first would zero the `next` just read.
      ReleaseCellRecord(tables, gone);
    } else {
      link = &cell->next;
    }
  }
  // Dropping the last cell may leave the row with nothing to store, and then its attribute record
  // goes too.
  ReleaseAttributesIfEmpty(rows, row);
}

}  // namespace

RowAttributeRecord* AttributeRecord(RowTables& tables, uint32_t number) noexcept {
  return reinterpret_cast<RowAttributeRecord*>(RecordAt(tables.attributes, number));
}
const RowAttributeRecord* AttributeRecord(const RowTables& tables, uint32_t number) noexcept {
  return reinterpret_cast<const RowAttributeRecord*>(RecordAt(tables.attributes, number));
}
CellStyleRecord* CellRecord(RowTables& tables, uint32_t number) noexcept {
  return reinterpret_cast<CellStyleRecord*>(RecordAt(tables.cells, number));
}
const CellStyleRecord* CellRecord(const RowTables& tables, uint32_t number) noexcept {
  return reinterpret_cast<const CellStyleRecord*>(RecordAt(tables.cells, number));
}

bool IsEmptyRowAttributes(const RowAttributeRecord& a) noexcept {
  return a.resizeMode == 0 && a.height == 0 && a.key == 0 && a.colors == 0 && a.font == 0 &&
         a.label == 0 && a.cells == 0;
}

// Column and link do not count. Released records are zeroed and therefore also pass as empty,
// which the walks over the whole table rely on.
bool IsEmptyCellStyle(const CellStyleRecord& cell) noexcept {
  return cell.flags == 0 && cell.colors == 0 && cell.font == 0;
}

// Returns the first match from the head of the list, or 0 when the row has no attributes or no
// record for the column.
uint32_t FindCellStyle(const RowTables& tables, uint32_t attributes, uint16_t column) noexcept {
  const RowAttributeRecord* row = AttributeRecord(tables, attributes);
  if (row == nullptr) return 0;
  uint32_t number = row->cells;
  for (uint32_t guard = tables.cells.count; number != 0 && guard > 0; --guard) {
    const CellStyleRecord* cell = CellRecord(tables, number);
    if (cell == nullptr) return 0;
    if (cell->column == column) return number;
    number = cell->next;
  }
  return 0;
}

// Puts the new cell at the head: adding columns 2 and then 5 gives the list 5, 2. It does not look
// for an existing record of the column; EnsureCellStyle does that first. The record stays empty
// until the caller fills it.
uint32_t AddCellStyle(RowTables& tables, uint32_t attributes, uint16_t column) noexcept {
  if (AttributeRecord(tables, attributes) == nullptr) return 0;
  const uint32_t cell = AllocateRecord(tables.cells);
  CellStyleRecord* record = CellRecord(tables, cell);
  if (record == nullptr) return 0;
  RowAttributeRecord* owner = AttributeRecord(tables, attributes);
  record->column = column;
  record->next = owner->cells;
  owner->cells = cell;
  return cell;
}

// Unlinks one cell by number but keeps the row's attribute record, even when that was its last
// content.
void RemoveCellStyle(RowTables& tables, uint32_t attributes, uint32_t cell) noexcept {
  RowAttributeRecord* owner = AttributeRecord(tables, attributes);
  if (owner == nullptr) return;
  uint32_t* link = &owner->cells;
  for (uint32_t guard = tables.cells.count; *link != 0 && guard > 0; --guard) {
    CellStyleRecord* record = CellRecord(tables, *link);
    if (record == nullptr) return;
    if (*link == cell) {
      *link = record->next;
      ReleaseCellRecord(tables, cell);
      return;
    }
    link = &record->next;
  }
}

// Works on the tables alone, so a row that still stores this number has to be given another one or
// 0 by the caller.
void ReleaseRowAttributes(RowTables& tables, uint32_t number) noexcept {
  RowAttributeRecord* row = AttributeRecord(tables, number);
  if (row == nullptr) return;
  ReleaseRecord(tables.colors, row->colors);
  ReleaseRecord(tables.fonts, row->font);
  uint32_t cell = row->cells;
  for (uint32_t guard = tables.cells.count; cell != 0 && guard > 0; --guard) {
    const CellStyleRecord* record = CellRecord(tables, cell);
    if (record == nullptr) break;
    // Releasing the cell zeroes its `next`, so the link is saved first.
    const uint32_t next = record->next;
    ReleaseCellRecord(tables, cell);
    cell = next;
  }
  ReleaseRecord(tables.attributes, number);
}

// Copies the row record, its cells and their colours and fonts into records of their own, so the
// two rows can change independently. A row without attributes succeeds with 0 in `copy`.
bool DuplicateRowAttributes(RowTables& tables, uint32_t number, uint32_t* copy) noexcept {
  *copy = 0;
  const RowAttributeRecord* source = AttributeRecord(tables, number);
  if (source == nullptr) return true;
  // Everything is counted before anything is created. A coloured row with two cells, one of them
  // with a font, needs 1 attribute, 2 cell, 1 colour and 1 font record.
  uint32_t cells = 0, colors = source->colors != 0, fonts = source->font != 0;
  for (uint32_t n = source->cells, guard = tables.cells.count; n != 0 && guard > 0; --guard) {
    const CellStyleRecord* cell = CellRecord(tables, n);
    if (cell == nullptr) break;
    ++cells;
    colors += cell->colors != 0;
    fonts += cell->font != 0;
    n = cell->next;
  }
  // After these reservations the allocations below cannot fail, so no partly built copy has to be
  // undone. Reserving may move the tables, which is why `source` is not used again.
  if (!ReserveRecords(tables.attributes, 1) || !ReserveRecords(tables.cells, cells) ||
      !ReserveRecords(tables.colors, colors) || !ReserveRecords(tables.fonts, fonts))
    return false;
  const uint32_t fresh = AllocateRecord(tables.attributes);
  *AttributeRecord(tables, fresh) = *AttributeRecord(tables, number);
  RowAttributeRecord* target = AttributeRecord(tables, fresh);
  target->colors = CopyRecord(tables.colors, target->colors);
  target->font = CopyRecord(tables.fonts, target->font);
  uint32_t* link = &target->cells;
  // The copied head still names the source's first cell. It is kept for the walk and then cleared,
  // so that the new list can be built from its end in the same order.
  uint32_t n = *link;
  *link = 0;
  for (uint32_t i = 0; i < cells && n != 0; ++i) {
    const uint32_t cellCopy = AllocateRecord(tables.cells);
    CellStyleRecord* out = CellRecord(tables, cellCopy);
    *out = *CellRecord(tables, n);
    out->colors = CopyRecord(tables.colors, out->colors);
    out->font = CopyRecord(tables.fonts, out->font);
    // Until it is cleared, the copied `next` still leads to the source's following cell.
    n = out->next;
    out->next = 0;
    *link = cellCopy;
    link = &out->next;
  }
  *copy = fresh;
  return true;
}

void ReleaseCellIfEmpty(RowStorage& rows, uint32_t row, uint32_t cell) noexcept {
  const CellStyleRecord* record = CellRecord(rows.tables, cell);
  if (record == nullptr || !IsEmptyCellStyle(*record)) return;
  // The list has no back links, so DropCells finds the predecessor by walking the row. Comparing
  // addresses works because the cell table does not move meanwhile.
  DropCells(rows, row, [&](const CellStyleRecord& c) { return &c == record; });
}

void ReleaseAttributesIfEmpty(RowStorage& rows, uint32_t row) noexcept {
  const uint32_t number = RowAttributeNumber(rows, row);
  const RowAttributeRecord* a = AttributeRecord(rows.tables, number);
  if (a == nullptr) return;
  if (!IsEmptyRowAttributes(*a)) return;
  ReleaseRecord(rows.tables.attributes, number);
  // The released number can be handed out again, so the row must not keep it.
  SetRowAttributeNumber(rows, row, 0);
}

// The row's number changes only when a record was obtained; 0 means an invalid row or no memory. A
// fresh record is empty until the caller stores something in it.
uint32_t EnsureRowAttributes(RowStorage& rows, uint32_t row) noexcept {
  if (RowRecord(rows, row) == nullptr) return 0;
  const uint32_t number = RowAttributeNumber(rows, row);
  if (AttributeRecord(rows.tables, number) != nullptr) return number;
  const uint32_t fresh = AllocateRecord(rows.tables.attributes);
  if (fresh != 0) SetRowAttributeNumber(rows, row, fresh);
  return fresh;
}

uint32_t EnsureCellStyle(RowStorage& rows, uint32_t row, uint16_t column) noexcept {
  if (RowRecord(rows, row) == nullptr) return 0;
  uint32_t attributes = RowAttributeNumber(rows, row);
  const bool hadAttributes = AttributeRecord(rows.tables, attributes) != nullptr;
  if (hadAttributes) {
    const uint32_t existing = FindCellStyle(rows.tables, attributes, column);
    if (existing != 0) return existing;
  }
  // Room for both records is secured before either is created; otherwise a failed cell allocation
  // would leave the row with an empty attribute record.
  if ((!hadAttributes && !ReserveRecords(rows.tables.attributes, 1)) ||
      !ReserveRecords(rows.tables.cells, 1))
    return 0;
  return AddCellStyle(rows.tables, EnsureRowAttributes(rows, row), column);
}

// A missing attribute or cell record yields number 0 at each step and ends as flags 0.
uint16_t GetCellFlags(const RowStorage& rows, uint32_t row, uint16_t column) noexcept {
  const uint32_t cell = FindCellStyle(rows.tables, RowAttributeNumber(rows, row), column);
  const CellStyleRecord* record = CellRecord(rows.tables, cell);
  return record == nullptr ? 0 : record->flags;
}

// Clearing flags never creates a record. The cell survives if it still has colours or a font;
// otherwise it is released, and the row's attribute record with it if that becomes empty.
int32_t SetCellFlags(RowStorage& rows, uint32_t row, uint16_t column, uint16_t flags) noexcept {
  if (row >= rows.count) return LCERR_BADROW;
  uint32_t cell = FindCellStyle(rows.tables, RowAttributeNumber(rows, row), column);
  if (flags == 0) {
    if (cell != 0) {
      CellRecord(rows.tables, cell)->flags = 0;
      ReleaseCellIfEmpty(rows, row, cell);
    }
    return 0;
  }
  if (cell == 0) cell = EnsureCellStyle(rows, row, column);
  if (cell == 0) return LCERR_NOMEMORY;
  CellRecord(rows.tables, cell)->flags = flags;
  return 0;
}

int32_t GetRowCellFlags(const RowStorage& rows, uint32_t row, uint16_t count,
                        uint16_t* flags) noexcept {
  if (row >= rows.count) return LCERR_BADROW;
  for (uint16_t c = 0; c < count; ++c) flags[c] = GetCellFlags(rows, row, c);
  return 0;
}

int32_t SetRowCellFlags(RowStorage& rows, uint32_t row, uint16_t count,
                        const uint16_t* flags) noexcept {
  if (row >= rows.count) return LCERR_BADROW;
  const uint32_t attributes = RowAttributeNumber(rows, row);
  // Only nonzero flags on cells without a record need room: flags 0, 4, 0, 1 with a record already
  // at column 1 make 1 missing. Reserving for them up front reports a shortage before any flag has
  // changed.
  uint32_t missing = 0;
  for (uint16_t c = 0; c < count; ++c)
    if (flags[c] != 0 && FindCellStyle(rows.tables, attributes, c) == 0) ++missing;
  const bool needAttributes = missing > 0 && AttributeRecord(rows.tables, attributes) == nullptr;
  if ((needAttributes && !ReserveRecords(rows.tables.attributes, 1)) ||
      !ReserveRecords(rows.tables.cells, missing))
    return LCERR_NOMEMORY;
  for (uint16_t c = 0; c < count; ++c) SetCellFlags(rows, row, c, flags[c]);
  return 0;
}

// Goes through the whole cell table instead of row by row, as only the column number changes and
// the links stay. With `first` 2 and `delta` 1, column 2 becomes 3 and column 1 stays. The label
// column's number is no position and is left alone.
void ShiftCellColumns(RowTables& tables, uint32_t first, int delta) noexcept {
  for (uint32_t n = 1; n <= tables.cells.count; ++n) {
    CellStyleRecord* cell = CellRecord(tables, n);
    if (!IsEmptyCellStyle(*cell) && cell->column != LC_LABELCOL && cell->column >= first)
      cell->column = static_cast<uint16_t>(cell->column + delta);
  }
}

// Does not check whether `to` is taken. A row with cells in both columns would end up with two
// records for one column, and FindCellStyle would see only the first.
void RetagCellColumn(RowTables& tables, uint16_t from, uint16_t to) noexcept {
  for (uint32_t n = 1; n <= tables.cells.count; ++n) {
    CellStyleRecord* cell = CellRecord(tables, n);
    if (!IsEmptyCellStyle(*cell) && cell->column == from) cell->column = to;
  }
}

void RemoveColumnCellStyles(RowStorage& rows, uint32_t column) noexcept {
  if (rows.tables.cells.count == 0) return;
  // Walks the rows, not the cell table, because each cell has to be unlinked from its row's list.
  for (uint32_t r = 0; r < rows.count; ++r)
    if (RowAttributeNumber(rows, r) != 0)
      DropCells(rows, r, [&](const CellStyleRecord& c) { return c.column == column; });
}

// Rows are not touched here, so attribute numbers they still store no longer refer to a record.
void FreeRowTables(RowTables& tables) noexcept {
  FreeRecordTable(tables.attributes);
  FreeRecordTable(tables.cells);
  FreeRecordTable(tables.colors);
  FreeRecordTable(tables.fonts);
  tables.labelPool.Free();
  tables.labelPoolUsed = 0;
}

}  // namespace lattice
