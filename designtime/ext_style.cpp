// The extended style dialog: the extended style word, the row-label column's resizing and the
// heading row's resize mode.
#include "designtime/ext_style.h"

#include "designtime/dialog_ids.h"
#include "designtime/dialog_util.h"
#include "lattice.h"

namespace lattice {

namespace {

// Shows a control's extended settings and writes them back, through messages alone. The control's
// handle is the dialog parameter: WM_INITDIALOG keeps it in DWLP_USER and fills the buttons with
// InitExtStyle, and later clicks fetch it from there. Only OK runs ExtStyleOk, so Cancel ends the
// dialog without sending the new settings. The bit table serves both directions, so a new check
// box needs just one entry in it.
struct ExtBit {
  int id;
  DWORD bit;
};
const ExtBit kExtBits[] = {
    {IDC_XS_ROWRESIZE, LCXS_ROWRESIZE},     {IDC_XS_AUTOINSERT, LCXS_AUTOINSERT},
    {IDC_XS_OWNERDRAW, LCXS_OWNERDRAW},     {IDC_XS_ENDTAB, LCXS_ENDTAB},
    {IDC_XS_ENDCTRLTAB, LCXS_ENDCTRLTAB},   {IDC_XS_ENDLEFTRIGHT, LCXS_ENDLEFTRIGHT},
    {IDC_XS_ENDUPDOWN, LCXS_ENDUPDOWN},     {IDC_XS_ENDCLICK, LCXS_ENDCLICK},
};

void Choose(HWND dlg, int first, int last, int id) noexcept { CheckRadioButton(dlg, first, last, id); }

void InitExtStyle(HWND dlg, HWND control) noexcept {
  const int32_t ext = Ask(control, LCM_GETEXTSTYLE);
  // A negative answer counts as no style bits, so it does not tick every box.
  const DWORD x = ext < 0 ? 0 : static_cast<DWORD>(ext);
  for (const ExtBit& b : kExtBits) Check(dlg, b.id, (x & b.bit) != 0);
  Choose(dlg, IDC_XS_COLSWITHIN, IDC_XS_ROWSWITHIN,
         (x & LCXS_COLUMNWISE) ? IDC_XS_COLSWITHIN : IDC_XS_ROWSWITHIN);
  Choose(dlg, IDC_XS_TABNEXT, IDC_XS_CTRLTABNEXT,
         (x & LCXS_TABNEXTCELL) ? IDC_XS_TABNEXT : IDC_XS_CTRLTABNEXT);

  const int32_t label = Ask(control, LCM_GETCOLSTYLE, LC_LABELCOL);
  const unsigned l = label < 0 ? 0 : static_cast<unsigned>(label);
  // Fixed is tested first: a column style with both bits shows as fixed, one with neither as
  // default.
  Choose(dlg, IDC_XS_LFIXED, IDC_XS_LDEFAULT,
         (l & LCCS_FIXED) ? IDC_XS_LFIXED : (l & LCCS_RESIZE) ? IDC_XS_LADJUST : IDC_XS_LDEFAULT);

  // The row is named by LCSEL_CURSOR, so the cursor has to be on the heading row before its resize
  // mode is read. The cursor stays there afterwards.
  Ask(control, LCM_SETCURSOR, 0, LC_HEADINGROW);
  const int32_t mode = Ask(control, LCM_GETROWRESIZE, LCSEL_CURSOR);
  const unsigned m = mode < 0 ? 0 : static_cast<unsigned>(mode);
  // Bit 2 wins over bit 1: a mode of 3 shows as fixed, 1 as adjustable, 0 as default.
  Choose(dlg, IDC_XS_HFIXED, IDC_XS_HDEFAULT,
         (m & 2) ? IDC_XS_HFIXED : (m & 1) ? IDC_XS_HADJUST : IDC_XS_HDEFAULT);
}

void ExtStyleOk(HWND dlg, HWND control) noexcept {
  // The word is built from the buttons alone, starting at 0; the control's present word is not
  // merged in.
  DWORD x = 0;
  for (const ExtBit& b : kExtBits) {
    if (Checked(dlg, b.id)) x |= b.bit;
  }
  if (Checked(dlg, IDC_XS_COLSWITHIN)) x |= LCXS_COLUMNWISE;
  if (Checked(dlg, IDC_XS_TABNEXT)) x |= LCXS_TABNEXTCELL;
  Ask(control, LCM_SETEXTSTYLE, 0, static_cast<LPARAM>(x));

  const unsigned label = Checked(dlg, IDC_XS_LFIXED)    ? LCCS_FIXED
                         : Checked(dlg, IDC_XS_LADJUST) ? LCCS_RESIZE
                                                        : 0;
  Ask(control, LCM_SETCOLSTYLE, LC_LABELCOL, static_cast<LPARAM>(label));

  const unsigned mode = Checked(dlg, IDC_XS_HFIXED)    ? LCROWRESIZE_FIXED
                        : Checked(dlg, IDC_XS_HADJUST) ? LCROWRESIZE_ADJUST
                                                       : LCROWRESIZE_DEFAULT;
  // As when reading, the cursor picks the row that the next message changes.
  Ask(control, LCM_SETCURSOR, 0, LC_HEADINGROW);
  Ask(control, LCM_SETROWRESIZE, LCSEL_CURSOR, static_cast<LPARAM>(mode));
}

}  // namespace

int OpenExtStyleDialog(HWND owner, HWND control) noexcept {
  if (control == nullptr || !IsWindow(control)) return 0;
  // A dialog that could not be created gives -1, which is reported as 0, like Cancel.
  return RunLibraryDialog("ExtStyleDlg", owner, ExtStyleDlgFn, control) == 1 ? 1 : 0;
}

}  // namespace lattice

extern "C" INT_PTR CALLBACK ExtStyleDlgFn(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace lattice;
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lParam);
    InitExtStyle(dlg, reinterpret_cast<HWND>(lParam));
    return TRUE;
  }
  // FALSE leaves the message to the dialog manager's default handling.
  if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  HWND control = reinterpret_cast<HWND>(GetWindowLongPtrA(dlg, DWLP_USER));
  if (CancelOrHelp(dlg, LOWORD(wParam), "The Extended Styles Dialog")) return TRUE;
  if (LOWORD(wParam) != IDOK) return FALSE;
  ExtStyleOk(dlg, control);
  EndDialog(dlg, 1);
  return TRUE;
}
