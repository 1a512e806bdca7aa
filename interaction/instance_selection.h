// The instance record's selection fields as the selection core's SelectionFields: loaded before
// a rule runs and stored back before anything repaints or notifies.
#pragma once
#include "frame/current.h"
#include "interaction/selection.h"

namespace lattice {

inline SelectionFields LoadSelection(const InstanceRecord& rec) noexcept {
  SelectionFields f;
  f.CurRow = rec.CurRow;
  f.CurCol = rec.CurCol;
  f.SelRowCount = rec.SelRowCount;
  f.SelColCount = rec.SelColCount;
  f.RowAnchor = rec.RowAnchor;
  f.RowSweepEnd = rec.RowSweepEnd;
  f.ColSweepEnd = rec.ColSweepEnd;
  return f;
}

inline void StoreSelection(InstanceRecord& rec, const SelectionFields& f) noexcept {
  rec.CurRow = f.CurRow;
  rec.CurCol = f.CurCol;
  rec.SelRowCount = f.SelRowCount;
  rec.SelColCount = f.SelColCount;
  rec.RowAnchor = f.RowAnchor;
  rec.RowSweepEnd = f.RowSweepEnd;
  rec.ColSweepEnd = f.ColSweepEnd;
}

// Raises a notification with the given context row and column.
int32_t NotifyWith(int code, int32_t row, uint16_t col) noexcept;

}  // namespace lattice
