// The view's window layer: the layout of the current control over its record, and the repaint,
// scrolling and scroll-bar operations. Everything here works on the current control
// (frame/current.h).
//
// Index
//   RecordColumns, RecordRows, DcMeasurer - the layout's sources over the instance record
//   CurrentLayout                          - a Layout over the current control
//   layout                                 - RecomputeLayout (view/layout_win32.cpp)
//   repaint requests                       - InvalidateControl, RepaintAll, RedrawRow,
//                                            RedrawColumn, RedrawCell, RedrawColRange, bands
//                                            (view/scroll_repaint.cpp)
//   view moves                             - SetTopRow, SetLeftCol, ShowCell, ScrollByRow/Col
//                                            (view/scroll.cpp)
//   scroll bars                            - ranges and positions, WM_VSCROLL, WM_HSCROLL
//   drop-down grids and WM_SIZE steps      - DropDownGrid, WholeRowsSizeCorrection, LimitBottomRow
//                                            (view/scroll_dropdown.cpp)
//   painting                               - PaintControl, EraseBackground, DrawFocusMark,
//                                            PrintClient, RepaintForSystemChange
//                                            (view/paint_control.cpp)
//
// Call flow: a message changes a view field, asks CurrentLayout for positions, then goes through
// the repaint requests, which look at RedrawOn first and only mark RepaintPending while it is off.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/current.h"
#include "view/layout.h"
#include "view/styles.h"

namespace lattice {

class RecordColumns final : public ColumnSource {
 public:
  explicit RecordColumns(ColumnStorage& cs) noexcept : cs_(cs) {}
  uint16_t Count() const noexcept override;
  uint16_t Flags(uint16_t col) const noexcept override;
  int32_t Width(uint16_t col) const noexcept override;
  void SetWidth(uint16_t col, int32_t pixels) noexcept override;

 private:
  ColumnStorage& cs_;
};

class RecordRows final : public RowSource {
 public:
  RecordRows(const RowStorage& rows, bool isVirtual) noexcept : rows_(rows), virtual_(isVirtual) {}
  int32_t Count() const noexcept override;
  int32_t OwnHeight(int32_t row) const noexcept override;
  uint16_t ResizeMode(int32_t row) const noexcept override;
  bool Available(int32_t row) const noexcept override;

 private:
  const RowStorage& rows_;
  bool virtual_;
};

// GetTextMetrics of a font selected into a device context of the window.
class DcMeasurer final : public FontMeasurer {
 public:
  explicit DcMeasurer(HWND window) noexcept : window_(window) {}
  FontMetrics Measure(void* font) noexcept override;

 private:
  HWND window_;
};

// A Layout over the current control. Use it within one step: it must not live across a
// notification or any message sent to the control.
class CurrentLayout {
 public:
  CurrentLayout() noexcept;
  CurrentLayout(const CurrentLayout&) = delete;
  CurrentLayout& operator=(const CurrentLayout&) = delete;
  Layout* operator->() noexcept { return &layout_; }
  Layout& get() noexcept { return layout_; }

 private:
  InstanceRecord& rec_;
  RecordColumns cols_;
  RecordRows rows_;
  Layout layout_;
};

bool IsVirtualMode() noexcept;
// Virtual mode with an open-ended row count or record keys: the vertical bar is a fixed 0..100.
bool IsOpenEndedVirtual() noexcept;
uint16_t ColumnCount() noexcept;
int32_t RowCount() noexcept;

// ---- Layout: recompute headings, rows, visible columns and PageRows.
void RecomputeLayout() noexcept;

// ---- Repaint requests: all look at RedrawOn first and only mark RepaintPending while it is off.
void InvalidateControl() noexcept;
// Invalidates a strip without erasing (size changes).
void InvalidateStrip(const RECT& strip) noexcept;
// The whole client area, then the layout pass.
void RepaintAll(bool erase) noexcept;
// A row from x = 0 (with its label) or LabelWidth; LCERR_BADROW when it has no extent.
int32_t RedrawRow(int32_t row, bool withLabel, bool erase) noexcept;
// A column from y = 0 (with its heading) or HeadingHeight; LCERR_BADCOLUMN without extent.
int32_t RedrawColumn(uint16_t col, bool withHeading, bool erase) noexcept;
// The columns first..last (each band from y = 0, headings included).
void RedrawColRange(uint16_t first, uint16_t last, bool erase) noexcept;
// A cell with its right and lower grid line; CellRect's error.
int32_t RedrawCell(int32_t row, uint16_t col, bool erase) noexcept;
void ScrollRowBand(int32_t top, int32_t bottom, int32_t distance, bool withLabels, bool up) noexcept;
void ScrollColBand(int32_t left, int32_t right, int32_t distance, bool leftward) noexcept;
// The row-height and column-width repaints of the layout.
void RunResizeRepaint(const ResizeRepaint& plan, bool vertical) noexcept;

// ---- Scroll bars.
void UpdateVScrollRange(bool force) noexcept;
void UpdateHScrollRange(bool force) noexcept;
void SetVScrollPos(int32_t row, bool force) noexcept;
void SetHScrollPos(uint16_t col, bool force) noexcept;
LRESULT OnVScroll(WPARAM wParam) noexcept;
LRESULT OnHScroll(WPARAM wParam) noexcept;
LRESULT OnSetRedraw(HWND window, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT OnNcCalcSize(HWND window, WPARAM wParam, LPARAM lParam) noexcept;

// ---- View moves: 0 or LCERR_BADROW / LCERR_BADCOLUMN / LCERR_FAIL (hidden column) /
// LCERR_FETCHFAILED (virtual mode). forceBars refreshes the scroll ranges even when they are 0.
int32_t SetTopRow(int32_t row, bool forceBars) noexcept;
int32_t SetLeftCol(uint16_t col, bool forceBars) noexcept;
int32_t ShowCell(int32_t row, uint16_t col) noexcept;
void ShowCurrentCell() noexcept;
// One step up/down or left/right (drag selection).
void ScrollByRow(bool down) noexcept;
void ScrollByCol(bool right) noexcept;

// ---- Drop-down grids and the size steps of WM_SIZE.
int32_t SetDropDown(bool open) noexcept;
LRESULT IsDroppedDown() noexcept;
// Drop down to FullHeight (open) or close up (LCM_DROPDOWN).
void DropDownGrid(bool open) noexcept;
// Virtual mode: the whole-rows height correction of WM_SIZE; true when it resized the window and
// the message ends there.
bool WholeRowsSizeCorrection(int width, int height) noexcept;
// Virtual mode: BottomRow limited to TopRow + PageRows - 1 after a size change.
void LimitBottomRow() noexcept;

// ---- Painting.
// WM_PAINT with redraw on.
void PaintControl() noexcept;
// WM_ERASEBKGND.
LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) noexcept;
// Draws or removes the focus mark.
void DrawFocusMark(bool show) noexcept;
// WM_PRINTCLIENT: the whole client area into the given device context.
LRESULT PrintClient(HWND window, HDC dc) noexcept;
// WM_SYSCOLORCHANGE and WM_SETTINGCHANGE repaint everything.
void RepaintForSystemChange() noexcept;

// ---- Messages of the layout.
LRESULT OnSetFont(HFONT font, bool redraw) noexcept;
LRESULT OnGetFont() noexcept;
LRESULT GetColWidth(uint16_t col) noexcept;
LRESULT SetColWidth(uint16_t col, int32_t units) noexcept;
LRESULT GetCellRect(uint32_t selector, RECT* out) noexcept;
LRESULT GetMetric(uint32_t which) noexcept;
LRESULT GetDefRowHeight() noexcept;
LRESULT SetDefRowHeight(int32_t pixels) noexcept;
LRESULT GetRowHeight(uint32_t selector) noexcept;
LRESULT SetRowHeight(uint32_t selector, int32_t pixels) noexcept;
// The height of a resolved row (-4: the heading's set height) with the row-height repaint: 0 or
// LCERR_LOCKFAILED when the row has no record.
int32_t SetRowHeightOf(int32_t row, int32_t pixels) noexcept;
LRESULT GetRowResize(uint32_t selector) noexcept;
LRESULT SetRowResize(uint32_t selector, uint16_t mode) noexcept;
LRESULT GetVisRowCount() noexcept;
LRESULT GetVisColCount() noexcept;

// Resolves a row selector over the current control (heading row allowed when asked) and
// records it as used. 0 or the selector's error.
int32_t ResolveRow(uint32_t selector, bool headingAllowed, int32_t* row) noexcept;
// The slot of a row's attribute number inside its row record; null when the row has no record
// (in virtual mode: when the row, a key in keyed mode, is not in the row window).
RecordSlot AttrSlot(int32_t row) noexcept;
// The same slot inside a given row record (null for a null record).
RecordSlot AttrSlotIn(const RowStorage& rows, uint8_t* record) noexcept;
int32_t ResolveCell(uint32_t selector, bool headingAllowed, int32_t* row, uint16_t* col) noexcept;

// ---- Mouse: the first step of a button press or double click (hit test, context, the
// notification and the parent's veto); the rest is MouseButtonAfterHit (interaction/input.h).
LRESULT OnMouseButton(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

}  // namespace lattice
