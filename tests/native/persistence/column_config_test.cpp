/*
 * Builds column tables and hand-made byte blocks, then checks that column settings survive the
 * trip between memory and three stored forms: a config block, a single descriptor and a config
 * resource. Reading takes two steps: a parse call checks the bytes and fills an info or view
 * struct, which a second call applies to a table or walks entry by entry. Widths change unit on
 * the way, because stored units are multiplied by dialogBaseX and divided by 4 to give pixels,
 * while versions 11 and 12 store pixels. Bad input must yield the exact error code shown.
 */
#include "persistence/column_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/row_store.h"
#include "model/table_fixture.h"
#include "sorting/row_compare.h"

namespace lattice {
namespace {

using testing::Snapshot;
using testing::Table;

// Little builder for descriptor bytes.
struct Bytes {
  std::vector<uint8_t> b;
  // Low byte first whatever the host order: 0x4030 is stored as 30 40. u32 builds on this by
  // sending its low word first.
  Bytes& u16(uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); return *this; }
  Bytes& u32(uint32_t v) { u16(uint16_t(v)); return u16(uint16_t(v >> 16)); }
  Bytes& str(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); b.push_back(0); return *this; }
  Bytes& raw(std::initializer_list<uint8_t> v) { b.insert(b.end(), v); return *this; }
};

// A LATTICECOLDESC: style, type, length, width, values, strings, and a size word (-1: the
// real size).
Bytes Descriptor(uint16_t style, uint16_t type, uint16_t length, int16_t width, uint32_t d1,
                 uint32_t d2, const char* pic = nullptr, const char* head = nullptr,
                 const char* name = nullptr, int size = -1) {
  Bytes d;
  // The fixed part is 20 bytes: the size word at 0, style at 2, type at 4, length at 6, width at
  // 8, a zero word at 10, and the two data values at 12 and 16. The size word starts as a
  // placeholder because the total is known only after the strings.
  d.u16(0).u16(style).u16(type).u16(length).u16(uint16_t(width)).u16(0).u32(d1).u32(d2);
  // A non-null pic brings in all three strings, so head and name must then be non-null too;
  // std::string cannot be built from a null pointer.
  if (pic != nullptr) d.str(pic).str(head).str(name);
  // An explicit 0 counts as an override, which lets a test forge a zero size word.
  const size_t n = size >= 0 ? size_t(size) : d.b.size();
  d.b[0] = uint8_t(n);
  d.b[1] = uint8_t(n >> 8);
  return d;
}

void Define(Table& t) {
  t.Columns({0, 0, 0});
  t.Typed(0, LCT_INT4);
  t.Typed(1, LCT_ZSTRING, 12);
  t.Typed(2, LCT_REAL8);
  const char* names[] = {"Id", "Name", "Price"};
  for (uint32_t c = 0; c < 3; ++c) {
    SetColumnText(t.cols, c, ColumnText::Name, names[c]);
    SetColumnText(t.cols, c, ColumnText::Heading, (std::string(names[c]) + "\r\nline").c_str());
    // Each column gets different numbers, so a mix-up between columns shows. The high half of
    // data2 is set, so a cut to 16 bits would show as well.
    ColumnAt(t.cols, c)->data1 = 100 + c;
    ColumnAt(t.cols, c)->data2 = 0xFFFF0000u + c;
    // Pixel widths 16, 32 and 48 convert to whole units at a base of 8 or 16, so the trip to units
    // and back loses nothing.
    ColumnAt(t.cols, c)->width = 16 * (c + 1);
  }
  SetColumnText(t.cols, 2, ColumnText::Picture, "#,##0.00");
  SetColumnStyle(t.cols, 1, LCCS_SORTKEY1 | LCCS_EDIT, t.env, nullptr);
  SetColumnStyle(t.cols, 2, LCCS_SORTKEY2 | LCCS_SORTDES | LCCS_RIGHT, t.env, nullptr);
}

// Offsets and the record length have no field in a descriptor, so their equality shows that
// applying a block lays the columns out again. The ASSERT on the count leaves only this helper,
// not the calling test, and keeps the loop from indexing columns that b lacks.
void ExpectSameColumns(const Table& a, const Table& b) {
  ASSERT_EQ(a.cols.count, b.cols.count);
  for (uint32_t c = 0; c < a.cols.count; ++c) {
    const ColumnRecord* x = ColumnAt(a.cols, c);
    const ColumnRecord* y = ColumnAt(b.cols, c);
    EXPECT_EQ(x->style, y->style) << c;
    EXPECT_EQ(x->type, y->type) << c;
    EXPECT_EQ(x->length, y->length) << c;
    EXPECT_EQ(x->offset, y->offset) << c;
    EXPECT_EQ(x->width, y->width) << c;
    EXPECT_EQ(x->data1, y->data1) << c;
    EXPECT_EQ(x->data2, y->data2) << c;
    for (ColumnText w : {ColumnText::Picture, ColumnText::Heading, ColumnText::Name})
      EXPECT_EQ(a.Text(c, w), b.Text(c, w)) << c;
  }
  EXPECT_EQ(a.rows.recordLength, b.rows.recordLength);
  EXPECT_EQ(std::memcmp(a.cols.sortKeySlots, b.cols.sortKeySlots, 6), 0);
}

TEST(ConfigBlock, RoundTripsTheColumns) {
  Table out;
  Define(out);
  const uint32_t size = ConfigBlockSize(out.cols);
  // An 8-byte header, 20 fixed bytes for each of three columns, and the strings as the pool holds
  // them.
  EXPECT_EQ(size, 8 + 20 * 3 + out.cols.stringPoolUsed);
  // The 16 extra bytes are a guard: the first one past the announced size must still be 0xCC after
  // the write.
  std::vector<uint8_t> block(size + 16, 0xCC);
  WriteConfigBlock(out.cols, 0x0030, out.env.dialogBaseX, block.data());
  EXPECT_EQ(block[size], 0xCC) << "exactly the announced size";
  ConfigBlockInfo info;
  ASSERT_EQ(ParseConfigBlock(block.data(), size, &info), 0);
  EXPECT_EQ(info.version, 25);
  EXPECT_EQ(info.columns, 3);
  EXPECT_EQ(info.style, 0x0030);
  Table in;
  ASSERT_EQ(ApplyConfigBlock(in.cols, in.rows, block.data(), size, info, in.env), 0);
  ExpectSameColumns(out, in);
  Table empty;
  EXPECT_EQ(ConfigBlockSize(empty.cols), 8u);
}

TEST(ConfigBlock, OldVersionsCarryPixelWidths) {
  for (int16_t version : {11, 12, 13, 25}) {
    Bytes block;
    // Version 11 has a three-word header of 6 bytes; the others add a style word and reach 8. The
    // first word has to agree with that length.
    block.u16(version == 11 ? 6 : 8).u16(uint16_t(version)).u16(1);
    if (version != 11) block.u16(0);
    const Bytes d = Descriptor(0, LCT_INT2, 2, 64, 0, 0);
    block.b.insert(block.b.end(), d.b.begin(), d.b.end());
    ConfigBlockInfo info;
    ASSERT_EQ(ParseConfigBlock(block.b.data(), block.b.size(), &info), 0) << version;
    Table t;
    // The base must be set before the block is applied, since the conversion reads it: 64 units *
    // 16 / 4 = 256 pixels.
    t.env.dialogBaseX = 16;
    ASSERT_EQ(ApplyConfigBlock(t.cols, t.rows, block.b.data(), block.b.size(), info, t.env), 0);
    // Pixels 64 -> 16 units -> 64 pixels; units 64 -> 256 pixels.
    EXPECT_EQ(ColumnAt(t.cols, 0)->width, version <= 12 ? 64 : 256) << version;
  }
}

TEST(ConfigBlock, MalformedBlocksAreRefusedBeforeAnythingIsRead) {
  const Bytes good = Descriptor(0, LCT_INT4, 4, 40, 1, 2, "p", "h", "n");
  // Writes the header word as given and pads with zeros up to it. For the 2000 case the bytes
  // really exist, so the refusal comes from the bound and not from missing data. A word below the
  // real header, such as 4, adds no padding.
  auto block = [&](uint16_t header, int16_t version, uint16_t count, const Bytes& d) {
    Bytes b;
    b.u16(header).u16(uint16_t(version)).u16(count);
    if (version != 11) b.u16(0);
    while (b.b.size() < header) b.b.push_back(0);
    for (uint16_t i = 0; i < count; ++i) b.b.insert(b.b.end(), d.b.begin(), d.b.end());
    return b;
  };
  // Header and version faults give LCERR_FAIL, descriptor and count faults LCERR_TOOLARGE. Size
  // word 24 ends just after "pic" and its terminator (20 + 4), leaving heading and name outside.
  // The 251 descriptors are well-formed at 20 bytes each, so only their number is at fault.
  struct Case { const char* what; Bytes bytes; int32_t result; } cases[] = {
      {"good", block(8, 25, 2, good), 0},
      {"v14 with a larger header", block(12, 14, 1, good), 0},
      {"version 26", block(8, 26, 1, good), LCERR_FAIL},
      {"version 10", block(8, 10, 1, good), LCERR_FAIL},
      {"version 12 with header word 6", block(6, 12, 1, good), LCERR_FAIL},
      {"version 11 with header word 8", block(8, 11, 1, good), LCERR_FAIL},
      {"v25 header word below the header", block(4, 25, 1, good), LCERR_FAIL},
      {"v25 header word past the bound", block(2000, 25, 1, good), LCERR_FAIL},
      {"size word 0 (would run in place)", block(8, 25, 2, Descriptor(0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, 0x0000)), LCERR_TOOLARGE},
      {"size word below the fixed part", block(8, 25, 1, Descriptor(0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, 19)), LCERR_TOOLARGE},
      {"size word past the largest descriptor", block(8, 25, 1, Descriptor(0, 0, 0, 0, 0, 0, "p", "h", "n", 441)), LCERR_TOOLARGE},
      {"strings not terminated inside", block(8, 25, 1, Descriptor(0, 0, 0, 0, 0, 0, "pic", "h", "n", 24)), LCERR_TOOLARGE},
      {"picture over its limit", block(8, 25, 1, Descriptor(0, 0, 0, 0, 0, 0, std::string(120, 'p').c_str(), "", "")), LCERR_TOOLARGE},
      {"too many columns", block(8, 25, 251, Descriptor(0, 0, 0, 0, 0, 0)), LCERR_TOOLARGE},
  };
  for (const Case& k : cases) {
    ConfigBlockInfo info;
    EXPECT_EQ(ParseConfigBlock(k.bytes.b.data(), k.bytes.b.size(), &info), k.result) << k.what;
  }
  // Truncated anywhere, the good block is refused rather than read past its end.
  const Bytes whole = block(8, 25, 2, good);
  // The whole block is 8 + 2 * 26 = 60 bytes. A cut at 34 leaves one complete descriptor, yet it
  // must still fail because the header announces two.
  for (size_t n = 0; n < whole.b.size(); ++n) {
    std::vector<uint8_t> part(whole.b.begin(), whole.b.begin() + n);
    ConfigBlockInfo info;
    EXPECT_NE(ParseConfigBlock(part.data(), part.size(), &info), 0) << n;
  }
}

TEST(ColumnDescriptor, GetChecksTheCallersSizeWord) {
  Table t;
  Define(t);
  const int32_t size = ColumnDescriptorSize(t.cols, 2);
  // 23 is the 20-byte fixed part plus three terminators; picture, heading and name add 8, 11 and 5
  // characters, 47 in total.
  EXPECT_EQ(size, 23 + 8 + 11 + 5);
  EXPECT_EQ(ColumnDescriptorSize(t.cols, 3), LCERR_BADCOLUMN);
  std::vector<uint8_t> buf(100, 0xEE);
  // The caller states the buffer's capacity in the first word before each call. 19 cannot hold
  // even the fixed part.
  WriteUInt16(buf.data(), 19);
  EXPECT_EQ(WriteColumnDescriptor(t.cols, 2, t.env.dialogBaseX, buf.data()), LCERR_TOOLARGE);
  // 46 holds the fixed part but not the strings, so the call reports an error and still fills the
  // first 20 bytes. Byte 20, where the picture would start, keeps its 0xEE.
  WriteUInt16(buf.data(), uint16_t(size - 1));
  EXPECT_EQ(WriteColumnDescriptor(t.cols, 2, t.env.dialogBaseX, buf.data()), LCERR_BUFFERSMALL);
  EXPECT_EQ(ReadUInt16(buf.data() + 4), LCT_REAL8) << "the fixed part is filled";
  EXPECT_EQ(buf[20], 0xEE) << "no strings";
  WriteUInt16(buf.data(), 100);
  ASSERT_EQ(WriteColumnDescriptor(t.cols, 2, t.env.dialogBaseX, buf.data()), 0);
  // On success the capacity of 100 is replaced by the size really used, 47.
  EXPECT_EQ(ReadUInt16(buf.data()), size);
  EXPECT_EQ(int16_t(ReadUInt16(buf.data() + 8)), 48 * 4 / t.env.dialogBaseX);
  EXPECT_EQ(ReadUInt32(buf.data() + 12), 102u);
  EXPECT_STREQ(reinterpret_cast<const char*>(buf.data() + 20), "#,##0.00");
  EXPECT_EQ(buf[size], 0xEE);
  // ... and it reads back into another column.
  ColumnDescriptorView view;
  uint16_t parsed = 0;
  // The parser is given the whole 100-byte buffer and goes by the size word, so the unused tail
  // does no harm.
  ASSERT_EQ(ParseColumnDescriptor(buf.data(), buf.size(), &view, &parsed), 0);
  EXPECT_EQ(parsed, size);
  ASSERT_EQ(SetColumnFromDescriptor(t.cols, t.rows, 0, view, DescriptorForm::Inline, t.env, nullptr), 0);
  EXPECT_EQ(t.Text(0, ColumnText::Heading), "Price\r\nline");
  EXPECT_EQ(ColumnAt(t.cols, 0)->length, 8);
  EXPECT_EQ(GetSortKey(t.cols, 2), 0) << "the style moved key 2 to column 0";
}

TEST(ColumnDescriptor, SetFromEitherForm) {
  Table t;
  Define(t);
  ASSERT_EQ(SetColumnList(t.cols, 1, "a\tb"), 0);
  // A marker value: the inline form has no edit style field, so 7 must still be there afterwards.
  ColumnAt(t.cols, 1)->editStyle = 7;
  // A 20-byte descriptor empties the strings and the list, keeps the edit style; a fixed-size
  // type keeps its size whatever the length word says.
  const Bytes bare = Descriptor(LCCS_EDIT, LCT_INT4, 2, 40, 5, 6);
  ColumnDescriptorView view;
  uint16_t size;
  ASSERT_EQ(ParseColumnDescriptor(bare.b.data(), bare.b.size(), &view, &size), 0);
  ASSERT_EQ(SetColumnFromDescriptor(t.cols, t.rows, 1, view, DescriptorForm::Inline, t.env, nullptr), 0);
  EXPECT_EQ(t.Text(1, ColumnText::Name), "");
  EXPECT_EQ(ColumnListSize(t.cols, 1), 1);
  EXPECT_EQ(ColumnAt(t.cols, 1)->editStyle, 7u);
  EXPECT_EQ(ColumnAt(t.cols, 1)->length, 4);
  EXPECT_EQ(ColumnAt(t.cols, 2)->offset, 12) << "offsets recomputed";
  // Column 1 held sort key 1 and the new style lacks it. Column 2 keeps key 2 and is not promoted
  // to fill the gap.
  EXPECT_EQ(GetSortColumn(t.cols), LCERR_NONE) << "the column left slot 1";
  // The pointer form leaves the strings whose pointers are null.
  ColumnDescriptorView pointer;
  pointer.type = LCT_ZSTRING;
  pointer.length = 20;
  pointer.editStyle = LCES_DIALOGBUTTON;
  pointer.name = "Renamed";
  pointer.list = "x\ty";
  ASSERT_EQ(SetColumnFromDescriptor(t.cols, t.rows, 2, pointer, DescriptorForm::Pointer, t.env, nullptr), 0);
  EXPECT_EQ(t.Text(2, ColumnText::Name), "Renamed");
  EXPECT_EQ(t.Text(2, ColumnText::Picture), "#,##0.00");
  EXPECT_EQ(ColumnListOf(t.cols, 2), std::string("x\ty"));
  EXPECT_EQ(ColumnAt(t.cols, 2)->editStyle, uint32_t{LCES_DIALOGBUTTON});
  pointer.version = 24;
  EXPECT_EQ(SetColumnFromDescriptor(t.cols, t.rows, 2, pointer, DescriptorForm::Pointer, t.env, nullptr), LCERR_FAIL);
  pointer.version = 25;
  // The view holds a bare pointer, so this string has to outlive the call that uses it.
  const std::string longName(100, 'n');
  pointer.name = longName.c_str();
  const Snapshot before(t);
  EXPECT_EQ(SetColumnFromDescriptor(t.cols, t.rows, 2, pointer, DescriptorForm::Pointer, t.env, nullptr), LCERR_TOOLARGE);
  EXPECT_TRUE(Snapshot(t) == before) << "checked before anything changes";
  // The name is short again and the type and length are those column 2 already has, so the
  // existing row alone causes the refusal. For column 3 the bad index is reported ahead of the
  // rows.
  t.Rows(1);
  pointer.name = "x";
  EXPECT_EQ(SetColumnFromDescriptor(t.cols, t.rows, 2, pointer, DescriptorForm::Pointer, t.env, nullptr), LCERR_FAIL);
  EXPECT_EQ(SetColumnFromDescriptor(t.cols, t.rows, 3, pointer, DescriptorForm::Pointer, t.env, nullptr), LCERR_BADCOLUMN);
}

TEST(ColumnDescriptor, InsertingWithRowsLaysThemOut) {
  Table t;
  t.Columns({2, 3});
  t.Rows(4);
  // The old column 1 moves to index 2 after the insert, and its bytes in row 3 must move with it.
  const auto before = t.Field(3, 1);
  ColumnDescriptorView d;
  d.style = LCCS_SORTKEY1;
  d.type = LCT_SQLCHAR;
  d.length = 6;
  d.width = 80;
  d.picture = "@";
  d.heading = "Code";
  d.name = "code";
  StyleChange change;
  EXPECT_EQ(InsertColumnFromDescriptor(t.cols, t.rows, 1, &d, DescriptorForm::Inline, t.env, &change), 1);
  EXPECT_TRUE(change.sortChanged);
  EXPECT_EQ(t.Field(3, 2), before);
  EXPECT_EQ(t.Field(3, 1), std::vector<uint8_t>(6, 0));
  EXPECT_EQ(t.Text(1, ColumnText::Heading), "Code");
  EXPECT_EQ(ColumnAt(t.cols, 1)->width, 80 * t.env.dialogBaseX / 4);
  EXPECT_EQ(GetSortColumn(t.cols), 1);
  // Index 9 is past the end, so the column is appended and the real index, 3, is returned. A null
  // descriptor is accepted here.
  EXPECT_EQ(InsertColumnFromDescriptor(t.cols, t.rows, 9, nullptr, DescriptorForm::Inline, t.env, nullptr), 3);
  // Works on a copy, so the table's own environment stays as it was for the later calls.
  ColumnEnv large = t.env;
  large.windowStyle |= LCS_LARGEDATA;
  EXPECT_EQ(InsertColumnFromDescriptor(t.cols, t.rows, 0, &d, DescriptorForm::Inline, large, nullptr), LCERR_FAIL);
  ColumnDescriptorView read;
  ASSERT_EQ(ReadColumnDescriptor(t.cols, 1, t.env.dialogBaseX, &read), 0);
  EXPECT_EQ(read.width, 80);
  EXPECT_STREQ(read.name, "code");
  testing::ExpectEveryAllocationFailureChangesNothing(
      [](Table& x) {
        // The columns total 4092 bytes and the insert adds 6 more, with a row present that has to
        // be laid out again.
        x.Columns({1000, 1000, 1000, 1000, 92});
        x.Rows(1);
      },
      [&](Table& x) {
        return InsertColumnFromDescriptor(x.cols, x.rows, 0, &d, DescriptorForm::Inline, x.env, nullptr);
      });
}

TEST(ConfigResource, HeadersEntriesAndVersions) {
  Bytes v25;
  // Nine words, although the header word says 8: after the style come the label width, the
  // extended style with its low word first, one word not checked here, and the heading resize.
  // 65532 read as a signed 16-bit value is -4.
  v25.u16(8).u16(25).u16(1).u16(0x4030).u16(65532).u16(0x0101).u16(0x0002).u16(0x0040).u16(2);
  // Unlike a block descriptor, this entry has no size word. It adds a third 32-bit value, the edit
  // style, and a fourth string, the list.
  v25.u16(LCCS_EDIT).u16(LCT_CHECKBOX).u16(2).u16(40).u32(1).u32(2).u32(3);
  v25.str("pic").str("A\r\nB").str("nm").str("x\ty");
  ConfigResourceInfo info;
  ASSERT_EQ(ParseConfigResource(v25.b.data(), v25.b.size(), &info), LCLOAD_OK);
  EXPECT_EQ(info.style, 0x4030);
  EXPECT_EQ(info.labelWidth, -4) << "65532: the writer's 'no labels'";
  EXPECT_EQ(info.extStyle, 0x00020101u);
  EXPECT_EQ(info.headingResize, 2);
  ConfigResourceReader reader(v25.b.data(), v25.b.size(), info, 8);
  ColumnDescriptorView d;
  ASSERT_EQ(reader.Next(&d), LCLOAD_OK);
  EXPECT_EQ(d.length, 4) << "check boxes are 4 bytes";
  EXPECT_EQ(d.editStyle, 3u);
  EXPECT_STREQ(d.list, "x\ty");
  EXPECT_EQ(reader.Next(&d), LCLOAD_PARSE) << "no entry left";
  for (size_t n = 0; n < v25.b.size(); ++n) {
    ConfigResourceInfo cut;
    // A cut may be caught by either step. If the header is still whole, the parse can succeed, and
    // then the reader must refuse the shortened entry.
    if (ParseConfigResource(v25.b.data(), n, &cut) != LCLOAD_OK) continue;
    ConfigResourceReader r(v25.b.data(), n, cut, 8);
    EXPECT_EQ(r.Next(&d), LCLOAD_PARSE) << n;
  }
  // The header word is tied to the version for 11 and 12, while version 14 passes even with 0. The
  // count is zero, so only the header is judged.
  struct Case { uint16_t header; int16_t version; int32_t result; } cases[] = {
      {8, 11, LCLOAD_VERSION}, {6, 11, LCLOAD_OK}, {6, 12, LCLOAD_VERSION}, {0, 14, LCLOAD_OK},
      {8, 26, LCLOAD_VERSION}, {8, 10, LCLOAD_VERSION},
  };
  for (const Case& k : cases) {
    Bytes r;
    r.u16(k.header).u16(uint16_t(k.version)).u16(0).u16(0);
    EXPECT_EQ(ParseConfigResource(r.b.data(), r.b.size(), &info), k.result) << k.version;
  }
  // Version 12 widths are pixels: 64 at a base of 16 is 16 units.
  Bytes v12;
  v12.u16(8).u16(12).u16(1).u16(0);
  // A version 12 entry starts with an extra word before the style, and has neither an edit style
  // nor a list. The missing list reads as null, not as an empty string.
  v12.u16(0).u16(0).u16(LCT_INT2).u16(2).u16(64).u32(0).u32(0).str("").str("").str("");
  ASSERT_EQ(ParseConfigResource(v12.b.data(), v12.b.size(), &info), LCLOAD_OK);
  ConfigResourceReader old(v12.b.data(), v12.b.size(), info, 16);
  ASSERT_EQ(old.Next(&d), LCLOAD_OK);
  EXPECT_EQ(d.width, 16);
  EXPECT_EQ(d.list, nullptr);
}

}  // namespace
}  // namespace lattice
