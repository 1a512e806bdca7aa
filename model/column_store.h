// Column records and column operations on ColumnStorage (and, where the row layout follows the
// columns, RowStorage).
//
// Every operation checks its arguments and makes every allocation it needs before it changes
// anything, so an error result (LCERR_ codes) means nothing changed. Repainting, notifications,
// the total width, the editable count and the heading line count of the instance record are the
// caller's: the operations answer what the caller needs to decide them.
//
// Index:
//   column records ....... ColumnAt, IsColumn, Justification, IsColumnEditable, EditableColumnCount
//   strings and lists .... ColumnText, SetColumnText, ColumnList, SetColumnList, FindColumn
//   headings ............. ColumnHeadingAsShown, HeadingLineCount, MaxHeadingLines
//   widths ............... UnitsToPixels, PixelsToUnits, TotalColumnWidth
//   layout ............... RecomputeOffsets, SetColumnLength, SetColumnType
//   styles, sort keys .... SetColumnStyle, ClearSortKey
//   set of columns ....... CreateBlankColumns, InsertBlankColumn, DeleteColumn,
//                          MoveOrCopyColumn, FreeColumns
//   values ............... GetColumnValues, SetColumnValues
#pragma once
#include <cstddef>
#include <cstdint>

#include "lattice_defs.h"
#include "model/storage.h"

namespace lattice {

// The 60-byte column record, in the order and with the names of the column table.
struct ColumnRecord {
  uint16_t style;          // LCCS_ flags
  uint16_t type;           // LCT_ code, 0 = no type
  uint16_t length;         // data length in the row record
  uint16_t offset;         // data offset in the row record
  int32_t width;           // pixels
  uint32_t selected;       // non-zero while selected (multi-column selection)
  uint32_t picture;        // string pool offsets
  uint32_t heading;
  uint32_t name;
  uint32_t data1;          // application values
  uint32_t data2;
  uint32_t editStyle;      // ES_ | LCES_ bits of the column's editor
  uint32_t list;           // list pool offset
  uint32_t colors;         // column colour table record numbers, 0 = none
  uint32_t font;
  uint32_t headingColors;
  uint32_t headingFont;
};
static_assert(sizeof(ColumnRecord) == 60, "column records are 60 bytes");

constexpr uint32_t kColumnRecordSize = 60;
// Offsets are 16-bit: a row record may not grow past the largest multiple of 4 they address.
constexpr uint32_t kMaxRowRecordLength = 65532;
// Widths above this many pixels are refused like negative ones (keeps the total width, a
// signed 32-bit sum over at most 65535 columns, free of overflow).
constexpr int64_t kMaxColumnWidthPixels = 32767;

// Row record lengths are multiples of 4.
inline uint32_t RoundUp4(uint64_t n) noexcept { return static_cast<uint32_t>((n + 3) & ~uint64_t{3}); }

enum class ColumnText { Picture, Heading, Name };

// Flags of the instance and window style that column operations depend on.
struct ColumnEnv {
  uint32_t windowStyle = 0;    // LCS_ bits (heading style, LCS_LARGEDATA, LCS_VIRTUALMEM, LCS_EDIT)
  int32_t dialogBaseX = 8;     // horizontal dialog base unit, pixels
};

inline bool IsColumn(const ColumnStorage& cs, uint32_t c) noexcept { return c < cs.count; }
ColumnRecord* ColumnAt(ColumnStorage& cs, uint32_t c) noexcept;              // nullptr if bad
const ColumnRecord* ColumnAt(const ColumnStorage& cs, uint32_t c) noexcept;

// 0 left, 1 centre, 2 right, from the justification bits of a style word.
int Justification(uint16_t style) noexcept;
bool IsColumnEditable(const ColumnStorage& cs, uint32_t c, uint32_t windowStyle) noexcept;
// The columns IsColumnEditable accepts (hidden and protected columns do not count).
uint16_t EditableColumnCount(const ColumnStorage& cs, uint32_t windowStyle) noexcept;

// Strings. Getters answer "" for a bad column; the pointer stays valid until the pool changes.
const char* ColumnTextOf(const ColumnStorage& cs, uint32_t c, ColumnText which) noexcept;
const char* ColumnListOf(const ColumnStorage& cs, uint32_t c) noexcept;
// Bytes of the list string with its terminator; LCERR_BADCOLUMN.
int32_t ColumnListSize(const ColumnStorage& cs, uint32_t c) noexcept;
// Limit of a string, terminator included (picture 120, heading 200, name 100).
uint32_t ColumnTextLimit(ColumnText which) noexcept;
// Replaces a string (nullptr = empty): 0, LCERR_BADCOLUMN, LCERR_TOOLARGE, LCERR_NOMEMORY.
int32_t SetColumnText(ColumnStorage& cs, uint32_t c, ColumnText which, const char* text) noexcept;
// Replaces the list items (nullptr = empty): 0, LCERR_BADCOLUMN, LCERR_NOMEMORY.
int32_t SetColumnList(ColumnStorage& cs, uint32_t c, const char* items) noexcept;
// The first column whose name equals `name` byte for byte; LCERR_BADCOLUMN when none.
int32_t FindColumn(const ColumnStorage& cs, const char* name) noexcept;

// The heading as shown under the window style's heading bits, into out[LC_MAXHEADING].
void ColumnHeadingAsShown(const ColumnStorage& cs, uint32_t c, uint32_t windowStyle,
                          char* out) noexcept;
// 1 + the line breaks of a text; CR LF, a lone CR and a lone LF each break one line.
uint32_t HeadingLineCount(const char* heading) noexcept;
// The largest line count among the stored headings (1 without columns).
uint32_t MaxHeadingLines(const ColumnStorage& cs) noexcept;

// Width units <-> pixels: pixels = units * base / 4 truncating toward zero; units = pixels * 4 /
// base rounded to the nearest unit so that units -> pixels -> units is exact (for base >= 4).
// Every conversion of pixels to width units goes through PixelsToUnits.
int64_t UnitsToPixels(int64_t units, int32_t dialogBaseX) noexcept;
int64_t PixelsToUnits(int64_t pixels, int32_t dialogBaseX) noexcept;
// The width in width units of a column; LCERR_BADCOLUMN.
int32_t ColumnWidthUnits(const ColumnStorage& cs, uint32_t c, int32_t dialogBaseX) noexcept;
// Checks a width in units and gives its pixels: 0, or LCERR_BADWIDTH (negative or too wide).
int32_t WidthUnitsToPixels(int64_t units, int32_t dialogBaseX, int32_t* pixels) noexcept;
// labelWidth + the widths of all columns that are not hidden.
int32_t TotalColumnWidth(const ColumnStorage& cs, int32_t labelWidth) noexcept;

// Where the last column's data ends (the prefix size without columns).
uint32_t ColumnDataEnd(const ColumnStorage& cs, const RowStorage& rows) noexcept;
// Recomputes the data offsets from column `from` on and answers the row record length (the
// end of the last column rounded up to a multiple of 4, at least the prefix).
uint32_t RecomputeOffsets(ColumnStorage& cs, RowStorage& rows, uint32_t from) noexcept;

// LCM_SETCOLLENGTH. `forced` skips the same-length and fixed-length checks (type changes and
// configuration loads). Re-lays out every row: the column's values are cleared, all other bytes
// kept. 0, LCERR_BADCOLUMN, LCERR_FAIL (LCS_LARGEDATA with rows), LCERR_FIXEDLENGTH,
// LCERR_TOOLARGE (over 1000 bytes, or a row record past kMaxRowRecordLength), LCERR_NOMEMORY.
int32_t SetColumnLength(ColumnStorage& cs, RowStorage& rows, uint32_t c, uint32_t length,
                        bool forced, const ColumnEnv& env) noexcept;
// LCM_SETCOLTYPE: stores the type and forces the length to the type's fixed size (0 for types
// without one). 0, LCERR_BADCOLUMN, LCERR_FAIL; LCERR_NOMEMORY when the rows cannot be re-laid
// out (then nothing changed).
int32_t SetColumnType(ColumnStorage& cs, RowStorage& rows, uint32_t c, uint16_t type,
                      const ColumnEnv& env) noexcept;

// What a style change did, for the caller's repaint, layout and sort decisions.
struct StyleChange {
  uint16_t oldStyle = 0;
  uint16_t newStyle = 0;
  bool shownChanged = false;   // LCCS_HIDDEN changed
  bool lockedChanged = false;  // LCCS_LOCKED changed
  bool sortChanged = false;    // one of LCCS_SORTDES, LCCS_SORTKEY1, LCCS_SORTKEY2,
                               // LCCS_SORTCASEI changed: the rows are to be sorted
};
// LCM_SETCOLSTYLE for a data column (the row-label column's word is the caller's): virtual-mode
// masking, LCCS_SORTDES without a key becomes key 1, the sort key slots follow. 0 or
// LCERR_BADCOLUMN.
int32_t SetColumnStyle(ColumnStorage& cs, uint32_t c, uint16_t style, const ColumnEnv& env,
                       StyleChange* change) noexcept;

// Creates n blank columns on storage without columns (LCM_SETCOLCOUNT, configuration loads):
// 0, LCERR_FAIL (columns exist), LCERR_BADCOUNT (n = 0), LCERR_TOOLARGE (n over LC_MAXCOLUMNS),
// LCERR_NOMEMORY. Widths are 40 width units; the row record length becomes the prefix.
int32_t CreateBlankColumns(ColumnStorage& cs, RowStorage& rows, uint32_t n,
                           const ColumnEnv& env) noexcept;
// Inserts a blank column at `index` (beyond the count appends); answers the column's index or
// LCERR_FAIL (LCS_LARGEDATA with rows), LCERR_TOOLARGE (LC_MAXCOLUMNS reached), LCERR_NOMEMORY.
// Cell styles and sort key slots of later columns move up by one.
int32_t InsertBlankColumn(ColumnStorage& cs, RowStorage& rows, uint32_t index,
                          const ColumnEnv& env) noexcept;
// Removes column c with its data in every row, its cell styles and flags, strings, list and
// sort key; later columns' cell styles and slots move down. 0, LCERR_BADCOLUMN, LCERR_FAIL
// (LCS_LARGEDATA with rows). The column's colour and font records in the column style tables
// are the caller's to release first.
int32_t DeleteColumn(ColumnStorage& cs, RowStorage& rows, uint32_t c,
                     const ColumnEnv& env) noexcept;

// LCM_MOVECOLUMN / LCM_COPYCOLUMN storage, after the caller resolved the source selector.
// target: LC_APPENDCOL = after the last, LC_LASTCOL = the last, else an existing column.
struct ColumnMove {
  bool moved = false;          // false for a move onto itself (nothing changed)
  uint16_t newColumn = 0;      // the column created at the target (before the source's removal)
  uint16_t finalColumn = 0;    // move: where the moved column ends; copy: the new column
  uint16_t source = 0;         // the source's index while both existed
  bool sortNeeded = false;     // the copied style carries sort bits: sort the rows
  bool sourceWasSelected = false;  // a move drops the source column's selection mark
};
// 0, LCERR_FAIL (no columns; LCS_LARGEDATA or LCS_VIRTUALMEM with rows), LCERR_BADCOLUMN,
// LCERR_TOOLARGE, LCERR_NOMEMORY; on error nothing changed. Colour and font records of the
// source are the caller's to copy into the new column.
int32_t MoveOrCopyColumn(ColumnStorage& cs, RowStorage& rows, uint32_t source, uint32_t target,
                         bool copy, const ColumnEnv& env, ColumnMove* result) noexcept;

// Frees the column array and both pools (LCM_RESET); the row record length becomes the prefix.
void FreeColumns(ColumnStorage& cs, RowStorage& rows) noexcept;

// LCM_GETCOLVALUES / LCM_SETCOLVALUES storage: the column's field of every row, back to back.
// `buffer` holds rows.count * length bytes. 0 or LCERR_BADCOLUMN.
int32_t GetColumnValues(const ColumnStorage& cs, const RowStorage& rows, uint32_t c,
                        uint8_t* buffer) noexcept;
int32_t SetColumnValues(const ColumnStorage& cs, RowStorage& rows, uint32_t c,
                        const uint8_t* buffer) noexcept;

}  // namespace lattice
