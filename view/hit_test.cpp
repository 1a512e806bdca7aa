/*
 * Turns a client point into a zone, a row and a column. The two axes are resolved apart, each by
 * walking the edges held by the layout, and HitTest then ranks both answers into one zone. Nothing
 * is changed here, so the answer is as current as the last layout pass.
 */
#include "view/hit_test.h"

namespace lattice {

namespace {

bool Near(int64_t v, int64_t border) noexcept { return border - 1 <= v && v <= border + 1; }

struct RowPart {
  int32_t row = LC_NOWHEREROW;
  bool border = false;
};

RowPart HitRow(const Layout& l, int32_t y) noexcept {
  const ViewFields& v = l.view();
  // A height of zero or less would break the divisions below, so it counts as 1.
  const int32_t rowHeight = v.RowHeight > 0 ? v.RowHeight : 1;
  if (v.Collapsed != 0) {
    if (y < v.HeadingHeight) return {LC_HEADINGROW, false};
    return {y <= v.ClientHeight ? v.TopRow : LC_NOWHEREROW, false};
  }
  if (y < v.HeadingHeight) return {LC_HEADINGROW, Near(y, v.HeadingHeight) && l.RowMayResize(LC_HEADINGROW)};
  const bool design = l.context().designMode;
  if (l.rows().Count() == 0) {
    if (!design) return {};
    return {static_cast<int32_t>(v.TopRow + (int64_t{y} - v.HeadingHeight) / rowHeight), false};
  }
  int64_t bottom = v.HeadingHeight;
  for (int32_t r = v.TopRow; r <= v.BottomRow; ++r) {
    bottom += l.RowHeightOf(r);
    // The border test comes before the containment test because a border reaches one pixel past
    // the row's end: with the edge at 36, y = 37 still answers this row.
    if (Near(y, bottom) && l.RowMayResize(r)) return {r, true};
    if (bottom >= y) return {r, false};
  }
  if (!design) return {};
  return {static_cast<int32_t>(v.BottomRow + 1 + (y - bottom) / rowHeight), false};
}

struct ColPart {
  uint16_t col = LC_NOWHERECOL;
  bool border = false;
  bool found = false;
};

ColPart HitCol(const Layout& l, int32_t x) noexcept {
  const ViewFields& v = l.view();
  int64_t x0 = v.LabelWidth;
  if (l.LabelsShown()) {
    if (Near(x, x0) && l.ColMayResize(LC_LABELCOL)) return {LC_LABELCOL, true, true};
    if (x <= x0) return {LC_LABELCOL, false, true};
  }
  for (uint16_t c = l.FirstShownCol(); c != kNoCol && l.ColExists(c) && x0 <= v.ClientWidth;) {
    x0 += l.ColWidth(c);
    if (Near(x, x0) && l.ColMayResize(c)) return {c, true, true};
    if (x0 >= x) return {c, false, true};
    c = l.NextShownCol(c);
  }
  return {};  // past the last column, or beyond the client area
}

}  // namespace

HitResult HitTest(const Layout& layout, int32_t x, int32_t y) noexcept {
  const RowPart row = HitRow(layout, y);
  const ColPart col = HitCol(layout, x);
  HitResult hit{LCHT_CELL, row.row, col.col};
  // The order is the priority: having no row beats everything else, and where a column border
  // crosses a row border the column sizer wins.
  if (row.row == LC_NOWHEREROW) {
    hit.zone = LCHT_NOWHERE;
  } else if (col.border) {
    hit.zone = LCHT_COLSIZER;
  } else if (row.border) {
    hit.zone = LCHT_ROWSIZER;
  } else if (!col.found) {
    hit.zone = LCHT_NOWHERE;
  } else if (col.col == LC_LABELCOL) {
    hit.zone = LCHT_LABEL;
  } else if (row.row == LC_HEADINGROW) {
    hit.zone = LCHT_HEADING;
  }
  return hit;
}

}  // namespace lattice
