// The drop-down editor (class lcComboBox, ComboBoxEditProc) of a column with list items, and its
// popup list (LCListBoxProc). In an editable column the user types any text and the list follows;
// in a pick-only column typing, the arrow keys and the list only choose among the items.
//
//   typed character -> ComboBoxEditProc WM_CHAR -> LCN_EDITCHAR -> (editable: the edit control)
//                   -> LB_FINDSTRING after the selection -> LB_SETCURSEL (-> remembered)
//   list release    -> LCListBoxProc WM_LBUTTONUP -> item text into the editor -> LCM_EDIT 2
#include <windows.h>

#include <cstring>
#include <vector>

#include "editing/editor_state.h"
#include "frame/library.h"
#include "lattice.h"

namespace lattice {

namespace {

// Combines an edit control, a drop button drawn beside its client area and a separate popup list.
// Both window procedures share one EditorData: the list finds its editor through a window property
// and the data through the editor. The data is made in WM_NCCREATE and the list in WM_CREATE;
// WM_DESTROY removes the list and WM_NCDESTROY the data, so the list goes first. Selections made
// with LB_SETCURSEL pass through LCListBoxProc, which records the index in remembered, and a mouse
// release copies that item to the editor and ends the edit.
constexpr int kButtonWidth = 13;
constexpr int kItemText = 200;  // typed-search and item texts, terminator included

// The system list box's own procedure, fetched when the first list is created and reused for later
// ones; LCListBoxProc hands messages on to it.
WNDPROC g_listBaseProc = nullptr;

LRESULT PassToList(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (g_listBaseProc == nullptr) return DefWindowProcA(list, msg, wParam, lParam);
  return CallWindowProcA(g_listBaseProc, list, msg, wParam, lParam);
}

// A popup is owned by a top-level window, never by the editor itself, so the list names its
// editor in a window property.
constexpr char kListEditorProperty[] = "LatticeListEditor";

HWND EditorOfList(HWND list) noexcept { return static_cast<HWND>(GetPropA(list, kListEditorProperty)); }

// Bit 29 of a key message's lParam says that Alt was down; the key state covers messages that lack
// the bit.
bool AltDown(LPARAM lParam) noexcept { return (lParam & (1 << 29)) != 0 || GetKeyState(VK_MENU) < 0; }

// Size of the list for the editor's font: the editor's width plus a scroll bar plus 12, four
// text lines high.
SIZE ListSize(HWND editor, HFONT font) noexcept {
  // An editor 100 wide with a 17 pixel scroll bar gives 100 + 17 + 12 = 129; a font 16 high
  // without external leading gives 4 * 16 = 64. Without a device context the metrics stay zero,
  // and so does the height.
  RECT r;
  GetWindowRect(editor, &r);
  TEXTMETRICA tm = {};
  HDC dc = GetDC(editor);
  if (dc != nullptr) {
    // Without a font the text is measured in the one a fresh device context has; a selected font
    // is taken out again before the context is released.
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    GetTextMetricsA(dc, &tm);
    if (old != nullptr) SelectObject(dc, old);
    ReleaseDC(editor, dc);
  }
  return SIZE{r.right - r.left + GetSystemMetrics(SM_CXVSCROLL) + 12,
              4 * (tm.tmHeight + tm.tmExternalLeading)};
}

// The editor's left edge, one pixel below its bottom edge, in screen coordinates.
POINT ListPlace(HWND editor) noexcept {
  RECT r;
  GetWindowRect(editor, &r);
  return POINT{r.left, r.bottom + 1};
}

// Asks for the size of the column's item text, fetches the text and cuts it at the TABs in place.
// Red TAB Green TAB gives three items: Red, Green and an empty one. A column without items leaves
// the list empty.
void FillList(EditorData* data, const char* initial) noexcept {
  const uint16_t col = EditedColumn(data->grid);
  const LRESULT size = SendMessageA(data->grid, LCM_GETCOLLISTSIZE, col, 0);
  if (size <= 0) return;
  std::vector<char> items(static_cast<size_t>(size) + 1, 0);
  if (SendMessageA(data->grid, LCM_GETCOLLIST, col, reinterpret_cast<LPARAM>(items.data())) < 0) return;
  items.back() = 0;
  // Without this test an empty text would still add one empty item.
  if (items[0] == 0) return;
  // Each TAB ends an item; the piece after the last TAB is an item too, even when empty.
  char* piece = items.data();
  for (;;) {
    char* tab = std::strchr(piece, '\t');
    if (tab != nullptr) *tab = 0;
    SendMessageA(data->list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(piece));
    if (tab == nullptr) break;
    piece = tab + 1;
  }
  // The first item that starts with the cell's text; over an empty cell the first item.
  LRESULT found = 0;
  if (initial != nullptr && initial[0] != 0)
    found = SendMessageA(data->list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(initial));
  // The list is already subclassed here, so this message also sets remembered. When no item
  // matches, nothing is selected and remembered stays -1.
  if (found != LB_ERR) SendMessageA(data->list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

bool CreateList(HWND editor, EditorData* data, const CREATESTRUCTA* create) noexcept {
  if (g_listBaseProc == nullptr) {
    WNDCLASSA wc;
    if (GetClassInfoA(nullptr, "listbox", &wc)) g_listBaseProc = wc.lpfnWndProc;
  }
  // No font is known yet; WM_SETFONT sizes the list again when one arrives.
  const SIZE size = ListSize(editor, nullptr);
  const POINT at = ListPlace(editor);
  data->list = CreateWindowExA(0, "listbox", "", WS_POPUP | WS_BORDER | WS_VSCROLL, at.x, at.y,
                               size.cx, size.cy, editor, nullptr, g_library.instance, nullptr);
  if (data->list == nullptr) return false;
  // The property and data->list must both be set before the procedure is replaced and the list
  // filled, since LCListBoxProc treats a list without them as a plain list box.
  SetPropA(data->list, kListEditorProperty, editor);
  SetWindowLongPtrA(data->list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LCListBoxProc));
  // Must precede FillList, which may select an item and thereby set remembered.
  data->remembered = -1;
  // The window name given at creation is the cell's text, used to pick the first selection.
  FillList(data, create != nullptr ? create->lpszName : nullptr);
  return true;
}

void RepaintCombo(HWND editor) noexcept { RepaintEditor(editor); }

// Visibility of the list decides the direction, and droppedDown is set to match. The notification
// comes last, so a handler that asks the editor with LCEM_BUTTON gets the new state.
void ToggleDropList(HWND editor, EditorData* data) noexcept {
  if (data->list == nullptr) return;
  if (IsWindowVisible(data->list)) {
    ShowWindow(data->list, SW_HIDE);
    data->droppedDown = false;
    if (IsWindow(editor)) SetFocus(editor);
    NotifyFromEditor(data->grid, LCN_LISTCLOSED, false);
  } else {
    // The place is worked out at each opening, so the list follows an editor that has moved.
    const POINT at = ListPlace(editor);
    SetWindowPos(data->list, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    data->droppedDown = true;
    NotifyFromEditor(data->grid, LCN_LISTOPENED, false);
  }
}

// The list's selected item becomes the editor's text.
void CopySelectionToEditor(HWND editor, EditorData* data) noexcept {
  const LRESULT sel = SendMessageA(data->list, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR) return;
  const LRESULT length = SendMessageA(data->list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
  // The buffer takes 199 characters and the terminator; a longer item leaves both the editor's
  // text and remembered as they were.
  if (length < 0 || length >= kItemText) return;
  char text[kItemText] = {};
  SendMessageA(data->list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
  SetWindowTextA(editor, text);
  data->remembered = static_cast<int>(sel);
}

// The typing filter: the list follows the typed text (editable) or steps to the next item that
// starts with the typed letter (pick-only).
void TypedSearch(HWND editor, EditorData* data, WPARAM ch, LPARAM lParam) noexcept {
  char search[kItemText] = {};
  if (data->textEditable) {
    // The edit control takes the character first, so the search below sees the whole text
    // including it.
    PassToEdit(editor, WM_CHAR, ch, lParam);
    // Handling the character can end the edit; the editor's data is then freed and must not be
    // touched.
    if (!IsWindow(editor)) return;
    GetWindowTextA(editor, search, sizeof search);
  } else {
    search[0] = static_cast<char>(ch);
  }
  // Happens, for example, when Backspace has emptied the text: the list keeps its selection.
  if (search[0] == 0 || data->list == nullptr) return;
  const LRESULT sel = SendMessageA(data->list, LB_GETCURSEL, 0, 0);
  // The search starts after the selection and wraps round to the top. With Ant, Bear and Bee and
  // Bear selected, typing b finds Bee, and a second b wraps to Bear. Without a selection it starts
  // at the first item.
  const LRESULT found = SendMessageA(data->list, LB_FINDSTRING, static_cast<WPARAM>(sel),
                                     reinterpret_cast<LPARAM>(search));
  if (found == LB_ERR) return;
  SendMessageA(data->list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  // In an editable column the typed text stays as it is; only the list moves.
  if (!data->textEditable) CopySelectionToEditor(editor, data);
}

// The button lies outside the client area, to its right, and is one pixel higher at the top and
// bottom. A client area of 100 by 20 gives a button from (100, -1) to (113, 21).
void DrawDropButton(HWND editor, EditorData* data) noexcept {
  RECT client;
  GetClientRect(editor, &client);
  RECT button{client.right, client.top - 1, client.right + kButtonWidth, client.bottom + 1};
  DrawEditorButton(editor, data->grid, button, "ComboBoxButton", data->droppedDown);
}

// Decides whether the user may type any text: not in a protected column, always in an editable
// one, else as the grid's LCS_EDIT says.
bool TextEditableFor(HWND grid) noexcept {
  const uint16_t col = EditedColumn(grid);
  const LRESULT style = SendMessageA(grid, LCM_GETCOLSTYLE, col, 0);
  if (style < 0) return false;
  // Protection is tested first, so it overrides LCCS_EDIT in the same column style. A failed style
  // query above also makes the column pick-only.
  if (style & LCCS_PROTECT) return false;
  if (style & LCCS_EDIT) return true;
  return (GetWindowLongA(grid, GWL_STYLE) & LCS_EDIT) != 0;
}

LRESULT ComboKeyDown(HWND editor, EditorData* data, WPARAM wParam, LPARAM lParam) noexcept {
  // A copy, because HandleSharedKey gets its address and may change it; the code below goes on
  // with the copy.
  WPARAM key = wParam;
  if (HandleSharedKey(editor, data, EditorKind::kDropDown, &key, lParam)) return 0;
  if (key == VK_F4) {
    ToggleDropList(editor, data);
    RepaintCombo(editor);
    return 0;
  }
  // The keys reach the list even while it is hidden, so the arrows step through the items of a
  // closed list; LCListBoxProc copies each new selection into the editor.
  if (!data->textEditable && data->list != nullptr) {
    SendMessageA(data->list, WM_KEYDOWN, key, lParam);
    return 0;
  }
  return PassToEdit(editor, WM_KEYDOWN, key, lParam);
}

LRESULT ComboSysKeyDown(HWND editor, EditorData* data, WPARAM wParam, LPARAM lParam) noexcept {
  if ((wParam == VK_UP || wParam == VK_DOWN) && AltDown(lParam)) {
    ToggleDropList(editor, data);
    RepaintCombo(editor);
    return 0;
  }
  // Only the navigation keys go to the list; other Alt combinations, such as Alt+F4, must reach
  // the default handling.
  if (!data->textEditable && data->list != nullptr) {
    switch (wParam) {
      case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_RIGHT:
        SendMessageA(data->list, WM_SYSKEYDOWN, wParam, lParam);
        return 0;
      default:
        break;
    }
  }
  return PassToEdit(editor, WM_SYSKEYDOWN, wParam, lParam);
}

// ---- The list

// The item drawn under a point of the list's client area, or -1.
int ItemAt(HWND list, int x, int y) noexcept {
  const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  // The message answers with the nearest item even for a point outside; a nonzero high word marks
  // that case.
  if (HIWORD(hit) != 0) return -1;
  return static_cast<int>(LOWORD(hit));
}

// An item of -1 keeps the present selection, and an unchanged item is not selected again.
// LCListBoxProc updates remembered when the message passes through it.
void SelectTracked(HWND list, EditorData* data, int item) noexcept {
  if (item < 0 || item == data->remembered) return;
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

// While dragging, a pointer above or below the list scrolls it one line per mouse move and selects
// the item at that edge. In a client area 64 high, y = 70 scrolls down and then takes the item at
// y = 63. A pointer beside the list hits nothing, so the selection stays.
void FollowPointer(HWND list, EditorData* data, int x, int y) noexcept {
  RECT client;
  GetClientRect(list, &client);
  int item = -1;
  if (y < 0) {
    SendMessageA(list, WM_VSCROLL, SB_LINEUP, 0);
    item = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  } else if (y >= client.bottom) {
    SendMessageA(list, WM_VSCROLL, SB_LINEDOWN, 0);
    item = ItemAt(list, 1, client.bottom - 1);
  } else {
    item = ItemAt(list, x, y);
  }
  SelectTracked(list, data, item);
}

void ChooseRemembered(HWND list, EditorData* data) noexcept {
  HWND editor = EditorOfList(list);
  if (editor == nullptr || data->grid == nullptr) return;
  HWND grid = data->grid;
  // With nothing selected, or an item too long for the buffer, the edit still ends, with the text
  // the editor already has.
  if (data->remembered >= 0) {
    char text[kItemText] = {};
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(data->remembered), 0);
    if (length >= 0 && length < kItemText) {
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(data->remembered), reinterpret_cast<LPARAM>(text));
      // Drawing is switched off so the new text does not flash up in an editor whose edit is about
      // to end.
      SendMessageA(editor, WM_SETREDRAW, FALSE, 0);
      SetWindowTextA(editor, text);
    }
  }
  // Comes last because ending the edit can destroy the editor, the list and the data; nothing of
  // them is used afterwards.
  SendMessageA(grid, LCM_EDIT, LCEDIT_END, 0);
}

// Serves keys pressed in the list and those a pick-only editor forwards. The order matters: Return
// for a default button and Escape come before the grid's own cancel and accept keys, and movement
// comes last.
LRESULT ListKeyDown(HWND list, EditorData* data, WPARAM key, LPARAM lParam) noexcept {
  HWND editor = EditorOfList(list);
  HWND grid = data->grid;
  HWND parent = GetParent(grid);
  // Return presses the parent's default button; without one it goes on below and may still match
  // the accept key.
  if (key == VK_RETURN && parent != nullptr) {
    const int id = DefaultButtonId(grid);
    if (id >= 0) {
      SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(LOWORD(id)), 0);
      return 0;
    }
  }
  if (key == VK_ESCAPE) {
    // As in the editor: the text is discarded when Escape is the cancel key.
    if (SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_CANCEL, 0) == VK_ESCAPE)
      SendMessageA(grid, LCM_EDIT, LCEDIT_CANCEL, 0);
    // The parent was fetched at the start, so it can still be told after the cancel above has
    // ended the edit.
    if (parent != nullptr) SendMessageA(parent, WM_COMMAND, IDCANCEL, 0);
    return 0;
  }
  const WPARAM cancelKey = static_cast<WPARAM>(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_CANCEL, 0));
  const WPARAM acceptKey = static_cast<WPARAM>(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_ACCEPT, 0));
  // The test against 0 keeps a key that is not set from matching.
  if (key == cancelKey && key != 0) {
    SendMessageA(grid, LCM_EDIT, LCEDIT_CANCEL, 0);
    return 0;
  }
  if (key == acceptKey && key != 0) {
    SendMessageA(grid, LCM_EDIT, LCEDIT_END, 0);
    return 0;
  }
  switch (key) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: {
      // The list box moves its selection first; comparing with remembered then shows whether it
      // really moved. Down from item 2 gives 3 and copies it, while Down on the last item leaves
      // the text alone.
      const LRESULT result = PassToList(list, WM_KEYDOWN, key, lParam);
      const LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
      if (sel != LB_ERR && sel != data->remembered && editor != nullptr) CopySelectionToEditor(editor, data);
      return result;
    }
    case VK_F4:
      if (editor != nullptr) SendMessageA(editor, LCEM_BUTTON, 0, 0);
      return 0;
    default:
      return PassToList(list, WM_KEYDOWN, key, lParam);
  }
}

}  // namespace

}  // namespace lattice

extern "C" {

LRESULT CALLBACK ComboBoxEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  EditorData* data = EditorDataOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      data = CreateEditorData(hwnd);
      // FALSE stops the creation of the window, as the other messages rely on this data.
      if (data == nullptr) return FALSE;
      // An editor outside a grid takes any text, gets no list and, further down, behaves as a
      // plain edit control.
      data->textEditable = data->grid == nullptr || TextEditableFor(data->grid);
      return PassCreateAsEdit(hwnd, msg, wParam, lParam);
    }
    case WM_CREATE: {
      if (data != nullptr && data->grid != nullptr) {
        data->droppedDown = false;
        // The result is not tested: without a list the editor still works, which is why other
        // places check data->list for null.
        CreateList(hwnd, data, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      }
      return PassCreateAsEdit(hwnd, msg, wParam, lParam);
    }
    case WM_DESTROY:
      if (data != nullptr && data->list != nullptr) {
        // Once the property is gone, LCListBoxProc treats the messages of the dying list as those
        // of a plain list box and leaves the data alone.
        RemovePropA(data->list, kListEditorProperty);
        DestroyWindow(data->list);
        data->list = nullptr;
      }
      return PassToEdit(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY: {
      const LRESULT result = PassToEdit(hwnd, msg, wParam, lParam);
      // Freed only after the edit control has handled its last message.
      FreeEditorData(hwnd);
      return result;
    }
    default:
      break;
  }
  if (data == nullptr || data->grid == nullptr) return PassToEdit(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SETFOCUS: {
      // The edit control makes its caret while taking the focus, so hiding it has to come
      // afterwards.
      const LRESULT result = PassToEdit(hwnd, msg, wParam, lParam);
      // A pick-only editor shows no caret: its text only changes by choosing an item.
      if (!data->textEditable) HideCaret(hwnd);
      return result;
    }
    case WM_PAINT: {
      {
        GridScope scope(data->grid);
        // Returning without painting leaves the area invalid, so Windows sends WM_PAINT again
        // later. The inner braces end the scope before the edit control paints.
        if (scope.rec() != nullptr && scope.rec()->Busy) return 0;
      }
      const LRESULT result = PassToEdit(hwnd, msg, wParam, lParam);
      if (IsWindow(hwnd)) DrawDropButton(hwnd, data);
      return result;
    }
    case WM_GETDLGCODE:
      // Without these flags a dialog would keep Tab, Return and Escape for itself.
      return PassToEdit(hwnd, msg, wParam, lParam) | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    case WM_SETTEXT: {
      const LRESULT result = PassToEdit(hwnd, msg, wParam, lParam);
      // Selects the whole new text, so the next character typed into an editable cell replaces it.
      SendMessageA(hwnd, EM_SETSEL, 0, -1);
      return result;
    }
    case WM_SETFONT: {
      const LRESULT result = PassToEdit(hwnd, msg, wParam, lParam);
      if (data->list != nullptr) {
        SendMessageA(data->list, WM_SETFONT, wParam, lParam);
        // The list's width and height depend on the editor and its font, so both are worked out
        // again; its place is left alone.
        const SIZE size = ListSize(hwnd, reinterpret_cast<HFONT>(wParam));
        SetWindowPos(data->list, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(data->list, nullptr, TRUE);
      }
      return result;
    }
    case WM_CHAR: {
      WPARAM ch = wParam;
      // The filter can reject the character or replace it, so the search uses ch rather than
      // wParam.
      if (!FilterChar(hwnd, &ch)) return 0;
      TypedSearch(hwnd, data, ch, lParam);
      return 0;
    }
    case WM_KEYDOWN:
      return ComboKeyDown(hwnd, data, wParam, lParam);
    case WM_SYSKEYDOWN:
      return ComboSysKeyDown(hwnd, data, wParam, lParam);
    case WM_CTLCOLORLISTBOX:
      // The grid is asked as if for the editor itself, which gives the list the editor's colours.
      if (reinterpret_cast<HWND>(lParam) == data->list)
        return SendMessageA(data->grid, WM_CTLCOLOREDIT, wParam, reinterpret_cast<LPARAM>(hwnd));
      break;
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
      // A pick-only editor's text is always one of the items.
      if (!data->textEditable) return 0;
      break;
    case LCEM_BUTTON:
      // A nonzero wParam only asks whether the list is open; zero opens or closes it.
      if (wParam != 0) return data->droppedDown ? 1 : 0;
      ToggleDropList(hwnd, data);
      RepaintCombo(hwnd);
      return 0;
    case LCEM_GETLIST:
      return reinterpret_cast<LRESULT>(data->list);
    default:
      break;
  }
  return PassToEdit(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK LCListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  HWND editor = EditorOfList(hwnd);
  EditorData* data = editor != nullptr ? EditorDataOf(editor) : nullptr;
  // While the list is being created or destroyed the link to its editor is incomplete, and it acts
  // as a plain list box.
  if (data == nullptr || data->grid == nullptr || data->list != hwnd)
    return PassToList(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SYSKEYDOWN:
      if ((wParam == VK_UP || wParam == VK_DOWN) && AltDown(lParam)) {
        SendMessageA(editor, LCEM_BUTTON, 0, 0);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      return ListKeyDown(hwnd, data, wParam, lParam);
    case WM_CHAR:
      // Typing while the list is open searches as typing in the editor does.
      return SendMessageA(editor, WM_CHAR, wParam, lParam);
    case LB_SETCURSEL: {
      const LRESULT result = PassToList(hwnd, msg, wParam, lParam);
      // The index is read back rather than taken from wParam, so a failed or cleared selection is
      // remembered as -1.
      data->remembered = static_cast<int>(SendMessageA(hwnd, LB_GETCURSEL, 0, 0));
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The coordinates are signed: with the mouse captured they can be negative, and an unsigned
      // reading would turn -1 into 65535.
      SelectTracked(hwnd, data, ItemAt(hwnd, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
      // Capture brings in moves and the release even outside the list. The press is not passed on,
      // so the list box does not start tracking of its own.
      SetCapture(hwnd);
      data->tracking = true;
      return 0;
    case WM_MOUSEMOVE:
      if (!data->tracking) break;
      FollowPointer(hwnd, data, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONUP: {
      const LRESULT result = PassToList(hwnd, msg, wParam, lParam);
      if (!data->tracking) return result;
      // Tracking and capture end before the choice, because ChooseRemembered can destroy this
      // window and its data; only the saved result is used afterwards.
      data->tracking = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      ChooseRemembered(hwnd, data);
      return result;
    }
    default:
      break;
  }
  return PassToList(hwnd, msg, wParam, lParam);
}

}  // extern "C"
