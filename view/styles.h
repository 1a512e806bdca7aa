// Cell, row and column styles: the colour, font and label semantics over the six record tables
// and the row label pool, the special style records of the instance record, and the lookups
// painting and editing use.
//
// Index
//   StyleStorage      - column-level tables, special style records, default colours; the
//                       row-level tables are RowTables (model/storage.h, model/row_attributes.h)
//   RecordSlot        - a 4-byte record number inside another record (row or column record)
//   Targets           - RowTarget, ColumnTarget, CellTarget: what a selector resolved to
//   Message handlers  - one function per style message, answering the message's result
//   Row fields        - heights, resize modes, keys, labels kept per row (cell flags: row store)
//   Column changes    - DeleteColumnStyles
//   Lookups           - TextColorOf, BackColorOf, FontOf, HasOwnColors, face lookups
//
// Nothing here refers to a row or column record by pointer beyond one call: the caller hands in
// the slots of the records it has locked for the message, and the functions touch only the style
// tables and those slots.
//
// Failure: every operation that needs memory reserves all it needs before it changes anything and
// answers LCERR_NOMEMORY with nothing changed when it cannot. Releasing never fails: when a free
// list cannot grow, the released record stays zeroed and unused until its table is freed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lattice_defs.h"
#include "model/byte_block.h"
#include "model/record_table.h"
#include "model/row_attributes.h"
#include "model/storage.h"

namespace lattice {

// A font record: the 60-byte layout of the 32-bit LOGFONTA, copied from and to the caller as is.
struct FontRecord {
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char lfFaceName[32];
};
static_assert(sizeof(FontRecord) == 60, "LOGFONTA layout");

using ColorRecord = LATTICECOLORS;  // background, text, selected background, selected text

// The column-level style tables and the control-wide style settings. The row-level tables (row
// attribute and cell style records, the colours and fonts of rows and cells, the row label pool)
// are RowTables in the row storage, so that row operations keep them with their rows.
struct StyleStorage {
  // Columns, headings and the special places. Freed by a reset.
  RecordTable colColors{sizeof(ColorRecord)};
  RecordTable colFonts{sizeof(FontRecord)};
  // The special style records: numbers in colColors / colFonts, 0 = none.
  uint32_t headingRowColors = 0;
  uint32_t headingRowFont = 0;
  uint32_t labelColColors = 0;
  uint32_t labelColFont = 0;
  uint32_t curCellColors = 0;
  uint32_t curCellFont = 0;
  uint32_t cornerColors = 0;
  uint32_t cornerFont = 0;
  // Default colours; while ColorsSet is 0 they are the system colours.
  uint32_t ColorsSet = 0;
  ColorRecord defaults{LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
};

// The 4-byte place of a record number inside another record. Null: the record is not available.
class RecordSlot {
 public:
  RecordSlot() noexcept = default;
  explicit RecordSlot(void* at) noexcept : at_(static_cast<uint8_t*>(at)) {}
  explicit operator bool() const noexcept { return at_ != nullptr; }
  uint32_t Get() const noexcept {
    uint32_t v = 0;
    if (at_ != nullptr) std::memcpy(&v, at_, 4);
    return v;
  }
  void Set(uint32_t v) const noexcept {
    if (at_ != nullptr) std::memcpy(at_, &v, 4);
  }

 private:
  uint8_t* at_ = nullptr;
};

// Byte offsets of the style numbers in a 60-byte column record.
constexpr size_t kColumnColorsOffset = 44;
constexpr size_t kColumnFontOffset = 48;
constexpr size_t kHeadingColorsOffset = 52;
constexpr size_t kHeadingFontOffset = 56;

// The four style numbers of one column record.
struct ColumnStyleSlots {
  RecordSlot colors, font, headingColors, headingFont;
  static ColumnStyleSlots OfRecord(uint8_t* columnRecord) noexcept {
    if (columnRecord == nullptr) return {};
    return {RecordSlot(columnRecord + kColumnColorsOffset), RecordSlot(columnRecord + kColumnFontOffset),
            RecordSlot(columnRecord + kHeadingColorsOffset), RecordSlot(columnRecord + kHeadingFontOffset)};
  }
};

// The columns of the control, for the operations that touch every column.
class ColumnStyleSource {
 public:
  virtual uint16_t ColumnCount() const noexcept = 0;
  virtual ColumnStyleSlots SlotsOf(uint16_t col) noexcept = 0;

 protected:
  ~ColumnStyleSource() = default;
};

// The column array of a control (60-byte records) as a ColumnStyleSource.
class ColumnArrayStyles final : public ColumnStyleSource {
 public:
  explicit ColumnArrayStyles(ColumnStorage& columns) noexcept : columns_(columns) {}
  uint16_t ColumnCount() const noexcept override { return columns_.count; }
  ColumnStyleSlots SlotsOf(uint16_t col) noexcept override {
    const size_t at = size_t{col} * 60;
    if (col >= columns_.count || at + 60 > columns_.array.size()) return {};
    return ColumnStyleSlots::OfRecord(columns_.array.data() + at);
  }

 private:
  ColumnStorage& columns_;
};

// The rows of the control, for the operations that touch every row: the slot of the attribute
// number in each row record (null when the row record is not available).
class RowSlotSource {
 public:
  virtual uint32_t RowCount() const noexcept = 0;
  virtual RecordSlot AttrSlotOf(uint32_t row) noexcept = 0;

 protected:
  ~RowSlotSource() = default;
};

// What a row selector resolved to: the heading row, or a data row's attribute slot.
struct RowTarget {
  bool heading = false;
  RecordSlot attr;
  static RowTarget Heading() noexcept { return {true, {}}; }
  static RowTarget Row(RecordSlot attr) noexcept { return {false, attr}; }
};

// What a column selector resolved to: the row-label column (0xFFFB), or a column's record slots.
struct ColumnTarget {
  bool label = false;
  ColumnStyleSlots slots;
  static ColumnTarget Label() noexcept { return {true, {}}; }
  static ColumnTarget Column(ColumnStyleSlots slots) noexcept { return {false, slots}; }
};

// What a cell selector resolved to. Heading row: column 0xFFFB is the corner, other columns their
// heading cell (slots of the column record). Data row: the row's attribute slot and the column
// (0xFFFB = the row's label).
struct CellTarget {
  bool headingRow = false;
  RecordSlot attr;
  uint16_t col = 0;
  ColumnStyleSlots slots;
  static CellTarget Heading(uint16_t col, ColumnStyleSlots slots) noexcept { return {true, {}, col, slots}; }
  static CellTarget Cell(RecordSlot attr, uint16_t col) noexcept { return {false, attr, col, {}}; }
};

// ---- Message handlers. Setters take null to remove the style; every one answers 0, or
// LCERR_LOCKFAILED for a data row whose record is not available, or LCERR_NOMEMORY (nothing
// changed). Getters answer LCERR_NULLPOINTER for a null buffer and fill four sentinels where no
// record is set. The caller redraws as the message says.

// LCM_SETDEFCOLORS (null: as LCM_RESETDEFCOLORS), LCM_RESETDEFCOLORS, LCM_GETDEFCOLORS.
int32_t SetDefColors(StyleStorage& s, const ColorRecord* colors, const ColorRecord& system) noexcept;
int32_t ResetDefColors(StyleStorage& s, const ColorRecord& system) noexcept;
int32_t GetDefColors(const StyleStorage& s, ColorRecord* out) noexcept;
// Painting: while ColorsSet is 0 the first two defaults follow the system at each paint.
void RefreshSystemDefaults(StyleStorage& s, uint32_t windowColor, uint32_t windowTextColor) noexcept;

// LCM_SETROWCOLORS / LCM_RESETROWCOLORS / LCM_GETROWCOLORS.
int32_t SetRowColors(StyleStorage& s, RowTables& t, const RowTarget& row, const ColorRecord* colors) noexcept;
int32_t GetRowColors(const StyleStorage& s, const RowTables& t, const RowTarget& row, ColorRecord* out) noexcept;
// LCM_SETCOLCOLORS / LCM_RESETCOLCOLORS / LCM_GETCOLCOLORS.
int32_t SetColColors(StyleStorage& s, const ColumnTarget& col, const ColorRecord* colors) noexcept;
int32_t GetColColors(const StyleStorage& s, const ColumnTarget& col, ColorRecord* out) noexcept;
// LCM_SETCELLCOLORS / LCM_RESETCELLCOLORS / LCM_GETCELLCOLORS.
int32_t SetCellColors(StyleStorage& s, RowTables& t, const CellTarget& cell, const ColorRecord* colors) noexcept;
int32_t GetCellColors(const StyleStorage& s, const RowTables& t, const CellTarget& cell, ColorRecord* out) noexcept;
// LCM_SETCURCELLCOLORS / LCM_GETCURCELLCOLORS.
int32_t SetCurCellColors(StyleStorage& s, const ColorRecord* colors) noexcept;
int32_t GetCurCellColors(const StyleStorage& s, ColorRecord* out) noexcept;
// LCM_RESETALLCOLORS: defaults, the special colours, every column's and heading's, every row's and
// cell's. Rows whose record is not available are skipped.
int32_t ResetAllColors(StyleStorage& s, RowTables& t, const ColorRecord& system, ColumnStyleSource& cols,
                       RowSlotSource& rows) noexcept;

// LCM_SETROWFONT / LCM_RESETROWFONT, LCM_SETCOLFONT / LCM_RESETCOLFONT,
// LCM_SETCELLFONT / LCM_RESETCELLFONT, LCM_SETCURCELLFONT.
int32_t SetRowFont(StyleStorage& s, RowTables& t, const RowTarget& row, const FontRecord* font) noexcept;
int32_t SetColFont(StyleStorage& s, const ColumnTarget& col, const FontRecord* font) noexcept;
int32_t SetCellFont(StyleStorage& s, RowTables& t, const CellTarget& cell, const FontRecord* font) noexcept;
int32_t SetCurCellFont(StyleStorage& s, const FontRecord* font) noexcept;
// LCM_RESETALLFONTS, the style-table part (the control font is the window layer's).
int32_t ResetAllFonts(StyleStorage& s, RowTables& t, ColumnStyleSource& cols, RowSlotSource& rows) noexcept;

// LCM_SETROWLABEL (null text clears the label) and LCM_GETROWLABEL. The getter's buffer must hold
// the whole label (RowLabelLength + 1 bytes); the message gives no size.
int32_t SetRowLabel(RowTables& t, RecordSlot attr, const char* text) noexcept;
int32_t GetRowLabel(const RowTables& t, RecordSlot attr, char* out) noexcept;

// ---- Row fields (row attribute record number in, values out; 0 = no record). Cell flags are
// the row store's: GetCellFlags / SetCellFlags (model/row_attributes.h).
// Painting: the row's label text, or null when it has none.
const char* RowLabelOf(const RowTables& t, uint32_t attrNumber) noexcept;
uint32_t RowOwnHeight(const RowTables& t, uint32_t attrNumber) noexcept;  // 0 = default
uint16_t RowResizeOf(const RowTables& t, uint32_t attrNumber) noexcept;
uint32_t RowKeyOf(const RowTables& t, uint32_t attrNumber) noexcept;
// Setters: 0, LCERR_LOCKFAILED for a null slot, LCERR_NOMEMORY. Setting a field to 0 follows the
// release rules.
int32_t SetRowHeight(RowTables& t, RecordSlot attr, uint32_t pixels) noexcept;
int32_t SetRowResize(RowTables& t, RecordSlot attr, uint16_t mode) noexcept;
int32_t SetRowKey(RowTables& t, RecordSlot attr, uint32_t key) noexcept;

// A deleted row's records go with ReleaseRowAttributes, all rows' with FreeRowTables (the row
// store does both). Reset of the control: the column-level tables and the eight special numbers.
void FreeColumnStyles(StyleStorage& s) noexcept;

// ---- Column changes. Inserting and deleting a column shifts and removes the cell style records
// in the row store (ShiftCellColumns, RemoveColumnCellStyles; the column store's insert and
// delete run them).
// Column deletion: removes column's colours, font, heading colours and heading font. The caller
// then deletes the column (which removes its cell styles).
void DeleteColumnStyles(StyleStorage& s, ColumnStyleSlots slots) noexcept;

// ---- Lookups for a data cell.
struct CellStyleQuery {
  uint16_t col = 0;
  bool rowAvailable = true;  // the row record could be had
  uint32_t rowAttr = 0;      // the row's attribute number
  bool current = false;      // the cell is the current cell
  uint32_t columnColors = 0; // column record's colour number
  uint32_t columnFont = 0;   // column record's font number
};
uint32_t TextColorOf(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q, bool selected) noexcept;
uint32_t BackColorOf(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q, bool selected) noexcept;
// The effective font record, or null (the caller then uses the control's font).
const FontRecord* FontOf(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q) noexcept;
bool HasOwnColors(const StyleStorage& s, const RowTables& t, const CellStyleQuery& q) noexcept;

// Heading, corner and label faces: the face's own set, then the heading default set (the heading
// row's colours and font) or the label default set (the label column's). Colours are
// LCCOLOR_NOTSET and the font null where nothing is set; the painter then uses the button colours
// and the grid's font.
enum class FaceKind { kColumnHeading, kCorner, kRowLabel };
struct FaceColors {
  uint32_t text;
  uint32_t back;
};
// kColumnHeading: `number` is the column record's heading colour / font number (0 for the filler);
// kCorner: ignored; kRowLabel: the row's attribute number.
FaceColors FaceColorsOf(const StyleStorage& s, const RowTables& t, FaceKind kind, uint32_t number,
                        bool pressed) noexcept;
const FontRecord* FaceFontOf(const StyleStorage& s, const RowTables& t, FaceKind kind, uint32_t number) noexcept;

// Whether any cell colour set or heading colour set exists (painting fills cells only then).
bool AnyColorTables(const StyleStorage& s, const RowTables& t) noexcept;

}  // namespace lattice
