// Resizing a column, the row-label column, a row or the heading by dragging its border: a fixed
// line at the old left (top) edge and a moving line at the border, both drawn inverting, the
// cursor confined to the allowed range, and at the end the new width in whole dialog units or
// the new height in pixels through the ordinary width and height operations.
//
// The smallest size is two dialog units: the moving line stops two units right of (below) the
// column's left (row's top) edge, whatever coordinates a mouse message brings.
#include <windows.h>

#include <algorithm>

#include "editing/editing.h"
#include "frame/current.h"
#include "frame/library.h"
#include "interaction/input.h"
#include "interaction/mouse.h"
#include "lattice.h"
#include "model/column_store.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

int32_t BaseX() noexcept { return g_library.dialogBaseX > 0 ? g_library.dialogBaseX : 8; }
int32_t BaseY() noexcept { return g_library.dialogBaseY > 0 ? g_library.dialogBaseY : 8; }

// The nearest the moving line comes to the fixed one: two dialog units past the edge.
int32_t MinColumnLine() noexcept { return Cur()->SizingFrom + 1 + 2 * BaseX() / 4; }
int32_t MinRowLine() noexcept { return Cur()->RowSizingFrom + 1 + 2 * BaseY() / 8; }

// An inverting line across the client area: vertical at x = pos, or horizontal at y = pos.
void XorLine(bool vertical, int32_t pos) noexcept {
  const InstanceRecord* rec = Cur();
  HWND window = g_current.window;
  WindowDc dc(window);
  if (dc.get() == nullptr) return;
  const COLORREF color = rec->view.GridColor != 0 ? rec->view.GridColor : GetSysColor(COLOR_BTNFACE);
  UniquePen pen = UniquePen::Adopt(CreatePen(PS_SOLID, 1, color));
  // The class has its own device context: every setting changed here is put back.
  SelectGuard select(dc.get(), pen.get());
  const int oldMix = SetROP2(dc.get(), R2_XORPEN);
  POINT old;
  if (vertical) {
    MoveToEx(dc.get(), pos, 0, &old);
    LineTo(dc.get(), pos, rec->view.ClientHeight);
  } else {
    MoveToEx(dc.get(), 0, pos, &old);
    LineTo(dc.get(), rec->view.ClientWidth, pos);
  }
  MoveToEx(dc.get(), old.x, old.y, nullptr);
  SetROP2(dc.get(), oldMix);
}

void DrawLines() noexcept {
  const InstanceRecord* rec = Cur();
  if (rec->ColSizing) {
    XorLine(true, rec->SizingFrom);
    XorLine(true, rec->SizingTo);
  } else {
    XorLine(false, rec->RowSizingFrom);
    XorLine(false, rec->RowSizingTo);
  }
}

// Confines the cursor to a client rectangle (right and bottom exclusive) and puts it at p.
void ConfineCursor(RECT clip, POINT p) noexcept {
  HWND window = g_current.window;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&clip), 2);
  ClipCursor(&clip);
  ClientToScreen(window, &p);
  SetCursorPos(p.x, p.y);
}

// Step 1: an open editor goes, its text and selection held for after the resize.
void PutEditorAside() noexcept {
  if (IsEditing()) SuspendEdit();
}

void BeginTracking() noexcept {
  DrawLines();
  SetCapture(g_current.window);
}

}  // namespace

void ConfineToClient() noexcept {
  HWND window = g_current.window;
  RECT r;
  GetClientRect(window, &r);
  ++r.right;
  ++r.bottom;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  ClipCursor(&r);
}

void StartColumnResize(int32_t row, uint16_t col) noexcept {
  PutEditorAside();
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  GridRect cell;
  int32_t y;
  {
    CurrentLayout layout;
    if (layout->CellRect(row, col, false, cell) != 0) {
      Extent e;
      if (!layout->ColExtent(col, e)) return;
      cell = GridRect{e.first, 0, e.last, rec->view.HeadingHeight};
    }
  }
  y = (cell.top + cell.bottom) / 2;
  rec->SizingCol = col;
  rec->SizingFrom = cell.left - 1;
  rec->SizingTo = cell.right;
  rec->ColSizing = 1;
  BeginTracking();
  SetCursor(g_library.colResizeCursor);
  ConfineCursor(RECT{MinColumnLine(), y, rec->view.ClientWidth + 1, y + 1}, POINT{rec->SizingTo, y});
}

void StartRowResize(int32_t row, uint16_t col, int x) noexcept {
  PutEditorAside();
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  GridRect cell;
  {
    CurrentLayout layout;
    if (layout->CellRect(row, col, false, cell) != 0) {
      // Right of the last column there is no cell: the row's extent, at the pointer.
      Extent e;
      if (!layout->RowExtent(row, e)) return;
      cell = GridRect{x, e.first, x, e.last};
    }
  }
  const int32_t mx = (cell.left + cell.right) / 2;
  rec->SizingRow = row;
  rec->RowSizingFrom = cell.top - 1;
  rec->RowSizingTo = cell.bottom;
  rec->RowSizing = 1;
  BeginTracking();
  SetCursor(g_library.rowResizeCursor);
  ConfineCursor(RECT{mx, MinRowLine(), mx + 1, rec->view.ClientHeight + 1}, POINT{mx, rec->RowSizingTo});
}

void TrackResize(int x, int y) noexcept {
  InstanceRecord* rec = Cur();
  if (!rec->ColSizing && !rec->RowSizing) return;
  const bool column = rec->ColSizing != 0;
  SetCursor(column ? g_library.colResizeCursor : g_library.rowResizeCursor);
  int32_t& line = column ? rec->SizingTo : rec->RowSizingTo;
  const int32_t least = column ? MinColumnLine() : MinRowLine();
  const int32_t most = std::max(least, column ? rec->view.ClientWidth : rec->view.ClientHeight);
  const int32_t to = std::clamp<int32_t>(column ? x : y, least, most);
  if (to == line) return;
  XorLine(column, line);
  line = to;
  XorLine(column, to);
}

void FinishResize() noexcept {
  InstanceRecord* rec = Cur();
  const bool column = rec->ColSizing != 0;
  if (!column && !rec->RowSizing) return;
  DrawLines();  // erased while the flags still say which lines
  rec->ColSizing = 0;
  rec->RowSizing = 0;
  if (column && rec->SetupMode) {
    ConfineToClient();
  } else {
    ClipCursor(nullptr);
    ReleaseOwnCapture();
  }
  if ((rec = Cur()) == nullptr) return;
  if (column) {
    SetColWidth(rec->SizingCol,
                static_cast<int32_t>(PixelsToUnits(rec->SizingTo - rec->SizingFrom, BaseX())));
  } else {
    SetRowHeightOf(rec->SizingRow, rec->RowSizingTo - rec->RowSizingFrom);
  }
  if ((rec = Cur()) != nullptr && rec->Busy && IsEditSuspended()) ResumeEdit();
}

}  // namespace lattice
