/*
 * Computes the grid's geometry and answers questions about it. Recalc measures the font and writes
 * heights, widths, page size and right column into the shared view record; the queries read those
 * numbers back, so a layout pass has to come first. Row positions are summed from TopRow, while
 * column positions follow display order, with the locked columns ahead of the scrolling ones. A
 * column width change is planned, then applied, and its repaint is computed from the new state.
 */
#include "view/layout.h"

#include <algorithm>
#include <climits>

#include "model/column_store.h"

namespace lattice {

namespace {

int32_t Saturate(int64_t v) noexcept {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool Hidden(uint16_t flags) noexcept { return (flags & LCCS_HIDDEN) != 0; }
bool Locked(uint16_t flags) noexcept { return (flags & LCCS_LOCKED) != 0; }

}  // namespace

int32_t PixelsFromUnits(int32_t units, int32_t dialogBaseX) noexcept {
  return Saturate(int64_t{units} * dialogBaseX / 4);
}

int32_t UnitsFromPixels(int32_t pixels, int32_t dialogBaseX) noexcept {
  return Saturate(PixelsToUnits(pixels, dialogBaseX));
}

// ---- Layout pass

LayoutPassResult Layout::Recalc(FontMeasurer& measurer, int32_t clientRight, int32_t clientBottom) noexcept {
  LayoutPassResult result;
  const FontMetrics m = measurer.Measure(v_.Font);
  const int32_t lineHeight = Saturate(int64_t{m.height} + m.externalLeading);

  v_.RowHeight = v_.RowHeightSet != 0 ? v_.RowHeightSet : Saturate(int64_t{lineHeight} + 2);
  // RowHeight is a divisor further down, so it must not fall below 1.
  if (v_.RowHeight < 1) v_.RowHeight = 1;

  if (!HeadingsShown()) {
    v_.HeadingHeight = 0;
  } else if (v_.HeadingHeightSet != 0) {
    v_.HeadingHeight = v_.HeadingHeightSet;
    // An explicitly set height is not adjusted here. If it leaves a partial row the pass stops,
    // and the label width, client size, PageRows and RightCol keep the values they had before it.
    if (Virtual() && (int64_t{clientBottom} - v_.HeadingHeight) % v_.RowHeight != 0) {
      result.needsWholeRows = true;
      return result;
    }
  } else {
    // The heading takes up the remainder, so that the data area holds whole default rows, and is
    // always at least 5 pixels taller than its text.
    int64_t heading = int64_t{v_.HeadingLines} * lineHeight;
    // With a client height of 200, 16 pixels of text and rows of 18, r is 184 % 18 = 4. The
    // heading becomes 16 + 18 + 4 = 38 and leaves 162 pixels, exactly 9 rows. A client shorter
    // than the text gives r of zero or less and takes the first branch.
    const int64_t r = (int64_t{clientBottom} - heading) % v_.RowHeight;
    if (r <= 0) {
      heading += v_.RowHeight;
    } else if (r <= 4) {
      heading += v_.RowHeight + r;
    } else {
      heading += r;
    }
    v_.HeadingHeight = Saturate(heading);
  }

  // An automatic label width is worked out again at every pass, so that it follows the font.
  if ((ctx_.style & LCS_ROWNUMBERS) != 0) {
    v_.LabelWidth = v_.LabelWidthSet != 0 ? v_.LabelWidthSet : std::max(0, Saturate(int64_t{10} * ctx_.dialogBaseX));
  } else if ((ctx_.style & LCS_ROWBUTTONS) != 0) {
    v_.LabelWidth = v_.LabelWidthSet != 0 ? v_.LabelWidthSet : v_.RowHeight;
  } else {
    v_.LabelWidth = 0;
    v_.LabelWidthSet = 0;
  }

  int64_t total = v_.LabelWidth;
  for (uint16_t c = 0; c < cols_.Count(); ++c) {
    // Negative widths are stored back as 0, hidden columns included, so that edges summed from
    // them do not run backwards.
    if (cols_.Width(c) < 0) cols_.SetWidth(c, 0);
    if (!Hidden(cols_.Flags(c))) total += cols_.Width(c);
  }
  v_.TotalWidth = Saturate(total);

  v_.ClientWidth = std::max(0, clientRight);
  v_.ClientHeight = std::max(0, clientBottom);

  const int32_t oldPageRows = v_.PageRows;
  const int32_t data = DataHeight();
  v_.PageRows = data >= 1 ? data / v_.RowHeight : 0;

  if (!Virtual()) {
    v_.BottomRow = BottomRowFrom(v_.TopRow);
  } else if (rows_.Count() > 0 && v_.PageRows > oldPageRows) {
    result.pageRowsGrew = true;
  }
  // This has to follow the steps above, because it reads the label, client and total widths.
  v_.RightCol = RightColFrom(v_.LeftCol);
  return result;
}

// ---- Rows

int32_t Layout::RowHeightOf(int32_t row) const noexcept {
  if (row == LC_HEADINGROW) return v_.HeadingHeight;
  if (Virtual() || row < 0 || row >= rows_.Count()) return v_.RowHeight;
  const int32_t own = rows_.OwnHeight(row);
  return own > 0 ? own : v_.RowHeight;
}

bool Layout::RowMayResize(int32_t row) const noexcept {
  uint16_t flags = v_.HeadingRowFlags;
  if (row != LC_HEADINGROW) flags = (row >= 0 && row < rows_.Count()) ? rows_.ResizeMode(row) : 0;
  // The fixed flag outranks both the adjust flag and the extended style. A row outside the data
  // has no flags, so the style alone decides.
  if ((flags & LCROWRESIZE_FIXED) != 0) return false;
  return (flags & LCROWRESIZE_ADJUST) != 0 || (ctx_.extStyle & LCXS_ROWRESIZE) != 0;
}

bool Layout::RowExtent(int32_t row, Extent& out) const noexcept {
  if (row == LC_HEADINGROW) {
    out = {0, v_.HeadingHeight - 1};
    return true;
  }
  if (v_.Collapsed != 0) {
    if (row != v_.TopRow) return false;
    out = {v_.HeadingHeight, Saturate(int64_t{v_.HeadingHeight} + v_.RowHeight - 1)};
    return true;
  }
  // Both bands end where the bottom row ends, so they are measured as that row and get their own
  // top afterwards.
  const int32_t r = (row == LC_ROWBAND_ALL || row == LC_ROWBAND_DATA) ? v_.BottomRow : row;
  if (!ctx_.designMode) {
    // In virtual mode the row window decides: with record keys or an open end its rows are
    // numbered from the top row's key, beyond any row count.
    if (r < 0 || (!Virtual() && r >= rows_.Count()) || !rows_.Available(r) || !IsRowShown(r)) return false;
  } else if (r < v_.TopRow || r < 0) {
    // Rows below the data get extents at the default height; rows above the top have none.
    return false;
  }
  int64_t top = v_.HeadingHeight;
  // Rows before existingEnd may have their own heights; later ones count at the default. With
  // TopRow 2, 5 rows and r = 8 in design mode, rows 2 to 4 are summed singly and rows 5 to 7 add
  // three default heights.
  const int32_t existingEnd = std::min(r, std::max(v_.TopRow, rows_.Count()));
  if (Virtual()) {
    // Every row of the virtual model has the default height: no walk over row numbers that
    // may lie a billion apart.
    if (existingEnd > v_.TopRow) top += (int64_t{existingEnd} - v_.TopRow) * v_.RowHeight;
  } else {
    for (int32_t k = v_.TopRow; k < existingEnd; ++k) top += RowHeightOf(k);
  }
  if (r > existingEnd) top += int64_t{r - existingEnd} * v_.RowHeight;
  const int64_t bottom = top + RowHeightOf(r) - 1;
  if (row == LC_ROWBAND_DATA) top = v_.HeadingHeight;
  if (row == LC_ROWBAND_ALL) top = 0;
  out = {Saturate(top), Saturate(bottom)};
  return true;
}

// Returns the row that uses up the data area, which may be cut off at the bottom. With 50 pixels
// and rows of 18 the remainder goes 32, 14, -4, so the answer is top + 2. Without rows, a top of 0
// gives -1.
int32_t Layout::BottomRowFrom(int32_t top) const noexcept {
  const int32_t last = rows_.Count() - 1;
  if (top >= last) return last;
  int64_t remainder = DataHeight();
  for (int32_t r = top;; ++r) {
    remainder -= RowHeightOf(r);
    if (remainder <= 0 || r >= last) return r;
  }
}

// Finds the smallest top row that still shows the given row in full, walking upwards while the
// heights fit. With 50 pixels and rows of 18, two rows take 36 and a third would need 54, so the
// answer is row - 1. A row taller than the data area is its own top.
int32_t Layout::TopRowFor(int32_t row) const noexcept {
  if (row <= 0 || v_.PageRows == 0) return row;
  const int64_t height = DataHeight();
  int64_t used = RowHeightOf(row);
  if (used > height) return row;
  int32_t top = row;
  while (top > 0) {
    const int32_t h = RowHeightOf(top - 1);
    if (used + h > height) break;
    used += h;
    --top;
  }
  return top;
}

int32_t Layout::LastFullRow() const noexcept {
  // If showing BottomRow in full needs a later top row, it is cut off now and the row before it is
  // the last full one. A lone row taller than the data area still counts as full, because
  // TopRowFor returns that row itself.
  return TopRowFor(v_.BottomRow) > v_.TopRow ? v_.BottomRow - 1 : v_.BottomRow;
}

int32_t Layout::LastFullRowFrom(int32_t top) const noexcept {
  const int32_t bottom = BottomRowFrom(top);
  return TopRowFor(bottom) > top ? bottom - 1 : bottom;
}

bool Layout::IsRowShown(int32_t row) const noexcept {
  if (row < v_.TopRow || row > v_.BottomRow) return false;
  return !Virtual() || row <= LastFullRow();
}

// ---- Columns

bool Layout::ColShown(uint16_t col) const noexcept { return ColExists(col) && !Hidden(cols_.Flags(col)); }
bool Layout::ColLocked(uint16_t col) const noexcept { return ColExists(col) && Locked(cols_.Flags(col)); }
bool Layout::ColScrolling(uint16_t col) const noexcept {
  return ColExists(col) && (cols_.Flags(col) & (LCCS_HIDDEN | LCCS_LOCKED)) == 0;
}

bool Layout::ColMayResize(uint16_t col) const noexcept {
  uint16_t flags = 0;
  if (col == LC_LABELCOL) {
    flags = v_.LabelColFlags;
  } else if (ColExists(col)) {
    flags = cols_.Flags(col);
  } else {
    return false;
  }
  if ((flags & (LCCS_HIDDEN | LCCS_FIXED)) != 0) return false;
  return (flags & LCCS_RESIZE) != 0 || (ctx_.style & LCS_RESIZE) != 0;
}

int32_t Layout::ColWidth(uint16_t col) const noexcept { return ColShown(col) ? cols_.Width(col) : 0; }

bool Layout::ColExtent(uint16_t col, Extent& out) const noexcept {
  if (col == LC_LABELCOL) {
    out = {0, v_.LabelWidth - 1};
    return true;
  }
  const uint16_t c = (col == LC_COLBAND_ALL || col == LC_COLBAND_DATA) ? v_.RightCol : col;
  if (!ColExists(c) || !IsColShown(c)) return false;
  int64_t left = v_.LabelWidth;
  // The locked columns come first in index order; then the scrolling ones from LeftCol.
  const bool locked = ColLocked(c);
  // A locked column is preceded by the locked ones of lower index, a scrolling column by all
  // locked ones whatever their index. With a 40-pixel label, column 3 locked and 50 wide, and
  // LeftCol 0 scrolling and 60 wide, column 1 starts at 40 + 50 + 60 = 150.
  for (uint16_t k = 0; k < cols_.Count() && (!locked || k < c); ++k) {
    if (ColLocked(k)) left += ColWidth(k);
  }
  if (!locked) {
    for (uint16_t k = v_.LeftCol; k < c; ++k) {
      if (!ColLocked(k)) left += ColWidth(k);
    }
  }
  const int64_t right = Hidden(cols_.Flags(c)) ? left : left + cols_.Width(c) - 1;
  if (col == LC_COLBAND_DATA) left = v_.LabelWidth;
  if (col == LC_COLBAND_ALL) left = 0;
  out = {Saturate(left), Saturate(right)};
  return true;
}

int32_t Layout::CellRect(int32_t row, uint16_t col, bool inset, GridRect& out) const noexcept {
  Extent rows{}, cols{};
  if (!RowExtent(row, rows)) return LCERR_BADROW;
  if (!ColExtent(col, cols)) return LCERR_BADCOLUMN;
  out = {cols.first, rows.first, cols.last, rows.last};
  if (inset) {
    out.left += 2;
    out.right -= 3;
  }
  return 0;
}

uint16_t Layout::NextScrollCol(uint16_t col) const noexcept {
  // The counter is wider than the index so that kNoCol + 1 ends the loop instead of wrapping to
  // column 0.
  for (uint32_t k = uint32_t{col} + 1; k < cols_.Count(); ++k) {
    if (ColScrolling(static_cast<uint16_t>(k))) return static_cast<uint16_t>(k);
  }
  return kNoCol;
}

uint16_t Layout::PrevScrollCol(uint16_t col) const noexcept {
  const uint16_t end = std::min<uint16_t>(col, cols_.Count());
  for (uint16_t k = end; k-- > 0;) {
    if (ColScrolling(k)) return k;
  }
  for (uint16_t k = end; k-- > 0;) {
    if (ColShown(k)) return k;
  }
  return kNoCol;
}

uint16_t Layout::FirstScrollCol() const noexcept { return ColScrolling(0) ? 0 : NextScrollCol(0); }

uint16_t Layout::LastScrollCol() const noexcept {
  if (cols_.Count() == 0) return kNoCol;
  const uint16_t last = static_cast<uint16_t>(cols_.Count() - 1);
  if (ColScrolling(last)) return last;
  const uint16_t prev = PrevScrollCol(last);
  // PrevScrollCol may already have fallen back to a locked column. This covers a locked last
  // column with nothing shown before it.
  if (prev == kNoCol && ColLocked(last)) return last;
  return prev;
}

uint16_t Layout::FirstLockedShown() const noexcept {
  for (uint16_t k = 0; k < cols_.Count(); ++k) {
    if (ColLocked(k) && ColShown(k)) return k;
  }
  return kNoCol;
}

uint16_t Layout::NextLockedShown(uint16_t col) const noexcept {
  for (uint32_t k = uint32_t{col} + 1; k < cols_.Count(); ++k) {
    const auto c = static_cast<uint16_t>(k);
    if (ColLocked(c) && ColShown(c)) return c;
  }
  return kNoCol;
}

uint16_t Layout::FirstScrollFrom(uint16_t col) const noexcept {
  if (ColScrolling(col)) return col;
  return col < cols_.Count() ? NextScrollCol(col) : kNoCol;
}

uint16_t Layout::FirstDisplayCol() const noexcept {
  const uint16_t locked = FirstLockedShown();
  if (locked != kNoCol) return locked;
  for (uint16_t k = 0; k < cols_.Count(); ++k) {
    if (ColShown(k)) return k;
  }
  return kNoCol;
}

// Starts at LeftCol when no locked column is shown, whereas FirstDisplayCol ignores the scroll
// position and searches from column 0.
uint16_t Layout::FirstShownCol() const noexcept {
  const uint16_t locked = FirstLockedShown();
  if (locked != kNoCol) return locked;
  for (uint32_t k = v_.LeftCol; k < cols_.Count(); ++k) {
    if (ColShown(static_cast<uint16_t>(k))) return static_cast<uint16_t>(k);
  }
  return kNoCol;
}

uint16_t Layout::FirstBandCol() const noexcept {
  for (uint16_t k = 0; k < cols_.Count(); ++k) {
    if (ColLocked(k)) return k;
  }
  return v_.LeftCol;
}

// Makes one step in display order. Among columns 0 to 4 with column 3 locked and scrollStart 1,
// the order is 3, 1, 2, 4: the last locked column leads to the first scrolling one at or after
// scrollStart.
uint16_t Layout::NextOrderCol(uint16_t col, uint16_t scrollStart) const noexcept {
  if (!ColExists(col)) return kNoCol;
  if (ColLocked(col)) {
    const uint16_t next = NextLockedShown(col);
    return next != kNoCol ? next : FirstScrollFrom(scrollStart);
  }
  return NextScrollCol(col);
}

uint16_t Layout::NextDisplayCol(uint16_t col) const noexcept { return NextOrderCol(col, 0); }
uint16_t Layout::NextShownCol(uint16_t col) const noexcept { return NextOrderCol(col, v_.LeftCol); }

uint16_t Layout::PrevDisplayCol(uint16_t col) const noexcept {
  if (!ColExists(col)) return kNoCol;
  if (ColLocked(col)) {
    for (uint16_t k = col; k-- > 0;) {
      if (ColLocked(k) && ColShown(k)) return k;
    }
    return kNoCol;
  }
  for (uint16_t k = col; k-- > 0;) {
    if (ColScrolling(k)) return k;
  }
  for (uint16_t k = cols_.Count(); k-- > 0;) {
    if (ColLocked(k) && ColShown(k)) return k;
  }
  return kNoCol;
}

uint16_t Layout::CountLockedCols() const noexcept {
  uint16_t n = 0;
  for (uint16_t k = 0; k < cols_.Count(); ++k) n += (ColLocked(k) && ColShown(k)) ? 1 : 0;
  return n;
}

int32_t Layout::LockedWidth() const noexcept {
  int64_t width = 0;
  // Locked columns lead the display order, so the walk ends at the first scrolling column or at
  // kNoCol, for which ColLocked is false.
  for (uint16_t k = FirstDisplayCol(); ColLocked(k) && ColShown(k); k = NextDisplayCol(k)) width += ColWidth(k);
  return Saturate(width);
}

// Finds the column that reaches the client's right edge when scrolling starts at left, which need
// not be the stored LeftCol. With a client width of 200, a 40-pixel label and columns of 60, the
// edges are 100, 160 and 220, so the third column is the answer although it is cut off.
uint16_t Layout::RightColFrom(uint16_t left) const noexcept {
  const uint16_t last = LastScrollCol();
  if (last <= left) return left;
  if (int64_t{v_.ClientWidth} + 1 < v_.TotalWidth) {
    int64_t x = v_.LabelWidth;
    uint16_t c = FirstLockedShown();
    if (c == kNoCol) {
      for (uint32_t k = left; k < cols_.Count() && c == kNoCol; ++k) {
        if (ColShown(static_cast<uint16_t>(k))) c = static_cast<uint16_t>(k);
      }
    }
    for (; c != kNoCol; c = NextOrderCol(c, left)) {
      x += ColWidth(c);
      if (v_.ClientWidth <= x) return c;
    }
  }
  return last;
}

// Finds the leftmost scroll position that still shows col in full. With a client width of 200, a
// 40-pixel label, columns of 60, none locked, and col 5, x goes 100, 160, 220 while k goes 5, 4,
// 3. That overshoots, so the answer is column 4; an exact fit would keep k.
uint16_t Layout::LeftColFor(uint16_t col) const noexcept {
  const uint16_t first = FirstScrollCol();
  if (cols_.Count() == 0 || !ColExists(col) || col == first || int64_t{v_.ClientWidth} + 1 >= v_.TotalWidth) {
    return first;
  }
  int64_t x = int64_t{v_.LabelWidth} + LockedWidth();
  if (v_.ClientWidth <= x) return col;
  x += ColWidth(col);
  if (v_.ClientWidth <= x) return col;
  uint16_t k = col;
  // While k is above first, PrevScrollCol is sure to find a scrolling column and does not fall
  // back to a locked one.
  while (first != kNoCol && k > first && x < v_.ClientWidth) {
    k = PrevScrollCol(k);
    x += ColWidth(k);
  }
  return x > v_.ClientWidth ? NextScrollCol(k) : k;
}

uint16_t Layout::LastFullCol() const noexcept {
  return LeftColFor(v_.RightCol) > v_.LeftCol ? PrevScrollCol(v_.RightCol) : v_.RightCol;
}

bool Layout::IsColShown(uint16_t col) const noexcept {
  // This is true for a hidden locked column as well, so ColWidthRepaint tests the hidden flag
  // itself.
  return ColLocked(col) || (v_.LeftCol <= col && col <= v_.RightCol);
}

int32_t Layout::ColScrollPos(uint16_t col) const noexcept {
  int32_t pos = 0;
  for (uint16_t k = FirstScrollCol(); k != kNoCol && k < col; k = NextScrollCol(k)) ++pos;
  return pos;
}

// ---- Messages

int32_t Layout::GetMetric(uint32_t which) const noexcept {
  switch (which) {
    case LCMETRIC_ROWHEIGHT: return v_.RowHeight;
    case LCMETRIC_DATAWIDTH: return v_.TotalWidth - v_.LabelWidth;
    case LCMETRIC_HEADINGHEIGHT: return v_.HeadingHeight;
    case LCMETRIC_LABELWIDTH: return v_.LabelWidth;
    default: return LCERR_FAIL;
  }
}

int32_t Layout::VisRowCount() const noexcept { return LastFullRow() - v_.TopRow + 1; }

// The locked columns and the scrolling columns from the left column through the last fully shown
// one. Counting the number span instead would count again a locked column whose number lies in it
// (it is shown at the left) and count hidden columns.
int32_t Layout::VisColCount() const noexcept {
  const uint16_t last = LastFullCol();
  int32_t count = CountLockedCols();
  // With column 2 locked, LeftCol 1, last 4 and nothing hidden, columns 1, 3 and 4 are added to
  // the one locked column, giving 4.
  for (uint16_t c = ColScrolling(v_.LeftCol) ? v_.LeftCol : NextScrollCol(v_.LeftCol); c != kNoCol && c <= last;
       c = NextScrollCol(c)) {
    ++count;
  }
  return count & 0xFFFF;
}

int32_t Layout::GetColWidthUnits(uint16_t col) const noexcept {
  if (col == LC_LABELCOL) return LabelsShown() ? UnitsFromPixels(v_.LabelWidth, ctx_.dialogBaseX) : LCERR_BADCOLUMN;
  if (!ColExists(col)) return LCERR_BADCOLUMN;
  return UnitsFromPixels(cols_.Width(col), ctx_.dialogBaseX);
}

// Stores nothing. The width is checked before the column, so a negative width for an unknown
// column gives LCERR_BADWIDTH. For the label column changed stays false and label is set instead.
ColWidthPlan Layout::PlanColWidth(uint16_t col, int32_t units) const noexcept {
  ColWidthPlan plan;
  if (units < 0) {
    plan.result = LCERR_BADWIDTH;
    return plan;
  }
  plan.newPixels = PixelsFromUnits(units, ctx_.dialogBaseX);
  if (col == LC_LABELCOL) {
    plan.label = LabelsShown();
    plan.result = plan.label ? 0 : LCERR_BADCOLUMN;
    plan.oldPixels = v_.LabelWidth;
    return plan;
  }
  if (!ColExists(col)) {
    plan.result = LCERR_BADCOLUMN;
    return plan;
  }
  plan.oldPixels = cols_.Width(col);
  plan.changed = plan.oldPixels != plan.newPixels;
  return plan;
}

void Layout::ApplyColWidth(uint16_t col, int32_t pixels) noexcept {
  if (!ColExists(col)) return;
  // The old width must be read before it is overwritten, and TotalWidth corrected before
  // RightColFrom reads it. A hidden column has no share in TotalWidth.
  const int32_t old = cols_.Width(col);
  cols_.SetWidth(col, pixels);
  if (!Hidden(cols_.Flags(col))) v_.TotalWidth = Saturate(int64_t{v_.TotalWidth} + pixels - old);
  v_.RightCol = RightColFrom(v_.LeftCol);
}

namespace {

// The resize repaint along one axis; `first` is the row's top or the column's left. Rectangles
// are filled in along that axis: left/top hold `from`, right/bottom hold `to`.
struct AxisPlan {
  ResizeRepaint::Kind kind;
  int32_t bandFrom, bandTo, movedFrom, movedTo, distance;
};

// With first 38, a change from 18 to 24 and limit 200, the band is 38 to 62 and the content from
// 38 + 18 - 1 = 55 to 200 moves by 6. Shrinking from 24 to 18 moves the same range, because the
// smaller size sets its start.
AxisPlan ResizeAxis(int32_t first, int32_t before, int32_t after, int32_t limit) noexcept {
  AxisPlan p{ResizeRepaint::kInvalidate, first, Saturate(int64_t{first} + after), 0, 0, 0};
  if (after == before) return p;
  p.kind = after > before ? ResizeRepaint::kGrow : ResizeRepaint::kShrink;
  p.movedFrom = Saturate(int64_t{first} + std::min(before, after) - 1);
  p.movedTo = limit;
  p.distance = Saturate(after > before ? int64_t{after} - before : int64_t{before} - after);
  return p;
}

}  // namespace

ResizeRepaint Layout::RowHeightRepaint(int32_t row, int32_t before, int32_t after) const noexcept {
  Extent e{};
  if (row != LC_HEADINGROW) {
    // The range is checked here as well because RowExtent accepts rows beyond the data in design
    // mode. The heading skips this and keeps 0 as its top.
    if (row < 0 || row >= rows_.Count() || row < v_.TopRow || row > v_.BottomRow) return {};
    if (!RowExtent(row, e)) return {};
  }
  if (v_.RedrawOn == 0) return {ResizeRepaint::kPending, {}, {}, 0};
  // The row's top comes from the heading and the rows above it, so storing the row's own new
  // height has not moved it.
  const AxisPlan p = ResizeAxis(e.first, before, after, v_.ClientHeight);
  ResizeRepaint plan{p.kind, {0, p.bandFrom, v_.ClientWidth, p.bandTo}, {}, p.distance};
  if (p.kind != ResizeRepaint::kInvalidate) plan.moved = {0, p.movedFrom, v_.ClientWidth, p.movedTo};
  return plan;
}

ResizeRepaint Layout::ColWidthRepaint(uint16_t col, int32_t before, int32_t after) const noexcept {
  Extent e{};
  if (!ColExists(col) || !IsColShown(col) || Hidden(cols_.Flags(col)) || !ColExtent(col, e)) return {};
  if (v_.RedrawOn == 0) return {ResizeRepaint::kPending, {}, {}, 0};
  const AxisPlan p = ResizeAxis(e.first, before, after, v_.ClientWidth);
  ResizeRepaint plan{p.kind, {p.bandFrom, 0, p.bandTo, v_.ClientHeight}, {}, p.distance};
  if (p.kind != ResizeRepaint::kInvalidate) plan.moved = {p.movedFrom, 0, p.movedTo, v_.ClientHeight};
  return plan;
}

}  // namespace lattice
