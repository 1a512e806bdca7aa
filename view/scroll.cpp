// Moving the view: the top row, the left column, bringing a cell into view, one-step scrolling,
// the control's own scroll bars (WM_VSCROLL, WM_HSCROLL) and their ranges and positions.
//
// Vertical positions are rows divided by VScrollScale, so that row counts beyond the 32,767
// positions of a scroll bar still reach the last top row. The two range guards are library-wide:
// setting a range may show or hide a bar, and the size messages that follow must not set ranges
// again.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "editing/editing.h"
#include "frame/control.h"
#include "frame/current.h"
#include "interaction/current_cell.h"
#include "lattice.h"
#include "model/virtual_messages.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

bool g_vRangeAllowed = true;
bool g_hRangeAllowed = true;

constexpr int32_t kScaleLimit = 32767;

int32_t LastRow() noexcept { return RowCount() - 1; }

// The largest top row: the one that shows the last row at the bottom, or the top row when it is
// further down already.
int32_t MaxTopRow() noexcept {
  if (RowCount() == 0) return 0;
  return std::max(CurrentLayout()->TopRowFor(LastRow()), Cur()->view.TopRow);
}

// The row of a thumb position, and the position of a row.
int32_t RowOfPosition(int32_t pos) noexcept {
  const double row = static_cast<double>(Cur()->VScrollScale) * pos;
  // The refined scale makes the last position land on the largest top row; rounding the float
  // product to the nearest thousandth keeps it from falling one row short.
  return static_cast<int32_t>(std::floor(row + 1e-3));
}

int32_t PositionOfRow(int32_t row) noexcept {
  const float scale = Cur()->VScrollScale;
  if (scale <= 1.0f) return row;
  return static_cast<int32_t>(std::floor(row / static_cast<double>(scale) + 1e-3));
}

// Sets a thumb position and redraws the bar only when the thumb lands on other pixels. With
// thousands of rows a one-row scroll moves the thumb by less than a pixel, and drawing a scroll
// bar costs several times what moving the rows does. The bar looks exactly as if it had been
// redrawn: only the position decides where the thumb is drawn.
void MoveThumb(HWND window, int bar, int pos) noexcept {
  const LONG object = bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL;
  SCROLLBARINFO before = {};
  before.cbSize = sizeof before;
  const int old = GetScrollPos(window, bar);
  if (!GetScrollBarInfo(window, object, &before)) {
    SetScrollPos(window, bar, pos, TRUE);
    return;
  }
  SetScrollPos(window, bar, pos, FALSE);
  SCROLLBARINFO after = {};
  after.cbSize = sizeof after;
  const bool same = GetScrollBarInfo(window, object, &after) && after.xyThumbTop == before.xyThumbTop &&
                    after.xyThumbBottom == before.xyThumbBottom && EqualRect(&after.rcScrollBar, &before.rcScrollBar);
  if (same) return;
  SetScrollPos(window, bar, old, FALSE);
  SetScrollPos(window, bar, pos, TRUE);
}

// The window whose range of `bar` may be set now, or null. With drawing off the ranges are left
// to the pending repaint.
HWND RangeWindow(bool allowed, int bar) noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr || !allowed) return nullptr;
  if (!rec->view.RedrawOn) {
    rec->view.RepaintPending = 1;
    return nullptr;
  }
  const uint32_t has = bar == SB_VERT ? rec->view.HasVScroll : rec->view.HasHScroll;
  return has != 0 ? g_current.window : nullptr;
}

// Sets a range with the guard down, so that the size messages a showing or hiding bar sends do
// not set ranges again.
void SetRangeGuarded(bool& allowed, int bar, int32_t max) noexcept {
  allowed = false;
  SetScrollRange(g_current.window, bar, 0, max, TRUE);
  allowed = true;
}

int32_t CurrentMax(int bar) noexcept {
  int low = 0, high = 0;
  GetScrollRange(g_current.window, bar, &low, &high);
  return high;
}

// Virtual mode: the data area keeps whole default rows when a bar appears or disappears.
void WholeRowsAfterBar(int32_t before, bool disappeared) noexcept {
  InstanceRecord* rec = Cur();
  if (!IsVirtualMode() || rec == nullptr) return;
  RECT client = {};
  GetClientRect(g_current.window, &client);
  const int32_t delta = before - client.bottom;
  if (delta == 0) return;
  int32_t grow = 0;
  if (rec->view.HeadingHeightSet != 0) {
    // A bar that took more than half a row costs one row, which the window gets back. A bar
    // that disappeared leaves a taller client area (delta < 0), which the size step has
    // already cut to whole rows: growing it again would add a row with every appearance.
    const int32_t half = rec->view.RowHeight / 2;
    if (delta > half || (disappeared && delta == half)) grow = rec->view.RowHeight;
  } else {
    grow = delta;  // the client area gets its height back
  }
  if (grow == 0) return;
  HWND window = g_current.window;
  RECT r = {};
  GetWindowRect(window, &r);
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + grow,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// ---- Ranges and positions

void UpdateHScrollRange(bool force) noexcept {
  HWND window = RangeWindow(g_hRangeAllowed, SB_HORZ);
  if (window == nullptr) return;
  InstanceRecord* rec = Cur();
  const int32_t current = CurrentMax(SB_HORZ);
  if (rec->view.Collapsed) {
    if (current != 0) SetRangeGuarded(g_hRangeAllowed, SB_HORZ, 0);
    return;
  }
  int32_t max = 0;
  {
    CurrentLayout layout;
    const uint16_t last = layout->LastScrollCol();
    if (last != kNoCol) {
      const uint16_t maxLeft = layout->LeftColFor(last);
      uint16_t left = rec->view.LeftCol;
      if (maxLeft != kNoCol && maxLeft > left) left = maxLeft;
      max = layout->ColScrollPos(left);
    }
  }
  if ((force || max != 0) && max != current) {
    RECT client = {};
    GetClientRect(window, &client);
    SetRangeGuarded(g_hRangeAllowed, SB_HORZ, max);
    if (current == 0 || max == 0) WholeRowsAfterBar(client.bottom, max == 0);
  }
}

void UpdateVScrollRange(bool force) noexcept {
  HWND window = RangeWindow(g_vRangeAllowed, SB_VERT);
  if (window == nullptr) return;
  InstanceRecord* rec = Cur();
  const int32_t current = CurrentMax(SB_VERT);
  if (IsOpenEndedVirtual()) {
    rec->VScrollScale = 1.0f;
    if (current != 100) SetRangeGuarded(g_vRangeAllowed, SB_VERT, 100);
    return;
  }
  const int32_t maxTop = MaxTopRow();
  float scale = 1.0f;
  if (RowCount() > 0 && maxTop >= kScaleLimit) scale = static_cast<float>(maxTop / kScaleLimit + 1);
  const int32_t max = static_cast<int32_t>(maxTop / scale);
  if (max != 0) scale = static_cast<float>(maxTop) / static_cast<float>(max);
  rec->VScrollScale = scale;
  if ((force || max != 0) && max != current) {
    RECT client = {};
    GetClientRect(window, &client);
    if (max != 0) {
      EnableScrollBar(window, SB_VERT, ESB_ENABLE_BOTH);
      SetRangeGuarded(g_vRangeAllowed, SB_VERT, max);
    } else {
      EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH);
    }
    if (current == 0 || max == 0) WholeRowsAfterBar(client.bottom, max == 0);
  } else if (max == current) {
    EnableScrollBar(window, SB_VERT, ESB_ENABLE_BOTH);
  }
}

void SetVScrollPos(int32_t row, bool force) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr || !rec->view.HasVScroll) return;
  HWND window = g_current.window;
  const int32_t pos = IsOpenEndedVirtual() ? 50 : PositionOfRow(row);
  if (pos == GetScrollPos(window, SB_VERT)) return;
  if (pos != 0 && pos > CurrentMax(SB_VERT)) UpdateVScrollRange(force);
  MoveThumb(window, SB_VERT, pos);
}

void SetHScrollPos(uint16_t col, bool force) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr || !rec->view.HasHScroll) return;
  HWND window = g_current.window;
  const int32_t pos = CurrentLayout()->ColScrollPos(col);
  if (pos == GetScrollPos(window, SB_HORZ)) return;
  if (pos != 0 && pos > CurrentMax(SB_HORZ)) UpdateHScrollRange(force);
  MoveThumb(window, SB_HORZ, pos);
}

// ---- The top row and the left column

int32_t SetTopRow(int32_t row, bool forceBars) noexcept {
  InstanceRecord* rec = Cur();
  if (IsVirtualMode()) {
    if (RowCount() == 0) return LCERR_BADROW;
    const int32_t moved = MoveRowWindow(RowWindowMove::kStartAt, row);
    return moved < 0 ? LCERR_FETCHFAILED : 0;
  }
  if (RowCount() == 0 || row < 0 || row >= RowCount()) return LCERR_BADROW;
  if (!rec->view.RedrawOn) {
    rec->view.TopRow = row;
    rec->view.BottomRow = CurrentLayout()->BottomRowFrom(row);
    rec->view.RepaintPending = 1;
    Notify(LCN_VSCROLL);
    return 0;
  }
  if (row == rec->view.TopRow) {
    UpdateVScrollRange(forceBars);
    UpdateHScrollRange(forceBars);
    return 0;
  }
  HWND window = g_current.window;
  UpdateWindow(window);
  rec = Cur();
  const bool focus = rec->view.FocusShown != 0;
  if (focus) DrawFocusMark(false);
  const int32_t old = rec->view.TopRow;
  const int32_t dataHeight = rec->view.ClientHeight - rec->view.HeadingHeight;
  int64_t distance = 0;
  {
    CurrentLayout layout;
    // Beyond the data area the whole view is repainted, so the sum can stop there.
    for (int32_t r = std::min(old, row); r < std::max(old, row) && distance <= dataHeight; ++r) {
      distance += layout->RowHeightOf(r);
    }
  }
  rec->view.TopRow = row;
  rec->view.BottomRow = CurrentLayout()->BottomRowFrom(row);
  if (!rec->Busy && distance <= dataHeight) {
    ScrollRowBand(rec->view.HeadingHeight, rec->view.ClientHeight, static_cast<int32_t>(distance), true, row > old);
  } else {
    RepaintAll(true);
  }
  if (focus) DrawFocusMark(true);
  SetVScrollPos(row, forceBars);
  UpdateVScrollRange(forceBars);
  UpdateHScrollRange(forceBars);
  rec = Cur();
  if (rec != nullptr && rec->view.Collapsed) SetCurrentCell(row, rec->CurCol);
  Notify(LCN_VSCROLL);
  return 0;
}

int32_t SetLeftCol(uint16_t col, bool forceBars) noexcept {
  InstanceRecord* rec = Cur();
  if (ColumnCount() == 0 || col >= ColumnCount()) return LCERR_BADCOLUMN;
  {
    CurrentLayout layout;
    if (!layout->ColShown(col)) {
      const uint16_t next = layout->NextScrollCol(col);
      col = next != kNoCol ? next : layout->LastScrollCol();
    }
    if (col == kNoCol || layout->ColLocked(col)) col = rec->view.LeftCol;
  }
  if (!rec->view.RedrawOn) {
    rec->view.LeftCol = col;
    rec->view.RightCol = CurrentLayout()->RightColFrom(col);
    rec->view.RepaintPending = 1;
    Notify(LCN_HSCROLL);
    return 0;
  }
  if (col == rec->view.LeftCol) {
    SetHScrollPos(col, true);
    UpdateHScrollRange(forceBars);
    UpdateVScrollRange(forceBars);
    return 0;
  }
  HWND window = g_current.window;
  UpdateWindow(window);
  rec = Cur();
  const bool focus = rec->view.FocusShown != 0;
  if (focus) DrawFocusMark(false);
  const uint16_t old = rec->view.LeftCol;
  int64_t distance = 0;
  int32_t lockedRight = 0;
  {
    CurrentLayout layout;
    const uint16_t from = std::min(old, col), to = std::max(old, col);
    for (uint16_t c = layout->ColScrolling(from) ? from : layout->NextScrollCol(from); c != kNoCol && c < to;
         c = layout->NextScrollCol(c)) {
      distance += layout->ColWidth(c);
    }
  }
  rec->view.LeftCol = col;
  {
    CurrentLayout layout;
    rec->view.RightCol = layout->RightColFrom(col);
  }
  {
    CurrentLayout layout;
    lockedRight = rec->view.LabelWidth + layout->LockedWidth();
  }
  if (!rec->Busy) {
    ScrollColBand(lockedRight, rec->view.ClientWidth, static_cast<int32_t>(std::min<int64_t>(distance, INT32_MAX)),
                  col > old);
  } else {
    RepaintAll(true);
  }
  if (focus) DrawFocusMark(true);
  SetHScrollPos(col, true);
  UpdateHScrollRange(forceBars);
  UpdateVScrollRange(forceBars);
  Notify(LCN_HSCROLL);
  return 0;
}

// ---- Bringing a cell into view

namespace {

// The left column that shows col: unchanged for a locked column or one already in view.
uint16_t LeftColShowing(uint16_t col) noexcept {
  const InstanceRecord* rec = Cur();
  CurrentLayout layout;
  if (layout->ColLocked(col)) return rec->view.LeftCol;
  if (col < rec->view.LeftCol) return std::min(col, layout->LeftColFor(layout->LastScrollCol()));
  if (col > layout->LastFullCol()) return layout->LeftColFor(col);
  return rec->view.LeftCol;
}

}  // namespace

int32_t ShowCell(int32_t row, uint16_t col) noexcept {
  InstanceRecord* rec = Cur();
  if (col >= ColumnCount()) return LCERR_BADCOLUMN;
  const bool isVirtual = IsVirtualMode();
  if (RowCount() == 0) return LCERR_BADROW;
  if (!(isVirtual && IsOpenEndedVirtual()) && (row < 0 || row >= RowCount())) return LCERR_BADROW;
  if (!CurrentLayout()->ColShown(col)) return LCERR_FAIL;
  if (!isVirtual) {
    int32_t top = rec->view.TopRow;
    {
      CurrentLayout layout;
      if (row < rec->view.TopRow) {
        const int32_t filled = layout->TopRowFor(LastRow());
        top = filled <= row ? filled : row;
      } else if (row > layout->LastFullRow()) {
        top = layout->TopRowFor(row);
      }
    }
    if (top != rec->view.TopRow) SetTopRow(top, true);
  } else if (VirtualRowIndex(static_cast<uint32_t>(row)) < 0) {
    // Not held by the row window. With record keys the keys need not be in order, so only the
    // window itself can tell.
    if (MoveRowWindow(RowWindowMove::kStartAt, row) < 0) return LCERR_FETCHFAILED;
    RepaintAll(true);
    UpdateWindow(g_current.window);
  }
  rec = Cur();
  if (rec == nullptr) return 0;
  const uint16_t left = LeftColShowing(col);
  if (left != rec->view.LeftCol) SetLeftCol(left, true);
  return 0;
}

void ShowCurrentCell() noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr || rec->CurCol >= ColumnCount()) return;
  if (!CurrentLayout()->ColShown(rec->CurCol)) return;
  if (!IsVirtualMode() && RowCount() > 0) {
    ShowCell(rec->CurRow, rec->CurCol);
    return;
  }
  // The row window keeps its own rows, and without rows there is no row to show: only the
  // columns follow.
  const uint16_t left = LeftColShowing(rec->CurCol);
  if (left != rec->view.LeftCol) SetLeftCol(left, true);
}

// ---- One step (drag selection)

void ScrollByRow(bool down) noexcept {
  InstanceRecord* rec = Cur();
  if (ColumnCount() == 0 || rec->Editing || RowCount() == 0) return;
  HWND window = g_current.window;
  if (!rec->view.Collapsed) SetFocus(window);
  rec = Cur();
  if (rec == nullptr) return;
  if (!IsVirtualMode()) {
    const int32_t t = rec->view.TopRow;
    if (!down && t > 0) {
      SetTopRow(t - 1, true);
    } else if (down && CurrentLayout()->TopRowFor(LastRow()) > t) {
      SetTopRow(t + 1, true);
    }
  } else {
    const bool open = IsOpenEndedVirtual();
    if (down && (open || CurrentLayout()->TopRowFor(LastRow()) > rec->view.TopRow)) {
      MoveRowWindow(RowWindowMove::kDown, 1);
    } else if (!down && (open || rec->view.TopRow > 0)) {
      MoveRowWindow(RowWindowMove::kUp, 1);
    }
  }
  rec = Cur();
  if (rec != nullptr && rec->view.RedrawOn) UpdateWindow(window);
}

void ScrollByCol(bool right) noexcept {
  InstanceRecord* rec = Cur();
  if (ColumnCount() == 0 || rec->Editing) return;
  HWND window = g_current.window;
  SetFocus(window);
  rec = Cur();
  if (rec == nullptr) return;
  uint16_t next = kNoCol;
  bool locked = true;
  {
    CurrentLayout layout;
    const uint16_t l = rec->view.LeftCol;
    if (!right && layout->FirstScrollCol() < l) next = layout->PrevScrollCol(l);
    if (right && layout->LeftColFor(layout->LastScrollCol()) > l) next = layout->NextScrollCol(l);
    locked = next == kNoCol || !layout->ColExists(next) || layout->ColLocked(next);
  }
  if (!locked) SetLeftCol(next, true);
  rec = Cur();
  if (rec != nullptr && rec->view.RedrawOn) UpdateWindow(window);
}

// ---- Scroll-bar messages

namespace {

void TakeFocusForScroll(bool vertical) noexcept {
  InstanceRecord* rec = Cur();
  if (vertical && rec->view.Collapsed) return;
  HWND window = g_current.window;
  HWND focus = GetFocus();
  if (!rec->Editing) {
    if (focus != window) SetFocus(window);
  } else if (rec->EditorWindow != nullptr && focus != rec->EditorWindow) {
    SetFocus(window);
  }
}

// Virtual mode: the row window's moves for one scroll code; true when it moved.
bool VirtualScrollCode(int code, int32_t pos) noexcept {
  InstanceRecord* rec = Cur();
  const bool open = IsOpenEndedVirtual();
  const bool atStart = !open && rec->view.TopRow == 0;
  const bool atEnd = !open && CurrentLayout()->TopRowFor(LastRow()) <= rec->view.TopRow;
  int32_t moved = 0;
  switch (code) {
    case SB_LINEUP:
      if (!atStart) moved = MoveRowWindow(RowWindowMove::kUp, 1);
      break;
    case SB_LINEDOWN:
      if (!atEnd) moved = MoveRowWindow(RowWindowMove::kDown, 1);
      break;
    case SB_PAGEUP:
      if (!atStart) moved = MoveRowWindow(RowWindowMove::kUp, rec->view.PageRows);
      break;
    case SB_PAGEDOWN:
      if (!atEnd) moved = MoveRowWindow(RowWindowMove::kDown, rec->view.PageRows);
      break;
    case SB_THUMBTRACK:
      if (open) {
        moved = MoveRowWindow(RowWindowMove::kPercent, pos);
      } else {
        const int32_t target = RowOfPosition(pos);
        const int32_t step = target - rec->view.TopRow;
        if (step > rec->view.PageRows || -step > rec->view.PageRows) {
          moved = MoveRowWindow(RowWindowMove::kStartAt, target);
        } else if (step > 0) {
          moved = MoveRowWindow(RowWindowMove::kDown, step);
        } else if (step < 0) {
          moved = MoveRowWindow(RowWindowMove::kUp, -step);
        }
      }
      break;
    case SB_TOP:
      moved = MoveRowWindow(RowWindowMove::kFirst, 0);
      break;
    case SB_BOTTOM:
      if (!atEnd) moved = MoveRowWindow(RowWindowMove::kLast, 0);
      break;
    default:
      break;
  }
  return moved > 0;
}

}  // namespace

LRESULT OnVScroll(WPARAM wParam) noexcept {
  InstanceRecord* rec = Cur();
  if (ColumnCount() == 0 || !rec->view.HasVScroll || RowCount() == 0) return 0;
  const int code = LOWORD(wParam);
  const int32_t pos = HIWORD(wParam);
  TakeFocusForScroll(true);
  rec = Cur();
  if (rec == nullptr) return 0;
  HWND window = g_current.window;
  if (IsVirtualMode()) {
    if (VirtualScrollCode(code, pos)) CarryEditorAcrossScroll();
  } else {
    const int32_t t0 = rec->view.TopRow;
    const int32_t last = LastRow();
    int32_t t = t0;
    {
      CurrentLayout layout;
      const bool atEnd = layout->TopRowFor(last) <= t0;
      const bool atStart = t0 == 0;
      switch (code) {
        case SB_LINEUP:
          if (!atStart) t = t0 - 1;
          break;
        case SB_LINEDOWN:
          if (!atEnd) t = t0 + 1;
          break;
        case SB_PAGEUP:
          if (!atStart) t = layout->TopRowFor(t0 - 1);
          break;
        case SB_PAGEDOWN:
          if (!atEnd) t = rec->view.BottomRow != t0 ? std::min(rec->view.BottomRow, layout->TopRowFor(last)) : t0 + 1;
          break;
        case SB_THUMBTRACK:
          t = RowOfPosition(pos);  // a position past the last row is refused by SetTopRow
          break;
        case SB_TOP:
          t = 0;
          break;
        case SB_BOTTOM:
          if (!atEnd) t = layout->TopRowFor(last);
          break;
        default:
          break;
      }
    }
    const int32_t moved = SetTopRow(t, code == SB_ENDSCROLL);
    if (moved == 0 && t != t0) CarryEditorAcrossScroll();
  }
  rec = Cur();
  if (rec != nullptr && rec->view.RedrawOn) UpdateWindow(window);
  return 0;
}

LRESULT OnHScroll(WPARAM wParam) noexcept {
  InstanceRecord* rec = Cur();
  if (ColumnCount() == 0 || !rec->view.HasHScroll || rec->view.LeftCol >= ColumnCount()) return 0;
  const int code = LOWORD(wParam);
  const int32_t pos = HIWORD(wParam) & 0xFF;
  TakeFocusForScroll(false);
  rec = Cur();
  if (rec == nullptr) return 0;
  HWND window = g_current.window;
  const uint16_t l = rec->view.LeftCol;
  uint16_t left = l;
  bool usable = false;
  {
    CurrentLayout layout;
    const uint16_t maxLeft = layout->LeftColFor(layout->LastScrollCol());
    switch (code) {
      case SB_LINELEFT:
        if (layout->FirstScrollCol() < l) left = layout->PrevScrollCol(l);
        break;
      case SB_LINERIGHT:
        if (maxLeft > l) left = layout->NextScrollCol(l);
        break;
      case SB_PAGELEFT:
        left = layout->LeftColFor(layout->PrevScrollCol(l));
        break;
      case SB_PAGERIGHT:
        if (l < maxLeft) left = rec->view.RightCol != l ? std::min(maxLeft, rec->view.RightCol) : layout->NextScrollCol(l);
        break;
      case SB_THUMBTRACK: {
        const uint16_t lastScroll = layout->LastScrollCol();
        left = layout->FirstScrollCol();
        for (int32_t k = 0; k < pos && left != lastScroll && left != kNoCol; ++k) {
          left = layout->NextScrollCol(left);
        }
        break;
      }
      case SB_LEFT:
        left = layout->FirstScrollCol();
        break;
      case SB_RIGHT:
        if (l < maxLeft) left = maxLeft;
        break;
      default:
        break;
    }
    usable = layout->ColExists(left) && !layout->ColLocked(left);
  }
  if (usable) {
    SetLeftCol(left, code == SB_ENDSCROLL);
    if (left != l) CarryEditorAcrossScroll();
  }
  rec = Cur();
  if (rec != nullptr && rec->view.RedrawOn) UpdateWindow(window);
  return 0;
}

}  // namespace lattice
