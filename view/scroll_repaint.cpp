// Repaint requests and the suspension of drawing (WM_SETREDRAW). Every request looks at RedrawOn
// first: while drawing is off it only marks RepaintPending, and turning drawing on repaints all.
// Moving content goes through ScrollWindowEx, so only what is uncovered is painted again.
#include <windows.h>

#include "frame/current.h"
#include "lattice.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// True when drawing is on; otherwise marks the repaint pending.
bool DrawingOn() noexcept {
  InstanceRecord* rec = Cur();
  // With no current instance there is nowhere to record the request, so it is dropped and the
  // caller draws nothing.
  if (rec == nullptr) return false;
  if (rec->view.RedrawOn) return true;
  rec->view.RepaintPending = 1;
  return false;
}

// The rectangle's right and bottom edges are exclusive, as in all Win32 rectangles. Callers
// holding an inclusive last pixel therefore add 1 to it first.
void Invalidate(const RECT& r, bool erase) noexcept { InvalidateRect(g_current.window, &r, erase ? TRUE : FALSE); }

}  // namespace

void InvalidateControl() noexcept { RepaintAll(true); }

void InvalidateStrip(const RECT& strip) noexcept {
  if (DrawingOn()) Invalidate(strip, false);
}

// While drawing is off this returns before RecomputeLayout. A caller that needs new measurements
// in either case has to call RecomputeLayout itself, as the grid font handlers do.
void RepaintAll(bool erase) noexcept {
  if (!DrawingOn()) return;
  InvalidateRect(g_current.window, nullptr, erase ? TRUE : FALSE);
  RecomputeLayout();
}

int32_t RedrawRow(int32_t row, bool withLabel, bool erase) noexcept {
  Extent e;
  // The row is checked before the drawing state, so a row without an extent answers LCERR_BADROW
  // and does not mark a repaint pending.
  if (!CurrentLayout()->RowExtent(row, e)) return LCERR_BADROW;
  if (!DrawingOn()) return 0;
  const InstanceRecord* rec = Cur();
  // The extent's last pixel is inclusive: a row covering pixels 20 to 39 gives a rectangle from 20
  // to 40.
  Invalidate(RECT{withLabel ? 0 : rec->view.LabelWidth, e.first, rec->view.ClientWidth, e.last + 1}, erase);
  return 0;
}

int32_t RedrawColumn(uint16_t col, bool withHeading, bool erase) noexcept {
  Extent e;
  if (!CurrentLayout()->ColExtent(col, e)) return LCERR_BADCOLUMN;
  if (!DrawingOn()) return 0;
  const InstanceRecord* rec = Cur();
  const bool headings = (g_current.style & 0x30) != 0;
  // Without either heading style bit the column is redrawn from pixel 0 even when withHeading is
  // false, because there is no heading strip to spare.
  const int32_t top = (withHeading || !headings) ? 0 : rec->view.HeadingHeight;
  Invalidate(RECT{e.first, top, e.last + 1, rec->view.ClientHeight}, erase);
  return 0;
}

void RedrawColRange(uint16_t first, uint16_t last, bool erase) noexcept {
  // The counter is wider than the column numbers: a 16-bit one would wrap to 0 after column 65535
  // and the loop would not end. Columns without an extent are skipped, since the result is
  // ignored.
  for (uint32_t c = first; c <= last; ++c) RedrawColumn(static_cast<uint16_t>(c), true, erase);
}

int32_t RedrawCell(int32_t row, uint16_t col, bool erase) noexcept {
  GridRect r;
  const int32_t result = CurrentLayout()->CellRect(row, col, false, r);
  if (result != 0) return result;
  if (DrawingOn()) Invalidate(RECT{r.left, r.top, r.right + 1, r.bottom + 1}, erase);
  return 0;
}

void ScrollRowBand(int32_t top, int32_t bottom, int32_t distance, bool withLabels, bool up) noexcept {
  if (distance == 0 || !DrawingOn()) return;
  const InstanceRecord* rec = Cur();
  // The distance is a magnitude; `up` gives the direction. A move longer than the client area
  // leaves no content worth copying, so everything is invalidated instead.
  if (distance > rec->view.ClientHeight) {
    InvalidateRect(g_current.window, nullptr, TRUE);
    return;
  }
  const RECT band{withLabels ? 0 : rec->view.LabelWidth, top, rec->view.ClientWidth, bottom};
  // The band is both the scrolled and the clipping rectangle, so pixels outside it stay where they
  // are. The flags invalidate and erase the strip that the move uncovers.
  ScrollWindowEx(g_current.window, 0, up ? -distance : distance, &band, &band, nullptr, nullptr,
                 SW_INVALIDATE | SW_ERASE);
  // A band shorter than the move also needs the ground beyond it repainted. With top 40, bottom 60
  // and distance 30 upward, 21 is less than 30 and the rectangle becomes 10 to 60.
  if (bottom - top + 1 < distance) {
    RECT extended = band;
    if (up) {
      extended.top -= distance;
    } else {
      extended.bottom += distance;
    }
    Invalidate(extended, true);
  }
}

void ScrollColBand(int32_t left, int32_t right, int32_t distance, bool leftward) noexcept {
  if (distance == 0 || !DrawingOn()) return;
  const InstanceRecord* rec = Cur();
  if (distance > rec->view.ClientWidth) {
    InvalidateRect(g_current.window, nullptr, TRUE);
    return;
  }
  const RECT band{left, 0, right, rec->view.ClientHeight};
  ScrollWindowEx(g_current.window, leftward ? -distance : distance, 0, &band, &band, nullptr, nullptr,
                 SW_INVALIDATE | SW_ERASE);
  // The same extension sideways: left 100, right 120 and distance 50 leftward invalidate from 50
  // to 120.
  if (right - left + 1 < distance) {
    RECT extended = band;
    if (leftward) {
      extended.left -= distance;
    } else {
      extended.right += distance;
    }
    Invalidate(extended, true);
  }
}

void RunResizeRepaint(const ResizeRepaint& plan, bool vertical) noexcept {
  // RedrawOn is not tested here: suspended drawing arrives as a plan of kind kPending, so the plan
  // must be made from the current drawing state.
  InstanceRecord* rec = Cur();
  const auto toRect = [](const GridRect& g) { return RECT{g.left, g.top, g.right, g.bottom}; };
  switch (plan.kind) {
    case ResizeRepaint::kNothing:
      return;
    case ResizeRepaint::kPending:
      rec->view.RepaintPending = 1;
      return;
    case ResizeRepaint::kInvalidate:
      Invalidate(toRect(plan.band), true);
      return;
    case ResizeRepaint::kGrow: {
      const RECT moved = toRect(plan.moved);
      ScrollWindowEx(g_current.window, vertical ? 0 : plan.distance, vertical ? plan.distance : 0, &moved, &moved,
                     nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
      Invalidate(toRect(plan.band), true);
      return;
    }
    case ResizeRepaint::kShrink: {
      Invalidate(toRect(plan.band), true);
      // The band is painted before the scroll, so any part of it inside the moved area is copied
      // with its new content.
      UpdateWindow(g_current.window);
      const RECT moved = toRect(plan.moved);
      ScrollWindowEx(g_current.window, vertical ? 0 : -plan.distance, vertical ? -plan.distance : 0, &moved, &moved,
                     nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
      return;
    }
  }
}

// WM_SETREDRAW: the default handling first. Turning drawing off finishes what is pending;
// turning it on repaints everything when something asked to draw meanwhile.
LRESULT OnSetRedraw(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  DefWindowProcA(window, WM_SETREDRAW, wParam, lParam);
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return 0;
  if (wParam == 0) {
    if (rec->view.RedrawOn) UpdateWindow(window);
    // Updating can run the paint handling, so the instance is looked up again before its fields
    // are written.
    rec = Cur();
    if (rec == nullptr) return 0;
    rec->view.RedrawOn = 0;
    // Cleared so that the flag counts just the requests made from here until drawing is turned on
    // again.
    rec->view.RepaintPending = 0;
    return 0;
  }
  rec->view.RedrawOn = 1;
  if (rec->view.RepaintPending) {
    rec->view.RepaintPending = 0;
    InvalidateRect(window, nullptr, TRUE);
    // A range whose two ends are equal hides a standard scroll bar.
    if (!rec->view.HasHScroll) SetScrollRange(window, SB_HORZ, 0, 0, TRUE);
    if (!rec->view.HasVScroll) SetScrollRange(window, SB_VERT, 0, 0, TRUE);
    // The view may have moved while drawing was off: the thumbs follow it.
    SetVScrollPos(rec->view.TopRow, true);
    SetHScrollPos(rec->view.LeftCol, true);
  }
  // The ranges are brought up to date even when no repaint was pending.
  UpdateVScrollRange(true);
  UpdateHScrollRange(true);
  return 0;
}

}  // namespace lattice
