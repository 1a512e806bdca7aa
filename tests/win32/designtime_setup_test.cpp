// The column set-up dialog driven as a developer uses it: every change reaches the grid at once,
// Cancel brings back the columns as they were, OK keeps them.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "designtime/design_fixture.h"
#include "designtime/dialog_ids.h"
#include "host/test_host.h"

namespace {

using namespace lattice_test;

// Plays whole sessions in the modal set-up dialog, including the Insert and Delete dialogs opened
// from it, and then questions the grid by messages. Each test prepares columns, chooses the
// current one by its number from 1, and starts the driver before Run, which returns only when the
// dialog ends: 1 for OK, 0 for Cancel. What the script saw is kept in locals and checked after
// Finish. ConfigBytes copies the grid's configuration into a byte vector, empty if no size is
// reported, so that the Cancel test can compare all of it at once.
std::vector<unsigned char> ConfigBytes(HWND grid) {
  const LRESULT size = SendMessageA(grid, LCM_GETCONFIGSIZE, 0, 0);
  std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  if (!bytes.empty()) SendMessageA(grid, LCM_GETCONFIG, 0, reinterpret_cast<LPARAM>(bytes.data()));
  return bytes;
}

using ColumnSetup = DesignDialogTest;

TEST_F(ColumnSetup, EditsColumnsAndKeepsThemOnOk) {
  std::string help;
  MakeColumns(grid_, 3);
  // This picture is not among the standard ones, so the format list must gain an entry for it.
  SendMessageA(grid_, LCM_SETCOLPICTURE, 2, reinterpret_cast<LPARAM>("0.0000"));
  // Sets both data justification bits, a combination that matches no single choice in the dialog,
  // and a fixed width that the script later replaces.
  SendMessageA(grid_, LCM_SETCOLSTYLE, 1, LCCS_CENTER | LCCS_RIGHT | LCCS_FIXED);
  SendMessageA(grid_, LCM_SETCOLTYPE, 0, LCT_INT4);
  std::vector<char> row(64, 0);
  SendMessageA(grid_, LCM_SETCURSOR, 0, LC_APPENDROW);
  // The row is there only to be deleted: opening the dialog must empty the grid, which the row
  // count shows at the end.
  ASSERT_GE(SendMessageA(grid_, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(row.data())), 0);
  SetupState state = StateOf(grid_, 2);
  std::string title1, title2, titleWrap, lengthAfterZ, shownHeading;
  // These flags start opposite to what is expected, so a value the script never reached fails its
  // check.
  bool lengthEnabledZ = false, listEnabledCheck = true, editEnabledCheck = true;
  bool headingEnabledHidden = true, formatEnabledHidden = true, widthEnabledHidden = true;
  bool neutralData = false, defaultWidth = false;
  std::vector<std::string> pictures;
  int pictureEntry = -1;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Configure Column");
    title1 = d.Title(dlg);
    shownHeading = d.Text(dlg, IDC_CS_HEADING);
    neutralData = d.IsChecked(dlg, IDC_CS_DLEFT);
    defaultWidth = d.IsChecked(dlg, IDC_CS_WFIXED);
    d.Shot(dlg, "columnsetup");
    // The walk is 2 to 3, round to 1, back round to 3 and then to 2, so the edits that follow
    // belong to column 2, index 1 in grid messages.
    d.Click(dlg, IDC_CS_NEXT);
    title2 = d.Title(dlg);
    pictures = d.ListItems(dlg, IDC_CS_FORMAT);
    d.Click(dlg, IDC_CS_NEXT);
    titleWrap = d.Title(dlg);  // from the last to the first
    d.Click(dlg, IDC_CS_PREV);  // and back to the last
    d.Click(dlg, IDC_CS_PREV);  // column 2
    // Each field gets the focus, then its text, and then loses the focus to the next one, so the
    // dialog sees it being left with the new text. Keep this order when adding fields.
    d.Focus(dlg, IDC_CS_HEADING);
    d.SetText(dlg, IDC_CS_HEADING, "Amount");
    d.Focus(dlg, IDC_CS_NAME);
    d.SetText(dlg, IDC_CS_NAME, "amount");
    d.Focus(dlg, IDC_CS_WIDTH);
    d.SetText(dlg, IDC_CS_WIDTH, "88");
    d.Focus(dlg, IDC_CS_FORMAT);
    d.SetText(dlg, IDC_CS_FORMAT, "#,##0.000");
    d.Focus(dlg, IDC_CS_HIDE);
    // Read once the focus has left the format field, when the typed picture has joined the list.
    // Entries 0 to 16 were there before, so the new one is 17.
    pictureEntry = d.Selected(dlg, IDC_CS_FORMAT);
    d.Click(dlg, IDC_CS_HRIGHT);
    d.Click(dlg, IDC_CS_DCENTER);
    d.Click(dlg, IDC_CS_WADJUST);
    d.Click(dlg, IDC_CS_PROTECTED);
    d.Click(dlg, IDC_CS_LOCK);
    d.Pick(dlg, IDC_CS_TYPE, 8);  // ZString
    // Changing to this type sets the length to 0 and leaves the field open, so a length has to be
    // typed.
    lengthAfterZ = d.Text(dlg, IDC_CS_LENGTH);
    lengthEnabledZ = d.IsEnabled(dlg, IDC_CS_LENGTH);
    d.Focus(dlg, IDC_CS_LENGTH);
    d.SetText(dlg, IDC_CS_LENGTH, "12");
    // The length field is left while column 2 is still current, so 12 goes to that column and not
    // to the next.
    d.Focus(dlg, IDC_CS_NAME);
    d.Click(dlg, IDC_CS_NEXT);  // column 3: no picture, a check box
    d.Focus(dlg, IDC_CS_FORMAT);
    // Entry 0 is "(none)", which must store an empty picture rather than that text.
    d.Pick(dlg, IDC_CS_FORMAT, 0);
    d.Focus(dlg, IDC_CS_NAME);
    // Entry 13 is the check box type. It has no use for list items or an editing style, so both
    // buttons must be disabled.
    d.Pick(dlg, IDC_CS_TYPE, 13);
    listEnabledCheck = d.IsEnabled(dlg, IDC_CS_LISTITEMS);
    editEnabledCheck = d.IsEnabled(dlg, IDC_CS_EDITSTYLE);
    // Hiding the column disables its heading, format and width fields.
    d.Click(dlg, IDC_CS_HIDE);
    headingEnabledHidden = d.IsEnabled(dlg, IDC_CS_HEADING);
    formatEnabledHidden = d.IsEnabled(dlg, IDC_CS_FORMAT);
    widthEnabledHidden = d.IsEnabled(dlg, IDC_CS_WIDTH);
    help = d.Help(dlg);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColumnSetupDlg", ColStyleDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(title1, "Configure Column 2 of 3");
  EXPECT_EQ(title2, "Configure Column 3 of 3");
  EXPECT_EQ(titleWrap, "Configure Column 1 of 3");
  EXPECT_EQ(shownHeading, "B");
  EXPECT_TRUE(neutralData) << "both data justification bits show Left";
  EXPECT_TRUE(defaultWidth);
  // One "(none)", fifteen standard pictures at 1 to 15, and the picture set on column 3 make 17.
  ASSERT_EQ(pictures.size(), 17u);
  EXPECT_EQ(pictures[0], "(none)");
  EXPECT_EQ(pictures[15], "MM/DD/YY hh:mm:ss");
  EXPECT_EQ(pictures[16], "0.0000") << "the columns' own pictures follow the standard ones";
  EXPECT_EQ(pictureEntry, 17) << "a new picture is added at the end and chosen";
  EXPECT_EQ(lengthAfterZ, "0");
  EXPECT_TRUE(lengthEnabledZ);
  EXPECT_FALSE(listEnabledCheck);
  EXPECT_FALSE(editEnabledCheck);
  EXPECT_FALSE(headingEnabledHidden);
  EXPECT_FALSE(formatEnabledHidden);
  EXPECT_FALSE(widthEnabledHidden);

  EXPECT_EQ(SendMessageA(grid_, LCM_GETROWCOUNT, 0, 0), 0) << "rows go on entry";
  EXPECT_EQ(Heading(grid_, 1), "Amount");
  EXPECT_EQ(Name(grid_, 1), "amount");
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLWIDTH, 1, 0), 88);
  EXPECT_EQ(Picture(grid_, 1), "#,##0.000");
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLTYPE, 1, 0), LCT_ZSTRING);
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLLENGTH, 1, 0), 12);
  // Compared as a whole, to show that the new choices replaced the old bits: LCCS_RIGHT and
  // LCCS_FIXED from the start of the test are gone.
  EXPECT_EQ(ColStyle(grid_, 1), static_cast<unsigned>(LCCS_HEADRIGHT | LCCS_CENTER | LCCS_RESIZE |
                                                      LCCS_PROTECT | LCCS_LOCKED));
  EXPECT_EQ(Picture(grid_, 2), "") << "(none) clears the picture";
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLTYPE, 2, 0), LCT_CHECKBOX);
  // The script typed no length for this column; 4 came with the check box type.
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLLENGTH, 2, 0), 4);
  EXPECT_TRUE(ColStyle(grid_, 2) & LCCS_HIDDEN);
  EXPECT_EQ(help, "Lattice.hlp|The Column Configuration Dialog");
}

// Cancel after changes, and after a sub-dialog restructured the columns: the columns are as they
// were when the dialog opened.
TEST_F(ColumnSetup, CancelRestoresTheColumns) {
  MakeColumns(grid_, 2);
  SendMessageA(grid_, LCM_SETCOLWIDTH, 0, 50);
  SendMessageA(grid_, LCM_SETCOLTYPE, 1, LCT_INT2);
  std::vector<char> row(16, 0);
  SendMessageA(grid_, LCM_SETCURSOR, 0, LC_APPENDROW);
  ASSERT_GE(SendMessageA(grid_, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(row.data())), 0);
  // Taken while the grid still has a row and compared when it has none, so the match depends on
  // the columns alone.
  const std::vector<unsigned char> before = ConfigBytes(grid_);
  SetupState state = StateOf(grid_, 1);
  std::string titleAfterDelete;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Configure Column");
    d.Focus(dlg, IDC_CS_HEADING);
    d.SetText(dlg, IDC_CS_HEADING, "Changed");
    d.Focus(dlg, IDC_CS_WIDTH);
    d.SetText(dlg, IDC_CS_WIDTH, "10");
    d.Click(dlg, IDC_CS_NEXT);
    d.Pick(dlg, IDC_CS_FORMAT, 3);
    d.Focus(dlg, IDC_CS_FORMAT);
    d.Focus(dlg, IDC_CS_NAME);
    // Buttons that open or end a dialog are given to Press, the others to Click; the script then
    // waits for the window to appear or go.
    d.Press(dlg, IDC_CS_DELETE);
    HWND del = d.Wait("Delete Columns");
    // Accepts the proposed range, which is the current column alone. Column 2 of 2 goes, and the
    // set-up dialog must fall back to column 1 of 1.
    d.Press(del, IDOK);
    d.WaitGone(del);
    titleAfterDelete = d.Title(dlg);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColumnSetupDlg", ColStyleDlgFn, &state), 0);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(titleAfterDelete, "Configure Column 1 of 1");
  EXPECT_EQ(ColCount(grid_), 2);
  // Covers more than count and headings: the width of 50 and the deleted column's type must come
  // back too.
  EXPECT_EQ(ConfigBytes(grid_), before);
  EXPECT_EQ(Headings(grid_), "A B");
  EXPECT_EQ(SendMessageA(grid_, LCM_GETROWCOUNT, 0, 0), 0) << "rows deleted on entry stay deleted";
}

// Without columns only Insert, OK, Cancel and Help can be used; inserting columns brings the
// rest back.
TEST_F(ColumnSetup, WithoutColumnsOnlyInsert) {
  MakeColumns(grid_, 0);
  SetupState state = StateOf(grid_, 0);
  std::string title, after;
  std::vector<int> disabled, enabled;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Configure Column");
    title = d.Title(dlg);
    // The 18 ids here are matched by the count checked below; change both together.
    for (int id : {IDC_CS_PREV, IDC_CS_NEXT, IDC_CS_COPY, IDC_CS_MOVE, IDC_CS_DELETE, IDC_CS_TYPE,
                   IDC_CS_LENGTH, IDC_CS_NAME, IDC_CS_HIDE, IDC_CS_LOCK, IDC_CS_WIDTH, IDC_CS_HEADING,
                   IDC_CS_FORMAT, IDC_CS_EDITSTYLE, IDC_CS_LISTITEMS, IDC_CS_SORTKEYS,
                   IDC_CS_EDITABLE, IDC_CS_DRIGHT}) {
      if (!d.IsEnabled(dlg, id)) disabled.push_back(id);
    }
    for (int id : {IDC_CS_INSERT, IDOK, IDCANCEL, IDC_HELPBUTTON}) {
      if (d.IsEnabled(dlg, id)) enabled.push_back(id);
    }
    d.Press(dlg, IDC_CS_INSERT);
    HWND ins = d.Wait("Insert Columns");
    if (d.IsEnabled(ins, IDC_CE_BEFORE) || d.IsEnabled(ins, IDC_CE_TARGET) || d.IsEnabled(ins, IDC_CE_AFTER)) {
      // A failure noted by the script surfaces through Finish and drive.error() after the dialog
      // ends.
      d.Fail("the destination is disabled without columns");
    }
    d.SetText(ins, IDC_CE_COUNT, "2");
    d.Press(ins, IDOK);
    d.WaitGone(ins);
    // Read after the Insert dialog has gone. The current column must have moved from 0 to 1, the
    // first of the two new ones.
    after = d.Title(dlg);
    if (!d.IsEnabled(dlg, IDC_CS_NEXT) || !d.IsEnabled(dlg, IDC_CS_HEADING)) d.Fail("still disabled");
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColumnSetupDlg", ColStyleDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(title, "Configure Column 0 of 0");
  EXPECT_EQ(disabled.size(), 18u);
  EXPECT_EQ(enabled.size(), 4u);
  EXPECT_EQ(after, "Configure Column 1 of 2");
  EXPECT_EQ(ColCount(grid_), 2);
  // Inserted columns start with width 40 and automatic scrolling, though nothing here set either;
  // one column is checked for each.
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLWIDTH, 0, 0), 40);
  EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLEDITSTYLE, 1, 0), ES_AUTOHSCROLL);
}

}  // namespace
