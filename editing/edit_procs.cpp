// The plain editor (class lcedit, NewEditProc) and the button editor (class lcequal,
// EqualEditProc), superclasses of the system edit control, and the key handling every editor
// shares. An editor runs in front of the base edit procedure and passes on what it does not
// handle; it reaches its grid (its parent) through the grid's messages and, for the few state
// values no message reads, through its instance record.
#include <windows.h>

#include <cstring>
#include <new>

#include "editing/editor_state.h"
#include "frame/library.h"
#include "lattice.h"
#include "view/paint.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// Every lookup, creation and removal of an editor's EditorData goes through this window property
// name, so all of them must keep using the same string.
constexpr char kDataProperty[] = "LatticeEditorData";
// Drawn width of one button. ChooseEditor in edit_session.cpp makes the editor narrower by 12 for
// one button and by 25 for two, one pixel less than the 13 or 26 drawn here, so these numbers
// change together.
constexpr int kButtonWidth = 13;
// Tab-order walks stop after this many steps (a grid outside the tab order never comes back).
constexpr int kMaxTabWalk = 1000;

// Both are set on WM_SETFOCUS and cleared together in FreeEditorData, which first checks that the
// dying editor is still the recorded one, so a newer editor's entry survives.
HWND g_activeEditor = nullptr;  // the editor that last got the focus, and its grid
HWND g_activeGrid = nullptr;

// GetKeyState answers the state as of the message being handled, with the high bit set while the
// key is down, which makes the result negative.
bool KeyDown(int vk) noexcept { return GetKeyState(vk) < 0; }

bool ClassIs(HWND window, const char* name) noexcept {
  char cls[32] = {};
  // If the call fails the buffer stays empty and matches no class. The comparison ignores case but
  // covers the whole name, so "Edit" finds the system control and not "lcedit".
  GetClassNameA(window, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

// The parent's next (or previous) tab stop after the grid; null when there is none.
HWND NextTabStop(HWND grid, bool previous) noexcept {
  HWND parent = GetParent(grid);
  if (parent == nullptr) return nullptr;
  // With no other tab stop the dialog manager answers the grid itself; that becomes null, so the
  // caller does not move the focus.
  HWND next = GetNextDlgTabItem(parent, grid, previous ? TRUE : FALSE);
  return next == grid ? nullptr : next;
}

// Walks the parent's tab order from the grid until it comes back; answers the first window the
// test accepts.
template <typename Test>
HWND WalkTabOrder(HWND grid, Test test) noexcept {
  HWND parent = GetParent(grid);
  if (parent == nullptr) return nullptr;
  HWND item = grid;
  for (int i = 0; i < kMaxTabWalk; ++i) {
    item = GetNextDlgTabItem(parent, item, FALSE);
    if (item == nullptr || item == grid) return nullptr;
    if (test(item)) return item;
  }
  return nullptr;
}

// Accepts the edit (LCM_EDIT 2); the editor window is gone afterwards.
void Accept(HWND grid) noexcept { SendMessageA(grid, LCM_EDIT, LCEDIT_END, 0); }
// Ending the edit, here or in Accept, destroys the editor while its own key handling is still on
// the stack, and WM_NCDESTROY then frees its EditorData. Callers go on only with the grid handle
// they copied beforehand.
void Cancel(HWND grid) noexcept { SendMessageA(grid, LCM_EDIT, LCEDIT_CANCEL, 0); }

void SetNotifyCellToCurrent(HWND grid) noexcept {
  // LCM_NOTIFY carries just a code, so the cell it concerns has to be in the record before the
  // message goes out.
  GridScope scope(grid);
  if (InstanceRecord* rec = scope.rec()) {
    rec->NotifyRow = rec->CurRow;
    rec->NotifyCol = rec->CurCol;
  }
}

// F2 in the editor: a fully selected text gets the held selection back; otherwise the selection
// is held and the whole text selected.
void ToggleSelection(HWND editor, HWND grid) noexcept {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const DWORD length = static_cast<DWORD>(GetWindowTextLengthA(editor));
  uint32_t held = 0;
  {
    GridScope scope(grid);
    InstanceRecord* rec = scope.rec();
    if (rec == nullptr) return;
    held = rec->HeldSelection;
    // Start and end share one 32-bit value: 2 and 5 are held as 0x00050002, and LOWORD and HIWORD
    // take them apart again. An empty text counts as fully selected (0 == 0), so it overwrites
    // nothing.
    if (!(start == 0 && end == length)) rec->HeldSelection = MAKELONG(start, end);
  }
  if (start == 0 && end == length) {
    SendMessageA(editor, EM_SETSEL, LOWORD(held), HIWORD(held));
  } else {
    SendMessageA(editor, EM_SETSEL, 0, -1);
  }
}

// A dummy host: the editors draw only glyph buttons, which read no rows.
class NoRowsHost final : public PaintHost {
 public:
  const uint8_t* RowRecordOf(int32_t) noexcept override { return nullptr; }
  bool RowSelected(int32_t) noexcept override { return false; }
  bool ColSelected(uint16_t) noexcept override { return false; }
  int32_t NotifyRowOf(int32_t row) noexcept override { return row; }
  OwnerDrawAnswer OwnerDraw(int32_t, uint16_t) noexcept override { return OwnerDrawAnswer::kNotDrawn; }
  bool Stale() noexcept override { return false; }
};

// ---- lcequal

bool GridFlag(HWND grid, uint32_t InstanceFields::*flag) noexcept {
  // A grid without a record reads as "flag not set", and SetGridFlag then writes nothing, so
  // callers need no check of their own.
  GridScope scope(grid);
  InstanceRecord* rec = scope.rec();
  return rec != nullptr && rec->*flag != 0;
}

void SetGridFlag(HWND grid, uint32_t InstanceFields::*flag, bool on) noexcept {
  GridScope scope(grid);
  if (InstanceRecord* rec = scope.rec()) rec->*flag = on ? 1 : 0;
}

void ClearPressedLook(HWND editor, EditorData* data) noexcept {
  // The repaint depends on the old state, so ordinary typing, which comes through here on each
  // character, does not invalidate the editor every time.
  const bool was = data->rightPressed || data->leftPressed;
  data->rightPressed = false;
  data->leftPressed = false;
  if (was) RepaintEditor(editor);
}

void PaintButtons(HWND editor, EditorData* data) noexcept {
  // The style is asked of the grid because ChooseEditor strips the button bits from the style the
  // editor window is created with.
  const uint32_t style = EditedColumnEditStyle(data->grid);
  const bool equal = (style & LCES_EQUALBUTTON) != 0;
  const bool dialog = (style & LCES_DIALOGBUTTON) != 0;
  if (!equal && !dialog) return;
  RECT client;
  GetClientRect(editor, &client);
  // The buttons lie beyond the editor's right edge, on the grid. For a client area 80 wide and 18
  // high, first is {80, -1, 93, 19} and second {93, -1, 106, 19}; DrawEditorButton raises the -1
  // to 0.
  RECT first{client.right, client.top - 1, client.right + kButtonWidth, client.bottom + 1};
  if (equal && dialog) {
    RECT second = first;
    OffsetRect(&second, kButtonWidth, 0);
    DrawEditorButton(editor, data->grid, first, "DialogButton", data->leftPressed);
    DrawEditorButton(editor, data->grid, second, "EqualButton", data->rightPressed);
  } else {
    // A lone button of either kind uses rightPressed, so F4 and LCEM_BUTTON work it; leftPressed
    // counts only when both buttons are there.
    DrawEditorButton(editor, data->grid, first, equal ? "EqualButton" : "DialogButton",
                     data->rightPressed);
  }
}

// F4 / F3 pressed: the right or the left button looks pressed until the key comes up.
bool PressButtonByKey(HWND editor, EditorData* data, WPARAM key) noexcept {
  if (key == VK_F4) {
    // Auto-repeat sends WM_KEYDOWN again while F4 is held; the flag already set makes the repeats
    // fall through to the base procedure.
    if (data->rightPressed || GridFlag(data->grid, &InstanceFields::PressingCell)) return false;
    data->rightPressed = true;
    SetGridFlag(data->grid, &InstanceFields::KeyPressing, true);
    RepaintEditor(editor);
    return true;
  }
  if (key == VK_F3) {
    const uint32_t both = LCES_EQUALBUTTON | LCES_DIALOGBUTTON;
    if (data->leftPressed || GridFlag(data->grid, &InstanceFields::PressingButton2) ||
        (EditedColumnEditStyle(data->grid) & both) != both)
      return false;
    data->leftPressed = true;
    SetGridFlag(data->grid, &InstanceFields::KeyPressingButton2, true);
    RepaintEditor(editor);
    return true;
  }
  return false;
}

bool ReleaseButtonByKey(HWND editor, EditorData* data, WPARAM key) noexcept {
  if (key == VK_F4 && GridFlag(data->grid, &InstanceFields::KeyPressing)) {
    const bool equal = (EditedColumnEditStyle(data->grid) & LCES_EQUALBUTTON) != 0;
    // The grid's flag, not rightPressed, decides whether a press is pending, because typing in
    // between may have cleared the pressed look. All state is reset and repainted before the
    // notification, since its handler may end the edit and free data.
    SetGridFlag(data->grid, &InstanceFields::KeyPressing, false);
    data->rightPressed = false;
    RepaintEditor(editor);
    if (equal) {
      // The equal click is sent and handled before this returns; the dialog click is posted and
      // runs after the key message is finished.
      NotifyFromEditor(data->grid, LCN_EQUALCLICK, false);
    } else {
      NotifyFromEditor(data->grid, LCN_BUTTONCLICK, true);
    }
    return true;
  }
  if (key == VK_F3 && GridFlag(data->grid, &InstanceFields::KeyPressingButton2)) {
    SetGridFlag(data->grid, &InstanceFields::KeyPressingButton2, false);
    data->leftPressed = false;
    RepaintEditor(editor);
    NotifyFromEditor(data->grid, LCN_BUTTONCLICK, true);
    return true;
  }
  return false;
}

// The part of the procedures of lcedit and lcequal that is the same.
LRESULT EditorProc(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam, EditorKind kind) noexcept {
  // Null before WM_NCCREATE has stored the data and after WM_NCDESTROY has freed it; the cases
  // below must allow for that.
  EditorData* data = EditorDataOf(editor);
  switch (msg) {
    case WM_NCCREATE: {
      data = CreateEditorData(editor);
      // FALSE makes CreateWindowExA fail, which BeginEdit answers with LCERR_NOMEMORY.
      if (data == nullptr) return FALSE;
      return PassCreateAsEdit(editor, msg, wParam, lParam);
    }
    case WM_CREATE:
      if (data != nullptr) data->rightPressed = data->leftPressed = false;
      return PassCreateAsEdit(editor, msg, wParam, lParam);
    case WM_NCDESTROY: {
      // The base procedure finishes first, so messages it causes during its teardown still find
      // the editor data.
      const LRESULT result = PassToEdit(editor, msg, wParam, lParam);
      FreeEditorData(editor);
      return result;
    }
    default:
      break;
  }
  // An editor whose parent is not a grid behaves as an ordinary edit control from here on.
  if (data == nullptr || data->grid == nullptr) return PassToEdit(editor, msg, wParam, lParam);
  switch (msg) {
    case WM_SETFOCUS:
      g_activeEditor = editor;
      g_activeGrid = data->grid;
      return PassToEdit(editor, msg, wParam, lParam);
    case WM_PAINT: {
      // Nothing is validated here, so the update region stays and the system asks for the paint
      // again.
      if (GridFlag(data->grid, &InstanceFields::Busy)) return 0;
      const LRESULT result = PassToEdit(editor, msg, wParam, lParam);
      if (kind == EditorKind::kButtons && IsWindow(editor)) PaintButtons(editor, data);
      return result;
    }
    case WM_GETDLGCODE:
      // Without these bits a dialog's message loop would keep Tab, Enter and Escape for itself,
      // and HandleSharedKey would not see them.
      return PassToEdit(editor, msg, wParam, lParam) | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    case WM_CHAR: {
      WPARAM ch = wParam;
      if (!FilterChar(editor, &ch)) return 0;
      const LRESULT result = PassToEdit(editor, msg, ch, lParam);
      // The character may have led to the editor's destruction, and data went with it, hence the
      // IsWindow test first.
      if (kind == EditorKind::kButtons && IsWindow(editor)) ClearPressedLook(editor, data);
      return result;
    }
    case WM_KEYDOWN: {
      WPARAM key = wParam;
      // After true the editor may no longer exist, so neither it nor data is touched. After false,
      // key holds the code the parent may have put in place of the original.
      if (HandleSharedKey(editor, data, kind, &key, lParam)) return 0;
      if (kind == EditorKind::kButtons && PressButtonByKey(editor, data, key)) return 0;
      return PassToEdit(editor, msg, key, lParam);
    }
    case WM_KEYUP:
      if (kind == EditorKind::kButtons && ReleaseButtonByKey(editor, data, wParam)) return 0;
      return PassToEdit(editor, msg, wParam, lParam);
    case WM_SETTEXT: {
      const LRESULT result = PassToEdit(editor, msg, wParam, lParam);
      if (kind == EditorKind::kButtons) ClearPressedLook(editor, data);
      return result;
    }
    case LCEM_BUTTON:
    case LCEM_BUTTON2: {
      if (kind != EditorKind::kButtons) break;
      bool& pressed = msg == LCEM_BUTTON ? data->rightPressed : data->leftPressed;
      // A nonzero wParam only asks for the state; zero toggles it.
      if (wParam != 0) return pressed ? 1 : 0;
      pressed = !pressed;
      RepaintEditor(editor);
      return 0;
    }
    default:
      break;
  }
  return PassToEdit(editor, msg, wParam, lParam);
}

}  // namespace

// ---- Editor data and the grid

EditorData* EditorDataOf(HWND editor) noexcept {
  return static_cast<EditorData*>(GetPropA(editor, kDataProperty));
}

EditorData* CreateEditorData(HWND editor) noexcept {
  auto* data = new (std::nothrow) EditorData;
  if (data == nullptr) return nullptr;
  HWND parent = GetParent(editor);
  // The parent is checked once, at creation; data->grid stays null for any other parent.
  data->grid = IsGridWindow(parent) ? parent : nullptr;
  if (!SetPropA(editor, kDataProperty, data)) {
    delete data;
    return nullptr;
  }
  return data;
}

void FreeEditorData(HWND editor) noexcept {
  delete static_cast<EditorData*>(RemovePropA(editor, kDataProperty));
  if (g_activeEditor == editor) g_activeEditor = g_activeGrid = nullptr;
}

LRESULT PassToEdit(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  return CallWindowProcA(g_library.baseEditProc, editor, msg, wParam, lParam);
}

LRESULT PassCreateAsEdit(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  if (create == nullptr) return PassToEdit(editor, msg, wParam, lParam);
  CREATESTRUCTA copy = *create;
  // The base procedure is shown its own class name instead of that of the superclass. The change
  // goes into a copy, so the creator's structure stays as it was.
  copy.lpszClass = "edit";
  return PassToEdit(editor, msg, wParam, reinterpret_cast<LPARAM>(&copy));
}

uint16_t EditedColumn(HWND grid) noexcept {
  GridScope scope(grid);
  InstanceRecord* rec = scope.rec();
  return rec != nullptr ? rec->CurCol : 0;
}

uint32_t EditedColumnEditStyle(HWND grid) noexcept {
  if (grid == nullptr) return 0;
  const LRESULT style = SendMessageA(grid, LCM_GETCOLEDITSTYLE, EditedColumn(grid), 0);
  // A negative answer is an error code; read as style bits it would show buttons the column does
  // not have.
  return style < 0 ? 0 : static_cast<uint32_t>(style);
}

LRESULT NotifyFromEditor(HWND grid, int code, bool post) noexcept {
  SetNotifyCellToCurrent(grid);
  if (post) {
    PostMessageA(grid, LCM_NOTIFY, static_cast<WPARAM>(code), 0);
    return 0;
  }
  return SendMessageA(grid, LCM_NOTIFY, static_cast<WPARAM>(code), 0);
}

void RepaintEditor(HWND editor) noexcept {
  RECT client;
  // BeginEdit limits the width to 0 when a column is narrower than its buttons: 10 wide less 12
  // gives -2. A window without area gets no WM_PAINT from invalidation, so one is posted to have
  // the buttons drawn.
  if (GetClientRect(editor, &client) && client.right > 0) {
    InvalidateRect(editor, nullptr, TRUE);
  } else {
    PostMessageA(editor, WM_PAINT, 0, 0);
  }
}

void DrawEditorButton(HWND editor, HWND grid, RECT r, const char* bitmap, bool pressed) noexcept {
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right < 0) r.right = 0;
  if (r.bottom < 0) r.bottom = 0;
  MapWindowPoints(editor, grid, reinterpret_cast<POINT*>(&r), 2);
  GridScope scope(grid);
  if (scope.rec() == nullptr) return;
  // A cache DC leaves the grid's own DC as its paint left it.
  HDC dc = GetDCEx(grid, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  if (dc == nullptr) return;
  CurrentLayout layout;
  PaintScene scene;
  scene.window = grid;
  scene.layout = &layout.get();
  scene.resources = g_library.instance;
  scene.blackPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  NoRowsHost host;
  GridPainter painter(scene, host);
  painter.PaintGlyphButton(dc, pressed, r, bitmap);
  ReleaseDC(grid, dc);
}

int DefaultButtonId(HWND grid) noexcept {
  HWND button = WalkTabOrder(grid, [](HWND item) {
    // The low word holds the button's own style bits; general bits such as WS_VISIBLE sit in the
    // high word and must not disturb the comparison.
    return ClassIs(item, "Button") && LOWORD(GetWindowLongA(item, GWL_STYLE)) == BS_DEFPUSHBUTTON;
  });
  return button != nullptr ? GetDlgCtrlID(button) : -1;
}

void FocusNextEditControl(HWND grid) noexcept {
  HWND edit = WalkTabOrder(grid, [](HWND item) { return ClassIs(item, "Edit"); });
  if (edit != nullptr && edit != grid) SetFocus(edit);
}

void HandKeyToGrid(HWND grid, WPARAM key, LPARAM lParam) noexcept {
  // Sent rather than posted, so the grid has acted on the key before the caller continues; the
  // Ctrl+Home case depends on this.
  SendMessageA(grid, WM_KEYDOWN, key, lParam);
}

bool FilterChar(HWND editor, WPARAM* ch) noexcept {
  EditorData* data = EditorDataOf(editor);
  if (data == nullptr || data->grid == nullptr) return true;
  HWND grid = data->grid;
  // The grid's key code is the exchange place: the parent may set another one during the
  // notification, for example 65 for 97 to turn "a" into "A", and it is read back below.
  SendMessageA(grid, LCM_SETKEYCODE, *ch, 0);
  if (SendMessageA(grid, LCM_NOTIFY, LCN_EDITCHAR, 0) != 0) return false;
  if (!IsWindow(editor)) return false;
  *ch = static_cast<WPARAM>(SendMessageA(grid, LCM_GETKEYCODE, 0, 0));
  return true;
}

bool HandleSharedKey(HWND editor, EditorData* data, EditorKind kind, WPARAM* key,
                     LPARAM lParam) noexcept {
  HWND grid = data->grid;
  // 1. The parent hears of the key first and may drop or replace it.
  SendMessageA(grid, LCM_SETKEYCODE, *key, 0);
  SetNotifyCellToCurrent(grid);
  if (SendMessageA(grid, LCM_NOTIFY, LCN_EDITKEYDOWN, 0) != 0) return true;
  // The parent ended the edit in its handler; true keeps the key from a window that is gone.
  if (!IsWindow(editor)) return true;
  const WPARAM k = LOWORD(SendMessageA(grid, LCM_GETKEYCODE, 0, 0));
  *key = k;
  HWND parent = GetParent(grid);
  const bool ctrl = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  // 2. Enter presses the default push button of a dialog.
  if (k == VK_RETURN && parent != nullptr) {
    // This comes before the accept key, so in a dialog with a default button Enter does not reach
    // step 6. For an id of 1, wParam is 1, whose zero high word means BN_CLICKED.
    const int id = DefaultButtonId(grid);
    if (id >= 0) {
      SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(LOWORD(id)), 0);
      return true;
    }
  }
  // 3. Escape: the parent gets IDCANCEL; when Escape is also the cancel key the edit is
  // cancelled first, so its text is discarded.
  const WPARAM cancelKey = static_cast<WPARAM>(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_CANCEL, 0));
  if (k == VK_ESCAPE) {
    if (cancelKey == VK_ESCAPE) Cancel(grid);
    if (parent != nullptr) SendMessageA(parent, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  // 4. The start key toggles between the whole text and the selection the user had.
  if (k == static_cast<WPARAM>(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_START, 0)) && k != 0) {
    ToggleSelection(editor, grid);
    return true;
  }
  // 5. The cancel key.
  if (k == cancelKey && k != 0) {
    // The k != 0 test stops a key code the parent set to 0 from matching an edit key that is 0.
    Cancel(grid);
    return true;
  }
  // 6. The accept key (not with Ctrl; Enter inserts a line break under ES_WANTRETURN).
  const WPARAM acceptKey = static_cast<WPARAM>(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_ACCEPT, 0));
  if (k == acceptKey && k != 0 && !ctrl) {
    // Here Enter falls through to the switch, whose default returns false, and the base procedure
    // inserts the break. A drop-down editor accepts regardless.
    const bool wantReturn = (GetWindowLongA(editor, GWL_STYLE) & ES_WANTRETURN) != 0;
    if (!(k == VK_RETURN && wantReturn && kind != EditorKind::kDropDown)) {
      Accept(grid);
      return true;
    }
  }
  const uint32_t ext = static_cast<uint32_t>(SendMessageA(grid, LCM_GETEXTSTYLE, 0, 0));
  switch (k) {
    case VK_PRIOR:  // 7.
    case VK_NEXT:
      Accept(grid);
      HandKeyToGrid(grid, k, lParam);
      return true;
    case VK_TAB: {  // 8.
      if ((ctrl && (ext & LCXS_ENDCTRLTAB)) || (!ctrl && (ext & LCXS_ENDTAB))) Accept(grid);
      // With LCXS_TABNEXTCELL, Tab goes to the next cell and Ctrl+Tab leaves the grid; without it
      // the two swap. Shift reverses the direction in both cases.
      const bool leave = ctrl ? (ext & LCXS_TABNEXTCELL) != 0 : (ext & LCXS_TABNEXTCELL) == 0;
      if (leave) {
        if (HWND next = NextTabStop(grid, shift)) SetFocus(next);
      } else {
        SendMessageA(grid, shift ? LCM_PREVCELL : LCM_NEXTCELL, 0, 0);
      }
      return true;
    }
    case VK_HOME:  // 9.
    case VK_END: {
      if (!ctrl) return false;
      BYTE state[256];
      const bool haveState = GetKeyboardState(state) != FALSE;
      if (haveState) {
        // 0x80 is the "down" bit. With it cleared, the grid's GetKeyState sees Ctrl as up and
        // takes the key as plain Home or End.
        state[VK_CONTROL] &= static_cast<BYTE>(~0x80);
        SetKeyboardState(state);
      }
      Accept(grid);
      HandKeyToGrid(grid, k, lParam);
      // The state is read afresh, since it may have changed while the grid worked, and only the
      // Ctrl bit is put back.
      if (haveState && GetKeyboardState(state)) {
        state[VK_CONTROL] |= 0x80;
        SetKeyboardState(state);
      }
      return true;
    }
    case VK_LEFT:  // 10.
    case VK_RIGHT:
      // Without the style the arrow stays with the editor and moves its caret; Up and Down follow
      // the same rule below.
      if (!(ext & LCXS_ENDLEFTRIGHT)) return false;
      Accept(grid);
      HandKeyToGrid(grid, k, lParam);
      return true;
    case VK_UP:  // 11.
    case VK_DOWN:
      if (!(ext & LCXS_ENDUPDOWN)) return false;
      Accept(grid);
      HandKeyToGrid(grid, k, lParam);
      return true;
    case VK_F6:  // 12.
      // An open list is closed before the focus moves: 1 asks whether it is down, 0 toggles it
      // shut.
      if (kind == EditorKind::kDropDown && SendMessageA(editor, LCEM_BUTTON, 1, 0) != 0)
        SendMessageA(editor, LCEM_BUTTON, 0, 0);
      FocusNextEditControl(grid);
      return true;
    default:
      return false;
  }
}

}  // namespace lattice

extern "C" {
// With kPlain, F3, F4 and the LCEM_BUTTON messages get no button handling and go on to the base
// procedure.
LRESULT CALLBACK NewEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return lattice::EditorProc(hwnd, msg, wParam, lParam, lattice::EditorKind::kPlain);
}
LRESULT CALLBACK EqualEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return lattice::EditorProc(hwnd, msg, wParam, lParam, lattice::EditorKind::kButtons);
}
}
