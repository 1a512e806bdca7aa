/*
 * Checks the layout pass and the questions asked of its result: heights and widths, column order,
 * visible ranges, extents and repaint plans. Recalc writes its results into the scene's
 * ViewFields, and a Layout created later over the same scene reads them from there, which is why
 * many tests call s.layout() again after a change. Pixel extents count both ends, while the
 * repaint rectangles run to the client size. Most tests are tables whose expected numbers follow
 * from the default scene in the fixture.
 */
#include "view/layout.h"

#include <gtest/gtest.h>

#include "view/layout_fixture.h"

namespace lattice {
namespace {

// The row height is the font height plus leading plus 2. An automatic heading starts with one line
// height per heading line and takes what whole rows leave over; if that is less than 5 pixels it
// takes another row as well. With client 195: 195 - 13 = 182, remainder 2, heading 13 + 2 + 15 =
// 30, and (195 - 30) / 15 = 11 page rows. A set heading height is used unchanged, and page rows do
// not go below 0.
TEST(LayoutPass, RowAndHeadingHeights) {
  struct Case {
    int32_t fontHeight, leading, rowHeightSet, clientBottom;
    uint32_t style, headingLines;
    int32_t headingSet;
    int32_t rowHeight, heading, pageRows;
  } cases[] = {
      {13, 0, 0, 200, LCS_NUMBERS, 1, 0, 15, 20, 12},  // 187 mod 15 = 7: heading 13 + 7
      {12, 1, 0, 200, LCS_NUMBERS, 1, 0, 15, 20, 12},  // line height counts the external leading
      {13, 0, 0, 193, LCS_NUMBERS, 1, 0, 15, 28, 11},  // remainder 0: a whole row more
      {13, 0, 0, 195, LCS_NUMBERS, 1, 0, 15, 30, 11},  // remainder 2: a row and the 2
      {13, 0, 0, 197, LCS_NUMBERS, 1, 0, 15, 32, 11},  // remainder 4
      {13, 0, 0, 198, LCS_NUMBERS, 1, 0, 15, 18, 12},  // remainder 5 is enough
      {13, 0, 0, 5, LCS_NUMBERS, 1, 0, 15, 28, 0},     // negative remainder -8: a whole row
      {13, 0, 0, 200, LCS_NUMBERS, 2, 0, 15, 35, 11},  // two heading lines: 174 mod 15 = 9
      {13, 0, 20, 200, LCS_LETTERS, 1, 0, 20, 20, 9},  // set row height: 187 mod 20 = 7
      {13, 0, 0, 200, LCS_OWNERDEF, 1, 25, 15, 25, 11},
      {13, 0, 0, 200, LCS_NONE, 1, 25, 15, 0, 13},     // headings off
      {-5, 0, 0, 200, LCS_NONE, 1, 0, 1, 0, 200},      // row height at least 1
  };
  for (const Case& c : cases) {
    Scene s;
    // Set before Recalc, which measures the font anew: 13 + 0 and 12 + 1 must give the same row
    // height of 15.
    s.font.metrics = {c.fontHeight, c.leading, 6};
    s.view.RowHeightSet = c.rowHeightSet;
    s.view.HeadingLines = c.headingLines;
    s.view.HeadingHeightSet = c.headingSet;
    s.ctx.style = c.style;
    s.clientBottom = c.clientBottom;
    s.Recalc();
    EXPECT_EQ(s.view.RowHeight, c.rowHeight) << c.clientBottom;
    EXPECT_EQ(s.view.HeadingHeight, c.heading) << c.clientBottom;
    EXPECT_EQ(s.view.PageRows, c.pageRows) << c.clientBottom;
    // ClientHeight is the full client height, with the heading included.
    EXPECT_EQ(s.view.ClientHeight, c.clientBottom);
  }
}

// The view keeps the page row count between calls even though each call builds a new Layout, and
// growth is judged against that stored count.
TEST(LayoutPass, VirtualModeAsksForWholeRowsAndReportsGrowth) {
  Scene s;
  s.ctx.style |= LCS_VIRTUALMEM;
  s.view.HeadingHeightSet = 21;  // 200 - 21 = 179, not a multiple of 15
  // 179 is 11 rows and 14 pixels. The pass does not round by itself: it reports the misfit and
  // leaves PageRows alone, so the caller has to resize to 200 - 14 = 186 and run it again.
  LayoutPassResult r = s.layout().Recalc(s.font, 300, 200);
  EXPECT_TRUE(r.needsWholeRows);
  EXPECT_EQ(s.view.PageRows, 0) << "the pass stopped";
  r = s.layout().Recalc(s.font, 300, 186);  // 165 = 11 rows
  EXPECT_FALSE(r.needsWholeRows);
  EXPECT_TRUE(r.pageRowsGrew);
  EXPECT_EQ(s.view.PageRows, 11);
  // The same size again: 11 page rows were already stored, so nothing grew.
  EXPECT_FALSE(s.layout().Recalc(s.font, 300, 186).pageRowsGrew);
}

// Row numbers take ten dialog base units (10 * 6 = 60). Row buttons take the row height, so a font
// of 20 gives 20 + 2 = 22. A set width counts only while a label style is on.
TEST(LayoutPass, LabelWidthAndTotalWidth) {
  struct Case {
    uint32_t style;
    int32_t set, fontHeight, dialogBaseX;
    int32_t label;
  } cases[] = {
      {LCS_ROWNUMBERS, 0, 13, 6, 60},                   // ten dialog base units
      {LCS_ROWNUMBERS, 0, 13, -2, 0},                   // never negative
      {LCS_ROWBUTTONS, 0, 13, 6, 15},                   // as wide as a row is tall
      {LCS_ROWBUTTONS, 0, 20, 6, 22},                   // ... and follows the font
      {LCS_ROWBUTTONS | LCS_ROWNUMBERS, 0, 13, 6, 60},  // numbers win
      {LCS_ROWBUTTONS, 40, 13, 6, 40},                  // a set width is kept
      {0, 40, 13, 6, 0},                                // no labels: no width
  };
  for (const Case& c : cases) {
    Scene s;
    s.ctx.style = c.style | LCS_NUMBERS;
    s.ctx.dialogBaseX = c.dialogBaseX;
    s.view.LabelWidthSet = c.set;
    s.font.metrics.height = c.fontHeight;
    s.Recalc();
    EXPECT_EQ(s.view.LabelWidth, c.label) << c.style << " " << c.set;
    // The five default columns add 5 * 50 = 250 to the label width.
    EXPECT_EQ(s.view.TotalWidth, c.label + 250);
  }
  // Hidden columns take no space; a negative width is stored back as 0.
  Scene s;
  // Of the five columns, one is hidden and one has its negative width corrected to 0, so three of
  // 50 pixels remain: 150. The hidden column's 70 is not counted.
  s.cols.cols[1] = {LCCS_HIDDEN, 70};
  s.cols.cols[2] = {0, -9};
  s.Recalc();
  EXPECT_EQ(s.cols.cols[2].width, 0);
  EXPECT_EQ(s.view.TotalWidth, 60 + 150);
  EXPECT_EQ(s.layout().GetMetric(LCMETRIC_DATAWIDTH), 150);
  EXPECT_EQ(s.layout().GetMetric(LCMETRIC_ROWHEIGHT), 15);
  EXPECT_EQ(s.layout().GetMetric(LCMETRIC_HEADINGHEIGHT), 20);
  EXPECT_EQ(s.layout().GetMetric(LCMETRIC_LABELWIDTH), 60);
  // A metric number that is not known answers an error code instead of a size.
  EXPECT_EQ(s.layout().GetMetric(5), LCERR_FAIL);
}

// Pixels are units * base / 4, cut off; units are pixels * 4 / base, rounded to nearest. 11 units
// at base 6 are 16.5, so 16 pixels, and 16 * 4 / 6 = 10.7 goes back to 11. Results too large for
// int32_t stop at INT32_MAX, and the way back from there needs a product wider than 32 bits.
TEST(ColumnWidths, UnitsAndTheWidthMessages) {
  struct Case {
    int32_t units, base, pixels, back;
  } cases[] = {{10, 6, 15, 10}, {11, 6, 16, 11}, {0, 6, 0, 0}, {4, 8, 8, 4}, {23, 7, 40, 23},
               {INT32_MAX, 8, INT32_MAX, 1073741824}, {INT32_MAX, 20, INT32_MAX, 429496729}};
  for (const Case& c : cases) {
    EXPECT_EQ(PixelsFromUnits(c.units, c.base), c.pixels) << c.units;
    EXPECT_EQ(UnitsFromPixels(c.pixels, c.base), c.back) << c.units;
  }
  Scene s;
  s.Recalc();
  Layout l = s.layout();
  EXPECT_EQ(l.GetColWidthUnits(0), 33);  // 50 * 4 / 6 = 33.3
  EXPECT_EQ(l.GetColWidthUnits(LC_LABELCOL), 40);
  EXPECT_EQ(l.GetColWidthUnits(5), LCERR_BADCOLUMN);
  EXPECT_EQ(l.PlanColWidth(0, -1).result, LCERR_BADWIDTH);
  EXPECT_EQ(l.PlanColWidth(5, 10).result, LCERR_BADCOLUMN);
  // Column 0 reports 33 units, yet setting 33 is a change: 33 * 6 / 4 = 49.5 is cut to 49, and the
  // column is 50 pixels wide. The comparison is made in pixels, not in units.
  EXPECT_TRUE(l.PlanColWidth(0, 33).changed) << "33 units are 49 pixels";
  // PlanColWidth only computes the change. Widths and TotalWidth move when ApplyColWidth is called
  // with the planned pixels: 310 + 10 = 320.
  const ColWidthPlan p = l.PlanColWidth(0, 40);
  EXPECT_TRUE(p.changed);
  EXPECT_EQ(p.oldPixels, 50);
  EXPECT_EQ(p.newPixels, 60);
  l.ApplyColWidth(0, p.newPixels);
  EXPECT_EQ(s.view.TotalWidth, 320);
  EXPECT_FALSE(l.PlanColWidth(0, 40).changed);
  EXPECT_TRUE(l.PlanColWidth(LC_LABELCOL, 20).label);
  // Without a label style there is no label column, so LC_LABELCOL is refused like a column number
  // out of range.
  s.ctx.style = LCS_NUMBERS;
  EXPECT_EQ(s.layout().PlanColWidth(LC_LABELCOL, 20).result, LCERR_BADCOLUMN);
  EXPECT_EQ(s.layout().GetColWidthUnits(LC_LABELCOL), LCERR_BADCOLUMN);
}

// Columns: 0 scrolling, 1 locked, 2 hidden, 3 locked hidden, 4 scrolling, 5 locked, 6 scrolling,
// 7 hidden.
Scene MixedColumns(uint16_t leftCol) {
  Scene s;
  s.cols.cols = {{0, 10}, {LCCS_LOCKED, 20}, {LCCS_HIDDEN, 30}, {LCCS_LOCKED | LCCS_HIDDEN, 40},
                 {0, 50}, {LCCS_LOCKED, 60}, {0, 70}, {LCCS_HIDDEN, 80}};
  s.view.LeftCol = leftCol;
  s.Recalc();
  return s;
}

// Display order puts locked columns first and then the scrolling ones, without hidden columns: 1,
// 5, 0, 4, 6. Shown order also skips scrolling columns left of LeftCol: 1, 5, 4, 6. That is why
// the column after 5 is 0 in one and 4 in the other. The scroll functions look at 0, 4, 6 only,
// and kNoCol marks the end in either direction.
TEST(ColumnOrder, OperationsOnMixedColumns) {
  Scene s = MixedColumns(4);
  Layout l = s.layout();
  struct Case {
    const char* op;
    uint16_t got, expected;
  } cases[] = {
      {"NextScrollCol(0)", l.NextScrollCol(0), 4},
      {"NextScrollCol(6)", l.NextScrollCol(6), kNoCol},
      {"NextScrollCol(none)", l.NextScrollCol(kNoCol), kNoCol},
      {"PrevScrollCol(4)", l.PrevScrollCol(4), 0},
      {"PrevScrollCol(0)", l.PrevScrollCol(0), kNoCol},
      {"FirstScrollCol", l.FirstScrollCol(), 0},
      {"LastScrollCol", l.LastScrollCol(), 6},
      {"FirstDisplayCol", l.FirstDisplayCol(), 1},
      {"FirstShownCol", l.FirstShownCol(), 1},
      {"FirstBandCol", l.FirstBandCol(), 1},
      {"NextDisplayCol(1)", l.NextDisplayCol(1), 5},
      {"NextDisplayCol(5)", l.NextDisplayCol(5), 0},
      {"NextShownCol(5)", l.NextShownCol(5), 4},
      {"NextShownCol(4)", l.NextShownCol(4), 6},
      {"NextShownCol(6)", l.NextShownCol(6), kNoCol},
      {"PrevDisplayCol(4)", l.PrevDisplayCol(4), 0},
      {"PrevDisplayCol(0)", l.PrevDisplayCol(0), 5},
      {"PrevDisplayCol(5)", l.PrevDisplayCol(5), 1},
      {"PrevDisplayCol(1)", l.PrevDisplayCol(1), kNoCol},
      {"CountLockedCols", l.CountLockedCols(), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.op;
  EXPECT_EQ(l.LockedWidth(), 80) << "every locked shown column, hidden locked ones between them skipped";

  // Fallbacks: the last column hidden and no scrolling column before it; a locked last column.
  Scene t;
  // With nothing left to scroll, PrevScrollCol and LastScrollCol fall back to a shown column,
  // which can be a locked one. Callers must not take the result as proof that the column scrolls.
  // FirstScrollCol has no such fallback and answers kNoCol.
  t.cols.cols = {{LCCS_LOCKED, 10}, {LCCS_HIDDEN, 10}};
  // No Recalc is needed here: the column order comes from the flags and LeftCol, not from pixel
  // results.
  Layout m = t.layout();
  EXPECT_EQ(m.FirstScrollCol(), kNoCol);
  EXPECT_EQ(m.PrevScrollCol(1), 0) << "no scrolling column: the last shown one";
  EXPECT_EQ(m.LastScrollCol(), 0);
  t.cols.cols = {{LCCS_HIDDEN, 10}, {LCCS_LOCKED, 10}};
  EXPECT_EQ(t.layout().LastScrollCol(), 1);
  t.cols.cols = {{LCCS_HIDDEN, 10}, {0, 10}};
  t.view.LeftCol = 1;
  EXPECT_EQ(t.layout().FirstDisplayCol(), 1);
  EXPECT_EQ(t.layout().FirstBandCol(), 1);
}

// With LeftCol 4, column 4 starts at 60 + 20 + 60 = 140 and column 6 at 190. With LeftCol 6,
// column 6 itself starts at 140, while columns 1 and 5 stay where they are. A column left of
// LeftCol has no extent, unlike the hidden locked column 3, which answers with the single position
// 80.
TEST(ColumnExtents, LockedColumnsStayAtTheLeftWhateverLeftCol) {
  // Label 60, then locked 1 (20) and 5 (60), then from LeftCol.
  struct Case {
    uint16_t leftCol, col;
    bool ok;
    int32_t left, right;
  } cases[] = {
      {4, 1, true, 60, 79},    {4, 5, true, 80, 139},  {4, 3, true, 80, 80},  // hidden locked: no width
      {4, 4, true, 140, 189},  {4, 6, true, 190, 259}, {4, 0, false, 0, 0},   // left of LeftCol
      {0, 0, true, 140, 149},  {0, 4, true, 150, 199}, {6, 1, true, 60, 79},
      {6, 6, true, 140, 209},  {4, LC_LABELCOL, true, 0, 59},
      {4, LC_COLBAND_ALL, true, 0, 259}, {4, LC_COLBAND_DATA, true, 60, 259},
      {4, 8, false, 0, 0},
  };
  for (const Case& c : cases) {
    Scene s = MixedColumns(c.leftCol);
    Extent e{};
    ASSERT_EQ(s.layout().ColExtent(c.col, e), c.ok) << c.leftCol << " " << c.col;
    // The extent is only checked after success; a failed call promises nothing about it.
    if (!c.ok) continue;
    EXPECT_EQ(e.first, c.left) << c.leftCol << " " << c.col;
    EXPECT_EQ(e.last, c.right) << c.leftCol << " " << c.col;
  }
}

// The client width is exclusive: 259 covers pixels 0..258, so column 3, ending at 259, is only
// partly shown. RightCol counts partly shown columns, LastFullCol does not, but it does not fall
// below the first one: at width 100 it is still 0. LeftColFor(4) looks for the smallest start that
// fits: at 259, columns 2..4 need 60 + 150 = 210, while 1..4 would need 260.
TEST(ColumnRange, RightColLeftColForAndVisibleCount) {
  // Label 60 + five columns of 50 in 300 pixels: columns 0..4 end at 109, 159, 209, 259, 309.
  struct Case {
    int32_t clientRight;
    uint16_t leftCol;
    uint16_t rightCol, leftForLast, lastFull;
    int32_t visCols;
  } cases[] = {
      {300, 0, 4, 1, 3, 4},  // column 4 partly shown; starting at 1 everything to 4 fits
      {310, 0, 4, 0, 4, 5},  // everything fits
      {259, 0, 3, 2, 2, 3},  // column 3 ends at 259, one pixel past the client area
      {300, 2, 4, 1, 4, 3},
      {100, 0, 0, 4, 0, 1},  // column 0 ends past the edge; each column alone fills the view
  };
  for (const Case& c : cases) {
    Scene s;
    s.clientRight = c.clientRight;
    s.view.LeftCol = c.leftCol;
    Layout l = s.Recalc();
    EXPECT_EQ(s.view.RightCol, c.rightCol) << c.clientRight << " " << c.leftCol;
    EXPECT_EQ(l.LeftColFor(4), c.leftForLast) << c.clientRight << " " << c.leftCol;
    EXPECT_EQ(l.LastFullCol(), c.lastFull) << c.clientRight << " " << c.leftCol;
    EXPECT_EQ(l.VisColCount(), c.visCols) << c.clientRight << " " << c.leftCol;
  }
  // Locked columns 1 and 5 lie inside the number span 0..6 and column 2 is hidden: five are shown.
  Scene mixed = MixedColumns(0);
  // Label 60 plus 20 + 60 + 10 + 50 + 70 is 270, so everything fits in 300. Counting by number, 6
  // - 0 + 1 = 7, would include the hidden columns 2 and 3.
  EXPECT_EQ(mixed.layout().LastFullCol(), 6);
  EXPECT_EQ(mixed.layout().VisColCount(), 5);
  Scene s;
  s.Recalc();
  EXPECT_EQ(s.layout().LeftColFor(0), 0);
  EXPECT_EQ(s.layout().LeftColFor(9), 0) << "no such column";
  EXPECT_EQ(s.layout().ColScrollPos(3), 3);
  Scene m = MixedColumns(4);
  // The scroll position counts scrolling columns only: 0, 4 and 6 have positions 0, 1 and 2.
  EXPECT_EQ(m.layout().ColScrollPos(6), 2);
  EXPECT_EQ(m.layout().RightColFrom(6), 6);
}

// BottomRow may be cut off, LastFullRow may not. TopRowFor gives the smallest top row that shows
// the asked row whole: in the second case rows 6..16 take 10 * 15 + 25 = 175 of 180 pixels, and
// row 5 would no longer fit. A row taller than the view becomes its own top row, and -1 stands for
// no row at all.
TEST(RowRange, BottomRowTopRowForAndLastFullRow) {
  // Data area 180 pixels (client 200, heading 20), default rows 15.
  struct Case {
    int32_t count, topRow;
    std::map<int32_t, int32_t> heights;
    int32_t bottom, topForBottom, lastFull, visRows;
  } cases[] = {
      {100, 0, {}, 11, 0, 11, 12},            // exactly 12 rows
      {100, 5, {{7, 25}}, 16, 6, 15, 11},     // 10 rows of 15 and one of 25 fill 175, the 12th is cut
      {100, 0, {{3, 200}}, 3, 3, 2, 3},       // a row taller than the view
      {5, 0, {}, 4, 0, 4, 5},                 // never beyond the last row
      {0, 0, {}, -1, -1, -1, 0},              // no rows
      {100, 0, {{11, 20}}, 11, 1, 10, 11},    // last row cut off by 5 pixels
  };
  for (const Case& c : cases) {
    Scene s;
    s.rows.count = c.count;
    s.rows.heights = c.heights;
    s.view.TopRow = c.topRow;
    Layout l = s.Recalc();
    EXPECT_EQ(s.view.BottomRow, c.bottom) << c.count << " " << c.topRow;
    EXPECT_EQ(l.TopRowFor(s.view.BottomRow), c.topForBottom) << c.count << " " << c.topRow;
    EXPECT_EQ(l.LastFullRow(), c.lastFull) << c.count << " " << c.topRow;
    EXPECT_EQ(l.VisRowCount(), c.visRows) << c.count << " " << c.topRow;
  }
  Scene s;
  Layout l = s.Recalc();
  EXPECT_EQ(l.TopRowFor(0), 0);
  // Twelve whole rows fit, so 99 is the last of 88..99.
  EXPECT_EQ(l.TopRowFor(99), 88);
  EXPECT_EQ(l.RowHeightOf(100), 15) << "a row that does not exist";
  // The existing Layout sees this change because it works on the scene's view fields. With no page
  // rows, the asked row itself becomes the top row.
  s.view.PageRows = 0;
  EXPECT_EQ(l.TopRowFor(50), 50);
}

// Row 1 is 30 pixels tall, so row 2 starts at 65 and the remaining 135 pixels hold nine rows,
// 2..10. Row 11 lies below them and has no extent, even though it exists in the data.
TEST(RowExtents, ShownRowsCollapsedAndDesignMode) {
  Scene s;
  s.rows.heights = {{1, 30}};
  s.view.TopRow = 0;
  Layout l = s.Recalc();
  struct Case {
    int32_t row;
    bool ok;
    int32_t top, bottom;
  } cases[] = {
      {LC_HEADINGROW, true, 0, 19}, {0, true, 20, 34},  {1, true, 35, 64},  {2, true, 65, 79},
      {LC_ROWBAND_ALL, true, 0, 199},
      {LC_ROWBAND_DATA, true, 20, 199}, {11, false, 0, 0}, {-1, false, 0, 0},
  };
  EXPECT_EQ(s.view.BottomRow, 10);
  for (const Case& c : cases) {
    Extent e{};
    ASSERT_EQ(l.RowExtent(c.row, e), c.ok) << c.row;
    if (!c.ok) continue;
    EXPECT_EQ(e.first, c.top) << c.row;
    EXPECT_EQ(e.last, c.bottom) << c.row;
  }
  GridRect r{};
  EXPECT_EQ(l.CellRect(1, 0, false, r), 0);
  EXPECT_EQ(r, (GridRect{60, 35, 109, 64}));
  // The flag asks for the rectangle inside the cell's side margins: 2 pixels less on the left and
  // 3 less on the right, with top and bottom unchanged.
  EXPECT_EQ(l.CellRect(1, 0, true, r), 0);
  EXPECT_EQ(r, (GridRect{62, 35, 106, 64}));
  EXPECT_EQ(l.CellRect(50, 9, false, r), LCERR_BADROW) << "the row is checked first";
  EXPECT_EQ(l.CellRect(0, 9, false, r), LCERR_BADCOLUMN);
  EXPECT_EQ(l.CellRect(LC_HEADINGROW, LC_LABELCOL, false, r), 0);
  EXPECT_EQ(r, (GridRect{0, 0, 59, 19}));

  // A virtual row window that does not hold the row: no extent.
  s.rows.availableFrom = 1;
  Extent e{};
  EXPECT_FALSE(s.layout().RowExtent(0, e));

  // Design mode: rows below the data get extents at the default height.
  Scene d;
  d.rows.count = 2;
  d.ctx.designMode = true;
  Layout dl = d.Recalc();
  ASSERT_TRUE(dl.RowExtent(5, e));
  EXPECT_EQ(e.first, 20 + 5 * 15);
  EXPECT_EQ(e.last, 20 + 6 * 15 - 1);
  // Row 0 exists and design mode is on, but rows above TopRow still have no place on screen.
  d.view.TopRow = 1;
  EXPECT_FALSE(dl.RowExtent(0, e)) << "above the top row";

  // Collapsed: only the top row, at the default height.
  s.view.Collapsed = 1;
  s.view.TopRow = 7;
  s.rows.availableFrom = 0;
  Layout cl = s.layout();
  ASSERT_TRUE(cl.RowExtent(7, e));
  EXPECT_EQ(e.first, 20);
  EXPECT_EQ(e.last, 34);
  EXPECT_FALSE(cl.RowExtent(8, e));
}

// The heading takes 20 of 200 pixels, so 180 pixels hold exactly 12 rows and the pass does not
// stop for a misfit. From top row 10 these are rows 10..21.
TEST(RowExtents, VirtualModeShowsOnlyWholeRows) {
  Scene s;
  s.ctx.style |= LCS_VIRTUALMEM;
  s.rows.heights = {{0, 40}};  // ignored: virtual rows all have the default height
  s.view.TopRow = 10;
  // BottomRow may name a row past the last whole one, so IsRowShown cannot rely on it alone.
  s.view.BottomRow = 22;  // the row window's numbers
  s.clientBottom = 200;
  Layout l = s.Recalc();
  EXPECT_EQ(l.RowHeightOf(0), 15);
  EXPECT_TRUE(l.IsRowShown(21));
  EXPECT_FALSE(l.IsRowShown(22)) << "partly shown rows are not shown in virtual mode";
}

// Row 2 starts at 20 + 15 + 15 = 50. What moves begins at the end of the smaller of both sizes,
// less one pixel so the grid line moves too: 50 + 15 - 1 = 64 when growing from 15 to 25. The
// distance is the difference, and the band covers the row at its new height, 50..75 with 75
// excluded.
TEST(ResizeRepaints, RowHeightAndColumnWidth) {
  Scene s;
  s.view.RedrawOn = 1;
  s.rows.heights = {{2, 25}};  // row 2 grew from 15 to 25 (already stored)
  Layout l = s.Recalc();
  ResizeRepaint p = l.RowHeightRepaint(2, 15, 25);
  EXPECT_EQ(p.kind, ResizeRepaint::kGrow);
  EXPECT_EQ(p.moved, (GridRect{0, 50 + 15 - 1, 300, 200}));
  EXPECT_EQ(p.distance, 10);
  EXPECT_EQ(p.band, (GridRect{0, 50, 300, 75}));
  p = l.RowHeightRepaint(2, 40, 25);
  EXPECT_EQ(p.kind, ResizeRepaint::kShrink);
  EXPECT_EQ(p.moved, (GridRect{0, 50 + 25 - 1, 300, 200}));
  EXPECT_EQ(p.distance, 15);
  // Equal heights leave nothing to move, so the answer is a plain repaint.
  EXPECT_EQ(l.RowHeightRepaint(2, 25, 25).kind, ResizeRepaint::kInvalidate);
  EXPECT_EQ(l.RowHeightRepaint(50, 15, 25).kind, ResizeRepaint::kNothing) << "below the bottom row";
  EXPECT_EQ(l.RowHeightRepaint(LC_HEADINGROW, 20, 30).kind, ResizeRepaint::kGrow);

  // The same arithmetic sideways: the moved part starts at 110 + 50 - 1 = 159 and the band ends at
  // 110 + 60 = 170. The new width comes from the arguments; the scene's column keeps its 50.
  p = l.ColWidthRepaint(1, 50, 60);  // column 1 starts at 110
  EXPECT_EQ(p.kind, ResizeRepaint::kGrow);
  EXPECT_EQ(p.moved, (GridRect{110 + 50 - 1, 0, 300, 200}));
  EXPECT_EQ(p.band, (GridRect{110, 0, 170, 200}));
  s.cols.cols[1].flags = LCCS_HIDDEN;
  EXPECT_EQ(s.layout().ColWidthRepaint(1, 50, 60).kind, ResizeRepaint::kNothing)
      << "a hidden column's width moves nothing on screen";
  // With redrawing off, changes to shown rows and columns are only marked as pending, whatever
  // their size.
  s.view.RedrawOn = 0;
  EXPECT_EQ(s.layout().ColWidthRepaint(0, 50, 60).kind, ResizeRepaint::kPending);
  EXPECT_EQ(s.layout().RowHeightRepaint(2, 15, 25).kind, ResizeRepaint::kPending);
}

}  // namespace
}  // namespace lattice
