// The drop-down editor of a column with list items: the list it fills, typed search in editable
// and pick-only columns, opening and closing by keys, choosing with the keyboard and with real
// mouse input, and what a choice stores.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_fixture.h"

namespace editing_test {
namespace {

std::string ListItem(HWND list, int i) {
  char text[256] = {};
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  return text;
}

// Column 0: editable text with Red, Green, Blue; column 1: protected (pick-only) with the same
// items; column 2: editable with many items; column 3: a two-item list.
class DropDownTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "Red\tGreen\tBlue"},
             {LCT_ZSTRING, 16, nullptr, LCCS_PROTECT, 0, "Red\tGreen\tBlue"},
             {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "a1\ta2\ta3\ta4\ta5\ta6\ta7\ta8\ta9"},
             {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "one\ttwo"}});
    Bytes row(64, 0);
    std::memcpy(row.data(), "green", 5);
    AppendRow(row);
    AppendRows(2);
  }
  HWND List() { return reinterpret_cast<HWND>(Send(grid, LCM_GETEDITLIST)); }
  int Sel() { return static_cast<int>(Send(List(), LB_GETCURSEL)); }
  std::string Stored(int r, int c) {
    Bytes f = Field(r, c);
    f.push_back(0);
    return reinterpret_cast<const char*>(f.data());
  }
};

TEST_F(DropDownTest, OpensWithTheListOfTheColumn) {
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  EXPECT_EQ(ClassOf(editor), "lcComboBox");
  EXPECT_EQ(ChildrenOfClass(grid, "lcComboBox").size(), 1u);
  // 12 pixels narrower than the cell for the drop-down button.
  RECT cell = CellRect(0, 0);
  RECT er;
  GetWindowRect(editor, &er);
  EXPECT_EQ(er.right - er.left, cell.right - cell.left - 12);
  HWND list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(Send(editor, LCEM_GETLIST)), list);
  // The list runs under the exported LCListBoxProc (ordinal 47).
  HMODULE dll = GetModuleHandleA("lattice.dll");
  EXPECT_EQ(reinterpret_cast<FARPROC>(GetWindowLongPtrA(list, GWLP_WNDPROC)), GetProcAddress(dll, MAKEINTRESOURCEA(47)));
  EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(47)), GetProcAddress(dll, "LCListBoxProc"));
  EXPECT_FALSE(IsWindowVisible(list));
  ASSERT_EQ(Send(list, LB_GETCOUNT), 3);
  EXPECT_EQ(ListItem(list, 1), "Green");
  EXPECT_EQ(Sel(), 1);  // the cell text "green" selects Green
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  EXPECT_FALSE(IsWindow(list));
  // Over an empty cell the first item is selected.
  SetCell(1, 0);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(Sel(), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  // A list ending with a TAB has an empty last item.
  Send(grid, LCM_SETCOLLIST, 3, Ptr("one\ttwo\t"));
  SetCell(0, 3);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(Send(List(), LB_GETCOUNT), 3);
  EXPECT_EQ(ListItem(List(), 2), "");
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(DropDownTest, PickOnlyTypingStepsThroughTheItems) {
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);  // protected, but it has list items
  HWND editor = Editor();
  TypeChars(editor, "b");
  EXPECT_EQ(TextOf(editor), "Blue");
  EXPECT_EQ(Sel(), 2);
  TypeChars(editor, "b");  // wraps round to the same item
  EXPECT_EQ(TextOf(editor), "Blue");
  TypeChars(editor, "x");  // no item: nothing changes
  EXPECT_EQ(TextOf(editor), "Blue");
  // Arrow keys move through the items while the list is closed.
  KeyDownMsg(editor, VK_UP);
  EXPECT_EQ(TextOf(editor), "Green");
  // Deleting text is not possible.
  KeyDownMsg(editor, VK_DELETE);
  Send(editor, WM_CLEAR);
  EXPECT_EQ(TextOf(editor), "Green");
  KeyDownMsg(editor, VK_RETURN);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Stored(0, 1), "Green");
}

TEST_F(DropDownTest, EditableTypingKeepsTheTextAndTheListFollows) {
  SetCell(1, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  TypeChars(editor, "Gr");
  EXPECT_EQ(TextOf(editor), "Gr");
  EXPECT_EQ(Sel(), 1);
  TypeChars(editor, "ey");  // no item starts with "Grey": the list stays
  EXPECT_EQ(TextOf(editor), "Grey");
  EXPECT_EQ(Sel(), 1);
  KeyDownMsg(editor, VK_RETURN);
  EXPECT_EQ(Stored(1, 0), "Grey");
}

TEST_F(DropDownTest, KeysOpenAndCloseTheList) {
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  HWND list = List();
  Host().Clear();
  SendMessageA(editor, WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(Send(editor, LCEM_BUTTON, 1), 1);
  // The list sits at the editor's left edge, one pixel below it.
  RECT er, lr;
  GetWindowRect(editor, &er);
  GetWindowRect(list, &lr);
  EXPECT_EQ(lr.left, er.left);
  EXPECT_EQ(lr.top, er.bottom + 1);
  // Alt+Up in the list closes it; F4 in the editor opens and closes it.
  SendMessageA(list, WM_SYSKEYDOWN, VK_UP, 1 << 29);
  EXPECT_FALSE(IsWindowVisible(list));
  KeyDownMsg(editor, VK_F4);
  EXPECT_TRUE(IsWindowVisible(list));
  KeyDownMsg(list, VK_F4);
  EXPECT_FALSE(IsWindowVisible(list));
  // The list takes the focus while it is open; the edit goes on.
  std::vector<int> listCodes;
  for (int code : Codes())
    if (code == LCN_LISTOPENED || code == LCN_LISTCLOSED) listCodes.push_back(code);
  EXPECT_EQ(listCodes, (std::vector<int>{LCN_LISTOPENED, LCN_LISTCLOSED, LCN_LISTOPENED, LCN_LISTCLOSED}));
  EXPECT_TRUE(Editing());
  EXPECT_EQ(GetFocus(), editor);
  // The same in a pick-only editor: Alt+Down opens the list once.
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  SendMessageA(Editor(), WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
  EXPECT_TRUE(IsWindowVisible(List()));
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(DropDownTest, ChoosingWithTheKeyboard) {
  Foreground();
  SetCell(1, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  ASSERT_EQ(GetFocus(), editor);
  // Real keys: Alt+Down opens the list, Down twice picks Blue, Enter stores it.
  INPUT alt[4] = {};
  for (INPUT& i : alt) i.type = INPUT_KEYBOARD;
  alt[0].ki.wVk = VK_MENU;
  alt[1].ki.wVk = VK_DOWN;
  alt[2].ki.wVk = VK_DOWN;
  alt[2].ki.dwFlags = KEYEVENTF_KEYUP;
  alt[3].ki.wVk = VK_MENU;
  alt[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, alt, sizeof(INPUT));
  for (int i = 0; i < 5; ++i) {
    Sleep(10);
    lattice_test::TestHost::Pump();
  }
  HWND list = List();
  ASSERT_TRUE(IsWindowVisible(list));
  KeyDownMsg(list, VK_DOWN);
  KeyDownMsg(list, VK_DOWN);
  EXPECT_EQ(TextOf(editor), "Blue");
  // Typing in the open list searches as in the editor.
  SendMessageA(list, WM_CHAR, 'R', 1);
  EXPECT_EQ(Sel(), 0);
  KeyDownMsg(list, VK_DOWN);
  EXPECT_EQ(TextOf(editor), "Green");
  KeyDownMsg(list, VK_RETURN);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Stored(1, 0), "Green");
  EXPECT_FALSE(IsWindow(list));
  // Escape in the list discards the edit.
  ASSERT_EQ(Begin(), 0);
  Send(Editor(), LCEM_BUTTON, 0);
  KeyDownMsg(List(), VK_DOWN);
  KeyDownMsg(List(), VK_ESCAPE);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Stored(1, 0), "Green");
}

TEST_F(DropDownTest, ChoosingWithTheMouse) {
  Foreground();
  SetCell(1, 3);
  ASSERT_EQ(Begin(), 0);
  Send(Editor(), LCEM_BUTTON, 0);
  HWND list = List();
  ASSERT_TRUE(IsWindowVisible(list));
  lattice_test::TestHost::Pump();
  RECT item;
  Send(list, LB_GETITEMRECT, 1, Ptr(&item));
  // A click below the last item of the two-item list selects nothing new.
  RECT client;
  GetClientRect(list, &client);
  ASSERT_GT(client.bottom, item.bottom + 2);
  const int before = Sel();
  ClickAt(list, 5, item.bottom + 2);
  EXPECT_EQ(Sel(), before);
  // That release chose the remembered item and accepted.
  EXPECT_FALSE(Editing());
  // A click on "two" stores it.
  ASSERT_EQ(Begin(), 0);
  Send(Editor(), LCEM_BUTTON, 0);
  list = List();
  lattice_test::TestHost::Pump();
  Send(list, LB_GETITEMRECT, 1, Ptr(&item));
  ClickAt(list, item.left + 5, (item.top + item.bottom) / 2);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Stored(1, 3), "two");
}

TEST_F(DropDownTest, RealMouseOnTheDropDownButtonOpensTheList) {
  ASSERT_TRUE(ClickOpensEditor(2, 0)) << "a click on the cell opens its editor";
  const RECT cell = CellRect(2, 0);
  const POINT button{cell.right - 6, (cell.top + cell.bottom) / 2};
  PressAt(button, button);
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(IsWindowVisible(List()));
  RECT item;
  Send(List(), LB_GETITEMRECT, 2, Ptr(&item));
  ClickAt(List(), item.left + 5, (item.top + item.bottom) / 2);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Stored(2, 0), "Blue");
}

TEST_F(DropDownTest, DraggingAboveOrBelowTheListScrollsIt) {
  SetCell(0, 2);
  ASSERT_EQ(Begin(), 0);
  Send(Editor(), LCEM_BUTTON, 0);
  HWND list = List();
  ASSERT_TRUE(IsWindowVisible(list));
  RECT client;
  GetClientRect(list, &client);
  // Press inside, drag below: one line down per move, the last item shown is taken.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
  EXPECT_EQ(Sel(), 0);
  SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, client.bottom + 5));
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
  SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, client.bottom + 5));
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 2);
  EXPECT_GT(Sel(), 2);
  // Above it: one line up per move, the top item taken.
  SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, static_cast<WORD>(-5)));
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
  EXPECT_EQ(Sel(), 1);
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Stored(0, 2), "a2");
  EXPECT_NE(GetCapture(), list);
}

TEST_F(DropDownTest, TheListIsDrawnInTheEditorColours) {
  LATTICECOLORS colors = {RGB(10, 20, 30), RGB(200, 210, 220), RGB(0, 0, 0), RGB(255, 255, 255)};
  Send(grid, LCM_SETCOLCOLORS, 0, Ptr(&colors));
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  HDC dc = GetDC(editor);
  const LRESULT brush = SendMessageA(editor, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), Ptr(List()));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(RGB(200, 210, 220)));
  EXPECT_EQ(GetBkColor(dc), static_cast<COLORREF>(RGB(10, 20, 30)));
  ReleaseDC(editor, dc);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

}  // namespace
}  // namespace editing_test
