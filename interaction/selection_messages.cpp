// Row and column selection on the current control: the checks of each operation (its style
// first, then the row or column), the rule of interaction/selection.h, the repaint requests and
// LCN_SELCHANGE with the row or column that changed. Notifications are sent only when a mark or
// count changed.
#include "frame/control.h"
#include "frame/current.h"
#include "interaction/current_cell.h"
#include "interaction/instance_selection.h"
#include "lattice.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

uint32_t Style() noexcept { return g_current.style; }

// Row -1 stands for the last row (and stays -1, not a row, without rows).
int32_t RowOrLast(int32_t row, const InstanceRecord& rec) noexcept {
  return row == LC_LASTROW ? static_cast<int32_t>(rec.rows.count) - 1 : row;
}

bool IsRow(const InstanceRecord& rec, int32_t row) noexcept {
  return row >= 0 && static_cast<uint32_t>(row) < rec.rows.count;
}

void NotifyRowSelection(int32_t row) noexcept {
  // Written before Notify, so that the changed row is in the record when the notification goes
  // out. The record comes from a fresh Cur(), not from the caller's pointer.
  Cur()->NotifyRow = row;
  Notify(LCN_SELCHANGE);
}

void NotifyColSelection(uint16_t col) noexcept {
  Cur()->NotifyCol = col;
  Notify(LCN_SELCHANGE);
}

}  // namespace

// ---- Rows

int32_t IsRowSelected(int32_t row) noexcept {
  const InstanceRecord* rec = Cur();
  return RowSelectedState(rec->rows, LoadSelection(*rec), Style(), row);
}

// Single selection is tied to the current cell, so there selecting means moving; multiple
// selection changes one mark and leaves the current cell alone.
int32_t SetRowSelected(int32_t row, bool state) noexcept {
  InstanceRecord* rec = Cur();
  if (Style() & LCS_ROWSELECT) {
    // Here LC_NOROW means deselect, whatever state says; under LCS_MULTIROW it stands for all
    // rows.
    if (row == LC_NOROW) {
      row = rec->CurRow;
      state = false;
    }
    row = RowOrLast(row, *rec);
    const bool selectedHere = rec->SelRowCount != 0 && row == rec->CurRow;
    // Selecting moves the current cell with its column kept, and SetCurrentCell gives the result,
    // so no row check comes first on this path.
    if (state) return selectedHere ? 0 : SetCurrentCell(row, rec->CurCol);
    if (!IsRow(*rec, row)) return LCERR_BADROW;
    if (selectedHere) {
      // Clearing the count deselects the row while it stays current.
      rec->SelRowCount = 0;
      RedrawRow(row, true, true);
      NotifyRowSelection(row);
    }
    return 0;
  }
  if (Style() & LCS_MULTIROW) {
    if (row == LC_NOROW) return SelectAllRows(state);
    row = RowOrLast(row, *rec);
    if (!IsRow(*rec, row)) return LCERR_BADROW;
    SelectionFields f = LoadSelection(*rec);
    const bool changed = MarkRow(rec->rows, f, static_cast<uint32_t>(row), state);
    // Until this call the new count and anchor are in the local copy f alone; storing them before
    // the repaint and the notification lets both work from the new state.
    StoreSelection(*rec, f);
    if (changed) {
      RedrawRow(row, true, !state);
      NotifyRowSelection(row);
    }
    return 0;
  }
  return LCERR_FAIL;
}

int32_t ExtendRowSelection(int32_t row) noexcept {
  InstanceRecord* rec = Cur();
  if ((Style() & LCS_MULTIROW) == 0) return LCERR_FAIL;
  row = RowOrLast(row, *rec);
  if (!IsRow(*rec, row)) return LCERR_BADROW;
  SelectionFields f = LoadSelection(*rec);
  const RowSweep sweep = SweepRowMarks(rec->rows, f, row);
  StoreSelection(*rec, f);
  // A first sweep, or one to the same row, inverts nothing and ends without a notification, but
  // its anchor is already stored.
  if (sweep.inverted == 0) return 0;
  const ViewFields& view = rec->view;
  // Repaints are cut to the rows in view: a sweep over 3 to 40 with rows 10 to 25 in view redraws
  // at most 16 rows.
  const int32_t top = view.TopRow > sweep.range.first ? view.TopRow : sweep.range.first;
  const int32_t bottom = view.BottomRow < sweep.range.last ? view.BottomRow : sweep.range.last;
  for (int32_t r = top; r <= bottom; ++r) {
    if (sweep.range.contains(r) && IsRow(*Cur(), r)) RedrawRow(r, true, false);
  }
  // One notification covers the whole sweep and names the pointer's row, which need not have
  // changed: going back from 8 to 6 with the anchor at 5 inverts 7 and 8 but reports 6.
  NotifyRowSelection(row);
  return 0;
}

int32_t SelectAllRows(bool state) noexcept {
  InstanceRecord* rec = Cur();
  if ((Style() & LCS_MULTIROW) == 0) return LCERR_FAIL;
  if (rec->rows.count == 0) return LCERR_BADROW;
  SelectionFields f = LoadSelection(*rec);
  const uint32_t changed = MarkAllRows(rec->rows, f, state);
  StoreSelection(*rec, f);
  // The sweep anchor has moved to the last row by now, even if no mark changed and nothing is
  // repainted.
  if (changed == 0) return 0;
  RepaintAll(true);
  NotifyRowSelection(static_cast<int32_t>(Cur()->rows.count) - 1);
  return 0;
}

int32_t FirstSelectedRow() noexcept {
  const InstanceRecord* rec = Cur();
  return FirstSelectedRowOf(rec->rows, LoadSelection(*rec), Style());
}

int32_t NextSelectedRow(int32_t row) noexcept {
  const InstanceRecord* rec = Cur();
  return NextSelectedRowOf(rec->rows, LoadSelection(*rec), Style(), row);
}

LRESULT GetSelRowCount() noexcept { return SelectedRowCount(LoadSelection(*Cur()), Style()); }
LRESULT GetSelRow() noexcept { return SingleSelectedRow(LoadSelection(*Cur()), Style()); }

// Up to SelRowCount entries are written, so the array must be sized by GetSelRowCount with no
// selection change in between.
LRESULT GetSelRows(int32_t* rows) noexcept {
  const InstanceRecord* rec = Cur();
  return SelectedRowList(rec->rows, LoadSelection(*rec), Style(), rows);
}

// ---- Columns

int32_t IsColSelected(uint32_t col) noexcept {
  const InstanceRecord* rec = Cur();
  return ColSelectedState(rec->columns, LoadSelection(*rec), Style(), col);
}

int32_t SetColSelected(uint32_t col, bool state) noexcept {
  InstanceRecord* rec = Cur();
  if (Style() & LCS_COLSELECT) {
    // Compared in 32 bits, before the column is narrowed: 65536 must not pass for column 0.
    const bool selectedHere = rec->SelColCount != 0 && col == rec->CurCol;
    if (state) return selectedHere ? 0 : SetCurrentCell(rec->CurRow, col);
    if (col >= rec->columns.count) return LCERR_BADCOLUMN;
    if (selectedHere) {
      rec->SelColCount = 0;
      RedrawColumn(static_cast<uint16_t>(col), true, true);
      NotifyColSelection(static_cast<uint16_t>(col));
    }
    return 0;
  }
  if (Style() & LCS_MULTICOL) {
    // This check also covers the casts below: a column under the 16-bit count survives the
    // narrowing unchanged.
    if (col >= rec->columns.count) return LCERR_BADCOLUMN;
    SelectionFields f = LoadSelection(*rec);
    const bool changed = MarkColumn(rec->columns, f, static_cast<uint16_t>(col), state);
    StoreSelection(*rec, f);
    if (changed) {
      RedrawColumn(static_cast<uint16_t>(col), true, !state);
      NotifyColSelection(static_cast<uint16_t>(col));
    }
    return 0;
  }
  return LCERR_FAIL;
}

int32_t ExtendColSelection(uint32_t col, bool state) noexcept {
  InstanceRecord* rec = Cur();
  if ((Style() & LCS_MULTICOL) == 0) return LCERR_FAIL;
  if (col >= rec->columns.count) return LCERR_BADCOLUMN;
  SelectionFields f = LoadSelection(*rec);
  const ColumnSweep sweep = SweepColumnMarks(rec->columns, f, static_cast<uint16_t>(col), state);
  StoreSelection(*rec, f);
  if (sweep.changed == 0) return 0;
  // The whole range is redrawn, including columns that already had the state.
  RedrawColRange(sweep.first, sweep.last, !state);
  NotifyColSelection(static_cast<uint16_t>(col));
  return 0;
}

int32_t SelectAllCols(bool state) noexcept {
  InstanceRecord* rec = Cur();
  if ((Style() & LCS_MULTICOL) == 0) return LCERR_FAIL;
  if (rec->columns.count == 0) return LCERR_BADCOLUMN;
  SelectionFields f = LoadSelection(*rec);
  const uint32_t changed = MarkAllColumns(rec->columns, f, state);
  StoreSelection(*rec, f);
  if (changed == 0) return 0;
  RepaintAll(true);
  // A single notification stands for all the changes and carries the last column, where the sweep
  // end now is.
  NotifyColSelection(static_cast<uint16_t>(Cur()->columns.count - 1));
  return 0;
}

int32_t FirstSelectedCol() noexcept {
  const InstanceRecord* rec = Cur();
  return FirstSelectedColOf(rec->columns, LoadSelection(*rec), Style());
}

int32_t NextSelectedCol(uint32_t col) noexcept {
  const InstanceRecord* rec = Cur();
  return NextSelectedColOf(rec->columns, LoadSelection(*rec), Style(), col);
}

// Without a column selection style the result is negative, not 0, so test it before using it as an
// array size.
LRESULT GetSelColCount() noexcept { return SelectedColCount(LoadSelection(*Cur()), Style()); }
LRESULT GetSelCol() noexcept { return SingleSelectedCol(LoadSelection(*Cur()), Style()); }

LRESULT GetSelCols(uint16_t* cols) noexcept {
  const InstanceRecord* rec = Cur();
  return SelectedColList(rec->columns, LoadSelection(*rec), Style(), cols);
}

}  // namespace lattice
