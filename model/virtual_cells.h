// Cell flags of a row addressed by its attribute record number instead of its row index: the
// row being fetched in virtual mode lives in a slot or in the window's spare record, and only
// its attribute number is known while the parent answers the request (LCM_SETFETCHCELLFLAGS).
#pragma once
#include <cstdint>

#include "model/storage.h"

namespace lattice {

// Sets the flags of `column` in the cell list of attribute record `number`. A missing record
// is created and its number stored in `number`; flags 0 release the cell record when nothing
// else is set in it, and then the attribute record when it has become empty (number -> 0).
// 0, or LCERR_NOMEMORY with nothing created.
int32_t SetCellFlagsOf(RowTables& tables, uint32_t& number, uint16_t column,
                       uint16_t flags) noexcept;

// The flags of `column` of attribute record `number`; 0 when the cell has no record.
uint16_t CellFlagsOf(const RowTables& tables, uint32_t number, uint16_t column) noexcept;

}  // namespace lattice
