#include "view/styles.h"

#include <cstring>
#include <initializer_list>

namespace lattice {

// ---- StyleTable

namespace {

// Grows a block by the 1024-byte rule so that it can take `need` more bytes after `content`.
// The block is reallocated only when it is smaller than the required size; when that fails but
// the bytes fit anyway, the answer is still yes.
bool MakeRoom(ByteBlock& block, size_t content, size_t need) noexcept {
  if (block.capacity() < GrowthStep(content, need) && block.Reserve(GrowthStep(content, need))) return true;
  return block.capacity() >= content + need;
}

}  // namespace

bool StyleTable::Reserve() noexcept {
  if (freeCount_ > 0) return true;
  return MakeRoom(records_, size_t{count_} * recordSize_, recordSize_);
}

uint32_t StyleTable::Allocate() noexcept {
  if (freeCount_ > 0) {
    uint32_t number = 0;
    std::memcpy(&number, freeList_.data() + size_t{freeCount_ - 1} * 4, 4);
    --freeCount_;
    if (freeCount_ == 0) {
      freeList_.Free();
    } else {
      freeList_.Resize(size_t{freeCount_} * 4);
    }
    std::memset(At(number), 0, recordSize_);
    return number;
  }
  if (!Reserve()) return 0;
  if (!records_.Resize(size_t{count_ + 1} * recordSize_)) return 0;
  return ++count_;
}

void StyleTable::Release(uint32_t number) noexcept {
  uint8_t* record = At(number);
  if (record == nullptr) return;
  std::memset(record, 0, recordSize_);
  const size_t content = size_t{freeCount_} * 4;
  if (!MakeRoom(freeList_, content, 4)) return;  // the record stays zeroed and unused until the table is freed
  freeList_.Resize(content + 4);
  std::memcpy(freeList_.data() + content, &number, 4);
  ++freeCount_;
}

void StyleTable::Free() noexcept {
  records_.Free();
  freeList_.Free();
  count_ = 0;
  freeCount_ = 0;
}

bool StyleTable::CopyFrom(const StyleTable& other) noexcept {
  if (&other == this) return true;
  ByteBlock records, freeList;
  if (!records.CopyFrom(other.records_) || !freeList.CopyFrom(other.freeList_)) return false;
  records_ = static_cast<ByteBlock&&>(records);
  freeList_ = static_cast<ByteBlock&&>(freeList);
  recordSize_ = other.recordSize_;
  count_ = other.count_;
  freeCount_ = other.freeCount_;
  return true;
}

uint8_t* StyleTable::At(uint32_t number) noexcept {
  if (number == 0 || number > count_) return nullptr;
  return records_.data() + size_t{number - 1} * recordSize_;
}

const uint8_t* StyleTable::At(uint32_t number) const noexcept {
  if (number == 0 || number > count_) return nullptr;
  return records_.data() + size_t{number - 1} * recordSize_;
}

namespace {

constexpr ColorRecord kUnset{LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};

template <typename T>
T Load(const StyleTable& t, uint32_t number) noexcept {
  T v{};
  if (const uint8_t* p = t.At(number)) std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename T>
void Store(StyleTable& t, uint32_t number, const T& v) noexcept {
  if (uint8_t* p = t.At(number)) std::memcpy(p, &v, sizeof v);
}

// Which slot of a colour record a lookup takes.
uint32_t TextSlot(const ColorRecord& c, bool selected) noexcept { return selected ? c.crSelText : c.crText; }
uint32_t BackSlot(const ColorRecord& c, bool selected) noexcept { return selected ? c.crSelBack : c.crBack; }

bool RowAttrEmpty(const RowAttrRecord& a) noexcept {
  return a.resizeMode == 0 && a.height == 0 && a.key == 0 && a.colors == 0 && a.font == 0 &&
         a.label == 0 && a.cells == 0;
}

// ---- A record number held in a place that refers into one table (colour or font records).

// Sets (copying `size` bytes from `value`) or, with a null value, removes the record the place
// holds. Answers 0 or LCERR_NOMEMORY with nothing changed.
int32_t SetPlaceRecord(StyleTable& table, RecordSlot place, const void* value) noexcept {
  if (!place) return LCERR_LOCKFAILED;
  uint32_t number = place.Get();
  if (value == nullptr) {
    if (number != 0) {
      table.Release(number);
      place.Set(0);
    }
    return 0;
  }
  if (table.At(number) == nullptr) {
    number = table.Allocate();
    if (number == 0) return LCERR_NOMEMORY;
    place.Set(number);
  }
  std::memcpy(table.At(number), value, table.recordSize());
  return 0;
}

int32_t GetPlaceColors(const StyleTable& table, uint32_t number, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  *out = table.At(number) != nullptr ? Load<ColorRecord>(table, number) : kUnset;
  return 0;
}

// ---- Row attribute and cell style records.

void ReleaseCell(StyleStorage& s, uint32_t cellNumber) noexcept {
  const auto cell = Load<CellStyleRec>(s.cellStyles, cellNumber);
  if (cell.colors != 0) s.rowColors.Release(cell.colors);
  if (cell.font != 0) s.rowFonts.Release(cell.font);
  s.cellStyles.Release(cellNumber);
}

// Unlinks and releases one cell style record of a row.
void UnlinkCell(StyleStorage& s, RowAttrRecord& row, uint32_t cellNumber) noexcept {
  if (row.cells == cellNumber) {
    row.cells = Load<CellStyleRec>(s.cellStyles, cellNumber).next;
  } else {
    for (uint32_t n = row.cells; n != 0;) {
      auto cell = Load<CellStyleRec>(s.cellStyles, n);
      if (cell.next == cellNumber) {
        cell.next = Load<CellStyleRec>(s.cellStyles, cellNumber).next;
        Store(s.cellStyles, n, cell);
        break;
      }
      n = cell.next;
    }
  }
  ReleaseCell(s, cellNumber);
}

// Stores the row record back, or releases it (slot 0) when all its fields are 0.
void StoreRow(StyleStorage& s, RecordSlot attr, uint32_t number, const RowAttrRecord& row) noexcept {
  if (RowAttrEmpty(row)) {
    s.rowAttrs.Release(number);
    attr.Set(0);
  } else {
    Store(s.rowAttrs, number, row);
  }
}

// Removes the cell record when it has become empty; then stores the row (release rule).
void StoreCellAndRow(StyleStorage& s, RecordSlot attr, uint32_t rowNumber, RowAttrRecord& row,
                     uint32_t cellNumber, const CellStyleRec& cell) noexcept {
  if (cell.colors == 0 && cell.font == 0 && cell.flags == 0) {
    Store(s.cellStyles, cellNumber, cell);
    UnlinkCell(s, row, cellNumber);
  } else {
    Store(s.cellStyles, cellNumber, cell);
  }
  StoreRow(s, attr, rowNumber, row);
}

// The parts of a row style change: which record of the row or cell changes, and how.
enum class RowField { kColors, kFont };

StyleTable& TableOf(StyleStorage& s, RowField f) noexcept {
  return f == RowField::kColors ? s.rowColors : s.rowFonts;
}

// Sets or removes (value null) the colours or font of a row. Answers 0, -22 or -21.
int32_t SetRowRecord(StyleStorage& s, RecordSlot attr, RowField field, const void* value) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  uint32_t rowNumber = attr.Get();
  const bool haveRow = s.rowAttrs.At(rowNumber) != nullptr;
  if (value == nullptr && !haveRow) return 0;
  StyleTable& table = TableOf(s, field);
  RowAttrRecord row = haveRow ? Load<RowAttrRecord>(s.rowAttrs, rowNumber) : RowAttrRecord{};
  uint32_t& place = field == RowField::kColors ? row.colors : row.font;
  if (value != nullptr) {
    const bool needRecord = table.At(place) == nullptr;
    if ((!haveRow && !s.rowAttrs.Reserve()) || (needRecord && !table.Reserve())) return LCERR_NOMEMORY;
    if (!haveRow) {
      rowNumber = s.rowAttrs.Allocate();
      attr.Set(rowNumber);
    }
    if (needRecord) place = table.Allocate();
    std::memcpy(table.At(place), value, table.recordSize());
  } else if (place != 0) {
    table.Release(place);
    place = 0;
  }
  StoreRow(s, attr, rowNumber, row);
  return 0;
}

// Sets or removes the colours, font or flags of a data cell. Answers 0, -22 or -21.
struct CellChange {
  RowField field = RowField::kColors;
  const void* value = nullptr;   // colours or font; null removes
  bool flags = false;            // change the flags instead
  uint16_t flagValue = 0;
};

int32_t ChangeCell(StyleStorage& s, RecordSlot attr, uint16_t col, const CellChange& change) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  uint32_t rowNumber = attr.Get();
  const bool haveRow = s.rowAttrs.At(rowNumber) != nullptr;
  uint32_t cellNumber = haveRow ? FindCellStyle(s, rowNumber, col) : 0;
  const bool removing = change.flags ? change.flagValue == 0 : change.value == nullptr;
  if (removing && cellNumber == 0) return 0;
  RowAttrRecord row = haveRow ? Load<RowAttrRecord>(s.rowAttrs, rowNumber) : RowAttrRecord{};
  CellStyleRec cell = cellNumber != 0 ? Load<CellStyleRec>(s.cellStyles, cellNumber) : CellStyleRec{};
  StyleTable& table = TableOf(s, change.field);
  uint32_t* place = change.flags ? nullptr : (change.field == RowField::kColors ? &cell.colors : &cell.font);
  if (!removing) {
    const bool needRecord = place != nullptr && table.At(*place) == nullptr;
    if ((!haveRow && !s.rowAttrs.Reserve()) || (cellNumber == 0 && !s.cellStyles.Reserve()) ||
        (needRecord && !table.Reserve())) {
      return LCERR_NOMEMORY;
    }
    if (!haveRow) {
      rowNumber = s.rowAttrs.Allocate();
      attr.Set(rowNumber);
    }
    if (cellNumber == 0) {
      cellNumber = s.cellStyles.Allocate();
      cell.column = col;
      cell.next = row.cells;
      row.cells = cellNumber;
    }
    if (place == nullptr) {
      cell.flags = change.flagValue;
    } else {
      if (needRecord) *place = table.Allocate();
      std::memcpy(table.At(*place), change.value, table.recordSize());
    }
  } else if (place == nullptr) {
    cell.flags = 0;
  } else if (*place != 0) {
    table.Release(*place);
    *place = 0;
  }
  StoreCellAndRow(s, attr, rowNumber, row, cellNumber, cell);
  return 0;
}

// Sets one scalar field of a row attribute record (height, resize mode, key).
template <typename Apply>
int32_t SetRowScalar(StyleStorage& s, RecordSlot attr, bool removing, Apply apply) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  uint32_t rowNumber = attr.Get();
  const bool haveRow = s.rowAttrs.At(rowNumber) != nullptr;
  if (!haveRow) {
    if (removing) return 0;
    rowNumber = s.rowAttrs.Allocate();
    if (rowNumber == 0) return LCERR_NOMEMORY;
    attr.Set(rowNumber);
  }
  auto row = Load<RowAttrRecord>(s.rowAttrs, rowNumber);
  apply(row);
  StoreRow(s, attr, rowNumber, row);
  return 0;
}

// Removes the colours (or font) of every row and cell; rows left empty lose their record.
void RemoveAllRowRecords(StyleStorage& s, RowSlotSource& rows, RowField field) noexcept {
  const uint32_t count = rows.RowCount();
  for (uint32_t r = 0; r < count; ++r) {
    RecordSlot attr = rows.AttrSlotOf(r);
    const uint32_t rowNumber = attr.Get();
    if (!attr || s.rowAttrs.At(rowNumber) == nullptr) continue;
    auto row = Load<RowAttrRecord>(s.rowAttrs, rowNumber);
    StyleTable& table = TableOf(s, field);
    uint32_t& rowPlace = field == RowField::kColors ? row.colors : row.font;
    if (rowPlace != 0) table.Release(rowPlace);
    rowPlace = 0;
    for (uint32_t n = row.cells; n != 0;) {
      auto cell = Load<CellStyleRec>(s.cellStyles, n);
      const uint32_t next = cell.next;
      uint32_t& cellPlace = field == RowField::kColors ? cell.colors : cell.font;
      if (cellPlace != 0) table.Release(cellPlace);
      cellPlace = 0;
      Store(s.cellStyles, n, cell);
      if (cell.colors == 0 && cell.font == 0 && cell.flags == 0) UnlinkCell(s, row, n);
      n = next;
    }
    StoreRow(s, attr, rowNumber, row);
  }
}

void RemoveColumnRecords(StyleStorage& s, ColumnStyleSource& cols, bool fonts) noexcept {
  StyleTable& table = fonts ? s.colFonts : s.colColors;
  for (uint16_t c = 0; c < cols.ColumnCount(); ++c) {
    ColumnStyleSlots slots = cols.SlotsOf(c);
    SetPlaceRecord(table, fonts ? slots.font : slots.colors, nullptr);
    SetPlaceRecord(table, fonts ? slots.headingFont : slots.headingColors, nullptr);
  }
}

}  // namespace

// ---- Default colours

int32_t SetDefColors(StyleStorage& s, const ColorRecord* colors, const ColorRecord& system) noexcept {
  if (colors == nullptr) return ResetDefColors(s, system);
  auto pick = [](uint32_t v, uint32_t sys) { return v == LCCOLOR_NOTSET ? sys : v; };
  s.defaults = {pick(colors->crBack, system.crBack), pick(colors->crText, system.crText),
                pick(colors->crSelBack, system.crSelBack), pick(colors->crSelText, system.crSelText)};
  s.ColorsSet = 1;
  return 0;
}

int32_t ResetDefColors(StyleStorage& s, const ColorRecord& system) noexcept {
  s.defaults = system;
  s.ColorsSet = 0;
  return 0;
}

int32_t GetDefColors(const StyleStorage& s, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  *out = s.ColorsSet != 0 ? s.defaults : kUnset;
  return 0;
}

void RefreshSystemDefaults(StyleStorage& s, uint32_t windowColor, uint32_t windowTextColor) noexcept {
  if (s.ColorsSet != 0) return;
  s.defaults.crBack = windowColor;
  s.defaults.crText = windowTextColor;
}

// ---- Colours

int32_t SetRowColors(StyleStorage& s, const RowTarget& row, const ColorRecord* colors) noexcept {
  if (row.heading) return SetPlaceRecord(s.colColors, RecordSlot(&s.headingRowColors), colors);
  return SetRowRecord(s, row.attr, RowField::kColors, colors);
}

int32_t GetRowColors(const StyleStorage& s, const RowTarget& row, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  if (row.heading) return GetPlaceColors(s.colColors, s.headingRowColors, out);
  if (!row.attr) return LCERR_LOCKFAILED;
  return GetPlaceColors(s.rowColors, Load<RowAttrRecord>(s.rowAttrs, row.attr.Get()).colors, out);
}

int32_t SetColColors(StyleStorage& s, const ColumnTarget& col, const ColorRecord* colors) noexcept {
  return SetPlaceRecord(s.colColors, col.label ? RecordSlot(&s.labelColColors) : col.slots.colors, colors);
}

int32_t GetColColors(const StyleStorage& s, const ColumnTarget& col, ColorRecord* out) noexcept {
  return GetPlaceColors(s.colColors, col.label ? s.labelColColors : col.slots.colors.Get(), out);
}

int32_t SetCellColors(StyleStorage& s, const CellTarget& cell, const ColorRecord* colors) noexcept {
  if (cell.headingRow) {
    RecordSlot place = cell.col == LC_LABELCOL ? RecordSlot(&s.cornerColors) : cell.slots.headingColors;
    return SetPlaceRecord(s.colColors, place, colors);
  }
  CellChange change;
  change.field = RowField::kColors;
  change.value = colors;
  return ChangeCell(s, cell.attr, cell.col, change);
}

int32_t GetCellColors(const StyleStorage& s, const CellTarget& cell, ColorRecord* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  if (cell.headingRow) {
    const uint32_t n = cell.col == LC_LABELCOL ? s.cornerColors : cell.slots.headingColors.Get();
    return GetPlaceColors(s.colColors, n, out);
  }
  if (!cell.attr) return LCERR_LOCKFAILED;
  const uint32_t n = FindCellStyle(s, cell.attr.Get(), cell.col);
  return GetPlaceColors(s.rowColors, Load<CellStyleRec>(s.cellStyles, n).colors, out);
}

int32_t SetCurCellColors(StyleStorage& s, const ColorRecord* colors) noexcept {
  return SetPlaceRecord(s.colColors, RecordSlot(&s.curCellColors), colors);
}

int32_t GetCurCellColors(const StyleStorage& s, ColorRecord* out) noexcept {
  return GetPlaceColors(s.colColors, s.curCellColors, out);
}

int32_t ResetAllColors(StyleStorage& s, const ColorRecord& system, ColumnStyleSource& cols,
                       RowSlotSource& rows) noexcept {
  ResetDefColors(s, system);
  for (uint32_t* place : {&s.curCellColors, &s.labelColColors, &s.headingRowColors, &s.cornerColors}) {
    SetPlaceRecord(s.colColors, RecordSlot(place), nullptr);
  }
  RemoveColumnRecords(s, cols, false);
  RemoveAllRowRecords(s, rows, RowField::kColors);
  return 0;
}

// ---- Fonts

int32_t SetRowFont(StyleStorage& s, const RowTarget& row, const FontRecord* font) noexcept {
  if (row.heading) return SetPlaceRecord(s.colFonts, RecordSlot(&s.headingRowFont), font);
  return SetRowRecord(s, row.attr, RowField::kFont, font);
}

int32_t SetColFont(StyleStorage& s, const ColumnTarget& col, const FontRecord* font) noexcept {
  return SetPlaceRecord(s.colFonts, col.label ? RecordSlot(&s.labelColFont) : col.slots.font, font);
}

int32_t SetCellFont(StyleStorage& s, const CellTarget& cell, const FontRecord* font) noexcept {
  if (cell.headingRow) {
    RecordSlot place = cell.col == LC_LABELCOL ? RecordSlot(&s.cornerFont) : cell.slots.headingFont;
    return SetPlaceRecord(s.colFonts, place, font);
  }
  CellChange change;
  change.field = RowField::kFont;
  change.value = font;
  return ChangeCell(s, cell.attr, cell.col, change);
}

int32_t SetCurCellFont(StyleStorage& s, const FontRecord* font) noexcept {
  return SetPlaceRecord(s.colFonts, RecordSlot(&s.curCellFont), font);
}

int32_t ResetAllFonts(StyleStorage& s, ColumnStyleSource& cols, RowSlotSource& rows) noexcept {
  for (uint32_t* place : {&s.curCellFont, &s.labelColFont, &s.headingRowFont, &s.cornerFont}) {
    SetPlaceRecord(s.colFonts, RecordSlot(place), nullptr);
  }
  RemoveColumnRecords(s, cols, true);
  RemoveAllRowRecords(s, rows, RowField::kFont);
  return 0;
}

// ---- Row labels

int32_t SetRowLabel(StyleStorage& s, RecordSlot attr, const char* text) noexcept {
  if (!attr) return LCERR_LOCKFAILED;
  if (text == nullptr) {
    return SetRowScalar(s, attr, true, [](RowAttrRecord& r) { r.label = 0; });
  }
  const size_t size = std::strlen(text) + 1;
  const size_t used = s.labelPoolUsed;
  if (size > UINT32_MAX - 1 - used) return LCERR_NOMEMORY;
  const bool haveRow = s.rowAttrs.At(attr.Get()) != nullptr;
  if ((!haveRow && !s.rowAttrs.Reserve()) ||
      !MakeRoom(s.labelPool, used, size)) {
    return LCERR_NOMEMORY;
  }
  s.labelPool.Resize(used + size);
  std::memcpy(s.labelPool.data() + used, text, size);
  s.labelPoolUsed = static_cast<uint32_t>(used + size);
  return SetRowScalar(s, attr, false, [used](RowAttrRecord& r) { r.label = static_cast<uint32_t>(used) + 1; });
}

const char* RowLabelOf(const StyleStorage& s, uint32_t attrNumber) noexcept {
  const uint32_t label = Load<RowAttrRecord>(s.rowAttrs, attrNumber).label;
  if (label == 0 || label > s.labelPoolUsed) return nullptr;
  return reinterpret_cast<const char*>(s.labelPool.data()) + (label - 1);
}

int32_t GetRowLabel(const StyleStorage& s, RecordSlot attr, char* out) noexcept {
  if (out == nullptr) return LCERR_NULLPOINTER;
  if (!attr) return LCERR_LOCKFAILED;
  const char* text = RowLabelOf(s, attr.Get());
  std::strcpy(out, text != nullptr ? text : "");
  return 0;
}

// ---- Row fields

uint32_t RowOwnHeight(const StyleStorage& s, uint32_t attrNumber) noexcept {
  return Load<RowAttrRecord>(s.rowAttrs, attrNumber).height;
}
uint16_t RowResizeOf(const StyleStorage& s, uint32_t attrNumber) noexcept {
  return Load<RowAttrRecord>(s.rowAttrs, attrNumber).resizeMode;
}
uint32_t RowKeyOf(const StyleStorage& s, uint32_t attrNumber) noexcept {
  return Load<RowAttrRecord>(s.rowAttrs, attrNumber).key;
}
uint16_t CellFlagsOf(const StyleStorage& s, uint32_t attrNumber, uint16_t col) noexcept {
  return Load<CellStyleRec>(s.cellStyles, FindCellStyle(s, attrNumber, col)).flags;
}

int32_t SetRowHeight(StyleStorage& s, RecordSlot attr, uint32_t pixels) noexcept {
  return SetRowScalar(s, attr, pixels == 0, [pixels](RowAttrRecord& r) { r.height = pixels; });
}
int32_t SetRowResize(StyleStorage& s, RecordSlot attr, uint16_t mode) noexcept {
  return SetRowScalar(s, attr, mode == 0, [mode](RowAttrRecord& r) { r.resizeMode = mode; });
}
int32_t SetRowKey(StyleStorage& s, RecordSlot attr, uint32_t key) noexcept {
  return SetRowScalar(s, attr, key == 0, [key](RowAttrRecord& r) { r.key = key; });
}
int32_t SetCellFlags(StyleStorage& s, RecordSlot attr, uint16_t col, uint16_t flags) noexcept {
  CellChange change;
  change.flags = true;
  change.flagValue = flags;
  return ChangeCell(s, attr, col, change);
}

void ReleaseRowStyles(StyleStorage& s, RecordSlot attr) noexcept {
  const uint32_t rowNumber = attr.Get();
  if (s.rowAttrs.At(rowNumber) == nullptr) return;
  const auto row = Load<RowAttrRecord>(s.rowAttrs, rowNumber);
  for (uint32_t n = row.cells; n != 0;) {
    const uint32_t next = Load<CellStyleRec>(s.cellStyles, n).next;
    ReleaseCell(s, n);
    n = next;
  }
  if (row.colors != 0) s.rowColors.Release(row.colors);
  if (row.font != 0) s.rowFonts.Release(row.font);
  s.rowAttrs.Release(rowNumber);
  attr.Set(0);
}

void FreeRowStyles(StyleStorage& s) noexcept {
  s.rowAttrs.Free();
  s.cellStyles.Free();
  s.rowColors.Free();
  s.rowFonts.Free();
  s.labelPool.Free();
  s.labelPoolUsed = 0;
}

void FreeColumnStyles(StyleStorage& s) noexcept {
  s.colColors.Free();
  s.colFonts.Free();
  s.headingRowColors = s.headingRowFont = s.labelColColors = s.labelColFont = 0;
  s.curCellColors = s.curCellFont = s.cornerColors = s.cornerFont = 0;
}

// ---- Column changes

void ShiftCellColumns(StyleStorage& s, uint16_t first, int delta) noexcept {
  for (uint32_t n = 1; n <= s.cellStyles.count(); ++n) {
    auto cell = Load<CellStyleRec>(s.cellStyles, n);
    if (cell.column >= first && cell.column != LC_LABELCOL) {
      cell.column = static_cast<uint16_t>(cell.column + delta);
      Store(s.cellStyles, n, cell);
    }
  }
}

void DeleteColumnStyles(StyleStorage& s, ColumnStyleSlots slots, uint16_t col, RowSlotSource& rows) noexcept {
  SetPlaceRecord(s.colColors, slots.colors, nullptr);
  SetPlaceRecord(s.colFonts, slots.font, nullptr);
  SetPlaceRecord(s.colColors, slots.headingColors, nullptr);
  SetPlaceRecord(s.colFonts, slots.headingFont, nullptr);
  const uint32_t count = rows.RowCount();
  for (uint32_t r = 0; r < count; ++r) {
    RecordSlot attr = rows.AttrSlotOf(r);
    const uint32_t rowNumber = attr.Get();
    const uint32_t cellNumber = FindCellStyle(s, rowNumber, col);
    if (cellNumber == 0) continue;
    auto row = Load<RowAttrRecord>(s.rowAttrs, rowNumber);
    UnlinkCell(s, row, cellNumber);
    StoreRow(s, attr, rowNumber, row);
  }
  ShiftCellColumns(s, static_cast<uint16_t>(col + 1), -1);
}

void MoveCellColumn(StyleStorage& s, uint16_t from, uint16_t to) noexcept {
  if (from == to) return;
  for (uint32_t n = 1; n <= s.cellStyles.count(); ++n) {
    auto cell = Load<CellStyleRec>(s.cellStyles, n);
    const uint16_t c = cell.column;
    if (c == LC_LABELCOL) continue;
    if (c == from) {
      cell.column = to;
    } else if (from < to && c > from && c <= to) {
      cell.column = static_cast<uint16_t>(c - 1);
    } else if (to < from && c >= to && c < from) {
      cell.column = static_cast<uint16_t>(c + 1);
    } else {
      continue;
    }
    Store(s.cellStyles, n, cell);
  }
}

uint32_t FindCellStyle(const StyleStorage& s, uint32_t attrNumber, uint16_t col) noexcept {
  if (s.rowAttrs.At(attrNumber) == nullptr) return 0;
  // Bounded by the table size, so a damaged list cannot loop for ever.
  uint32_t steps = s.cellStyles.count();
  for (uint32_t n = Load<RowAttrRecord>(s.rowAttrs, attrNumber).cells; n != 0 && steps-- > 0;) {
    const auto cell = Load<CellStyleRec>(s.cellStyles, n);
    if (cell.column == col) return n;
    n = cell.next;
  }
  return 0;
}

// ---- Lookups

namespace {

template <typename Slot>
uint32_t ColorOf(const StyleStorage& s, const CellStyleQuery& q, bool selected, Slot slot,
                 uint32_t fallback) noexcept {
  if (q.current && s.colColors.At(s.curCellColors) != nullptr) {
    const uint32_t v = slot(Load<ColorRecord>(s.colColors, s.curCellColors), selected);
    if (v != LCCOLOR_NOTSET) return v;
  }
  if (!q.rowAvailable) return fallback;
  uint32_t v = LCCOLOR_NOTSET;
  if (s.rowAttrs.At(q.rowAttr) != nullptr) {
    const uint32_t cellColors = Load<CellStyleRec>(s.cellStyles, FindCellStyle(s, q.rowAttr, q.col)).colors;
    if (s.rowColors.At(cellColors) != nullptr) v = slot(Load<ColorRecord>(s.rowColors, cellColors), selected);
    const uint32_t rowColors = Load<RowAttrRecord>(s.rowAttrs, q.rowAttr).colors;
    if (v == LCCOLOR_NOTSET && s.rowColors.At(rowColors) != nullptr) {
      v = slot(Load<ColorRecord>(s.rowColors, rowColors), selected);
    }
  }
  if (v == LCCOLOR_NOTSET && s.colColors.At(q.columnColors) != nullptr) {
    v = slot(Load<ColorRecord>(s.colColors, q.columnColors), selected);
  }
  return v != LCCOLOR_NOTSET ? v : fallback;
}

const FontRecord* FontAt(const StyleTable& t, uint32_t number) noexcept {
  return reinterpret_cast<const FontRecord*>(t.At(number));
}

}  // namespace

uint32_t TextColorOf(const StyleStorage& s, const CellStyleQuery& q, bool selected) noexcept {
  return ColorOf(s, q, selected, TextSlot, selected ? s.defaults.crSelText : s.defaults.crText);
}

uint32_t BackColorOf(const StyleStorage& s, const CellStyleQuery& q, bool selected) noexcept {
  return ColorOf(s, q, selected, BackSlot, selected ? s.defaults.crSelBack : s.defaults.crBack);
}

const FontRecord* FontOf(const StyleStorage& s, const CellStyleQuery& q) noexcept {
  if (q.current && s.colFonts.At(s.curCellFont) != nullptr) return FontAt(s.colFonts, s.curCellFont);
  if (s.rowAttrs.At(q.rowAttr) != nullptr) {
    const uint32_t cellFont = Load<CellStyleRec>(s.cellStyles, FindCellStyle(s, q.rowAttr, q.col)).font;
    if (const FontRecord* f = FontAt(s.rowFonts, cellFont)) return f;
    if (const FontRecord* f = FontAt(s.rowFonts, Load<RowAttrRecord>(s.rowAttrs, q.rowAttr).font)) return f;
  }
  return FontAt(s.colFonts, q.columnFont);
}

bool HasOwnColors(const StyleStorage& s, const CellStyleQuery& q) noexcept {
  if (s.colColors.At(q.columnColors) != nullptr) return true;
  if (s.rowAttrs.At(q.rowAttr) == nullptr) return false;
  const uint32_t cellColors = Load<CellStyleRec>(s.cellStyles, FindCellStyle(s, q.rowAttr, q.col)).colors;
  return s.rowColors.At(cellColors) != nullptr ||
         s.rowColors.At(Load<RowAttrRecord>(s.rowAttrs, q.rowAttr).colors) != nullptr;
}

FaceColors FaceColorsOf(const StyleStorage& s, FaceKind kind, uint32_t number, bool pressed) noexcept {
  // The face's own set, then the default set of its kind.
  const StyleTable* ownTable = &s.colColors;
  uint32_t own = number;
  uint32_t fallback = s.headingRowColors;
  if (kind == FaceKind::kCorner) {
    own = s.cornerColors;
  } else if (kind == FaceKind::kRowLabel) {
    ownTable = &s.rowColors;
    own = Load<CellStyleRec>(s.cellStyles, FindCellStyle(s, number, LC_LABELCOL)).colors;
    fallback = s.labelColColors;
  }
  FaceColors out{LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  auto take = [&](const StyleTable& t, uint32_t n) {
    if (t.At(n) == nullptr) return;
    const auto c = Load<ColorRecord>(t, n);
    if (out.text == LCCOLOR_NOTSET) out.text = TextSlot(c, pressed);
    if (out.back == LCCOLOR_NOTSET) out.back = BackSlot(c, pressed);
  };
  take(*ownTable, own);
  take(s.colColors, fallback);
  return out;
}

const FontRecord* FaceFontOf(const StyleStorage& s, FaceKind kind, uint32_t number) noexcept {
  switch (kind) {
    case FaceKind::kColumnHeading:
      if (const FontRecord* f = FontAt(s.colFonts, number)) return f;
      return FontAt(s.colFonts, s.headingRowFont);
    case FaceKind::kCorner:
      if (const FontRecord* f = FontAt(s.colFonts, s.cornerFont)) return f;
      return FontAt(s.colFonts, s.headingRowFont);
    case FaceKind::kRowLabel:
      if (const FontRecord* f =
              FontAt(s.rowFonts, Load<CellStyleRec>(s.cellStyles, FindCellStyle(s, number, LC_LABELCOL)).font)) {
        return f;
      }
      return FontAt(s.colFonts, s.labelColFont);
  }
  return nullptr;
}

bool AnyColorTables(const StyleStorage& s) noexcept {
  return s.rowColors.count() > s.rowColors.freeCount() || s.colColors.count() > s.colColors.freeCount();
}

}  // namespace lattice
