// Router of the standard window messages. Creation and destruction run without a current
// instance; everything else needs one and otherwise goes to the default window procedure.
#include <windows.h>

#include "designtime/design_host.h"
#include "editing/edit_messages.h"
#include "frame/control.h"
#include "frame/current.h"
#include "frame/style_rules.h"
#include "interaction/input.h"
#include "lattice.h"
#include "sorting/clipboard.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// The default procedure runs first, and its result is returned unchanged, so a failure there still
// stops the creation of the window. The style is then read back from the window, and it is written
// again only if the rules changed it.
LRESULT OnNcCreate(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  const LRESULT result = DefWindowProcA(window, WM_NCCREATE, wParam, lParam);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  const DWORD normalised = NormaliseStyle(style);
  if (normalised != style) SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(normalised));
  // Kept even when nothing changed, because OnSize tests this copy for LCS_VIRTUALMEM instead of
  // asking the window.
  g_current.style = normalised;
  return result;
}

LRESULT OnPaint(HWND window) noexcept {
  InstanceRecord* rec = Cur();
  // Returning without BeginPaint leaves the update region invalid, so Windows sends WM_PAINT again
  // later.
  if (rec->Busy) return 0;
  if (rec->DesignMode) RememberDesignedDialog(GetParent(window));
  if (rec->view.RedrawOn) {
    KeepEditorListInPlace();
    PaintControl();
  } else {
    // Constructing and destroying the guard validates the update region without drawing; otherwise
    // WM_PAINT would keep coming while redraw is off. RepaintPending records the skipped paint.
    PaintDc paint(window);
    rec->view.RepaintPending = 1;
  }
  return 0;
}

bool IsAutoDropDown(const InstanceRecord* rec) noexcept {
  return rec->view.DropDown && rec->view.AutoDropDown;
}

LRESULT OnSetFocus(HWND window) noexcept {
  InstanceRecord* rec = Cur();
  // An open editor takes the focus over. No notification is raised here, because OnCommand turns
  // the editor's EN_SETFOCUS into LCN_SETFOCUS.
  if (rec->Editing && rec->EditorWindow != nullptr) {
    SetFocus(rec->EditorWindow);
    return 0;
  }
  Notify(LCN_SETFOCUS);
  rec = Cur();  // the parent may have restored another record
  if (rec == nullptr) return 0;
  if (IsAutoDropDown(rec) && !rec->DesignMode) DropDownGrid(true);
  if (rec->view.DropDown) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (!rec->view.FocusShown) {
    // Any outstanding paint is carried out first, so that it cannot cover the focus mark drawn
    // next.
    UpdateWindow(window);
    DrawFocusMark(true);
    rec->view.FocusShown = 1;
  }
  return 0;
}

LRESULT OnKillFocus() noexcept {
  InstanceRecord* rec = Cur();
  if (rec->view.FocusShown) {
    DrawFocusMark(false);
    rec->view.FocusShown = 0;
  }
  EndMouseDrag();
  if (!rec->DesignMode) EndColumnSetupMode();
  if (IsAutoDropDown(rec) && !rec->DesignMode) DropDownGrid(false);
  // While editing, LCN_KILLFOCUS comes from the editor's EN_KILLFOCUS through OnCommand. Notify
  // stays last because the parent may replace the record during it, and rec is not used
  // afterwards.
  if (!rec->Editing) Notify(LCN_KILLFOCUS);
  return 0;
}

LRESULT OnSize(int width, int height) noexcept {
  InstanceRecord* rec = Cur();
  const bool isVirtual = (g_current.style & LCS_VIRTUALMEM) != 0;
  // SizeStepActive keeps the correction from re-entering itself: a WM_SIZE that arrives while it
  // runs skips this block and goes straight to the layout below. The record is fetched again
  // afterwards, since it may have gone or changed.
  if (isVirtual && !rec->SizeStepActive) {
    rec->SizeStepActive = 1;
    const bool ended = WholeRowsSizeCorrection(width, height);
    rec = Cur();
    if (rec == nullptr) return 0;
    rec->SizeStepActive = 0;
    if (ended) return 0;
  }
  if (width == rec->view.ClientWidth && height == rec->view.ClientHeight) return 0;
  // The old size is kept for the strips below, and the new one is stored before RecomputeLayout
  // runs.
  const int oldWidth = rec->view.ClientWidth;
  const int oldHeight = rec->view.ClientHeight;
  rec->view.ClientWidth = width;
  rec->view.ClientHeight = height;
  RecomputeLayout();
  if (!rec->view.RedrawOn) {
    rec->view.RepaintPending = 1;
    return 0;
  }
  // Only newly exposed areas are invalidated. Growing from 300x200 to 340x220 gives the right
  // strip (300,0)-(340,220) here and the bottom strip (0,200)-(340,220) below.
  if (width > oldWidth) InvalidateStrip(RECT{oldWidth, 0, width, height});
  if (height > oldHeight) {
    // In virtual mode the layout pass above has refilled the row window at TopRow for the rows
    // that came into view (VirtualLayoutStep), once.
    InvalidateStrip(RECT{0, oldHeight, width, height});
  } else if (isVirtual) {
    // Reached when the height shrank or stayed the same, so a change of width alone also comes
    // here.
    LimitBottomRow();
  }
  return 0;
}

// WM_COMMAND: what the in-cell editor reports; commands from other windows go to the default
// procedure.
LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  // This test comes before the sender is checked, so with notifications off a command from any
  // window ends here with 0.
  if (!rec->NotificationsOn) return 0;
  if (rec->Editing && rec->EditorWindow != nullptr &&
      reinterpret_cast<HWND>(lParam) == rec->EditorWindow) {
    switch (HIWORD(wParam)) {
      case EN_SETFOCUS:
        Notify(LCN_SETFOCUS);
        return 0;
      case EN_KILLFOCUS:
        Notify(LCN_KILLFOCUS);
        return 0;
      case EN_CHANGE:
      case EN_UPDATE:
      case EN_HSCROLL:
      case EN_VSCROLL:
        return 0;
      case EN_ERRSPACE:
      case EN_MAXTEXT:
        // The cell is stored before Notify, because the parent reads it with GetNotifyRow and
        // GetNotifyCol while it handles the notification.
        rec->NotifyRow = rec->CurRow;
        rec->NotifyCol = rec->CurCol;
        Notify(HIWORD(wParam) == EN_ERRSPACE ? LCN_ERRSPACE : LCN_MAXTEXT);
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
}

LRESULT OnCtlColorEdit(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = Cur();
  if (rec->Editing && rec->EditorWindow != nullptr &&
      reinterpret_cast<HWND>(lParam) == rec->EditorWindow) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, rec->EditorTextColor);
    SetBkColor(dc, rec->EditorBackColor);
    // Windows paints with this brush after the call returns, so editorBrush keeps ownership and
    // only lends the handle.
    return reinterpret_cast<LRESULT>(rec->editorBrush.get());
  }
  return DefWindowProcA(window, WM_CTLCOLOREDIT, wParam, lParam);
}

}  // namespace

LRESULT Route(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  switch (msg) {
    case WM_NCCREATE:
      return OnNcCreate(window, wParam, lParam);
    case WM_CREATE:
      return OnCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_NCDESTROY:
      return OnNcDestroy(window);
    default:
      break;
  }
  // The cases below rely on this check and use Cur() without testing for null. Windows also sends
  // messages such as WM_NCCALCSIZE before WM_CREATE; with no record yet, they take the default
  // path.
  if (Cur() == nullptr) return DefWindowProcA(window, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      return OnPaint(window);
    case WM_ERASEBKGND:
      // Answering 0 says the background was not erased, so the next BeginPaint still reports that
      // erasing is due.
      if (Cur()->Busy) return 0;
      return EraseBackground(window, wParam, lParam);
    case WM_PRINTCLIENT:
      return PrintClient(window, reinterpret_cast<HDC>(wParam));
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      RepaintForSystemChange();
      return DefWindowProcA(window, msg, wParam, lParam);
    case WM_SIZE:
      return OnSize(LOWORD(lParam), HIWORD(lParam));
    case WM_SETFOCUS:
      return OnSetFocus(window);
    case WM_KILLFOCUS:
      return OnKillFocus();
    case WM_CANCELMODE:
      EndMouseDrag();
      if (!Cur()->DesignMode) EndColumnSetupMode();
      return DefWindowProcA(window, msg, wParam, lParam);
    case WM_COMMAND:
      return OnCommand(window, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if (Cur()->DesignMode) RememberDesignedDialog(GetParent(window));
      return DefWindowProcA(window, msg, wParam, lParam);
    case WM_CTLCOLOREDIT:
      return OnCtlColorEdit(window, wParam, lParam);
    case WM_SETREDRAW:
      return OnSetRedraw(window, wParam, lParam);
    case WM_SETFONT:
      return OnSetFont(reinterpret_cast<HFONT>(wParam), lParam != 0);
    case WM_GETFONT:
      return OnGetFont();
    case WM_NCCALCSIZE:
      return OnNcCalcSize(window, wParam, lParam);
    case WM_VSCROLL:
      return OnVScroll(wParam);
    case WM_HSCROLL:
      return OnHScroll(wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return OnMouseButton(window, msg, wParam, lParam);
    // The standard clipboard messages do what Ctrl+C, Ctrl+X and Ctrl+V do.
    case WM_COPY:
      return CopyToClipboard(false);
    case WM_CUT:
      return CopyToClipboard(true);
    case WM_PASTE:
      return PasteFromClipboard();
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // Coordinates are signed: with the mouse captured, a point 5 pixels left of the client area
      // arrives as 0xFFFB, which the cast turns into -5 instead of 65531.
      const int x = static_cast<short>(LOWORD(lParam));
      const int y = static_cast<short>(HIWORD(lParam));
      const bool handled = msg == WM_MOUSEMOVE ? OnMouseMove(wParam, x, y)
                           : msg == WM_LBUTTONUP ? OnLButtonUp(wParam, x, y)
                                                 : OnRButtonUp();
      return handled ? 0 : DefWindowProcA(window, msg, wParam, lParam);
    }
    case WM_SETCURSOR:
      // TRUE stops further cursor handling; otherwise the default procedure sets the class cursor.
      if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
      return DefWindowProcA(window, msg, wParam, lParam);
    case WM_TIMER:
      return OnMouseTimer(wParam) ? 0 : DefWindowProcA(window, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
      OnCaptureChanged(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_GETDLGCODE:
      return DialogCode();
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
      // Unhandled keys must reach the default procedure, which gives system keys such as Alt+F4
      // their usual effect.
      return OnKey(msg, wParam, lParam) ? 0 : DefWindowProcA(window, msg, wParam, lParam);
    default:
      return DefWindowProcA(window, msg, wParam, lParam);
  }
}

}  // namespace lattice
