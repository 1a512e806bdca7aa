// The in-cell edit of the current cell: opening the editor window over the cell, ending the edit
// by storing or discarding its text, holding the text while a scroll, sort or resize takes the
// editor away and re-opening it afterwards, and the editing messages of the grid.
//
// Call flow of a commit: LCM_EDIT 2 -> EndEdit(store) -> LCN_SAVEEDIT -> StoreEditText ->
// StoreCellText into the row record -> editor destroyed -> LCN_ENDEDIT -> LCM_SORT posted when the
// column is a sort key (the rows sort after the key that ended the edit has moved the cell).
#include "editing/editing.h"
#include "editing/edit_messages.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/library.h"
#include "lattice.h"
#include "model/column_store.h"
#include "model/model_messages.h"
#include "model/row_attributes.h"
#include "model/row_store.h"
#include "model/virtual_messages.h"
#include "sorting/row_compare.h"
#include "values/cell_text.h"
#include "values/types.h"
#include "view/view_win32.h"

namespace lattice {

namespace {

// The sort after a commit into a key column: posted, so that it runs once the edit is torn down
// and the key that ended it has moved the current cell; the current row then follows its record.
void RequestSort() noexcept { PostMessageA(g_current.window, LCM_SORT, 0, 0); }

constexpr int kEditorId = 1;

const ColumnRecord* CurrentColumn(InstanceRecord* rec) noexcept {
  return ColumnAt(rec->columns, rec->CurCol);
}

bool Keyed(const InstanceRecord* rec) noexcept {
  return (g_current.style & LCS_VIRTUALMEM) && rec->Keyed;
}

// The record of a row named as messages name it (a key in keyed virtual mode), or null.
uint8_t* RecordOfRow(InstanceRecord* rec, int32_t row) noexcept {
  if (row < 0) return nullptr;
  if (g_current.style & LCS_VIRTUALMEM) return VirtualRowRecord(static_cast<uint32_t>(row));
  return RowRecord(rec->rows, static_cast<uint32_t>(row));
}

uint8_t* CurrentRowRecord(InstanceRecord* rec) noexcept { return RecordOfRow(rec, rec->CurRow); }

// The row number the layout knows a row by (in keyed virtual mode rows are named by keys).
int32_t DisplayRowOf(const InstanceRecord* rec, int32_t row) noexcept {
  if (!Keyed(rec)) return row;
  VirtualState* st = CurVirtual();
  if (st == nullptr) return LCERR_NOTCACHED;
  return static_cast<int32_t>(st->window.VKeyToRow(static_cast<uint32_t>(row)));
}

int32_t CurrentDisplayRow(const InstanceRecord* rec) noexcept { return DisplayRowOf(rec, rec->CurRow); }

void SetNotifyCellToCurrent(InstanceRecord* rec) noexcept {
  rec->NotifyRow = rec->CurRow;
  rec->NotifyCol = rec->CurCol;
}

// Notifies with the current cell as context; answers the record afterwards (null when the parent
// destroyed the control meanwhile).
InstanceRecord* NotifyCurrent(int code) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return nullptr;
  SetNotifyCellToCurrent(rec);
  Notify(code);
  return CurForWindow();
}

// Notifications off for the life of the guard (the focus moves between grid and editor make no
// LCN_SETFOCUS / LCN_KILLFOCUS pairs); the previous setting comes back on the current record.
class QuietNotifications {
 public:
  QuietNotifications() noexcept {
    InstanceRecord* rec = CurForWindow();
    if (rec != nullptr) {
      was_ = rec->NotificationsOn;
      rec->NotificationsOn = 0;
    }
  }
  ~QuietNotifications() {
    InstanceRecord* rec = CurForWindow();
    if (rec != nullptr) rec->NotificationsOn = was_;
  }
  QuietNotifications(const QuietNotifications&) = delete;
  QuietNotifications& operator=(const QuietNotifications&) = delete;

 private:
  uint32_t was_ = 1;
};

bool IsSortKeyColumn(const InstanceRecord* rec, uint16_t col) noexcept {
  return rec->columns.sortKeySlots[0] != 0 && SortKeyIndexOf(rec->columns, col) != 0;
}

bool CellIsNull(InstanceRecord* rec) noexcept {
  if (rec->NullText[0] == 0) return false;
  const LRESULT flags = GetCellFlagsMsg(LCSEL_CURRENT);
  return flags >= 0 && (flags & LCCF_NULL) != 0;
}

void SetNullFlag(bool on) noexcept {
  const LRESULT flags = GetCellFlagsMsg(LCSEL_CURRENT);
  if (flags < 0) return;
  const uint16_t now = static_cast<uint16_t>(flags);
  const uint16_t wanted = on ? static_cast<uint16_t>(now | LCCF_NULL)
                             : static_cast<uint16_t>(now & ~LCCF_NULL);
  if (wanted != now) SetCellFlagsMsg(LCSEL_CURRENT, wanted);
}

// The longer of the texts the editor shows for the values 0 and 1 of an integer column (a bit
// column or a boolean picture shows words for them, which may be longer than the type's limit).
uint32_t LongestTruthText(InstanceRecord* rec, const ColumnRecord* col) noexcept {
  if (!TypeIsInteger(col->type) || col->length > 8) return 0;
  const char* picture = InputPictureFor(ColumnTextOf(rec->columns, rec->CurCol, ColumnText::Picture), col->type);
  uint32_t longest = 0;
  for (uint8_t v = 0; v < 2; ++v) {
    uint8_t field[8] = {v};
    char text[64] = {};
    FormatCellText(nullptr, text, sizeof text, picture, field, col->type, col->length, 0, 0);
    longest = std::max(longest, static_cast<uint32_t>(std::strlen(text)));
  }
  return longest;
}

// The editor's class and the width it loses to its buttons.
struct EditorChoice {
  const char* className;
  DWORD style;
  int narrower;
};

EditorChoice ChooseEditor(const ColumnRecord* col) noexcept {
  constexpr DWORD kButtons = LCES_EQUALBUTTON | LCES_DIALOGBUTTON;
  DWORD style = col->editStyle | WS_CHILD;
  if (col->style & LCCS_CENTER) style |= ES_CENTER;
  if (col->style & LCCS_RIGHT) style |= ES_RIGHT;
  const DWORD buttons = style & kButtons;
  style &= ~kButtons;
  if (ColumnListOf(Cur()->columns, Cur()->CurCol)[0] != 0) return {"lcComboBox", style, 12};
  if (buttons == kButtons) return {"lcequal", style, 25};
  if (buttons != 0) return {"lcequal", style, 12};
  return {"lcedit", style, 0};
}

// The editor's text, at most 1023 characters; false when the editor window is gone (the
// application destroyed it), so that there is no text to store.
bool ReadEditorText(HWND editor, char (&text)[1024]) noexcept {
  text[0] = 0;
  if (editor == nullptr || !IsWindow(editor)) return false;
  GetWindowTextA(editor, text, sizeof text);
  return true;
}

// The current cell and the number of rows as a store began; a parent that moves the current cell,
// inserts or deletes rows while it hears LCN_SAVEEDIT (or a check box's notifications) leaves the
// text with no certain record, and nothing is stored.
struct StoreTarget {
  int32_t row;
  uint16_t col;
  int32_t rows;
  static StoreTarget Now(const InstanceRecord* rec) noexcept { return {rec->CurRow, rec->CurCol, RowCount()}; }
  bool Same(const StoreTarget& o) const noexcept { return row == o.row && col == o.col && rows == o.rows; }
};

// Stores the held text into the current cell with its notifications; in virtual mode the row
// window is moved to the current row for the store and back afterwards.
void StoreHeldText() noexcept {
  InstanceRecord* rec = Cur();
  char text[1024] = {};
  const size_t n = std::min(rec->heldText.size(), sizeof text - 1);
  if (n > 0) std::memcpy(text, rec->heldText.data(), n);
  text[n] = 0;
  // The text is no longer held while it is stored: a parent that ends the edit again from inside
  // the notifications finds nothing left to store.
  rec->heldText.Free();
  const bool isVirtual = (g_current.style & LCS_VIRTUALMEM) != 0;
  if (isVirtual && CurrentRowRecord(rec) == nullptr) {
    const int32_t oldTop = rec->view.TopRow;
    rec->Busy = 1;
    if (MoveRowWindow(RowWindowMove::kStartAt, rec->CurRow) > 0) {
      StoreEditText(text, true);
      rec = CurForWindow();
      if (rec != nullptr) MoveRowWindow(RowWindowMove::kStartAt, oldTop);
    }
    rec = CurForWindow();
    if (rec != nullptr) rec->Busy = 0;
    return;
  }
  StoreEditText(text, true);
}

// The last steps of an edit that ended: the editor window and its drawing objects go.
void CloseEditorWindow(InstanceRecord* rec) noexcept {
  HWND editor = rec->EditorWindow;
  {
    QuietNotifications quiet;
    rec->EditorWindow = nullptr;
    if (editor != nullptr && IsWindow(editor)) DestroyWindow(editor);
    rec = CurForWindow();
    if (rec == nullptr) return;
    rec->editorBrush.reset();
    rec->editorFont.reset();
    rec->EditorProcValid = 0;
    rec->EditorProc = nullptr;
  }
}

}  // namespace

// ---- State

bool IsEditing() noexcept {
  const InstanceRecord* rec = Cur();
  return rec != nullptr && rec->Editing && rec->EditorWindow != nullptr;
}

bool IsEditSuspended() noexcept {
  const InstanceRecord* rec = Cur();
  return rec != nullptr && !rec->Editing && static_cast<bool>(rec->heldText);
}

HWND EditorWindow() noexcept { return IsEditing() ? Cur()->EditorWindow : nullptr; }

HWND EditorListWindow() noexcept {
  HWND editor = EditorWindow();
  if (editor == nullptr || !ColumnHasList(Cur()->CurCol)) return nullptr;
  return reinterpret_cast<HWND>(SendMessageA(editor, LCEM_GETLIST, 0, 0));
}

bool ColumnHasList(uint16_t col) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr || !IsColumn(rec->columns, col)) return false;
  return ColumnListOf(rec->columns, col)[0] != 0;
}

bool IsColEditable(uint16_t col) noexcept {
  const InstanceRecord* rec = Cur();
  return rec != nullptr && IsColumnEditable(rec->columns, col, g_current.style);
}

bool ColumnOpensEditor(uint16_t col) noexcept {
  const InstanceRecord* rec = Cur();
  if (rec == nullptr) return false;
  const ColumnRecord* c = ColumnAt(rec->columns, col);
  if (c == nullptr || (c->style & LCCS_HIDDEN) || c->type == LCT_CHECKBOX) return false;
  return ColumnHasList(col) || IsColEditable(col);
}

int32_t EditKey(WPARAM which) noexcept { return static_cast<int32_t>(GetEditKey(which)); }

// ---- Lifecycle

// Scrolls the current cell into view and re-opens the held edit over it: ShowCell's error, 0 when
// an editor is open afterwards, else LCERR_FAIL.
int32_t ShowAndResume() noexcept {
  InstanceRecord* rec = CurForWindow();
  if (const int32_t shown = ShowCell(rec->CurRow, rec->CurCol)) return shown;
  rec = CurForWindow();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  rec->view.RightCol = CurrentLayout()->RightColFrom(rec->view.LeftCol);
  return ResumeEdit() ? 0 : LCERR_FAIL;
}

int32_t BeginEdit() noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  if (rec->Editing || !ColumnOpensEditor(rec->CurCol)) return LCERR_FAIL;
  // A held edit (scrolled away) comes back with its text rather than a second edit of the cell.
  if (rec->heldText && !rec->Busy) return ShowAndResume();
  HWND grid = g_current.window;
  if (!rec->Busy) {
    if (const int32_t shown = ShowCell(rec->CurRow, rec->CurCol)) return shown;
    rec = CurForWindow();
    if (rec == nullptr) return LCERR_LOCKFAILED;
  }
  if (rec->view.RedrawOn) UpdateWindow(grid);
  rec = CurForWindow();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  // The paint may have run the parent's owner drawing, which may have changed the table.
  if (rec->Editing || !ColumnOpensEditor(rec->CurCol)) return LCERR_FAIL;

  GridRect cell;
  const int32_t displayRow = CurrentDisplayRow(rec);
  if (displayRow < 0) return LCERR_LOCKFAILED;
  if (const int32_t placed = CurrentLayout()->CellRect(displayRow, rec->CurCol, false, cell)) return placed;
  cell.right = std::min(cell.right, rec->view.ClientWidth);
  cell.bottom = std::min(cell.bottom, rec->view.ClientHeight);

  const uint8_t* record = CurrentRowRecord(rec);
  if (record == nullptr) return LCERR_LOCKFAILED;
  const ColumnRecord* col = CurrentColumn(rec);

  // Colours of the cell as drawn when not selected.
  CellStyleQuery q;
  q.col = rec->CurCol;
  q.rowAttr = RecordAttributeNumber(rec->rows, record);
  q.current = true;
  q.columnColors = col->colors;
  q.columnFont = col->font;
  rec->EditorTextColor = TextColorOf(rec->styles, rec->rows.tables, q, false);
  rec->EditorBackColor = BackColorOf(rec->styles, rec->rows.tables, q, false);
  rec->editorBrush = UniqueBrush::Adopt(CreateSolidBrush(rec->EditorBackColor));

  // The text the editor opens with: the value through the input picture, empty for a NULL cell.
  char text[LC_TEXTBUFFER] = {};
  const char* picture = ColumnTextOf(rec->columns, rec->CurCol, ColumnText::Picture);
  if (!CellIsNull(rec)) {
    FormatCellText(nullptr, text, sizeof text, InputPictureFor(picture, col->type),
                   record + col->offset, col->type, col->length, 0, 0);
  }
  rec = CurForWindow();
  col = CurrentColumn(rec);

  const EditorChoice kind = ChooseEditor(col);
  const int width = cell.right - cell.left - kind.narrower;
  const int height = cell.bottom - cell.top;
  const uint32_t limit = TypeTextLimit(col->type, col->length);
  const uint32_t truth = LongestTruthText(rec, col);
  const bool editable = IsColEditable(rec->CurCol);

  HWND editor = CreateWindowExA(0, kind.className, text, kind.style, cell.left, cell.top,
                                std::max(width, 0), std::max(height, 0), grid,
                                reinterpret_cast<HMENU>(kEditorId), g_library.instance, nullptr);
  rec = CurForWindow();
  if (rec == nullptr) {
    if (editor != nullptr) DestroyWindow(editor);
    return LCERR_LOCKFAILED;
  }
  if (editor == nullptr) {
    rec->editorBrush.reset();
    return LCERR_NOMEMORY;
  }
  rec->EditorWindow = editor;
  rec->Editing = 1;
  if (width < 0) PostMessageA(editor, WM_PAINT, 0, 0);

  // The cell's font, else the control's own.
  HFONT font = static_cast<HFONT>(rec->view.Font);
  if (const FontRecord* own = FontOf(rec->styles, rec->rows.tables, q)) {
    LOGFONTA lf;
    static_assert(sizeof lf == sizeof *own, "font records are LOGFONTA");
    std::memcpy(&lf, own, sizeof lf);
    rec->editorFont = CreateOwnedFont(lf);
    if (rec->editorFont) font = rec->editorFont.get();
  }
  if (font != nullptr) SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);

  // The limit fits every text the editor itself shows ("False" in a bit column).
  uint32_t shown = static_cast<uint32_t>(std::strlen(text));
  if (limit != 0) shown = std::max(shown, truth);
  SendMessageA(editor, EM_LIMITTEXT, limit != 0 ? std::max(limit, shown) : 0, 0);
  rec = CurForWindow();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  const bool busy = rec->Busy != 0;
  if (!busy) SendMessageA(editor, EM_SETSEL, 0, -1);

  rec->EditorProc = g_library.baseEditProc;
  rec->EditorProcValid = 1;
  {
    QuietNotifications quiet;
    SetFocus(nullptr);
    UpdateWindow(grid);
    if (IsWindow(editor)) {
      ShowWindow(editor, SW_SHOW);
      UpdateWindow(editor);
      if (!busy) SetFocus(editor);
      if (!editable && GetFocus() == editor) HideCaret(editor);
    }
  }
  rec = CurForWindow();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  if (!busy) NotifyCurrent(LCN_BEGINEDIT);
  return 0;
}

int32_t EndEdit(bool store) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return 0;
  if (rec->heldText && !rec->Busy) {
    if (store) StoreHeldText();
    rec = CurForWindow();
    if (rec == nullptr) return 0;
    rec->heldText.Free();
  }
  if (!rec->Editing) return 0;
  rec->Editing = 0;
  const bool busy = rec->Busy != 0;
  bool sort = false;
  const StoreTarget target = StoreTarget::Now(rec);
  if (store) {
    if (!busy) {
      rec = NotifyCurrent(LCN_SAVEEDIT);
      if (rec == nullptr) return 0;
    }
    char text[1024];
    if (!ReadEditorText(rec->EditorWindow, text) || !StoreTarget::Now(rec).Same(target)) {
      store = false;
    } else {
      StoreEditText(text, false);
      rec = CurForWindow();
      if (rec == nullptr) return 0;
      sort = IsSortKeyColumn(rec, rec->CurCol);
    }
  }
  CloseEditorWindow(rec);
  rec = CurForWindow();
  if (rec == nullptr) return 0;
  {
    QuietNotifications quiet;
    // The focus comes back to the grid unless it has gone to another top-level window.
    HWND grid = g_current.window;
    HWND focus = GetFocus();
    if (focus == nullptr || GetAncestor(focus, GA_ROOT) == GetAncestor(grid, GA_ROOT)) SetFocus(grid);
    rec = CurForWindow();
    if (rec == nullptr) return 0;
    RedrawCell(CurrentDisplayRow(rec), rec->CurCol, true);
    rec = CurForWindow();
    if (rec != nullptr && rec->view.RedrawOn) UpdateWindow(grid);
  }
  rec = CurForWindow();
  if (rec == nullptr || busy) return 0;
  rec = NotifyCurrent(store ? LCN_ENDEDIT : LCN_CANCELEDIT);
  if (rec != nullptr && sort) RequestSort();
  return 0;
}

void StoreEditText(const char* text, bool withNotifications) noexcept {
  if (text == nullptr) text = "";
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr || CurrentRowRecord(rec) == nullptr || CurrentColumn(rec) == nullptr) return;
  bool kept = true;
  if (withNotifications) {
    const StoreTarget target = StoreTarget::Now(rec);
    rec = NotifyCurrent(LCN_SAVEEDIT);
    if (rec == nullptr) return;
    kept = StoreTarget::Now(rec).Same(target);
  }
  uint8_t* record = kept ? CurrentRowRecord(rec) : nullptr;
  const ColumnRecord* col = CurrentColumn(rec);
  if (record != nullptr && col != nullptr) {
    bool store = true;
    if (rec->NullText[0] != 0) {
      const bool isNull = lstrcmpiA(text, rec->NullText) == 0;
      SetNullFlag(isNull);
      store = !isNull;
    }
    rec = CurForWindow();
    record = rec != nullptr ? CurrentRowRecord(rec) : nullptr;
    if (record == nullptr) return;
    col = CurrentColumn(rec);
    const char* picture = ColumnTextOf(rec->columns, rec->CurCol, ColumnText::Picture);
    if (store && !TextHoldsNoNumber(text, picture, col->type))
      StoreCellText(record + col->offset, text, picture, col->length, col->type);
  }
  if (!withNotifications) return;
  if (!kept) {
    NotifyCurrent(LCN_CANCELEDIT);
    return;
  }
  const bool sort = IsSortKeyColumn(rec, rec->CurCol);
  RedrawCell(CurrentDisplayRow(rec), rec->CurCol, true);
  rec = NotifyCurrent(LCN_ENDEDIT);
  if (rec != nullptr && sort) RequestSort();
}

void SuspendEdit() noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return;
  if (!rec->Editing) {
    if (rec->heldText) rec->Busy = 1;
    return;
  }
  HWND editor = rec->EditorWindow;
  // A dropped-down list closes first.
  if (editor != nullptr && ColumnHasList(rec->CurCol) &&
      SendMessageA(editor, LCEM_BUTTON, 1, 0) != 0) {
    SendMessageA(editor, LCEM_BUTTON, 0, 0);
    rec = CurForWindow();
    if (rec == nullptr) return;
    if (rec->view.RedrawOn) UpdateWindow(g_current.window);
  }
  char text[1024];
  ReadEditorText(rec->EditorWindow, text);
  const DWORD sel = rec->EditorWindow != nullptr
                        ? static_cast<DWORD>(SendMessageA(rec->EditorWindow, EM_GETSEL, 0, 0))
                        : 0;
  rec = CurForWindow();
  if (rec == nullptr) return;
  const size_t n = std::strlen(text);
  if (rec->heldText.Allocate(n + 1)) std::memcpy(rec->heldText.data(), text, n + 1);
  rec->HeldSelection = sel;
  rec->Busy = 1;
  EndEdit(false);
}

bool ResumeEdit() noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return false;
  if (!rec->heldText) {
    rec->Busy = 0;
    return rec->Editing != 0;
  }
  const ViewFields& v = rec->view;
  const int32_t row = CurrentDisplayRow(rec);
  const bool onScreen = row >= v.TopRow && row <= v.BottomRow && rec->CurCol >= v.LeftCol &&
                        rec->CurCol <= v.RightCol;
  const bool locked = IsColumn(rec->columns, rec->CurCol) &&
                      (ColumnAt(rec->columns, rec->CurCol)->style & LCCS_LOCKED) != 0;
  if (!onScreen && !(locked && row >= v.TopRow && row <= v.BottomRow)) {
    rec->Busy = 0;
    return false;
  }
  rec->Busy = 1;
  const int32_t begun = BeginEdit();
  rec = CurForWindow();
  if (rec == nullptr) return false;
  if (begun == 0 && rec->EditorWindow != nullptr) {
    HWND editor = rec->EditorWindow;
    char text[1024] = {};
    const size_t n = std::min(rec->heldText.size(), sizeof text - 1);
    if (n > 0) std::memcpy(text, rec->heldText.data(), n);
    rec->heldText.Free();
    const DWORD sel = rec->HeldSelection;
    SetWindowTextA(editor, text);
    SendMessageA(editor, EM_SETSEL, LOWORD(sel), HIWORD(sel));
    {
      QuietNotifications quiet;
      SetFocus(editor);
    }
    rec = CurForWindow();
    if (rec == nullptr) return false;
  }
  rec->Busy = 0;
  return rec->Editing != 0;
}

// ---- Starting from a key or a click

bool BeginEditWithMessage(UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (BeginEdit() != 0) return false;
  HWND editor = EditorWindow();
  if (editor == nullptr) return false;
  PostMessageA(editor, msg, wParam, lParam);
  return true;
}

bool ResumeEditWithMessage(UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr || !rec->heldText) return false;
  if (ShowAndResume() != 0) return false;
  HWND editor = EditorWindow();
  if (editor == nullptr) return false;
  PostMessageA(editor, msg, wParam, lParam);
  return true;
}

bool BeginEditAtPoint(int x, int y) noexcept {
  if (BeginEdit() != 0) return false;
  HWND editor = EditorWindow();
  if (editor == nullptr) return false;
  POINT pt{x, y};
  MapWindowPoints(g_current.window, editor, &pt, 1);
  const LPARAM at = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
  SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, at);
  if (IsWindow(editor)) SendMessageA(editor, WM_LBUTTONUP, 0, at);
  return EditorWindow() != nullptr;
}

// ---- Editor buttons

bool EditorButtonPressed(int button) noexcept {
  HWND editor = EditorWindow();
  if (editor == nullptr) return false;
  return SendMessageA(editor, button == 2 ? LCEM_BUTTON2 : LCEM_BUTTON, 1, 0) != 0;
}

void ToggleEditorButton(int button) noexcept {
  HWND editor = EditorWindow();
  if (editor != nullptr) SendMessageA(editor, button == 2 ? LCEM_BUTTON2 : LCEM_BUTTON, 0, 0);
}

void ReportEditorButton(int button) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return;
  const ColumnRecord* col = CurrentColumn(rec);
  const bool equal = button != 2 && col != nullptr && (col->editStyle & LCES_EQUALBUTTON);
  NotifyCurrent(equal ? LCN_EQUALCLICK : LCN_BUTTONCLICK);
}

// ---- Check boxes

int32_t ToggleCheckBox(int32_t row, uint16_t col) noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr || !IsColumn(rec->columns, col) || RecordOfRow(rec, row) == nullptr)
    return LCERR_LOCKFAILED;
  const auto notify = [&](int code) {
    rec->NotifyRow = row;
    rec->NotifyCol = col;
    Notify(code);
    rec = CurForWindow();
    return rec != nullptr;
  };
  const int32_t rows = RowCount();
  if (!notify(LCN_BEGINEDIT) || !notify(LCN_SAVEEDIT)) return LCERR_LOCKFAILED;
  // The parent may have changed the table meanwhile; with rows inserted or deleted the row
  // number may name another record, which is never toggled.
  if (RowCount() != rows) {
    notify(LCN_CANCELEDIT);
    return 0;
  }
  uint8_t* record = RecordOfRow(rec, row);
  const ColumnRecord* c = ColumnAt(rec->columns, col);
  if (c == nullptr || record == nullptr) return LCERR_LOCKFAILED;
  uint8_t* field = record + c->offset;
  WriteUInt32(field, ReadUInt32(field) == 0 ? 1u : 0u);
  // A NULL box that is toggled has a value from now on.
  const int32_t stored = (g_current.style & LCS_VIRTUALMEM) ? VirtualRowIndex(static_cast<uint32_t>(row)) : row;
  if (rec->NullText[0] != 0 && stored >= 0) {
    const uint16_t flags = GetCellFlags(rec->rows, static_cast<uint32_t>(stored), col);
    if (flags & LCCF_NULL)
      SetCellFlags(rec->rows, static_cast<uint32_t>(stored), col, static_cast<uint16_t>(flags & ~LCCF_NULL));
  }
  RedrawCell(DisplayRowOf(rec, row), col, true);
  rec = CurForWindow();
  if (rec != nullptr) notify(LCN_ENDEDIT);
  return 0;
}

// An open list follows its editor when the grid repaints (the dialog may have moved).
void KeepEditorListInPlace() noexcept {
  HWND list = EditorListWindow();
  if (list == nullptr || !IsWindowVisible(list)) return;
  RECT r;
  GetWindowRect(Cur()->EditorWindow, &r);
  SetWindowPos(list, nullptr, r.left, r.bottom + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Steps of current-cell moves and scrolls (editing/editing.h)

void EndEditForMove() noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr) return;
  if (rec->heldText && !rec->Busy) {
    StoreHeldText();
    rec = CurForWindow();
    if (rec != nullptr) rec->heldText.Free();
    return;
  }
  if (rec->Editing) EndEdit(true);
}

void CarryEditorAcrossScroll() noexcept {
  InstanceRecord* rec = CurForWindow();
  if (rec == nullptr || (!rec->Editing && !rec->heldText)) return;
  SuspendEdit();
  rec = CurForWindow();
  if (rec == nullptr) return;
  rec->view.RightCol = CurrentLayout()->RightColFrom(rec->view.LeftCol);
  ResumeEdit();
}

// ---- Messages

LRESULT EditMsg(WPARAM action) noexcept {
  switch (action & ~WPARAM{4}) {
    case LCEDIT_QUERY:
      return Cur()->Editing ? 1 : 0;
    case LCEDIT_BEGIN:
      return BeginEdit();
    case LCEDIT_END:
      return EndEdit(true);
    case LCEDIT_CANCEL:
      return EndEdit(false);
    default:
      return LCERR_FAIL;
  }
}

LRESULT GetEditWnd() noexcept { return reinterpret_cast<LRESULT>(EditorWindow()); }

LRESULT GetEditProc() noexcept {
  const InstanceRecord* rec = Cur();
  return rec->EditorProcValid ? reinterpret_cast<LRESULT>(rec->EditorProc) : 0;
}

LRESULT GetEditSel() noexcept {
  HWND editor = EditorWindow();
  return editor != nullptr ? SendMessageA(editor, EM_GETSEL, 0, 0) : LCERR_FAIL;
}

LRESULT SetEditSel(WPARAM start, LPARAM end) noexcept {
  HWND editor = EditorWindow();
  if (editor == nullptr) return LCERR_FAIL;
  return SendMessageA(editor, EM_SETSEL, start, end);
}

LRESULT GetEditList() noexcept { return reinterpret_cast<LRESULT>(EditorListWindow()); }

}  // namespace lattice
