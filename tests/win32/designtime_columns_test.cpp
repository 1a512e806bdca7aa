// The column restructuring dialogs (insert, copy, move, delete) driven as a developer uses them:
// the columns afterwards, the range messages, and Cancel changing nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "designtime/design_fixture.h"
#include "designtime/dialog_ids.h"
#include "host/test_host.h"

namespace {

using namespace lattice_test;

using ColumnDialogs = DesignDialogTest;

TEST_F(ColumnDialogs, InsertBeforeAColumn) {
  std::string help;
  MakeColumns(grid_, 4);
  SetupState state = StateOf(grid_, 2);
  std::string count, before;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Insert Columns");
    count = d.Text(dlg, IDC_CE_COUNT);
    before = d.Text(dlg, IDC_CE_TARGET);
    d.Shot(dlg, "insert");
    d.SetText(dlg, IDC_CE_COUNT, "3");
    help = d.Help(dlg);
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColInsertDlg", ColInsertDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(count, "1");
  EXPECT_EQ(before, "2");
  ASSERT_EQ(ColCount(grid_), 7);
  EXPECT_EQ(Headings(grid_), "A    B C D");
  for (unsigned c = 1; c <= 3; ++c) {
    EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLWIDTH, c, 0), 40) << c;
    EXPECT_EQ(SendMessageA(grid_, LCM_GETCOLEDITSTYLE, c, 0), ES_AUTOHSCROLL) << c;
  }
  EXPECT_EQ(help, "Lattice.hlp|Inserting Columns at Design Time");
}

// A target outside the columns is refused with the range message, titled with the dialog's
// title; Cancel afterwards changes nothing.
TEST_F(ColumnDialogs, InsertRefusesABadTargetAndCancelKeepsColumns) {
  MakeColumns(grid_, 4);
  SetupState state = StateOf(grid_, 1);
  std::string message, boxTitle;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Insert Columns");
    d.SetText(dlg, IDC_CE_TARGET, "0");
    message = d.PressForMessage(dlg, IDOK, &boxTitle);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColInsertDlg", ColInsertDlgFn, &state), 0);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(message, "Target Column must be between 1 and 4");
  EXPECT_EQ(boxTitle, "Insert Columns");
  EXPECT_EQ(Headings(grid_), "A B C D");
}

TEST_F(ColumnDialogs, CopyBeforeTheFirstColumn) {
  MakeColumns(grid_, 4);
  SetupState state = StateOf(grid_, 3);
  std::string source, message;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Copy Columns");
    source = d.Text(dlg, IDC_CE_FIRST);
    d.Shot(dlg, "copy");
    d.SetText(dlg, IDC_CE_FIRST, "9");
    message = d.PressForMessage(dlg, IDOK);
    d.SetText(dlg, IDC_CE_FIRST, "3");
    d.SetText(dlg, IDC_CE_COUNT, "2");
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColCopyDlg", ColCopyDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(source, "3");
  EXPECT_EQ(message, "Source Column must be between 1 and 4");
  EXPECT_EQ(Headings(grid_), "C C A B C D");
}

// Moving a block before a column inside it is refused; before the first column it keeps its
// order.
TEST_F(ColumnDialogs, MoveABlock) {
  MakeColumns(grid_, 4);
  SetupState state = StateOf(grid_, 2);
  std::string message;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Move Columns");
    d.Shot(dlg, "move");
    d.SetText(dlg, IDC_CE_LAST, "3");
    d.SetText(dlg, IDC_CE_TARGET, "3");
    message = d.PressForMessage(dlg, IDOK);
    d.SetText(dlg, IDC_CE_TARGET, "1");
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColMoveDlg", ColMoveDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(message, "Ending Column must be outside of the range");
  EXPECT_EQ(Headings(grid_), "B C A D");
}

// Delete columns 2 to 4 of five; an ending column before the starting one is refused first.
TEST_F(ColumnDialogs, DeleteARange) {
  MakeColumns(grid_, 5);
  SetupState state = StateOf(grid_, 2);
  std::string message;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Delete Columns");
    d.Shot(dlg, "delete");
    d.SetText(dlg, IDC_CE_LAST, "1");
    message = d.PressForMessage(dlg, IDOK);
    d.SetText(dlg, IDC_CE_LAST, "4");
    d.Press(dlg, IDOK);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColDeleteDlg", ColDeleteDlgFn, &state), 1);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(message, "Ending Column must be between 2 and 5");
  EXPECT_EQ(Headings(grid_), "A E");
}

// A control that refuses the insertion (large memory model with rows: its column layout is
// frozen) is reported, and the dialog stays open.
TEST_F(ColumnDialogs, RefusedInsertionIsReported) {
  MakeColumns(grid_, 1);
  SendMessageA(grid_, LCM_SETCOLTYPE, 0, LCT_INT4);
  const LRESULT style = SendMessageA(grid_, LCM_GETSTYLE, 0, 0);
  SendMessageA(grid_, LCM_SETSTYLE, 0, style | LCS_LARGEDATA);
  std::vector<char> row(16, 0);
  SendMessageA(grid_, LCM_SETCURSOR, 0, LC_APPENDROW);
  ASSERT_GE(SendMessageA(grid_, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(row.data())), 0);
  SetupState state = StateOf(grid_, 1);
  std::string message, title;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Insert Columns");
    message = d.PressForMessage(dlg, IDOK, &title);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  EXPECT_EQ(Run("ColInsertDlg", ColInsertDlgFn, &state), 0);
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(message, "Can't insert columns");
  EXPECT_EQ(title, "Insert Columns");
  EXPECT_EQ(ColCount(grid_), 1);
}

// Cancel after typing changes nothing, whichever dialog it is.
TEST_F(ColumnDialogs, CancelChangesNothing) {
  struct Case {
    const char* name;
    DLGPROC proc;
    const char* title;
  };
  const Case cases[] = {{"ColCopyDlg", ColCopyDlgFn, "Copy Columns"},
                        {"ColMoveDlg", ColMoveDlgFn, "Move Columns"},
                        {"ColDeleteDlg", ColDeleteDlgFn, "Delete Columns"}};
  for (const Case& c : cases) {
    MakeColumns(grid_, 3);
    SetupState state = StateOf(grid_, 1);
    DialogDriver drive([&](DialogDriver& d) {
      HWND dlg = d.Wait(c.title);
      d.SetText(dlg, IDC_CE_FIRST, "1");
      d.SetText(dlg, c.proc == ColCopyDlgFn ? IDC_CE_COUNT : IDC_CE_LAST, "2");
      d.Press(dlg, IDCANCEL);
      d.WaitGone(dlg);
    });
    EXPECT_EQ(Run(c.name, c.proc, &state), 0) << c.name;
    ASSERT_TRUE(drive.Finish()) << drive.error();
    EXPECT_EQ(Headings(grid_), "A B C") << c.name;
  }
}

// Copy, move and delete need columns: without any they end at once with 0.
TEST_F(ColumnDialogs, NeedColumns) {
  MakeColumns(grid_, 0);
  SetupState state = StateOf(grid_, 0);
  EXPECT_EQ(Run("ColCopyDlg", ColCopyDlgFn, &state), 0);
  EXPECT_EQ(Run("ColMoveDlg", ColMoveDlgFn, &state), 0);
  EXPECT_EQ(Run("ColDeleteDlg", ColDeleteDlgFn, &state), 0);
}

}  // namespace
