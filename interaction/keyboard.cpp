// Keys pressed while the grid itself has the focus: navigation in every selection style, Tab
// between cells or controls, Space for selection and check boxes, the clipboard keys, and the
// keys that open an editor. While an editor is open it has the focus and its own key handling;
// what still reaches the grid then goes to the default processing.
//
// Navigation works on copies of the current row, column, top row and left column; the end of a
// navigation key applies them (current cell, top row, left column, the cell brought into view)
// and opens the editor of an editable column. In virtual mode the row moves go through the row
// window's operations and the rows are the window's (a record key is turned into its window row
// first and back at the end).
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "editing/editing.h"
#include "frame/control.h"
#include "frame/current.h"
#include "interaction/current_cell.h"
#include "interaction/input.h"
#include "interaction/instance_selection.h"
#include "interaction/selection.h"
#include "lattice.h"
#include "model/virtual_messages.h"
#include "sorting/clipboard.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

bool KeyDown(int vk) noexcept { return GetKeyState(vk) < 0; }

// Working copies of a navigation.
struct Nav {
  int32_t r = 0;      // row, as the layout numbers it
  uint16_t c = 0;
  int32_t t = 0;      // top row (normal memory only)
  uint16_t l = 0;     // left column
};

Nav CurrentNav() noexcept {
  const InstanceRecord* rec = Cur();
  return Nav{DisplayRowOfCurrent(), rec->CurCol, rec->view.TopRow, rec->view.LeftCol};
}

bool RowWindowFull() noexcept { return Cur()->virt.window.Full(); }
int32_t TopRow() noexcept { return Cur()->view.TopRow; }
int32_t BottomRow() noexcept { return Cur()->view.BottomRow; }
int32_t LastFullRow() noexcept { return CurrentLayout()->LastFullRow(); }
int32_t TopRowFor(int32_t row) noexcept { return CurrentLayout()->TopRowFor(row); }
bool AutoInsert() noexcept { return (Cur()->ExtStyle & LCXS_AUTOINSERT) != 0; }
// Virtual mode whose row count is not known (open-ended) or whose rows are keys: the tests
// against the first and last row are left to the row window.
bool Unbounded() noexcept { return IsOpenEndedVirtual(); }
bool OpenEndedCount() noexcept { return IsVirtualMode() && Cur()->OpenEnded; }

// One row up: in virtual mode the window moves when the row is its top row.
int32_t StepUp(int32_t r) noexcept {
  if (IsVirtualMode() && r <= TopRow()) {
    MoveRowWindow(RowWindowMove::kUp, 1);
    return Cur() != nullptr ? TopRow() : r;
  }
  return r > 0 ? r - 1 : r;
}

// One row down (the Down key; appending past a filled last row where allowed).
int32_t StepDown(int32_t r, bool shift) noexcept {
  if (!IsVirtualMode()) {
    if (r < LastDataRow()) return r + 1;
    if (!shift && AutoInsert() && AppendRowAfterLast()) return r + 1;
    return r;
  }
  if (r < LastFullRow()) return (Unbounded() || r < LastDataRow()) ? r + 1 : r;
  if (RowWindowFull()) MoveRowWindow(RowWindowMove::kDown, 1);
  if (Cur() == nullptr) return r;
  if (BottomRow() == r && !shift && AutoInsert() && !Cur()->Keyed && AppendRowAfterLast()) {
    if (Cur() == nullptr) return r;
  }
  return std::max(r, BottomRow());
}

// Moves the window to the last rows (Ctrl+End in virtual mode): false when that failed.
bool VirtualToLast(int32_t& r) noexcept {
  if (!RowWindowFull()) {
    r = BottomRow();
    return true;
  }
  if (MoveRowWindow(RowWindowMove::kLast, 0) <= 0 || Cur() == nullptr) return false;
  r = BottomRow();
  return true;
}

void VirtualToFirst(int32_t& r) noexcept {
  MoveRowWindow(RowWindowMove::kFirst, 0);
  if (Cur() != nullptr) r = TopRow();
}

// The end of a navigation key: the copies become the current cell and the view.
void NavigationEnd(const Nav& n) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t row = RowOfDisplay(n.r);
  if (row != rec->CurRow || n.c != rec->CurCol) SetCurrentCell(row, n.c);
  if ((rec = Cur()) == nullptr) return;
  if (!IsVirtualMode() && n.t != rec->view.TopRow) SetTopRow(n.t, true);
  if ((rec = Cur()) == nullptr) return;
  if (n.l < rec->columns.count && n.l != rec->view.LeftCol) SetLeftCol(n.l, true);
  if (Cur() == nullptr) return;
  ShowCurrentCell();
  EditAfterMove();
}

// Shift with an arrow under multiple selection: the new row or column takes the state of the
// one left behind.
void CarrySelection(const Nav& from, const Nav& to, bool vertical) noexcept {
  if (vertical) {
    if ((g_current.style & LCS_MULTIROW) == 0 || from.r == to.r) return;
    const bool state = IsRowSelected(RowOfDisplay(from.r)) == 1;
    SetRowSelected(RowOfDisplay(to.r), state);
  } else {
    if ((g_current.style & LCS_MULTICOL) == 0 || from.c == to.c) return;
    SetColSelected(to.c, IsColSelected(from.c) == 1);
  }
}

// The arrows, Home, End and the page keys. False when nothing is to be applied at all.
bool Navigate(uint32_t key, bool shift, bool ctrl, Nav& n) noexcept {
  const bool isVirtual = IsVirtualMode();
  switch (key) {
    case VK_LEFT: {
      CurrentLayout layout;
      if (ctrl) {
        n.c = layout->FirstDisplayCol();
      } else if (n.c != layout->FirstDisplayCol()) {
        const uint16_t prev = layout->PrevDisplayCol(n.c);
        if (prev != kNoCol) n.c = prev;
      }
      break;
    }
    case VK_RIGHT: {
      CurrentLayout layout;
      const uint16_t next = ctrl ? layout->LastFullCol() : layout->NextDisplayCol(n.c);
      if (next != kNoCol && layout->ColExists(next)) n.c = next;
      break;
    }
    case VK_UP:
      n.r = ctrl ? TopRow() : StepUp(n.r);
      break;
    case VK_DOWN:
      n.r = ctrl ? LastFullRow() : StepDown(n.r, shift);
      break;
    case VK_HOME: {
      {
        CurrentLayout layout;
        n.l = layout->FirstScrollCol();
        n.c = layout->FirstDisplayCol();
      }
      if (!ctrl) break;
      if (isVirtual) {
        VirtualToFirst(n.r);
      } else {
        n.t = 0;
        n.r = 0;
      }
      break;
    }
    case VK_END: {
      Nav moved = n;
      {
        CurrentLayout layout;
        const uint16_t lastScroll = layout->LastScrollCol();
        const uint16_t left = layout->LeftColFor(lastScroll);
        if (left != kNoCol && (n.l == kNoCol || left > n.l)) moved.l = left;
        if (lastScroll != kNoCol) moved.c = lastScroll;
      }
      if (ctrl) {
        if (isVirtual) {
          if (!VirtualToLast(moved.r)) return false;
        } else {
          moved.t = std::max(n.t, TopRowFor(LastDataRow()));
          moved.r = LastDataRow();
        }
      }
      n = moved;
      break;
    }
    case VK_PRIOR:
      if (ctrl) {
        if (isVirtual) {
          VirtualToFirst(n.r);
        } else {
          n.t = 0;
          n.r = 0;
        }
      } else if (!Unbounded() && TopRow() == 0) {
        n.r = isVirtual ? TopRow() : 0;
      } else if (isVirtual) {
        MoveRowWindow(RowWindowMove::kUp, Cur()->view.PageRows);
        if (Cur() != nullptr) n.r = TopRow();
      } else {
        n.t = TopRowFor(n.t - 1);
        n.r = n.t;
      }
      break;
    case VK_NEXT:
      if (ctrl) {
        if (isVirtual) {
          if (!VirtualToLast(n.r)) return false;
        } else {
          n.t = std::max(n.t, TopRowFor(LastDataRow()));
          n.r = LastDataRow();
        }
      } else if (!Unbounded() && TopRowFor(LastDataRow()) <= TopRow()) {
        n.r = BottomRow();
      } else if (isVirtual) {
        MoveRowWindow(RowWindowMove::kDown, Cur()->view.PageRows);
        if (Cur() != nullptr) n.r = TopRow();
      } else {
        const int32_t bottom = BottomRow();
        n.t = bottom != n.t ? std::min(bottom, TopRowFor(LastDataRow())) : n.t + 1;
        n.r = n.t;
      }
      break;
    default:
      return false;
  }
  return true;
}

// Tab: between cells, or to the next control of the parent.
bool TabKey(bool shift, bool ctrl) noexcept {
  const bool tabNextCell = (Cur()->ExtStyle & LCXS_TABNEXTCELL) != 0;
  if (ctrl != tabNextCell) {
    if (shift) {
      PrevCell();
    } else {
      NextCell();
    }
    return true;
  }
  HWND window = g_current.window;
  HWND parent = GetParent(window);
  if (parent == nullptr) return false;
  HWND next = GetNextDlgTabItem(parent, window, shift ? TRUE : FALSE);
  if (next == nullptr || next == window) return false;
  char cls[8] = {};
  GetClassNameA(parent, cls, sizeof cls);
  if (std::strcmp(cls, "#32770") == 0) {
    SendMessageA(parent, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
  } else {
    SetFocus(next);
  }
  return true;
}

// Space: check boxes and typing in editable grids, selection otherwise.
bool SpaceKey(bool shift, bool ctrl, WPARAM key, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  if (shift && ctrl) return true;
  if (!shift && !ctrl && rec->EditableCount > 0) {
    if (!IsColEditable(rec->CurCol)) return true;
    if (!CurrentIsCheckBox()) {
      BeginEditWithMessage(WM_KEYDOWN, key, lParam);
      return true;
    }
    if (rec->PressingCell || rec->KeyPressing) return true;
    rec->KeyPressing = 1;
    if (!CheckLookPressed()) FlipCheckLook();
    return true;
  }
  const uint32_t style = g_current.style;
  if (!shift && !ctrl) {
    if (HasRowSelection(style)) {
      shift = true;
    } else if (HasColSelection(style)) {
      ctrl = true;
    } else {
      return true;
    }
  }
  if (shift && HasRowSelection(style)) {
    const int32_t row = rec->CurRow;
    SetRowSelected(row, (style & LCS_ROWSELECT) ? true : IsRowSelected(row) != 1);
  } else if (ctrl && HasColSelection(style)) {
    const uint16_t col = rec->CurCol;
    SetColSelected(col, (style & LCS_COLSELECT) ? true : IsColSelected(col) != 1);
  }
  return true;
}

// F6: the first "Edit" control after the grid in the parent's tab order gets the focus.
bool F6Key() noexcept {
  HWND window = g_current.window;
  HWND parent = GetParent(window);
  HWND found = nullptr;
  if (parent != nullptr) {
    HWND h = window;
    for (int guard = 0; guard < 4096; ++guard) {
      h = GetNextDlgTabItem(parent, h, FALSE);
      if (h == nullptr || h == window) break;
      char cls[8] = {};
      GetClassNameA(h, cls, sizeof cls);
      if (lstrcmpiA(cls, "Edit") == 0) {
        found = h;
        break;
      }
    }
  }
  if (found != nullptr) {
    SetFocus(found);
    return false;  // the default processing still sees the key
  }
  NavigationEnd(CurrentNav());
  return true;
}

bool OnKeyDown(WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  rec->KeyCode = static_cast<uint32_t>(wParam);
  if (NotifyWith(LCN_KEYDOWN, rec->CurRow, rec->CurCol) != 0) return false;
  if ((rec = Cur()) == nullptr) return true;
  const uint32_t key = rec->KeyCode & 0xFFFF;
  if (RowCount() == 0) return false;
  if (key == rec->StartKey) {
    if (ColumnOpensEditor(rec->CurCol)) BeginEdit();
    return true;
  }
  const bool shift = KeyDown(VK_SHIFT);
  const bool ctrl = KeyDown(VK_CONTROL);
  switch (key) {
    case VK_TAB:
      return TabKey(shift, ctrl);
    case VK_SPACE:
      return SpaceKey(shift, ctrl, key, lParam);
    case 'C':
    case 'X':
    case 'V':
      if (!ctrl) return false;
      if (key == 'V') {
        PasteFromClipboard();
      } else {
        CopyToClipboard(key == 'X');
      }
      return true;
    case VK_F4:
      if (ColumnHasList(rec->CurCol)) BeginEditWithMessage(WM_KEYDOWN, key, lParam);
      return true;
    case VK_F6:
      return F6Key();
    default:
      break;
  }
  const Nav from = CurrentNav();
  Nav n = from;
  if (!Navigate(key, shift, ctrl, n)) {
    // Not a navigation key, or a move to the end that the row window could not make.
    return key == VK_END || key == VK_NEXT;
  }
  if (Cur() == nullptr) return true;
  // Only the arrows carry the selection; Home, End and the page keys jump without it.
  if (shift && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)) {
    CarrySelection(from, n, key == VK_UP || key == VK_DOWN);
  }
  if (Cur() == nullptr) return true;
  NavigationEnd(n);
  return true;
}

bool OnKeyUp(WPARAM wParam) noexcept {
  InstanceRecord* rec = Cur();
  if (wParam != VK_SPACE || !rec->KeyPressing || !CurrentIsCheckBox()) return false;
  rec->KeyPressing = 0;
  ToggleCurrentCheckBox(false);
  return true;
}

bool OnChar(WPARAM wParam, LPARAM lParam) noexcept {
  const InstanceRecord* rec = Cur();
  if (wParam == '\t') return false;
  if (wParam == ' ') return true;
  if (IsColEditable(rec->CurCol) && !CurrentIsCheckBox() && wParam != rec->AcceptKey &&
      wParam != rec->CancelKey && !KeyDown(VK_CONTROL)) {
    BeginEditWithMessage(WM_CHAR, wParam, lParam);
  }
  return true;
}

bool OnSysKeyDown(WPARAM wParam, LPARAM lParam) noexcept {
  // Alt as the system reports it with this key, not a key state read later.
  const bool alt = (lParam & (1L << 29)) != 0;
  if (!alt || (wParam != VK_UP && wParam != VK_DOWN)) return false;
  InstanceRecord* rec = Cur();
  if (rec->view.DropDown) {
    SetDropDown(rec->view.Collapsed != 0);
  } else if (ColumnHasList(rec->CurCol)) {
    BeginEditWithMessage(WM_SYSKEYDOWN, wParam, lParam);
  }
  return true;
}

// Next and previous cell share their end: the cell, the left column, the view and the editor.
void CellMoveEnd(const Nav& n, bool setLeft) noexcept {
  InstanceRecord* rec = Cur();
  const int32_t row = RowOfDisplay(n.r);
  if (row != rec->CurRow || n.c != rec->CurCol) {
    // An editor's Tab that did not end its edit: the edit is stored before the cell moves, so
    // the editor never stays behind on a cell that is no longer current.
    if (IsEditing()) {
      EndEdit(true);
      if ((rec = Cur()) == nullptr) return;
    }
    SetCurrentCell(row, n.c);
  }
  if ((rec = Cur()) == nullptr) return;
  if (setLeft && n.l < rec->columns.count && n.l != rec->view.LeftCol) SetLeftCol(n.l, true);
  if (Cur() == nullptr) return;
  ShowCurrentCell();
  if (Cur() != nullptr && Cur()->view.RedrawOn) UpdateWindow(g_current.window);
  EditAfterMove();
}

// A row down for Tab: in virtual mode the window moves when the row is its last full row.
bool TabRowDown(int32_t& r) noexcept {
  if (IsVirtualMode() && r >= LastFullRow() && RowWindowFull()) {
    MoveRowWindow(RowWindowMove::kDown, 1);
    if (Cur() == nullptr) return false;
  }
  if (r == LastDataRow() && !OpenEndedCount()) return false;
  if (IsVirtualMode() && r + 1 > BottomRow()) return false;
  ++r;
  return true;
}

// The first column of the next row, appending one where allowed.
void ToFirstColumn(Nav& n) noexcept {
  CurrentLayout layout;
  n.l = layout->FirstScrollCol();
  n.c = layout->FirstDisplayCol();
}

}  // namespace

LRESULT DialogCode() noexcept {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  const InstanceRecord* rec = Cur();
  if ((rec->ExtStyle & LCXS_TABNEXTCELL) || KeyDown(VK_CONTROL)) code |= DLGC_WANTTAB;
  return code;
}

bool OnKey(UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->columns.count == 0 || IsEditing()) return false;
  if (IsEditSuspended()) {
    // The held text of a scroll or sort comes back with its cell, and the key goes to it.
    ResumeEditWithMessage(msg, wParam, lParam);
    return false;
  }
  switch (msg) {
    case WM_KEYDOWN:
      return OnKeyDown(wParam, lParam);
    case WM_KEYUP:
      return OnKeyUp(wParam);
    case WM_CHAR:
      return OnChar(wParam, lParam);
    case WM_SYSKEYDOWN:
      return OnSysKeyDown(wParam, lParam);
    default:
      return false;
  }
}

LRESULT NextCell() noexcept {
  InstanceRecord* rec = Cur();
  if (rec->columns.count == 0 || RowCount() == 0) return 0;
  Nav n = CurrentNav();
  const bool bounded = !Unbounded();
  uint16_t lastScroll;
  {
    CurrentLayout layout;
    lastScroll = layout->LastScrollCol();
  }
  const bool atLastRow = bounded && n.r == LastDataRow();
  const auto appendRule = [&]() {
    if (AutoInsert() && !IsVirtualMode() && AppendRowAfterLast()) {
      ToFirstColumn(n);
      ++n.r;
    }
  };
  if ((rec->ExtStyle & LCXS_COLUMNWISE) == 0) {
    if (n.c == lastScroll && atLastRow) {
      appendRule();
    } else if (n.c == lastScroll) {
      if (TabRowDown(n.r)) ToFirstColumn(n);
    } else {
      const uint16_t next = CurrentLayout()->NextDisplayCol(n.c);
      if (next != kNoCol && next < ColumnCount()) n.c = next;
    }
  } else if (atLastRow) {
    if (n.c != lastScroll) {
      const uint16_t next = CurrentLayout()->NextDisplayCol(n.c);
      if (next != kNoCol && next < ColumnCount()) {
        n.c = next;
        if (IsVirtualMode()) {
          VirtualToFirst(n.r);
        } else {
          n.r = 0;
        }
      }
    } else {
      appendRule();
    }
  } else {
    TabRowDown(n.r);
  }
  if (Cur() == nullptr) return 0;
  CellMoveEnd(n, true);
  return 0;
}

LRESULT PrevCell() noexcept {
  InstanceRecord* rec = Cur();
  if (rec->columns.count == 0 || RowCount() == 0) return 0;
  Nav n = CurrentNav();
  uint16_t first;
  {
    CurrentLayout layout;
    first = layout->FirstDisplayCol();
  }
  // The first row is where a step up cannot go (in keyed or open-ended virtual mode only the row
  // window knows it); a step that moves is kept.
  const bool atFirstRow = IsVirtualMode() ? (n.r <= TopRow() && TopRow() == 0 && !Unbounded()) : n.r == 0;
  const auto stepUp = [&]() {
    if (atFirstRow) return false;
    const int32_t up = StepUp(n.r);
    if (Cur() == nullptr || up == n.r) return false;
    n.r = up;
    return true;
  };
  if ((rec->ExtStyle & LCXS_COLUMNWISE) == 0) {
    if (n.c != first) {
      const uint16_t prev = CurrentLayout()->PrevDisplayCol(n.c);
      if (prev != kNoCol) n.c = prev;
    } else if (stepUp()) {
      n.c = CurrentLayout()->LastScrollCol();
    }
  } else if (!stepUp() && Cur() != nullptr && n.c != first) {
    const uint16_t prev = CurrentLayout()->PrevDisplayCol(n.c);
    if (prev != kNoCol) {
      n.c = prev;
      if (IsVirtualMode()) {
        if (!VirtualToLast(n.r)) return 0;
      } else {
        n.r = LastDataRow();
      }
    }
  }
  if (Cur() == nullptr) return 0;
  CellMoveEnd(n, false);
  return 0;
}

}  // namespace lattice
