/*
 * Reads and writes the flags of one cell, starting from the number of its row's attribute record.
 * Cell records form a chain from that record, linked by number with 0 as the end. Setting flags
 * creates whichever records are missing, and clearing them releases records that no longer hold
 * anything. The number can change either way, so the caller must keep the updated value.
 */
#include "model/virtual_cells.h"

#include "lattice_defs.h"
#include "model/record_table.h"
#include "model/row_attributes.h"

namespace lattice {

namespace {

bool IsEmpty(const RowAttributeRecord& a) noexcept {
  return a.resizeMode == 0 && a.height == 0 && a.key == 0 && a.colors == 0 && a.font == 0 &&
         a.label == 0 && a.cells == 0;
}

// Unlinks and releases cell record `cell` of attribute record `number`.
void DropCell(RowTables& tables, uint32_t number, uint32_t cell) noexcept {
  // `link` points at the field holding the current number, so the chain's head and its later
  // records are unlinked alike. The guard ends the walk even if the chain loops.
  uint32_t* link = &AttributeRecord(tables, number)->cells;
  for (uint32_t guard = tables.cells.count; *link != 0 && guard > 0; --guard) {
    CellStyleRecord* record = CellRecord(tables, *link);
    if (record == nullptr) return;
    if (*link == cell) {
      *link = record->next;
      ReleaseRecord(tables.cells, cell);
      return;
    }
    link = &record->next;
  }
}

}  // namespace

int32_t SetCellFlagsOf(RowTables& tables, uint32_t& number, uint16_t column,
                       uint16_t flags) noexcept {
  if (AttributeRecord(tables, number) == nullptr) number = 0;
  uint32_t cell = FindCellStyle(tables, number, column);
  if (flags == 0) {
    if (cell == 0) return 0;
    CellStyleRecord* record = CellRecord(tables, cell);
    record->flags = 0;
    if (record->colors == 0 && record->font == 0) DropCell(tables, number, cell);
    if (IsEmpty(*AttributeRecord(tables, number))) {
      ReleaseRecord(tables.attributes, number);
      number = 0;
    }
    return 0;
  }
  if (cell == 0) {
    const bool fresh = number == 0;
    if (fresh) {
      number = AllocateRecord(tables.attributes);
      if (number == 0) return LCERR_NOMEMORY;
    }
    // Linking waits until both allocations succeeded; on failure only an attribute record created
    // by this call is given back.
    cell = AllocateRecord(tables.cells);
    if (cell == 0) {
      if (fresh) {
        ReleaseRecord(tables.attributes, number);
        number = 0;
      }
      return LCERR_NOMEMORY;
    }
    // Pointers are fetched after the allocations, so growth of a table cannot leave them stale.
    CellStyleRecord* record = CellRecord(tables, cell);
    RowAttributeRecord* owner = AttributeRecord(tables, number);
    record->column = column;
    record->next = owner->cells;
    owner->cells = cell;
  }
  CellRecord(tables, cell)->flags = flags;
  return 0;
}

uint16_t CellFlagsOf(const RowTables& tables, uint32_t number, uint16_t column) noexcept {
  const CellStyleRecord* record = CellRecord(tables, FindCellStyle(tables, number, column));
  return record == nullptr ? 0 : record->flags;
}

}  // namespace lattice
