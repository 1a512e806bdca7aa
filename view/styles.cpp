/*
 * Keeps colours, fonts and row labels as numbered records and works out which of them a cell,
 * heading or label is painted with. A place (a column slot, a row attribute, a cell style or a
 * field of StyleStorage) holds a record number, 0 for none, and the colour and font setters meet
 * in SetPlaceRecord. Row and cell styles hang from the row's attribute record, made on first use
 * and released once it is empty. Columns and headings use the tables of StyleStorage, data rows
 * and their cells those of RowTables, so a number has meaning only with its own table. Lookups go
 * from the most specific place to the most general.
 */
#include "view/styles.h"

#include <cstring>
#include <initializer_list>

namespace lattice {

namespace {

// The answer for a place without a record: each field is marked as not set, so the caller can tell
// it from a chosen colour.
constexpr ColorRecord kUnset{LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};

// Copies the record out of the table's bytes. A missing record gives zeros, and zero is black
// rather than LCCOLOR_NOTSET, so callers test HasRecord first.
template <typename T>
T Load(const RecordTable& t, uint32_t number) noexcept {
  T v{};
  if (const uint8_t* p = RecordAt(t, number)) std::memcpy(&v, p, sizeof v);
  return v;
}

// Which slot of a colour record a lookup takes.
uint32_t TextSlot(const ColorRecord& c, bool selected) noexcept { return selected ? c.crSelText : c.crText; }
uint32_t BackSlot(const ColorRecord& c, bool selected) noexcept { return selected ? c.crSelBack : c.crBack; }

bool HasRecord(const RecordTable& table, uint32_t number) noexcept { return RecordAt(table, number) != nullptr; }

// ---- A record number held in a place that refers into one table (colour or font records).

// Sets (copying the table's record size from `value`) or, with a null value, removes the record
// the place holds. Answers 0 or LCERR_NOMEMORY with nothing changed.
int32_t SetPlaceRecord(RecordTable& table, RecordSlot place, const void* value) noexcept {
  // An empty slot refers to no place at all. That is an error even for a removal, unlike a place
  // that holds 0.
  if (!place) return LCERR_LOCKFAILED;
  uint32_t number = place.Get();
  if (value == nullptr) {
    // Removing from a place that is already 0 succeeds without touching the table, so removals can
    // be repeated.
    if (number != 0) {
      ReleaseRecord(table, number);
      place.Set(0);
    }
    return 0;
  }
  // A record that exists is overwritten under its old number, which needs no memory and cannot
  // fail. A number is allocated only when the place has no live record.
  if (!HasRecord(table, number)) {
    number = AllocateRecord(table);
    if (number == 0) return LCERR_NOMEMORY;
    place.Set(number);
  }
  // The record is looked up by number after any allocation. `value` must supply at least
  // recordSize bytes, so it has to be of the type this table holds.
  std::memcpy(RecordAt(table, number), value, table.recordSize);
  return 0;
}

int32_t GetPlaceColors(const RecordTable& table, uint32_t number, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  *out = HasRecord(table, number) ? Load<ColorRecord>(table, number) : kUnset;
  return 0;
}

// ---- Row attribute and cell style records, reached through the row's attribute slot.

// The slot's attribute record, created when missing (the caller reserved it); 0 when memory runs
// out.
uint32_t EnsureAttr(RowTables& t, RecordSlot attr) noexcept {
  uint32_t number = attr.Get();
  // A slot whose number leads to no record is treated like an empty one and gets a new number.
  if (AttributeRecord(t, number) != nullptr) return number;
  number = AllocateRecord(t.attributes);
  if (number != 0) attr.Set(number);
  return number;
}

// Releases the slot's attribute record when all its fields are 0 (the slot becomes 0).
void ReleaseAttrIfEmpty(RowTables& t, RecordSlot attr) noexcept {
  const RowAttributeRecord* row = AttributeRecord(t, attr.Get());
  // The cell list's head is one of the fields, so a row that still has cell styles keeps its
  // record even when it has no style of its own.
  if (row == nullptr || !IsEmptyRowAttributes(*row)) return;
  ReleaseRecord(t.attributes, attr.Get());
  attr.Set(0);
}

// The parts of a row style change: which record of the row or cell changes.
enum class RowField { kColors, kFont };

// TableOf and PlaceOf must be called with the same field: a number taken from a colours place
// would reach an unrelated record in the fonts table.
RecordTable& TableOf(RowTables& t, RowField f) noexcept { return f == RowField::kColors ? t.colors : t.fonts; }
uint32_t* PlaceOf(RowAttributeRecord& row, RowField f) noexcept {
  return f == RowField::kColors ? &row.colors : &row.font;
}
uint32_t* PlaceOf(CellStyleRecord& cell, RowField f) noexcept {
  return f == RowField::kColors ? &cell.colors : &cell.font;
}

// Sets or removes (value null) the colours or font of a row. Answers 0, -22 or -21.
int32_t SetRowRecord(RowTables& t, RecordSlot attr, RowField field, const void* value) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  RecordTable& table = TableOf(t, field);
  RowAttributeRecord* row = AttributeRecord(t, attr.Get());
  if (value == nullptr) {
    // A row without an attribute record has nothing to remove, and none is created just to clear
    // it.
    if (row == nullptr) return 0;
    SetPlaceRecord(table, RecordSlot(PlaceOf(*row, field)), nullptr);
    ReleaseAttrIfEmpty(t, attr);
    return 0;
  }
  const bool needRecord = row == nullptr || !HasRecord(table, *PlaceOf(*row, field));
  // Everything needed is reserved before anything changes. Otherwise running out of memory halfway
  // would leave an empty attribute record attached to the row.
  if ((row == nullptr && !ReserveRecords(t.attributes, 1)) || (needRecord && !ReserveRecords(table, 1)))
    return LCERR_NOMEMORY;
  // The row is looked up again after the reservations, so no pointer from before the tables may
  // have grown is used.
  row = AttributeRecord(t, EnsureAttr(t, attr));
  return SetPlaceRecord(table, RecordSlot(PlaceOf(*row, field)), value);
}

// Sets or removes (value null) the colours or font of a data cell. Answers 0, -22 or -21.
int32_t SetCellRecord(RowTables& t, RecordSlot attr, uint16_t col, RowField field, const void* value) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  RecordTable& table = TableOf(t, field);
  uint32_t cellNumber = FindCellStyle(t, attr.Get(), col);
  CellStyleRecord* cell = CellRecord(t, cellNumber);
  if (value == nullptr) {
    if (cell == nullptr) return 0;
    SetPlaceRecord(table, RecordSlot(PlaceOf(*cell, field)), nullptr);
    // The cell goes before the row is tested: while the cell is still linked, the row's list head
    // is not 0 and the row would not count as empty.
    if (IsEmptyCellStyle(*cell)) RemoveCellStyle(t, attr.Get(), cellNumber);
    ReleaseAttrIfEmpty(t, attr);
    return 0;
  }
  const bool haveRow = AttributeRecord(t, attr.Get()) != nullptr;
  const bool needRecord = cell == nullptr || !HasRecord(table, *PlaceOf(*cell, field));
  // The first colour for a cell in an unstyled row needs three records: attribute, cell and
  // colour. Changing that colour later needs none, as each of the three is found and the colour is
  // overwritten.
  if ((!haveRow && !ReserveRecords(t.attributes, 1)) || (cell == nullptr && !ReserveRecords(t.cells, 1)) ||
      (needRecord && !ReserveRecords(table, 1))) {
    return LCERR_NOMEMORY;
  }
  // A new cell style is linked to the row's attribute record, so that record must exist first. The
  // reservation above covers both.
  if (cell == nullptr) cellNumber = AddCellStyle(t, EnsureAttr(t, attr), col);
  return SetPlaceRecord(table, RecordSlot(PlaceOf(*CellRecord(t, cellNumber), field)), value);
}

// Sets one scalar field of a row attribute record (height, resize mode, key, label).
template <typename Apply>
int32_t SetRowScalar(RowTables& t, RecordSlot attr, bool removing, Apply apply) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  if (AttributeRecord(t, attr.Get()) == nullptr) {
    // Clearing a field of a row without a record is already done. Setting height 0 on such a row,
    // for example, answers 0 and allocates nothing.
    if (removing) return 0;
    if (EnsureAttr(t, attr) == 0) return LCERR_NOMEMORY;
  }
  apply(*AttributeRecord(t, attr.Get()));
  // Run after each change, so clearing the last field that was set also gives the record back and
  // zeroes the slot.
  ReleaseAttrIfEmpty(t, attr);
  return 0;
}

// Removes the colours (or font) of every row and cell; rows left empty lose their record.
void RemoveAllRowRecords(RowTables& t, RowSlotSource& rows, RowField field) noexcept {
  RecordTable& table = TableOf(t, field);
  const uint32_t count = rows.RowCount();
  for (uint32_t r = 0; r < count; ++r) {
    RecordSlot attr = rows.AttrSlotOf(r);
    // The number is kept for the whole walk, since RemoveCellStyle needs it to unlink cells from
    // this row.
    const uint32_t rowNumber = attr.Get();
    RowAttributeRecord* row = AttributeRecord(t, rowNumber);
    if (!attr || row == nullptr) continue;
    SetPlaceRecord(table, RecordSlot(PlaceOf(*row, field)), nullptr);
    // The walk takes at most as many steps as there were cell records at its start, so a chain
    // that loops back on itself still ends.
    uint32_t steps = t.cells.count;
    for (uint32_t n = row->cells; n != 0 && steps-- > 0;) {
      CellStyleRecord* cell = CellRecord(t, n);
      if (cell == nullptr) break;
      // Read before the cell may be removed, because the link cannot be relied on once the record
      // is released.
      const uint32_t next = cell->next;
      SetPlaceRecord(table, RecordSlot(PlaceOf(*cell, field)), nullptr);
      if (IsEmptyCellStyle(*cell)) RemoveCellStyle(t, rowNumber, n);
      n = next;
    }
    // Left until the cells are done: only then can the list head be 0 and the row turn out empty.
    ReleaseAttrIfEmpty(t, attr);
  }
}

void RemoveColumnRecords(StyleStorage& s, ColumnStyleSource& cols, bool fonts) noexcept {
  RecordTable& table = fonts ? s.colFonts : s.colColors;
  for (uint16_t c = 0; c < cols.ColumnCount(); ++c) {
    ColumnStyleSlots slots = cols.SlotsOf(c);
    // Each column has two places per table, one for its data cells and one for its heading; both
    // are cleared.
    SetPlaceRecord(table, fonts ? slots.font : slots.colors, nullptr);
    SetPlaceRecord(table, fonts ? slots.headingFont : slots.headingColors, nullptr);
  }
}

// The colour or font number of a cell's own record, 0 when none.
uint32_t CellColorsOf(const RowTables& t, uint32_t attrNumber, uint16_t col) noexcept {
  // A row without an attribute record and a column without a cell style both end in a null cell
  // here, and so in 0.
  const CellStyleRecord* cell = CellRecord(t, FindCellStyle(t, attrNumber, col));
  return cell != nullptr ? cell->colors : 0;
}
uint32_t CellFontOf(const RowTables& t, uint32_t attrNumber, uint16_t col) noexcept {
  const CellStyleRecord* cell = CellRecord(t, FindCellStyle(t, attrNumber, col));
  return cell != nullptr ? cell->font : 0;
}
// Returns a copy with all fields 0 when there is no record, so readers of single fields need no
// check of their own.
RowAttributeRecord RowOf(const RowTables& t, uint32_t attrNumber) noexcept {
  const RowAttributeRecord* row = AttributeRecord(t, attrNumber);
  return row != nullptr ? *row : RowAttributeRecord{};
}

}  // namespace

// ---- Default colours

int32_t SetDefColors(StyleStorage& s, const ColorRecord* colors, const ColorRecord& system) noexcept {
  if (colors == nullptr) return ResetDefColors(s, system);
  // Each field falls back separately. A record that sets just crText keeps that text colour and
  // takes the other three from the system.
  auto pick = [](uint32_t v, uint32_t sys) { return v == LCCOLOR_NOTSET ? sys : v; };
  s.defaults = {pick(colors->crBack, system.crBack), pick(colors->crText, system.crText),
                pick(colors->crSelBack, system.crSelBack), pick(colors->crSelText, system.crSelText)};
  // The filled-in system colours are now fixed with the rest: this flag stops
  // RefreshSystemDefaults from updating them.
  s.ColorsSet = 1;
  return 0;
}

int32_t ResetDefColors(StyleStorage& s, const ColorRecord& system) noexcept {
  s.defaults = system;
  s.ColorsSet = 0;
  return 0;
}

int32_t GetDefColors(const StyleStorage& s, ColorRecord* out) noexcept {
  // After a partial set the caller gets the completed colours back, not the LCCOLOR_NOTSET fields
  // it passed in.
  if (out == nullptr) return LCERR_NULLPOINTER;
  *out = s.ColorsSet != 0 ? s.defaults : kUnset;
  return 0;
}

void RefreshSystemDefaults(StyleStorage& s, uint32_t windowColor, uint32_t windowTextColor) noexcept {
  // Defaults set by the program are left alone. Otherwise only the background and text follow the
  // arguments; the selection colours stay as last stored.
  if (s.ColorsSet != 0) return;
  s.defaults.crBack = windowColor;
  s.defaults.crText = windowTextColor;
}

// ---- Colours

int32_t SetRowColors(StyleStorage& s, RowTables& t, const RowTarget& row, const ColorRecord* colors) noexcept {
  // The heading row's place is in StyleStorage and its record in the column colour table, so no
  // row record is involved.
  if (row.heading) return SetPlaceRecord(s.colColors, RecordSlot(&s.headingRowColors), colors);
  return SetRowRecord(t, row.attr, RowField::kColors, colors);
}

int32_t GetRowColors(const StyleStorage& s, const RowTables& t, const RowTarget& row, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  if (row.heading) return GetPlaceColors(s.colColors, s.headingRowColors, out);
  // Checked before Get, so an unreachable row is an error while a row without colours answers with
  // unset fields.
  if (!row.attr) return LCERR_LOCKFAILED;
  return GetPlaceColors(t.colors, RowOf(t, row.attr.Get()).colors, out);
}

int32_t SetColColors(StyleStorage& s, const ColumnTarget& col, const ColorRecord* colors) noexcept {
  // The label column's place is a field of StyleStorage; other columns bring their own slots. Both
  // refer to the same table.
  return SetPlaceRecord(s.colColors, col.label ? RecordSlot(&s.labelColColors) : col.slots.colors, colors);
}

int32_t GetColColors(const StyleStorage& s, const ColumnTarget& col, ColorRecord* out) noexcept {
  return GetPlaceColors(s.colColors, col.label ? s.labelColColors : col.slots.colors.Get(), out);
}

int32_t SetCellColors(StyleStorage& s, RowTables& t, const CellTarget& cell, const ColorRecord* colors) noexcept {
  if (cell.headingRow) {
    // Where the heading row meets the label column the corner's own place is used; any other
    // heading cell uses its column's heading slot, apart from the column's data colours.
    RecordSlot place = cell.col == LC_LABELCOL ? RecordSlot(&s.cornerColors) : cell.slots.headingColors;
    return SetPlaceRecord(s.colColors, place, colors);
  }
  return SetCellRecord(t, cell.attr, cell.col, RowField::kColors, colors);
}

int32_t GetCellColors(const StyleStorage& s, const RowTables& t, const CellTarget& cell, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  if (cell.headingRow) {
    const uint32_t n = cell.col == LC_LABELCOL ? s.cornerColors : cell.slots.headingColors.Get();
    return GetPlaceColors(s.colColors, n, out);
  }
  if (!cell.attr) return LCERR_LOCKFAILED;
  // Answers the cell's own record alone. Colours that the cell would take from its row or column
  // are not filled in.
  return GetPlaceColors(t.colors, CellColorsOf(t, cell.attr.Get(), cell.col), out);
}

int32_t SetCurCellColors(StyleStorage& s, const ColorRecord* colors) noexcept {
  return SetPlaceRecord(s.colColors, RecordSlot(&s.curCellColors), colors);
}

int32_t GetCurCellColors(const StyleStorage& s, ColorRecord* out) noexcept {
  return GetPlaceColors(s.colColors, s.curCellColors, out);
}

int32_t ResetAllColors(StyleStorage& s, RowTables& t, const ColorRecord& system, ColumnStyleSource& cols,
                       RowSlotSource& rows) noexcept {
  ResetDefColors(s, system);
  // These four places belong to no row or column, so neither of the two sweeps below would reach
  // them.
  for (uint32_t* place : {&s.curCellColors, &s.labelColColors, &s.headingRowColors, &s.cornerColors}) {
    SetPlaceRecord(s.colColors, RecordSlot(place), nullptr);
  }
  RemoveColumnRecords(s, cols, false);
  // Goes through the rows that the source can supply, which may be just the ones currently held.
  RemoveAllRowRecords(t, rows, RowField::kColors);
  return 0;
}

// ---- Fonts

int32_t SetRowFont(StyleStorage& s, RowTables& t, const RowTarget& row, const FontRecord* font) noexcept {
  // Mirrors SetRowColors with the font table and font place in step.
  if (row.heading) return SetPlaceRecord(s.colFonts, RecordSlot(&s.headingRowFont), font);
  return SetRowRecord(t, row.attr, RowField::kFont, font);
}

int32_t SetColFont(StyleStorage& s, const ColumnTarget& col, const FontRecord* font) noexcept {
  return SetPlaceRecord(s.colFonts, col.label ? RecordSlot(&s.labelColFont) : col.slots.font, font);
}

int32_t SetCellFont(StyleStorage& s, RowTables& t, const CellTarget& cell, const FontRecord* font) noexcept {
  if (cell.headingRow) {
    // The corner has its own font place here too, apart from the heading row's.
    RecordSlot place = cell.col == LC_LABELCOL ? RecordSlot(&s.cornerFont) : cell.slots.headingFont;
    return SetPlaceRecord(s.colFonts, place, font);
  }
  return SetCellRecord(t, cell.attr, cell.col, RowField::kFont, font);
}

int32_t SetCurCellFont(StyleStorage& s, const FontRecord* font) noexcept {
  return SetPlaceRecord(s.colFonts, RecordSlot(&s.curCellFont), font);
}

int32_t ResetAllFonts(StyleStorage& s, RowTables& t, ColumnStyleSource& cols, RowSlotSource& rows) noexcept {
  // Each record is released singly instead of freeing the whole table, which keeps the table
  // usable.
  for (uint32_t* place : {&s.curCellFont, &s.labelColFont, &s.headingRowFont, &s.cornerFont}) {
    SetPlaceRecord(s.colFonts, RecordSlot(place), nullptr);
  }
  RemoveColumnRecords(s, cols, true);
  RemoveAllRowRecords(t, rows, RowField::kFont);
  return 0;
}

// ---- Row labels

int32_t SetRowLabel(RowTables& t, RecordSlot attr, const char* text) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  // Only the row's reference to the text is cleared, which may also release its attribute record.
  // The bytes in the pool stay.
  if (text == nullptr) {
    return SetRowScalar(t, attr, true, [](RowAttributeRecord& r) { r.label = 0; });
  }
  const size_t size = std::strlen(text) + 1;
  const size_t used = t.labelPoolUsed;
  // Used bytes must stay below UINT32_MAX, because a label is kept as a 32-bit offset plus 1.
  // Subtracting on the right avoids the overflow that adding the sizes could cause.
  if (size > UINT32_MAX - 1 - used) return LCERR_NOMEMORY;
  const bool haveRow = AttributeRecord(t, attr.Get()) != nullptr;
  // Both the row record and the pool space are obtained before the copy, so a failure leaves the
  // old label in force.
  if ((!haveRow && !ReserveRecords(t.attributes, 1)) || !GrowInSteps(t.labelPool, used, size)) {
    return LCERR_NOMEMORY;
  }
  std::memcpy(t.labelPool.data() + used, text, size);
  t.labelPoolUsed = static_cast<uint32_t>(used + size);
  // The offset is stored plus 1 so that 0 can mean no label. With 6 bytes used, "abc" takes bytes
  // 6 to 9, labelPoolUsed becomes 10 and the label is 7; RowLabelOf then reads from offset 6.
  return SetRowScalar(t, attr, false,
                      [used](RowAttributeRecord& r) { r.label = static_cast<uint32_t>(used) + 1; });
}

const char* RowLabelOf(const RowTables& t, uint32_t attrNumber) noexcept {
  const uint32_t label = RowOf(t, attrNumber).label;
  // An offset beyond the used part counts as no label. The pointer returned leads into the pool,
  // so it must not be kept across a change that can make the pool grow.
  if (label == 0 || label > t.labelPoolUsed) return nullptr;
  return reinterpret_cast<const char*>(t.labelPool.data()) + (label - 1);
}

int32_t GetRowLabel(const RowTables& t, RecordSlot attr, char* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  if (!attr) return LCERR_LOCKFAILED;
  const char* text = RowLabelOf(t, attr.Get());
  // Copies without a limit: the buffer has to be large enough for the label and its terminating
  // zero.
  std::strcpy(out, text != nullptr ? text : "");
  return 0;
}

// ---- Row fields

uint32_t RowOwnHeight(const RowTables& t, uint32_t attrNumber) noexcept { return RowOf(t, attrNumber).height; }
// These readers answer 0 both for a field that is not set and for a row without a record.
uint16_t RowResizeOf(const RowTables& t, uint32_t attrNumber) noexcept { return RowOf(t, attrNumber).resizeMode; }
uint32_t RowKeyOf(const RowTables& t, uint32_t attrNumber) noexcept { return RowOf(t, attrNumber).key; }

// For height, resize mode and key, 0 is the unset value, so writing 0 counts as a removal and
// creates no record.
int32_t SetRowHeight(RowTables& t, RecordSlot attr, uint32_t pixels) noexcept {
  return SetRowScalar(t, attr, pixels == 0, [pixels](RowAttributeRecord& r) { r.height = pixels; });
}
int32_t SetRowResize(RowTables& t, RecordSlot attr, uint16_t mode) noexcept {
  return SetRowScalar(t, attr, mode == 0, [mode](RowAttributeRecord& r) { r.resizeMode = mode; });
}
int32_t SetRowKey(RowTables& t, RecordSlot attr, uint32_t key) noexcept {
  return SetRowScalar(t, attr, key == 0, [key](RowAttributeRecord& r) { r.key = key; });
}

void FreeColumnStyles(StyleStorage& s) noexcept {
  FreeRecordTable(s.colColors);
  FreeRecordTable(s.colFonts);
  // The numbers must go with the tables, or they would refer to other records once the tables are
  // filled again. Slots held by the columns are not reset here.
  s.headingRowColors = s.headingRowFont = s.labelColColors = s.labelColFont = 0;
  s.curCellColors = s.curCellFont = s.cornerColors = s.cornerFont = 0;
}

// ---- Column changes

void DeleteColumnStyles(StyleStorage& s, ColumnStyleSlots slots) noexcept {
  // Has to run while the column's slots still hold its numbers; once those are lost, the four
  // records could no longer be found and released.
  SetPlaceRecord(s.colColors, slots.colors, nullptr);
  SetPlaceRecord(s.colFonts, slots.font, nullptr);
  SetPlaceRecord(s.colColors, slots.headingColors, nullptr);
  SetPlaceRecord(s.colFonts, slots.headingFont, nullptr);
}

// ---- Lookups

namespace {

// Finds one colour, with `slot` choosing text or background. Each colour is resolved separately:
// if a cell sets just crText and its row sets crBack, the text comes from the cell and the
// background from the row.
template <typename Slot>
uint32_t ColorOf(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q, bool selected, Slot slot,
                 uint32_t fallback) noexcept {
  // The current cell's colours come first, but a field left at LCCOLOR_NOTSET there falls through
  // to the ordinary order.
  if (q.current && HasRecord(s.colColors, s.curCellColors)) {
    const uint32_t v = slot(Load<ColorRecord>(s.colColors, s.curCellColors), selected);
    if (v != LCCOLOR_NOTSET) return v;
  }
  // Without its row the cell takes the default at once, and the column's colours are not consulted
  // either.
  if (!q.rowAvailable) return fallback;
  uint32_t v = LCCOLOR_NOTSET;
  if (AttributeRecord(t, q.rowAttr) != nullptr) {
    const uint32_t cellColors = CellColorsOf(t, q.rowAttr, q.col);
    if (HasRecord(t.colors, cellColors)) v = slot(Load<ColorRecord>(t.colors, cellColors), selected);
    const uint32_t rowColors = RowOf(t, q.rowAttr).colors;
    if (v == LCCOLOR_NOTSET && HasRecord(t.colors, rowColors)) {
      v = slot(Load<ColorRecord>(t.colors, rowColors), selected);
    }
  }
  // Reached when neither cell nor row gave a colour, including when the row has no attribute
  // record at all.
  if (v == LCCOLOR_NOTSET && HasRecord(s.colColors, q.columnColors)) {
    v = slot(Load<ColorRecord>(s.colColors, q.columnColors), selected);
  }
  return v != LCCOLOR_NOTSET ? v : fallback;
}

// Gives null for a missing record. Otherwise the pointer leads into the table and should be used
// before the table changes.
const FontRecord* FontAt(const RecordTable& t, uint32_t number) noexcept {
  return reinterpret_cast<const FontRecord*>(RecordAt(t, number));
}

}  // namespace

uint32_t TextColorOf(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q, bool selected) noexcept {
  return ColorOf(s, t, q, selected, TextSlot, selected ? s.defaults.crSelText : s.defaults.crText);
}

uint32_t BackColorOf(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q, bool selected) noexcept {
  return ColorOf(s, t, q, selected, BackSlot, selected ? s.defaults.crSelBack : s.defaults.crBack);
}

const FontRecord* FontOf(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q) noexcept {
  // Fonts are taken whole, unlike colours: the first record found supplies all fields and nothing
  // is mixed in from the row or column.
  if (q.current && HasRecord(s.colFonts, s.curCellFont)) return FontAt(s.colFonts, s.curCellFont);
  if (AttributeRecord(t, q.rowAttr) != nullptr) {
    if (const FontRecord* f = FontAt(t.fonts, CellFontOf(t, q.rowAttr, q.col))) return f;
    if (const FontRecord* f = FontAt(t.fonts, RowOf(t, q.rowAttr).font)) return f;
  }
  // Null means that no style applies, and the caller has to use a font of its own.
  return FontAt(s.colFonts, q.columnFont);
}

bool HasOwnColors(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q) noexcept {
  // The presence of a record is what counts, even one with all fields unset. Colours of the
  // current cell are not considered.
  if (HasRecord(s.colColors, q.columnColors)) return true;
  if (AttributeRecord(t, q.rowAttr) == nullptr) return false;
  return HasRecord(t.colors, CellColorsOf(t, q.rowAttr, q.col)) || HasRecord(t.colors, RowOf(t, q.rowAttr).colors);
}

FaceColors FaceColorsOf(const StyleStorage& s, const RowTables& t, FaceKind kind, uint32_t number,
                        bool pressed) noexcept {
  // The face's own set, then the default set of its kind.
  const RecordTable* ownTable = &s.colColors;
  // What `number` means depends on the kind: a record number in the column colour table for a
  // heading, the row's attribute number for a row label. The corner does not use it.
  uint32_t own = number;
  uint32_t fallback = s.headingRowColors;
  if (kind == FaceKind::kCorner) {
    own = s.cornerColors;
  } else if (kind == FaceKind::kRowLabel) {
    ownTable = &t.colors;
    // A row label's colours are stored as a cell style of the label column, so they come from the
    // row tables, while their default is in StyleStorage.
    own = CellColorsOf(t, number, LC_LABELCOL);
    fallback = s.labelColColors;
  }
  FaceColors out{LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  auto take = [&](const RecordTable& table, uint32_t n) {
    if (!HasRecord(table, n)) return;
    const auto c = Load<ColorRecord>(table, n);
    // Only fields still unset are filled, so the order of the two calls below decides: the face's
    // own set wins and the default completes it.
    if (out.text == LCCOLOR_NOTSET) out.text = TextSlot(c, pressed);
    if (out.back == LCCOLOR_NOTSET) out.back = BackSlot(c, pressed);
  };
  take(*ownTable, own);
  take(s.colColors, fallback);
  // A field can still be LCCOLOR_NOTSET here, and the caller then supplies the colour.
  return out;
}

const FontRecord* FaceFontOf(const StyleStorage& s, const RowTables& t, FaceKind kind, uint32_t number) noexcept {
  switch (kind) {
    case FaceKind::kColumnHeading:
      if (const FontRecord* f = FontAt(s.colFonts, number)) return f;
      return FontAt(s.colFonts, s.headingRowFont);
    case FaceKind::kCorner:
      if (const FontRecord* f = FontAt(s.colFonts, s.cornerFont)) return f;
      // The corner falls back to the heading row's font, not the label column's, just as its
      // colours do.
      return FontAt(s.colFonts, s.headingRowFont);
    case FaceKind::kRowLabel:
      if (const FontRecord* f = FontAt(t.fonts, CellFontOf(t, number, LC_LABELCOL))) return f;
      return FontAt(s.colFonts, s.labelColFont);
  }
  return nullptr;
}

bool AnyColorTables(const StyleStorage& s, const RowTables& t) noexcept {
  // Default colours do not count, since they are kept outside the tables. While both tables are
  // empty, no lookup can find anything but defaults.
  return LiveRecords(t.colors) > 0 || LiveRecords(s.colColors) > 0;
}

}  // namespace lattice
