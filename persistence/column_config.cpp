/*
 * Moves column definitions between the column store and two external forms: single descriptors and
 * a configuration block holding a header followed by one descriptor per column. Reading turns a
 * column's pixel width into dialog units and gathers its strings from the pools; writing back goes
 * the other way. SetColumnFromDescriptor and InsertColumnFromDescriptor first check lengths,
 * record size and strings, then reserve pool space, and only then change the column. The block
 * functions are loops over the descriptor functions, so a block and a single inline descriptor
 * share one layout and one set of rules.
 */
#include "persistence/column_config.h"

#include <cstring>
#include <initializer_list>

#include "model/record_table.h"
#include "model/row_store.h"
#include "values/types.h"

namespace lattice {

namespace {

// Values outside the 16-bit range stick to its ends instead of wrapping: 40000 becomes 32767,
// where a plain cast would give a negative width.
int16_t ClampToInt16(int64_t v) noexcept {
  return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

// A negative width ends up as 0 pixels and an oversized one as the maximum, so no width is
// rejected as an error.
int32_t ClampWidthPixels(int64_t units, int32_t dialogBaseX) noexcept {
  const int64_t px = UnitsToPixels(units, dialogBaseX);
  return static_cast<int32_t>(px < 0 ? 0 : px > kMaxColumnWidthPixels ? kMaxColumnWidthPixels : px);
}

// The length a column gets from a descriptor: a type with a fixed size keeps that size.
uint32_t DescriptorLength(const ColumnDescriptorView& desc) noexcept {
  // A size of 0 from TypeDataSize means the type has no fixed size, and only then does the
  // descriptor's own length count.
  const uint16_t fixed = TypeDataSize(desc.type);
  return fixed != 0 ? fixed : desc.length;
}

// The strings a descriptor sets; null entries stay as they are.
struct DescriptorStrings {
  const char* text[3];         // picture, heading, name
  const char* list;
  bool setList;
};

// The inline form turns a null pointer into an empty string, so applying it clears the old text
// and the list. The pointer form passes nulls through, and PrepareStrings and ApplyStrings skip
// them.
DescriptorStrings StringsOf(const ColumnDescriptorView& desc, DescriptorForm form) noexcept {
  if (form == DescriptorForm::Inline)
    return {{desc.picture ? desc.picture : "", desc.heading ? desc.heading : "",
             desc.name ? desc.name : ""},
            "",
            true};
  return {{desc.picture, desc.heading, desc.name}, desc.list, desc.list != nullptr};
}

// Checks the strings against their limits and reserves the pool bytes they can take.
int32_t PrepareStrings(ColumnStorage& cs, const DescriptorStrings& s, uint64_t extraStrings,
                       uint64_t extraList) noexcept {
  // Same order as DescriptorStrings::text, so index i selects both the string and its limit.
  const ColumnText which[3] = {ColumnText::Picture, ColumnText::Heading, ColumnText::Name};
  uint64_t bytes = extraStrings;
  for (int i = 0; i < 3; ++i) {
    if (s.text[i] == nullptr) continue;
    const size_t n = std::strlen(s.text[i]);
    // The limit counts the terminator: with a limit of 10, nine characters pass and ten are
    // refused.
    if (n + 1 > ColumnTextLimit(which[i])) return LCERR_TOOLARGE;
    bytes += n + 1;
  }
  const uint64_t listBytes = extraList + (s.setList ? std::strlen(s.list) + 1 : 0);
  // Both pools are grown before any string is stored. The sum takes every string at its full size
  // and deducts nothing for the text it replaces.
  if (!GrowInSteps(cs.stringPool, cs.stringPoolUsed, bytes) ||
      !GrowInSteps(cs.listPool, cs.listPoolUsed, listBytes))
    return LCERR_NOMEMORY;
  return 0;
}

// In the pointer form's order (list, name, picture, heading); the inline form gives the same.
void ApplyStrings(ColumnStorage& cs, uint32_t c, const DescriptorStrings& s) noexcept {
  if (s.setList) SetColumnList(cs, c, s.list);
  if (s.text[2] != nullptr) SetColumnText(cs, c, ColumnText::Name, s.text[2]);
  if (s.text[0] != nullptr) SetColumnText(cs, c, ColumnText::Picture, s.text[0]);
  if (s.text[1] != nullptr) SetColumnText(cs, c, ColumnText::Heading, s.text[1]);
}

}  // namespace

int32_t ColumnDescriptorSize(const ColumnStorage& cs, uint32_t c) noexcept {
  if (!IsColumn(cs, c)) return LCERR_BADCOLUMN;
  // 23 is the 20-byte fixed part plus three terminators. With an empty picture, heading "Name" and
  // name "NM" the size is 23 + 0 + 4 + 2 = 29.
  return static_cast<int32_t>(23 + std::strlen(ColumnTextOf(cs, c, ColumnText::Picture)) +
                              std::strlen(ColumnTextOf(cs, c, ColumnText::Heading)) +
                              std::strlen(ColumnTextOf(cs, c, ColumnText::Name)));
}

int32_t WriteColumnDescriptor(const ColumnStorage& cs, uint32_t c, int32_t dialogBaseX,
                              uint8_t* desc) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  // The first word works both ways: it brings in the buffer size and, on success, is overwritten
  // with the descriptor's real size.
  const uint16_t bufferSize = ReadUInt16(desc);
  if (bufferSize < kColumnDescriptorFixed) return LCERR_TOOLARGE;
  WriteUInt16(desc + 2, col->style);
  WriteUInt16(desc + 4, col->type);
  WriteUInt16(desc + 6, col->length);
  WriteUInt16(desc + 8, static_cast<uint16_t>(ClampToInt16(PixelsToUnits(col->width, dialogBaseX))));
  WriteUInt32(desc + 12, col->data1);
  WriteUInt32(desc + 16, col->data2);
  const int32_t size = ColumnDescriptorSize(cs, c);
  // By now the fixed fields are filled, but the size word still holds the caller's value and no
  // string has been written.
  if (bufferSize < size) return LCERR_BUFFERSMALL;
  WriteUInt16(desc, static_cast<uint16_t>(size));
  uint8_t* at = desc + kColumnDescriptorFixed;
  for (ColumnText which : {ColumnText::Picture, ColumnText::Heading, ColumnText::Name}) {
    const char* text = ColumnTextOf(cs, c, which);
    const size_t n = std::strlen(text) + 1;
    std::memcpy(at, text, n);
    at += n;
  }
  return 0;
}

int32_t ReadColumnDescriptor(const ColumnStorage& cs, uint32_t c, int32_t dialogBaseX,
                             ColumnDescriptorView* out) noexcept {
  const ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  ColumnDescriptorView view;
  view.style = col->style;
  view.type = col->type;
  view.length = col->length;
  view.width = ClampToInt16(PixelsToUnits(col->width, dialogBaseX));
  view.data1 = col->data1;
  view.data2 = col->data2;
  view.editStyle = col->editStyle;
  view.hasEditStyle = true;
  view.picture = ColumnTextOf(cs, c, ColumnText::Picture);
  view.heading = ColumnTextOf(cs, c, ColumnText::Heading);
  view.name = ColumnTextOf(cs, c, ColumnText::Name);
  view.list = ColumnListOf(cs, c);
  *out = view;
  return 0;
}

int32_t SetColumnFromDescriptor(ColumnStorage& cs, RowStorage& rows, uint32_t c,
                                const ColumnDescriptorView& desc, DescriptorForm form,
                                const ColumnEnv& env, StyleChange* change) noexcept {
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr) return LCERR_BADCOLUMN;
  // Type and length are assigned directly below without rearranging any row data, which is valid
  // only while there are no rows.
  if (rows.count > 0) return LCERR_FAIL;
  if (form == DescriptorForm::Pointer && desc.version != LATTICE_CFG_VERSION) return LCERR_FAIL;
  const uint32_t length = DescriptorLength(desc);
  if (length > LC_MAXDATALEN) return LCERR_TOOLARGE;
  // The column's old length is swapped for the new one before rounding: a data end of 50 with
  // length 10 changed to 13 gives 53, rounded up to 56. The sum is 64-bit so that it cannot wrap.
  if (RoundUp4(uint64_t{ColumnDataEnd(cs, rows)} - col->length + length) > kMaxRowRecordLength)
    return LCERR_TOOLARGE;
  const DescriptorStrings strings = StringsOf(desc, form);
  // Last step that can return an error; everything after it changes the column.
  if (const int32_t prepared = PrepareStrings(cs, strings, 0, 0)) return prepared;
  col = ColumnAt(cs, c);
  col->type = desc.type;
  col->length = static_cast<uint16_t>(length);
  col->width = ClampWidthPixels(desc.width, env.dialogBaseX);
  col->data1 = desc.data1;
  col->data2 = desc.data2;
  if (form == DescriptorForm::Pointer) col->editStyle = desc.editStyle;
  // A new length shifts the data of the columns behind this one, so the offsets are recomputed
  // once type and length are in place.
  RecomputeOffsets(cs, rows, c);
  SetColumnStyle(cs, c, desc.style, env, change);
  ApplyStrings(cs, c, strings);
  return 0;
}

int32_t InsertColumnFromDescriptor(ColumnStorage& cs, RowStorage& rows, uint32_t index,
                                   const ColumnDescriptorView* desc, DescriptorForm form,
                                   const ColumnEnv& env, StyleChange* change) noexcept {
  if (desc == nullptr) return InsertBlankColumn(cs, rows, index, env);
  if (form == DescriptorForm::Pointer && desc->version != LATTICE_CFG_VERSION) return LCERR_FAIL;
  if (rows.count > 0 && (env.windowStyle & LCS_LARGEDATA)) return LCERR_FAIL;
  if (cs.count >= LC_MAXCOLUMNS) return LCERR_TOOLARGE;
  const uint32_t length = DescriptorLength(*desc);
  if (length > LC_MAXDATALEN) return LCERR_TOOLARGE;
  const uint32_t newRecord = RoundUp4(uint64_t{ColumnDataEnd(cs, rows)} + length);
  if (newRecord > kMaxRowRecordLength) return LCERR_TOOLARGE;
  // Computed in 64 bits because the product can pass 32: 10,000,000 rows of 500 bytes need
  // 5,000,000,000 bytes, which is reported as LCERR_NOMEMORY.
  const uint64_t rowBytes = uint64_t{rows.count} * newRecord;
  if (rowBytes > UINT32_MAX) return LCERR_NOMEMORY;
  const DescriptorStrings strings = StringsOf(*desc, form);
  // The extra 3 and 1 bytes cover the terminators of the blank column's three empty strings and
  // empty list, on top of the descriptor's own texts.
  if (const int32_t prepared = PrepareStrings(cs, strings, 3, 1)) return prepared;
  // Row space is reserved for the final record length before the column exists, so a failure here
  // leaves the columns as they were.
  if (rows.count > 0 && ReserveRowBytes(rows, rowBytes) != 0) return LCERR_NOMEMORY;
  const int32_t inserted = InsertBlankColumn(cs, rows, index, env);
  if (inserted < 0) return inserted;
  // The answered index is used from here on, since an index beyond the count appends and then
  // differs from the one passed in.
  const auto c = static_cast<uint32_t>(inserted);
  SetColumnStyle(cs, c, desc->style, env, change);
  // Rows may exist here, so type and length go through setters that receive the row store, unlike
  // the direct assignments in SetColumnFromDescriptor.
  SetColumnType(cs, rows, c, desc->type, env);
  SetColumnLength(cs, rows, c, length, true, env);
  ColumnRecord* col = ColumnAt(cs, c);
  col->width = ClampWidthPixels(desc->width, env.dialogBaseX);
  col->data1 = desc->data1;
  col->data2 = desc->data2;
  if (form == DescriptorForm::Pointer) col->editStyle = desc->editStyle;
  ApplyStrings(cs, c, strings);
  return inserted;
}

uint32_t ConfigBlockSize(const ColumnStorage& cs) noexcept {
  // Agrees with the sum of the descriptor sizes as long as the pool holds three terminated strings
  // per column: one column with only the heading "Qty" uses 6 pool bytes, giving 8 + 20 + 6 = 34.
  return LATTICE_CFG_HEADER + kColumnDescriptorFixed * cs.count + cs.stringPoolUsed;
}

void WriteConfigBlock(const ColumnStorage& cs, uint16_t styleLow, int32_t dialogBaseX,
                      uint8_t* out) noexcept {
  WriteUInt16(out, LATTICE_CFG_HEADER);
  WriteUInt16(out + 2, LATTICE_CFG_VERSION);
  WriteUInt16(out + 4, cs.count);
  WriteUInt16(out + 6, styleLow);
  size_t offset = LATTICE_CFG_HEADER;
  for (uint32_t c = 0; c < cs.count; ++c) {
    const auto size = static_cast<uint16_t>(ColumnDescriptorSize(cs, c));
    // WriteColumnDescriptor leaves bytes 10 and 11 of the fixed part alone, so without this they
    // would keep whatever the output buffer held.
    std::memset(out + offset, 0, kColumnDescriptorFixed);
    // Must come before the call below, which reads this word as the buffer size and would refuse a
    // zero.
    WriteUInt16(out + offset, size);
    WriteColumnDescriptor(cs, c, dialogBaseX, out + offset);
    offset += size;
  }
}

int32_t ApplyConfigBlock(ColumnStorage& cs, RowStorage& rows, const uint8_t* block,
                         size_t available, const ConfigBlockInfo& info,
                         const ColumnEnv& env) noexcept {
  if (info.columns == 0) return 0;
  // All columns are created blank first, then filled by index. If the reader stops early or a
  // descriptor is refused, the column concerned stays blank and the answer is still 0.
  if (const int32_t created = CreateBlankColumns(cs, rows, info.columns, env)) return created;
  ConfigBlockReader reader(block, available, info);
  ColumnDescriptorView desc;
  for (uint32_t c = 0; c < info.columns && reader.Next(&desc); ++c) {
    // SetColumnFromDescriptor expects dialog units and converts them to pixels itself, so pixel
    // widths are turned into units first.
    if (info.widthsInPixels) desc.width = ClampToInt16(PixelsToUnits(desc.width, env.dialogBaseX));
    SetColumnFromDescriptor(cs, rows, c, desc, DescriptorForm::Inline, env, nullptr);
  }
  return 0;
}

}  // namespace lattice
