// Style messages through the control: precedence of what each getter reports, the heading row
// and label column targets, release of empty row records, cell styles that follow column
// insertion and deletion, row labels, and the control's own font.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "host/test_host.h"
#include "lattice.h"

namespace {
using lattice_test::Send;

using lattice_test::TestHost;

LPARAM P(const void* p) { return reinterpret_cast<LPARAM>(p); }

// Each insertion must return the index of the new row, so Fill(grid, 4, 3) expects 0, 1 and 2. A
// failed ASSERT_ returns from this helper only; the calling test goes on with a partly filled
// grid.
void Fill(HWND grid, int cols, int rows) {
  ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, cols), 0);
  for (int c = 0; c < cols; ++c) ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, LCT_INT4), 0);
  for (int r = 0; r < rows; ++r) {
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    ASSERT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, 0), r);
  }
}

// The comparison is bytewise over the whole struct, so two sets match only when all four colours
// do, sentinels included.
bool Same(const LATTICECOLORS& a, const LATTICECOLORS& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
const LATTICECOLORS kUnset{LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};

// Moves the grid's cursor to the cell and leaves it there. A caller that next sends a message with
// LCSEL_CURSOR must set the cursor again, unless it means this same cell.
LATTICECOLORS CellColors(HWND grid, int col, int row) {
  LATTICECOLORS out{};
  Send(grid, LCM_SETCURSOR, col, row);
  EXPECT_EQ(Send(grid, LCM_GETCELLCOLORS, LCSEL_CURSOR, P(&out)), 0);
  return out;
}

// All six targets are styled before any is read back, so a write that landed on the wrong target
// shows up as a wrong colour in a later check.
TEST(ViewStyles, TargetsAndGetters) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS);
  Fill(grid, 4, 3);
  const LATTICECOLORS red{RGB(255, 0, 0), LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  const LATTICECOLORS blue{RGB(0, 0, 255), RGB(1, 2, 3), LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  LATTICECOLORS out{};
  // Row 1, the heading row, column 2, the label column, cell (0, 3), the corner.
  Send(grid, LCM_SETCURSOR, 0, 1);
  EXPECT_EQ(Send(grid, LCM_SETROWCOLORS, LCSEL_CURSOR, P(&red)), 0);
  Send(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  EXPECT_EQ(Send(grid, LCM_SETROWCOLORS, LCSEL_CURSOR, P(&blue)), 0);
  Send(grid, LCM_SETCURSOR, 2, 0);
  EXPECT_EQ(Send(grid, LCM_SETCOLCOLORS, LCSEL_CURSOR, P(&blue)), 0);
  Send(grid, LCM_SETCURSOR, LC_LABELCOL, 0);
  EXPECT_EQ(Send(grid, LCM_SETCOLCOLORS, LCSEL_CURSOR, P(&red)), 0);
  // LCM_SETCURSOR takes the column first: this is column 3 of row 0, which the list above writes
  // row first.
  Send(grid, LCM_SETCURSOR, 3, 0);
  EXPECT_EQ(Send(grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, P(&blue)), 0);
  Send(grid, LCM_SETCURSOR, LC_LABELCOL, LC_HEADINGROW);
  EXPECT_EQ(Send(grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, P(&red)), 0);

  Send(grid, LCM_SETCURSOR, 0, 1);
  Send(grid, LCM_GETROWCOLORS, LCSEL_CURSOR, P(&out));
  EXPECT_TRUE(Same(out, red));
  Send(grid, LCM_SETCURSOR, 0, 2);
  // The buffer still holds red from row 1, so this check also fails if the getter reports nothing
  // for a row without colours.
  Send(grid, LCM_GETROWCOLORS, LCSEL_CURSOR, P(&out));
  EXPECT_TRUE(Same(out, kUnset));
  Send(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  Send(grid, LCM_GETROWCOLORS, LCSEL_CURSOR, P(&out));
  EXPECT_TRUE(Same(out, blue));
  Send(grid, LCM_SETCURSOR, 2, 0);
  Send(grid, LCM_GETCOLCOLORS, LCSEL_CURSOR, P(&out));
  EXPECT_TRUE(Same(out, blue));
  Send(grid, LCM_SETCURSOR, LC_LABELCOL, 0);
  Send(grid, LCM_GETCOLCOLORS, LCSEL_CURSOR, P(&out));
  EXPECT_TRUE(Same(out, red));
  // A cell reports only its own record: not the row's or the column's.
  EXPECT_TRUE(Same(CellColors(grid, 3, 0), blue));
  // Cell (2, 1) lies in blue column 2 and red row 1 but has no colours of its own, so the answer
  // is four sentinels.
  EXPECT_TRUE(Same(CellColors(grid, 2, 1), kUnset));
  EXPECT_TRUE(Same(CellColors(grid, LC_LABELCOL, LC_HEADINGROW), red));
  // A cell with only a font answers four sentinels.
  LOGFONTA font{};
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "Arial");
  Send(grid, LCM_SETCURSOR, 1, 2);
  EXPECT_EQ(Send(grid, LCM_SETCELLFONT, LCSEL_CURSOR, P(&font)), 0);
  EXPECT_TRUE(Same(CellColors(grid, 1, 2), kUnset));
  // Null buffers and bad selectors.
  EXPECT_EQ(Send(grid, LCM_GETCELLCOLORS, LCSEL_CURSOR, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(Send(grid, LCM_GETDEFCOLORS, 0, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(Send(grid, LCM_GETCURCELLCOLORS, 0, 0), LCERR_NULLPOINTER);
  // Fill made columns 0 to 3, so column 9 does not exist.
  Send(grid, LCM_SETCURSOR, 9, 0);
  EXPECT_EQ(Send(grid, LCM_SETCOLCOLORS, LCSEL_CURSOR, P(&red)), LCERR_BADCOLUMN);
  // Defaults: sentinels until set; the current cell's own set.
  Send(grid, LCM_GETDEFCOLORS, 0, P(&out));
  EXPECT_TRUE(Same(out, kUnset));
  Send(grid, LCM_SETDEFCOLORS, 0, P(&blue));
  Send(grid, LCM_GETDEFCOLORS, 0, P(&out));
  // Compared field by field because this getter does not echo the set as given: blue leaves
  // crSelBack unset, yet it reads back as the system highlight colour.
  EXPECT_EQ(out.crBack, blue.crBack);
  EXPECT_EQ(out.crText, blue.crText);
  EXPECT_EQ(out.crSelBack, GetSysColor(COLOR_HIGHLIGHT));  // the sentinel takes the system colour
  Send(grid, LCM_SETCURCELLCOLORS, 0, P(&red));
  Send(grid, LCM_GETCURCELLCOLORS, 0, P(&out));
  // Unlike the defaults, the current cell's set comes back as given, with its sentinels kept.
  EXPECT_TRUE(Same(out, red));
  // A null pointer is valid here and clears the set, while the getter refuses one.
  Send(grid, LCM_SETCURCELLCOLORS, 0, 0);
  Send(grid, LCM_GETCURCELLCOLORS, 0, P(&out));
  EXPECT_TRUE(Same(out, kUnset));
  // Everything goes with LCM_RESETALLCOLORS.
  EXPECT_EQ(Send(grid, LCM_RESETALLCOLORS), 0);
  EXPECT_TRUE(Same(CellColors(grid, 3, 0), kUnset));
  Send(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  Send(grid, LCM_GETROWCOLORS, LCSEL_CURSOR, P(&out));
  EXPECT_TRUE(Same(out, kUnset));
  Send(grid, LCM_GETDEFCOLORS, 0, P(&out));
  // crSelBack is a sentinel again too, no longer the highlight colour it read as while defaults
  // were set.
  EXPECT_TRUE(Same(out, kUnset));
  DestroyWindow(grid);
}

TEST(ViewStyles, CellStylesFollowColumnInsertionAndDeletion) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS);
  Fill(grid, 4, 2);
  // Three different back colours tell the styles apart, so a style shifted to the wrong cell
  // cannot pass for another.
  const LATTICECOLORS a{RGB(10, 0, 0), LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  const LATTICECOLORS b{RGB(20, 0, 0), LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  const LATTICECOLORS label{RGB(30, 0, 0), LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  Send(grid, LCM_SETCURSOR, 2, 1);
  Send(grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, P(&a));
  Send(grid, LCM_SETCURSOR, 3, 1);
  Send(grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, P(&b));
  Send(grid, LCM_SETCURSOR, LC_LABELCOL, 1);
  Send(grid, LCM_SETCELLCOLORS, LCSEL_CURSOR, P(&label));
  // The cursor is on row 0 while the styles are on row 1: the insertion has to shift styles in
  // rows other than the cursor's.
  Send(grid, LCM_SETCURSOR, 2, 0);
  ASSERT_EQ(Send(grid, LCM_INSERTCOLUMN, LCSEL_CURSOR, 0), 0);  // before column 2
  // The new column 2 starts without styles; a moves from 2 to 3 and b from 3 to 4, while the label
  // column stays put.
  EXPECT_TRUE(Same(CellColors(grid, 2, 1), kUnset));
  EXPECT_TRUE(Same(CellColors(grid, 3, 1), a));
  EXPECT_TRUE(Same(CellColors(grid, 4, 1), b));
  EXPECT_TRUE(Same(CellColors(grid, LC_LABELCOL, 1), label));
  // CellColors left the cursor on the label column, so it has to be moved before the deletion.
  Send(grid, LCM_SETCURSOR, 3, 0);
  ASSERT_EQ(Send(grid, LCM_DELETECOLUMN, LCSEL_CURSOR, 0), 0);  // column 3 with its cell style
  // Column 3 took a with it, so b drops from 4 back to 3. Column 2, left of the deletion, is
  // unchanged.
  EXPECT_TRUE(Same(CellColors(grid, 3, 1), b));
  EXPECT_TRUE(Same(CellColors(grid, 2, 1), kUnset));
  EXPECT_TRUE(Same(CellColors(grid, LC_LABELCOL, 1), label));
  DestroyWindow(grid);
}

TEST(ViewStyles, RowLabelsAndTheGridFont) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS);
  Fill(grid, 2, 2);
  // Starts non-empty so that the empty string below proves the getter wrote to the buffer.
  char text[64] = "x";
  Send(grid, LCM_SETCURSOR, 0, 1);
  EXPECT_EQ(Send(grid, LCM_GETROWLABEL, LCSEL_CURSOR, P(text)), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(Send(grid, LCM_SETROWLABEL, LCSEL_CURSOR, P("first")), 0);
  EXPECT_EQ(Send(grid, LCM_SETROWLABEL, LCSEL_CURSOR, P("second")), 0);
  EXPECT_EQ(Send(grid, LCM_GETROWLABEL, LCSEL_CURSOR, P(text)), 0);
  EXPECT_STREQ(text, "second");
  EXPECT_EQ(Send(grid, LCM_GETROWLABEL, LCSEL_CURSOR, 0), LCERR_NULLPOINTER);

  // Taken after the grid is built, so the later counts measure only what the font messages add or
  // release.
  const long before = lattice_test::Diagnostics().gdiObjects;
  LOGFONTA font{};
  // A negative lfHeight asks for a character height, here 28 pixels, large enough that the row
  // height is expected to grow.
  font.lfHeight = -28;
  std::strcpy(font.lfFaceName, "Arial");
  const int rowBefore = Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT);
  EXPECT_EQ(Send(grid, LCM_SETGRIDFONT, 0, P(&font)), 0);
  EXPECT_NE(Send(grid, WM_GETFONT), 0);
  EXPECT_GT(Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT), rowBefore);
  EXPECT_EQ(Send(grid, LCM_SETGRIDFONT, 0, P(&font)), 0);  // the first owned font is deleted
  // Two fonts were set but only one more object exists than before; a count of before + 2 would
  // mean the replaced font leaked.
  EXPECT_EQ(lattice_test::Diagnostics().gdiObjects, before + 1);
  EXPECT_EQ(Send(grid, LCM_RESETGRIDFONT), 0);
  // WM_GETFONT answers null when a control uses the system font.
  EXPECT_EQ(Send(grid, WM_GETFONT), 0);
  EXPECT_EQ(Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT), rowBefore);
  EXPECT_EQ(lattice_test::Diagnostics().gdiObjects, before);
  // Null does not clear the font as it clears the current cell's colours; LCM_RESETGRIDFONT does
  // that.
  EXPECT_EQ(Send(grid, LCM_SETGRIDFONT, 0, 0), LCERR_NULLPOINTER);
  DestroyWindow(grid);
}

}  // namespace
