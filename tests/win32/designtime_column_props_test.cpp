// The dialogs for one column's list-box items and editing style, and for the sort keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "designtime/design_fixture.h"
#include "designtime/dialog_ids.h"
#include "host/test_host.h"

namespace {

using namespace lattice_test;

// Runs the list-box, editing-style and sort-key dialogs on a live grid while a scripted driver
// works their controls. Run returns only when the dialog has ended, so the DialogDriver must be
// created before it; the script stores what it sees in locals that are checked after Finish. Run
// gives 1 after OK and 0 after Cancel, and messages to the grid then show what was really stored.
// Dialog state counts columns from 1 and grid messages count from 0. List reads a column's items
// back as one TAB-separated string, empty when the grid reports no size.
class ColumnProperties : public DesignDialogTest {
 protected:
  std::string List(unsigned col) {
    const LRESULT size = SendMessageA(grid_, LCM_GETCOLLISTSIZE, col, 0);
    // The extra zero byte ends the text whether or not the grid writes a terminator.
    std::vector<char> text(size > 0 ? static_cast<size_t>(size) + 1 : 1, '\0');
    if (size > 0) SendMessageA(grid_, LCM_GETCOLLIST, col, reinterpret_cast<LPARAM>(text.data()));
    return text.data();
  }
};

TEST_F(ColumnProperties, ListBoxItems) {
  std::string help;
  MakeColumns(grid_, 2);
  SendMessageA(grid_, LCM_SETCOLLIST, 1, reinterpret_cast<LPARAM>("x\t\ty\t"));
  // Current column 1 is the grid's column 0, so the list just stored in column 1 stays untouched
  // until the second dialog.
  SetupState state = StateOf(grid_, 1);
  std::vector<std::string> after;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("List Box Items");
    for (const char* item : {"a", "b", "c"}) {
      d.SetText(dlg, IDC_LB_NEWITEM, item);
      d.Click(dlg, IDC_LB_ADD);
    }
    d.Click(dlg, IDC_LB_ADD);  // an empty field adds nothing
    d.Shot(dlg, "listbox");
    // List-box entries count from 0: selecting 1 in a, b, c removes b and leaves a, c.
    SendMessageA(GetDlgItem(dlg, IDC_LB_ITEMS), LB_SETCURSEL, 1, 0);
    d.Click(dlg, IDC_LB_REMOVE);
    // Read before OK, because the list box goes away with the dialog.
    after = d.ListItems(dlg, IDC_LB_ITEMS);
    help = d.Help(dlg);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ListBoxDlg", ColListDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(after, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(List(0), "a\tc");
  EXPECT_EQ(help, "Lattice.hlp|Setting List Box Items at Design Time");

  // Items are split at every TAB: an empty middle item and an empty last one; Cancel keeps them.
  state.current = 2;
  std::vector<std::string> shown;
  DialogDriver cancel([&](DialogDriver& d) {
    HWND dlg = d.Wait("List Box Items");
    shown = d.ListItems(dlg, IDC_LB_ITEMS);
    SendMessageA(GetDlgItem(dlg, IDC_LB_ITEMS), LB_SETCURSEL, 0, 0);
    d.Click(dlg, IDC_LB_REMOVE);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ListBoxDlg", ColListDlgFn, &state), 0);
  ASSERT_TRUE(cancel.Finish()) << cancel.error();
  EXPECT_EQ(shown, (std::vector<std::string>{"x", "", "y", ""}));
  EXPECT_EQ(List(1), "x\t\ty\t");
}

TEST_F(ColumnProperties, EditingStyleIsExactlyTheCheckedBits) {
  std::string help;
  MakeColumns(grid_, 1);
  // ES_NUMBER is set here but never clicked below, and must still be gone after OK: 0x80 | 0x08 |
  // 0x2000 becomes just ES_PASSWORD, 0x20.
  SendMessageA(grid_, LCM_SETCOLEDITSTYLE, 0, ES_AUTOHSCROLL | ES_UPPERCASE | ES_NUMBER);
  SetupState state = StateOf(grid_, 1);
  // Each flag starts at the opposite of its expected value, so a script that never read it can't
  // pass.
  bool upper = false, auto_ = false, password = true;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Editing Style");
    d.Shot(dlg, "editstyle");
    upper = d.IsChecked(dlg, IDC_ES_UPPERCASE);
    auto_ = d.IsChecked(dlg, IDC_ES_AUTOHSCROLL);
    password = d.IsChecked(dlg, IDC_ES_PASSWORD);
    // Each click toggles: the two checked boxes are cleared and the password box is set.
    d.Click(dlg, IDC_ES_UPPERCASE);
    d.Click(dlg, IDC_ES_AUTOHSCROLL);
    d.Click(dlg, IDC_ES_PASSWORD);
    help = d.Help(dlg);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("EditDlg", EditStyleDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_TRUE(upper);
  EXPECT_TRUE(auto_);
  EXPECT_FALSE(password);
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLEDITSTYLE, 0, 0), ES_PASSWORD);
  EXPECT_EQ(help, "Lattice.hlp|Setting Editing Style at Design Time");
}

// Without sort keys the three fields show 0 and only key 1 can be used; a column number beyond
// the columns is refused when the field is left; key 1 on column 2, descending and case
// insensitive, becomes that column's sort key with its style bits.
TEST_F(ColumnProperties, SortKeys) {
  std::string help;
  MakeColumns(grid_, 2);
  SendMessageA(grid_, LCM_SETCOLTYPE, 1, LCT_INT4);
  // Each row is a zeroed buffer with the value copied in at the offset the grid gives for column
  // 1; four bytes match LCT_INT4. The cursor goes to the append position before every insertion.
  for (int32_t v : {5, 9, 7}) {
    std::vector<char> row(64, 0);
    const LRESULT offset = SendMessageA(grid_, LCM_GETCOLOFFSET, 1, 0);
    std::memcpy(row.data() + offset, &v, 4);
    SendMessageA(grid_, LCM_SETCURSOR, 0, LC_APPENDROW);
    SendMessageA(grid_, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(row.data()));
  }
  SetupState state = StateOf(grid_, 1);
  std::string fields, message;
  bool key1 = false, key2 = true, key3 = true, key2After = false, key3After = true;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Sorting Information");
    // Fields 100, 104 and 108 hold the column numbers of keys 1, 2 and 3; joined, three zeros read
    // "000".
    fields = d.Text(dlg, 100) + d.Text(dlg, 104) + d.Text(dlg, 108);
    key1 = d.IsEnabled(dlg, 100) && d.IsEnabled(dlg, 101);
    // Joined with "or", so one enabled control of key 2 is enough to fail the check.
    key2 = d.IsEnabled(dlg, 104) || d.IsEnabled(dlg, 105);
    key3 = d.IsEnabled(dlg, 108);
    d.Shot(dlg, "sort");
    d.Focus(dlg, 100);
    d.SetText(dlg, 100, "3");
    // Leaving the field with 3 in a two-column grid brings up a message box. The focus move is
    // posted so that the script can go on to answer it.
    d.FocusPosted(dlg, 102);
    HWND box = d.WaitMessage(dlg, &message);
    d.Press(box, IDOK);
    d.WaitGone(box);
    // A valid key 1 opens key 2 only; key 3 stays closed while key 2 is 0.
    d.SetText(dlg, 100, "2");
    d.Focus(dlg, 102);
    key2After = d.IsEnabled(dlg, 104);
    key3After = d.IsEnabled(dlg, 108);
    d.Click(dlg, 102);
    d.Click(dlg, 103);
    help = d.Help(dlg);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("SortDlg", SortDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(fields, "000");
  EXPECT_TRUE(key1);
  EXPECT_FALSE(key2);
  EXPECT_FALSE(key3);
  EXPECT_EQ(message, "Sort Key must be between 0 and 2");
  EXPECT_TRUE(key2After);
  EXPECT_FALSE(key3After);
  EXPECT_EQ(ColStyle(grid_, 1) & (LCCS_SORTKEY3 | LCCS_SORTDES | LCCS_SORTCASEI),
            static_cast<unsigned>(LCCS_SORTKEY1 | LCCS_SORTDES | LCCS_SORTCASEI));
  // The key number goes in lParam and the answer counts from 0, so 1 here is the column typed as
  // 2.
  EXPECT_EQ(SendMessageA(grid_, LCM_GETSORTKEY, 0, 1), 1);
  EXPECT_EQ(help, "Lattice.hlp|Defining Sorting at Design Time");

  // Shown again: key 1 on column 2, descending and case insensitive, key 2 open. Key 1 set to
  // 0 closes keys 2 and 3; OK then leaves the keys as they were (the dialog removes none).
  std::string again, key2Field;
  bool descending = false, caseI = false, key2Open = false, key2Closed = false;
  DialogDriver show([&](DialogDriver& d) {
    HWND dlg = d.Wait("Sorting Information");
    again = d.Text(dlg, 100);
    descending = d.IsChecked(dlg, 102);
    caseI = d.IsChecked(dlg, 103);
    key2Open = d.IsEnabled(dlg, 104);
    d.Focus(dlg, 104);
    // Gives key 2 a column first, so that closing it must also put its field back to 0.
    d.SetText(dlg, 104, "1");
    d.Focus(dlg, 100);
    d.SetText(dlg, 100, "0");
    d.Focus(dlg, 101);
    key2Closed = !d.IsEnabled(dlg, 104) && !d.IsEnabled(dlg, 108);
    key2Field = d.Text(dlg, 104);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("SortDlg", SortDlgFn, &state), 1);
  ASSERT_TRUE(show.Finish()) << show.error();
  EXPECT_EQ(again, "2");
  EXPECT_TRUE(descending);
  EXPECT_TRUE(caseI);
  EXPECT_TRUE(key2Open);
  EXPECT_TRUE(key2Closed);
  EXPECT_EQ(key2Field, "0");
  EXPECT_EQ(SendMessageA(grid_, LCM_GETSORTKEY, 0, 1), 1);
  // The 1 typed for key 2 never became a sort key.
  EXPECT_EQ(SendMessageA(grid_, LCM_GETSORTKEY, 0, 2), LCERR_NONE);
}

}  // namespace
