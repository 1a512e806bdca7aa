// The mouse while a button is held: press tracking on a check box or an editor button, the
// resize line, selection drags of rows or columns with automatic scrolling at the window edges,
// the cursor shapes over borders, the release that ends each state, and the end of a state when
// the capture goes (WM_CANCELMODE, the focus lost, another window taking the capture).
//
// Automatic scrolling: a drag that leaves the client area scrolls one row or column per mouse
// message, and a timer keeps scrolling from the last pointer position while the pointer stays
// outside without moving; the timer stops at the release, when the capture is lost, and when
// the pointer comes back.
#include <windows.h>

#include "editing/editing.h"
#include "frame/current.h"
#include "frame/library.h"
#include "interaction/current_cell.h"
#include "interaction/input.h"
#include "interaction/mouse.h"
#include "interaction/selection.h"
#include "lattice.h"
#include "view/hit_test.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

constexpr UINT_PTR kAutoScrollTimer = 0x4C53;  // the drag's timer id on the grid window
constexpr UINT kAutoScrollMs = 50;
constexpr int kButtonWidth = 13;

// Where the pointer was at the last mouse message of the drag (one drag at a time: it holds the
// capture); the timer goes on from there.
POINT g_dragPoint = {0, 0};

HitResult HitAt(int x, int y) noexcept {
  CurrentLayout layout;
  return HitTest(layout.get(), x, y);
}

void StopAutoScroll() noexcept { KillTimer(g_current.window, kAutoScrollTimer); }

// Press tracking: the pressed look follows the pointer in and out of the box or button.
void TrackPress(int button, int x, int y) noexcept {
  const InstanceRecord* rec = Cur();
  GridRect cell;
  if (CurrentLayout()->CellRect(DisplayRowOfCurrent(), rec->CurCol, false, cell) != 0) return;
  const bool rowsInside = y >= cell.top + 1 && y <= cell.bottom - 1;
  if (button == 0) {
    const bool inside = rowsInside && x >= cell.left + 1 && x <= cell.right - 1;
    if (inside != CheckLookPressed()) FlipCheckLook();
    return;
  }
  const int right = button == 1 ? cell.right : cell.right - kButtonWidth;
  const bool inside = rowsInside && x >= right - kButtonWidth && x <= right;
  if (inside != EditorButtonPressed(button)) ToggleEditorButton(button);
}

// One step of a selection drag at (x, y).
void DragStep(int x, int y) noexcept {
  HitResult hit = HitAt(x, y);
  InstanceRecord* rec = Cur();
  const uint32_t style = g_current.style;
  const int32_t width = rec->view.ClientWidth;
  const int32_t height = rec->view.ClientHeight;
  if (!rec->ColSelectMode) {
    if (y >= height) {
      ScrollByRow(true);
      if ((rec = Cur()) == nullptr) return;
      hit.row = rec->view.BottomRow;
      hit.zone = LCHT_CELL;
    } else if (y < 0) {
      ScrollByRow(false);
      if ((rec = Cur()) == nullptr) return;
      hit.row = rec->view.TopRow;
      hit.zone = LCHT_CELL;
    }
    if ((hit.zone != LCHT_LABEL && hit.zone != LCHT_CELL) || hit.row < 0) return;
    if (style & LCS_MULTIROW) {
      if (hit.row != rec->RowSweepEnd) ExtendRowSelection(hit.row);
    } else if (style & LCS_ROWSELECT) {
      const int32_t row = RowOfDisplay(hit.row);
      if (row != rec->CurRow) SetRowSelected(row, true);
    }
    return;
  }
  if (x >= width) {
    ScrollByCol(true);
    if ((rec = Cur()) == nullptr) return;
    hit.col = rec->view.RightCol;
    hit.zone = LCHT_CELL;
  } else if (x < 0) {
    ScrollByCol(false);
    if ((rec = Cur()) == nullptr) return;
    hit.col = rec->view.LeftCol;
    hit.zone = LCHT_CELL;
  }
  if ((hit.zone != LCHT_HEADING && hit.zone != LCHT_CELL) || hit.col >= rec->columns.count) return;
  if (style & LCS_MULTICOL) {
    if (hit.col != rec->ColSweepEnd) {
      const bool state = rec->ColSweepEnd == kNoColSweep || IsColSelected(rec->ColSweepEnd) == 1;
      ExtendColSelection(hit.col, state);
    }
  } else if (style & LCS_COLSELECT) {
    if (hit.col != rec->CurCol) SetColSelected(hit.col, true);
  }
}

bool OutsideClient(int x, int y) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec->ColSelectMode) return x < 0 || x >= rec->view.ClientWidth;
  return y < 0 || y >= rec->view.ClientHeight;
}

void SelectionDrag(int x, int y) noexcept {
  g_dragPoint = POINT{x, y};
  DragStep(x, y);
  if (Cur() == nullptr || !Cur()->DragSelecting) return;
  if (OutsideClient(x, y)) {
    SetTimer(g_current.window, kAutoScrollTimer, kAutoScrollMs, nullptr);
  } else {
    StopAutoScroll();
  }
}

HCURSOR CursorFor(const HitResult& hit) noexcept {
  const InstanceRecord* rec = Cur();
  if (hit.zone == LCHT_COLSIZER && (!rec->DesignMode || rec->SetupMode)) return g_library.colResizeCursor;
  if (hit.zone == LCHT_ROWSIZER && !rec->DesignMode) return g_library.rowResizeCursor;
  if (rec->SetupMode) return g_library.colSetupCursor;
  return g_library.arrowCursor;
}

void EndSelectionDrag() noexcept {
  InstanceRecord* rec = Cur();
  rec->DragSelecting = 0;
  StopAutoScroll();
  if (!rec->SetupMode) ReleaseOwnCapture();
}

// A press that ends without its release: the look goes back, nothing is reported.
void AbandonPress() noexcept {
  InstanceRecord* rec = Cur();
  if (rec->PressingCell && !CurrentIsCheckBox() && EditorButtonPressed(1)) ToggleEditorButton(1);
  if ((rec = Cur()) != nullptr && rec->PressingButton2 && EditorButtonPressed(2)) ToggleEditorButton(2);
  if (Cur() != nullptr) CancelPressStates();
}

}  // namespace

bool OnMouseMove(WPARAM, int x, int y) noexcept {
  InstanceRecord* rec = Cur();
  // Presses and resizes own the pointer while the button is held.
  if (rec->PressingCell) {
    TrackPress(CurrentIsCheckBox() ? 0 : 1, x, y);
    return true;
  }
  if (rec->PressingButton2) {
    TrackPress(2, x, y);
    return true;
  }
  if (rec->ColSizing || rec->RowSizing) {
    TrackResize(x, y);
    return true;
  }
  if (IsEditing() && (rec->ExtStyle & LCXS_ENDCLICK) == 0) return true;
  if (!rec->DragSelecting) {
    SetCursor(CursorFor(HitAt(x, y)));
    return true;
  }
  SetCursor(g_library.arrowCursor);
  SelectionDrag(x, y);
  return true;
}

bool OnSetCursor(HWND target, UINT hitCode) noexcept {
  HWND window = g_current.window;
  if (target != window || hitCode != HTCLIENT) return false;
  const InstanceRecord* rec = Cur();
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  // The shape the next mouse move would set, at once, so that it does not flicker to the arrow.
  SetCursor(rec->DragSelecting ? g_library.arrowCursor : CursorFor(HitAt(p.x, p.y)));
  return true;
}

bool OnMouseTimer(WPARAM id) noexcept {
  if (id != kAutoScrollTimer) return false;
  InstanceRecord* rec = Cur();
  if (!rec->DragSelecting || GetCapture() != g_current.window) {
    StopAutoScroll();
    return true;
  }
  const POINT p = g_dragPoint;
  if (!OutsideClient(p.x, p.y)) {
    StopAutoScroll();
    return true;
  }
  DragStep(p.x, p.y);
  return true;
}

bool OnLButtonUp(WPARAM, int, int) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->PressingCell) {
    const bool check = CurrentIsCheckBox();
    const bool pressed = check ? CheckLookPressed() : EditorButtonPressed(1);
    rec->PressingCell = 0;
    ReleaseOwnCapture();
    if (check) {
      if (pressed) ToggleCurrentCheckBox(true);
    } else if (pressed) {
      ToggleEditorButton(1);
      if (Cur() != nullptr) ReportEditorButton(1);
    }
    return true;
  }
  if (rec->PressingButton2) {
    const bool pressed = EditorButtonPressed(2);
    rec->PressingButton2 = 0;
    ReleaseOwnCapture();
    if (pressed) {
      ToggleEditorButton(2);
      if (Cur() != nullptr) ReportEditorButton(2);
    }
    return true;
  }
  if (rec->ColSizing || rec->RowSizing) {
    FinishResize();
    return true;
  }
  if (rec->DragSelecting) EndSelectionDrag();
  return true;
}

void EndMouseDrag() noexcept {
  InstanceRecord* rec = Cur();
  if (rec == nullptr) return;
  if (rec->DragSelecting) EndSelectionDrag();
  if ((rec = Cur()) == nullptr) return;
  if (rec->ColSizing || rec->RowSizing) FinishResize();
  if ((rec = Cur()) == nullptr) return;
  if (rec->PressingCell || rec->PressingButton2) AbandonPress();
  // A Space press of a check box whose key-up will go elsewhere ends here too: the pressed look
  // is one for the library, and a stale one would swallow the next box pressed in any grid.
  if ((rec = Cur()) != nullptr && rec->KeyPressing) CancelPressStates();
}

void OnCaptureChanged(HWND gaining) noexcept {
  HWND window = g_current.window;
  if (gaining == window) return;
  InstanceRecord* rec = Cur();
  if (rec->DragSelecting || rec->ColSizing || rec->RowSizing || rec->PressingCell || rec->PressingButton2) {
    EndMouseDrag();
  }
  if ((rec = Cur()) != nullptr && rec->SetupMode) LeaveSetupMode();
}

}  // namespace lattice
