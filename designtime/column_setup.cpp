// The column set-up dialog: one column at a time, every change applied to the control at once
// through its messages; a snapshot taken on entry is put back by Cancel.
#include "designtime/column_setup.h"

#include <cstdio>
#include <cstring>

#include "designtime/column_dialogs.h"
#include "designtime/dialog_ids.h"
#include "designtime/dialog_util.h"
#include "lattice.h"

namespace lattice {

namespace {

// One choice of the Type combo box. Its length is written to the control together with the type,
// and a length of 0 also unlocks the Length field.
struct TypeEntry {
  const char* name;
  unsigned length;  // 0: the developer sets the length
  unsigned type;
};

// An entry's index doubles as its index in the Type combo box, which is filled in this order.
// Adding or moving entries shifts both, so kCheckBoxEntry must follow.
const TypeEntry kTypes[] = {
    {"1 Byte Integer", 1, LCT_INT1},   {"2 Byte Integer", 2, LCT_INT2},
    {"4 Byte Integer", 4, LCT_INT4},   {"1 Byte Unsigned", 1, LCT_UINT1},
    {"2 Byte Unsigned", 2, LCT_UINT2}, {"4 Byte Unsigned", 4, LCT_UINT4},
    {"4 Byte Real", 4, LCT_REAL4},     {"8 Byte Real", 8, LCT_REAL8},
    {"ZString", 0, LCT_ZSTRING},       {"Character", 1, LCT_CHAR},
    {"DOS File Date", 2, LCT_FILEDATE}, {"DOS File Time", 2, LCT_FILETIME},
    {"C DateTime", 36, LCT_CDATETIME}, {"CheckBox", 4, LCT_CHECKBOX},
    {"SQL Int1", 1, LCT_SQLINT1},      {"SQL Int2", 2, LCT_SQLINT2},
    {"SQL Int4", 4, LCT_SQLINT4},      {"SQL Bit", 1, LCT_SQLBIT},
    {"SQL Float", 8, LCT_SQLFLT8},     {"SQL Money", 8, LCT_SQLMONEY},
    {"SQL DateTime", 8, LCT_SQLDATETIME}, {"SQL Char", 0, LCT_SQLCHAR},
    {"SQL VarChar", 0, LCT_SQLVARCHAR},
};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];
// Index of "CheckBox" in kTypes, counted from 0. ApplyEnabling uses it to turn off the list items
// and editing style buttons for that type.
constexpr int kCheckBoxEntry = 13;

// "(none)" must stay at index 0: SelectPicture selects index 0 for an empty picture, and
// ApplyPicture writes index 0 back to the control as an empty string.
const char* const kPictures[] = {
    "(none)",   "0",          "0.00",         "#,##0",        "#,##0.00",   "$#,##0",
    "$#,##0.00", "MM/DD/YY",  "D MMM YYYY",   "D MMM",        "MMMM D, YYYY", "h:mm p\\m",
    "h:mm:ss p\\m", "h:mm",   "h:mm:ss",      "MM/DD/YY hh:mm:ss",
};

// One set-up dialog per process: its in-use mark and the snapshot Cancel puts back.
bool g_inUse = false;
// Value returned by LCM_SNAPSHOT when the dialog starts. OK frees it, Cancel restores from it, and
// both then reset it to 0.
uint32_t g_snapshot = 0;

// Maps a control's type code to its kTypes index. A code that is not in the table shows as entry
// 0, "1 Byte Integer".
int TypeEntryOf(unsigned type) noexcept {
  for (int i = 0; i < kTypeCount; ++i) {
    if (kTypes[i].type == type) return i;
  }
  return 0;
}

// The result is within kTypes even when nothing is selected (CB_ERR is negative), so callers index
// the table without a check of their own.
int ChosenType(HWND dlg) noexcept {
  const LRESULT sel = SendDlgItemMessageA(dlg, IDC_CS_TYPE, CB_GETCURSEL, 0, 0);
  return sel >= 0 && sel < kTypeCount ? static_cast<int>(sel) : 0;
}

// Sets each button of a three-way group explicitly, so the previous choice is cleared. An id
// outside the group would leave all three unchecked.
void CheckGroup(HWND dlg, const int (&ids)[3], int chosen) noexcept {
  for (int id : ids) Check(dlg, id, id == chosen);
}

// The button groups, one array per group. In each, exactly one button stands for "neither style
// bit set": the default button for width and editing, the left button for heading and data
// alignment.
const int kWidthIds[3] = {IDC_CS_WFIXED, IDC_CS_WADJUST, IDC_CS_WDEFAULT};
const int kEditIds[3] = {IDC_CS_EDITABLE, IDC_CS_PROTECTED, IDC_CS_EDEFAULT};
const int kHeadIds[3] = {IDC_CS_HLEFT, IDC_CS_HCENTER, IDC_CS_HRIGHT};
const int kDataIds[3] = {IDC_CS_DLEFT, IDC_CS_DCENTER, IDC_CS_DRIGHT};

// The button of a pair of style bits: the first, the second, or the neutral one when neither or
// both are set.
int PairChoice(unsigned style, unsigned first, unsigned second, int idFirst, int idSecond,
               int idNeutral) noexcept {
  const bool a = (style & first) != 0, b = (style & second) != 0;
  // Equal flags mean neither or both bits are set. For example, a column with both LCCS_CENTER and
  // LCCS_RIGHT shows as left-aligned.
  if (a == b) return idNeutral;
  return a ? idFirst : idSecond;
}

// The enabling rules that follow the chosen type, the Hide check and whether there are columns.
void ApplyEnabling(HWND dlg, bool haveColumns) noexcept {
  const int type = ChosenType(dlg);
  // Only types with table length 0 let the length be typed: "ZString" enables the field, while "4
  // Byte Integer" keeps it disabled at 4.
  Enable(dlg, IDC_CS_LENGTH, haveColumns && kTypes[type].length == 0);
  const bool lists = haveColumns && type != kCheckBoxEntry;
  Enable(dlg, IDC_CS_EDITSTYLE, lists);
  Enable(dlg, IDC_CS_LISTITEMS, lists);
  // Hiding a column locks its appearance fields but not the Hide box itself, which is left out of
  // kProps so that the column can be shown again.
  const bool props = haveColumns && !Checked(dlg, IDC_CS_HIDE);
  static const int kProps[] = {IDC_CS_HEADING, IDC_CS_HLEFT,    IDC_CS_HCENTER,   IDC_CS_HRIGHT,
                               IDC_CS_FORMAT,  IDC_CS_DLEFT,    IDC_CS_DCENTER,   IDC_CS_DRIGHT,
                               IDC_CS_WIDTH,   IDC_CS_WFIXED,   IDC_CS_WADJUST,   IDC_CS_WDEFAULT,
                               IDC_CS_EDITABLE, IDC_CS_PROTECTED, IDC_CS_EDEFAULT, IDC_CS_LOCK};
  for (int id : kProps) Enable(dlg, id, props);
}

// Enables what needs at least one column. The Insert button is deliberately absent from the list,
// because it is the way to get a first column. ApplyEnabling runs last to add the rules that
// depend on type and Hide.
void ApplyPresence(HWND dlg, bool haveColumns) noexcept {
  static const int kIds[] = {IDC_CS_PREV, IDC_CS_NEXT, IDC_CS_COPY, IDC_CS_MOVE,
                             IDC_CS_DELETE, IDC_CS_TYPE, IDC_CS_NAME, IDC_CS_HIDE,
                             IDC_CS_SORTKEYS};
  for (int id : kIds) Enable(dlg, id, haveColumns);
  ApplyEnabling(dlg, haveColumns);
}

void SelectPicture(HWND dlg, const char* picture) noexcept {
  if (picture[0] == '\0') {
    SendDlgItemMessageA(dlg, IDC_CS_FORMAT, CB_SETCURSEL, 0, 0);
    return;
  }
  // A start index of -1 makes the combo box search its whole list from the top.
  const LRESULT found = SendDlgItemMessageA(dlg, IDC_CS_FORMAT, CB_FINDSTRINGEXACT,
                                            static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(picture));
  if (found != CB_ERR) {
    SendDlgItemMessageA(dlg, IDC_CS_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  } else {
    // A picture outside the list is shown as free text. The selection is cleared first, because
    // clearing it also empties the edit part and would wipe text set before.
    SendDlgItemMessageA(dlg, IDC_CS_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemTextA(dlg, IDC_CS_FORMAT, picture);
  }
}

// Shows the current column; false when one of the control's answers failed.
bool ShowColumn(HWND dlg, const ColumnSetupState& st) noexcept {
  char title[64];
  std::snprintf(title, sizeof title, "Configure Column %d of %d", st.current, st.count);
  SetWindowTextA(dlg, title);
  // These defaults are what the dialog shows without columns: first type, its length, width 0 and
  // empty texts.
  int32_t style = 0, width = 0;
  int type = 0;
  unsigned length = kTypes[0].length;
  char heading[LC_MAXHEADING] = {}, picture[LC_MAXPICTURE] = {}, name[LC_MAXNAME] = {};
  if (st.current > 0) {
    HWND c = st.control;
    // st.current counts from 1 and the control's messages from 0, so column 1 on screen is col 0
    // here.
    const WPARAM col = st.current - 1u;
    style = Ask(c, LCM_GETCOLSTYLE, col);
    const int32_t t = Ask(c, LCM_GETCOLTYPE, col);
    const int32_t len = Ask(c, LCM_GETCOLLENGTH, col);
    width = Ask(c, LCM_GETCOLWIDTH, col);
    // A negative answer means failure. Returning here leaves the fields as they were, though the
    // title has already changed.
    if (style < 0 || t < 0 || len < 0 || width < 0 ||
        Ask(c, LCM_GETCOLHEADING, col, reinterpret_cast<LPARAM>(heading)) < 0 ||
        Ask(c, LCM_GETCOLPICTURE, col, reinterpret_cast<LPARAM>(picture)) < 0 ||
        Ask(c, LCM_GETCOLNAME, col, reinterpret_cast<LPARAM>(name)) < 0) {
      return false;
    }
    type = TypeEntryOf(static_cast<unsigned>(t));
    length = static_cast<unsigned>(len);
    // Passing the present top row scrolls the column into view without asking for a different row.
    Ask(c, LCM_ENSUREVISIBLE, col, Ask(c, LCM_GETTOPROW));
  }
  const unsigned s = static_cast<unsigned>(style);
  // Filling the fields from code does not write back to the control: setting a selection or text
  // sends no CBN_SELCHANGE and no kill-focus notification, which are the ones OnCommand acts on.
  SendDlgItemMessageA(dlg, IDC_CS_TYPE, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
  SetDlgItemInt(dlg, IDC_CS_LENGTH, length, FALSE);
  SetDlgItemTextA(dlg, IDC_CS_NAME, name);
  Check(dlg, IDC_CS_HIDE, (s & LCCS_HIDDEN) != 0);
  Check(dlg, IDC_CS_LOCK, (s & LCCS_LOCKED) != 0);
  SetDlgItemInt(dlg, IDC_CS_WIDTH, static_cast<unsigned>(width), FALSE);
  CheckGroup(dlg, kWidthIds,
             PairChoice(s, LCCS_FIXED, LCCS_RESIZE, IDC_CS_WFIXED, IDC_CS_WADJUST, IDC_CS_WDEFAULT));
  CheckGroup(dlg, kEditIds, PairChoice(s, LCCS_EDIT, LCCS_PROTECT, IDC_CS_EDITABLE,
                                       IDC_CS_PROTECTED, IDC_CS_EDEFAULT));
  SetDlgItemTextA(dlg, IDC_CS_HEADING, heading);
  CheckGroup(dlg, kHeadIds, PairChoice(s, LCCS_HEADCENTER, LCCS_HEADRIGHT, IDC_CS_HCENTER,
                                       IDC_CS_HRIGHT, IDC_CS_HLEFT));
  SelectPicture(dlg, picture);
  CheckGroup(dlg, kDataIds,
             PairChoice(s, LCCS_CENTER, LCCS_RIGHT, IDC_CS_DCENTER, IDC_CS_DRIGHT, IDC_CS_DLEFT));
  ApplyEnabling(dlg, st.count > 0);
  return true;
}

// Reads the column's styles, clears `clear`, sets `set` and writes them back.
void ChangeStyle(const ColumnSetupState& st, unsigned clear, unsigned set) noexcept {
  // Without a current column there is nothing to change, and current - 1 would wrap round.
  if (st.current == 0) return;
  const WPARAM col = st.current - 1u;
  const int32_t style = Ask(st.control, LCM_GETCOLSTYLE, col);
  if (style < 0) return;
  // Clearing before setting makes the bits of one group exclusive and leaves the others alone. For
  // example, style 0x0109 with clear 0x000C and set 0 becomes 0x0101.
  Ask(st.control, LCM_SETCOLSTYLE, col, static_cast<LPARAM>((static_cast<unsigned>(style) & ~clear) | set));
}

// Stores the Format text in the current column. The caller must make sure that st.current is not
// 0, since col is derived from it unchecked.
void ApplyPicture(HWND dlg, const ColumnSetupState& st) noexcept {
  char text[LC_MAXPICTURE] = {};
  GetDlgItemTextA(dlg, IDC_CS_FORMAT, text, sizeof text);
  HWND combo = GetDlgItem(dlg, IDC_CS_FORMAT);
  LRESULT entry = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text));
  // A picture typed by hand joins the list, so it can be picked again for other columns while the
  // dialog is open.
  if (entry == CB_ERR) {
    entry = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  if (entry != CB_ERR) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  const WPARAM col = st.current - 1u;
  // Index 0 is the "(none)" entry, whose label must not reach the control as a picture.
  Ask(st.control, LCM_SETCOLPICTURE, col, reinterpret_cast<LPARAM>(entry == 0 ? "" : text));
  Ask(st.control, LCM_INVALIDATECOL, col);
}

// Writes a typed field to the control once the focus leaves it, so half-typed values are not
// applied. Ids without a case, such as the Type combo box, are ignored.
void FieldLostFocus(HWND dlg, int id, const ColumnSetupState& st) noexcept {
  if (st.current == 0) return;
  HWND c = st.control;
  const WPARAM col = st.current - 1u;
  switch (id) {
    case IDC_CS_LENGTH:
      Ask(c, LCM_SETCOLLENGTH, col, static_cast<LPARAM>(FieldNumber(dlg, id)));
      Ask(c, LCM_INVALIDATECOL, col);
      break;
    case IDC_CS_NAME: {
      char name[LC_MAXNAME] = {};
      GetDlgItemTextA(dlg, id, name, sizeof name);
      Ask(c, LCM_SETCOLNAME, col, reinterpret_cast<LPARAM>(name));
      break;
    }
    case IDC_CS_WIDTH:
      Ask(c, LCM_SETCOLWIDTH, col, static_cast<LPARAM>(FieldNumber(dlg, id)));
      Ask(c, LCM_INVALIDATECOL, col);
      break;
    case IDC_CS_HEADING: {
      char heading[LC_MAXHEADING] = {};
      GetDlgItemTextA(dlg, id, heading, sizeof heading);
      Ask(c, LCM_SETCOLHEADING, col, reinterpret_cast<LPARAM>(heading));
      // Only the heading cell shows this text, so the rest of the column is not repainted.
      Ask(c, LCM_INVALIDATECELL, col, LC_HEADINGROW);
      break;
    }
    case IDC_CS_FORMAT:
      ApplyPicture(dlg, st);
      break;
    default:
      break;
  }
}

// After a sub-dialog changed the column set: count again, keep the current column in range.
void Refresh(HWND dlg, ColumnSetupState& st) noexcept {
  const int32_t count = Ask(st.control, LCM_GETCOLCOUNT);
  st.count = static_cast<uint16_t>(count > 0 ? count : 0);
  // Keeps current at 0 exactly when there are no columns. Deleting two of five columns while on
  // column 5 gives count 3 and current 3; a first insert moves current from 0 to 1.
  if (st.count == 0) {
    st.current = 0;
  } else if (st.current == 0) {
    st.current = 1;
  } else if (st.current > st.count) {
    st.current = st.count;
  }
  ShowColumn(dlg, st);
  // Needed besides ShowColumn, which does not touch the buttons that depend on columns existing at
  // all.
  ApplyPresence(dlg, st.count > 0);
  Ask(st.control, LCM_REDRAW);
}

// Paints the background as three stacked strips: a button-face band 16 dialog units high, a
// dividing line, and the window colour below. Each strip starts at the bottom of the one before,
// so no gap remains.
void PaintBands(HWND dlg, HDC dc) noexcept {
  RECT client = {};
  GetClientRect(dlg, &client);
  RECT units = {0, 0, 0, 16};
  MapDialogRect(dlg, &units);
  RECT one = {0, 0, 0, 1};
  MapDialogRect(dlg, &one);
  RECT band = client;
  band.bottom = units.bottom;
  FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
  band.top = band.bottom;
  // The line is one dialog unit thick, but at least one pixel in case the conversion yields 0.
  band.bottom = band.top + (one.bottom > 0 ? one.bottom : 1);
  FillRect(dc, &band, GetSysColorBrush(COLOR_WINDOWFRAME));
  band.top = band.bottom;
  band.bottom = client.bottom;
  FillRect(dc, &band, GetSysColorBrush(COLOR_WINDOW));
}

bool OnCommand(HWND dlg, ColumnSetupState& st, int id, int code) noexcept {
  // Tested before the ids, because a field's kill-focus must store its value whichever control it
  // is.
  if (code == EN_KILLFOCUS || code == CBN_KILLFOCUS) {
    FieldLostFocus(dlg, id, st);
    return true;
  }
  const WPARAM col = st.current > 0 ? st.current - 1u : 0;
  if (id == IDC_CS_TYPE) {
    if (code != CBN_SELCHANGE || st.current == 0) return false;
    const TypeEntry& t = kTypes[ChosenType(dlg)];
    // The table length replaces the old one on screen and in the control: "SQL Float" sets 8,
    // while "ZString" sets 0 and ApplyEnabling then opens the field for typing.
    SetDlgItemInt(dlg, IDC_CS_LENGTH, t.length, FALSE);
    ApplyEnabling(dlg, true);
    Ask(st.control, LCM_SETCOLTYPE, col, static_cast<LPARAM>(t.type));
    Ask(st.control, LCM_SETCOLLENGTH, col, static_cast<LPARAM>(t.length));
    Ask(st.control, LCM_INVALIDATECOL, col);
    return true;
  }
  // BN_CLICKED is 0, which is also the code that arrives when Enter or Escape produces IDOK or
  // IDCANCEL.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_CS_HIDE: {
      const bool hide = Checked(dlg, id);
      ApplyEnabling(dlg, st.count > 0);
      ChangeStyle(st, LCCS_HIDDEN, hide ? LCCS_HIDDEN : 0);
      // A column shown again may lie outside the visible part, so it is scrolled into view.
      if (!hide) Ask(st.control, LCM_ENSUREVISIBLE, col, Ask(st.control, LCM_GETTOPROW));
      Ask(st.control, LCM_REDRAW);
      return true;
    }
    case IDC_CS_LOCK:
      ChangeStyle(st, LCCS_LOCKED, Checked(dlg, id) ? LCCS_LOCKED : 0);
      Ask(st.control, LCM_REDRAW);
      return true;
    // Each button clears its group's mask and sets its own bit. The neutral buttons pass 0,
    // leaving the whole mask clear, which PairChoice reads back as neutral.
    case IDC_CS_WFIXED: ChangeStyle(st, 0x0003, LCCS_FIXED); return true;
    case IDC_CS_WADJUST: ChangeStyle(st, 0x0003, LCCS_RESIZE); return true;
    case IDC_CS_WDEFAULT: ChangeStyle(st, 0x0003, 0); return true;
    case IDC_CS_EDITABLE: ChangeStyle(st, 0x000C, LCCS_EDIT); return true;
    case IDC_CS_PROTECTED: ChangeStyle(st, 0x000C, LCCS_PROTECT); return true;
    case IDC_CS_EDEFAULT: ChangeStyle(st, 0x000C, 0); return true;
    case IDC_CS_HLEFT: ChangeStyle(st, 0x0300, 0); return true;
    case IDC_CS_HCENTER: ChangeStyle(st, 0x0300, LCCS_HEADCENTER); return true;
    case IDC_CS_HRIGHT: ChangeStyle(st, 0x0300, LCCS_HEADRIGHT); return true;
    case IDC_CS_DLEFT: ChangeStyle(st, 0x00C0, 0); return true;
    case IDC_CS_DCENTER: ChangeStyle(st, 0x00C0, LCCS_CENTER); return true;
    case IDC_CS_DRIGHT: ChangeStyle(st, 0x00C0, LCCS_RIGHT); return true;
    case IDC_CS_PREV:
    case IDC_CS_NEXT:
      // A keyboard shortcut can press the button while a field still has the focus. Moving the
      // focus sends the kill-focus now, so the edit is stored in the old column before st.current
      // changes.
      SetFocus(GetDlgItem(dlg, id));
      if (st.count > 0) {
        if (id == IDC_CS_PREV) {
          // Both directions wrap: with four columns, Previous on column 1 goes to 4 and Next on
          // column 4 goes to 1.
          st.current = st.current <= 1 ? st.count : static_cast<uint16_t>(st.current - 1);
        } else {
          st.current = st.current >= st.count ? 1 : static_cast<uint16_t>(st.current + 1);
        }
        ShowColumn(dlg, st);
      }
      return true;
    case IDC_CS_INSERT:
    case IDC_CS_COPY:
    case IDC_CS_MOVE:
    case IDC_CS_DELETE:
    case IDC_CS_LISTITEMS: {
      // Stores a pending edit in the control before the sub-dialog works on the same column.
      SetFocus(GetDlgItem(dlg, id));
      ColumnDialog which = ColumnDialog::kInsert;
      if (id == IDC_CS_COPY) which = ColumnDialog::kCopy;
      if (id == IDC_CS_MOVE) which = ColumnDialog::kMove;
      if (id == IDC_CS_DELETE) which = ColumnDialog::kDelete;
      if (id == IDC_CS_LISTITEMS) which = ColumnDialog::kListItems;
      // The sub-dialog may have changed the number of columns, so count and current must not be
      // used again before Refresh. Any other result leaves the display as it is.
      if (RunColumnDialog(which, dlg, &st) == 1) Refresh(dlg, st);
      return true;
    }
    case IDC_CS_EDITSTYLE:
      RunColumnDialog(ColumnDialog::kEditStyle, dlg, &st);
      return true;
    case IDC_CS_SORTKEYS:
      RunColumnDialog(ColumnDialog::kSortKeys, dlg, &st);
      return true;
    // The edits are already in the control, so OK only gives up the means to undo them.
    case IDOK:
      Ask(st.control, LCM_FREESNAPSHOT, 0, static_cast<LPARAM>(g_snapshot));
      g_snapshot = 0;
      EndDialog(dlg, 1);
      return true;
    case IDCANCEL:
      Ask(st.control, LCM_RESTORE, 0, static_cast<LPARAM>(g_snapshot));
      g_snapshot = 0;
      EndDialog(dlg, 0);
      return true;
    case IDC_HELPBUTTON:
      ShowHelpKeyword(dlg, "The Column Configuration Dialog");
      return true;
    default:
      return false;
  }
}

}  // namespace

// Checks the arguments before the in-use mark, so an invalid call returns 0 silently and only a
// valid second call gets the message. With no columns, startCol is ignored.
int OpenColumnSetup(HWND owner, HWND control, int startCol) noexcept {
  if (control == nullptr || !IsWindow(control)) return 0;
  const int32_t count = Ask(control, LCM_GETCOLCOUNT);
  if (count < 0) return 0;
  if (count > 0 && (startCol < 0 || startCol >= count)) return 0;
  if (g_inUse) {
    MessageBoxA(owner, "This Dialog is already in use.", "Column Setup", MB_OK | MB_ICONSTOP);
    return 0;
  }
  g_inUse = true;
  // The dialog keeps a pointer to this local record, so it must outlive the dialog.
  ColumnSetupState state;
  state.count = static_cast<uint16_t>(count);
  state.current = static_cast<uint16_t>(count > 0 ? startCol + 1 : 0);
  state.control = control;
  const INT_PTR result = RunLibraryDialog("ColumnSetupDlg", owner, ColStyleDlgFn, &state);
  g_inUse = false;
  // The control may have been destroyed while the dialog was open, so it is checked again before
  // being reset to its first cell and column.
  if (IsWindow(control)) {
    InvalidateRect(control, nullptr, TRUE);
    Ask(control, LCM_SETCURCELL, 0, 0);
    Ask(control, LCM_SETLEFTCOL, 0);
  }
  // Every result other than 1, including a failure to open the dialog, is reported as 0.
  return result == 1 ? 1 : 0;
}

}  // namespace lattice

extern "C" INT_PTR CALLBACK ColStyleDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  switch (msg) {
    case WM_INITDIALOG: {
      // Stored before anything else, so that notifications sent while the fields are being filled
      // find the state.
      SetWindowLongPtrA(dlg, DWLP_USER, lParam);
      ColumnSetupState* state = reinterpret_cast<ColumnSetupState*>(lParam);
      if (state == nullptr || !IsWindow(state->control)) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      ColumnSetupState& st = *state;
      Ask(st.control, LCM_DELETEALLROWS);
      for (const TypeEntry& t : kTypes) {
        SendDlgItemMessageA(dlg, IDC_CS_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.name));
      }
      HWND format = GetDlgItem(dlg, IDC_CS_FORMAT);
      // One less than the buffer size leaves room for the terminating zero when the text is read
      // back; the name and heading limits below do the same.
      SendMessageA(format, CB_LIMITTEXT, LC_MAXPICTURE - 1, 0);
      for (const char* p : kPictures) {
        SendMessageA(format, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
      }
      // Adds the pictures the columns already use, skipping empty ones and those already listed. A
      // column whose picture cannot be read is passed over.
      for (uint16_t c = 0; c < st.count; ++c) {
        char picture[LC_MAXPICTURE] = {};
        if (Ask(st.control, LCM_GETCOLPICTURE, c, reinterpret_cast<LPARAM>(picture)) < 0) continue;
        if (picture[0] != '\0' &&
            SendMessageA(format, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(picture)) == CB_ERR) {
          SendMessageA(format, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(picture));
        }
      }
      SendDlgItemMessageA(dlg, IDC_CS_TYPE, CB_SETCURSEL, 0, 0);
      SendMessageA(format, CB_SETCURSEL, 0, 0);
      SendDlgItemMessageA(dlg, IDC_CS_NAME, EM_LIMITTEXT, LC_MAXNAME - 1, 0);
      SendDlgItemMessageA(dlg, IDC_CS_HEADING, EM_LIMITTEXT, LC_MAXHEADING - 1, 0);
      const bool shown = ShowColumn(dlg, st);
      ApplyPresence(dlg, st.count > 0);
      if (!shown) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      // Taken last, once the first column has been shown, so the failure exit above has no
      // snapshot to release.
      g_snapshot = static_cast<uint32_t>(Ask(st.control, LCM_SNAPSHOT));
      return TRUE;
    }
    case WM_ERASEBKGND:
      PaintBands(dlg, reinterpret_cast<HDC>(wParam));
      // A dialog procedure passes this message's result through DWLP_MSGRESULT; 1 tells Windows
      // that the background is already painted.
      SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Labels, check boxes and groups below the button band stand on the window colour.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      // The colour messages are an exception: their brush is returned directly. System colour
      // brushes belong to Windows and must not be deleted.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_COMMAND: {
      ColumnSetupState* st = DialogParam<ColumnSetupState>(dlg);
      // Controls can send notifications before WM_INITDIALOG has stored the state; those are left
      // unhandled.
      if (st == nullptr) return FALSE;
      return OnCommand(dlg, *st, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}
