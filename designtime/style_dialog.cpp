// The custom-control interface for dialog editors: CustomControlInfoA with the style names, and
// LatticeStyleFn with the style dialog (template TABLESTYLEDLG32) from which the column set-up,
// the extended style and the loading and saving of configurations are reached.
#include <windows.h>

#include <cstring>

#include "designtime/column_setup.h"
#include "designtime/design_host.h"
#include "designtime/dialog_ids.h"
#include "designtime/dialog_util.h"
#include "designtime/ext_style.h"
#include "lattice.h"
#include "persistence/script_files.h"

namespace lattice {

namespace {

// Describes the control to a dialog editor and lets its user edit the style. CustomControlInfoA
// hands out this table and the address of LatticeStyleFn, which runs the dialog over a
// StyleDialogState. WM_INITDIALOG turns the style bits into button checks, the click handlers keep
// choices that exclude each other apart, and OK turns the checks back into bits with ComposeStyle.
// The editor's record receives the new style only when the dialog ends with 1.
CCSTYLEFLAGA g_styleFlags[] = {
    {LCS_VIRTUALMEM, 0, const_cast<char*>("LCS_VIRTUALMEM")},
    {LCS_EDIT, 0, const_cast<char*>("LCS_EDIT")},
    {LCS_RESIZE, 0, const_cast<char*>("LCS_RESIZE")},
    {LCS_NONE, 0, const_cast<char*>("LCS_NONE")},
    {LCS_OWNERDEF, 0, const_cast<char*>("LCS_OWNERDEF")},
    {LCS_NUMBERS, 0, const_cast<char*>("LCS_NUMBERS")},
    {LCS_LETTERS, 0, const_cast<char*>("LCS_LETTERS")},
    {LCS_HGRID, 0, const_cast<char*>("LCS_HGRID")},
    {LCS_VGRID, 0, const_cast<char*>("LCS_VGRID")},
    {LCS_ROWSELECT, 0, const_cast<char*>("LCS_ROWSELECT")},
    {LCS_MULTIROW, 0, const_cast<char*>("LCS_MULTIROW")},
    {LCS_COLSELECT, 0, const_cast<char*>("LCS_COLSELECT")},
    {LCS_MULTICOL, 0, const_cast<char*>("LCS_MULTICOL")},
    {LCS_SMALLDATA, 0, const_cast<char*>("LCS_SMALLDATA")},
    {LCS_LARGEDATA, 0, const_cast<char*>("LCS_LARGEDATA")},
    {LCS_ROWBUTTONS, 0, const_cast<char*>("LCS_ROWBUTTONS")},
    {LCS_ROWNUMBERS, 0, const_cast<char*>("LCS_ROWNUMBERS")},
    {LCS_DROPDOWN, 0, const_cast<char*>("LCS_DROPDOWN")},
    {LCS_AUTODROPDN, 0, const_cast<char*>("LCS_AUTODROPDN")},
};

// Lives on LatticeStyleFn's stack, which outlasts the modal dialog. The name points into the
// host's record and is not a copy; result has to be set before the dialog ends with 1.
struct StyleDialogState {
  DWORD style = 0;         // the style the dialog started from
  char* name = nullptr;    // the record's text: the control's resource name (256 bytes)
  HWND control = nullptr;  // the control being styled, when the host lets us find it
  DWORD result = 0;        // the composed style after OK
};

// Drop Down and Auto Drop Dn can only be chosen with single row selection.
void ApplyDropDownRule(HWND dlg) noexcept {
  const bool singleRow = Checked(dlg, IDC_ST_SELROW);
  // The checks are removed before the buttons are disabled: a disabled button keeps its check, and
  // ComposeStyle would still read it.
  if (!singleRow && (Checked(dlg, IDC_ST_DROP) || Checked(dlg, IDC_ST_AUTODROP))) {
    Check(dlg, IDC_ST_DROP, false);
    Check(dlg, IDC_ST_AUTODROP, false);
    Check(dlg, IDC_ST_NODROP, true);
  }
  Enable(dlg, IDC_ST_DROP, singleRow);
  Enable(dlg, IDC_ST_AUTODROP, singleRow);
}

// Works on a run of consecutive ids, so the dialog ids of a group must stay numbered without gaps.
// An id outside first .. last would clear the whole group.
void CheckOne(HWND dlg, int first, int last, int id) noexcept {
  for (int i = first; i <= last; ++i) Check(dlg, i, i == id);
}

void InitStyleDialog(HWND dlg, DWORD style) noexcept {
  Check(dlg, IDC_ST_BORDER, (style & WS_BORDER) != 0);
  Check(dlg, IDC_ST_HSCROLL, (style & WS_HSCROLL) != 0);
  Check(dlg, IDC_ST_VSCROLL, (style & WS_VSCROLL) != 0);
  Check(dlg, IDC_ST_HGRID, (style & LCS_HGRID) != 0);
  Check(dlg, IDC_ST_VGRID, (style & LCS_VGRID) != 0);
  Check(dlg, IDC_ST_EDITABLE, (style & LCS_EDIT) != 0);
  Check(dlg, IDC_ST_COLRESIZE, (style & LCS_RESIZE) != 0);
  // With LCS_LARGEDATA neither memory button is touched, and both stay as the template has them.
  if (!(style & LCS_LARGEDATA)) {
    Check(dlg, (style & LCS_VIRTUALMEM) ? IDC_ST_VIRTUAL : IDC_ST_NORMAL, true);
  }
  // The first match wins: columns before rows, and the multiple form before the single one. A
  // style with both LCS_MULTIROW and LCS_ROWSELECT, and no column bits, shows as multiple rows.
  int sel = IDC_ST_SELNONE;
  if (style & LCS_MULTICOL) {
    sel = IDC_ST_SELMULTICOL;
  } else if (style & LCS_COLSELECT) {
    sel = IDC_ST_SELCOL;
  } else if (style & LCS_MULTIROW) {
    sel = IDC_ST_SELMULTIROW;
  } else if (style & LCS_ROWSELECT) {
    sel = IDC_ST_SELROW;
  }
  CheckOne(dlg, IDC_ST_SELNONE, IDC_ST_SELMULTICOL, sel);
  static const int kHeadings[4] = {IDC_ST_HEADNONE, IDC_ST_HEADNUMBERS, IDC_ST_HEADLETTERS,
                                   IDC_ST_HEADCUSTOM};
  // The heading is a small number within the style, not separate flags: a field of 0x20 shifted by
  // 4 gives 2, the letters button. The mask may cover just bits 4 and 5, or the index would leave
  // the table of four.
  CheckOne(dlg, IDC_ST_HEADNONE, IDC_ST_HEADCUSTOM, kHeadings[(style & LCSMASK_HEADING) >> 4]);
  int label = IDC_ST_LABELNONE;
  // Row numbers win when the style has the bits for numbers and buttons both.
  if (style & LCS_ROWNUMBERS) {
    label = IDC_ST_LABELNUMBERS;
  } else if (style & LCS_ROWBUTTONS) {
    label = IDC_ST_LABELBUTTONS;
  }
  CheckOne(dlg, IDC_ST_LABELNONE, IDC_ST_LABELBUTTONS, label);
  int drop = IDC_ST_NODROP;
  // The whole value is compared, since a mere nonzero test would take a plain drop-down for the
  // automatic one if the two styles share a bit.
  if ((style & LCS_AUTODROPDN) == LCS_AUTODROPDN) {
    drop = IDC_ST_AUTODROP;
  } else if (style & LCS_DROPDOWN) {
    drop = IDC_ST_DROP;
  }
  CheckOne(dlg, IDC_ST_NODROP, IDC_ST_AUTODROP, drop);
  // Comes last because it reads the selection and drop-down buttons set above and may reset the
  // latter.
  ApplyDropDownRule(dlg);
}

// Builds the style from the buttons alone, on top of three fixed window bits; the style the dialog
// started from is not consulted. Buttons such as None, Normal or No Drop have no entry because
// they stand for absent bits. With only Border, the horizontal grid and single row selection
// checked, the result is the three fixed bits plus WS_BORDER, LCS_HGRID and LCS_ROWSELECT.
DWORD ComposeStyle(HWND dlg) noexcept {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  struct Bit {
    int id;
    DWORD bits;
  };
  static const Bit kBits[] = {
      {IDC_ST_COLRESIZE, LCS_RESIZE},       {IDC_ST_VIRTUAL, LCS_VIRTUALMEM},
      {IDC_ST_HGRID, LCS_HGRID},            {IDC_ST_VGRID, LCS_VGRID},
      {IDC_ST_EDITABLE, LCS_EDIT},          {IDC_ST_SELMULTIROW, LCS_MULTIROW},
      {IDC_ST_SELROW, LCS_ROWSELECT},       {IDC_ST_SELMULTICOL, LCS_MULTICOL},
      {IDC_ST_SELCOL, LCS_COLSELECT},       {IDC_ST_LABELNUMBERS, LCS_ROWNUMBERS},
      {IDC_ST_LABELBUTTONS, LCS_ROWBUTTONS}, {IDC_ST_HEADCUSTOM, LCS_OWNERDEF},
      {IDC_ST_HEADLETTERS, LCS_LETTERS},    {IDC_ST_HEADNUMBERS, LCS_NUMBERS},
      {IDC_ST_AUTODROP, LCS_AUTODROPDN},    {IDC_ST_DROP, LCS_DROPDOWN},
      {IDC_ST_BORDER, WS_BORDER},           {IDC_ST_HSCROLL, WS_HSCROLL},
      {IDC_ST_VSCROLL, WS_VSCROLL},
  };
  for (const Bit& b : kBits) {
    if (Checked(dlg, b.id)) style |= b.bits;
  }
  return style;
}

void RunColumnSetup(HWND dlg, HWND control) noexcept {
  HWND owner = GetWindow(dlg, GW_OWNER);
  // The owner is activated before this dialog hides; otherwise Windows would choose the next
  // active window itself, possibly one of another application.
  if (owner != nullptr) SetActiveWindow(owner);
  ShowWindow(dlg, SW_HIDE);
  // The set-up belongs to the style dialog's owner, since the style dialog is hidden meanwhile.
  OpenColumnSetup(owner, control, 0);
  ShowWindow(dlg, SW_SHOW);
}

INT_PTR CALLBACK TableStyleDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dlg, DWLP_USER, lParam);
      InitStyleDialog(dlg, reinterpret_cast<StyleDialogState*>(lParam)->style);
      return TRUE;
    }
    case WM_COMMAND: {
      StyleDialogState* state = DialogParam<StyleDialogState>(dlg);
      // Covers a command that arrives before WM_INITDIALOG has stored the state.
      if (state == nullptr) return FALSE;
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (CancelOrHelp(dlg, id, "The Lattice Control Style Dialog")) return TRUE;
      switch (id) {
        case IDC_ST_EDITABLE:
          // Editing and the drop-down choices exclude each other, and the latest click wins:
          // ticking Editable resets the drop-down here, and choosing a drop-down unticks Editable
          // below.
          if (Checked(dlg, IDC_ST_EDITABLE) &&
              (Checked(dlg, IDC_ST_DROP) || Checked(dlg, IDC_ST_AUTODROP))) {
            CheckOne(dlg, IDC_ST_NODROP, IDC_ST_AUTODROP, IDC_ST_NODROP);
          }
          return TRUE;
        case IDC_ST_DROP:
        case IDC_ST_AUTODROP:
          if (Checked(dlg, id)) Check(dlg, IDC_ST_EDITABLE, false);
          return TRUE;
        case IDC_ST_VIRTUAL:
          // Virtual memory and multiple row selection exclude each other too. Checks set by code
          // send no BN_CLICKED, so the drop-down rule has to be run by hand after the selection
          // falls back to None.
          if (Checked(dlg, IDC_ST_VIRTUAL) && Checked(dlg, IDC_ST_SELMULTIROW)) {
            CheckOne(dlg, IDC_ST_SELNONE, IDC_ST_SELMULTICOL, IDC_ST_SELNONE);
            ApplyDropDownRule(dlg);
          }
          return TRUE;
        case IDC_ST_SELNONE:
        case IDC_ST_SELROW:
        case IDC_ST_SELMULTIROW:
        case IDC_ST_SELCOL:
        case IDC_ST_SELMULTICOL:
          // The same exclusion from the other side: choosing multiple rows gives up virtual
          // memory.
          if (Checked(dlg, IDC_ST_SELMULTIROW)) Check(dlg, IDC_ST_VIRTUAL, false);
          ApplyDropDownRule(dlg);
          return TRUE;
        case IDC_ST_EXTSTYLE:
          OpenExtStyleDialog(dlg, state->control);
          return TRUE;
        case IDC_ST_COLSETUP:
          RunColumnSetup(dlg, state->control);
          return TRUE;
        case IDC_ST_LOAD:
        case IDC_ST_SAVE: {
          const int done = id == IDC_ST_LOAD
                               ? LoadColumnConfigDialog(dlg, state->control, state->name)
                               : SaveColumnConfigDialog(dlg, state->control, state->name);
          // A finished load or save closes the dialog as OK does, but with the style it started
          // from; button changes made before it are not composed.
          if (done == 1) {
            state->result = state->style;
            EndDialog(dlg, 1);
          }
          return TRUE;
        }
        case IDOK:
          state->result = ComposeStyle(dlg);
          EndDialog(dlg, 1);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace

}  // namespace lattice

extern "C" UINT CALLBACK CustomControlInfoA(LPCCINFOA info) {
  // By the custom-control convention a null record only asks how many controls the library offers.
  if (info == nullptr) return 1;
  std::memset(info, 0, sizeof *info);
  lstrcpynA(info->szClass, LATTICE_CLASS, CCHCCCLASS);
  info->flOptions = 0;
  lstrcpynA(info->szDesc, "Lattice Control", CCHCCDESC);
  info->cxDefault = 80;
  info->cyDefault = 40;
  info->flStyleDefault = WS_CHILD | WS_VISIBLE | WS_BORDER | LCS_HGRID | LCS_VGRID;
  info->flExtStyleDefault = 0;
  info->flCtrlTypeMask = 0;
  info->szTextDefault[0] = '\0';
  info->cStyleFlags = sizeof lattice::g_styleFlags / sizeof lattice::g_styleFlags[0];
  // The editor gets the table itself, not a copy, so it must stay in static storage.
  info->aStyleFlags = lattice::g_styleFlags;
  info->lpfnStyle = LatticeStyleFn;
  info->lpfnSizeToText = nullptr;
  return 1;
}

extern "C" BOOL CALLBACK LatticeStyleFn(HWND parent, LPCCSTYLEA style) {
  using namespace lattice;
  if (style == nullptr) return FALSE;
  StyleDialogState state;
  state.style = style->flStyle;
  state.name = style->szText;
  // The text is terminated inside the record before it is used as a search key.
  style->szText[CCHCCTEXT - 1] = '\0';
  // For the other host kinds the control stays null; the extended style dialog then returns 0
  // without opening.
  if (DetectDesignHost(parent) == kDlgEditHost) state.control = FindGridByText(parent, style->szText);
  // Without the editor's window the dialog being designed owns the style dialog.
  HWND owner = parent != nullptr ? parent : DesignedDialog();
  const INT_PTR result = RunLibraryDialog("TableStyleDlg32", owner, TableStyleDlgFn, &state);
  // Cancel gives 0 and a failed creation -1; both leave the record's style unchanged.
  if (result != 1) return FALSE;
  style->flStyle = state.result;
  return TRUE;
}
