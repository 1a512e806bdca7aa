// In-cell editing through real editor windows: opening the editor over the current cell, its
// class, place, text and limits; committing and cancelling with LCM_EDIT, with messages typed
// into the editor and with real keyboard input; the null text; the edit keys; the button editor;
// the parent's vetoes and a parent that destroys, empties or resets the grid from inside an
// editing notification; and the live objects after many edit cycles.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "virtual_parent.h"

namespace editing_test {
namespace {

// Column 0 INT4, 1 ZSTRING(12), 2 REAL8 with a number picture, 3 a check box, 4 hidden INT4,
// 5 protected INT4.
class EditorTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    Columns({{LCT_INT4, 0, nullptr, LCCS_EDIT, 0, nullptr},
             {LCT_ZSTRING, 12, nullptr, LCCS_EDIT, 0, nullptr},
             {LCT_REAL8, 0, "#,##0.00", LCCS_EDIT, 0, nullptr},
             {LCT_CHECKBOX, 0, nullptr, LCCS_EDIT, 0, nullptr},
             {LCT_INT4, 0, nullptr, LCCS_EDIT | LCCS_HIDDEN, 0, nullptr},
             {LCT_INT4, 0, nullptr, LCCS_PROTECT, 0, nullptr}});
    Bytes row(64, 0);
    const int32_t v = 42;
    std::memcpy(row.data(), &v, 4);
    std::memcpy(row.data() + 4, "hello", 5);
    AppendRow(row);
    AppendRows(3);
  }
};

TEST_F(EditorTest, BeginOpensAnEditorOverTheCurrentCell) {
  SetCell(0, 0);
  Host().Clear();
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(Editing());
  const auto children = ChildrenOfClass(grid, "lcedit");
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0], editor);
  EXPECT_TRUE(IsWindowVisible(editor));
  EXPECT_EQ(GetFocus(), editor);
  EXPECT_EQ(TextOf(editor), "42");
  // Over the cell: same top-left corner, width and height.
  RECT cell = CellRect(0, 0);
  RECT er;
  GetWindowRect(editor, &er);
  MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&er), 2);
  EXPECT_EQ(er.left, cell.left);
  EXPECT_EQ(er.top, cell.top);
  EXPECT_EQ(er.right, cell.right);
  EXPECT_EQ(er.bottom, cell.bottom);
  // The whole text selected; the base procedure reported.
  EXPECT_EQ(Send(grid, LCM_GETEDITSEL), MAKELONG(0, 2));
  EXPECT_NE(Send(grid, LCM_GETEDITPROC), 0);
  EXPECT_EQ(Send(editor, WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_WANTALLKEYS),
            DLGC_WANTTAB | DLGC_WANTALLKEYS);
  // Only LCN_BEGINEDIT: the focus moves made no LCN_SETFOCUS / LCN_KILLFOCUS.
  ASSERT_EQ(Codes(), std::vector<int>{LCN_BEGINEDIT});
  EXPECT_EQ(Host().notifications[0].row, 0);
  EXPECT_EQ(Host().notifications[0].col, 0);
  // A second begin is refused and makes no second editor.
  EXPECT_EQ(Begin(), LCERR_FAIL);
  EXPECT_EQ(ChildrenOfClass(grid, "lcedit").size(), 1u);
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_CANCEL), 0);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Send(grid, LCM_GETEDITPROC), 0);
  EXPECT_EQ(Send(grid, LCM_GETEDITSEL), LCERR_FAIL);
  EXPECT_TRUE(ChildrenOfClass(grid, "lcedit").empty());
  EXPECT_EQ(GetFocus(), grid);
}

TEST_F(EditorTest, CellsThatCannotBeEditedOpenNothing) {
  for (int col : {3, 5}) {
    SetCell(0, col);
    EXPECT_EQ(Begin(), LCERR_FAIL) << "column " << col;
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(ChildrenOfClass(grid, "lcedit").empty());
  }
  // The query codes ignore the bit of value 4; others are refused.
  EXPECT_EQ(Send(grid, LCM_EDIT, 4), 0);
  EXPECT_EQ(Send(grid, LCM_EDIT, 9), LCERR_FAIL);
}

TEST_F(EditorTest, CommitStoresCancelDiscards) {
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "1234");
  Host().Clear();
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END | 4), 0);
  EXPECT_EQ(Int32At(0, 0), 1234);
  EXPECT_EQ(Codes(), (std::vector<int>{LCN_SAVEEDIT, LCN_ENDEDIT}));
  for (const auto& n : Host().notifications) {
    EXPECT_EQ(n.row, 0);
    EXPECT_EQ(n.col, 0);
  }
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "99");
  Host().Clear();
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_CANCEL), 0);
  EXPECT_EQ(Int32At(0, 0), 1234);
  EXPECT_EQ(Codes(), std::vector<int>{LCN_CANCELEDIT});
  // Ending without an edit does nothing.
  Host().Clear();
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  EXPECT_TRUE(Codes().empty());
}

TEST_F(EditorTest, TypedMessagesCommitWithEnterAndEscapeCancels) {
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  EXPECT_EQ(TextOf(editor), "hello");
  TypeChars(editor, "abc");  // replaces the selected text
  KeyDownMsg(editor, VK_RETURN);
  EXPECT_FALSE(Editing());
  Bytes f = Field(0, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data())), "abc");

  // Escape discards the text and still tells the parent IDCANCEL.
  std::vector<WPARAM> commands;
  Host().onMessage = [&](UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
    if (msg == WM_COMMAND && lp == 0) commands.push_back(wp);
    return false;
  };
  ASSERT_EQ(Begin(), 0);
  TypeChars(Editor(), "zzz");
  KeyDownMsg(Editor(), VK_ESCAPE);
  EXPECT_FALSE(Editing());
  f = Field(0, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data())), "abc");
  EXPECT_EQ(commands, std::vector<WPARAM>{IDCANCEL});

  // With another cancel key Escape only sends IDCANCEL; the new key cancels.
  commands.clear();
  ASSERT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_CANCEL, VK_F9), 0);
  ASSERT_EQ(Begin(), 0);
  KeyDownMsg(Editor(), VK_ESCAPE);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(commands, std::vector<WPARAM>{IDCANCEL});
  KeyDownMsg(Editor(), VK_F9);
  EXPECT_FALSE(Editing());
}

TEST_F(EditorTest, RealKeysTravelTheInputQueue) {
  Foreground();
  SetCell(1, 0);
  ASSERT_EQ(Begin(), 0);
  ASSERT_EQ(GetFocus(), Editor());
  SendText("807");
  EXPECT_EQ(TextOf(Editor()), "807");
  SendKeys({VK_RETURN});
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Int32At(1, 0), 807);
  EXPECT_EQ(GetFocus(), grid);
  // Escape by real input discards.
  ASSERT_EQ(Begin(), 0);
  SendText("5");
  SendKeys({VK_ESCAPE});
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Int32At(1, 0), 807);
}

TEST_F(EditorTest, EditKeys) {
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_BOTH), MAKELONG(VK_RETURN, VK_ESCAPE));
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_START), VK_F2);
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, VK_ESCAPE), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_ACCEPT), VK_RETURN);
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, VK_F8), 0);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "7");
  KeyDownMsg(Editor(), VK_RETURN);  // no longer the accept key: the edit stays open
  EXPECT_TRUE(Editing());
  KeyDownMsg(Editor(), VK_F8);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Int32At(0, 0), 7);
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_ACCEPT), 0);
  // A reset brings the defaults back.
  Send(grid, LCM_RESET);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_BOTH), MAKELONG(VK_RETURN, VK_ESCAPE));
}

TEST_F(EditorTest, TheTextLimitIsReported) {
  SetCell(0, 1);  // ZSTRING(12): 11 characters
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "");
  Host().Clear();
  TypeChars(Editor(), "abcdefghijkl");
  EXPECT_EQ(TextOf(Editor()), "abcdefghijk");
  const auto codes = Codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), LCN_MAXTEXT);
  EXPECT_EQ(Host().notifications.back().col, 1);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(EditorTest, StartKeyTogglesTheSelection) {
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  Send(editor, EM_SETSEL, 2, 2);  // the caret after "he"
  KeyDownMsg(editor, VK_F2);
  EXPECT_EQ(Send(editor, EM_GETSEL), MAKELONG(0, 5));
  KeyDownMsg(editor, VK_F2);
  EXPECT_EQ(Send(editor, EM_GETSEL), MAKELONG(2, 2));
}

TEST_F(EditorTest, ParentVetoesAndReplacesKeys) {
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  SetWindowTextA(editor, "");
  Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    if (n.code == LCN_EDITCHAR) {
      if (n.key >= '0' && n.key <= '9') Send(grid, LCM_SETNOTIFYRESULT, 0, 1);
      if (n.key == 'x') Send(grid, LCM_SETKEYCODE, 'y');
    }
    if (n.code == LCN_EDITKEYDOWN && n.key == VK_RETURN) Send(grid, LCM_SETNOTIFYRESULT, 0, 1);
    return 0;
  };
  TypeChars(editor, "a1x2");
  EXPECT_EQ(TextOf(editor), "ay");
  KeyDownMsg(editor, VK_RETURN);  // dropped by the parent
  EXPECT_TRUE(Editing());
  Host().onNotify = nullptr;
  KeyDownMsg(editor, VK_RETURN);
  EXPECT_FALSE(Editing());
  Bytes f = Field(0, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data())), "ay");
}

TEST_F(EditorTest, NullTextSetsTheFlagAndANullCellEditsFromEmpty) {
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "[null]");
  Send(grid, LCM_EDIT, LCEDIT_END);
  EXPECT_EQ(Int32At(0, 0), 42);  // the value stays
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURRENT) & LCCF_NULL, LCCF_NULL);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(TextOf(Editor()), "");
  SetWindowTextA(Editor(), "5");
  Send(grid, LCM_EDIT, LCEDIT_END);
  EXPECT_EQ(Int32At(0, 0), 5);
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURRENT) & LCCF_NULL, 0);
  // An empty null text switches the feature off: the text is stored as it is.
  Send(grid, LCM_SETNULLTEXT, 0, Ptr(""));
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "[NULL]");
  Send(grid, LCM_EDIT, LCEDIT_END);
  Bytes f = Field(0, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data())), "[NULL]");
  EXPECT_EQ(Send(grid, LCM_GETCELLFLAGS, LCSEL_CURRENT) & LCCF_NULL, 0);
}

TEST_F(EditorTest, AMoveStoresTheEditIntoItsOwnCell) {
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "77");
  Host().Clear();
  SetCell(2, 0);  // without LCXS_ENDCLICK
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Int32At(0, 0), 77);
  EXPECT_EQ(Int32At(2, 0), 0);
  const auto codes = Codes();
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], LCN_SAVEEDIT);
  EXPECT_EQ(codes[1], LCN_ENDEDIT);
  // A later commit goes nowhere else.
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  EXPECT_EQ(Int32At(2, 0), 0);
}

TEST_F(EditorTest, ClickEndsEditStoresBeforeAnyMove) {
  EXPECT_EQ(Send(grid, LCM_GETCLICKENDSEDIT), 0);
  EXPECT_EQ(Send(grid, LCM_SETCLICKENDSEDIT, 1), 0);
  EXPECT_EQ(Send(grid, LCM_GETCLICKENDSEDIT), LCXS_ENDCLICK);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "31");
  SetCell(0, 0);  // even a move onto the edited cell itself ends the edit first
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Int32At(0, 0), 31);
  EXPECT_EQ(Send(grid, LCM_SETCLICKENDSEDIT, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETEXTSTYLE) & LCXS_ENDCLICK, 0);
}

TEST_F(EditorTest, CellMessagesReachTheEditorText) {
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  char text[1100] = {};
  Send(grid, LCM_GETCELL, LCSEL_CURRENT, Ptr(text));
  EXPECT_STREQ(text, "hello");
  Send(grid, LCM_SETCELL, LCSEL_CURRENT, Ptr("typed"));
  EXPECT_EQ(TextOf(Editor()), "typed");
  Send(grid, LCM_EDIT, LCEDIT_END);
  Bytes f = Field(0, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data())), "typed");
}

TEST_F(EditorTest, DefaultPushButtonTakesEnter) {
  HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                620, 10, 60, 24, Host().hwnd(), reinterpret_cast<HMENU>(77),
                                GetModuleHandleA(nullptr), nullptr);
  std::vector<WPARAM> commands;
  Host().onMessage = [&](UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
    if (msg == WM_COMMAND && lp == 0) commands.push_back(wp);
    return false;
  };
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  KeyDownMsg(Editor(), VK_RETURN);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(commands, std::vector<WPARAM>{77});
  // Tab (LCXS_TABNEXTCELL clear, no LCXS_ENDTAB) moves the focus on and leaves the edit open.
  KeyDownMsg(Editor(), VK_TAB);
  EXPECT_EQ(GetFocus(), button);
  EXPECT_TRUE(Editing());
  DestroyWindow(button);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(EditorTest, MultiLineEditorTakesEnterAsALineBreak) {
  Send(grid, LCM_SETCOLEDITSTYLE, 1, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL);
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  Send(editor, EM_SETSEL, 5, 5);
  EXPECT_EQ(GetWindowLongA(editor, GWL_STYLE) & (ES_MULTILINE | ES_WANTRETURN), ES_MULTILINE | ES_WANTRETURN);
  SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
  SendMessageA(editor, WM_CHAR, '\r', 1);
  EXPECT_TRUE(Editing());

  EXPECT_EQ(TextOf(editor), "hello\r\n");
  // Ctrl+Enter never accepts (Enter is the accept key); Send without Ctrl still does not accept
  // under ES_WANTRETURN; LCM_EDIT does.
  Send(grid, LCM_EDIT, LCEDIT_END);
  EXPECT_FALSE(Editing());
}

TEST_F(EditorTest, ScrollingHoldsTheTextAndBringsTheEditorBack) {
  AppendRows(40);
  ASSERT_EQ(Send(grid, LCM_GETTOPROW), 0);
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "scrolled");
  Send(Editor(), EM_SETSEL, 2, 4);
  Host().Clear();
  // The current row leaves the view: the editor goes, its text and selection are held.
  Send(grid, WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 1);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_TRUE(ChildrenOfClass(grid, "lcedit").empty());
  // Back in view: the editor is re-created with them, and the parent hears nothing of it.
  Send(grid, WM_VSCROLL, SB_LINEUP);
  ASSERT_TRUE(Editing());
  EXPECT_EQ(TextOf(Editor()), "scrolled");
  EXPECT_EQ(Send(Editor(), EM_GETSEL), MAKELONG(2, 4));
  EXPECT_EQ(GetFocus(), Editor());
  for (int code : Codes()) {
    EXPECT_NE(code, LCN_BEGINEDIT);
    EXPECT_NE(code, LCN_CANCELEDIT);
  }
  // Held text is stored into its own cell, with the notifications of a commit.
  Send(grid, WM_VSCROLL, SB_LINEDOWN);
  ASSERT_FALSE(Editing());
  Host().Clear();
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  EXPECT_EQ(Codes(), (std::vector<int>{LCN_SAVEEDIT, LCN_ENDEDIT}));
  Bytes f = Field(0, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data())), "scrolled");
  // Nothing is held afterwards: scrolling back opens nothing.
  Send(grid, WM_VSCROLL, SB_LINEUP);
  EXPECT_FALSE(Editing());
}

TEST_F(EditorTest, ExtendedStyleDecidesWhichKeysEndTheEdit) {
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  KeyDownMsg(Editor(), VK_DOWN);  // moves the caret only
  KeyDownMsg(Editor(), VK_RIGHT);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  // Each of these keys stores the edit, then goes on to the grid (which may move on and open
  // the next cell's editor).
  struct KeyCase {
    uint32_t ext;
    WPARAM key;
  } const cases[] = {{LCXS_ENDUPDOWN, VK_DOWN}, {LCXS_ENDLEFTRIGHT, VK_LEFT}, {0, VK_NEXT},
                     {LCXS_ENDTAB, VK_TAB}};
  int32_t value = 8;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    Send(grid, LCM_SETEXTSTYLE, 0, c.ext);
    SetCell(0, 0);
    ASSERT_EQ(Begin(), 0);
    HWND editor = Editor();
    SetWindowTextA(editor, std::to_string(value).c_str());
    KeyDownMsg(editor, c.key);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(Int32At(0, 0), value);
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
    ++value;
  }
  Send(grid, LCM_SETEXTSTYLE, 0, 0);
}

TEST_F(EditorTest, FocusLossIsReportedAndKeepsTheEdit) {
  HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 620, 40, 60, 20,
                               Host().hwnd(), reinterpret_cast<HMENU>(78), GetModuleHandleA(nullptr), nullptr);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  Host().Clear();
  SetFocus(other);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(Codes(), std::vector<int>{LCN_KILLFOCUS});
  Host().Clear();
  SetFocus(grid);  // the grid hands the focus to its editor
  EXPECT_EQ(GetFocus(), Editor());
  EXPECT_EQ(Codes(), std::vector<int>{LCN_SETFOCUS});
  // F6 walks to the next edit control of the parent.
  KeyDownMsg(Editor(), VK_F6);
  EXPECT_EQ(GetFocus(), other);
  DestroyWindow(other);
  // Destroying the grid while editing leaves nothing behind.
  const lattice_test::DiagCounts before = lattice_test::Diagnostics();
  Host().Clear();
  HWND dying = grid;
  DestroyWindow(grid);
  std::vector<int> codes;
  for (const auto& n : Host().notifications)
    if (n.control == dying) codes.push_back(n.code);
  grid = nullptr;
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), LCN_CANCELEDIT);  // the edit is cancelled first,
  EXPECT_EQ(codes.back(), LCN_DESTROY);      // LCN_DESTROY comes last
  const lattice_test::DiagCounts after = lattice_test::Diagnostics();
  EXPECT_EQ(after.records, before.records - 1);
  EXPECT_LT(after.gdiObjects, before.gdiObjects);  // the editor's brush went with it
}

// ---- What a commit stores: column types x texts x pictures.

struct StoreCase {
  int type;
  int length;
  const char* picture;
  const char* before;  // text that sets the starting value (through SetCellData)
  const char* typed;
  const char* stored;  // expected value text read back through FormatData with "@"; nullptr:
                       // the value must equal SetCellData's of the typed text
};

const StoreCase kStoreCases[] = {
    {LCT_INT4, 0, nullptr, "5", "123", "123"},
    {LCT_INT4, 0, nullptr, "5", "-7x", "-7"},
    {LCT_INT4, 0, nullptr, "5", "abc", "5"},  // no number at all: the value stays
    {LCT_INT4, 0, nullptr, "5", "", "0"},
    {LCT_INT2, 0, "yy", "5", "No", "0"},       // boolean picture
    {LCT_UINT1, 0, nullptr, "5", "300", "44"},
    {LCT_REAL8, 0, "#,##0.00", "1", "2.5", "2.5"},
    {LCT_REAL8, 0, nullptr, "1.5", "x", "1.5"},
    {LCT_SQLMONEY, 0, "$#,##0.00", "1", "12.34", "12.3400"},
    {LCT_SQLMONEY, 0, "$#,##0.00", "1", "$5", "1.0000"},
    {LCT_ZSTRING, 6, nullptr, "old", "toolongtext", "toolon"},
    {LCT_ZSTRING, 6, "u@", "old", "abc", "abc"},
    {LCT_SQLVARCHAR, 8, nullptr, "", "var", "var"},
    {LCT_CHAR, 0, nullptr, "a", "Q", "Q"},
    {LCT_SQLBIT, 0, "tt", "0", "T", "True"},
    {LCT_SQLBIT, 0, nullptr, "0", "True", "True"},
    {LCT_FILEDATE, 0, "D MMM YYYY", "01/02/03", "12/31/99", nullptr},
    {LCT_FILEDATE, 0, "DD/MM/YY", "01/02/03", "31/12/99", nullptr},
    {LCT_FILETIME, 0, "hh:mm", "01:02:03", "10:20:30am", nullptr},
    {LCT_CDATETIME, 0, "YYYY-MM-DD", "01/02/03 01:02:03am", "garbage", nullptr},
};

class StoreTableTest : public EditingTest {
 protected:
  // A one-column table whose only row holds `value` (through SetCellData), with its editor open
  // on that cell; answers the column's data length.
  int OpenOneCell(int type, int length, const char* picture, const char* value, Bytes* start) {
    Send(grid, LCM_DELETEALLROWS);
    Columns({{type, length, picture ? picture : "", LCCS_EDIT, 0, nullptr}});
    const int len = static_cast<int>(Send(grid, LCM_GETCOLLENGTH, 0));
    start->assign(64, 0);
    SetCellData(start->data(), value, picture, static_cast<WORD>(len), static_cast<WORD>(type));
    AppendRow(*start);
    SetCell(0, 0);
    EXPECT_EQ(Begin(), 0);
    return len;
  }
};

TEST_F(StoreTableTest, CommitStoresWhatSetCellDataMakesOfTheText) {
  for (const StoreCase& c : kStoreCases) {
    SCOPED_TRACE(std::string(c.typed) + " into type " + std::to_string(c.type) + " / " +
                 (c.picture ? c.picture : "(none)"));
    Bytes start;
    const int len = OpenOneCell(c.type, c.length, c.picture, c.before, &start);
    ASSERT_NE(Editor(), nullptr);
    char shown[256] = {};
    Bytes value(start.begin(), start.begin() + len);
    SetWindowTextA(Editor(), c.typed);
    ASSERT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
    const Bytes stored = Field(0, 0);
    if (c.stored != nullptr) {
      FormatData(nullptr, shown, "@", const_cast<uint8_t*>(stored.data()), static_cast<WORD>(c.type),
                 static_cast<WORD>(len), 0, 0);
      EXPECT_STREQ(shown, c.stored);
    } else {
      Bytes expected = value;
      SetCellData(expected.data(), c.typed, c.picture, static_cast<WORD>(len), static_cast<WORD>(c.type));
      EXPECT_EQ(stored, expected);
    }
  }
}

TEST_F(StoreTableTest, EditorOpensWithTheInputPictureAndATypeLimit) {
  struct OpenCase {
    int type;
    int length;
    const char* picture;
    const char* value;
    const char* shown;
    unsigned limit;  // at least this many characters fit
  } const cases[] = {
      {LCT_SQLMONEY, 0, "$#,##0.00", "12.3456", "12.34", 5},
      {LCT_ZSTRING, 10, nullptr, "abc", "abc", 9},
      {LCT_SQLBIT, 0, "tt", "T", "T", 1},
      {LCT_SQLBIT, 0, nullptr, "True", "True", 4},
      {LCT_SQLBIT, 0, nullptr, "0", "False", 5},
      {LCT_FILEDATE, 0, "D MMM YYYY", "12/31/99", "12/31/99", 8},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.value);
    Bytes start;
    OpenOneCell(c.type, c.length, c.picture, c.value, &start);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(TextOf(Editor()), c.shown);
    const LRESULT limit = Send(Editor(), EM_GETLIMITTEXT);
    EXPECT_GE(static_cast<unsigned>(limit), c.limit);
    if (c.type == LCT_ZSTRING) {
      EXPECT_EQ(limit, c.length - 1);
    }
    // The shown text commits back unchanged.
    const Bytes before = Field(0, 0);
    Send(grid, LCM_EDIT, LCEDIT_END);
    if (c.type != LCT_SQLMONEY) {
      EXPECT_EQ(Field(0, 0), before);
    }
  }
}

// ---- The button editor

class ButtonEditorTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    Columns({{LCT_ZSTRING, 20, nullptr, LCCS_EDIT, LCES_EQUALBUTTON | LCES_DIALOGBUTTON, nullptr},
             {LCT_ZSTRING, 20, nullptr, LCCS_EDIT, LCES_DIALOGBUTTON, nullptr},
             {LCT_ZSTRING, 20, nullptr, LCCS_EDIT, LCES_EQUALBUTTON, nullptr}});
    AppendRows(2);
  }
  int EditorWidth() {
    RECT r;
    GetWindowRect(Editor(), &r);
    return r.right - r.left;
  }
  int CellWidth(int c) {
    RECT r = CellRect(0, c);
    return r.right - r.left;
  }
};

TEST_F(ButtonEditorTest, ClassAndWidthFollowTheButtons) {
  const int narrower[] = {25, 12, 12};
  for (int c = 0; c < 3; ++c) {
    SetCell(0, c);
    ASSERT_EQ(Begin(), 0);
    EXPECT_EQ(ClassOf(Editor()), "lcequal");
    EXPECT_EQ(EditorWidth(), CellWidth(c) - narrower[c]) << c;
    // The button bits are not window styles of the editor (0x2000 would be ES_NUMBER).
    EXPECT_EQ(GetWindowLongA(Editor(), GWL_STYLE) & (LCES_EQUALBUTTON | LCES_DIALOGBUTTON), 0);
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  }
}

TEST_F(ButtonEditorTest, FunctionKeysPressAndReleaseTheButtons) {
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  Host().Clear();
  // F4 (held: two key-downs) presses the equal-sign button; only the release reports.
  Send(editor, WM_KEYDOWN, VK_F4, 1);
  EXPECT_EQ(Send(editor, LCEM_BUTTON, 1), 1);
  Send(editor, WM_KEYDOWN, VK_F4, 0x40000001);
  Send(editor, WM_KEYUP, VK_F4, static_cast<LPARAM>(0xC0000001u));
  EXPECT_EQ(Send(editor, LCEM_BUTTON, 1), 0);
  lattice_test::TestHost::Pump();
  auto codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_EQUALCLICK), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_BUTTONCLICK), 0);
  // F3 presses the ellipsis (left) button; its release posts LCN_BUTTONCLICK.
  Host().Clear();
  Send(editor, WM_KEYDOWN, VK_F3, 1);
  EXPECT_EQ(Send(editor, LCEM_BUTTON2, 1), 1);
  Send(editor, WM_KEYUP, VK_F3, static_cast<LPARAM>(0xC0000001u));
  lattice_test::TestHost::Pump();
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_BUTTONCLICK), 1);
  for (const auto& n : Host().notifications) {
    if (n.code == LCN_BUTTONCLICK) {
      EXPECT_EQ(n.col, 0);
    }
  }
  // LCEM_BUTTON 0 flips the look; typing clears it without a notification.
  Send(editor, LCEM_BUTTON, 0);
  EXPECT_EQ(Send(editor, LCEM_BUTTON, 1), 1);
  Host().Clear();
  TypeChars(editor, "q");
  EXPECT_EQ(Send(editor, LCEM_BUTTON, 1), 0);
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_EQUALCLICK), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);

  // With only the ellipsis button F4 reports LCN_BUTTONCLICK and F3 presses nothing.
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  editor = Editor();
  Host().Clear();
  KeyDownMsg(editor, VK_F3);
  EXPECT_EQ(Send(editor, LCEM_BUTTON2, 1), 0);
  KeyDownMsg(editor, VK_F4);
  lattice_test::TestHost::Pump();
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_BUTTONCLICK), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_EQUALCLICK), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(ButtonEditorTest, RealMousePressesTheButtons) {
  ASSERT_TRUE(ClickOpensEditor(1, 0)) << "a click on the cell opens its editor";
  const RECT cell = CellRect(1, 0);
  const int y = (cell.top + cell.bottom) / 2;
  const POINT equal{cell.right - 6, y};
  const POINT dialog{cell.right - 19, y};
  Host().Clear();
  PressAt(equal, equal);
  auto codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_EQUALCLICK), 1);
  EXPECT_EQ(Send(Editor(), LCEM_BUTTON, 1), 0);
  Host().Clear();
  PressAt(dialog, dialog);
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_BUTTONCLICK), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_EQUALCLICK), 0);
  // Released away from the button: nothing is reported and the button is up again.
  Host().Clear();
  PressAt(equal, POINT{cell.left + 3, y});
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_EQUALCLICK), 0);
  EXPECT_EQ(Send(Editor(), LCEM_BUTTON, 1), 0);
  EXPECT_TRUE(Editing());
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(ButtonEditorTest, ButtonsAreDrawnBesideTheEditor) {
  SetCell(0, 2);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  SetWindowPos(Host().hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  UpdateWindow(grid);
  lattice_test::TestHost::Pump();
  RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT er;
  GetWindowRect(editor, &er);
  MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&er), 2);
  // The button face fills the 13-pixel button right of the editor (inside its frame and light
  // edge, rows top + 2 and top + 3 of the editor).
  GdiFlush();
  HDC dc = GetDC(nullptr);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int faces = 0;
  for (int x = er.right + 2; x < er.right + 11; ++x) {
    POINT p{x, er.top + 3};
    ClientToScreen(grid, &p);
    if ((GetPixel(dc, p.x, p.y) & 0xFFFFFF) == face) ++faces;
  }
  ReleaseDC(nullptr, dc);
  EXPECT_GT(faces, 2);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

// ---- Sort keys

TEST_F(StoreTableTest, ACommitInTheSortKeyResortsTheRows) {
  Columns({{LCT_INT4, 0, nullptr, LCCS_EDIT | LCCS_SORTKEY1, 0, nullptr}});
  for (int32_t v : {10, 20, 30}) {
    Bytes row(64, 0);
    std::memcpy(row.data(), &v, 4);
    AppendRow(row);
  }
  if (Send(grid, LCM_SORT) == LCERR_BADMESSAGE) GTEST_SKIP() << "no sorting in this build";
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "25");
  Host().Clear();
  ASSERT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  lattice_test::TestHost::Pump();
  EXPECT_EQ(Int32At(0, 0), 20);
  EXPECT_EQ(Int32At(1, 0), 25);
  EXPECT_EQ(Int32At(2, 0), 30);
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 1);  // the current row stays on its record
  // The rows moved after the edit had ended.
  const auto codes = Codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes[0], LCN_SAVEEDIT);
}

// ---- Virtual memory model

class VirtualEditTest : public EditingTest {
 protected:
  void SetUp() override {
    Host().onMessage = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
      if (!lattice_test::VirtualParent::IsRequest(msg)) return false;
      parent.Answer(msg, wp, lp, false);
      *result = 0;
      return true;
    };
    Create(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_VIRTUALMEM | WS_VSCROLL);
    Columns({{LCT_INT4, 0, nullptr, 0, 0, nullptr}, {LCT_ZSTRING, 12, nullptr, LCCS_EDIT, 0, nullptr}});
    parent.rows = 1000;
    parent.dataLength = 16;
    ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, 0, 1000), 0);
    Host().Clear();
  }
  lattice_test::VirtualParent parent;
};

TEST_F(VirtualEditTest, HeldTextIsStoredIntoItsRowOutsideTheRowWindow) {
  SetCell(2, 1);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "far");
  for (int i = 0; i < 5; ++i) Send(grid, WM_VSCROLL, SB_PAGEDOWN);
  const LRESULT top = Send(grid, LCM_GETTOPROW);
  ASSERT_GT(top, 40);
  ASSERT_FALSE(Editing());
  // While the text is stored the row window holds the current row; the parent reads it there.
  std::string seen;
  int32_t index = -1;
  Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    if (n.code == LCN_ENDEDIT) {
      char cell[1100] = {};
      Send(grid, LCM_GETCELL, LCSEL_CURRENT, Ptr(cell));
      seen = cell;
      Send(grid, LCM_SETCURSOR, 0, 2);
      Send(grid, LCM_GETCELL, LCSEL_CURSOR, Ptr(&index));
    }
    return 0;
  };
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  EXPECT_EQ(seen, "far");
  EXPECT_EQ(index, 2);
  // The window is back where it was.
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), top);
  EXPECT_EQ(Send(grid, LCM_GETCURROW), 2);
}

TEST_F(VirtualEditTest, KeyedRowsEditTheRecordOfTheKey) {
  parent.keyed = true;
  ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, 1, 1000), 0);
  const int32_t key = 3 + 7 * 4;  // the fifth row's key
  ASSERT_EQ(Send(grid, LCM_SETCURCELL, 1, key), 0);
  ASSERT_EQ(Send(grid, LCM_GETCURROW), key);
  ASSERT_EQ(Begin(), 0);
  // Over the fifth row on screen: the layout numbers the window's rows from TopRow (the first
  // key held).
  const RECT cell = CellRect(static_cast<int>(Send(grid, LCM_GETTOPROW)) + 4, 1);
  RECT er;
  GetWindowRect(Editor(), &er);
  MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&er), 2);
  EXPECT_EQ(er.top, cell.top);
  EXPECT_EQ(er.left, cell.left);
  SetWindowTextA(Editor(), "keyed");
  Host().Clear();
  Send(grid, LCM_EDIT, LCEDIT_END);
  ASSERT_FALSE(Host().notifications.empty());
  EXPECT_EQ(Host().notifications.back().code, LCN_ENDEDIT);
  EXPECT_EQ(Host().notifications.back().row, key);
  char text[1100] = {};
  Send(grid, LCM_GETCELL, LCSEL_CURRENT, Ptr(text));
  EXPECT_STREQ(text, "keyed");
  int32_t index = -1;
  Send(grid, LCM_SETCURSOR, 0, key);
  Send(grid, LCM_GETCELL, LCSEL_CURSOR, Ptr(&index));
  EXPECT_EQ(index, 4);
}

// ---- A parent that changes the grid inside the editing notifications

class ParentActionTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    Columns({{LCT_INT4, 0, nullptr, LCCS_EDIT, 0, nullptr}, {LCT_ZSTRING, 10, nullptr, LCCS_EDIT, 0, "a\tb"}});
    AppendRows(3);
  }
};

TEST_F(ParentActionTest, DestroyDeleteOrResetFromInsideNotifications) {
  const lattice_test::DiagCounts base = lattice_test::Diagnostics();
  struct Action {
    int code;
    int what;  // 0 destroy, 1 delete all rows, 2 reset, 3 delete the current row
    int col;
  };
  const Action actions[] = {
      {LCN_BEGINEDIT, 0, 0}, {LCN_SAVEEDIT, 0, 0}, {LCN_ENDEDIT, 0, 0},  {LCN_BEGINEDIT, 1, 0},
      {LCN_SAVEEDIT, 1, 0},  {LCN_SAVEEDIT, 2, 0}, {LCN_BEGINEDIT, 2, 1}, {LCN_ENDEDIT, 3, 0},
      {LCN_SAVEEDIT, 3, 0},  {LCN_EDITCHAR, 0, 0}, {LCN_EDITKEYDOWN, 0, 0}, {LCN_EDITKEYDOWN, 2, 1},
  };
  for (const Action& a : actions) {
    SCOPED_TRACE("code " + std::to_string(a.code) + " action " + std::to_string(a.what));
    Create(LCS_NUMBERS | LCS_ROWNUMBERS);
    Columns({{LCT_INT4, 0, nullptr, LCCS_EDIT, 0, nullptr}, {LCT_ZSTRING, 10, nullptr, LCCS_EDIT, 0, "a\tb"}});
    AppendRows(3);
    SetCell(1, a.col);
    bool fired = false;
    Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
      if (n.code != a.code || fired) return 0;
      fired = true;
      switch (a.what) {
        case 0: DestroyWindow(grid); break;
        case 1: Send(grid, LCM_DELETEALLROWS); break;
        case 2: Send(grid, LCM_RESET); break;
        case 3: Send(grid, LCM_DELETEROW, LCSEL_CURRENT); break;
      }
      return 0;
    };
    Begin();
    if (IsWindow(grid) && Editor() != nullptr) {
      HWND editor = Editor();
      TypeChars(editor, "3");
      if (IsWindow(editor)) KeyDownMsg(editor, VK_RETURN);
    }
    if (IsWindow(grid)) Send(grid, LCM_EDIT, LCEDIT_END);
    lattice_test::TestHost::Pump();
    EXPECT_TRUE(fired);
    if (IsWindow(grid)) {
      EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_QUERY), Editor() != nullptr ? 1 : 0);
      EXPECT_LE(ChildrenOfClass(grid, "lcedit").size() + ChildrenOfClass(grid, "lcComboBox").size(), 1u);
    }
    Host().onNotify = nullptr;
    if (IsWindow(grid)) DestroyWindow(grid);
    lattice_test::TestHost::Pump();
  }
  grid = nullptr;
  const lattice_test::DiagCounts after = lattice_test::Diagnostics();
  EXPECT_EQ(after.gdiObjects, base.gdiObjects);
  EXPECT_EQ(after.depth, 0);
  EXPECT_EQ(after.records, base.records - 1);  // the fixture's own grid went too
}

TEST_F(ParentActionTest, ThousandEditCyclesLeaveNothingBehind) {
  // A cell font makes every editor own a font and a brush.
  LOGFONTA lf = {};
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "Tahoma");
  Send(grid, LCM_SETCOLFONT, 0, Ptr(&lf));
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  lattice_test::TestHost::Pump();
  const lattice_test::DiagCounts base = lattice_test::Diagnostics();
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < 1000; ++i) {
    SetCell(i % 3, i % 2);
    ASSERT_EQ(Begin(), 0);
    SetWindowTextA(Editor(), (i % 2) ? "b" : "12");
    Send(grid, LCM_EDIT, (i % 3) ? LCEDIT_END : LCEDIT_CANCEL);
  }
  lattice_test::TestHost::Pump();
  EXPECT_EQ(lattice_test::Diagnostics(), base);
  EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
  EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
  EXPECT_EQ(Int32At(1, 0), 12);
}

}  // namespace
}  // namespace editing_test
