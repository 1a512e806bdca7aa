#include "sorting/sort_messages.h"

#include "editing/editing.h"
#include "frame/control.h"
#include "interaction/current_cell.h"
#include "model/model_messages.h"
#include "sorting/row_sort.h"
#include "view/view_win32.h"

namespace lattice {

int32_t SortRows() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  // A virtual control holds only a window of the parent's rows: it has no keys to sort by.
  if (!NormalMemory() || rec->rows.count == 0 || rec->columns.sortKeySlots[0] == 0) return 0;
  ByteBlock work;
  if (ReserveSortWork(rec->rows, work) != 0) return LCERR_NOMEMORY;
  // The editor's text is held across the sort and never stored into the cell by it: an open
  // edit is suspended (its text held, the busy flag set), a text held already sets the flag.
  SuspendEdit();
  rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  int32_t tracked = rec->CurRow;
  SortRowBlock(rec->columns, rec->rows, work, &tracked);
  work.Free();
  InvalidateControl();
  SetCurrentCell(tracked, rec->CurCol);
  rec = Cur();
  if (rec == nullptr) return 0;
  if (!rec->heldText.empty()) ResumeEdit();
  rec = Cur();
  if (rec != nullptr) rec->Busy = 0;
  return 0;
}

void SortAllRows() noexcept { SortRows(); }

LRESULT SortMsg() noexcept { return SortRows(); }

LRESULT SetSortColumnMsg(uint32_t column, bool ascending) noexcept {
  InstanceRecord* rec = Cur();
  const ColumnRecord* col = ColumnAt(rec->columns, column);
  if (col == nullptr) return SetSortKeyMsg(column, 1);
  uint16_t style = static_cast<uint16_t>(col->style & ~(LCCSMASK_SORTKEY | LCCS_SORTDES));
  style |= LCCS_SORTKEY1;
  if (!ascending) style |= LCCS_SORTDES;
  return SetColStyle(static_cast<uint16_t>(column), style);
}

LRESULT SetSortKeyMsg(uint32_t column, int32_t n) noexcept {
  InstanceRecord* rec = Cur();
  bool sort = false;
  const int32_t result = AssignSortKey(rec->columns, column, n, NormalMemory(), &sort);
  if (result != 0 || !sort) return result;
  return SortRows();
}

namespace {

LRESULT SetKeyStyle(int32_t n, uint16_t bit, bool on) noexcept {
  bool changed = false;
  const int32_t result = SetSortKeyStyle(Cur()->columns, n, bit, on, &changed);
  if (result != 0 || !changed) return result;
  return SortRows();
}

}  // namespace

LRESULT SetSortAscendingMsg(bool ascending, int32_t n) noexcept {
  return SetKeyStyle(n, LCCS_SORTDES, !ascending);
}

LRESULT SetSortCaseIMsg(bool on, int32_t n) noexcept { return SetKeyStyle(n, LCCS_SORTCASEI, on); }

}  // namespace lattice
