// The painters of the grid (view/paint.h). Rectangles handed between painters keep the layout's
// convention: right and bottom are the last pixel of the row or column, the one the grid line or
// the face's black edge takes, so a fill of {left, top, right, bottom} leaves that pixel alone.
//
// PaintGrid: fill -> filler -> corner -> labels -> headings -> grid lines -> cells. The focus
// rectangle is the caller's (it is XOR-drawn and survives only outside the paint).
#include "view/paint.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "frame/win_raii.h"
#include "model/column_store.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "values/cell_text.h"
#include "view/hit_test.h"
#include "view/styles.h"

namespace lattice {

namespace {

constexpr int kGlyphSize = 11;
constexpr int kListButtonWidth = 13;
constexpr int kCheckBoxSize = 13;

// The text of a cell as the drawing calls take it: converted as DrawTextA converts (the ANSI
// code page), ASCII byte by byte.
struct WideText {
  static constexpr size_t kMax = 256;  // longer texts go to DrawTextA
  WCHAR text[kMax];
  int length = -1;  // -1: not convertible here
  WideText(const char* s, size_t n) noexcept {
    if (n >= kMax) return;
    size_t i = 0;
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) {
      text[i] = static_cast<WCHAR>(s[i]);
      ++i;
    }
    if (i == n) {
      length = static_cast<int>(n);
      return;
    }
    const int w = MultiByteToWideChar(CP_ACP, 0, s, static_cast<int>(n), text, static_cast<int>(kMax));
    if (w > 0) length = w;
  }
};

// The sum of the advances, when every character has its metrics.
bool SumAdvances(const CharMetrics* m, const WideText& wide, int* width) noexcept {
  if (m == nullptr || wide.length < 0) return false;
  int sum = 0;
  for (int i = 0; i < wide.length; ++i) {
    if (wide.text[i] > 255) return false;
    sum += m->advance[wide.text[i]];
  }
  *width = sum;
  return true;
}

// Measures what a cell shows through the selected font, as the text-drawing call measures it:
// from the font's advance widths when they are known, and remembers the last text measured
// whole so that drawing it needs no second measurement.
class CellMeasurer final : public TextMeasurer {
 public:
  CellMeasurer(HDC dc, const CharMetrics* metrics) noexcept : dc_(dc), metrics_(metrics) {}
  int TextWidth(const char* text, size_t n) noexcept override {
    const WideText wide(text, n);
    int width = 0;
    if (!SumAdvances(metrics_, wide, &width)) {
      SIZE size{0, 0};
      if (wide.length < 0 ? !GetTextExtentPoint32A(dc_, text, static_cast<int>(n), &size)
                          : !GetTextExtentPoint32W(dc_, wide.text, wide.length, &size)) {
        return 0;
      }
      width = size.cx;
    }
    if (n < sizeof last_) {
      std::memcpy(last_, text, n);
      lastLength_ = n;
      lastWidth_ = width;
    }
    return width;
  }
  // The width of `text` when it is the text measured last, else -1.
  int KnownWidth(const char* text) const noexcept {
    if (lastWidth_ < 0 || std::strlen(text) != lastLength_ || std::memcmp(text, last_, lastLength_) != 0) return -1;
    return lastWidth_;
  }

 private:
  HDC dc_;
  const CharMetrics* metrics_;
  char last_[64];
  size_t lastLength_ = 0;
  int lastWidth_ = -1;
};

// Text and background colours of a device context, put back at the end of the scope.
class ColorGuard {
 public:
  explicit ColorGuard(HDC dc) noexcept : dc_(dc), text_(GetTextColor(dc)), back_(GetBkColor(dc)) {}
  ~ColorGuard() {
    SetTextColor(dc_, text_);
    SetBkColor(dc_, back_);
  }
  ColorGuard(const ColorGuard&) = delete;
  ColorGuard& operator=(const ColorGuard&) = delete;

 private:
  HDC dc_;
  COLORREF text_, back_;
};

// Flags under which a text without line breaks is one line at the top of its rectangle, drawn
// by DrawLine exactly as DrawText draws it.
constexpr UINT kLineFlags = DT_CENTER | DT_RIGHT | DT_NOPREFIX;

bool IsOneLine(const char* text, UINT flags) noexcept {
  return (flags & ~kLineFlags) == 0 && std::strpbrk(text, "\r\n") == nullptr;
}

// The height DrawText gives the text: one line is the font's height (`lineHeight`, 0 when not
// known), more lines are measured.
int TextHeight(HDC dc, const char* text, RECT rect, UINT flags, int lineHeight) noexcept {
  if (lineHeight > 0 && text[0] != 0 && IsOneLine(text, flags)) return lineHeight;
  DrawTextA(dc, text, -1, &rect, flags | DT_CALCRECT);
  return rect.bottom - rect.top;
}

// Vertical placement: 4 centres the text in the rectangle, 8 puts it at the bottom; the two
// bits act one after the other, so 12 ends at the bottom.
void PlaceVertically(HDC dc, const char* text, RECT& rect, UINT flags, uint32_t align, int lineHeight) noexcept {
  if ((align & 12) == 0) return;
  const int height = TextHeight(dc, text, rect, flags, lineHeight);
  if ((align & 4) && rect.bottom - rect.top - height > 0) rect.top += (rect.bottom - rect.top - height) / 2;
  if ((align & 8) && rect.bottom - height > 0) rect.top = rect.bottom - height;
}

// DrawTextA(dc, text, -1, &rect, flags). One line under kLineFlags takes one ExtTextOut at the
// place DrawText puts it (left, centred or right at the top, clipped to the rectangle); `width`
// is the text's extent when already known (-1: measured when the placement needs it).
void DrawLine(HDC dc, const char* text, RECT rect, UINT flags, int width = -1) noexcept {
  if (text[0] == 0) return;
  const size_t n = std::strlen(text);
  const WideText wide(text, n);
  if (wide.length < 0 || !IsOneLine(text, flags)) {
    DrawTextA(dc, text, -1, &rect, flags);
    return;
  }
  int x = rect.left;
  if (flags & (DT_CENTER | DT_RIGHT)) {
    if (width < 0) {
      SIZE size{0, 0};
      GetTextExtentPoint32W(dc, wide.text, wide.length, &size);
      width = size.cx;
    }
    x = (flags & DT_CENTER) ? (rect.left + rect.right - width) / 2 : rect.right - width;
  }
  ExtTextOutW(dc, x, rect.top, ETO_CLIPPED, &rect, wide.text, static_cast<UINT>(wide.length), nullptr);
}

RECT ToRect(const GridRect& r) noexcept { return RECT{r.left, r.top, r.right, r.bottom}; }

bool Empty(const RECT& r) noexcept { return r.bottom - 1 < r.top || r.right - 1 < r.left; }

void Shrink(RECT& r, int by) noexcept {
  r.left += by;
  r.top += by;
  r.right -= by;
  r.bottom -= by;
}

}  // namespace

void FillSolid(HDC dc, const RECT& rect, COLORREF color) noexcept {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const COLORREF previous = SetDCBrushColor(dc, color);
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc, previous);
}

void HeadingText(const ColumnStorage& cols, uint16_t col, uint32_t style, char* out) noexcept {
  ColumnHeadingAsShown(cols, col, style, out);
}

GridPainter::GridPainter(const PaintScene& scene, PaintHost& host) noexcept
    : s_(scene), host_(host), l_(*scene.layout), tools_(scene.resources, scene.blackPen) {}

uint32_t GridPainter::BackColor() const noexcept { return s_.styles->defaults.crBack; }
uint32_t GridPainter::TextColor() const noexcept { return s_.styles->defaults.crText; }

HPEN GridPainter::Pen(uint32_t color) noexcept { return tools_.Pen(color); }

void GridPainter::Line(HDC dc, HPEN pen, int x0, int y0, int x1, int y1) noexcept {
  SelectGuard select(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

uint32_t GridPainter::GridPenColor(HDC dc) const noexcept {
  const uint32_t grid = l_.view().GridColor;
  if (grid != 0) return grid == BackColor() ? 0 : grid;
  const uint32_t face = GetSysColor(COLOR_BTNFACE);
  const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  return bits >= 2 && face != BackColor() ? face : 0;
}

bool GridPainter::CellSelected(int32_t row, uint16_t col) noexcept {
  if (s_.colSelectMode && (s_.style & (LCS_COLSELECT | LCS_MULTICOL))) return host_.ColSelected(col);
  if ((s_.style & (LCS_ROWSELECT | LCS_MULTIROW)) && !l_.view().Collapsed) return host_.RowSelected(row);
  return false;
}

// Column walk of steps 12 and 16: true while `col` is still to be painted.
bool GridPainter::InPaintRange(uint16_t col, uint16_t last, bool& locked) const noexcept {
  if (col == kNoCol || !l_.ColExists(col)) return false;
  if (locked) {
    if (l_.ColLocked(col)) return true;
    locked = false;  // left the locked group: continue with the scrolling columns up to last
  }
  if (l_.ColLocked(last)) return l_.ColLocked(col) && col <= last;
  return !l_.ColLocked(col) && col <= last;
}

void GridPainter::PaintGrid(HDC dc, const RECT& invalid) noexcept {
  const ViewFields& v = l_.view();
  const auto* cols = s_.columns;
  // 3. Background.
  FillSolid(dc, invalid, BackColor());
  tools_.BeginFonts(dc, static_cast<HFONT>(v.Font));
  // 5-6. Filler (RightCol and BottomRow are fresh from the layout pass).
  PaintFiller(dc, invalid);
  if (gone_) return;
  // 7. The cells the invalid rectangle touches.
  // A hit area starts one pixel past the painted cell's first pixel (a border pixel counts for the
  // row or column that ends there), so the first painted pixel is looked up one pixel further in:
  // otherwise a strip that starts at a row's first pixel would repaint the row above it too.
  const int firstX = invalid.left + 1 < invalid.right ? invalid.left + 1 : invalid.left;
  const int firstY = invalid.top + 1 < invalid.bottom ? invalid.top + 1 : invalid.top;
  HitResult first = HitTest(l_, firstX, firstY);
  if (first.zone == LCHT_NOWHERE) return;
  HitResult last = HitTest(l_, invalid.right - 1, invalid.bottom - 1);
  if (last.zone == LCHT_NOWHERE) {
    // Pull the point back to the last row that reaches the bottom and to RightCol.
    int32_t row = v.TopRow;
    if (l_.rows().Count() == 0) {
      row = v.PageRows;
    } else {
      int32_t y = v.HeadingHeight;
      while (y + l_.RowHeightOf(row) < v.ClientHeight && row - v.TopRow < 0x7FFFFFF) {
        y += l_.RowHeightOf(row);
        ++row;
      }
    }
    const uint16_t col = cols->count > 0 ? v.RightCol : static_cast<uint16_t>(LC_LABELCOL);
    GridRect cell;
    int x = invalid.right - 1;
    int y = invalid.bottom - 1;
    if (l_.CellRect(row, col, false, cell) == 0) {
      if (x > cell.right) x = cell.right;
      if (y > cell.bottom) y = cell.bottom;
      last = HitTest(l_, x, y);
    }
    if (last.zone == LCHT_NOWHERE) {
      last.row = row;
      last.col = col;
    }
  }
  const int32_t firstRow = first.row, lastRow = last.row;
  const uint16_t firstCol = first.col, lastCol = last.col;
  // 8. Transparent text over the control's font.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = GetTextColor(dc);
  tools_.UseFont(nullptr);
  PaintBands(dc, firstRow, lastRow, firstCol, lastCol);
  FlushText(dc);  // also what a paint stopped early had gathered
  tools_.EndFonts();
  SetTextColor(dc, oldText);
  SetBkMode(dc, oldMode);
}

// Steps 9 to 16 over the bands the invalid rectangle touches. Every face and cell may notify the
// parent; once the host reports the scene gone or changed nothing more of it is read.
void GridPainter::PaintBands(HDC dc, int32_t firstRow, int32_t lastRow, uint16_t firstCol,
                             uint16_t lastCol) noexcept {
  // 9.
  if (firstRow == LC_HEADINGROW && firstCol == LC_LABELCOL) PaintCorner(dc);
  if (gone_) return;
  const ViewFields& v = l_.view();
  const auto* cols = s_.columns;
  // 10.
  const bool headings = firstRow == LC_HEADINGROW && cols->count > 0;
  if (firstRow == LC_HEADINGROW) firstRow = v.TopRow;
  const bool labels = firstCol == LC_LABELCOL;
  if (labels) firstCol = l_.FirstShownCol();
  const bool cells = lastRow != LC_HEADINGROW && lastCol != LC_LABELCOL;
  if (lastRow == LC_HEADINGROW) lastRow = firstRow;
  if (lastCol == LC_LABELCOL) lastCol = firstCol;
  // 11.
  if (labels) {
    // Row numbers run up to INT32_MAX in virtual mode: the walks count in 64 bits.
    for (int64_t r = firstRow; r <= lastRow && !gone_; ++r) PaintLabel(dc, static_cast<int32_t>(r));
  }
  if (gone_) return;
  // 12.
  const bool startsLocked = l_.ColLocked(firstCol) && !l_.ColLocked(lastCol);
  if (headings) {
    bool locked = startsLocked;
    // The step to the next column reads the columns: it is not taken once the scene is gone.
    for (uint16_t c = firstCol; !gone_ && InPaintRange(c, lastCol, locked); c = l_.NextShownCol(c)) {
      PaintHeading(dc, c);
      if (gone_) return;
    }
  }
  // 13-16.
  if (cells && !gone_ && cols->count > 0) {
    if (s_.style & (LCS_HGRID | LCS_VGRID)) DrawGridLines(dc, firstRow, lastRow, firstCol, lastCol, startsLocked);
    SetTextColor(dc, TextColor());
    // Virtual mode: the rows of the row window, TopRow to BottomRow.
    const int32_t rowCount = (s_.style & LCS_VIRTUALMEM) ? v.BottomRow + 1
                                                         : static_cast<int32_t>(s_.rows->count);
    for (int64_t r = firstRow; r <= lastRow && r < rowCount && !gone_; ++r) {
      bool locked = startsLocked;
      for (uint16_t c = firstCol; !gone_ && InPaintRange(c, lastCol, locked); c = l_.NextShownCol(c)) {
        if (PaintCell(dc, static_cast<int32_t>(r), c) == 0 || gone_) break;
      }
    }
    FlushText(dc);
  }
}

void GridPainter::DrawGridLines(HDC dc, int32_t firstRow, int32_t lastRow, uint16_t firstCol,
                                uint16_t lastCol, bool startsLocked) noexcept {
  Extent top, bottom, left, right;
  if (!l_.RowExtent(firstRow, top) || !l_.RowExtent(lastRow, bottom)) return;
  if (!l_.ColExtent(firstCol, left) || !l_.ColExtent(lastCol, right)) return;
  HPEN grid = Pen(GridPenColor(dc));
  if (s_.style & LCS_HGRID) {
    int y = top.first - 1;
    for (int64_t r = firstRow; r <= lastRow; ++r) {
      y += l_.RowHeightOf(static_cast<int32_t>(r));
      Line(dc, grid, left.first, y, right.last + 1, y);
    }
  }
  if (s_.style & LCS_VGRID) {
    int x = left.first - 1;
    bool locked = startsLocked;
    for (uint16_t c = firstCol; InPaintRange(c, lastCol, locked); c = l_.NextShownCol(c)) {
      x += l_.ColWidth(c);
      const uint16_t next = l_.NextShownCol(c);
      const bool divider = l_.ColLocked(c) && next != kNoCol && l_.ColScrolling(next);
      Line(dc, divider ? s_.blackPen : grid, x, top.first, x, bottom.last + 1);
    }
  }
}

void GridPainter::PaintFiller(HDC dc, const RECT& invalid) noexcept {
  const ViewFields& v = l_.view();
  Extent right;
  int x;  // one past the right edge of RightCol
  if (s_.columns->count == 0) {
    x = v.LabelWidth;
  } else if (l_.ColExtent(v.RightCol, right)) {
    x = right.last + 1;
  } else {
    x = v.TotalWidth;
  }
  if (x >= v.ClientWidth) return;
  if (s_.style & LCS_HGRID) {
    const int left = x > invalid.left ? x : static_cast<int>(invalid.left);
    const int end = v.ClientWidth < invalid.right ? v.ClientWidth : static_cast<int>(invalid.right);
    if (left < end) {
      HPEN grid = Pen(GridPenColor(dc));
      int y = v.HeadingHeight - 1;
      for (int64_t r = v.TopRow; y < v.ClientHeight && y < invalid.bottom; ++r) {
        y += l_.RowHeightOf(static_cast<int32_t>(r));
        if (y >= invalid.top && y < invalid.bottom && y < v.ClientHeight) Line(dc, grid, left, y, end, y);
      }
    }
  }
  if (l_.HeadingsShown() && v.HeadingHeight > 0) {
    const RECT face{x, 0, v.ClientWidth + 4, v.HeadingHeight - 1};
    PaintFace(dc, face, "", 5, false, LC_HEADINGROW, static_cast<uint16_t>(s_.columns->count + 1));
  }
}

void GridPainter::PaintCorner(HDC dc) noexcept {
  GridRect r;
  if (l_.CellRect(LC_HEADINGROW, LC_LABELCOL, false, r) != 0) return;
  PaintFace(dc, ToRect(r), "", 5, false, LC_HEADINGROW, LC_LABELCOL);
}

void GridPainter::PaintHeading(HDC dc, uint16_t col) noexcept {
  const ColumnRecord* rec = ColumnAt(*s_.columns, col);
  GridRect r;
  if (rec == nullptr || l_.CellRect(LC_HEADINGROW, col, false, r) != 0) return;
  char text[LC_MAXHEADING];
  HeadingText(*s_.columns, col, s_.style, text);
  const uint32_t justify = (rec->style & LCCS_HEADCENTER) ? 1 : (rec->style & LCCS_HEADRIGHT) ? 2 : 0;
  PaintFace(dc, ToRect(r), text, justify | 4, host_.ColSelected(col), LC_HEADINGROW, col);
}

void GridPainter::PaintLabel(HDC dc, int32_t row) noexcept {
  GridRect r;
  if (l_.CellRect(row, LC_LABELCOL, false, r) != 0) return;
  const uint16_t flags = l_.view().LabelColFlags;
  const uint32_t justify = (flags & 0x80) ? 2 : (flags & 0x40) ? 1 : 0;
  const uint32_t faceFlags = justify | (l_.view().VAlign & 12);
  // Rows past the end (and, in virtual mode, rows the row window does not hold) have no record.
  const uint8_t* record = host_.RowRecordOf(row);
  if (record == nullptr) {
    PaintFace(dc, ToRect(r), "", faceFlags, false, row, LC_LABELCOL);
    return;
  }
  char number[16];
  const char* text = "";
  const char* own = RowLabelOf(s_.rows->tables, RecordAttributeNumber(*s_.rows, record));
  if (own != nullptr) {
    text = own;
  } else if (s_.style & LCS_ROWNUMBERS) {
    std::snprintf(number, sizeof number, "%ld", static_cast<long>(row) + 1);
    text = number;
  }
  PaintFace(dc, ToRect(r), text, faceFlags, host_.RowSelected(row), row, LC_LABELCOL);
}

void GridPainter::PaintFace(HDC dc, const RECT& rect, const char* text, uint32_t flags, bool pressed,
                            int32_t row, uint16_t col) noexcept {
  // 1. Owner draw.
  const int32_t notifyRow = row >= 0 ? host_.NotifyRowOf(row) : row;
  if (s_.extStyle & LCXS_OWNERDRAW) {
    FlushText(dc);  // the parent draws after what was painted before
    const auto answer = host_.OwnerDraw(notifyRow, col);
    if (answer == PaintHost::OwnerDrawAnswer::kGone) gone_ = true;
    if (answer != PaintHost::OwnerDrawAnswer::kNotDrawn) return;
  }
  // 2. Black right and bottom edges on the face's last pixel column and row.
  Line(dc, s_.blackPen, rect.right, rect.top, rect.right, rect.bottom + 1);
  Line(dc, s_.blackPen, rect.right, rect.bottom, rect.left - 1, rect.bottom);
  // 3. The current row's label: the arrow.
  if (col == LC_LABELCOL && row == s_.curRow && l_.rows().Count() > 0) {
    PaintGlyphButton(dc, pressed, rect, "ArrowButton");
    return;
  }
  // 4. Colours from the face's own set, then its kind's default set.
  const StyleStorage& styles = *s_.styles;
  const RowTables& tables = s_.rows->tables;
  FaceKind kind = FaceKind::kColumnHeading;
  uint32_t number = 0;
  if (col == LC_LABELCOL) {
    kind = row == LC_HEADINGROW ? FaceKind::kCorner : FaceKind::kRowLabel;
    if (kind == FaceKind::kRowLabel && row >= 0) number = RecordAttributeNumber(*s_.rows, host_.RowRecordOf(row));
  }
  const ColumnRecord* column = kind == FaceKind::kColumnHeading ? ColumnAt(*s_.columns, col) : nullptr;
  const FaceColors colors = FaceColorsOf(styles, tables, kind, column != nullptr ? column->headingColors : number, pressed);
  const uint32_t textColor = colors.text == LCCOLOR_NOTSET ? GetSysColor(COLOR_BTNTEXT) : colors.text;
  const uint32_t backColor = colors.back == LCCOLOR_NOTSET ? GetSysColor(COLOR_BTNFACE) : colors.back;
  ColorGuard restore(dc);
  FillSolid(dc, rect, backColor);
  PaintEdge3D(dc, rect, pressed);
  if (text == nullptr || text[0] == 0) return;
  // 5. Text rectangle.
  RECT box{rect.left + 2, rect.top, rect.right - 3, rect.bottom};
  if (pressed) OffsetRect(&box, 1, 1);
  // 6. Font.
  const FontRecord* font = FaceFontOf(styles, tables, kind, column != nullptr ? column->headingFont : number);
  if (!run_.SameFont(font)) FlushText(dc);  // the run is drawn in the font it was measured in
  tools_.UseFont(font);
  // 7-8.
  const UINT drawFlags = (flags & 3) | (flags & 0xFF00) | DT_NOPREFIX;
  PlaceVertically(dc, text, box, drawFlags, flags, (flags & 12) ? tools_.LineHeight() : 0);
  SetTextColor(dc, textColor);
  if (!JoinRun(dc, text, box, drawFlags, font, -1)) DrawLine(dc, text, box, drawFlags);
}

void GridPainter::PaintEdge3D(HDC dc, const RECT& r, bool pressed) noexcept {
  HPEN shadow = Pen(GetSysColor(COLOR_BTNSHADOW));
  HPEN light = Pen(GetSysColor(COLOR_BTNHIGHLIGHT));
  SelectGuard keep(dc, GetStockObject(BLACK_PEN));
  if (!pressed) {
    SelectObject(dc, light);
    MoveToEx(dc, r.right - 1, r.top, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.left, r.bottom - 1);
    SelectObject(dc, shadow);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.right - 1, r.top);
  } else {
    SelectObject(dc, shadow);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, light);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
  }
}

// Copies an 11 x 11 glyph into `inner` (w = right - left, h = bottom - top pixels): glyph pixels
// in `fore`, the rest in `back`, centred, one pixel right and down when pressed.
void GridPainter::Glyph(HDC dc, const RECT& inner, const char* name, bool pressed, bool fixedSourceY,
                        uint32_t fore, uint32_t back, DWORD rop) noexcept {
  const int w = inner.right - inner.left;
  const int h = inner.bottom - inner.top;
  if (w <= 0 || h <= 0) return;
  HDC source = tools_.GlyphSource(dc, name);
  if (source == nullptr) return;
  const int width = w < 10 ? w : 10;
  const int height = h < 10 ? h : 10;
  int sx = w <= 9 ? (kGlyphSize - w) / 2 : 1;
  int sy = 1;
  if (!fixedSourceY && pressed) {
    sx -= 1;
    sy = 0;
  }
  const int dx = inner.left + (w > 9 ? (w - 9) / 2 : 0);
  const int dy = inner.top + (h > 9 ? (h - 9) / 2 : 0);
  ColorGuard restore(dc);
  SetTextColor(dc, fore);
  SetBkColor(dc, back);
  BitBlt(dc, dx, dy, width, height, source, sx, sy, rop);
}

void GridPainter::PaintGlyphButton(HDC dc, bool pressed, RECT r, const char* bitmap) noexcept {
  if (std::strcmp(bitmap, "ArrowButton") != 0) {
    r.top += 1;
    r.bottom -= 1;
    if (!Empty(r)) {
      // One-pixel black frame.
      HPEN black = s_.blackPen;
      SelectGuard pen(dc, black);
      SelectGuard brush(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
    Shrink(r, 1);
  }
  if (Empty(r)) return;
  FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  PaintEdge3D(dc, r, pressed);
  Shrink(r, 1);
  if (Empty(r)) return;
  Glyph(dc, r, bitmap, pressed, false, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE), SRCCOPY);
}

void GridPainter::PaintCheckBox(HDC dc, int32_t value, RECT r, bool pressed, bool disabled) noexcept {
  // 1. A 13 x 13 box centred in the cell, or the full width or height when smaller.
  if (r.right - r.left >= kCheckBoxSize + 1) {
    r.left += (r.right - r.left - kCheckBoxSize) / 2;
    r.right = r.left + kCheckBoxSize;
  }
  if (r.bottom - r.top >= kCheckBoxSize + 1) {
    r.top += (r.bottom - r.top - kCheckBoxSize) / 2;
    r.bottom = r.top + kCheckBoxSize;
  }
  // 2.
  if (r.bottom - 2 < r.top || r.right - 1 < r.left) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  SelectGuard keep(dc, GetStockObject(BLACK_PEN));
  // 3. Outer sunken edge.
  SelectObject(dc, Pen(GetSysColor(COLOR_BTNSHADOW)));
  MoveToEx(dc, r.left, r.bottom - 2, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, Pen(GetSysColor(COLOR_BTNHIGHLIGHT)));
  MoveToEx(dc, r.right - 1, r.top + 1, nullptr);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  Shrink(r, 1);
  if (Empty(r)) return;
  // 4. Inner edge.
  SelectObject(dc, s_.blackPen);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, Pen(face));
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  Shrink(r, 1);
  if (Empty(r)) return;
  // 5.
  const COLORREF inside = pressed || disabled ? face : GetSysColor(COLOR_WINDOW);
  FillSolid(dc, r, inside);
  // 6-9.
  if (value == 0) return;
  if (disabled) {
    Glyph(dc, r, "Check0Button", false, true, RGB(0, 0, 0), face, SRCCOPY);
    Glyph(dc, r, "Check1Button", false, true, GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0, 0, 0), SRCPAINT);
    Glyph(dc, r, "CheckButton", false, true, GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0), SRCPAINT);
  } else {
    Glyph(dc, r, "CheckButton", false, true, GetSysColor(COLOR_WINDOWTEXT), inside, SRCCOPY);
  }
}

void GridPainter::FlushText(HDC dc) noexcept { run_.Flush(dc); }

// A cell's one-line text joins the row's run when its ink stays inside its rectangle (see
// TextRun); it is placed as DrawLine places it.
bool GridPainter::JoinRun(HDC dc, const char* text, const RECT& r, UINT flags, const void* font,
                          int width) noexcept {
  if (text[0] == 0 || !IsOneLine(text, flags) || r.right <= r.left || r.bottom <= r.top) return false;
  const CharMetrics* m = tools_.Metrics();
  const WideText wide(text, std::strlen(text));
  if (m == nullptr || wide.length <= 0 || wide.length > TextRun::kMax) return false;
  int sum = 0;
  if (!SumAdvances(m, wide, &sum)) return false;
  if (width < 0) width = sum;
  int x = r.left;
  if (flags & (DT_CENTER | DT_RIGHT)) x = (flags & DT_CENTER) ? (r.left + r.right - width) / 2 : r.right - width;
  int pen = x;
  for (int i = 0; i < wide.length; ++i) {
    const WCHAR c = wide.text[i];
    if (pen + m->inkLeft[c] < r.left || pen + m->inkRight[c] > r.right) return false;
    pen += m->advance[c];
  }
  const COLORREF color = GetTextColor(dc);
  const int lineHeight = tools_.LineHeight();
  const bool contained = lineHeight > 0 && lineHeight <= r.bottom - r.top;
  if (!run_.Joins(font, color, r, wide.length, contained)) FlushText(dc);
  run_.Add(font, color, r, contained, x, wide.text, wide.length, *m);
  return true;
}

int GridPainter::PaintCell(HDC dc, int32_t row, uint16_t col) noexcept {
  const ColumnRecord* column = ColumnAt(*s_.columns, col);
  if (column == nullptr) return 0;
  const bool checkBox = column->type == LCT_CHECKBOX;
  const bool current = row == s_.curRow && col == s_.curCol;
  // 1. The open editor draws itself over the current cell.
  bool pressed = false;
  if (current) {
    if (!checkBox && s_.openEditor != nullptr) {
      FlushText(dc);
      SendMessageA(s_.openEditor, WM_PAINT, 0, 0);
      if (host_.Stale()) {
        gone_ = true;
        return 0;
      }
      return 1;
    }
    pressed = checkBox && s_.checkPressed;
  }
  // 2. Owner draw.
  if (s_.extStyle & LCXS_OWNERDRAW) {
    FlushText(dc);  // the parent draws after what was painted before
    const auto answer = host_.OwnerDraw(host_.NotifyRowOf(row), col);
    if (answer == PaintHost::OwnerDrawAnswer::kGone) {
      gone_ = true;
      return 0;
    }
    if (answer == PaintHost::OwnerDrawAnswer::kDrawn) return 1;
  }
  // 3. Rectangle; cells meet where no grid line is drawn.
  GridRect cell;
  if (l_.CellRect(row, col, false, cell) != 0) return 0;
  RECT r = ToRect(cell);
  if (!(s_.style & LCS_HGRID)) r.bottom += 1;
  if (!(s_.style & LCS_VGRID)) r.right += 1;
  // 7. The row record.
  const uint8_t* record = host_.RowRecordOf(row);
  if (record == nullptr) return 0;
  const StyleStorage& styles = *s_.styles;
  const RowTables& tables = s_.rows->tables;
  CellStyleQuery q;
  q.col = col;
  q.rowAttr = RecordAttributeNumber(*s_.rows, record);
  q.current = current;
  q.columnColors = column->colors;
  q.columnFont = column->font;
  // 4-5. Selection and background.
  const bool selected = CellSelected(row, col);
  const COLORREF oldText = GetTextColor(dc);
  bool coloured = false;
  if (checkBox && !HasOwnColors(styles, tables, q)) {
    FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  } else if (selected || AnyColorTables(styles, tables)) {
    SetTextColor(dc, TextColorOf(styles, tables, q, selected));
    FillSolid(dc, r, BackColorOf(styles, tables, q, selected));
    coloured = true;
  }
  // 6, 8. Text.
  const int width = r.right - r.left - 2;
  const uint8_t* field = record + column->offset;  // offsets count from the record start
  char text[LC_TEXTBUFFER];
  text[0] = 0;
  const CellStyleRecord* flags = CellRecord(tables, FindCellStyle(tables, q.rowAttr, col));
  const bool showNull = s_.nullText != nullptr && s_.nullText[0] != 0 && flags != nullptr &&
                        (flags->flags & LCCF_NULL) != 0;
  // 9. Font.
  const FontRecord* font = FontOf(styles, tables, q);
  if (!run_.SameFont(font)) FlushText(dc);  // the run is drawn in the font it was measured in
  tools_.UseFont(font);
  if (checkBox) {
    // 10.
    int32_t value = 0;
    std::memcpy(&value, field, sizeof value);
    const bool editable = IsColumnEditable(*s_.columns, col, s_.style);
    PaintCheckBox(dc, value, r, pressed, !editable);
  } else {
    // 11.
    CellMeasurer measurer(dc, tools_.Metrics());
    if (showNull) {
      std::snprintf(text, sizeof text, "%s", s_.nullText);
    } else {
      FormatCellText(&measurer, text, sizeof text, ColumnTextOf(*s_.columns, col, ColumnText::Picture),
                     field, column->type, column->length, width, '#');
    }
    const uint16_t just = column->style & (LCCS_CENTER | LCCS_RIGHT);
    UINT flags = (l_.view().VAlign & 12) | DT_NOPREFIX |
                 (just == LCCS_CENTER ? DT_CENTER : just == LCCS_RIGHT ? DT_RIGHT : DT_LEFT);
    const char* list = ColumnListOf(*s_.columns, col);
    if (list != nullptr && list[0] != 0) {
      r.right += 1;
      RECT button{r.right - kListButtonWidth > r.left ? r.right - kListButtonWidth : r.left, r.top - 1,
                  r.right, r.bottom + 1};
      PaintGlyphButton(dc, false, button, "ComboBoxButton");
      r.right -= kListButtonWidth;
    }
    flags &= ~static_cast<UINT>(12);  // the vertical placement is done here, not by DrawText
    PlaceVertically(dc, text, r, flags, l_.view().VAlign, (l_.view().VAlign & 12) ? tools_.LineHeight() : 0);
    int known = measurer.KnownWidth(text);
    if (!JoinRun(dc, text, r, flags, font, known)) DrawLine(dc, text, r, flags, known);
  }
  // 12.
  if (coloured) SetTextColor(dc, oldText);
  return 1;
}

bool FocusRectOf(const PaintScene& scene, RECT& out) noexcept {
  if (scene.columns == nullptr || scene.columns->count == 0) return false;
  GridRect cell;
  if (scene.layout->CellRect(scene.curRow, scene.curCol, false, cell) != 0) return false;
  out = ToRect(cell);
  if (!(scene.style & LCS_VGRID)) out.right += 1;
  return true;
}

void ToggleFocusRect(HDC dc, const PaintScene& scene, uint32_t textColor) noexcept {
  RECT r;
  if (!FocusRectOf(scene, r)) return;
  const COLORREF old = SetTextColor(dc, textColor);
  DrawFocusRect(dc, &r);
  SetTextColor(dc, old);
}

}  // namespace lattice
