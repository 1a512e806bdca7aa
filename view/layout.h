// Layout of the grid: row and heading heights, the row-label width, which rows and columns are on
// screen, where a row, column or cell lies, and the column-order and range operations. Painting,
// scrolling, the mouse and the editors all ask this layout; none computes positions itself.
//
// Index
//   ViewFields        - the instance record's view fields (heights, widths, top row, left column)
//   ColumnSource      - what the layout reads of the columns (flags, pixel width), index order
//   RowSource         - what it reads of the rows (count, own height, resize mode, availability)
//   FontMeasurer      - text metrics of the control's font
//   Layout            - the operations; construct one per message over the current control
//
// Call flow: the window layer fills ViewFields from the messages (WM_SIZE, WM_SETFONT, the metric
// messages), calls Layout::Recalc, then paints and hit-tests from the numbers Recalc left.
//
// Display order: locked shown columns first (index order, always visible), then the scrolling
// columns (neither hidden nor locked) from LeftCol. Hidden columns take no space. All coordinates
// are client pixels; extents are inclusive (bottom and right are the last pixel).
#pragma once
#include <cstdint>

#include "lattice_defs.h"

namespace lattice {

constexpr uint16_t kNoCol = 0xFFFF;  // answer of the column-order operations for none

// Instance record fields of the view. Names are those of the control's record.
struct ViewFields {
  uint16_t HeadingRowFlags = 0;  // LCROWRESIZE_ mode of the heading row
  uint16_t LabelColFlags = 0;    // LCCS_ bits of the row-label column
  uint32_t GridColor = 0;        // 0 = the default rule of painting
  void* Font = nullptr;          // control font (HFONT), null = system font
  uint32_t FontOwned = 0;
  uint32_t RedrawOn = 0;
  uint32_t RepaintPending = 0;
  uint32_t FocusShown = 0;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t FullHeight = 0;
  int32_t HeadingHeight = 0;
  int32_t HeadingHeightSet = 0;  // 0 = automatic
  uint32_t HeadingLines = 1;
  int32_t RowHeight = 1;
  int32_t RowHeightSet = 0;      // 0 = from the font
  uint32_t VAlign = 0;
  int32_t PageRows = 0;
  int32_t LabelWidth = 0;        // effective row-label width
  int32_t LabelWidthSet = 0;     // set by message or drag, 0 = automatic (follows the font)
  int32_t TotalWidth = 0;
  int32_t TopRow = 0;
  int32_t BottomRow = 0;
  uint16_t LeftCol = 0;
  uint16_t RightCol = 0;
  uint32_t HasHScroll = 0;
  uint32_t HasVScroll = 0;
  uint32_t DropDown = 0;
  uint32_t AutoDropDown = 0;
  uint32_t Collapsed = 0;
  int32_t SavedTopRow = 0;       // TopRow before the drop-down grid closed up
};

class ColumnSource {
 public:
  virtual uint16_t Count() const noexcept = 0;
  virtual uint16_t Flags(uint16_t col) const noexcept = 0;   // LCCS_ word
  virtual int32_t Width(uint16_t col) const noexcept = 0;    // pixels
  virtual void SetWidth(uint16_t col, int32_t pixels) noexcept = 0;

 protected:
  ~ColumnSource() = default;
};

class RowSource {
 public:
  virtual int32_t Count() const noexcept = 0;                // rows
  virtual int32_t OwnHeight(int32_t row) const noexcept = 0; // the row style's height, 0 = default
  virtual uint16_t ResizeMode(int32_t row) const noexcept = 0;
  // The row's record can be had (virtual memory model: the row window holds it).
  virtual bool Available(int32_t row) const noexcept = 0;

 protected:
  ~RowSource() = default;
};

struct FontMetrics {
  int32_t height = 0;           // character height
  int32_t externalLeading = 0;
  int32_t aveCharWidth = 0;
};

class FontMeasurer {
 public:
  // Metrics of `font` (null = the device default) selected into a window device context.
  virtual FontMetrics Measure(void* font) noexcept = 0;

 protected:
  ~FontMeasurer() = default;
};

// What the layout reads besides the instance record.
struct LayoutContext {
  uint32_t style = 0;        // window style (LCS_ bits in the low word)
  uint32_t extStyle = 0;     // LCXS_
  int32_t dialogBaseX = 8;   // horizontal dialog base unit
  bool designMode = false;   // DesignMode (painting sets it for its own duration)
};

struct GridRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const GridRect& o) const noexcept {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

struct Extent {
  int32_t first = 0;  // top or left
  int32_t last = 0;   // bottom or right, inclusive
};

struct LayoutPassResult {
  // Virtual memory model with a set heading height: the data area is not whole rows; send WM_SIZE
  // with the client size (the size handler shortens the window) and run the pass again.
  bool needsWholeRows = false;
  // Virtual memory model with rows: PageRows grew, refill the row window from TopRow.
  bool pageRowsGrew = false;
};

// Width units of the message interface: pixels = units * DialogBaseX / 4 truncating, units from
// pixels rounded as PixelsToUnits does (exact for units -> pixels -> units); results beyond 32
// bits saturate.
int32_t PixelsFromUnits(int32_t units, int32_t dialogBaseX) noexcept;
int32_t UnitsFromPixels(int32_t pixels, int32_t dialogBaseX) noexcept;

// LCM_SETCOLWIDTH, planned before anything changes.
struct ColWidthPlan {
  int32_t result = 0;      // 0, LCERR_BADWIDTH, LCERR_BADCOLUMN
  bool label = false;      // the row-label column: store LabelWidthSet, RecalcLayout, repaint all
  bool changed = false;    // a column whose pixel width changes
  int32_t oldPixels = 0;
  int32_t newPixels = 0;
};

// Repaint after a row's height (or a column's width) changed from `before` to `after`: the band of
// the row with its label (or of the column with its heading) to invalidate, and the content to
// move. Grow: move `moved` down (right) by `distance`, then invalidate `band`. Shrink: invalidate
// `band` and paint it at once, then move `moved` up (left) by `distance`. Rectangles exclude their
// right and bottom edge.
struct ResizeRepaint {
  // kPending: redraw is off, only mark the repaint pending.
  enum Kind { kNothing, kPending, kInvalidate, kGrow, kShrink } kind = kNothing;
  GridRect band;
  GridRect moved;
  int32_t distance = 0;
};

class Layout {
 public:
  Layout(ViewFields& view, ColumnSource& cols, const RowSource& rows, const LayoutContext& ctx) noexcept
      : v_(view), cols_(cols), rows_(rows), ctx_(ctx) {}

  // The layout pass. clientRight/clientBottom: the client rectangle; the scroll bars (last step)
  // are the caller's.
  LayoutPassResult Recalc(FontMeasurer& measurer, int32_t clientRight, int32_t clientBottom) noexcept;

  bool Virtual() const noexcept { return (ctx_.style & LCS_VIRTUALMEM) != 0; }
  bool HeadingsShown() const noexcept { return (ctx_.style & 0x30) != 0; }
  bool LabelsShown() const noexcept { return (ctx_.style & (LCS_ROWNUMBERS | LCS_ROWBUTTONS)) != 0; }

  // ---- Rows
  int32_t RowHeightOf(int32_t row) const noexcept;
  bool RowMayResize(int32_t row) const noexcept;  // row -4: the heading
  bool RowExtent(int32_t row, Extent& out) const noexcept;
  int32_t BottomRowFrom(int32_t top) const noexcept;
  int32_t TopRowFor(int32_t row) const noexcept;
  int32_t LastFullRow() const noexcept;
  // The last fully visible row when the view starts at `top`.
  int32_t LastFullRowFrom(int32_t top) const noexcept;
  bool IsRowShown(int32_t row) const noexcept;

  // ---- Columns
  bool ColExists(uint16_t col) const noexcept { return col < cols_.Count(); }
  bool ColShown(uint16_t col) const noexcept;      // exists and not hidden
  bool ColLocked(uint16_t col) const noexcept;     // exists and locked (hidden or not)
  bool ColScrolling(uint16_t col) const noexcept;  // exists, neither hidden nor locked
  bool ColMayResize(uint16_t col) const noexcept;  // 0xFFFB: the row-label column
  int32_t ColWidth(uint16_t col) const noexcept;   // 0 for hidden columns
  bool ColExtent(uint16_t col, Extent& out) const noexcept;
  // 0, LCERR_BADROW or LCERR_BADCOLUMN. With inset, left + 2 and right - 3.
  int32_t CellRect(int32_t row, uint16_t col, bool inset, GridRect& out) const noexcept;

  uint16_t NextScrollCol(uint16_t col) const noexcept;
  uint16_t PrevScrollCol(uint16_t col) const noexcept;
  uint16_t FirstScrollCol() const noexcept;
  uint16_t LastScrollCol() const noexcept;
  uint16_t FirstDisplayCol() const noexcept;
  uint16_t FirstShownCol() const noexcept;
  uint16_t FirstBandCol() const noexcept;
  uint16_t NextDisplayCol(uint16_t col) const noexcept;
  uint16_t NextShownCol(uint16_t col) const noexcept;
  uint16_t PrevDisplayCol(uint16_t col) const noexcept;
  uint16_t CountLockedCols() const noexcept;
  int32_t LockedWidth() const noexcept;

  uint16_t RightColFrom(uint16_t left) const noexcept;
  uint16_t LeftColFor(uint16_t col) const noexcept;
  uint16_t LastFullCol() const noexcept;
  bool IsColShown(uint16_t col) const noexcept;

  // ---- Messages
  int32_t GetMetric(uint32_t which) const noexcept;       // LCM_GETMETRIC
  int32_t VisRowCount() const noexcept;                   // LCM_GETVISROWCOUNT
  int32_t VisColCount() const noexcept;                   // LCM_GETVISCOLCOUNT
  int32_t GetColWidthUnits(uint16_t col) const noexcept;  // LCM_GETCOLWIDTH
  ColWidthPlan PlanColWidth(uint16_t col, int32_t units) const noexcept;  // LCM_SETCOLWIDTH
  // Stores a planned pixel width: the column record, TotalWidth (unless hidden) and RightCol.
  // The caller runs the column-width repaint, raises LCN_COLWIDTH and runs Recalc.
  void ApplyColWidth(uint16_t col, int32_t pixels) noexcept;

  // The repaints after a row height or column width change, computed after the new value is
  // stored. Nothing for a row that does not exist or is not between TopRow and BottomRow (the
  // heading always qualifies), for a column that is not shown or is hidden.
  ResizeRepaint RowHeightRepaint(int32_t row, int32_t before, int32_t after) const noexcept;
  ResizeRepaint ColWidthRepaint(uint16_t col, int32_t before, int32_t after) const noexcept;

  // Horizontal scroll-bar position of a column: the scrolling columns before it, counted from
  // FirstScrollCol().
  int32_t ColScrollPos(uint16_t col) const noexcept;

  const ViewFields& view() const noexcept { return v_; }
  const LayoutContext& context() const noexcept { return ctx_; }
  const RowSource& rows() const noexcept { return rows_; }
  ColumnSource& cols() const noexcept { return cols_; }

 private:
  uint16_t FirstLockedShown() const noexcept;
  uint16_t FirstScrollFrom(uint16_t col) const noexcept;  // first scrolling column at or after col
  uint16_t NextLockedShown(uint16_t col) const noexcept;
  uint16_t NextOrderCol(uint16_t col, uint16_t scrollStart) const noexcept;
  int32_t DataHeight() const noexcept { return v_.ClientHeight - v_.HeadingHeight; }

  ViewFields& v_;
  ColumnSource& cols_;
  const RowSource& rows_;
  LayoutContext ctx_;
};

}  // namespace lattice
