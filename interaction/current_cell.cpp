// Moving the current cell: SetCurrentCell (messages and keys) and ClickCurrentCell (the mouse),
// which share the checks, the pending-edit and press steps, the hidden-column swap and the move
// itself, and differ in the order and the veto of their notifications.
#include "interaction/current_cell.h"

#include "editing/editing.h"
#include "frame/control.h"
#include "frame/current.h"
#include "interaction/input.h"
#include "interaction/instance_selection.h"
#include "lattice.h"
#include "model/virtual_messages.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

bool RowsUnbounded(const InstanceRecord& rec) noexcept {
  return (g_current.style & LCS_VIRTUALMEM) && (rec.OpenEnded || rec.Keyed);
}

// The table's row count: in virtual mode the parent's, not the row window's slots.
uint32_t TableRows(const InstanceRecord& rec) noexcept {
  return (g_current.style & LCS_VIRTUALMEM) ? static_cast<uint32_t>(VirtualRowCount()) : rec.rows.count;
}

CellTargetContext TargetContext(const InstanceRecord& rec) noexcept {
  return {TableRows(rec), RowsUnbounded(rec)};
}

bool RowExists(const InstanceRecord& rec, int32_t row) noexcept {
  return RowsUnbounded(rec) || (row >= 0 && static_cast<uint32_t>(row) < TableRows(rec));
}

// A move to the current cell itself: only the first selection under the single-selection
// styles shows, with the cell as context.
int32_t StayOnCell(int32_t row, uint16_t col) noexcept {
  if (FollowSelection(row, col, row, col)) NotifyWith(LCN_SELCHANGE, row, col);
  return 0;
}

// Steps shared by both moves, up to the move itself.
struct Move {
  int32_t result = 0;
  bool done = false;  // nothing more to do (an error, or the cell is the current one)
  int32_t row = 0;
  uint16_t col = 0;
  int32_t oldRow = 0;
  uint16_t oldCol = 0;
};

Move PrepareMove(int32_t row, uint32_t col) noexcept {
  Move m;
  InstanceRecord* rec = Cur();
  m.result = CheckCellTarget(rec->columns, TargetContext(*rec), row, col);
  // An open (or held) edit belongs to the cell it was opened on: a move elsewhere stores it
  // there first, also without LCXS_ENDCLICK.
  const bool leavesEdit = (rec->Editing || rec->heldText) &&
                          (row != rec->CurRow || col != rec->CurCol);
  if (m.result == 0 && ((rec->ExtStyle & LCXS_ENDCLICK) || leavesEdit)) {
    EndEditForMove();
    // Storing the edit notifies the parent, which may have changed the table meanwhile.
    rec = Cur();
    m.result = CheckCellTarget(rec->columns, TargetContext(*rec), row, col);
  }
  if (m.result != 0) {
    m.done = true;
    return m;
  }
  m.row = row;
  m.col = static_cast<uint16_t>(col);
  m.oldRow = rec->CurRow;
  m.oldCol = rec->CurCol;
  if (m.row == m.oldRow && m.col == m.oldCol) {
    m.result = StayOnCell(m.row, m.col);
    m.done = true;
    return m;
  }
  CancelPressStates();
  rec = Cur();
  m.col = ShownTargetColumn(rec->columns, m.col);
  // A hidden column that gives way to the current column is no move either.
  if (m.row == m.oldRow && m.col == m.oldCol) {
    m.result = StayOnCell(m.row, m.col);
    m.done = true;
  }
  return m;
}

void PlaceCurrentCell(const Move& m) noexcept {
  InstanceRecord* rec = Cur();
  const bool focusShown = rec->view.RedrawOn && rec->view.FocusShown;
  if (focusShown) DrawFocusMark(false);
  rec = Cur();
  rec->CurCol = m.col;
  rec->CurRow = m.row;
  if (focusShown) DrawFocusMark(true);
}

// The row labels carry the current row's arrow; a current-cell colour or font marks the cell.
void RedrawLabels(const Move& m) noexcept {
  if (m.row == m.oldRow) return;
  RedrawCell(m.oldRow, LC_LABELCOL, false);
  RedrawCell(m.row, LC_LABELCOL, false);
}

void RedrawCurrentCellStyle(const Move& m) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec->styles.curCellColors == 0 && rec->styles.curCellFont == 0) return;
  RedrawCell(m.oldRow, m.oldCol, false);
  RedrawCell(m.row, m.col, false);
}

}  // namespace

int32_t NotifyWith(int code, int32_t row, uint16_t col) noexcept {
  InstanceRecord* rec = Cur();
  rec->NotifyRow = row;
  rec->NotifyCol = col;
  return Notify(code);
}

bool FollowSelection(int32_t newRow, uint16_t newCol, int32_t oldRow, uint16_t oldCol) noexcept {
  InstanceRecord* rec = Cur();
  SelectionFields f = LoadSelection(*rec);
  const FollowResult r = FollowCurrentCell(f, g_current.style, RowExists(*rec, newRow), newRow,
                                           newCol, oldRow, oldCol);
  StoreSelection(*rec, f);
  if (r.redrawOldRow) RedrawRow(oldRow, true, false);
  if (r.redrawNewRow) RedrawRow(newRow, true, false);
  if (r.redrawOldCol) RedrawColumn(oldCol, true, false);
  if (r.redrawNewCol) RedrawColumn(newCol, true, false);
  return r.changed;
}

int32_t SetCurrentCell(int32_t row, uint32_t col) noexcept {
  const Move m = PrepareMove(row, col);
  if (m.done) return m.result;
  PlaceCurrentCell(m);
  const bool changed = FollowSelection(m.row, m.col, m.oldRow, m.oldCol);
  if (m.row != m.oldRow) NotifyWith(LCN_ROWCHANGE, m.oldRow, m.oldCol);
  if (m.col != m.oldCol) NotifyWith(LCN_COLCHANGE, m.oldRow, m.oldCol);
  NotifyWith(LCN_CELLCHANGE, m.oldRow, m.oldCol);
  NotifyWith(LCN_CELLSET, m.oldRow, m.oldCol);
  if (changed) NotifyWith(LCN_SELCHANGE, m.oldRow, m.oldCol);
  RedrawLabels(m);
  RedrawCurrentCellStyle(m);
  return 0;
}

int32_t ClickCurrentCell(int32_t row, uint32_t col) noexcept {
  const Move m = PrepareMove(row, col);
  if (m.done) return m.result;
  InstanceRecord* rec = Cur();
  rec->NotifyRow = m.oldRow;
  rec->NotifyCol = m.oldCol;
  PlaceCurrentCell(m);
  const bool changed = FollowSelection(m.row, m.col, m.oldRow, m.oldCol);
  RedrawCurrentCellStyle(m);
  RedrawLabels(m);
  if (changed) NotifyWith(LCN_SELCHANGE, m.oldRow, m.oldCol);
  if (m.row != m.oldRow && NotifyWith(LCN_ROWCHANGE, m.oldRow, m.oldCol) != 0) return LCERR_FAIL;
  if (m.col != m.oldCol && NotifyWith(LCN_COLCHANGE, m.oldRow, m.oldCol) != 0) return LCERR_FAIL;
  if (NotifyWith(LCN_CELLCHANGE, m.oldRow, m.oldCol) != 0) return LCERR_FAIL;
  return 0;
}

LRESULT GetCurRow() noexcept {
  const InstanceRecord* rec = Cur();
  return rec->rows.count == 0 ? LCERR_NONE : rec->CurRow;
}

LRESULT GetCurCol() noexcept {
  const InstanceRecord* rec = Cur();
  return rec->columns.count == 0 ? LCERR_NONE : rec->CurCol;
}
}  // namespace lattice
