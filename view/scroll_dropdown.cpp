// Drop-down grids (a grid that shows one row until it drops down) and the whole-rows size rules
// of the virtual memory model.
#include <windows.h>

#include "frame/control.h"
#include "frame/current.h"
#include "lattice.h"
#include "model/virtual_messages.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// Sets the window's height, keeping its place (in the parent's client coordinates for a child).
void SetWindowHeight(HWND window, int32_t height, UINT extraFlags) noexcept {
  RECT r = {};
  GetWindowRect(window, &r);
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | extraFlags);
}

// The top row that shows the current row when the view starts at `top`: a current row below
// the last full row becomes the last full row (one further on opening, short of the last row); a
// current row above `top` becomes the top, or the table's last rows fill the view.
int32_t TopRowShowingCurrent(int32_t top, bool open) noexcept {
  CurrentLayout layout;
  const int32_t cur = Cur()->CurRow;
  const int32_t last = RowCount() - 1;
  int32_t shown = top;
  if (top <= cur && layout->LastFullRowFrom(top) < cur) {
    shown = layout->TopRowFor(cur);
  } else if (cur < top) {
    const int32_t filled = layout->TopRowFor(last);
    shown = filled <= cur ? filled : cur;
  }
  if (open && shown > top && shown < last) ++shown;
  return shown;
}

// Virtual mode: the top row changes only by moving the row window, so that TopRow, BottomRow,
// the rows held, the scroll position and what is painted agree. Closing, the one row left
// becomes the current row. Opening, the window has grown without the layout's refill and is
// filled once, at the top row that shows the current row from where the grid was before it
// closed. With record keys the keys need not be in order, so the window is filled at that row
// and only the rows that came tell whether the current record is among them. A parent that
// cannot supply the rows leaves the window with the rows it held.
void MoveVirtualTop(bool open) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t cur = rec->CurRow;
  if (!open) {
    if (rec->view.TopRow != cur) MoveRowWindow(RowWindowMove::kStartAt, cur);
    return;
  }
  const bool keyed = rec->Keyed != 0;
  const int32_t top = keyed ? rec->view.SavedTopRow : TopRowShowingCurrent(rec->view.SavedTopRow, true);
  bool shown = MoveRowWindow(RowWindowMove::kStartAt, top) > 0;
  if (Cur() == nullptr) return;
  if (shown && keyed) shown = VirtualRowIndex(static_cast<uint32_t>(cur)) >= 0;
  if (!shown && top != cur) MoveRowWindow(RowWindowMove::kStartAt, cur);
}

}  // namespace

int32_t SetDropDown(bool open) noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr || !rec->view.DropDown) return LCERR_FAIL;
  HWND window = g_current.window;
  // The closed height needs the row and heading heights, which a grid made a drop-down grid at
  // creation has not measured yet.
  if (rec->view.RowHeight <= 0) RecomputeLayout();
  rec = Cur();
  RECT before = {};
  GetWindowRect(window, &before);
  const int32_t target = open ? rec->view.FullHeight : rec->view.RowHeight + rec->view.HeadingHeight + 1;
  if (target == 0) return LCERR_BADHANDLE;
  if (before.bottom - before.top == target && (rec->view.Collapsed != 0) == !open) return 0;

  const int32_t oldTop = rec->view.TopRow;
  const bool virtualRows = IsVirtualMode() && RowCount() > 0;
  rec->view.Collapsed = open ? 0 : 1;
  const bool redraw = rec->view.RedrawOn != 0;
  SendMessageA(window, WM_SETREDRAW, FALSE, 0);
  {
    // In virtual mode a taller row window is filled below, at the top row the grid goes back to.
    RowWindowRefillHold filledBelow;
    SetWindowHeight(window, target, SWP_NOREDRAW);
    RecomputeLayout();
  }
  rec = Cur();
  if (rec == nullptr) return 0;

  if (!open) {
    rec->view.SavedTopRow = oldTop;
    rec->view.LeftCol = rec->CurCol;
  }
  if (virtualRows) {
    MoveVirtualTop(open);
    rec = Cur();
    if (rec == nullptr) return 0;
  } else {
    rec->view.TopRow = open ? rec->view.SavedTopRow : rec->CurRow;
    rec->view.BottomRow = CurrentLayout()->BottomRowFrom(rec->view.TopRow);
  }
  rec->view.RightCol = CurrentLayout()->RightColFrom(rec->view.LeftCol);
  if (!open) {
    // The part of the parent the dropped grid covered.
    HWND parent = GetParent(window);
    if (parent != nullptr) {
      RECT covered = before;
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&covered), 2);
      InvalidateRect(parent, &covered, TRUE);
    }
  }
  const int32_t top = virtualRows ? 0 : TopRowShowingCurrent(rec->view.TopRow, open);
  Notify(LCN_DROPDOWN);
  rec = Cur();
  if (rec == nullptr) return 0;
  if (!virtualRows && top != rec->view.TopRow) SetTopRow(top, true);
  SendMessageA(window, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
  if (GetFocus() == window) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return 0;
}

void DropDownGrid(bool open) noexcept { SetDropDown(open); }

LRESULT IsDroppedDown() noexcept {
  const InstanceRecord* rec = Cur();
  if (!rec->view.DropDown) return 1;
  return rec->view.Collapsed ? 0 : 1;
}

// WM_NCCALCSIZE: a closed grid keeps one row below the heading; an open one remembers its height.
LRESULT OnNcCalcSize(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  RECT* proposed = reinterpret_cast<RECT*>(lParam);
  if (proposed != nullptr) {
    if (rec->view.Collapsed) {
      proposed->bottom = proposed->top + rec->view.RowHeight + rec->view.HeadingHeight;
    } else {
      rec->view.FullHeight = proposed->bottom - proposed->top;
    }
  }
  return DefWindowProcA(window, WM_NCCALCSIZE, wParam, lParam);
}

// Virtual mode: a height that is not the heading plus whole rows makes the window shorter by the
// remainder; the WM_SIZE that follows is handled normally.
bool WholeRowsSizeCorrection(int, int height) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr || rec->view.RowHeight <= 0) return false;
  const int32_t r = (height - rec->view.HeadingHeight) % rec->view.RowHeight;
  if (r <= 0) return false;  // a window lower than its heading is left as it is
  HWND window = g_current.window;
  RECT w = {};
  GetWindowRect(window, &w);
  SetWindowHeight(window, w.bottom - w.top - r, 0);
  return true;
}

void LimitBottomRow() noexcept {
  InstanceRecord* rec = Cur();
  if (rec != nullptr && rec->view.BottomRow > rec->view.TopRow + rec->view.PageRows - 1) {
    rec->view.BottomRow = rec->view.TopRow + rec->view.PageRows - 1;
  }
}

}  // namespace lattice
