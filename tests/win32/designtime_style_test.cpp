// The custom-control interface and the style dialog, and the extended style dialog, driven as a
// developer uses them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "designtime/design_fixture.h"
#include "designtime/dialog_ids.h"
#include "host/test_host.h"

namespace {

using lattice_test::DialogDriver;
using lattice_test::DesignDialogTest;
using lattice_test::TestHost;

// The control's self-description is compared field by field with literal values, so a change to
// the class name, the default size, the default style or the style table shows up here.
TEST(CustomControlInfo, DescribesTheClassAndItsStyles) {
  LoadLibraryA("lattice.dll");
  // A null pointer only asks how many controls the library describes; the second call, with a
  // buffer, returns the same count of 1.
  EXPECT_EQ(CustomControlInfoA(nullptr), 1u);
  CCINFOA info;
  // The buffer is filled with 0xCC first, so a field that must be zero passes only if the function
  // really wrote it.
  std::memset(&info, 0xCC, sizeof info);
  ASSERT_EQ(CustomControlInfoA(&info), 1u);
  EXPECT_STREQ(info.szClass, "MKLattice");
  EXPECT_EQ(info.flOptions, 0u);
  EXPECT_STREQ(info.szDesc, "Lattice Control");
  EXPECT_EQ(info.cxDefault, 80u);
  EXPECT_EQ(info.cyDefault, 40u);
  // The value is WS_CHILD | WS_VISIBLE | WS_BORDER (0x50800000) plus LCS_HGRID | LCS_VGRID (0x40 +
  // 0x80 = 0xC0).
  EXPECT_EQ(info.flStyleDefault, 0x508000C0u);
  EXPECT_EQ(info.flExtStyleDefault, 0u);
  EXPECT_EQ(info.flCtrlTypeMask, 0u);
  EXPECT_STREQ(info.szTextDefault, "");
  // This ties the published style function to the one the StyleDialog tests call directly.
  EXPECT_EQ(info.lpfnStyle, &LatticeStyleFn);
  EXPECT_EQ(info.lpfnSizeToText, nullptr);
  struct Flag {
    const char* name;
    DWORD value;
  };
  // The order counts, because entries are compared by index. Some values combine others:
  // LCS_OWNERDEF 0x0030 is LCS_NUMBERS 0x0010 with LCS_LETTERS 0x0020, and LCS_AUTODROPDN 0x8002
  // contains LCS_DROPDOWN 0x8000.
  const Flag expected[] = {
      {"LCS_VIRTUALMEM", 0x0001}, {"LCS_EDIT", 0x0004},      {"LCS_RESIZE", 0x0008},
      {"LCS_NONE", 0x0000},       {"LCS_OWNERDEF", 0x0030},  {"LCS_NUMBERS", 0x0010},
      {"LCS_LETTERS", 0x0020},    {"LCS_HGRID", 0x0040},     {"LCS_VGRID", 0x0080},
      {"LCS_ROWSELECT", 0x0100},  {"LCS_MULTIROW", 0x0200},  {"LCS_COLSELECT", 0x0400},
      {"LCS_MULTICOL", 0x0800},   {"LCS_SMALLDATA", 0x0000}, {"LCS_LARGEDATA", 0x1000},
      {"LCS_ROWBUTTONS", 0x2000}, {"LCS_ROWNUMBERS", 0x4000}, {"LCS_DROPDOWN", 0x8000},
      {"LCS_AUTODROPDN", 0x8002},
  };
  // A wrong count ends the test here, before the loop reads 19 entries.
  ASSERT_EQ(info.cStyleFlags, 19);
  for (int i = 0; i < 19; ++i) {
    EXPECT_STREQ(info.aStyleFlags[i].pszStyle, expected[i].name) << i;
    EXPECT_EQ(info.aStyleFlags[i].flStyle, expected[i].value) << i;
    EXPECT_EQ(info.aStyleFlags[i].flStyleMask, 0u) << i;
  }
}

using StyleDialog = DesignDialogTest;

// The drop-down buttons follow the selection; choosing Single Col takes them away. OK composes
// the style from the buttons alone.
TEST_F(StyleDialog, DropDownFollowsSingleRowSelection) {
  CCSTYLEA style = {};
  // WS_VISIBLE and WS_TABSTOP are left out on purpose of the input: both are expected in the
  // result, as is the loss of LCS_LARGEDATA.
  style.flStyle = WS_CHILD | WS_BORDER | LCS_AUTODROPDN | LCS_ROWSELECT | LCS_HGRID | LCS_LARGEDATA;
  std::strcpy(style.szText, "Orders");
  // Each flag starts at the opposite of what is expected, so a script that stops early cannot pass
  // by leaving it untouched.
  bool shownAuto = false, enabledAuto = false, afterChecked = true, afterEnabled = true;
  bool noneMemory = false;
  // The script has to be in place before LatticeStyleFn is called, since that call returns only
  // after the dialog has closed. It just records what it sees; the checks follow once Finish has
  // reported success.
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Lattice Control Style");
    d.Shot(dlg, "style");
    shownAuto = d.IsChecked(dlg, IDC_ST_AUTODROP);
    enabledAuto = d.IsEnabled(dlg, IDC_ST_AUTODROP);
    noneMemory = !d.IsChecked(dlg, IDC_ST_NORMAL) && !d.IsChecked(dlg, IDC_ST_VIRTUAL);
    d.Click(dlg, IDC_ST_SELCOL);
    afterChecked = d.IsChecked(dlg, IDC_ST_AUTODROP) || d.IsChecked(dlg, IDC_ST_DROP);
    afterEnabled = d.IsEnabled(dlg, IDC_ST_AUTODROP) || d.IsEnabled(dlg, IDC_ST_DROP);
    d.Click(dlg, IDC_ST_HEADLETTERS);
    d.Click(dlg, IDC_ST_LABELBUTTONS);
    d.Click(dlg, IDC_ST_VSCROLL);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_TRUE(LatticeStyleFn(host_->hwnd(), &style));
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_TRUE(shownAuto);
  EXPECT_TRUE(enabledAuto);
  EXPECT_TRUE(noneMemory) << "a large-data style sets no memory-model button";
  EXPECT_FALSE(afterChecked);
  EXPECT_FALSE(afterEnabled);
  // Single Col replaced LCS_ROWSELECT and took LCS_AUTODROPDN with it. LCS_LARGEDATA is gone
  // because no button stands for it, while WS_BORDER and LCS_HGRID survive through their own
  // buttons.
  EXPECT_EQ(style.flStyle, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER |
                                              WS_VSCROLL | LCS_HGRID | LCS_COLSELECT |
                                              LCS_LETTERS | LCS_ROWBUTTONS));
  EXPECT_STREQ(style.szText, "Orders");
}

// Editable and the drop-down buttons exclude each other; Virtual and Multiple Row too. Help asks
// for the dialog's keyword; Load and Save cancelled in their file dialogs, and Cancel, keep the
// style.
TEST_F(StyleDialog, ExclusionsHelpAndCancel) {
  std::string help;
  CCSTYLEA style = {};
  // The drop-down style comes with single row selection, and virtual memory is set, so the first
  // click of each exclusion has something to clear.
  style.flStyle = WS_CHILD | LCS_ROWSELECT | LCS_DROPDOWN | LCS_VIRTUALMEM;
  bool editableAfterDrop = true, dropAfterEditable = true, multiAfterVirtual = true;
  bool virtualAfterMulti = true, noneAfterVirtual = false;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Lattice Control Style");
    // Each state is read right after the click that should change it, because a later click may
    // change it again. Editable clears Drop, then Auto Drop clears Editable; Multiple Row clears
    // Virtual, then Virtual clears Multiple Row and leaves the selection at None.
    d.Click(dlg, IDC_ST_EDITABLE);
    dropAfterEditable = d.IsChecked(dlg, IDC_ST_DROP);
    d.Click(dlg, IDC_ST_AUTODROP);
    editableAfterDrop = d.IsChecked(dlg, IDC_ST_EDITABLE);
    d.Click(dlg, IDC_ST_SELMULTIROW);
    virtualAfterMulti = d.IsChecked(dlg, IDC_ST_VIRTUAL);
    d.Click(dlg, IDC_ST_VIRTUAL);
    multiAfterVirtual = d.IsChecked(dlg, IDC_ST_SELMULTIROW);
    noneAfterVirtual = d.IsChecked(dlg, IDC_ST_SELNONE);
    help = d.Help(dlg);
    // Load... and Save... show the file dialogs; cancelling them leaves the style dialog open.
    d.Press(dlg, IDC_ST_SAVE);
    HWND save = d.Wait("Save Column Configurations", dlg);
    d.Press(save, IDCANCEL);
    d.WaitGone(save);
    d.Press(dlg, IDC_ST_LOAD);
    HWND load = d.Wait("Load Column Configurations", dlg);
    d.Press(load, IDCANCEL);
    d.WaitGone(load);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  EXPECT_FALSE(LatticeStyleFn(host_->hwnd(), &style));
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_FALSE(dropAfterEditable);
  EXPECT_FALSE(editableAfterDrop);
  EXPECT_FALSE(virtualAfterMulti);
  EXPECT_FALSE(multiAfterVirtual);
  EXPECT_TRUE(noneAfterVirtual);
  // All the clicks made before Cancel are discarded: the style equals the input bit for bit.
  EXPECT_EQ(style.flStyle, static_cast<DWORD>(WS_CHILD | LCS_ROWSELECT | LCS_DROPDOWN | LCS_VIRTUALMEM));
  EXPECT_EQ(help, "Lattice.hlp|The Lattice Control Style Dialog");
}

// The extended style dialog shows the extended style, the label column's resizing and the
// heading row's resize mode; OK writes exactly what it shows, Cancel nothing.
TEST_F(StyleDialog, ExtendedStyleDialog) {
  std::string help;
  HWND grid = grid_;
  SendMessageA(grid, LCM_SETEXTSTYLE, 0, 0);
  // Both resize bits are set to see which one the dialog shows, and centring is added to see
  // whether OK keeps it.
  SendMessageA(grid, LCM_SETCOLSTYLE, LC_LABELCOL, LCCS_CENTER | LCCS_FIXED | LCCS_RESIZE);
  bool allClear = false, rowsWithin = false, ctrlTab = false, labelFixed = false, headDefault = false;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Extended Style Interface");
    d.Shot(dlg, "extstyle");
    allClear = true;
    // With an extended style of 0 these eight boxes must be clear, whereas Rows Within and
    // Ctrl+Tab Next are the choices shown for absent bits and are checked separately.
    for (int id : {IDC_XS_ROWRESIZE, IDC_XS_AUTOINSERT, IDC_XS_OWNERDRAW, IDC_XS_ENDTAB,
                   IDC_XS_ENDCTRLTAB, IDC_XS_ENDLEFTRIGHT, IDC_XS_ENDUPDOWN, IDC_XS_ENDCLICK}) {
      allClear = allClear && !d.IsChecked(dlg, id);
    }
    rowsWithin = d.IsChecked(dlg, IDC_XS_ROWSWITHIN);
    ctrlTab = d.IsChecked(dlg, IDC_XS_CTRLTABNEXT);
    labelFixed = d.IsChecked(dlg, IDC_XS_LFIXED);
    headDefault = d.IsChecked(dlg, IDC_XS_HDEFAULT);
    d.Click(dlg, IDC_XS_ENDTAB);
    d.Click(dlg, IDC_XS_ROWRESIZE);
    // This choice is what puts LCXS_COLUMNWISE into the expected extended style; it replaces Rows
    // Within.
    d.Click(dlg, IDC_XS_COLSWITHIN);
    d.Click(dlg, IDC_XS_HFIXED);
    d.Click(dlg, IDC_XS_LADJUST);
    help = d.Help(dlg);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ExtStyleDlg", ExtStyleDlgFn, grid), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_TRUE(allClear);
  EXPECT_TRUE(rowsWithin);
  EXPECT_TRUE(ctrlTab);
  EXPECT_TRUE(labelFixed) << "both resize bits show Fixed";
  EXPECT_TRUE(headDefault);
  EXPECT_EQ(SendMessageA(grid, LCM_GETEXTSTYLE, 0, 0), LCXS_ENDTAB | LCXS_ROWRESIZE | LCXS_COLUMNWISE);
  // OK replaces the label column's whole style, so LCCS_CENTER and LCCS_FIXED both go and only
  // LCCS_RESIZE from the Adjust choice remains.
  EXPECT_EQ(SendMessageA(grid, LCM_GETCOLSTYLE, LC_LABELCOL, 0), LCCS_RESIZE) << "centring gone";
  // The resize mode is asked for at the cursor, so the cursor must be put on the heading row
  // first.
  SendMessageA(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  EXPECT_EQ(SendMessageA(grid, LCM_GETROWRESIZE, LCSEL_CURSOR, 0), LCROWRESIZE_FIXED);
  EXPECT_EQ(help, "Lattice.hlp|The Extended Styles Dialog");

  // Cancel after changes: nothing changes.
  DialogDriver cancel([&](DialogDriver& d) {
    HWND dlg = d.Wait("Extended Style Interface");
    // The three clicks touch the extended style, the label column and the heading row, each moving
    // away from what the first run stored. A write on Cancel would therefore show in one of the
    // checks below.
    d.Click(dlg, IDC_XS_ENDTAB);
    d.Click(dlg, IDC_XS_LDEFAULT);
    d.Click(dlg, IDC_XS_HADJUST);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ExtStyleDlg", ExtStyleDlgFn, grid), 0);
  ASSERT_TRUE(cancel.Finish()) << cancel.error();
  EXPECT_EQ(SendMessageA(grid, LCM_GETEXTSTYLE, 0, 0), LCXS_ENDTAB | LCXS_ROWRESIZE | LCXS_COLUMNWISE);
  EXPECT_EQ(SendMessageA(grid, LCM_GETCOLSTYLE, LC_LABELCOL, 0), LCCS_RESIZE);
  SendMessageA(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  EXPECT_EQ(SendMessageA(grid, LCM_GETROWRESIZE, LCSEL_CURSOR, 0), LCROWRESIZE_FIXED);
}

}  // namespace
