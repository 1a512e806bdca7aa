// Row and cell messages: cursors, reading and writing rows and cells, inserting, deleting,
// moving and copying rows with their notifications and vetoes, cell flags, and deleting all
// rows.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "frame/control.h"
#include "model/model_messages.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "model/virtual_messages.h"
#include "sorting/row_compare.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

RowPositions PositionsOf(const InstanceRecord& rec) noexcept {
  return RowPositions{rec.CurRow, rec.view.TopRow, rec.view.BottomRow};
}

void StorePositions(InstanceRecord& rec, const RowPositions& p) noexcept {
  rec.CurRow = p.currentRow;
  rec.view.TopRow = p.topRow;
  rec.view.BottomRow = p.bottomRow;
}

int32_t ResolveRow(InstanceRecord& rec, uint32_t selector, unsigned allow, int32_t* row) noexcept {
  return ResolveRowSelector(rec.rows, RowContextOf(rec), selector, allow, row);
}

// The row block index of a message's row: the row itself, or in virtual mode its place in the
// row window (LCERR_NOTCACHED outside it).
int32_t StoredRow(int32_t r, uint32_t* index) noexcept {
  if (NormalMemory()) {
    *index = static_cast<uint32_t>(r);
    return 0;
  }
  const int32_t i = VirtualRowIndex(static_cast<uint32_t>(r));
  if (i < 0) return i;
  *index = static_cast<uint32_t>(i);
  return 0;
}

bool SortedByKey1(const InstanceRecord& rec) noexcept { return rec.columns.sortKeySlots[0] != 0; }

// Whether row r counts in SelRowCount: its mark under LCS_MULTIROW, being the current row of a
// single-row selection otherwise.
bool RowCountsAsSelected(const InstanceRecord& rec, uint32_t r) noexcept {
  if (g_current.style & LCS_MULTIROW) return IsRowMarked(rec.rows, r);
  return (g_current.style & LCS_ROWSELECT) && rec.SelRowCount > 0 &&
         rec.CurRow == static_cast<int32_t>(r);
}

// The cell of a cell message that is being edited in place.
bool IsEditedCell(const InstanceRecord& rec, int32_t row, uint16_t column) noexcept {
  return rec.Editing && rec.EditorWindow != nullptr && rec.CurRow == row && rec.CurCol == column;
}

// Moves row r to its sorted place: the current row stays on its record, the top row stays,
// everything is repainted. Answers the row's new index.
int32_t ResortOneRow(uint32_t r) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t topRow = rec->view.TopRow;
  const auto from = static_cast<int32_t>(r);
  const auto to = static_cast<int32_t>(ResortRow(rec->columns, rec->rows, r));
  int32_t& cur = rec->CurRow;
  if (cur == from) cur = to;
  else if (from < cur && cur <= to) --cur;
  else if (to <= cur && cur < from) ++cur;
  rec->view.TopRow = topRow;
  RecomputeLayout();
  InvalidateControl();
  return static_cast<int32_t>(to);
}

}  // namespace

// ---- Repaint and scroll bookkeeping of single-row changes

namespace {

// What RowDeleting noted about the row that goes: its extent, when it was shown.
struct DeletedRowExtent {
  bool shown = false;
  Extent extent;
};
DeletedRowExtent g_deleting;

}  // namespace

// The rows from p down move one row height; row p and the labels below it are new.
void RowInserted(int32_t p) noexcept {
  InstanceRecord* rec = Cur();
  Extent e;
  bool shown = false;
  {
    CurrentLayout layout;
    rec->view.BottomRow = layout->BottomRowFrom(rec->view.TopRow);
    shown = p >= rec->view.TopRow && p <= rec->view.BottomRow && layout->RowExtent(p, e);
  }
  if (shown) {
    ScrollRowBand(e.first, rec->view.ClientHeight, e.last - e.first + 1, true, false);
    RedrawRow(p, true, true);
    InvalidateStrip(RECT{0, e.first, rec->view.LabelWidth, rec->view.ClientHeight});
  }
  UpdateVScrollRange(false);
}

void RowDeleting(int32_t r) noexcept {
  g_deleting = DeletedRowExtent{};
  CurrentLayout layout;
  const InstanceRecord* rec = Cur();
  g_deleting.shown = r >= rec->view.TopRow && r <= rec->view.BottomRow &&
                     layout->RowExtent(r, g_deleting.extent);
}

// The rows below a shown row close the gap; with no row left the data area is repainted.
void RowDeleted(int32_t) noexcept {
  InstanceRecord* rec = Cur();
  const DeletedRowExtent gone = g_deleting;
  if (rec->rows.count == 0) {
    rec->view.TopRow = 0;
    rec->view.BottomRow = 0;
    RepaintAll(true);
  } else {
    {
      CurrentLayout layout;
      rec->view.BottomRow = layout->BottomRowFrom(rec->view.TopRow);
    }
    if (gone.shown) {
      ScrollRowBand(gone.extent.last + 1, rec->view.ClientHeight,
                    gone.extent.last - gone.extent.first + 1, true, true);
    } else {
      RepaintAll(true);
    }
  }
  UpdateVScrollRange(false);
  SetVScrollPos(rec->view.TopRow, false);
}

LRESULT GetRowCount() noexcept {
  return NormalMemory() ? static_cast<LRESULT>(Cur()->rows.count) : VirtualRowCount();
}
LRESULT GetRowCursor() noexcept { return Cur()->rows.selectors.rowCursor; }
LRESULT GetColCursor() noexcept { return Cur()->rows.selectors.colCursor; }

LRESULT SetCursorMsg(uint16_t column, int32_t row) noexcept {
  InstanceRecord* rec = Cur();
  SetCursor(rec->rows.selectors, column, row, rec->rows.count);
  return 0;
}

LRESULT SelectorColumn(uint32_t selector) noexcept {
  InstanceRecord* rec = Cur();
  uint16_t c = 0;
  const int32_t result = ResolveColumnSelector(rec->columns, rec->rows.selectors,
                                               ColumnContextOf(*rec), selector, kNoStep, &c);
  return result != 0 ? result : c;
}

// ---- Whole rows

namespace {

// The steps every whole-row message takes: rows must exist, the selector names a row (recorded
// as the last row used), the caller's buffer is there, and the row is held (virtual mode). 0 with
// the row and its record index, or the message's error.
int32_t ResolveWholeRow(InstanceRecord& rec, uint32_t selector, const void* buffer, int32_t* r,
                        uint32_t* index) noexcept {
  if (rec.rows.count == 0) return LCERR_FAIL;
  if (const int32_t resolved = ResolveRow(rec, selector, kAllowNone, r)) return resolved;
  RecordRowUsed(rec.rows.selectors, *r);
  if (buffer == nullptr) return LCERR_NULLPOINTER;
  return StoredRow(*r, index);
}

}  // namespace

LRESULT GetRow(uint32_t selector, uint8_t* buffer) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint32_t index = 0;
  if (const int32_t failed = ResolveWholeRow(*rec, selector, buffer, &r, &index)) return failed;
  ReadRowData(rec->rows, index, buffer);
  return 0;
}

LRESULT SetRow(uint32_t selector, const uint8_t* data) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint32_t index = 0;
  if (const int32_t failed = ResolveWholeRow(*rec, selector, data, &r, &index)) return failed;
  WriteRowData(rec->rows, index, data);
  if (SortedByKey1(*rec) && NormalMemory())
    return ResortOneRow(static_cast<uint32_t>(r));
  RedrawRow(r, false, true);
  return 0;
}

namespace {
// Bytes LCM_INSERTROW reads from its data: the data part, after the key in keyed virtual mode.
uint32_t InsertDataLength(const InstanceRecord& rec) noexcept {
  return RowDataLength(rec.rows) + (!NormalMemory() && rec.Keyed ? 4 : 0);
}
}  // namespace

// The parent is asked before anything changes; it may change the rows while it answers, so
// the position is taken again afterwards (a position past the end appends).
LRESULT InsertRow(uint32_t selector, const uint8_t* data) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->columns.count == 0 || rec->rows.recordLength <= rec->rows.prefixSize) return LCERR_FAIL;
  int32_t p = 0;
  if (SortedByKey1(*rec) && data != nullptr) {
    p = static_cast<int32_t>(FindSortedPositionOfData(rec->columns, rec->rows, data));
  } else {
    if (const int32_t resolved = ResolveRow(*rec, selector, kAllowAppend, &p)) return resolved;
    if (!SortedByKey1(*rec)) RecordRowUsed(rec->rows.selectors, p);
  }
  // A keyed virtual row brings its key at the start of its data.
  if (!NormalMemory() && rec->Keyed && data == nullptr) return LCERR_NULLPOINTER;
  const uint32_t given = InsertDataLength(*rec);
  rec->NotifyRow = p;
  if (Notify(LCN_ROWINSERTING) != 0) return LCERR_FAIL;
  rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  // The parent may have changed the columns (or restored another record) while it answered: the
  // caller's data has the length the row had before, and no more of it is read.
  ByteBlock padded;
  const uint32_t wanted = InsertDataLength(*rec);
  if (data != nullptr && wanted > given) {
    if (!padded.Resize(wanted)) return LCERR_NOMEMORY;
    std::memcpy(padded.data(), data, given);
    data = padded.data();
  }
  if (!NormalMemory()) {
    // The parent has the row in its data already; the row window takes it when it shows it.
    const bool append = static_cast<uint32_t>(p) >= RowContextOf(*rec).rowCount;
    const int32_t placed = VirtualInsertRow(append ? LC_APPENDROW : p, data);
    if (placed < 0) return placed;
    rec = Cur();
    rec->NotifyRow = placed;
    Notify(LCN_ROWINSERTED);
    return placed;
  }
  if (static_cast<uint32_t>(p) > rec->rows.count) p = static_cast<int32_t>(rec->rows.count);
  const int32_t stored = InsertEmptyRow(rec->rows, rec->columns.count, static_cast<uint32_t>(p));
  if (stored != 0) return stored;
  RowPositions positions = PositionsOf(*rec);
  AdjustAfterInsert(positions, rec->rows.count, static_cast<uint32_t>(p), NormalMemory());
  StorePositions(*rec, positions);
  RowInserted(p);
  WriteRowData(rec->rows, static_cast<uint32_t>(p), data);
  rec->NotifyRow = p;
  Notify(LCN_ROWINSERTED);
  return p;
}

LRESULT DeleteRowMsg(uint32_t selector) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->rows.count == 0) return LCERR_FAIL;
  int32_t r = 0;
  if (const int32_t resolved = ResolveRow(*rec, selector, kAllowNone, &r)) return resolved;
  // An edit of the row, open or held while scrolled away, is stored before the row goes.
  if ((rec->Editing || (rec->heldText && !rec->Busy)) && rec->CurRow == r) {
    SendMessageA(g_current.window, LCM_EDIT, LCEDIT_END, 0);
    rec = Cur();
    if (rec == nullptr) return LCERR_LOCKFAILED;
  }
  rec->NotifyRow = r;
  if (Notify(LCN_ROWDELETING) != 0) return LCERR_FAIL;
  rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  if (!NormalMemory()) {
    const int32_t deleted = VirtualDeleteRow(r);
    if (deleted < 0) return deleted;
    rec = Cur();
    rec->NotifyRow = r;
    Notify(LCN_ROWDELETED);
    return 0;
  }
  if (static_cast<uint32_t>(r) >= rec->rows.count) return LCERR_BADROW;
  const bool focusOnRow = rec->CurRow == r;
  if (focusOnRow) DrawFocusMark(false);
  const bool selected = RowCountsAsSelected(*rec, static_cast<uint32_t>(r));
  RowDeleting(r);
  DeleteRow(rec->rows, static_cast<uint32_t>(r));
  RowPositions positions = PositionsOf(*rec);
  AdjustAfterDelete(positions, rec->rows.count, static_cast<uint32_t>(r), NormalMemory());
  StorePositions(*rec, positions);
  if (selected && rec->SelRowCount > 0) --rec->SelRowCount;
  RowDeleted(r);
  if (focusOnRow) DrawFocusMark(true);
  RecordRowDeleted(rec->rows.selectors, r, selector);
  rec->NotifyRow = r;
  Notify(LCN_ROWDELETED);
  return 0;
}

// The source leaves its place only after the parent agreed to LCN_ROWDELETING: a refusal
// answers LCERR_FAIL with the rows unchanged. Both notifications name the source's index.
LRESULT MoveRow(uint32_t selector, int32_t target) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->rows.count == 0 || SortedByKey1(*rec)) return LCERR_FAIL;
  int32_t t = ResolveRowTarget(rec->rows, target);
  if (t < 0) return t;
  int32_t s = 0;
  if (const int32_t resolved = ResolveRow(*rec, selector, kAllowNone, &s)) return resolved;
  if (!RowMoveChangesOrder(static_cast<uint32_t>(s), static_cast<uint32_t>(t))) {
    RecordRowUsed(rec->rows.selectors, s);
    return 0;
  }
  rec->NotifyRow = s;
  if (Notify(LCN_ROWDELETING) != 0) return LCERR_FAIL;
  rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  if (static_cast<uint32_t>(s) >= rec->rows.count || static_cast<uint32_t>(t) > rec->rows.count)
    return LCERR_BADROW;
  const auto from = static_cast<uint32_t>(s);
  const auto to = static_cast<uint32_t>(t);
  RelocateRow(rec->rows, from, RowMoveFinalIndex(from, to));
  // The bookkeeping of an insertion at t followed by the deletion of the source.
  const uint32_t shifted = from > to ? from + 1 : from;
  RowPositions positions = PositionsOf(*rec);
  AdjustAfterInsert(positions, rec->rows.count + 1, to, NormalMemory());
  AdjustAfterDelete(positions, rec->rows.count, shifted, NormalMemory());
  StorePositions(*rec, positions);
  RecordRowDeleted(rec->rows.selectors, static_cast<int32_t>(shifted), selector);
  RecomputeLayout();
  InvalidateControl();
  rec->NotifyRow = s;
  Notify(LCN_ROWDELETED);
  return 0;
}

LRESULT CopyRowMsg(uint32_t selector, int32_t target) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->rows.count == 0) return LCERR_FAIL;
  int32_t s = 0;
  if (const int32_t resolved = ResolveRow(*rec, selector, kAllowNone, &s)) return resolved;
  const int32_t t = SortedByKey1(*rec) ? s + 1 : ResolveRowTarget(rec->rows, target);
  if (t < 0) return t;
  const int32_t copied = CopyRow(rec->rows, rec->columns.count, static_cast<uint32_t>(s),
                                 static_cast<uint32_t>(t));
  if (copied < 0) return copied;
  RowPositions positions = PositionsOf(*rec);
  AdjustAfterInsert(positions, rec->rows.count, static_cast<uint32_t>(t), NormalMemory());
  StorePositions(*rec, positions);
  if (IsRowMarked(rec->rows, static_cast<uint32_t>(t))) ++rec->SelRowCount;
  RecordRowUsed(rec->rows.selectors, s >= t ? s + 1 : s);
  RecomputeLayout();
  InvalidateControl();
  return 0;
}

LRESULT DeleteAllRowsMsg() noexcept {
  DeleteAllRows();
  return 0;
}

// LCM_DELETEALLROWS, and the first step of LCM_RESET and LCM_SNAPSHOT.
void DeleteAllRows() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  DrawFocusMark(false);
  if (rec->Editing) {
    SendMessageA(g_current.window, LCM_EDIT, LCEDIT_CANCEL, 0);
    rec = Cur();
    if (rec == nullptr) return;
  }
  rec->heldText.Free();
  rec->HeldSelection = 0;
  EndVirtualTable();
  DeleteAllRows(rec->rows);  // the row block and every row-level style table

  const uint32_t style = g_current.style;
  rec->CurRow = 0;
  rec->view.TopRow = 0;
  rec->view.BottomRow = 0;
  rec->ColSelectMode = (style & (LCS_COLSELECT | LCS_MULTICOL)) &&
                               !(style & (LCS_ROWSELECT | LCS_MULTIROW))
                           ? 1
                           : 0;
  rec->SelRowCount = 0;
  rec->SelColCount = 0;
  for (uint32_t c = 0; c < rec->columns.count; ++c) ColumnAt(rec->columns, c)->selected = 0;
  rec->RowAnchor = -1;
  rec->RowSweepEnd = -1;
  rec->ColSweepEnd = 0xFFFF;
  rec->Editing = 0;
  rec->ColSizing = 0;
  rec->RowSizing = 0;
  rec->view.LeftCol = FirstScrollingColumn(rec->columns);
  rec->CurCol = rec->view.LeftCol < rec->columns.count ? rec->view.LeftCol : 0;
  RecomputeLayout();
  InvalidateControl();
}

// LCM_SETSTYLE switched LCS_MULTIROW: every row record gains or loses its selection word. When
// the rows cannot be re-laid out (no memory, or a record past the offsets' range) the style
// keeps its old selection bit, so style and records always agree.
void ResizeRowPrefixes(bool widen) noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  const uint32_t prefix = widen ? LC_ROWPREFIX_MULTIROW : LC_ROWPREFIX;
  if (ChangeRowPrefix(rec->rows, rec->columns, prefix) == 0) return;
  const DWORD restored = widen ? (g_current.style & ~DWORD{LCS_MULTIROW})
                               : (g_current.style | LCS_MULTIROW);
  g_current.style = restored;
  SetWindowLongA(g_current.window, GWL_STYLE, static_cast<LONG>(restored));
}

// ---- Cells

namespace {

int32_t ResolveCell(InstanceRecord& rec, uint32_t selector, int32_t* row, uint16_t* column) noexcept {
  return ResolveCellSelector(rec.rows.selectors, CellContextOf(rec), selector, kAllowNone, row,
                             column);
}

}  // namespace

LRESULT GetCell(uint32_t selector, uint8_t* buffer) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint16_t c = 0;
  if (const int32_t resolved = ResolveCell(*rec, selector, &r, &c)) return resolved;
  if (buffer == nullptr) return LCERR_NULLPOINTER;
  const ColumnRecord* col = ColumnAt(rec->columns, c);
  if (IsEditedCell(*rec, r, c)) {
    // The editor's text (at most 1024 characters) instead of the field, but never more than the
    // field's bytes: the caller's buffer is sized for the field. A text that fits keeps its NUL.
    char text[1025];
    const int n = GetWindowTextA(rec->EditorWindow, text, sizeof text);
    const size_t size = std::min<size_t>(static_cast<size_t>(n < 0 ? 0 : n) + 1, col->length);
    std::memcpy(buffer, text, size);
    return 0;
  }
  uint32_t index = 0;
  if (const int32_t cached = StoredRow(r, &index)) return cached;
  const uint8_t* record = RowRecord(rec->rows, index);
  if (record == nullptr) return LCERR_LOCKFAILED;
  std::memcpy(buffer, record + col->offset, col->length);
  return 0;
}

LRESULT SetCell(uint32_t selector, const uint8_t* value) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint16_t c = 0;
  if (const int32_t resolved = ResolveCell(*rec, selector, &r, &c)) return resolved;
  if (value == nullptr) return LCERR_NULLPOINTER;
  const ColumnRecord* col = ColumnAt(rec->columns, c);
  if (IsEditedCell(*rec, r, c)) {
    // The value as text, read no further than the field's bytes (a NUL or the field's end).
    char text[1025];
    const size_t size = std::min<size_t>(col->length, sizeof text - 1);
    size_t n = 0;
    while (n < size && value[n] != 0) ++n;
    std::memcpy(text, value, n);
    text[n] = '\0';
    SetWindowTextA(rec->EditorWindow, text);
    return r;
  }
  uint32_t index = 0;
  if (const int32_t cached = StoredRow(r, &index)) return cached;
  uint8_t* record = RowRecord(rec->rows, index);
  if (record == nullptr) return LCERR_LOCKFAILED;
  std::memcpy(record + col->offset, value, col->length);
  if (NormalMemory() && SortKeyIndexOf(rec->columns, c) != 0)
    return ResortOneRow(static_cast<uint32_t>(r));
  RedrawCell(r, c, true);
  return 0;
}

LRESULT GetCellFlagsMsg(uint32_t selector) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint16_t c = 0;
  if (const int32_t resolved = ResolveCell(*rec, selector, &r, &c)) return resolved;
  uint32_t index = 0;
  if (const int32_t cached = StoredRow(r, &index)) return cached;
  return GetCellFlags(rec->rows, index, c);
}

LRESULT SetCellFlagsMsg(uint32_t selector, uint16_t flags) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint16_t c = 0;
  if (const int32_t resolved = ResolveCell(*rec, selector, &r, &c)) return resolved;
  uint32_t index = 0;
  if (const int32_t cached = StoredRow(r, &index)) return cached;
  const int32_t stored = SetCellFlags(rec->rows, index, c, flags);
  if (stored != 0) return stored;
  RedrawCell(r, c, true);
  return 0;
}

LRESULT GetRowCellFlagsMsg(uint32_t selector, uint16_t* flags) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint32_t index = 0;
  if (const int32_t failed = ResolveWholeRow(*rec, selector, flags, &r, &index)) return failed;
  return GetRowCellFlags(rec->rows, index, rec->columns.count, flags);
}

LRESULT SetRowCellFlagsMsg(uint32_t selector, const uint16_t* flags) noexcept {
  InstanceRecord* rec = Cur();
  int32_t r = 0;
  uint32_t index = 0;
  if (const int32_t failed = ResolveWholeRow(*rec, selector, flags, &r, &index)) return failed;
  const int32_t stored = SetRowCellFlags(rec->rows, index, rec->columns.count, flags);
  if (stored != 0) return stored;
  RedrawRow(r, false, true);
  return 0;
}

}  // namespace lattice
