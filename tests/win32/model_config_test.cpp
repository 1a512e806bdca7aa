// Configuration block, column descriptors and table descriptor through a real control: sizes,
// round trips out and back in, versions, malformed blocks, and inserting columns from
// descriptors.
#include "model_fixture.h"

#include <string>

namespace {

using model_test::Bytes;
using model_test::ModelTest;
using model_test::Ptr;
using model_test::Send;

// Stores a word in native byte order at any byte offset, growing the block with zeros if it is too
// short. Bytes already there are otherwise kept, so tests can also use it to spoil a single field
// of a finished block.
void Put16(Bytes& b, size_t at, uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  std::memcpy(b.data() + at, &v, 2);
}

// A LATTICECOLDESC with inline strings.
Bytes Descriptor(uint16_t style, uint16_t type, uint16_t length, int16_t width, const char* picture,
                 const char* heading, const char* name) {
  // The fixed part is 20 bytes; the fields not set here, from byte 10 on, stay zero.
  Bytes d(20, 0);
  Put16(d, 2, style);
  Put16(d, 4, type);
  Put16(d, 6, length);
  Put16(d, 8, static_cast<uint16_t>(width));
  // Each string is added with its terminator, so an empty one still takes a byte and the smallest
  // descriptor built here is 23 bytes.
  for (const char* s : {picture, heading, name}) d.insert(d.end(), s, s + std::strlen(s) + 1);
  // The size word covers the strings and can be filled in only after they are added. With "0", "H"
  // and "n" it is 20 + 2 + 2 + 2 = 26.
  Put16(d, 0, static_cast<uint16_t>(d.size()));
  return d;
}

// Builds a header followed by its descriptors. The header argument is both the space reserved and
// the size word, so malformed sizes can be built too; the style word is written only if the header
// has room for it, which a 6-byte one has not.
Bytes Block(int16_t version, uint16_t header, std::initializer_list<Bytes> descriptors,
            uint16_t style = 0) {
  Bytes b(header, 0);
  Put16(b, 0, header);
  Put16(b, 2, static_cast<uint16_t>(version));
  Put16(b, 4, static_cast<uint16_t>(descriptors.size()));
  if (header >= 8) Put16(b, 6, style);
  for (const Bytes& d : descriptors) b.insert(b.end(), d.begin(), d.end());
  return b;
}

class ConfigMessages : public ModelTest {
 protected:
  // Three columns with everything a configuration carries.
  void Configure() {
    Columns({{LCT_INT4, 4}, {LCT_ZSTRING, 21}, {LCT_REAL8, 8}});
    Send(grid, LCM_SETSTYLE, 0, LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID);
    // Each row holds picture, heading and name. Empty strings and a two-line heading are included
    // so that the round trips cover them.
    const char* strings[3][3] = {{"#,##0", "Count", "count"},
                                 {"", "Two\r\nlines", "text"},
                                 {"0.00", "", "price"}};
    for (int c = 0; c < 3; ++c) {
      Send(grid, LCM_SETCOLPICTURE, c, Ptr(strings[c][0]));
      Send(grid, LCM_SETCOLHEADING, c, Ptr(strings[c][1]));
      Send(grid, LCM_SETCOLNAME, c, Ptr(strings[c][2]));
      Send(grid, LCM_SETCOLDATA1, c, 100 + c);
      Send(grid, LCM_SETCOLDATA2, c, 0xA0000000u + c);
      Send(grid, LCM_SETCOLWIDTH, c, 20 + 8 * c);
    }
    Send(grid, LCM_SETCOLSTYLE, 0, LCCS_RIGHT | LCCS_HEADCENTER | LCCS_EDIT);
    Send(grid, LCM_SETCOLSTYLE, 2, LCCS_SORTKEY1 | LCCS_SORTDES | LCCS_LOCKED);
    Send(grid, LCM_SETCOLLIST, 1, Ptr("a\tb"));
    Send(grid, LCM_SETCOLEDITSTYLE, 1, 0x55);
    // The names and widths set above have sent notifications; clearing them lets a test count only
    // its own.
    host.Clear();
  }
  Bytes Config() {
    // The buffer is 16 bytes larger than the reported size, and the result is cut back to that
    // size before blocks are compared.
    Bytes b(static_cast<size_t>(Send(grid, LCM_GETCONFIGSIZE)) + 16, 0xCC);
    // EXPECT is needed here: the ASSERT macros return without a value, which does not compile in a
    // function that returns Bytes.
    EXPECT_EQ(Send(grid, LCM_GETCONFIG, 0, Ptr(b.data())), 0);
    b.resize(static_cast<size_t>(Send(grid, LCM_GETCONFIGSIZE)));
    return b;
  }
};

// The 8 header bytes are the whole block when there are no columns. Byte 8 keeps its 0xCC, so
// nothing is written behind the header.
TEST_F(ConfigMessages, EmptyControlWritesOnlyTheHeader) {
  EXPECT_EQ(Send(grid, LCM_GETCONFIGSIZE), 8);
  Bytes b(16, 0xCC);
  ASSERT_EQ(Send(grid, LCM_GETCONFIG, 0, Ptr(b.data())), 0);
  EXPECT_EQ(b[2], LATTICE_CFG_VERSION);
  EXPECT_EQ(b[4], 0);
  EXPECT_EQ(b[8], 0xCC);
}

TEST_F(ConfigMessages, ConfigurationBlockRoundTrip) {
  Configure();
  const Bytes block = Config();
  // Header, three fixed parts, then picture, heading and name of each column with their
  // terminators: 8 + 60 + 18 + 17 + 12 = 115 bytes.
  EXPECT_EQ(block.size(), 8u + 20 * 3 + (6 + 6 + 6) + (1 + 11 + 5) + (5 + 1 + 6));
  HWND other = host.CreateGrid(LCS_NUMBERS, 101);
  ASSERT_EQ(Send(other, LCM_SETCONFIG, 0, Ptr(block.data())), 0);
  // Config() reads from grid, so the controls are swapped to read the second one. They are swapped
  // back before the second one is destroyed, which leaves the fixture with its own control.
  std::swap(grid, other);
  EXPECT_EQ(Config(), block);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0xFFFF, LCS_OWNERDEF | LCS_ROWNUMBERS | LCS_HGRID);
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), 2) << "the sort key slots follow the styles";
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, 2), 36);
  // The offsets are worked out again from the loaded lengths: 4 + 4 + 21 = 29.
  EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 2), 29);
  EXPECT_EQ(Send(grid, LCM_GETCOLLISTSIZE, 1), 1) << "the block carries no list items";
  std::swap(grid, other);
  DestroyWindow(other);
}

TEST_F(ConfigMessages, VersionsAndMalformedBlocks) {
  const int base = LOWORD(GetDialogBaseUnits());
  const Bytes good = Descriptor(LCCS_CENTER, LCT_INT2, 0, 40, "0", "H", "n");
  Bytes unterminated = Descriptor(0, LCT_INT4, 0, 8, "", "", "abc");
  // The last byte is the terminator of the name. Overwriting it makes the name run to the end of
  // the descriptor while the size word stays right.
  unterminated.back() = 'x';
  Bytes tooShort = good;
  Put16(tooShort, 0, 12);
  Bytes past = good;
  Put16(past, 0, 60000);
  // The header size has to suit the version: 11 goes with 6 bytes, and 12, 13 and 25 with 8. A bad
  // header gives LCERR_FAIL, a bad descriptor LCERR_TOOLARGE. One bad descriptor refuses the whole
  // block, even behind a good one.
  struct Case {
    const char* what;
    Bytes block;
    LRESULT expected;
    int columns;
  } cases[] = {
      {"version 25", Block(25, 8, {good, good}), 0, 2},
      {"version 26", Block(26, 8, {good}), LCERR_FAIL, 0},
      {"version 10", Block(10, 8, {good}), LCERR_FAIL, 0},
      {"version 12 with header 6", Block(12, 6, {good}), LCERR_FAIL, 0},
      {"version 11 with header 8", Block(11, 8, {good}), LCERR_FAIL, 0},
      {"version 11", Block(11, 6, {good}), 0, 1},
      {"version 13", Block(13, 8, {good}), 0, 1},
      {"header word past the bound", Block(25, 2000, {good}), LCERR_FAIL, 0},
      {"header word below the header", Block(25, 4, {}), LCERR_FAIL, 0},
      {"descriptor below its fixed part", Block(25, 8, {good, tooShort}), LCERR_TOOLARGE, 0},
      {"descriptor past the largest", Block(25, 8, {past}), LCERR_TOOLARGE, 0},
      {"string not terminated inside", Block(25, 8, {unterminated}), LCERR_TOOLARGE, 0},
      {"no columns", Block(25, 8, {}), 0, 0},
  };
  for (Case& k : cases) {
    // The control starts each case with one column, so a count of 0 after a refusal shows that the
    // old layout was dropped and not kept.
    Columns({{LCT_INT4, 4}});
    const Bytes before = k.block;
    EXPECT_EQ(Send(grid, LCM_SETCONFIG, 0, Ptr(k.block.data())), k.expected) << k.what;
    EXPECT_EQ(ColCount(), k.columns) << k.what << ": a refused block leaves a reset control";
    EXPECT_EQ(k.block, before) << k.what << ": the caller's block is not changed";
    // Accepted blocks leave their columns behind; the reset gives the next case an empty control.
    Send(grid, LCM_RESET);
  }
  // Versions 11 and 12 hold pixel widths.
  Bytes v12 = Block(12, 8, {Descriptor(0, LCT_INT4, 0, static_cast<int16_t>(base * 10), "", "", "")});
  // A width unit is a quarter of the horizontal dialog base unit, so base * 10 pixels become 40.
  // With a base of 8 that is 80 * 4 / 8.
  ASSERT_EQ(Send(grid, LCM_SETCONFIG, 0, Ptr(v12.data())), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, 0), 40);
  EXPECT_EQ(Send(grid, LCM_SETCONFIG, 0, 0), LCERR_NULLPOINTER);
  // Too many columns for the control.
  Bytes many = Block(25, 8, {});
  // The count claims more columns than allowed although no descriptor follows, so it has to be
  // refused before any descriptor is read.
  Put16(many, 4, LC_MAXCOLUMNS + 1);
  EXPECT_EQ(Send(grid, LCM_SETCONFIG, 0, Ptr(many.data())), LCERR_TOOLARGE);
}

TEST_F(ConfigMessages, ColumnDescriptors) {
  Configure();
  // The 23 is the fixed part plus three terminators; "#,##0", "Count" and "count" add 5 each,
  // giving 38.
  EXPECT_EQ(Send(grid, LCM_GETCOLDESCSIZE, 0), 23 + 5 + 5 + 5);
  EXPECT_EQ(Send(grid, LCM_GETCOLDESCSIZE, 3), LCERR_BADCOLUMN);
  Bytes d(64, 0xCC);
  // On input the first word tells the size of the caller's buffer. Below the fixed part, as with
  // 19, the call is refused; 30 has room for the fixed part but not for all 38 bytes, so the
  // strings are left out.
  Put16(d, 0, 19);
  EXPECT_EQ(Send(grid, LCM_GETCOLDESC, 0, Ptr(d.data())), LCERR_TOOLARGE);
  Put16(d, 0, 30);
  EXPECT_EQ(Send(grid, LCM_GETCOLDESC, 0, Ptr(d.data())), LCERR_BUFFERSMALL);
  EXPECT_EQ(d[4], LCT_INT4) << "the fixed part is filled";
  EXPECT_EQ(d[20], 0xCC) << "nothing past the caller's size";
  Put16(d, 0, 64);
  ASSERT_EQ(Send(grid, LCM_GETCOLDESC, 0, Ptr(d.data())), 0);
  // On success the size word changes from the 64 offered to the 38 used, so it must be set again
  // before the buffer serves another read.
  EXPECT_EQ(d[0], 38);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&d[20])), "#,##0");
  EXPECT_EQ(Send(grid, LCM_GETCOLDESC, 0, 0), LCERR_NULLPOINTER);

  // Back in on another column: everything the descriptor holds, and the list emptied.
  ASSERT_EQ(Send(grid, LCM_SETCOLDESC, 1, Ptr(d.data())), 0);
  Bytes again(64, 0xCC);  // the reserved word is left as the caller had it
  Put16(again, 0, 64);
  ASSERT_EQ(Send(grid, LCM_GETCOLDESC, 1, Ptr(again.data())), 0);
  EXPECT_EQ(Bytes(again.begin(), again.begin() + 38), Bytes(d.begin(), d.begin() + 38));
  EXPECT_EQ(Send(grid, LCM_GETCOLLISTSIZE, 1), 1);
  // Column 1 was a string of 21 bytes and is now an INT4, so column 2 moves from offset 29 to 4 +
  // 4 + 4 = 12.
  EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 2), 12);

  // A 20-byte descriptor empties the strings.
  Bytes fixed = Descriptor(0, LCT_INT2, 0, 16, "", "", "");
  // Cutting to 20 bytes removes even the three terminators, and the size word has to be lowered to
  // match.
  fixed.resize(20);
  Put16(fixed, 0, 20);
  ASSERT_EQ(Send(grid, LCM_SETCOLDESC, 0, Ptr(fixed.data())), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLDESCSIZE, 0), 23);

  // With rows nothing changes.
  AppendFilled(1);
  // The same descriptor was accepted for this column above; the only difference now is the row.
  EXPECT_EQ(Send(grid, LCM_SETCOLDESC, 1, Ptr(d.data())), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_GETCOLTYPE, 1), LCT_INT4);
  EXPECT_EQ(Send(grid, LCM_GETCOLDESCSIZE, 1), 38);
}

TEST_F(ConfigMessages, PointerAndTableDescriptorsRoundTrip) {
  Configure();
  Send(grid, LCM_SETEXTSTYLE, 0, LCXS_TABNEXTCELL | LCXS_ROWRESIZE);
  char pictures[3][LC_MAXPICTURE], headings[3][LC_MAXHEADING], names[3][LC_MAXNAME], lists[3][64];
  LATTICECOLDESC25 cols[3] = {};
  // The caller supplies the string buffers, and each descriptor points to its own. Its version is
  // left 0 here: the one in the table is what the read checks, and the column versions are filled
  // in by it.
  for (int c = 0; c < 3; ++c) cols[c] = {0, 0, 0, 0, 0, 0, 0, 0, 0, pictures[c], headings[c], names[c], lists[c]};
  LATTICETABLEDESC table = {};
  table.wVersion = 24;
  EXPECT_EQ(Send(grid, LCM_GETTABLEDESC, 0, Ptr(&table)), LCERR_FAIL);
  table.wVersion = LATTICE_CFG_VERSION;
  table.lpColumns = cols;
  ASSERT_EQ(Send(grid, LCM_GETTABLEDESC, 0, Ptr(&table)), 0);
  EXPECT_EQ(table.wColumns, 3);
  EXPECT_EQ(table.dwExtStyle, DWORD{LCXS_TABNEXTCELL | LCXS_ROWRESIZE});
  EXPECT_EQ(cols[1].dwEditStyle, 0x55u);
  EXPECT_STREQ(lists[1], "a\tb");
  EXPECT_STREQ(headings[1], "Two\r\nlines");
  EXPECT_EQ(cols[2].nWidth, 36);

  HWND other = host.CreateGrid(LCS_NUMBERS, 101);
  table.nLabelWidth = 33;
  table.wLabelColStyle = LCCS_RIGHT;
  ASSERT_EQ(Send(other, LCM_SETTABLEDESC, 0, Ptr(&table)), 0);
  // Swapped only while Config() reads the second control; the next comparison reads the first one
  // again.
  std::swap(grid, other);
  const Bytes config = Config();
  std::swap(grid, other);
  EXPECT_EQ(config, Config());
  EXPECT_EQ(Send(other, LCM_GETCOLSTYLE, LC_LABELCOL), LCCS_RIGHT);
  EXPECT_EQ(Send(other, LCM_GETEXTSTYLE), LCXS_TABNEXTCELL | LCXS_ROWRESIZE);
  char list[64];
  Send(other, LCM_GETCOLLIST, 1, Ptr(list));
  EXPECT_STREQ(list, "a\tb");
  EXPECT_EQ(Send(other, LCM_GETCOLEDITSTYLE, 1), 0x55);

  // Only the strings whose pointers are set change; the version must be 25.
  LATTICECOLDESC25 partial = cols[0];
  // A null pointer means keep the present string. Column 2 must still have its own "0.00", not the
  // "#,##0" of column 0 from which this descriptor was copied.
  partial.lpszPicture = nullptr;
  partial.lpszName = const_cast<char*>("renamed");
  partial.lpszList = nullptr;
  ASSERT_EQ(Send(other, LCM_SETCOLDESC25, 2, Ptr(&partial)), 0);
  char text[LC_MAXPICTURE];
  Send(other, LCM_GETCOLPICTURE, 2, Ptr(text));
  EXPECT_STREQ(text, "0.00");
  Send(other, LCM_GETCOLNAME, 2, Ptr(text));
  EXPECT_STREQ(text, "renamed");
  partial.wVersion = 11;
  EXPECT_EQ(Send(other, LCM_SETCOLDESC25, 2, Ptr(&partial)), LCERR_FAIL);
  // The version is checked for reading as well. The name pointer still refers to a string literal
  // here, so a read that went ahead would write into constant memory.
  EXPECT_EQ(Send(other, LCM_GETCOLDESC25, 2, Ptr(&partial)), LCERR_FAIL);
  table.wVersion = 3;
  EXPECT_EQ(Send(other, LCM_SETTABLEDESC, 0, Ptr(&table)), LCERR_FAIL);
  EXPECT_EQ(Send(other, LCM_GETCOLCOUNT), 0) << "a refused table descriptor leaves a reset control";
  DestroyWindow(other);
}

TEST_F(ConfigMessages, InsertColumnsFromDescriptors) {
  Columns({{LCT_UINT1, 1}, {LCT_UINT1, 1}});
  const uint8_t data[2] = {7, 9};
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(data));
  host.Clear();
  const Bytes d = Descriptor(0, LCT_INT2, 0, 12, "0", "Head", "ins");
  Send(grid, LCM_SETCURSOR, 1, 0);
  // The new column goes in front of the cursor column. Its descriptor gives length 0, but INT2
  // forces 2 bytes, so the row 7 9 becomes 7 0 0 9.
  ASSERT_EQ(Send(grid, LCM_INSERTCOLUMN, LCSEL_CURSOR, Ptr(d.data())), 0);
  ASSERT_EQ(host.Codes(), std::vector<int>{LCN_COLINSERTED});
  EXPECT_EQ(host.notifications[0].col, 1);
  EXPECT_EQ(Send(grid, LCM_FINDCOLUMN, 0, Ptr("ins")), 1);
  const Bytes row = Row(0);
  EXPECT_EQ((Bytes{row[0], row[1], row[2], row[3]}), (Bytes{7, 0, 0, 9})) << "rows keep their data";

  host.Clear();
  Send(grid, LCM_SETCURSOR, LC_APPENDCOL, 0);
  // A null descriptor asks for a blank column, and LC_APPENDCOL as the cursor column puts it
  // behind the last.
  ASSERT_EQ(Send(grid, LCM_INSERTCOLUMN, LCSEL_CURSOR, 0), 0);
  EXPECT_TRUE(host.notifications.empty()) << "a blank column is not announced";
  EXPECT_EQ(ColCount(), 4);

  LATTICECOLDESC25 p = {LATTICE_CFG_VERSION, 0, LCT_INT4, 0, 16, 0, 1, 2, 0x77,
                        nullptr, nullptr, const_cast<char*>("p25"), const_cast<char*>("x\ty")};
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_INSERTCOLUMN25, LCSEL_CURSOR, Ptr(&p)), 0);
  EXPECT_EQ(host.Codes(), std::vector<int>{LCN_COLINSERTED});
  EXPECT_EQ(Send(grid, LCM_GETCOLEDITSTYLE, 0), 0x77);
  EXPECT_EQ(Send(grid, LCM_GETCOLLISTSIZE, 0), 4);
  // The INT4 put in at the front takes bytes 0 to 3 and pushes the old first value to byte 4.
  EXPECT_EQ(Row(0)[4], 7);
  Send(grid, LCM_SETCURSOR, 9, 0);
  EXPECT_EQ(Send(grid, LCM_INSERTCOLUMN, LCSEL_CURSOR, Ptr(d.data())), LCERR_BADCOLUMN);
  Bytes shortDesc = d;
  Put16(shortDesc, 0, 8);
  Send(grid, LCM_SETCURSOR, 0, 0);
  EXPECT_EQ(Send(grid, LCM_INSERTCOLUMN, LCSEL_CURSOR, Ptr(shortDesc.data())), LCERR_TOOLARGE);
  // Two columns at the start and three insertions make 5; the two refused calls added none.
  EXPECT_EQ(ColCount(), 5);
}

}  // namespace
