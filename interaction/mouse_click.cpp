// Button presses after their first step (the hit test and the parent's veto, view/
// mouse_first_step.cpp): presses on the open editor's buttons, cell clicks with the vetoable
// current-cell move, check-box presses, label and heading clicks that start a selection drag,
// the border presses that start a resize, the click below the last row that appends one, the
// double click of the set-up mode and the right button of design mode.
#include <windows.h>

#include "editing/editing.h"
#include "frame/control.h"
#include "frame/current.h"
#include "interaction/current_cell.h"
#include "interaction/input.h"
#include "interaction/instance_selection.h"
#include "interaction/mouse.h"
#include "interaction/selection.h"
#include "lattice.h"
#include "model/column_store.h"
#include "view/hit_test.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

constexpr int kButtonWidth = 13;  // each editor button, at the right edge of the cell

HitResult HitAt(int x, int y) noexcept {
  CurrentLayout layout;
  return HitTest(layout.get(), x, y);
}

bool CellRectOf(int32_t row, uint16_t col, GridRect& out) noexcept {
  return CurrentLayout()->CellRect(row, col, false, out) == 0;
}

uint32_t EditStyleOf(uint16_t col) noexcept {
  const ColumnRecord* c = ColumnAt(Cur()->columns, col);
  return c != nullptr ? c->editStyle : 0;
}

bool IsCheckBoxColumn(uint16_t col) noexcept {
  const ColumnRecord* c = ColumnAt(Cur()->columns, col);
  return c != nullptr && c->type == LCT_CHECKBOX;
}

// Step 3: a press while an editor is open. True when the press ends here.
bool PressWithEditor(const HitResult& hit, int x) noexcept {
  InstanceRecord* rec = Cur();
  const uint16_t col = rec->CurCol;
  const bool onCurrent = hit.zone == LCHT_CELL && hit.row == DisplayRowOfCurrent() && hit.col == col;
  const bool hasList = ColumnHasList(col);
  const uint32_t editStyle = EditStyleOf(col);
  const bool hasButtons = (editStyle & (LCES_EQUALBUTTON | LCES_DIALOGBUTTON)) != 0;
  GridRect cell;
  if (onCurrent && (hasList || hasButtons) && CellRectOf(hit.row, col, cell)) {
    if (x > cell.right - kButtonWidth && !rec->KeyPressing) {
      ToggleEditorButton(1);
      if (hasList) return true;
      rec = Cur();
      rec->PressingCell = 1;
      SetCapture(g_current.window);
      return true;
    }
    // The second button exists only when the editor shows both.
    const bool twoButtons = !hasList && (editStyle & LCES_EQUALBUTTON) && (editStyle & LCES_DIALOGBUTTON);
    if (twoButtons && x > cell.right - 2 * kButtonWidth && !rec->KeyPressingButton2) {
      ToggleEditorButton(2);
      Cur()->PressingButton2 = 1;
      SetCapture(g_current.window);
      return true;
    }
  }
  if ((rec->ExtStyle & LCXS_ENDCLICK) == 0) {
    HWND editor = EditorWindow();
    if (editor != nullptr) SetFocus(editor);
    return true;
  }
  return false;  // the move below commits the edit
}

// Step 12: a click below the last row appends a row where allowed and edits it; below a blank
// last row nothing is appended and that row is edited.
void ClickBelowRows(const HitResult& hit, int y) noexcept {
  InstanceRecord* rec = Cur();
  if (IsVirtualMode() && rec->Keyed) return;
  if ((rec->ExtStyle & LCXS_AUTOINSERT) == 0) return;
  int32_t bottom = rec->view.HeadingHeight - 1;
  if (RowCount() > 0) {
    Extent e;
    if (CurrentLayout()->RowExtent(rec->view.BottomRow, e)) bottom = e.last;
  }
  if (y <= bottom) return;
  if (rec->ExtStyle & LCXS_ENDCLICK) EndEdit(true);
  if (Cur() == nullptr) return;
  const uint16_t col = hit.col >= Cur()->columns.count ? 0 : hit.col;
  if (LastRowIsBlank() || AppendRowAfterLast()) {
    rec = Cur();
    if (rec == nullptr) return;
    SetCurrentCell(RowOfDisplay(rec->view.BottomRow), col);
  }
  if (Cur() != nullptr) BeginEdit();
}

// Step 8: a click on a row label (or a cell click that continues as one). A grid without
// editable columns puts the current cell in the left column, unless the clicked cell has just
// opened its editor (a list column): that cell stays current and keeps its editor.
void LabelClick(const HitResult& hit, bool ctrl) noexcept {
  InstanceRecord* rec = Cur();
  if (hit.row == LC_HEADINGROW || hit.row < 0 || ctrl) return;
  const uint32_t style = g_current.style;
  const int32_t row = RowOfDisplay(hit.row);
  if (!HasRowSelection(style)) {
    if (rec->EditableCount > 0) SetCurrentCell(row, rec->CurCol);
    return;
  }
  SetCapture(g_current.window);
  rec->DragSelecting = 1;
  uint16_t col = hit.col;
  const bool keepsEditor = IsEditing() && hit.col == rec->CurCol;
  if (rec->EditableCount == 0 && !keepsEditor) {
    col = rec->view.LeftCol;
  } else if (col >= rec->columns.count) {
    col = rec->CurCol;
  }
  SetCurrentCell(row, col);
  if (Cur() != nullptr && (style & LCS_MULTIROW)) SetRowSelected(row, IsRowSelected(row) != 1);
}

// Step 9: a click on a column heading (or a cell click that continues as one); the top row
// when there are no editable columns, with the same exception as the label click.
void HeadingClick(const HitResult& hit, bool shift) noexcept {
  InstanceRecord* rec = Cur();
  if (hit.col == LC_LABELCOL || hit.col >= rec->columns.count || shift) return;
  const uint32_t style = g_current.style;
  if (!HasColSelection(style)) {
    if (rec->EditableCount > 0) SetCurrentCell(rec->CurRow, hit.col);
    return;
  }
  SetCapture(g_current.window);
  rec->DragSelecting = 1;
  int32_t row;
  const bool keepsEditor = IsEditing() && hit.row >= 0 && RowOfDisplay(hit.row) == rec->CurRow;
  if (rec->EditableCount == 0 && !keepsEditor) {
    row = RowOfDisplay(rec->view.TopRow);
  } else if (hit.row < 0 || RowCount() == 0) {
    row = rec->CurRow;
  } else {
    row = RowOfDisplay(hit.row);
  }
  SetCurrentCell(row, hit.col);
  if (Cur() != nullptr && (style & LCS_MULTICOL)) SetColSelected(hit.col, IsColSelected(hit.col) != 1);
}

// Step 7: a plain click on a cell. Answers the zone the click continues as (LCHT_NOWHERE: done).
int32_t CellClick(const HitResult& hit, int x, int y) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t row = RowOfDisplay(hit.row);
  const int32_t oldRow = rec->CurRow;
  const uint16_t oldCol = rec->CurCol;
  if (ClickCurrentCell(row, hit.col) != 0) return LCHT_NOWHERE;
  if ((rec = Cur()) == nullptr) return LCHT_NOWHERE;
  const uint16_t col = rec->CurCol;  // a hidden column gave way
  if (IsCheckBoxColumn(col) && IsColEditable(col) && !rec->KeyPressing) {
    FlipCheckLook();
    rec = Cur();
    rec->PressingCell = 1;
    SetCapture(g_current.window);
    return LCHT_NOWHERE;
  }
  // The cell notification carries the cell the current cell came from, as for the keys.
  NotifyWith(LCN_CELLSET, oldRow, oldCol);
  if ((rec = Cur()) == nullptr) return LCHT_NOWHERE;
  if (!ColumnHasList(col)) {
    if (IsColEditable(col) && !IsCheckBoxColumn(col)) BeginEditAtPoint(x, y);
  } else {
    BeginEdit();
    GridRect cell;
    HWND editor = Cur() != nullptr ? EditorWindow() : nullptr;
    if (editor != nullptr && CellRectOf(DisplayRowOfCurrent(), col, cell) &&
        x > cell.right - kButtonWidth) {
      PostMessageA(editor, LCEM_BUTTON, 0, 0);
      return LCHT_NOWHERE;
    }
  }
  if ((rec = Cur()) == nullptr) return LCHT_NOWHERE;
  const uint32_t style = g_current.style;
  if ((style & LCS_ROWSELECT) && !rec->ColSelectMode) return LCHT_LABEL;
  if ((style & LCS_COLSELECT) && rec->ColSelectMode) return LCHT_HEADING;
  return LCHT_NOWHERE;
}

bool LButtonDown(WPARAM keys, int x, int y) noexcept {
  HitResult hit = HitAt(x, y);
  InstanceRecord* rec = Cur();
  HWND window = g_current.window;
  if (IsEditing() && PressWithEditor(hit, x)) return true;
  if ((rec = Cur()) == nullptr) return true;
  if (rec->view.DropDown && rec->view.AutoDropDown && rec->view.Collapsed) {
    SetFocus(window);
    return true;
  }
  SetFocus(window);
  if ((rec = Cur()) == nullptr) return true;
  bool shift = (keys & MK_SHIFT) != 0;
  bool ctrl = (keys & MK_CONTROL) != 0;
  if (shift && ctrl) return true;
  const uint32_t style = g_current.style;
  if (hit.zone == LCHT_CELL) {
    if (ctrl && HasColSelection(style)) {
      hit.zone = LCHT_HEADING;
      ctrl = false;
    } else if (ctrl && HasRowSelection(style)) {
      hit.zone = LCHT_LABEL;  // a Ctrl+click on the row's label
    } else if (shift && HasRowSelection(style)) {
      hit.zone = LCHT_LABEL;
      shift = false;
    } else if (shift && HasColSelection(style)) {
      hit.zone = LCHT_HEADING;
      shift = false;
    }
  }
  if (hit.zone == LCHT_CELL) {
    if (shift || ctrl) return true;
    hit.zone = CellClick(hit, x, y);
    if (hit.zone == LCHT_NOWHERE || Cur() == nullptr) return true;
  }
  switch (hit.zone) {
    case LCHT_LABEL:
      LabelClick(hit, ctrl);
      break;
    case LCHT_HEADING:
      HeadingClick(hit, shift);
      break;
    case LCHT_ROWSIZER:
      StartRowResize(hit.row, hit.col, x);
      break;
    case LCHT_COLSIZER:
      StartColumnResize(hit.row, hit.col);
      break;
    case LCHT_NOWHERE:
      if (!shift && !ctrl && hit.row == LC_NOWHEREROW) ClickBelowRows(hit, y);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

void ReleaseOwnCapture() noexcept {
  if (GetCapture() == g_current.window) ReleaseCapture();
}

bool MouseButtonAfterHit(UINT msg, WPARAM keys, int x, int y) noexcept {
  InstanceRecord* rec = Cur();
  switch (msg) {
    case WM_LBUTTONDOWN:
      return LButtonDown(keys, x, y);
    case WM_LBUTTONDBLCLK:
      if (!IsEditing() && rec->SetupMode) SetupDoubleClick(x, y);
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (!rec->DesignMode) return false;
      ToggleSetupMode();
      return true;
    default:
      return false;
  }
}

bool OnRButtonUp() noexcept { return Cur()->DesignMode != 0; }

}  // namespace lattice
