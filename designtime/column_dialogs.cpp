// The column editing dialogs. Column numbers typed by the developer are 1-based; the control's
// are 0-based. Every restructuring loop runs with the control's redrawing off.
#include "designtime/column_dialogs.h"

#include <new>
#include <string>
#include <vector>

#include "designtime/dialog_ids.h"
#include "designtime/dialog_util.h"
#include "lattice.h"

namespace lattice {

namespace {

// Runs the modal dialogs that insert, copy, move and delete columns of a grid control and edit a
// column's list items, edit style and sort keys. RunColumnDialog picks a template and procedure
// and passes a ColumnSetupState, which the procedure keeps in DWLP_USER from WM_INITDIALOG on; the
// sort dialog keeps its own record there, pointing to that state. The four restructuring dialogs
// share RestructureProc and differ in their OK handler. Changes go to the control as messages when
// OK is pressed, and a dialog that made them ends with 1.
ColumnSetupState* State(HWND dlg) noexcept { return DialogParam<ColumnSetupState>(dlg); }

// Redrawing of the control off for the life of a restructuring loop.
class RedrawOff {
 public:
  explicit RedrawOff(HWND control) noexcept : control_(control) {
    SendMessageA(control_, WM_SETREDRAW, FALSE, 0);
  }
  // Runs on early returns too, so a handler that gives up halfway still turns redrawing back on.
  ~RedrawOff() { SendMessageA(control_, WM_SETREDRAW, TRUE, 0); }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  HWND control_;
};

void Fail(HWND dlg, const char* text) noexcept { DialogMessage(dlg, text, 79); }

bool BeforeChosen(HWND dlg) noexcept { return Checked(dlg, IDC_CE_BEFORE); }

void ChooseBefore(HWND dlg) noexcept { CheckRadioButton(dlg, IDC_CE_BEFORE, IDC_CE_AFTER, IDC_CE_BEFORE); }

// ---- Insert Columns ----

void InsertOk(HWND dlg, const ColumnSetupState& st) noexcept {
  // A count of 0 is accepted as nothing to do: the dialog closes with 1 and the control is left
  // alone.
  const unsigned n = FieldNumber(dlg, IDC_CE_COUNT);
  if (n == 0) {
    EndDialog(dlg, 1);
    return;
  }
  // An index equal to the column count appends. With "before" chosen, the typed number becomes
  // 0-based: target 3 of 5 columns gives index 2.
  unsigned index = st.count;
  if (BeforeChosen(dlg) && st.count > 0) {
    unsigned target = 0;
    if (!CheckRange(dlg, IDC_CE_TARGET, "Target Column", 1, st.count, &target)) return;
    index = target - 1;
  }
  bool ok = true;
  {
    RedrawOff off(st.control);
    // The index stays the same for all insertions: the new columns are alike, so it does not
    // matter that a later one lands in front of an earlier one.
    for (unsigned i = 0; i < n && ok; ++i) {
      ok = Ask(st.control, LCM_INSERTBLANKCOL, index) >= 0;
      if (ok) {
        Ask(st.control, LCM_SETCOLWIDTH, index, 40);
        ok = Ask(st.control, LCM_SETCOLEDITSTYLE, index, ES_AUTOHSCROLL) >= 0;
      }
    }
  }
  if (!ok) {
    Fail(dlg, "Can't insert columns");
    return;
  }
  EndDialog(dlg, 1);
}

// ---- Copy Columns ----

void CopyOk(HWND dlg, const ColumnSetupState& st) noexcept {
  const unsigned n = FieldNumber(dlg, IDC_CE_COUNT);
  if (n == 0) {
    EndDialog(dlg, 1);
    return;
  }
  // Without "before", the target stays at the column count, which places the copies at the end.
  unsigned source = 0, target = st.count;
  if (!CheckRange(dlg, IDC_CE_FIRST, "Source Column", 1, st.count, &source)) return;
  if (BeforeChosen(dlg)) {
    if (!CheckRange(dlg, IDC_CE_TARGET, "Target Column", 1, st.count, &target)) return;
    target -= 1;
  }
  const unsigned from = source - 1;
  bool ok = true;
  {
    RedrawOff off(st.control);
    ok = Ask(st.control, LCM_SETCURSOR, from, 0) >= 0;
    // A copy placed left of the source pushes the source one column right, so the cursor has to
    // advance with it. With from = 4 and target = 1 the source is at 5 after the first copy. When
    // target equals from, the cursor ends up on the new copy, which is as good a source as the
    // original.
    const WPARAM sel = LCSEL_CURSOR | (target < from ? LCSEL_ADVANCE : 0);
    for (unsigned i = 0; i < n && ok; ++i) {
      ok = Ask(st.control, LCM_COPYCOLUMN, sel, static_cast<LPARAM>(target)) >= 0;
    }
  }
  if (!ok) {
    Fail(dlg, "Can't copy column");
    return;
  }
  EndDialog(dlg, 1);
}

// ---- Move Columns ----

void MoveOk(HWND dlg, const ColumnSetupState& st) noexcept {
  unsigned start = 0, end = 0;
  if (!CheckRange(dlg, IDC_CE_FIRST, "Starting Column", 1, st.count, &start)) return;
  // The lower bound is the starting column, so the range holds at least one column and end - 1
  // cannot drop below start - 1.
  if (!CheckRange(dlg, IDC_CE_LAST, "Ending Column", start, st.count, &end)) return;
  const unsigned first = start - 1, last = end - 1;
  unsigned target = LC_APPENDCOL;
  bool advance = false;
  if (BeforeChosen(dlg)) {
    target = FieldNumber(dlg, IDC_CE_TARGET) - 1;
    // A block cannot be moved in front of one of its own columns, so such a target is refused
    // before anything changes.
    if (target >= first && target <= last) {
      DialogMessage(dlg, "Ending Column must be outside of the range", 38);
      return;
    }
    // Moving left and moving right shift the remaining columns differently, and this flag selects
    // the stepping used in the loop.
    advance = target < first;
  }
  bool ok = true;
  {
    RedrawOff off(st.control);
    if (Ask(st.control, LCM_SETCURSOR, first, 0) < 0) return;
    const WPARAM sel = LCSEL_CURSOR | (advance ? LCSEL_ADVANCE : 0);
    // Moving columns 4 to 5 before column 2 starts with first = 3 and target = 1. Once the first
    // one has moved, the next waits at index 4 and belongs at 2, so cursor and target both step
    // on. In a move to the right, the next column slides into index first and the target still
    // names the same column, so both stay put and the block keeps its order.
    for (unsigned i = first; i <= last && ok; ++i) {
      ok = Ask(st.control, LCM_MOVECOLUMN, sel, static_cast<LPARAM>(target & 0xFFFF)) >= 0;
      if (advance) ++target;
    }
  }
  if (!ok) {
    Fail(dlg, "Can't move columns");
    return;
  }
  EndDialog(dlg, 1);
}

// ---- Delete Columns ----

void DeleteOk(HWND dlg, const ColumnSetupState& st) noexcept {
  unsigned start = 0, end = 0;
  if (!CheckRange(dlg, IDC_CE_FIRST, "Starting Column", 1, st.count, &start)) return;
  if (!CheckRange(dlg, IDC_CE_LAST, "Ending Column", start, st.count, &end)) return;
  bool ok = true;
  {
    RedrawOff off(st.control);
    // The cursor stays on the first column of the range: after a deletion the next column slides
    // into its place. Deleting columns 3 to 5 is three deletions at index 2.
    ok = Ask(st.control, LCM_SETCURSOR, start - 1, 0) >= 0;
    for (unsigned i = start; i <= end && ok; ++i) {
      ok = Ask(st.control, LCM_DELETECOLUMN, LCSEL_CURSOR) >= 0;
    }
  }
  if (!ok) {
    Fail(dlg, "Can't delete columns");
    return;
  }
  EndDialog(dlg, 1);
}

// What sets one restructuring dialog apart from the others: its help keyword and the handler that
// carries out OK.
struct Restructure {
  const char* keyword;
  void (*ok)(HWND, const ColumnSetupState&);
};

// Shared procedure of the insert, copy, move and delete dialogs. WM_INITDIALOG stores the state
// and fills the fields; later clicks go first to CancelOrHelp and then, for OK, to the handler in
// r, which decides whether the dialog closes.
INT_PTR RestructureProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam, ColumnDialog which,
                        const Restructure& r) noexcept {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lParam);
    const ColumnSetupState& st = *reinterpret_cast<ColumnSetupState*>(lParam);
    // With no columns there is nothing to copy, move or delete, so the dialog ends at once with 0.
    // Inserting still makes sense in an empty grid.
    if (which != ColumnDialog::kInsert && st.count == 0) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    // With a single column the column numbers can only be 1, so their fields are filled in and
    // disabled.
    const bool one = st.count == 1;
    switch (which) {
      case ColumnDialog::kInsert:
        SetDlgItemInt(dlg, IDC_CE_COUNT, 1, FALSE);
        SetDlgItemInt(dlg, IDC_CE_TARGET, st.current, FALSE);
        ChooseBefore(dlg);
        // In an empty grid the position has no meaning. "Before" remains ticked though disabled,
        // which is why InsertOk also tests the column count before it reads the target.
        if (st.count == 0) {
          Enable(dlg, IDC_CE_BEFORE, false);
          Enable(dlg, IDC_CE_TARGET, false);
          Enable(dlg, IDC_CE_AFTER, false);
        }
        break;
      case ColumnDialog::kCopy:
        SetDlgItemInt(dlg, IDC_CE_FIRST, st.current, FALSE);
        SetDlgItemInt(dlg, IDC_CE_COUNT, 1, FALSE);
        SetDlgItemInt(dlg, IDC_CE_TARGET, 1, FALSE);
        ChooseBefore(dlg);
        if (one) {
          Enable(dlg, IDC_CE_FIRST, false);
          Enable(dlg, IDC_CE_TARGET, false);
        }
        break;
      case ColumnDialog::kMove:
        SetDlgItemInt(dlg, IDC_CE_FIRST, st.current, FALSE);
        SetDlgItemInt(dlg, IDC_CE_LAST, st.current, FALSE);
        SetDlgItemInt(dlg, IDC_CE_TARGET, 1, FALSE);
        ChooseBefore(dlg);
        if (one) {
          Enable(dlg, IDC_CE_FIRST, false);
          Enable(dlg, IDC_CE_LAST, false);
          Enable(dlg, IDC_CE_TARGET, false);
        }
        break;
      default:  // delete
        SetDlgItemInt(dlg, IDC_CE_FIRST, st.current, FALSE);
        SetDlgItemInt(dlg, IDC_CE_LAST, st.current, FALSE);
        if (one) {
          Enable(dlg, IDC_CE_FIRST, false);
          Enable(dlg, IDC_CE_LAST, false);
        }
        break;
    }
    return TRUE;
  }
  // Enter and Escape also arrive here, since the dialog manager sends IDOK and IDCANCEL with the
  // BN_CLICKED code.
  if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  const int id = LOWORD(wParam);
  if (CancelOrHelp(dlg, id, r.keyword)) return TRUE;
  const ColumnSetupState* st = State(dlg);
  if (id == IDOK && st != nullptr) {
    r.ok(dlg, *st);
    return TRUE;
  }
  return FALSE;
}

// ---- List Box Items ----

void FillItems(HWND dlg, const ColumnSetupState& st) noexcept {
  if (st.current == 0) return;
  const WPARAM col = st.current - 1u;
  const int32_t size = Ask(st.control, LCM_GETCOLLISTSIZE, col);
  if (size <= 1) return;
  // The extra zeroed byte guarantees a terminator for the loop below.
  std::vector<char> items(static_cast<size_t>(size) + 1, '\0');
  if (Ask(st.control, LCM_GETCOLLIST, col, reinterpret_cast<LPARAM>(items.data())) < 0) return;
  HWND list = GetDlgItem(dlg, IDC_LB_ITEMS);
  std::string item;
  // The terminator ends an item just as a tab does, so the last one is added before the loop
  // stops. "Open\tPaid" adds "Open" at the tab and "Paid" at the end, and two tabs in a row give
  // an empty item.
  for (const char* p = items.data();; ++p) {
    if (*p == '\t' || *p == '\0') {
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      item.clear();
      if (*p == '\0') break;
    } else {
      item.push_back(*p);
    }
  }
}

// Rebuilds the list text from the box in its present order, with a tab in front of each item but
// the first. An empty box stores an empty string.
void ListOk(HWND dlg, const ColumnSetupState& st) noexcept {
  HWND list = GetDlgItem(dlg, IDC_LB_ITEMS);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  std::string joined;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT len = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (len < 0) continue;
    // LB_GETTEXTLEN does not count the terminator, which LB_GETTEXT writes as well.
    std::vector<char> text(static_cast<size_t>(len) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    if (i > 0) joined.push_back('\t');
    joined.append(text.data());
  }
  if (st.current > 0) {
    Ask(st.control, LCM_SETCOLLIST, st.current - 1u, reinterpret_cast<LPARAM>(joined.c_str()));
  }
  EndDialog(dlg, 1);
}

// ---- Editing Style ----

struct EditBit {
  int id;
  DWORD bit;
};
// Pairs each check box with its edit style bit. Filling the dialog and reading it back both walk
// this table, so a new style needs one entry here and a check box in the template.
const EditBit kEditBits[] = {
    {IDC_ES_MULTILINE, ES_MULTILINE},   {IDC_ES_WANTRETURN, ES_WANTRETURN},
    {IDC_ES_AUTOHSCROLL, ES_AUTOHSCROLL}, {IDC_ES_AUTOVSCROLL, ES_AUTOVSCROLL},
    {IDC_ES_PASSWORD, ES_PASSWORD},     {IDC_ES_LOWERCASE, ES_LOWERCASE},
    {IDC_ES_UPPERCASE, ES_UPPERCASE},
};

// ---- Sorting Information ----

int KeyId(int key, int base) noexcept { return base + 4 * key; }

// Relies on the ids of a key's controls running without gaps from IDC_SK_COLUMN to IDC_SK_CASEI,
// with those of the next key 4 higher: the column field of key 2 is IDC_SK_COLUMN + 8.
void EnableKey(HWND dlg, int key, bool on) noexcept {
  for (int base = IDC_SK_COLUMN; base <= IDC_SK_CASEI; ++base) Enable(dlg, KeyId(key, base), on);
}

// Shows key `key` (0-based) for the 1-based column `column`; 0 shows nothing of the column.
void ShowKey(HWND dlg, const ColumnSetupState& st, int key, unsigned column) noexcept {
  SetDlgItemInt(dlg, KeyId(key, IDC_SK_COLUMN), column, FALSE);
  if (column == 0) return;
  const int32_t style = Ask(st.control, LCM_GETCOLSTYLE, column - 1);
  // A style that cannot be read counts as 0, which shows as ascending and case-sensitive.
  const unsigned s = style < 0 ? 0 : static_cast<unsigned>(style);
  const bool des = (s & LCCS_SORTDES) != 0;
  Check(dlg, KeyId(key, IDC_SK_ASC), !des);
  Check(dlg, KeyId(key, IDC_SK_DESC), des);
  Check(dlg, KeyId(key, IDC_SK_CASEI), (s & LCCS_SORTCASEI) != 0);
}

// Working data of one open sort dialog. It is allocated in WM_INITDIALOG and freed in WM_DESTROY;
// the state it points to belongs to the caller.
struct SortDialog {
  ColumnSetupState* state;
  unsigned shown[3];  // the column each key field showed last
};

// Runs when a key's column field loses the focus. It keeps the keys contiguous: a key can be
// filled in once the one before it names a column.
void SortFieldLeft(HWND dlg, SortDialog& d, int key) noexcept {
  const int id = KeyId(key, IDC_SK_COLUMN);
  unsigned value = 0;
  if (!CheckRange(dlg, id, "Sort Key", 0, d.state->count, &value)) {
    SetFocus(GetDlgItem(dlg, id));
    return;
  }
  // Passing through an unchanged field must not call ShowKey, which would replace the direction
  // and case choices made in the dialog with those stored in the column.
  if (value == d.shown[key]) return;
  d.shown[key] = value;
  ShowKey(dlg, *d.state, key, value);
  if (value == 0) {
    // Clearing a key also clears and disables the later ones. Setting key 0 to 0 resets keys 1 and
    // 2.
    for (int k = key + 1; k < 3; ++k) {
      EnableKey(dlg, k, false);
      SetDlgItemInt(dlg, KeyId(k, IDC_SK_COLUMN), 0, FALSE);
      d.shown[k] = 0;
    }
  } else if (key < 2) {
    EnableKey(dlg, key + 1, true);
  }
}

// Works in two passes: the column numbers are all checked first, so a bad number returns before
// any style has been written.
void SortOk(HWND dlg, SortDialog& d) noexcept {
  static const unsigned kKeyBits[3] = {LCCS_SORTKEY1, LCCS_SORTKEY2, LCCS_SORTKEY3};
  const ColumnSetupState& st = *d.state;
  unsigned columns[3] = {};
  for (int k = 0; k < 3; ++k) {
    // The first disabled or zero field ends the list of keys; the rest of columns stays 0 and
    // stops the second loop at the same place.
    if (!IsWindowEnabled(GetDlgItem(dlg, KeyId(k, IDC_SK_COLUMN)))) break;
    // Enter triggers OK without the field losing the focus, so SortFieldLeft may not have checked
    // the latest number.
    if (!CheckRange(dlg, KeyId(k, IDC_SK_COLUMN), "Sort Key", 0, st.count, &columns[k])) return;
    if (columns[k] == 0) break;
  }
  for (int k = 0; k < 3 && columns[k] != 0; ++k) {
    const WPARAM col = columns[k] - 1;
    const int32_t style = Ask(st.control, LCM_GETCOLSTYLE, col);
    if (style < 0) continue;
    unsigned s = static_cast<unsigned>(style) &
                 ~static_cast<unsigned>(LCCS_SORTDES | LCCS_SORTKEY1 | LCCS_SORTKEY2 | LCCS_SORTCASEI);
    if (Checked(dlg, KeyId(k, IDC_SK_DESC))) s |= LCCS_SORTDES;
    if (Checked(dlg, KeyId(k, IDC_SK_CASEI))) s |= LCCS_SORTCASEI;
    s |= kKeyBits[k];
    Ask(st.control, LCM_SETCOLSTYLE, col, static_cast<LPARAM>(s));
  }
  EndDialog(dlg, 1);
}

}  // namespace

// Returns 1 when the dialog ended with 1, otherwise 0, which covers cancelling and a missing state
// or control. The dialog keeps the state pointer rather than a copy, so the state must outlive the
// call.
int RunColumnDialog(ColumnDialog which, HWND owner, ColumnSetupState* state) noexcept {
  if (state == nullptr || state->control == nullptr) return 0;
  const char* name = nullptr;
  DLGPROC proc = nullptr;
  switch (which) {
    case ColumnDialog::kInsert: name = "ColInsertDlg"; proc = ColInsertDlgFn; break;
    case ColumnDialog::kCopy: name = "ColCopyDlg"; proc = ColCopyDlgFn; break;
    case ColumnDialog::kMove: name = "ColMoveDlg"; proc = ColMoveDlgFn; break;
    case ColumnDialog::kDelete: name = "ColDeleteDlg"; proc = ColDeleteDlgFn; break;
    case ColumnDialog::kListItems: name = "ListBoxDlg"; proc = ColListDlgFn; break;
    case ColumnDialog::kEditStyle: name = "EditDlg"; proc = EditStyleDlgFn; break;
    case ColumnDialog::kSortKeys: name = "SortDlg"; proc = SortDlgFn; break;
  }
  return RunLibraryDialog(name, owner, proc, state) == 1 ? 1 : 0;
}

}  // namespace lattice

using lattice::ColumnDialog;
using lattice::Restructure;

// The four restructuring procedures bind a help keyword and an OK handler to the shared
// RestructureProc.
extern "C" INT_PTR CALLBACK ColInsertDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  static const Restructure r{"Inserting Columns at Design Time", lattice::InsertOk};
  return lattice::RestructureProc(dlg, msg, wParam, lParam, ColumnDialog::kInsert, r);
}

extern "C" INT_PTR CALLBACK ColCopyDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  static const Restructure r{"Copying Columns at Design time", lattice::CopyOk};
  return lattice::RestructureProc(dlg, msg, wParam, lParam, ColumnDialog::kCopy, r);
}

extern "C" INT_PTR CALLBACK ColMoveDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  static const Restructure r{"Moving Columns at Design time", lattice::MoveOk};
  return lattice::RestructureProc(dlg, msg, wParam, lParam, ColumnDialog::kMove, r);
}

extern "C" INT_PTR CALLBACK ColDeleteDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  static const Restructure r{"Deleting Columns at Design Time", lattice::DeleteOk};
  return lattice::RestructureProc(dlg, msg, wParam, lParam, ColumnDialog::kDelete, r);
}

extern "C" INT_PTR CALLBACK ColListDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lParam);
    // 999 characters plus the terminator fill the 1000-byte buffer that the Add button reads into.
    SendDlgItemMessageA(dlg, IDC_LB_NEWITEM, EM_LIMITTEXT, 999, 0);
    FillItems(dlg, *reinterpret_cast<ColumnSetupState*>(lParam));
    return TRUE;
  }
  if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  const int id = LOWORD(wParam);
  if (CancelOrHelp(dlg, id, "Setting List Box Items at Design Time")) return TRUE;
  const ColumnSetupState* st = State(dlg);
  if (st == nullptr) return FALSE;
  // Add and Remove change the list box alone; the column receives the result when OK calls ListOk,
  // so cancelling leaves it as it was.
  HWND list = GetDlgItem(dlg, IDC_LB_ITEMS);
  switch (id) {
    case IDC_LB_ADD: {
      char text[1000] = {};
      GetDlgItemTextA(dlg, IDC_LB_NEWITEM, text, sizeof text);
      // An empty entry is ignored, and the field is emptied after an addition, ready for the next
      // item.
      if (text[0] != '\0') {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SetDlgItemTextA(dlg, IDC_LB_NEWITEM, "");
      }
      return TRUE;
    }
    case IDC_LB_REMOVE: {
      const LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
      // LB_ERR means that no item is selected, and then nothing is removed.
      if (sel != LB_ERR) SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(sel), 0);
      return TRUE;
    }
    case IDOK:
      ListOk(dlg, *st);
      return TRUE;
    default:
      return FALSE;
  }
}

extern "C" INT_PTR CALLBACK EditStyleDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lParam);
    const ColumnSetupState& st = *reinterpret_cast<ColumnSetupState*>(lParam);
    // Without a current column, or when the style cannot be read, the boxes start unticked.
    const int32_t style = st.current > 0 ? Ask(st.control, LCM_GETCOLEDITSTYLE, st.current - 1u) : 0;
    const DWORD s = style < 0 ? 0 : static_cast<DWORD>(style);
    for (const EditBit& b : kEditBits) Check(dlg, b.id, (s & b.bit) != 0);
    return TRUE;
  }
  if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  const int id = LOWORD(wParam);
  if (CancelOrHelp(dlg, id, "Setting Editing Style at Design Time")) return TRUE;
  const ColumnSetupState* st = State(dlg);
  if (id != IDOK || st == nullptr) return FALSE;
  // The style is built up from 0, so an unticked box clears its bit.
  DWORD s = 0;
  for (const EditBit& b : kEditBits) {
    if (Checked(dlg, b.id)) s |= b.bit;
  }
  if (st->current > 0) Ask(st->control, LCM_SETCOLEDITSTYLE, st->current - 1u, static_cast<LPARAM>(s));
  EndDialog(dlg, 1);
  return TRUE;
}

extern "C" INT_PTR CALLBACK SortDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  if (msg == WM_INITDIALOG) {
    // The non-throwing form keeps an exception from leaving a window procedure; a failed
    // allocation ends the dialog with 0 instead.
    SortDialog* d = new (std::nothrow) SortDialog{reinterpret_cast<ColumnSetupState*>(lParam), {}};
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
    if (d == nullptr || d->state == nullptr) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    // All keys start as column 0, ascending, before the control's own keys are laid over them.
    // ShowKey leaves the direction alone for column 0, so it has to be set here.
    for (int k = 0; k < 3; ++k) {
      SetDlgItemInt(dlg, KeyId(k, IDC_SK_COLUMN), 0, FALSE);
      CheckRadioButton(dlg, KeyId(k, IDC_SK_ASC), KeyId(k, IDC_SK_DESC), KeyId(k, IDC_SK_ASC));
    }
    for (int k = 0; k < 3; ++k) {
      // Keys are requested by 1-based number and answered with a 0-based column; a negative answer
      // ends the list. If key 1 answers 2, the field shows 3 and the second key becomes available.
      const int32_t col = Ask(d->state->control, LCM_GETSORTKEY, 0, k + 1);
      if (col < 0) break;
      d->shown[k] = static_cast<unsigned>(col) + 1;
      ShowKey(dlg, *d->state, k, d->shown[k]);
      if (k < 2) EnableKey(dlg, k + 1, true);
    }
    return TRUE;
  }
  SortDialog* d = reinterpret_cast<SortDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
  if (msg == WM_DESTROY) {
    // The pointer is cleared before the record is freed, so a message arriving later finds null
    // and is ignored.
    SetWindowLongPtrA(dlg, DWLP_USER, 0);
    delete d;
    return FALSE;
  }
  if (msg != WM_COMMAND || d == nullptr) return FALSE;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // This has to come before the BN_CLICKED filter, which would discard focus notifications.
  if (code == EN_KILLFOCUS) {
    for (int k = 0; k < 3; ++k) {
      if (id == KeyId(k, IDC_SK_COLUMN)) SortFieldLeft(dlg, *d, k);
    }
    return TRUE;
  }
  if (code != BN_CLICKED) return FALSE;
  if (CancelOrHelp(dlg, id, "Defining Sorting at Design Time")) return TRUE;
  if (id == IDOK) {
    SortOk(dlg, *d);
    return TRUE;
  }
  return FALSE;
}
