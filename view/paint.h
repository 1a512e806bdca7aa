// Painting of the grid: background, corner, headings and row labels as button faces, grid lines,
// data cells with their formatted text or check box, glyph buttons and the focus rectangle.
//
// Index
//   PaintScene        - everything a paint reads: layout numbers, columns, rows, styles, state
//   PaintHost         - what a paint asks of the control: row records, selection, owner draw
//   GridPainter       - PaintGrid and the painters, one object per paint
//   HeadingText       - the text of a column heading under the window style
//
// Call flow: the window layer (view/paint_control.cpp) runs the layout pass, fills a PaintScene
// from the current control and calls GridPainter::PaintGrid with the device context and the
// invalid rectangle. Every position comes from the Layout; no painter computes geometry itself.
//
// GDI objects: pens, fonts and glyph bitmaps are created during one paint, each once on first use
// (view/paint_tools.h), and deleted when the painter ends; only stock objects are used beyond
// that. Fills use the device context's stock brush.
#pragma once
#include <windows.h>

#include <cstdint>

#include "view/layout.h"
#include "view/paint_tools.h"

namespace lattice {

struct ColumnStorage;
struct RowStorage;
struct StyleStorage;
struct RowTables;

class PaintHost {
 public:
  enum class OwnerDrawAnswer { kNotDrawn, kDrawn, kGone };
  // The whole record of row `row` (prefix included), or null when it cannot be had.
  virtual const uint8_t* RowRecordOf(int32_t row) noexcept = 0;
  virtual bool RowSelected(int32_t row) noexcept = 0;
  virtual bool ColSelected(uint16_t col) noexcept = 0;
  // The notification row of a drawn row (the record's key in keyed virtual mode).
  virtual int32_t NotifyRowOf(int32_t row) noexcept = 0;
  // Stores the notification context and raises LCN_OWNERDRAW; kGone when the control lost its
  // record meanwhile or the parent changed it under the paint (the paint then stops).
  virtual OwnerDrawAnswer OwnerDraw(int32_t notifyRow, uint16_t col) noexcept = 0;
  // True when something sent out during the paint (a notification, the editor's own paint)
  // changed what the scene points into or what the paint's bounds were computed from.
  virtual bool Stale() noexcept = 0;

 protected:
  ~PaintHost() = default;
};

struct PaintScene {
  HWND window = nullptr;
  uint32_t style = 0;     // window style
  uint32_t extStyle = 0;  // LCXS_
  const Layout* layout = nullptr;  // with DesignMode set for the paint
  const ColumnStorage* columns = nullptr;
  const RowStorage* rows = nullptr;
  const StyleStorage* styles = nullptr;  // column-level tables, special places, default colours
  int32_t curRow = 0;
  uint16_t curCol = 0;
  uint32_t colSelectMode = 0;
  const char* nullText = "";
  bool checkPressed = false;       // a press on the current check-box cell is in progress
  HWND openEditor = nullptr;       // an in-place editor over the current cell
  HINSTANCE resources = nullptr;   // module holding the glyph bitmaps
  HPEN blackPen = nullptr;         // stock black pen
};

// The text of column `col`'s heading under the heading bits of `style` into out[LC_MAXHEADING].
void HeadingText(const ColumnStorage& cols, uint16_t col, uint32_t style, char* out) noexcept;

class GridPainter {
 public:
  GridPainter(const PaintScene& scene, PaintHost& host) noexcept;
  ~GridPainter() = default;
  GridPainter(const GridPainter&) = delete;
  GridPainter& operator=(const GridPainter&) = delete;

  // Steps 3 to 16 of the paint: fill, filler, headings, labels, grid lines, cells. The caller
  // has begun painting and refreshed the default colours; it draws the focus rectangle after.
  void PaintGrid(HDC dc, const RECT& invalid) noexcept;

  // 1 drawn (or handed off), 0 stop this row.
  int PaintCell(HDC dc, int32_t row, uint16_t col) noexcept;
  void PaintHeading(HDC dc, uint16_t col) noexcept;
  void PaintLabel(HDC dc, int32_t row) noexcept;
  void PaintCorner(HDC dc) noexcept;
  void PaintFiller(HDC dc, const RECT& invalid) noexcept;
  // flags: low byte justification (0 left, 1 centre, 2 right) + 4 (centred) or 8 (bottom);
  // high byte: further DrawText flags. `rect` right and bottom are the face's last pixel.
  void PaintFace(HDC dc, const RECT& rect, const char* text, uint32_t flags, bool pressed,
                 int32_t row, uint16_t col) noexcept;
  void PaintGlyphButton(HDC dc, bool pressed, RECT rect, const char* bitmap) noexcept;
  void PaintCheckBox(HDC dc, int32_t value, RECT rect, bool pressed, bool disabled) noexcept;
  void PaintEdge3D(HDC dc, const RECT& rect, bool pressed) noexcept;

  bool gone() const noexcept { return gone_; }

 private:
  void PaintBands(HDC dc, int32_t firstRow, int32_t lastRow, uint16_t firstCol, uint16_t lastCol) noexcept;
  uint32_t BackColor() const noexcept;
  uint32_t TextColor() const noexcept;
  void DrawGridLines(HDC dc, int32_t firstRow, int32_t lastRow, uint16_t firstCol,
                     uint16_t lastCol, bool startsLocked) noexcept;
  void Line(HDC dc, HPEN pen, int x0, int y0, int x1, int y1) noexcept;
  HPEN Pen(uint32_t color) noexcept;
  uint32_t GridPenColor(HDC dc) const noexcept;
  void Glyph(HDC dc, const RECT& inner, const char* name, bool pressed, bool fixedSourceY,
             uint32_t fore, uint32_t back, DWORD rop) noexcept;
  bool CellSelected(int32_t row, uint16_t col) noexcept;
  bool JoinRun(HDC dc, const char* text, const RECT& r, UINT flags, const void* font, int width) noexcept;
  void FlushText(HDC dc) noexcept;
  bool InPaintRange(uint16_t col, uint16_t last, bool& locked) const noexcept;

  const PaintScene& s_;
  PaintHost& host_;
  const Layout& l_;
  PaintTools tools_;
  TextRun run_;  // the cell texts of the row being painted, not yet drawn
  bool gone_ = false;
};

// The focus rectangle of the current cell: false without columns or when the cell has no
// rectangle (layout without DesignMode).
bool FocusRectOf(const PaintScene& scene, RECT& out) noexcept;
// Toggles the XOR focus rectangle of the current cell (layout without DesignMode).
void ToggleFocusRect(HDC dc, const PaintScene& scene, uint32_t textColor) noexcept;

// Messages of painting on the current control: LCM_SETGRIDCOLOR (full repaint), LCM_GETGRIDCOLOR,
// LCM_SETCELLVALIGN (stores wParam & 12, full repaint), LCM_GETCELLVALIGN.
LRESULT SetGridColor(uint32_t color) noexcept;
LRESULT GetGridColor() noexcept;
LRESULT SetCellVAlign(uint32_t align) noexcept;
LRESULT GetCellVAlign() noexcept;

// Fills a rectangle with a solid colour (no GDI object is created).
void FillSolid(HDC dc, const RECT& rect, COLORREF color) noexcept;

}  // namespace lattice
