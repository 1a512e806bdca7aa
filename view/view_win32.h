// The view's window layer: the layout of the current control over its record, and the repaint,
// scrolling and scroll-bar operations. Everything here works on the current control
// (frame/current.h).
//
// Index
//   RecordColumns, RecordRows, DcMeasurer - the layout's sources over the instance record
//   CurrentLayout                          - a Layout over the current control
//   repaint requests                       - RepaintAll, RedrawRow, RedrawColumn, RedrawCell, bands
//   view moves                             - SetTopRow, SetLeftCol, ShowCell, ScrollByRow/Col
//   scroll bars                            - ranges and positions, WM_VSCROLL, WM_HSCROLL
//
// Call flow: a message changes a view field, asks CurrentLayout for positions, then goes through
// the repaint requests, which look at RedrawOn first and only mark RepaintPending while it is off.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/current.h"
#include "frame/hooks.h"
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

// ---- Repaint requests: all look at RedrawOn first (RepaintAll, RedrawRow, RedrawColumn and
// RedrawCell: frame/hooks.h).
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

// ---- View moves (SetTopRow, SetLeftCol, ShowCell and the one-step scrolls: frame/hooks.h).
int32_t SetDropDown(bool open) noexcept;
LRESULT IsDroppedDown() noexcept;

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
// notification and the parent's veto); the rest is MouseButtonAfterHit (frame/hooks.h).
LRESULT OnMouseButton(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

}  // namespace lattice
