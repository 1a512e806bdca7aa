// Column messages: reading a column's properties, its strings and application values, and the
// operations that change types, lengths, widths, styles and the set of columns.
#include <windows.h>

#include <cstring>

#include "frame/control.h"
#include "model/model_messages.h"
#include "model/record_table.h"
#include "model/row_store.h"
#include "sorting/row_compare.h"
#include "sorting/sort_messages.h"
#include "view/styles.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// A null record counts as not scrolling, so callers can pass the result of ColumnAt unchecked.
bool Scrolling(const ColumnRecord* col) noexcept {
  return col != nullptr && (col->style & (LCCS_HIDDEN | LCCS_LOCKED)) == 0;
}

// The shown scrolling column after c, else the one before it; `fallback` when there is none.
uint16_t NeighbourScrollingColumn(const ColumnStorage& cs, uint16_t c, uint16_t fallback) noexcept {
  for (uint32_t k = uint32_t{c} + 1; k < cs.count; ++k)
    if (Scrolling(ColumnAt(cs, k))) return static_cast<uint16_t>(k);
  // The test comes before the decrement, so the unsigned loop runs from c - 1 down to 0 and does
  // nothing for c = 0.
  for (uint32_t k = c; k-- > 0;)
    if (Scrolling(ColumnAt(cs, k))) return static_cast<uint16_t>(k);
  return fallback;
}

// The column of a column message, with the storage; nullptr for a bad column.
const ColumnRecord* Column(uint16_t c) noexcept { return ColumnAt(Cur()->columns, c); }

// The colour and font records of a column and of its heading cell, by record number.
struct ColumnStyleNumbers {
  // 0 stands for no record, which is also what AllocateRecord answers when it fails.
  uint32_t colors = 0, font = 0, headingColors = 0, headingFont = 0;
};

ColumnStyleNumbers StyleNumbersOf(const ColumnRecord& col) noexcept {
  return ColumnStyleNumbers{col.colors, col.font, col.headingColors, col.headingFont};
}

void SetStyleNumbers(ColumnRecord* col, const ColumnStyleNumbers& n) noexcept {
  col->colors = n.colors;
  col->font = n.font;
  col->headingColors = n.headingColors;
  col->headingFont = n.headingFont;
}

// DuplicateStyleNumbers passes partly filled sets here, so numbers of 0 reach ReleaseRecord too.
void ReleaseStyleNumbers(StyleStorage& s, const ColumnStyleNumbers& n) noexcept {
  ReleaseRecord(s.colColors, n.colors);
  ReleaseRecord(s.colFonts, n.font);
  ReleaseRecord(s.colColors, n.headingColors);
  ReleaseRecord(s.colFonts, n.headingFont);
}

// Copies of the four records for a copied column: false with nothing allocated when memory
// runs out.
bool DuplicateStyleNumbers(StyleStorage& s, const ColumnStyleNumbers& from,
                           ColumnStyleNumbers* copy) noexcept {
  auto duplicate = [](RecordTable& table, uint32_t number, uint32_t* out) noexcept {
    *out = 0;
    // A number that names no record is copied as 0 and counts as success, so a column without
    // styles of its own needs no allocation.
    if (RecordAt(table, number) == nullptr) return true;
    const uint32_t fresh = AllocateRecord(table);
    if (fresh == 0) return false;
    // Both addresses are looked up after AllocateRecord, so nothing here relies on the table
    // staying in place while it allocates.
    std::memcpy(RecordAt(table, fresh), RecordAt(table, number), table.recordSize);
    *out = fresh;
    return true;
  };
  *copy = ColumnStyleNumbers{};
  // The chain stops at the first failure. Numbers not reached are still 0 from the reset above, so
  // the release below gives back just the records made here.
  if (duplicate(s.colColors, from.colors, &copy->colors) &&
      duplicate(s.colFonts, from.font, &copy->font) &&
      duplicate(s.colColors, from.headingColors, &copy->headingColors) &&
      duplicate(s.colFonts, from.headingFont, &copy->headingFont))
    return true;
  ReleaseStyleNumbers(s, *copy);
  *copy = ColumnStyleNumbers{};
  return false;
}

}  // namespace

// Answers 0 also when no column scrolls or none exists, so a result of 0 does not prove that
// column 0 can be used.
uint16_t FirstScrollingColumn(const ColumnStorage& cs) noexcept {
  for (uint32_t k = 0; k < cs.count; ++k)
    if (Scrolling(ColumnAt(cs, k))) return static_cast<uint16_t>(k);
  return 0;
}

// Brings the values derived from the columns back in line after the set or the types changed. It
// recomputes the layout only when the number of heading lines changed, so callers that moved
// columns call RecomputeLayout and InvalidateControl themselves.
void ColumnsChanged() noexcept {
  InstanceRecord* rec = Cur();
  ColumnStorage& cs = rec->columns;
  rec->EditableCount = EditableColumnCount(cs, g_current.style);
  rec->view.TotalWidth = TotalColumnWidth(cs, rec->view.LabelWidth);
  // Values from LC_BEFOREFIRSTCOL up are special and stay as they are. Others are pulled back to
  // the last column: with 3 columns left, a current column of 5 becomes 2.
  if (rec->CurCol >= cs.count && rec->CurCol < LC_BEFOREFIRSTCOL)
    rec->CurCol = cs.count == 0 ? 0 : static_cast<uint16_t>(cs.count - 1);
  // The leftmost column must exist and scroll; a hidden or locked one is replaced by the first
  // that does.
  if (rec->view.LeftCol >= cs.count || !Scrolling(ColumnAt(cs, rec->view.LeftCol)))
    rec->view.LeftCol = FirstScrollingColumn(cs);
  const uint32_t lines = MaxHeadingLines(cs);
  if (lines != rec->view.HeadingLines) {
    rec->view.HeadingLines = lines;
    RecomputeLayout();
    InvalidateControl();
  }
}

void RecountEditableColumns() noexcept {
  InstanceRecord* rec = Cur();
  if (rec != nullptr) rec->EditableCount = EditableColumnCount(rec->columns, g_current.style);
}

// ---- Properties

LRESULT GetColCount() noexcept { return Cur()->columns.count; }

// The label column has no record in the storage; its flags live in the view, so it is answered
// before the lookup.
LRESULT GetColStyle(uint16_t c) noexcept {
  if (c == LC_LABELCOL) return Cur()->view.LabelColFlags;
  const ColumnRecord* col = Column(c);
  return col != nullptr ? col->style : LCERR_BADCOLUMN;
}

LRESULT GetColType(uint16_t c) noexcept {
  const ColumnRecord* col = Column(c);
  return col != nullptr ? col->type : LCERR_BADCOLUMN;
}

LRESULT GetColLength(uint16_t c) noexcept {
  const ColumnRecord* col = Column(c);
  return col != nullptr ? col->length : LCERR_BADCOLUMN;
}

// No buffer size is passed, so the caller must provide room for the longest text of this kind with
// its terminator. A heading comes back as shown, which under a numbers or letters style is not the
// stored text.
LRESULT GetColText(uint16_t c, ColumnText which, char* buffer) noexcept {
  const ColumnStorage& cs = Cur()->columns;
  if (!IsColumn(cs, c)) return LCERR_BADCOLUMN;
  if (buffer == nullptr) return LCERR_NULLPOINTER;
  if (which == ColumnText::Heading) {
    ColumnHeadingAsShown(cs, c, g_current.style, buffer);
  } else {
    const char* text = ColumnTextOf(cs, c, which);
    std::memcpy(buffer, text, std::strlen(text) + 1);
  }
  return 0;
}

// The text is stored first, and a refusal returns before anything is redrawn or notified.
LRESULT SetColText(uint16_t c, ColumnText which, const char* text) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t result = SetColumnText(rec->columns, c, which, text);
  if (result != 0) return result;
  switch (which) {
    case ColumnText::Picture:
      RedrawColumn(c, false, true);
      break;
    case ColumnText::Heading: {
      const uint32_t lines = MaxHeadingLines(rec->columns);
      // The tallest heading sets the height of the heading row. If a new text changes that
      // maximum, the whole layout moves; otherwise repainting one cell is enough.
      if (lines != rec->view.HeadingLines) {
        rec->view.HeadingLines = lines;
        RecomputeLayout();
        InvalidateControl();
      } else {
        RedrawCell(LC_HEADINGROW, c, true);
      }
      break;
    }
    case ColumnText::Name:
      // NotifyCol is set before Notify, so the column is already in place while the notification
      // is handled.
      rec->NotifyCol = c;
      Notify(LCN_COLNAME);
      break;
  }
  return 0;
}

// Any `which` other than 1 selects data2. A bad column answers 0, which a caller cannot tell from
// a stored 0.
LRESULT GetColData(uint16_t c, int which) noexcept {
  const ColumnRecord* col = Column(c);
  if (col == nullptr) return 0;
  return static_cast<LRESULT>(which == 1 ? col->data1 : col->data2);
}

LRESULT SetColData(uint16_t c, int which, uint32_t value) noexcept {
  ColumnRecord* col = ColumnAt(Cur()->columns, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  (which == 1 ? col->data1 : col->data2) = value;
  return 0;
}

LRESULT FindColumnByName(const char* name) noexcept {
  if (name == nullptr) return LCERR_NULLPOINTER;
  return FindColumn(Cur()->columns, name);
}

LRESULT GetColEditStyle(uint16_t c) noexcept {
  const ColumnRecord* col = Column(c);
  return col != nullptr ? static_cast<LRESULT>(col->editStyle) : LCERR_BADCOLUMN;
}

LRESULT SetColEditStyle(uint16_t c, uint32_t style) noexcept {
  ColumnRecord* col = ColumnAt(Cur()->columns, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  col->editStyle = style;
  return 0;
}

LRESULT GetColList(uint16_t c, char* buffer) noexcept {
  const ColumnStorage& cs = Cur()->columns;
  if (!IsColumn(cs, c)) return LCERR_BADCOLUMN;
  if (buffer == nullptr) return LCERR_NULLPOINTER;
  const char* items = ColumnListOf(cs, c);
  std::memcpy(buffer, items, std::strlen(items) + 1);
  return 0;
}

LRESULT SetColList(uint16_t c, const char* items) noexcept {
  return SetColumnList(Cur()->columns, c, items);
}

LRESULT GetColOffset(uint16_t c) noexcept {
  const ColumnRecord* col = Column(c);
  return col != nullptr ? col->offset : LCERR_BADCOLUMN;
}

LRESULT GetColListSize(uint16_t c) noexcept { return ColumnListSize(Cur()->columns, c); }

// ---- Types, lengths, widths, styles

// Counts over LC_MAXCOLUMNS are refused like the 251st inserted column, so column numbers never
// reach the special values from 0xFFF0 up.
LRESULT SetColCount(uint32_t count) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t result = CreateBlankColumns(rec->columns, rec->rows, count, CurrentColumnEnv());
  if (result != 0) return result;
  // Set outright, because ColumnsChanged would keep an old LeftCol that happens to be valid among
  // the new columns.
  rec->view.LeftCol = FirstScrollingColumn(rec->columns);
  ColumnsChanged();
  RecomputeLayout();
  InvalidateControl();
  return 0;
}

// A new type resizes the field to the type's fixed size, or to 0 bytes, and zeroes its values in
// existing rows. The caller therefore sets the length after the type.
LRESULT SetColType(uint16_t c, uint16_t type) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t result = SetColumnType(rec->columns, rec->rows, c, type, CurrentColumnEnv());
  if (result != 0) return result;
  ColumnsChanged();
  RedrawColumn(c, true, true);
  return 0;
}

LRESULT SetColLength(uint16_t c, uint32_t length) noexcept {
  InstanceRecord* rec = Cur();
  // The `false` asks for the unforced path: an unchanged length does nothing, and a type of fixed
  // size refuses another length once it has one.
  const int32_t result =
      SetColumnLength(rec->columns, rec->rows, c, length, false, CurrentColumnEnv());
  if (result != 0) return result;
  RedrawColumn(c, true, true);
  return 0;
}

// LCM_GETCOLWIDTH and LCM_SETCOLWIDTH are the layout's (view/layout_win32.cpp): a width change
// moves what is right of the column and repaints only the column.

int32_t ApplyColumnStyle(uint16_t c, uint16_t style) noexcept {
  InstanceRecord* rec = Cur();
  ColumnStorage& cs = rec->columns;
  StyleChange change;
  const int32_t result = SetColumnStyle(cs, c, style, CurrentColumnEnv(), &change);
  if (result != 0) return result;
  rec->EditableCount = EditableColumnCount(cs, g_current.style);
  if (change.shownChanged || change.lockedChanged) {
    rec->view.TotalWidth = TotalColumnWidth(cs, rec->view.LabelWidth);
    // A column that no longer scrolls cannot stay current or leftmost. Both move to the next
    // scrolling column on the right, else on the left, and stay on c when there is none.
    if (!Scrolling(ColumnAt(cs, c))) {
      if (rec->CurCol == c) rec->CurCol = NeighbourScrollingColumn(cs, c, c);
      if (rec->view.LeftCol == c) rec->view.LeftCol = NeighbourScrollingColumn(cs, c, c);
    }
  }
  RecomputeLayout();
  // A lock change sends the view back to the first scrolling column, overriding the neighbour
  // chosen above.
  if (change.lockedChanged) rec->view.LeftCol = FirstScrollingColumn(cs);
  // The sort comes last because it notifies the parent, which may replace the configuration; rec
  // and cs are not touched after it.
  if (change.sortChanged) SortAllRows();
  return 0;
}

LRESULT SetColStyle(uint16_t c, uint16_t style) noexcept {
  if (c == LC_LABELCOL) {
    Cur()->view.LabelColFlags = style;
    return 0;
  }
  const ColumnRecord* col = Column(c);
  // Copied by value, since ApplyColumnStyle overwrites the style in the same record.
  const uint16_t before = col != nullptr ? col->style : 0;
  const int32_t result = ApplyColumnStyle(c, style);
  if (result != 0) return result;
  // A re-sort notifies the parent, which may have replaced the configuration meanwhile.
  const ColumnRecord* now = Cur() != nullptr ? Column(c) : nullptr;
  // The style was set before the column or the instance went away, so this still counts as
  // success.
  if (now == nullptr) return 0;
  const uint16_t after = now->style;
  // The exclusive or leaves the bits that differ. Hiding or locking shifts other columns, so the
  // whole control is repainted; other changes stay inside the column.
  if ((before ^ after) & (LCCS_HIDDEN | LCCS_LOCKED)) InvalidateControl();
  else RedrawColumn(c, true, true);
  return 0;
}

// ---- Column values

namespace {

// The column of a values message: LCERR_FAIL without columns, in the large or virtual memory
// model; selector errors.
int32_t ValuesColumn(uint32_t selector, uint16_t* column) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->columns.count == 0 || (g_current.style & (LCS_LARGEDATA | LCS_VIRTUALMEM)))
    return LCERR_FAIL;
  const int32_t resolved = ResolveColumnSelector(rec->columns, rec->rows.selectors,
                                                 ColumnContextOf(*rec), selector, kAllowNone, column);
  if (resolved != 0) return resolved;
  // Reached only with a resolved column, so a refused selector is not recorded as used.
  RecordColumnUsed(rec->rows.selectors, *column);
  return 0;
}

}  // namespace

// The buffer receives the values packed without gaps, row after row: 3 rows of a 4-byte column
// need 12 bytes. Without rows the answer is 0 before the buffer is looked at, so null is accepted
// then.
LRESULT GetColValues(uint32_t selector, uint8_t* buffer) noexcept {
  uint16_t c = 0;
  if (const int32_t resolved = ValuesColumn(selector, &c)) return resolved;
  InstanceRecord* rec = Cur();
  if (rec->rows.count == 0) return 0;
  if (buffer == nullptr) return LCERR_NULLPOINTER;
  return GetColumnValues(rec->columns, rec->rows, c, buffer);
}

LRESULT SetColValues(uint32_t selector, const uint8_t* values) noexcept {
  uint16_t c = 0;
  if (const int32_t resolved = ValuesColumn(selector, &c)) return resolved;
  InstanceRecord* rec = Cur();
  if (rec->rows.count == 0) return 0;
  if (values == nullptr) return LCERR_NULLPOINTER;
  SetColumnValues(rec->columns, rec->rows, c, values);
  // New values in a sort key column can change the order of the rows, so they are sorted again; in
  // other columns a repaint will do.
  if (SortKeyIndexOf(rec->columns, c) != 0) SortAllRows();
  else RedrawColumn(c, false, true);
  return 0;
}

// ---- The set of columns

LRESULT InsertBlankCol(uint32_t column) noexcept {
  InstanceRecord* rec = Cur();
  // Must be read before the insertion raises the count. With no columns, LeftCol 0 is not valid
  // yet, but would look valid afterwards.
  const bool leftWasValid = rec->view.LeftCol < rec->columns.count;
  const int32_t index = InsertBlankColumn(rec->columns, rec->rows, column, CurrentColumnEnv());
  // A negative result is an error code; otherwise it is the place actually used, which may be
  // lower than the one asked for.
  if (index < 0) return index;
  if (!leftWasValid) rec->view.LeftCol = static_cast<uint16_t>(index);
  ColumnsChanged();
  RecomputeLayout();
  InvalidateControl();
  return 0;
}

// Everything that can refuse the deletion is checked first, because the style records and the
// column are then taken away with no way back.
LRESULT DeleteColumnMsg(uint32_t selector) noexcept {
  InstanceRecord* rec = Cur();
  ColumnStorage& cs = rec->columns;
  if (cs.count == 0) return LCERR_FAIL;
  uint16_t c = 0;
  const int32_t resolved = ResolveColumnSelector(cs, rec->rows.selectors, ColumnContextOf(*rec),
                                                 selector, kAllowNone, &c);
  if (resolved != 0) return resolved;
  // DeleteColumn refuses this case as well, but its result is not looked at and the styles would
  // already be gone by then.
  if (rec->rows.count > 0 && (g_current.style & LCS_LARGEDATA)) return LCERR_FAIL;
  // Both facts are saved now, because the deletion moves the next column's record into this place.
  const bool wasSelected = ColumnAt(cs, c)->selected != 0;
  const bool wasCurrent = rec->CurCol == c;
  // The focus mark comes off while the old columns still stand, and goes back on after
  // ColumnsChanged has corrected the current column.
  DrawFocusMark(false);
  // This must precede DeleteColumn: the slots point into the column's record, which the deletion
  // overwrites.
  DeleteColumnStyles(rec->styles,
                     ColumnStyleSlots::OfRecord(reinterpret_cast<uint8_t*>(ColumnAt(cs, c))));
  DeleteColumn(cs, rec->rows, c, CurrentColumnEnv());
  if ((g_current.style & LCS_COLSELECT) && (cs.count == 0 || wasCurrent)) rec->SelColCount = 0;
  // The test for more than 0 keeps the count from dropping below zero, also when the line above
  // has just cleared it.
  if ((g_current.style & LCS_MULTICOL) && wasSelected && rec->SelColCount > 0) --rec->SelColCount;
  ColumnsChanged();
  DrawFocusMark(true);
  RecomputeLayout();
  InvalidateControl();
  RecordColumnDeleted(rec->rows.selectors, c, selector);
  rec->NotifyCol = c;
  Notify(LCN_COLDELETED);
  return 0;
}

LRESULT MoveColumn(uint32_t selector, uint16_t target, bool copy) noexcept {
  InstanceRecord* rec = Cur();
  ColumnStorage& cs = rec->columns;
  if (cs.count == 0) return LCERR_FAIL;
  uint16_t s = 0;
  const int32_t resolved = ResolveColumnSelector(cs, rec->rows.selectors, ColumnContextOf(*rec),
                                                 selector, kAllowNone, &s);
  if (resolved != 0) return resolved;
  // A moved column takes its colour and font records along; a copy gets copies of them.
  const ColumnStyleNumbers own = StyleNumbersOf(*ColumnAt(cs, s));
  ColumnStyleNumbers carried = own;
  if (copy && !DuplicateStyleNumbers(rec->styles, own, &carried)) return LCERR_NOMEMORY;
  // While the storage moves the column, its style numbers are held only in `carried`, so no two
  // column records name the same style record.
  if (!copy) SetStyleNumbers(ColumnAt(cs, s), ColumnStyleNumbers{});
  ColumnMove move;
  const int32_t result = MoveOrCopyColumn(cs, rec->rows, s, target, copy, CurrentColumnEnv(), &move);
  // A failure and a move to where the column already stands both end here. In both cases the
  // columns are unchanged and s is still right, so the copies are released or the source gets its
  // numbers back.
  if (result != 0 || !move.moved) {
    if (copy) ReleaseStyleNumbers(rec->styles, carried);
    else SetStyleNumbers(ColumnAt(cs, s), own);
    if (result != 0) return result;
    RecordColumnUsed(rec->rows.selectors, s);
    return 0;
  }
  // finalColumn already allows for the removed source, so it can be used as an index directly.
  SetStyleNumbers(ColumnAt(cs, move.finalColumn), carried);
  // The moved column arrives unselected, so a selected source lowers the count. A copy leaves its
  // source selected.
  if (!copy && move.sourceWasSelected && (g_current.style & LCS_MULTICOL) && rec->SelColCount > 0)
    --rec->SelColCount;
  ColumnsChanged();
  RecomputeLayout();
  // Sorted after the layout is up to date, and only when the column carries a sort key or
  // direction.
  if (move.sortNeeded) SortAllRows();
  InvalidateControl();
  if (copy) {
    RecordColumnUsed(rec->rows.selectors, move.source);
    return 0;
  }
  RecordColumnDeleted(rec->rows.selectors, move.source, selector);
  // The parent is told the column's new place, while the selector bookkeeping above gets the old
  // one.
  rec->NotifyCol = move.finalColumn;
  Notify(LCN_COLMOVED);
  return 0;
}

// ---- Sort key slots

LRESULT GetSortColumnMsg() noexcept { return GetSortColumn(Cur()->columns); }
LRESULT GetSortKeyMsg(int32_t n) noexcept { return GetSortKey(Cur()->columns, n); }
LRESULT IsSortAscendingMsg(int32_t n) noexcept { return IsSortAscending(Cur()->columns, n); }
LRESULT IsSortCaseIMsg(int32_t n) noexcept { return IsSortCaseInsensitive(Cur()->columns, n); }

}  // namespace lattice
