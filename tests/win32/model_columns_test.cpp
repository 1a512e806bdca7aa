// Column messages through a real control: properties and their errors, string limits, headings
// as shown, lengths and the re-layout of rows, widths, styles and sort key slots, inserting,
// deleting, moving and copying columns, column values.
#include "model_fixture.h"

#include <string>

namespace {

using model_test::Bytes;
using model_test::ModelTest;
using model_test::Ptr;
using model_test::Send;

using ColumnMessages = ModelTest;

// The count can be given once, to a control without columns: 0 is refused, and so is a second
// LCM_SETCOLCOUNT, even with the count already in force. The refused call leaves the three columns
// as they were.
TEST_F(ColumnMessages, ColumnCountAndBadColumns) {
  EXPECT_EQ(Send(grid, LCM_SETCOLCOUNT, 0), LCERR_BADCOUNT);
  EXPECT_EQ(Send(grid, LCM_FINDCOLUMN, 0, Ptr("x")), LCERR_BADCOLUMN);
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 3), 0);
  EXPECT_EQ(Send(grid, LCM_SETCOLCOUNT, 3), LCERR_FAIL);
  EXPECT_EQ(ColCount(), 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, c), 40) << c;

  char buffer[256];
  // Every message below goes to column 3, the first index past the valid 0 to 2. The two data
  // getters answer 0 there, which a caller cannot tell from a stored 0; the other messages report
  // LCERR_BADCOLUMN.
  struct Case {
    const char* what;
    UINT msg;
    LPARAM l;
    LRESULT expected;
  } cases[] = {
      {"style", LCM_GETCOLSTYLE, 0, LCERR_BADCOLUMN},
      {"type", LCM_GETCOLTYPE, 0, LCERR_BADCOLUMN},
      {"length", LCM_GETCOLLENGTH, 0, LCERR_BADCOLUMN},
      {"width", LCM_GETCOLWIDTH, 0, LCERR_BADCOLUMN},
      {"picture", LCM_GETCOLPICTURE, Ptr(buffer), LCERR_BADCOLUMN},
      {"heading", LCM_GETCOLHEADING, Ptr(buffer), LCERR_BADCOLUMN},
      {"name", LCM_GETCOLNAME, Ptr(buffer), LCERR_BADCOLUMN},
      {"set picture", LCM_SETCOLPICTURE, Ptr("x"), LCERR_BADCOLUMN},
      {"data1 reads 0", LCM_GETCOLDATA1, 0, 0},
      {"data2 reads 0", LCM_GETCOLDATA2, 0, 0},
      {"set data1", LCM_SETCOLDATA1, 5, LCERR_BADCOLUMN},
      {"edit style", LCM_GETCOLEDITSTYLE, 0, LCERR_BADCOLUMN},
      {"list", LCM_GETCOLLIST, Ptr(buffer), LCERR_BADCOLUMN},
      {"set list", LCM_SETCOLLIST, Ptr("a"), LCERR_BADCOLUMN},
      {"offset", LCM_GETCOLOFFSET, 0, LCERR_BADCOLUMN},
      {"list size", LCM_GETCOLLISTSIZE, 0, LCERR_BADCOLUMN},
      {"set type", LCM_SETCOLTYPE, LCT_INT4, LCERR_BADCOLUMN},
      {"set length", LCM_SETCOLLENGTH, 4, LCERR_BADCOLUMN},
      {"set width", LCM_SETCOLWIDTH, 10, LCERR_BADCOLUMN},
      {"set style", LCM_SETCOLSTYLE, 0, LCERR_BADCOLUMN},
  };
  for (const Case& k : cases) EXPECT_EQ(Send(grid, k.msg, 3, k.l), k.expected) << k.what;
  // Null buffers are refused, not written through.
  EXPECT_EQ(Send(grid, LCM_GETCOLPICTURE, 0, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(Send(grid, LCM_GETCOLLIST, 0, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(Send(grid, LCM_FINDCOLUMN, 0, 0), LCERR_NULLPOINTER);
}

// Offsets count from the start of the record, which has 4 bytes ahead of the first column here.
// The columns follow without alignment gaps: 4 + 4 = 8 for the string and 8 + 1 = 9 for the REAL8,
// which ends at 17.
TEST_F(ColumnMessages, OffsetsAndRecordLength) {
  Columns({{LCT_INT4, 4}, {LCT_ZSTRING, 1}, {LCT_REAL8, 8}});
  EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 0), 4);
  EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 1), 8);
  EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 2), 9);
  // Record length 20 (17 rounded up): the data part GETROW copies is 16 bytes.
  ASSERT_EQ(AppendFilled(0x11), 0);
  const Bytes row = Row(0);
  // The columns fill only 13 bytes, so byte 15 is rounding space that is copied along with the
  // data. Byte 16 keeps the filler 0xEE, which shows that the copy stops after 20 - 4 = 16 bytes.
  EXPECT_EQ(row[15], 0x11);
  EXPECT_EQ(row[16], 0xEE);

  // With multi-row selection the part ahead of the columns is 8 bytes. The last column then ends
  // at 21, which rounds up to 24, and 24 - 8 gives 16 data bytes again.
  Create(LCS_NUMBERS | LCS_MULTIROW);
  Columns({{LCT_INT4, 4}, {LCT_ZSTRING, 1}, {LCT_REAL8, 8}});
  EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 0), 8);
  ASSERT_EQ(AppendFilled(0x22), 0);
  const Bytes multi = Row(0);
  EXPECT_EQ(multi[15], 0x22);  // still only the 16-byte data part (record 24)
  EXPECT_EQ(multi[16], 0xEE);
}

// The limits count characters without the terminator: a picture of 119 characters is stored and
// one of 120 is refused whole, not cut to fit.
TEST_F(ColumnMessages, StringLimits) {
  Columns({{LCT_INT4, 4}, {LCT_INT4, 4}});
  struct Case {
    UINT set, get;
    size_t longest;
  } cases[] = {{LCM_SETCOLPICTURE, LCM_GETCOLPICTURE, 119},
               {LCM_SETCOLHEADING, LCM_GETCOLHEADING, 199},
               {LCM_SETCOLNAME, LCM_GETCOLNAME, 99}};
  // LCM_GETCOLHEADING returns the heading as shown, so the stored text comes back only under
  // LCS_OWNERDEF. Under number headings column 1 would read "2" whatever was stored.
  Send(grid, LCM_SETSTYLE, 0, LCS_OWNERDEF);
  for (const Case& k : cases) {
    const std::string fits(k.longest, 'p'), over(k.longest + 1, 'q');
    EXPECT_EQ(Send(grid, k.set, 1, Ptr(fits.c_str())), 0) << k.set;
    EXPECT_EQ(Send(grid, k.set, 1, Ptr(over.c_str())), LCERR_TOOLARGE) << k.set;
    char buffer[256] = {};
    ASSERT_EQ(Send(grid, k.get, 1, Ptr(buffer)), 0);
    EXPECT_EQ(buffer, fits) << "a refused string leaves the old one";
  }
}

TEST_F(ColumnMessages, LongerPictureKeepsEveryOtherString) {
  Columns({{LCT_INT4, 4}, {LCT_INT4, 4}, {LCT_INT4, 4}});
  Send(grid, LCM_SETSTYLE, 0, LCS_OWNERDEF);
  for (int c = 0; c < 3; ++c) {
    const std::string n = std::to_string(c);
    // The strings passed here are temporaries that are gone after each statement. Reading them
    // back later therefore works only if the control keeps its own copies.
    Send(grid, LCM_SETCOLPICTURE, c, Ptr(("p" + n).c_str()));
    Send(grid, LCM_SETCOLHEADING, c, Ptr(("h" + n).c_str()));
    Send(grid, LCM_SETCOLNAME, c, Ptr(("n" + n).c_str()));
    Send(grid, LCM_SETCOLLIST, c, Ptr(("a\tb" + n).c_str()));
  }
  // Both replacements are longer than the texts they replace, and they are on the first column, so
  // the strings of all three columns have to survive the growth.
  Send(grid, LCM_SETCOLPICTURE, 0, Ptr("#,##0.00 a much longer picture"));
  Send(grid, LCM_SETCOLLIST, 0, Ptr("one\ttwo\tthree\tfour"));
  for (int c = 0; c < 3; ++c) {
    const std::string n = std::to_string(c);
    char p[128], h[256], nm[128], l[64];
    Send(grid, LCM_GETCOLPICTURE, c, Ptr(p));
    Send(grid, LCM_GETCOLHEADING, c, Ptr(h));
    Send(grid, LCM_GETCOLNAME, c, Ptr(nm));
    Send(grid, LCM_GETCOLLIST, c, Ptr(l));
    // Column 0 has just had its picture and list replaced, so only its heading and name can still
    // match the first round.
    if (c > 0) {
      EXPECT_EQ(std::string(p), "p" + n);
      EXPECT_EQ(std::string(l), "a\tb" + n);
    }
    EXPECT_EQ(std::string(h), "h" + n);
    EXPECT_EQ(std::string(nm), "n" + n);
  }
  // The list size includes the terminator: "one", "two", "three" and "four" are 15 characters, the
  // three tabs make 18, and the final zero makes 19.
  EXPECT_EQ(Send(grid, LCM_GETCOLLISTSIZE, 0), 19);
  // A null list pointer is accepted and empties the list, leaving a size of 1 for the terminator
  // alone. This differs from LCM_FINDCOLUMN, which refuses a null string.
  EXPECT_EQ(Send(grid, LCM_SETCOLLIST, 1, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLLISTSIZE, 1), 1);
}

// Letter headings are plain base-26 numbers with A as zero, not spreadsheet names: 26 is 1 * 26 +
// 0, so it reads "BA" and not "AA", and 52 is 2 * 26 + 0, "CA". The 53 columns give 52 as the last
// index.
TEST_F(ColumnMessages, HeadingsAsShown) {
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 53), 0);
  // The stored heading stays hidden under the letter, number and empty styles and shows up only in
  // the LCS_OWNERDEF case.
  Send(grid, LCM_SETCOLHEADING, 26, Ptr("Own"));
  struct Case {
    DWORD style;
    int column;
    const char* shown;
  } cases[] = {{LCS_LETTERS, 0, "A"},   {LCS_LETTERS, 25, "Z"},  {LCS_LETTERS, 26, "BA"},
               {LCS_LETTERS, 51, "BZ"}, {LCS_LETTERS, 52, "CA"}, {LCS_NUMBERS, 26, "27"},
               {LCS_NONE, 26, ""},      {LCS_OWNERDEF, 26, "Own"}};
  for (const Case& k : cases) {
    Send(grid, LCM_SETSTYLE, 0, k.style);
    // The buffer starts with text in it, so the LCS_NONE case passes only if an empty string is
    // really written.
    char buffer[LC_MAXHEADING] = "junk";
    ASSERT_EQ(Send(grid, LCM_GETCOLHEADING, k.column, Ptr(buffer)), 0);
    EXPECT_STREQ(buffer, k.shown) << "style " << k.style << " column " << k.column;
  }
}

// Names need not be unique. Each successful LCM_SETCOLNAME sends its own LCN_COLNAME, and a search
// for a name held twice returns the lower index.
TEST_F(ColumnMessages, FindColumnAndNameNotification) {
  Columns({{LCT_INT4, 4}, {LCT_INT4, 4}, {LCT_INT4, 4}});
  Send(grid, LCM_SETCOLNAME, 1, Ptr("Price"));
  Send(grid, LCM_SETCOLNAME, 2, Ptr("Price"));
  ASSERT_EQ(host.notifications.size(), 2u);
  EXPECT_EQ(host.notifications[0].code, LCN_COLNAME);
  EXPECT_EQ(host.notifications[0].col, 1);
  EXPECT_EQ(host.notifications[1].col, 2);
  EXPECT_EQ(Send(grid, LCM_FINDCOLUMN, 0, Ptr("Price")), 1);
  // The search is case-sensitive, and a name that is not found gives the same LCERR_BADCOLUMN as a
  // bad index.
  EXPECT_EQ(Send(grid, LCM_FINDCOLUMN, 0, Ptr("price")), LCERR_BADCOLUMN);
  EXPECT_EQ(Send(grid, LCM_SETCOLDATA2, 2, 0xDEADBEEF), 0);
  // The value has its top bit set. The cast compares only the low 32 bits, so the check holds
  // whether or not the wider LRESULT comes back sign-extended.
  EXPECT_EQ(static_cast<uint32_t>(Send(grid, LCM_GETCOLDATA2, 2)), 0xDEADBEEFu);
  EXPECT_EQ(Send(grid, LCM_SETCOLEDITSTYLE, 0, 0x1234), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLEDITSTYLE, 0), 0x1234);
}

TEST_F(ColumnMessages, TypesAndLengths) {
  Columns({{LCT_INT4, 4}, {LCT_INT2, 2}});
  // The cases run in order on the same control, and each starts from the lengths the one before
  // left. Column 1 goes from 2 to 0 as a string, then to 1000, stays there when 1001 is refused,
  // and becomes 8 as a REAL8. Reordering them breaks the lengthAfter values.
  struct Case {
    const char* what;
    UINT msg;
    int column;
    LPARAM value;
    LRESULT result;
    LRESULT lengthAfter;
  } cases[] = {
      {"fixed length", LCM_SETCOLLENGTH, 0, 8, LCERR_FIXEDLENGTH, 4},
      {"same length", LCM_SETCOLLENGTH, 0, 4, 0, 4},
      {"string type has no length", LCM_SETCOLTYPE, 1, LCT_ZSTRING, 0, 0},
      {"length of a string", LCM_SETCOLLENGTH, 1, 1000, 0, 1000},
      {"over 1000", LCM_SETCOLLENGTH, 1, 1001, LCERR_TOOLARGE, 1000},
      {"fixed type forces its size", LCM_SETCOLTYPE, 1, LCT_REAL8, 0, 8},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Send(grid, k.msg, k.column, k.value), k.result) << k.what;
    EXPECT_EQ(Send(grid, LCM_GETCOLLENGTH, k.column), k.lengthAfter) << k.what;
  }
}

// Length changes in the middle of the record clear only that column in every row.
TEST_F(ColumnMessages, LengthChangeKeepsOtherColumnsByteForByte) {
  // The data of a row is 4 + 5 + 8 = 17 bytes, with the string at 4 to 8 and the REAL8 at 9 to 16.
  Columns({{LCT_INT4, 4}, {LCT_ZSTRING, 5}, {LCT_REAL8, 8}});
  const int rows = 7;
  for (int r = 0; r < rows; ++r) {
    Bytes data(17);
    // Each byte depends on its row and position, so bytes taken from a wrong place are noticed.
    // The largest value is 6 * 31 + 16 + 1 = 203, which fits in a byte, so the comparisons below
    // need no wrapping.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(r * 31 + i + 1);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    ASSERT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(data.data())), r);
  }
  // The length grows, shrinks, goes to nothing and grows again on the same rows. Only the first
  // change, 5 to 12, starts from nonzero string bytes; the later ones must keep the column at
  // zero.
  for (int length : {12, 2, 0, 9}) {
    ASSERT_EQ(Send(grid, LCM_SETCOLLENGTH, 1, length), 0) << length;
    EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 2), 8 + length);
    for (int r = 0; r < rows; ++r) {
      const Bytes row = Row(r);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(row[i], r * 31 + i + 1) << "row " << r;
      for (int i = 0; i < length; ++i) EXPECT_EQ(row[4 + i], 0) << "row " << r;
      // The REAL8 was written from data byte 9, hence the 9 in the expected value, but it is now
      // found right behind the resized string. For length 2 it starts at byte 6 of the row.
      for (int i = 0; i < 8; ++i) EXPECT_EQ(row[4 + length + i], r * 31 + 9 + i + 1) << "row " << r;
    }
  }
}

// A width of -1 is refused without a notification: the single LCN_COLWIDTH below belongs to the
// change to 60.
TEST_F(ColumnMessages, Widths) {
  Columns({{LCT_INT4, 4}, {LCT_INT4, 4}});
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, 0, -1), LCERR_BADWIDTH);
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, 1, 60), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, 1), 60);
  ASSERT_EQ(host.Codes(), std::vector<int>{LCN_COLWIDTH});
  EXPECT_EQ(host.notifications[0].col, 1);
  host.Clear();
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, 1, 60), 0);
  EXPECT_TRUE(host.notifications.empty()) << "an unchanged width notifies nothing";
  // The row-label column: only while row labels are shown.
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, LC_LABELCOL, 48), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, LC_LABELCOL), 48);
  // LCS_NUMBERS alone drops the row labels. From then on the width of the label column can be
  // neither read nor set, while its style still can.
  Send(grid, LCM_SETSTYLE, 0, LCS_NUMBERS);
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, LC_LABELCOL), LCERR_BADCOLUMN);
  EXPECT_EQ(Send(grid, LCM_SETCOLWIDTH, LC_LABELCOL, 48), LCERR_BADCOLUMN);
  EXPECT_EQ(Send(grid, LCM_SETCOLSTYLE, LC_LABELCOL, LCCS_RIGHT), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, LC_LABELCOL), LCCS_RIGHT);
}

// A key number belongs to one column at a time. Giving it to another column takes it from the
// previous holder, which keeps its remaining style bits. LCM_GETSORTCOLUMN reports the holder of
// key 1.
TEST_F(ColumnMessages, SortKeySlots) {
  Columns({{LCT_INT4, 4}, {LCT_INT4, 4}, {LCT_INT4, 4}});
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), LCERR_NONE);
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, LCCS_SORTKEY1 | LCCS_SORTCASEI), 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 2, LCCS_SORTKEY1 | LCCS_RIGHT), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 0), LCCS_SORTCASEI) << "column 0 lost only its key bits";
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), 2);
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 1, LCCS_SORTKEY2 | LCCS_SORTDES | LCCS_SORTCASEI), 0);
  // LCCS_SORTDES without a key number becomes key 1.
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, LCCS_SORTDES), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 0), LCCS_SORTDES | LCCS_SORTKEY1);
  // Column 2 lost key 1 when column 0 took it through LCCS_SORTDES, so only its alignment is left.
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 2), LCCS_RIGHT);
  // At this point key 1 is column 0, descending, and key 2 is column 1, descending and
  // case-insensitive; key 3 is free. The number sent is a key, not a column. LCM_GETSORTKEY tells
  // a free key, LCERR_NONE, from a number outside 1 to 3, LCERR_FAIL. Number 0 is accepted by
  // LCM_ISSORTASCENDING but refused by LCM_ISSORTCASEI.
  struct Case {
    UINT msg;
    LPARAM n;
    LRESULT expected;
  } cases[] = {
      {LCM_GETSORTKEY, 1, 0},          {LCM_GETSORTKEY, 2, 1},           {LCM_GETSORTKEY, 3, LCERR_NONE},
      {LCM_GETSORTKEY, 0, LCERR_FAIL}, {LCM_GETSORTKEY, 4, LCERR_FAIL},  {LCM_ISSORTASCENDING, 0, 0},
      {LCM_ISSORTASCENDING, 2, 0},     {LCM_ISSORTASCENDING, 3, LCERR_FAIL},
      {LCM_ISSORTCASEI, 2, 1},         {LCM_ISSORTCASEI, 1, 0},          {LCM_ISSORTCASEI, 0, LCERR_FAIL},
  };
  for (const auto& k : cases) EXPECT_EQ(Send(grid, k.msg, 0, k.n), k.expected) << k.msg << " " << k.n;
  ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, 0, 0), 0);
  // Column 1 still holds key 2, but it does not move up: without a key 1 there is no sort column.
  EXPECT_EQ(Send(grid, LCM_GETSORTCOLUMN), LCERR_NONE);
}

TEST_F(ColumnMessages, InsertBlankColumnsUpToTheLimit) {
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, 1), 0);
  Send(grid, LCM_SETCOLNAME, 0, Ptr("first"));
  // One column exists already, so the loop starts at 1. Each insertion at index 0 pushes the named
  // column one place to the right, until it ends at LC_MAXCOLUMNS - 1.
  for (int i = 1; i < LC_MAXCOLUMNS; ++i) ASSERT_EQ(Send(grid, LCM_INSERTBLANKCOL, 0), 0) << i;
  EXPECT_EQ(ColCount(), LC_MAXCOLUMNS);
  EXPECT_EQ(Send(grid, LCM_INSERTBLANKCOL, 5), LCERR_TOOLARGE);
  EXPECT_EQ(Send(grid, LCM_FINDCOLUMN, 0, Ptr("first")), LC_MAXCOLUMNS - 1);
  // A blank column has width 0, unlike the 40 that columns made by LCM_SETCOLCOUNT start with.
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 0), 4);
}

// Column data, styles and cell flags follow their column through insert, delete and move.
TEST_F(ColumnMessages, SetOfColumnsWithRows) {
  // One-byte columns make the byte index in a row equal to the column index. In the values below
  // the tens digit tells the row and the units digit the original column.
  Columns({{LCT_UINT1, 1}, {LCT_UINT1, 1}, {LCT_UINT1, 1}, {LCT_UINT1, 1}});
  for (int c = 0; c < 4; ++c) Send(grid, LCM_SETCOLNAME, c, Ptr(std::string(1, 'a' + c).c_str()));
  const uint8_t row0[4] = {10, 11, 12, 13}, row1[4] = {20, 21, 22, 23};
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(row0));
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(row1));
  // Cell flags on the last column of row 1.
  Send(grid, LCM_SETCURSOR, 3, 1);
  ASSERT_EQ(Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, LCCF_NULL | 0x40), 0);
  host.Clear();

  // Move column 0 to target 3: it ends at index 2.
  Send(grid, LCM_SETCURSOR, 0, 0);
  // The target is counted before the column is taken out, so 3 means in front of "d": a b c d
  // becomes b c a d, and row 1 changes from 20 21 22 23 to 21 22 20 23. The notification carries
  // the final index, not the target.
  ASSERT_EQ(Send(grid, LCM_MOVECOLUMN, LCSEL_CURSOR, 3), 0);
  ASSERT_EQ(host.Codes(), std::vector<int>{LCN_COLMOVED});
  EXPECT_EQ(host.notifications[0].col, 2);
  EXPECT_EQ(Send(grid, LCM_FINDCOLUMN, 0, Ptr("a")), 2);
  Bytes r1 = Row(1);
  EXPECT_EQ((Bytes{r1[0], r1[1], r1[2], r1[3]}), (Bytes{21, 22, 20, 23}));
  Send(grid, LCM_SETCURSOR, 3, 1);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), LCCF_NULL | 0x40);

  // Delete the next-to-last column: the last keeps its data and cell flags.
  host.Clear();
  Send(grid, LCM_SETCURSOR, 2, 0);
  ASSERT_EQ(Send(grid, LCM_DELETECOLUMN, LCSEL_CURSOR), 0);
  ASSERT_EQ(host.Codes(), std::vector<int>{LCN_COLDELETED});
  EXPECT_EQ(host.notifications[0].col, 2);
  EXPECT_EQ(ColCount(), 3);
  r1 = Row(1);
  EXPECT_EQ((Bytes{r1[0], r1[1], r1[2]}), (Bytes{21, 22, 23}));
  // Column "d" has moved from index 3 to 2, and its flags have to be found at the new place.
  Send(grid, LCM_SETCURSOR, 2, 1);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURSOR), LCCF_NULL | 0x40);

  // Copy column 0 after the last: values copied, no notification.
  host.Clear();
  Send(grid, LCM_SETCURSOR, 0, 0);
  ASSERT_EQ(Send(grid, LCM_COPYCOLUMN, LCSEL_CURSOR, LC_APPENDCOL), 0);
  EXPECT_TRUE(host.notifications.empty());
  EXPECT_EQ(ColCount(), 4);
  EXPECT_EQ(Row(0)[3], 11);
  EXPECT_EQ(Row(1)[3], 21);
  char heading[LC_MAXHEADING];
  Send(grid, LCM_SETSTYLE, 0, LCS_OWNERDEF);
  Send(grid, LCM_GETCOLHEADING, 3, Ptr(heading));
  // The copy sits at index 3, where a number heading would be "4". The stored "1" is what column 0
  // showed when it was copied.
  EXPECT_STREQ(heading, "1") << "the copy stores the heading shown under number headings";

  // Moves onto themselves change nothing; a bad target is refused.
  host.Clear();
  Send(grid, LCM_SETCURSOR, 1, 0);
  // Column 1 moved in front of column 2 is already there, so the call succeeds without a
  // notification.
  EXPECT_EQ(Send(grid, LCM_MOVECOLUMN, LCSEL_CURSOR, 2), 0);
  EXPECT_EQ(Send(grid, LCM_MOVECOLUMN, LCSEL_CURSOR, 9), LCERR_BADCOLUMN);
  EXPECT_TRUE(host.notifications.empty());
}

// With LCS_LARGEDATA a single row is enough to block every message in the table. The refusals must
// leave the count and lengths alone, and deleting the rows lifts the block.
TEST_F(ColumnMessages, LargeDataFreezesTheLayoutWhileRowsExist) {
  Create(LCS_NUMBERS | LCS_LARGEDATA);
  Columns({{LCT_INT4, 4}, {LCT_ZSTRING, 8}});
  ASSERT_EQ(AppendFilled(1), 0);
  struct Case {
    const char* what;
    UINT msg;
    WPARAM w;
    LPARAM l;
  } cases[] = {
      {"length", LCM_SETCOLLENGTH, 1, 10},     {"fixed type", LCM_SETCOLTYPE, 1, LCT_INT4},
      {"insert", LCM_INSERTBLANKCOL, 0, 0},     {"delete", LCM_DELETECOLUMN, LCSEL_CURRENT, 0},
      {"move", LCM_MOVECOLUMN, LCSEL_CURRENT, LC_APPENDCOL},
      {"copy", LCM_COPYCOLUMN, LCSEL_CURRENT, LC_APPENDCOL},
      {"values", LCM_GETCOLVALUES, LCSEL_CURRENT, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(Send(grid, k.msg, k.w, k.l), LCERR_FAIL) << k.what;
  EXPECT_EQ(ColCount(), 2);
  EXPECT_EQ(Send(grid, LCM_GETCOLLENGTH, 1), 8);
  Send(grid, LCM_DELETEALLROWS);
  EXPECT_EQ(Send(grid, LCM_SETCOLLENGTH, 1, 10), 0);
}

TEST_F(ColumnMessages, ColumnValues) {
  EXPECT_EQ(Send(grid, LCM_GETCOLVALUES, LCSEL_CURRENT, 0), LCERR_FAIL) << "no columns";
  Columns({{LCT_INT2, 2}, {LCT_INT4, 4}});
  uint8_t none[1];
  // Without rows there is nothing to write, so the call succeeds and a one-byte buffer is enough.
  // A control without columns fails instead.
  EXPECT_EQ(Send(grid, LCM_GETCOLVALUES, LCSEL_CURRENT, Ptr(none)), 0) << "no rows";
  for (int r = 0; r < 3; ++r) AppendFilled(0);
  // The array holds one value for each row, packed in the column's own type: three INT4 values for
  // three rows. The cell read at column 1, row 1 must then be the second value.
  const int32_t values[3] = {7, -8, 900000};
  Send(grid, LCM_SETCURSOR, 1, 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLVALUES, LCSEL_CURSOR, Ptr(values)), 0);
  int32_t back[3] = {};
  Send(grid, LCM_SETCURSOR, 1, 0);
  ASSERT_EQ(Send(grid, LCM_GETCOLVALUES, LCSEL_CURSOR, Ptr(back)), 0);
  EXPECT_EQ(back[2], 900000);
  int32_t cell = 0;
  Send(grid, LCM_SETCURSOR, 1, 1);
  Send(grid, LCM_GETCELL, LCSEL_CURSOR, Ptr(&cell));
  EXPECT_EQ(cell, -8);
  // Column 5 does not exist; the bad index is reported by the message that uses the cursor.
  Send(grid, LCM_SETCURSOR, 5, 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLVALUES, LCSEL_CURSOR, Ptr(back)), LCERR_BADCOLUMN);
  EXPECT_EQ(Send(grid, LCM_GETCOLVALUES, LCSEL_NEXTSEL, Ptr(back)), LCERR_FAIL);
}

}  // namespace
