/*
 * Checks how HitTest turns a client pixel into a zone, a row and a column. The table test gives
 * each case a function that edits a fresh Scene, lets Recalc derive the view fields from it, and
 * then asks HitTest about one pixel. The second test goes the other way: it takes rectangles from
 * CellRect and expects the pixels inside to lead back to the same cell. Both work on the numbers
 * of one layout pass, so scene edits must come before Recalc.
 */
#include "view/hit_test.h"

#include <gtest/gtest.h>

#include "view/layout_fixture.h"

namespace lattice {
namespace {

// The default scene: label column 0..59, heading 0..19, rows of 15 from y = 20, columns of 50:
// column 0 is 60..109 (its last pixel R = 109), column 1 is 110..159, and so on.
void Plain(Scene&) {}
void Resizable(Scene& s) { s.ctx.style |= LCS_RESIZE; }
// LCS_RESIZE makes columns resizable in general, so the flag on column 0 alone decides here.
// Without a sizer the border still reaches one pixel past R: x = 110 is column 0 and x = 111 is
// column 1.
void Col0Fixed(Scene& s) {
  s.ctx.style |= LCS_RESIZE;
  s.cols.cols[0].flags = LCCS_FIXED;
}
void Col0Resize(Scene& s) { s.cols.cols[0].flags = LCCS_RESIZE; }
void LabelFixed(Scene& s) {
  s.ctx.style |= LCS_RESIZE;
  s.view.LabelColFlags = LCCS_FIXED;
}
// Only the heading gets a sizer. y = 19 is its border, while y = 20 is already row 0, because the
// heading's border does not reach down into the data.
void HeadingAdjust(Scene& s) { s.view.HeadingRowFlags = LCROWRESIZE_ADJUST; }
void RowsResize(Scene& s) { s.ctx.extStyle = LCXS_ROWRESIZE; }
void Row0Fixed(Scene& s) {
  s.ctx.extStyle = LCXS_ROWRESIZE;
  s.rows.resize[0] = LCROWRESIZE_FIXED;
}
void Row0Adjust(Scene& s) { s.rows.resize[0] = LCROWRESIZE_ADJUST; }
void BothResize(Scene& s) {
  s.ctx.style |= LCS_RESIZE;
  s.ctx.extStyle = LCXS_ROWRESIZE;
}
// Three rows of 15 end at y = 64. The border rule carries row 2 on to y = 65, and y = 66 is
// nowhere.
void ThreeRows(Scene& s) { s.rows.count = 3; }
void ThreeRowsDesign(Scene& s) {
  s.rows.count = 3;
  s.ctx.designMode = true;
}
void NoRows(Scene& s) { s.rows.count = 0; }
// Rows without data are found by plain division: y = 50 gives (50 - 20) / 15 = 2. That is row 2's
// top pixel, which for a stored row would still count for the row above.
void NoRowsDesign(Scene& s) {
  s.rows.count = 0;
  s.ctx.designMode = true;
}
// Column 4 ends at 309, outside the default 300 pixels, so the client area is widened to reach the
// space to its right.
void Wide(Scene& s) { s.clientRight = 400; }
void NoColumns(Scene& s) { s.cols.cols.clear(); }
// Assigns the style instead of adding to it, which drops LCS_ROWNUMBERS and with it the label
// column. Column 0 then covers x = 0..49.
void NoLabels(Scene& s) { s.ctx.style = LCS_NUMBERS | LCS_RESIZE; }
void Collapsed(Scene& s) {
  s.view.Collapsed = 1;
  s.view.TopRow = 7;
}
// The locked column is laid out first, at 60..109, and LeftCol follows at 110..159. So x = 70 is
// column 2 and x = 120 is column 3.
void LockedCol2(Scene& s) {
  s.cols.cols[2].flags = LCCS_LOCKED;
  s.view.LeftCol = 3;
}
// With column 1 hidden, column 2 moves to 110..159, and the border at 109 still belongs to column
// 0.
void HiddenCol1(Scene& s) {
  s.ctx.style |= LCS_RESIZE;
  s.cols.cols[1].flags = LCCS_HIDDEN;
}

TEST(HitTest, ZonesBordersAndSpecialNumbers) {
  struct Case {
    const char* what;
    void (*setup)(Scene&);
    int32_t x, y;
    int32_t zone, row;
    uint16_t col;
  } cases[] = {
      {"cell", Plain, 80, 30, LCHT_CELL, 0, 0},
      {"first pixel of the next column belongs to c", Plain, 110, 30, LCHT_CELL, 0, 0},
      {"R of a resizable column", Resizable, 109, 30, LCHT_COLSIZER, 0, 0},
      {"R + 1 of a resizable column", Resizable, 110, 30, LCHT_COLSIZER, 0, 0},
      {"R + 2 of a resizable column", Resizable, 111, 30, LCHT_COLSIZER, 0, 0},
      {"R + 3 is the next cell", Resizable, 112, 30, LCHT_CELL, 0, 1},
      {"R + 1 of a fixed column: its own cell", Col0Fixed, 110, 30, LCHT_CELL, 0, 0},
      {"R + 2 of a fixed column: the next cell", Col0Fixed, 111, 30, LCHT_CELL, 0, 1},
      {"LCCS_RESIZE without the window style", Col0Resize, 110, 30, LCHT_COLSIZER, 0, 0},
      {"a hidden column takes no space", HiddenCol1, 130, 30, LCHT_CELL, 0, 2},
      {"no sizer for a hidden column", HiddenCol1, 109, 30, LCHT_COLSIZER, 0, 0},
      {"row label", Plain, 30, 30, LCHT_LABEL, 0, LC_LABELCOL},
      {"label up to its right edge + 1", Plain, 60, 30, LCHT_LABEL, 0, LC_LABELCOL},
      {"label border", Resizable, 59, 30, LCHT_COLSIZER, 0, LC_LABELCOL},
      {"label border + 1", Resizable, 61, 30, LCHT_COLSIZER, 0, LC_LABELCOL},
      {"fixed label column", LabelFixed, 60, 30, LCHT_LABEL, 0, LC_LABELCOL},
      {"fixed label column, next pixel", LabelFixed, 61, 30, LCHT_CELL, 0, 0},
      {"no labels: column 0 from x = 0", NoLabels, 10, 30, LCHT_CELL, 0, 0},
      {"heading", Plain, 80, 5, LCHT_HEADING, LC_HEADINGROW, 0},
      {"corner", Plain, 30, 5, LCHT_LABEL, LC_HEADINGROW, LC_LABELCOL},
      {"heading's last pixel, fixed heading", Plain, 80, 19, LCHT_HEADING, LC_HEADINGROW, 0},
      {"heading's last pixel, adjustable", HeadingAdjust, 80, 19, LCHT_ROWSIZER, LC_HEADINGROW, 0},
      {"just below the heading: first row", HeadingAdjust, 80, 20, LCHT_CELL, 0, 0},
      {"heading border follows LCXS_ROWRESIZE", RowsResize, 80, 19, LCHT_ROWSIZER, LC_HEADINGROW, 0},
      {"row's last pixel", RowsResize, 80, 34, LCHT_ROWSIZER, 0, 0},
      {"row's border + 1", RowsResize, 80, 35, LCHT_ROWSIZER, 0, 0},
      {"row's border + 2", RowsResize, 80, 36, LCHT_ROWSIZER, 0, 0},
      {"next row", RowsResize, 80, 37, LCHT_CELL, 1, 0},
      {"border + 1 of a row that may not resize", Plain, 80, 35, LCHT_CELL, 0, 0},
      {"fixed row beats LCXS_ROWRESIZE", Row0Fixed, 80, 35, LCHT_CELL, 0, 0},
      {"adjustable row without LCXS_ROWRESIZE", Row0Adjust, 80, 35, LCHT_ROWSIZER, 0, 0},
      {"column border beats row border", BothResize, 110, 35, LCHT_COLSIZER, 0, 0},
      {"row border on a label", BothResize, 30, 35, LCHT_ROWSIZER, 0, LC_LABELCOL},
      {"last row's bottom + 1", ThreeRows, 80, 65, LCHT_CELL, 2, 0},
      {"below the last row", ThreeRows, 80, 66, LCHT_NOWHERE, LC_NOWHEREROW, 0},
      {"label below the last row", ThreeRows, 30, 66, LCHT_NOWHERE, LC_NOWHEREROW, LC_LABELCOL},
      {"below the last row, design mode", ThreeRowsDesign, 80, 100, LCHT_CELL, 5, 0},
      {"no rows", NoRows, 80, 30, LCHT_NOWHERE, LC_NOWHEREROW, 0},
      {"no rows, heading still hits", NoRows, 80, 5, LCHT_HEADING, LC_HEADINGROW, 0},
      {"no rows, design mode", NoRowsDesign, 80, 50, LCHT_CELL, 2, 0},
      {"right of the last column", Wide, 350, 30, LCHT_NOWHERE, 0, LC_NOWHERECOL},
      {"right of the last column's border", Wide, 310, 30, LCHT_CELL, 0, 4},
      {"no columns", NoColumns, 100, 30, LCHT_NOWHERE, 0, LC_NOWHERECOL},
      {"collapsed: heading", Collapsed, 80, 10, LCHT_HEADING, LC_HEADINGROW, 0},
      {"collapsed: the top row anywhere below", Collapsed, 80, 150, LCHT_CELL, 7, 0},
      {"collapsed: below the client area", Collapsed, 80, 201, LCHT_NOWHERE, LC_NOWHEREROW, 0},
      {"locked column first", LockedCol2, 70, 30, LCHT_CELL, 0, 2},
      {"then LeftCol", LockedCol2, 120, 30, LCHT_CELL, 0, 3},
  };
  for (const Case& c : cases) {
    Scene s;
    // Must run before Recalc, which computes heading height, row height and column range from the
    // edited scene.
    c.setup(s);
    Layout l = s.Recalc();
    const HitResult hit = HitTest(l, c.x, c.y);
    EXPECT_EQ(hit.zone, c.zone) << c.what;
    EXPECT_EQ(hit.row, c.row) << c.what;
    EXPECT_EQ(hit.col, c.col) << c.what;
  }
}

TEST(HitTest, AgreesWithCellRectOnEveryPixelOfACell) {
  // Painting and the mouse use the same numbers. A border pixel counts for the row or column that
  // ends there, so a cell is hit from one pixel past its left and top edges down to and including
  // its grid-line pixels (the right and bottom of CellRect); the first row also from its top, as
  // the heading ends above it.
  Scene s;
  // One odd height puts the rows at 20..34, 35..61, 62..76 and 77..91, so a lookup that just
  // divided by 15 would miss.
  s.rows.heights = {{1, 27}};
  s.view.TopRow = 0;
  Layout l = s.Recalc();
  for (int32_t row = 0; row <= 3; ++row) {
    // Columns 0..3 end at 259, inside the client area. Column 4 is left out because it ends at
    // 309, past the right edge.
    for (uint16_t col = 0; col < 4; ++col) {
      GridRect r{};
      ASSERT_EQ(l.CellRect(row, col, false, r), 0);
      for (int32_t y = r.top + (row == 0 ? 0 : 1); y <= r.bottom; ++y) {
        // Column 0 gets no exception like the one for row 0: x = 60 is its left edge but counts
        // for the label column.
        for (int32_t x = r.left + 1; x <= r.right; ++x) {
          const HitResult hit = HitTest(l, x, y);
          // ASSERT leaves the test at the first wrong pixel, so one shifted edge does not print a
          // failure for every pixel along it.
          ASSERT_EQ(hit.row, row) << x << "," << y;
          ASSERT_EQ(hit.col, col) << x << "," << y;
          ASSERT_EQ(hit.zone, LCHT_CELL);
        }
      }
    }
  }
}

}  // namespace
}  // namespace lattice
