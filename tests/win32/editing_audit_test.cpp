// In-cell editing seen from outside: what a parent that changes the table inside the editing
// notifications gets stored, an editor that disappears or cannot be created, the text limit of
// every type, the dialog codes of the three editor classes, the editor's style, font and place,
// the Tab and Ctrl+Home/End keys, the notification order and context of a commit by key, the
// edit keys, and the drop-down editor's text selection, list size and list keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace editing_test {
namespace {

// Marks modifier keys as held in the thread's keyboard state (what GetKeyState reads) for the
// life of the object.
class HeldKeys {
 public:
  explicit HeldKeys(std::vector<int> keys) : keys_(std::move(keys)) { Set(true); }
  ~HeldKeys() { Set(false); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  void Set(bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    for (int k : keys_) state[k] = down ? 0x80 : 0;
    SetKeyboardState(state);
  }
  std::vector<int> keys_;
};

class AuditTest : public EditingTest {
 protected:
  // Column 0 INT4, 1 a check box, 2 ZSTRING(16); rows hold 1, 2, 3 ... in column 0.
  void Table(int rows) {
    Columns({{LCT_INT4, 0, nullptr, LCCS_EDIT, 0, nullptr},
             {LCT_CHECKBOX, 0, nullptr, LCCS_EDIT, 0, nullptr},
             {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, nullptr}});
    for (int32_t v = 1; v <= rows; ++v) {
      Bytes row(64, 0);
      std::memcpy(row.data(), &v, 4);
      AppendRow(row);
    }
    Host().Clear();
  }
  std::vector<int32_t> Column0() {
    std::vector<int32_t> values;
    const int n = static_cast<int>(Send(grid, LCM_GETROWCOUNT));
    for (int r = 0; r < n; ++r) values.push_back(Int32At(r, 0));
    return values;
  }
  std::vector<int32_t> Boxes() {
    std::vector<int32_t> values;
    const int n = static_cast<int>(Send(grid, LCM_GETROWCOUNT));
    for (int r = 0; r < n; ++r) values.push_back(Int32At(r, 1));
    return values;
  }
  std::string Text(int r, int c) {
    Bytes f = Field(r, c);
    f.push_back(0);
    return reinterpret_cast<const char*>(f.data());
  }
  // Opens the edit of a cell with a text and scrolls the cell away, so that the text is held.
  void HoldEdit(int r, int c, const char* text) {
    SetCell(r, c);
    ASSERT_EQ(Begin(), 0);
    SetWindowTextA(Editor(), text);
    Send(grid, WM_VSCROLL, SB_PAGEDOWN);
    ASSERT_FALSE(Editing());
  }
};

// ---- A parent that changes the table while a value is being stored

// What the parent does while it hears LCN_SAVEEDIT (or LCN_BEGINEDIT of a check box).
enum class ParentMove { kMoveCell, kDeleteRow, kInsertRowAbove };

void DoParentMove(HWND grid, ParentMove what) {
  switch (what) {
    case ParentMove::kMoveCell:
      SendMessageA(grid, LCM_SETCURCELL, 0, 3);
      break;
    case ParentMove::kDeleteRow:
      SendMessageA(grid, LCM_DELETEROW, LCSEL_CURRENT, 0);
      break;
    case ParentMove::kInsertRowAbove: {
      Bytes row(512, 0);
      const int32_t v = 100;
      std::memcpy(row.data(), &v, 4);
      SendMessageA(grid, LCM_SETCURSOR, 0, 0);
      SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(row.data()));
      break;
    }
  }
}

TEST_F(AuditTest, AValueIsNeverStoredIntoAnotherRecord) {
  struct Case {
    ParentMove what;
    bool held;  // the edit is suspended (scrolled away) when it is stored
    std::vector<int32_t> after;  // column 0 afterwards: 77 is stored nowhere
  } const cases[] = {
      {ParentMove::kMoveCell, false, {1, 2, 3, 4, 5}},
      {ParentMove::kDeleteRow, false, {1, 3, 4, 5}},
      {ParentMove::kInsertRowAbove, false, {100, 1, 2, 3, 4, 5}},
      {ParentMove::kDeleteRow, true, {1, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.what) * 10 + c.held);
    Send(grid, LCM_DELETEALLROWS);
    Table(5);
    if (c.held) AppendRows(40);
    SetCell(1, 0);
    ASSERT_EQ(Begin(), 0);
    SetWindowTextA(Editor(), "77");
    if (c.held) {
      Send(grid, WM_VSCROLL, SB_PAGEDOWN);
      ASSERT_FALSE(Editing());
    }
    bool fired = false;
    Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
      if (n.code == LCN_SAVEEDIT && !fired) {
        fired = true;
        DoParentMove(grid, c.what);
      }
      return 0;
    };
    Host().Clear();
    EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
    Host().onNotify = nullptr;
    EXPECT_TRUE(fired);
    // The parent hears that the edit ended without a store.
    const auto codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), LCN_SAVEEDIT);
    EXPECT_EQ(codes.back(), LCN_CANCELEDIT);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_ENDEDIT), 0);
    std::vector<int32_t> values = Column0();
    values.resize(std::min(values.size(), c.after.size()));
    EXPECT_EQ(values, c.after);
    EXPECT_FALSE(Editing());
  }
}

TEST_F(AuditTest, ACheckBoxIsNeverToggledInAnotherRecord) {
  for (int code : {LCN_BEGINEDIT, LCN_SAVEEDIT}) {
    SCOPED_TRACE(code);
    Send(grid, LCM_DELETEALLROWS);
    Table(4);
    SetCell(1, 1);
    bool fired = false;
    Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
      if (n.code == code && !fired) {
        fired = true;
        DoParentMove(grid, ParentMove::kDeleteRow);
      }
      return 0;
    };
    KeyDownMsg(grid, VK_SPACE);
    Host().onNotify = nullptr;
    EXPECT_TRUE(fired);
    EXPECT_EQ(Column0(), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{0, 0, 0}));
  }
  // Without a parent that interferes the box of the current row toggles.
  SetCell(2, 1);
  KeyDownMsg(grid, VK_SPACE);
  EXPECT_EQ(Boxes(), (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(AuditTest, ASuspendedEditOfADeletedRowIsStoredFirst) {
  Table(5);
  AppendRows(40);
  HoldEdit(1, 0, "55");
  Host().Clear();
  ASSERT_EQ(Send(grid, LCM_DELETEROW, LCSEL_CURRENT), 0);
  // The held text went into its own record before that was deleted; nothing is held afterwards.
  const auto codes = Codes();
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], LCN_SAVEEDIT);
  EXPECT_EQ(codes[1], LCN_ENDEDIT);
  Host().Clear();
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  EXPECT_TRUE(Codes().empty());
  std::vector<int32_t> values = Column0();
  values.resize(4);
  EXPECT_EQ(values, (std::vector<int32_t>{1, 3, 4, 5}));
  // A move of the current cell stores a held edit into its own cell first.
  HoldEdit(2, 0, "56");
  SetCell(30, 0);
  EXPECT_EQ(Int32At(2, 0), 56);
  EXPECT_EQ(Int32At(30, 0), 0);
  Host().Clear();
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  EXPECT_EQ(Int32At(30, 0), 0);
}

TEST_F(AuditTest, BeginningWhileAnEditIsHeldBringsItBack) {
  Table(3);
  AppendRows(40);
  HoldEdit(1, 2, "held");
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_QUERY), 0);
  Host().Clear();
  // The cell is scrolled back into view and the held text comes back in the editor.
  EXPECT_EQ(Begin(), 0);
  ASSERT_TRUE(Editing());
  EXPECT_EQ(TextOf(Editor()), "held");
  EXPECT_EQ(ChildrenOfClass(grid, "lcedit").size(), 1u);
  Host().Clear();
  Send(grid, LCM_EDIT, LCEDIT_END);
  const auto codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_SAVEEDIT), 1);
  EXPECT_EQ(Text(1, 2), "held");
  // The parent may drop an Escape: nothing is cancelled and the dialog hears nothing.
  std::vector<WPARAM> commands;
  Host().onMessage = [&](UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
    if (msg == WM_COMMAND && lp == 0) commands.push_back(wp);
    return false;
  };
  Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    if (n.code == LCN_EDITKEYDOWN && n.key == VK_ESCAPE) Send(grid, LCM_SETNOTIFYRESULT, 0, 1);
    return 0;
  };
  ASSERT_EQ(Begin(), 0);
  KeyDownMsg(Editor(), VK_ESCAPE);
  EXPECT_TRUE(Editing());
  EXPECT_TRUE(commands.empty());
  Host().onNotify = nullptr;
  Host().onMessage = nullptr;
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

// ---- An editor that goes away or cannot be made

TEST_F(AuditTest, AnEditorDestroyedByTheApplicationStoresNothing) {
  Table(3);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "9");
  DestroyWindow(Editor());
  Host().Clear();
  EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
  EXPECT_EQ(Int32At(0, 0), 1);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Editor(), nullptr);
  // A new edit opens normally afterwards.
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "8");
  Send(grid, LCM_EDIT, LCEDIT_END);
  EXPECT_EQ(Int32At(0, 0), 8);
}

HHOOK g_refuseHook = nullptr;
LRESULT CALLBACK RefuseEditors(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const auto* cbt = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
    const char* cls = cbt->lpcs->lpszClass;
    if (HIWORD(reinterpret_cast<ULONG_PTR>(cls)) != 0 &&
        (lstrcmpiA(cls, "lcedit") == 0 || lstrcmpiA(cls, "lcequal") == 0 || lstrcmpiA(cls, "lcComboBox") == 0))
      return 1;
  }
  return CallNextHookEx(g_refuseHook, code, wParam, lParam);
}

TEST_F(AuditTest, AnEditorThatCannotBeCreatedLeavesNothing) {
  Table(3);
  Send(grid, LCM_SETCOLLIST, 2, Ptr("x\ty"));
  lattice_test::TestHost::Pump();
  const lattice_test::DiagCounts base = lattice_test::Diagnostics();
  g_refuseHook = SetWindowsHookExA(WH_CBT, RefuseEditors, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_refuseHook, nullptr);
  for (int col : {0, 2}) {
    SetCell(0, col);
    Host().Clear();
    EXPECT_EQ(Begin(), LCERR_NOMEMORY) << col;
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(GetWindow(grid, GW_CHILD), nullptr);
    EXPECT_EQ(Send(grid, LCM_GETEDITPROC), 0);
    const auto codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_BEGINEDIT), 0);
  }
  UnhookWindowsHookEx(g_refuseHook);
  lattice_test::TestHost::Pump();
  EXPECT_EQ(lattice_test::Diagnostics(), base);
  // Without rows there is no record to edit.
  Send(grid, LCM_DELETEALLROWS);
  EXPECT_LT(Begin(), 0);
  EXPECT_EQ(GetWindow(grid, GW_CHILD), nullptr);
}

// ---- The text limit of each type

TEST_F(AuditTest, EveryTypeLimitsItsEditor) {
  struct LimitCase {
    int type;
    int length;
    unsigned limit;
  } const cases[] = {
      {LCT_INT1, 0, 4},      {LCT_INT2, 0, 6},       {LCT_INT4, 0, 12},      {LCT_UINT1, 0, 3},
      {LCT_UINT2, 0, 5},     {LCT_UINT4, 0, 11},     {LCT_REAL4, 0, 12},     {LCT_REAL8, 0, 20},
      {LCT_CHAR, 0, 4},      {LCT_FILEDATE, 0, 30},  {LCT_FILETIME, 0, 30},  {LCT_CDATETIME, 0, 50},
      {LCT_SQLINT1, 0, 4},   {LCT_SQLINT2, 0, 6},    {LCT_SQLINT4, 0, 12},   {LCT_SQLFLT8, 0, 20},
      {LCT_SQLMONEY, 0, 20}, {LCT_SQLDATETIME, 0, 50}, {LCT_ZSTRING, 9, 8},  {LCT_SQLCHAR, 9, 8},
      {LCT_SQLVARCHAR, 9, 8}, {LCT_SQLBIT, 0, 4},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.type);
    Send(grid, LCM_DELETEALLROWS);
    Columns({{c.type, c.length, nullptr, LCCS_EDIT, ES_AUTOHSCROLL, nullptr}});
    AppendRows(1);
    SetCell(0, 0);
    ASSERT_EQ(Begin(), 0);
    const unsigned shown = static_cast<unsigned>(GetWindowTextLengthA(Editor()));
    EXPECT_EQ(static_cast<unsigned>(Send(Editor(), EM_GETLIMITTEXT)), std::max(c.limit, shown));
    // Typing stops at the limit.
    SetWindowTextA(Editor(), "");
    TypeChars(Editor(), "1111111111111111111111111111111111111111111111111111111111");
    EXPECT_EQ(static_cast<unsigned>(GetWindowTextLengthA(Editor())), std::max(c.limit, shown));
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  }
}

TEST_F(AuditTest, ABitColumnEditorTakesEitherWord) {
  Columns({{LCT_SQLBIT, 0, nullptr, LCCS_EDIT, ES_AUTOHSCROLL, nullptr}});
  Bytes row(64, 0);
  row[0] = 1;
  AppendRow(row);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(TextOf(Editor()), "True");
  EXPECT_GE(Send(Editor(), EM_GETLIMITTEXT), 5);
  SetWindowTextA(Editor(), "");
  TypeChars(Editor(), "False");
  EXPECT_EQ(TextOf(Editor()), "False");
  Send(grid, LCM_EDIT, LCEDIT_END);
  EXPECT_EQ(Field(0, 0)[0], 0);
}

// ---- Ending the edit with the table

TEST_F(AuditTest, EmptyingOrResettingTheGridDropsTheEdit) {
  for (UINT msg : {UINT{LCM_DELETEALLROWS}, UINT{LCM_RESET}}) {
    SCOPED_TRACE(msg);
    Table(3);
    AppendRows(40);
    // An open edit is discarded with LCN_CANCELEDIT.
    SetCell(1, 0);
    ASSERT_EQ(Begin(), 0);
    SetWindowTextA(Editor(), "44");
    Host().Clear();
    Send(grid, msg);
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(ChildrenOfClass(grid, "lcedit").empty());
    auto codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), LCN_CANCELEDIT), codes.end());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_SAVEEDIT), 0);
    // A held edit is dropped: new rows never receive it.
    Table(3);
    AppendRows(40);
    HoldEdit(1, 0, "45");
    Send(grid, msg);
    Table(3);
    AppendRows(40);
    SetCell(1, 0);
    Host().Clear();
    EXPECT_EQ(Send(grid, LCM_EDIT, LCEDIT_END), 0);
    Send(grid, WM_VSCROLL, SB_PAGEUP);
    EXPECT_FALSE(Editing());
    codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_SAVEEDIT), 0);
    EXPECT_EQ(Int32At(1, 0), 2);
  }
}

TEST_F(AuditTest, ACellNarrowerThanItsButtonsStillEdits) {
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, LCES_EQUALBUTTON | LCES_DIALOGBUTTON, nullptr},
           {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "a	b"}});
  AppendRows(1);
  for (int c : {0, 1}) {
    Send(grid, LCM_SETCOLWIDTH, c, 8);
    SetCell(0, c);
    ASSERT_EQ(Begin(), 0);
    RECT er;
    GetWindowRect(Editor(), &er);
    EXPECT_LE(er.right - er.left, 1);
    lattice_test::TestHost::Pump();  // the posted paint of an editor without width
    SetWindowTextA(Editor(), "n");
    Send(grid, LCM_EDIT, LCEDIT_END);
    EXPECT_EQ(Text(0, c), "n");
  }
}

// ---- The editor classes

TEST_F(AuditTest, EveryEditorWantsTabAndAllKeysOnTopOfTheEditAnswer) {
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, nullptr},
           {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, LCES_EQUALBUTTON, nullptr},
           {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "a\tb"},
           {LCT_ZSTRING, 16, nullptr, LCCS_PROTECT, ES_MULTILINE, "a\tb"}});
  AppendRows(1);
  const char* classes[] = {"lcedit", "lcequal", "lcComboBox", "lcComboBox"};
  for (int c = 0; c < 4; ++c) {
    SetCell(0, c);
    ASSERT_EQ(Begin(), 0);
    HWND editor = Editor();
    EXPECT_EQ(ClassOf(editor), classes[c]);
    HWND plain = CreateWindowExA(0, "edit", "", GetWindowLongA(editor, GWL_STYLE) & ~WS_VISIBLE, 0, 0, 50, 20,
                                 Host().hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    MSG m = {editor, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    for (WPARAM wp : {WPARAM{0}, WPARAM{VK_TAB}}) {
      const LRESULT base = SendMessageA(plain, WM_GETDLGCODE, wp, Ptr(&m));
      EXPECT_EQ(SendMessageA(editor, WM_GETDLGCODE, wp, Ptr(&m)), base | DLGC_WANTTAB | DLGC_WANTALLKEYS)
          << classes[c];
    }
    DestroyWindow(plain);
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  }
  // The classes are global superclasses of "edit" without the parent-DC style.
  WNDCLASSA edit = {};
  ASSERT_TRUE(GetClassInfoA(nullptr, "edit", &edit));
  HMODULE dll = GetModuleHandleA("lattice.dll");
  for (const char* cls : {"lcedit", "lcequal", "lcComboBox"}) {
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(dll, cls, &wc)) << cls;
    EXPECT_EQ(wc.style & CS_PARENTDC, 0u) << cls;
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), cls, &wc)) << cls << " is global";
  }
  EXPECT_EQ(GetProcAddress(dll, "NewEditProc") != nullptr, true);
  WNDCLASSA wc = {};
  GetClassInfoA(dll, "lcedit", &wc);
  EXPECT_EQ(reinterpret_cast<FARPROC>(wc.lpfnWndProc), GetProcAddress(dll, "NewEditProc"));
  GetClassInfoA(dll, "lcequal", &wc);
  EXPECT_EQ(reinterpret_cast<FARPROC>(wc.lpfnWndProc), GetProcAddress(dll, "EqualEditProc"));
  GetClassInfoA(dll, "lcComboBox", &wc);
  EXPECT_EQ(reinterpret_cast<FARPROC>(wc.lpfnWndProc), GetProcAddress(dll, "ComboBoxEditProc"));
  // While an editor exists the grid reports the system edit procedure they build on.
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(Send(grid, LCM_GETEDITPROC)), edit.lpfnWndProc);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(AuditTest, TheEditorTakesItsStyleFromTheColumn) {
  struct StyleCase {
    unsigned colStyle;
    unsigned editStyle;
    const char* list;
    const char* cls;
    DWORD has;      // window style bits the editor must have
    DWORD hasNot;   // and must not have
    int narrower;
  } const cases[] = {
      {LCCS_EDIT | LCCS_CENTER, 0, nullptr, "lcedit", ES_CENTER, ES_RIGHT, 0},
      {LCCS_EDIT | LCCS_RIGHT, 0, nullptr, "lcedit", ES_RIGHT, ES_CENTER, 0},
      {LCCS_EDIT, ES_UPPERCASE | ES_AUTOHSCROLL, nullptr, "lcedit", ES_UPPERCASE | ES_AUTOHSCROLL, ES_LOWERCASE, 0},
      {LCCS_EDIT, ES_PASSWORD, nullptr, "lcedit", ES_PASSWORD, 0, 0},
      {LCCS_EDIT, LCES_EQUALBUTTON | LCES_DIALOGBUTTON, "p\tq", "lcComboBox", WS_CHILD,
       LCES_EQUALBUTTON | LCES_DIALOGBUTTON, 12},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.colStyle) + "/" + std::to_string(c.editStyle));
    Send(grid, LCM_DELETEALLROWS);
    Columns({{LCT_ZSTRING, 16, nullptr, c.colStyle, c.editStyle, c.list}});
    AppendRows(1);
    SetCell(0, 0);
    ASSERT_EQ(Begin(), 0);
    HWND editor = Editor();
    EXPECT_EQ(ClassOf(editor), c.cls);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(editor, GWL_STYLE));
    EXPECT_EQ(style & c.has, c.has);
    EXPECT_EQ(style & c.hasNot, 0u);
    EXPECT_EQ(style & (WS_CHILD | WS_POPUP), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(GetParent(editor), grid);
    RECT cell = CellRect(0, 0);
    RECT er;
    GetWindowRect(editor, &er);
    EXPECT_EQ(er.right - er.left, cell.right - cell.left - c.narrower);
    if (c.editStyle & ES_PASSWORD) {
      EXPECT_NE(Send(editor, EM_GETPASSWORDCHAR), 0);
    }
    SetWindowTextA(editor, "");
    TypeChars(editor, "aB");
    Send(grid, LCM_EDIT, LCEDIT_END);
    if (c.list == nullptr) {
      EXPECT_EQ(Text(0, 0), (c.editStyle & ES_UPPERCASE) ? "AB" : "aB");
    }
  }
}

TEST_F(AuditTest, TheEditorUsesTheCellFontAndSitsInsideTheClientArea) {
  Table(3);
  SetCell(0, 2);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(Send(Editor(), WM_GETFONT), Send(grid, WM_GETFONT));
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  LOGFONTA lf = {};
  lf.lfHeight = -15;
  std::strcpy(lf.lfFaceName, "Tahoma");
  ASSERT_EQ(Send(grid, LCM_SETCOLFONT, LCSEL_CURRENT, Ptr(&lf)), 0);
  ASSERT_EQ(Begin(), 0);
  LOGFONTA got = {};
  ASSERT_NE(GetObjectA(reinterpret_cast<HFONT>(Send(Editor(), WM_GETFONT)), sizeof got, &got), 0);
  EXPECT_EQ(got.lfHeight, -15);
  EXPECT_STREQ(got.lfFaceName, "Tahoma");
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  // A drop-down editor's list takes the cell font too and is four of its lines high (in whole
  // items).
  Send(grid, LCM_SETCOLLIST, 2, Ptr("a\tb\tc\td\te\tf"));
  ASSERT_EQ(Begin(), 0);
  HWND list = reinterpret_cast<HWND>(Send(grid, LCM_GETEDITLIST));
  HFONT font = reinterpret_cast<HFONT>(Send(Editor(), WM_GETFONT));
  EXPECT_EQ(reinterpret_cast<HFONT>(Send(list, WM_GETFONT)), font);
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  RECT lr;
  GetWindowRect(list, &lr);
  EXPECT_LE(lr.bottom - lr.top, 4 * (tm.tmHeight + tm.tmExternalLeading));
  EXPECT_GT(lr.bottom - lr.top, 3 * (tm.tmHeight + tm.tmExternalLeading));
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  Send(grid, LCM_SETCOLLIST, 2, Ptr(""));
  // A cell that reaches past the client area gets an editor cut at the client edge.
  Send(grid, LCM_SETCOLWIDTH, 2, 2000);
  RECT client;
  GetClientRect(grid, &client);
  ASSERT_EQ(Begin(), 0);
  RECT er;
  GetWindowRect(Editor(), &er);
  MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&er), 2);
  EXPECT_EQ(er.right, client.right);
  EXPECT_EQ(er.left, CellRect(0, 2).left);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

// ---- Keys

TEST_F(AuditTest, TabFollowsTheExtendedStyle) {
  HWND before = CreateWindowExA(0, "BUTTON", "B", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 620, 10,
                                60, 24, Host().hwnd(), reinterpret_cast<HMENU>(81), GetModuleHandleA(nullptr), nullptr);
  SetWindowPos(before, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HWND after = CreateWindowExA(0, "BUTTON", "A", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 620, 40,
                               60, 24, Host().hwnd(), reinterpret_cast<HMENU>(82), GetModuleHandleA(nullptr), nullptr);
  Table(3);
  struct TabCase {
    uint32_t ext;
    bool ctrl;
    bool shift;
    bool stored;       // the text is stored into row 1, column 0
    HWND focus;        // where the focus goes (null: stays in the grid, at the cell given)
    uint16_t col;
  } const cases[] = {
      {0, false, false, false, after, 0},
      {0, false, true, false, before, 0},
      {LCXS_ENDTAB, false, false, true, after, 0},
      {0, true, false, true, nullptr, 1},  // Ctrl+Tab: the next cell (the move stores the edit)
      {LCXS_TABNEXTCELL, false, false, true, nullptr, 1},
      {LCXS_TABNEXTCELL, true, false, false, after, 0},
      {LCXS_TABNEXTCELL | LCXS_ENDCTRLTAB, true, false, true, after, 0},
      {LCXS_TABNEXTCELL | LCXS_ENDTAB, true, false, false, after, 0},
  };
  int32_t value = 20;
  for (const TabCase& c : cases) {
    SCOPED_TRACE("ext " + std::to_string(c.ext) + " ctrl " + std::to_string(c.ctrl) + " shift " +
                 std::to_string(c.shift));
    Send(grid, LCM_SETEXTSTYLE, 0, c.ext);
    SetCell(1, 0);
    SetFocus(grid);
    ASSERT_EQ(Begin(), 0);
    HWND editor = Editor();
    SetWindowTextA(editor, std::to_string(value).c_str());
    {
      std::vector<int> held;
      if (c.ctrl) held.push_back(VK_CONTROL);
      if (c.shift) held.push_back(VK_SHIFT);
      HeldKeys keys(held);
      SendMessageA(editor, WM_KEYDOWN, VK_TAB, 1);
    }
    EXPECT_EQ(Int32At(1, 0), c.stored ? value : 2);
    if (c.focus != nullptr) {
      EXPECT_EQ(GetFocus(), c.focus);
      EXPECT_EQ(Send(grid, LCM_GETCURCOL), 0);
    } else {
      EXPECT_EQ(Send(grid, LCM_GETCURCOL), c.col);
    }
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
    Send(grid, LCM_SETCURSOR, 0, 1);
    Send(grid, LCM_SETCELL, LCSEL_CURSOR, Ptr("\2\0\0\0"));
    ++value;
  }
  Send(grid, LCM_SETEXTSTYLE, 0, 0);
  DestroyWindow(before);
  DestroyWindow(after);
}

TEST_F(AuditTest, CtrlHomeAndEndStoreAndMoveAsPlainHomeAndEnd) {
  Table(5);
  // Where plain Home and End take the grid from row 2, column 2.
  // (The grid opens the editor of the cell it lands on.)
  SetCell(2, 2);
  KeyDownMsg(grid, VK_HOME);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  const LRESULT homeRow = Send(grid, LCM_GETCURROW), homeCol = Send(grid, LCM_GETCURCOL);
  SetCell(2, 0);
  KeyDownMsg(grid, VK_END);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  const LRESULT endRow = Send(grid, LCM_GETCURROW), endCol = Send(grid, LCM_GETCURCOL);
  EXPECT_EQ(homeCol, 0);
  EXPECT_EQ(endCol, 2);
  struct Case {
    WPARAM key;
    int col;
    LRESULT row, colAfter;
  } const cases[] = {{VK_HOME, 2, homeRow, homeCol}, {VK_END, 0, endRow, endCol}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetCell(2, c.col);
    ASSERT_EQ(Begin(), 0);
    SetWindowTextA(Editor(), c.col == 0 ? "61" : "sixty");
    {
      HeldKeys ctrl({VK_CONTROL});
      SendMessageA(Editor(), WM_KEYDOWN, c.key, 1);
      EXPECT_LT(GetKeyState(VK_CONTROL), 0);  // held again afterwards
    }
    if (c.col == 0) {
      EXPECT_EQ(Int32At(2, 0), 61);
    } else {
      EXPECT_EQ(Text(2, 2), "sixty");
    }
    EXPECT_EQ(Send(grid, LCM_GETCURROW), c.row);
    EXPECT_EQ(Send(grid, LCM_GETCURCOL), c.colAfter);
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  }
  // Page Down stores and goes on to the grid, which pages.
  AppendRows(40);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "62");
  KeyDownMsg(Editor(), VK_NEXT);
  EXPECT_EQ(Int32At(0, 0), 62);
  EXPECT_GT(Send(grid, LCM_GETCURROW), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(AuditTest, ACommitByKeyNotifiesInOrderWithItsContext) {
  Table(3);
  Foreground();
  SetCell(2, 2);
  ASSERT_EQ(Begin(), 0);
  ASSERT_EQ(GetFocus(), Editor());
  Host().Clear();
  SendText("q");
  SendKeys({VK_RETURN});
  EXPECT_FALSE(Editing());
  std::vector<lattice_test::Notification> seen;
  for (const auto& n : Host().notifications)
    if (n.control == grid && n.code != LCN_EDITKEYDOWN) seen.push_back(n);
  // The letter's own key-down, its character, then Enter.
  std::vector<int> keyDowns;
  for (const auto& n : Host().notifications)
    if (n.code == LCN_EDITKEYDOWN) keyDowns.push_back(static_cast<int>(n.key));
  EXPECT_EQ(keyDowns, (std::vector<int>{'Q', VK_RETURN}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].code, LCN_EDITCHAR);
  EXPECT_EQ(seen[0].key, 'q');
  EXPECT_EQ(seen[1].code, LCN_SAVEEDIT);
  EXPECT_EQ(seen[2].code, LCN_ENDEDIT);
  for (const auto& n : Host().notifications) {
    if (n.code == LCN_EDITCHAR) continue;
    EXPECT_EQ(n.row, 2) << n.code;
    EXPECT_EQ(n.col, 2) << n.code;
  }
  EXPECT_EQ(Text(2, 2), "q");
  // A key-down the parent replaces is acted on as the replacement.
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "r");
  Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    if (n.code == LCN_EDITKEYDOWN && n.key == VK_F11) Send(grid, LCM_SETKEYCODE, VK_RETURN);
    return 0;
  };
  KeyDownMsg(Editor(), VK_F11);
  Host().onNotify = nullptr;
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Text(2, 2), "r");
}

TEST_F(AuditTest, EditKeyMessagesRefuseWhatTheyDoNotKnow) {
  struct KeyCase {
    WPARAM which;
    LPARAM key;
    LRESULT answer;
  } const sets[] = {
      {LCEDITKEY_START, VK_F2, 0},      // its own key again
      {LCEDITKEY_START, VK_RETURN, LCERR_FAIL},
      {LCEDITKEY_CANCEL, VK_F2, LCERR_FAIL},
      {LCEDITKEY_BOTH, VK_F5, LCERR_FAIL},
      {0, VK_F5, LCERR_FAIL},
      {4, VK_F5, LCERR_FAIL},
      {LCEDITKEY_START, 0, 0},
      {LCEDITKEY_CANCEL, 0, 0},         // two cleared keys are no clash
      {LCEDITKEY_CANCEL, VK_F2, 0},
  };
  for (const KeyCase& c : sets) EXPECT_EQ(Send(grid, LCM_SETEDITKEY, c.which, c.key), c.answer) << c.which << "/" << c.key;
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_START), 0);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_BOTH), MAKELONG(VK_RETURN, VK_F2));
  for (WPARAM w : {WPARAM{0}, WPARAM{4}, WPARAM{65}, WPARAM{67}})
    EXPECT_EQ(Send(grid, LCM_GETEDITKEY, w), LCERR_FAIL) << w;
  for (WPARAM w : {WPARAM{8}, WPARAM{12}, WPARAM{0x10001}}) EXPECT_EQ(Send(grid, LCM_EDIT, w), LCERR_FAIL) << w;
  Send(grid, LCM_RESET);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_START), VK_F2);
}

TEST_F(AuditTest, TheButtonEditorForgetsItsPressedLookWithNewText) {
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, LCES_EQUALBUTTON | LCES_DIALOGBUTTON, nullptr}});
  AppendRows(1);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  Send(editor, LCEM_BUTTON, 0);
  Send(editor, LCEM_BUTTON2, 0);
  EXPECT_EQ(Send(editor, LCEM_BUTTON, 1), 1);
  EXPECT_EQ(Send(editor, LCEM_BUTTON2, 1), 1);
  Host().Clear();
  SetWindowTextA(editor, "new");
  EXPECT_EQ(Send(editor, LCEM_BUTTON, 1), 0);
  EXPECT_EQ(Send(editor, LCEM_BUTTON2, 1), 0);
  EXPECT_TRUE(Codes().empty());
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(AuditTest, ModifiedAndChangedEditKeys) {
  Table(2);
  SetCell(0, 2);
  // Ctrl+Enter is not the accept key.
  ASSERT_EQ(Begin(), 0);
  {
    HeldKeys ctrl({VK_CONTROL});
    SendMessageA(Editor(), WM_KEYDOWN, VK_RETURN, 1);
  }
  EXPECT_TRUE(Editing());
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  // Another start key toggles the selection; F2 is then an ordinary key.
  ASSERT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_START, VK_F7), 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "abcd");
  Send(Editor(), EM_SETSEL, 1, 1);
  KeyDownMsg(Editor(), VK_F2);
  EXPECT_EQ(Send(grid, LCM_GETEDITSEL), MAKELONG(1, 1));
  KeyDownMsg(Editor(), VK_F7);
  EXPECT_EQ(Send(grid, LCM_GETEDITSEL), MAKELONG(0, 4));
  KeyDownMsg(Editor(), VK_F7);
  EXPECT_EQ(Send(grid, LCM_GETEDITSEL), MAKELONG(1, 1));
  EXPECT_EQ(Send(grid, LCM_SETEDITSEL, 0, 2), Send(Editor(), EM_SETSEL, 0, 2));
  EXPECT_EQ(Send(grid, LCM_GETEDITSEL), MAKELONG(0, 2));
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  EXPECT_EQ(Send(grid, LCM_SETEDITSEL, 0, 2), LCERR_FAIL);
  // Enter as the cancel key (with the accept key cleared) cancels.
  ASSERT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, 0), 0);
  ASSERT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_CANCEL, VK_RETURN), 0);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "gone");
  KeyDownMsg(Editor(), VK_RETURN);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Text(0, 2), "");
}

TEST_F(AuditTest, TheEqualButtonReportsAtOnceAndTheEllipsisButtonLater) {
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, LCES_EQUALBUTTON | LCES_DIALOGBUTTON, nullptr}});
  AppendRows(2);
  SetCell(1, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  Host().Clear();
  KeyDownMsg(editor, VK_F4);  // no message loop in between
  auto codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_EQUALCLICK), 1);
  ASSERT_FALSE(Host().notifications.empty());
  EXPECT_EQ(Host().notifications.back().row, 1);
  Host().Clear();
  KeyDownMsg(editor, VK_F3);
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_BUTTONCLICK), 0);
  lattice_test::TestHost::Pump();
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LCN_BUTTONCLICK), 1);
  EXPECT_EQ(Host().notifications.back().row, 1);
  EXPECT_EQ(Host().notifications.back().col, 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(AuditTest, TheEditorIsPaintedInTheCellsUnselectedColours) {
  Create(LCS_NUMBERS | LCS_ROWSELECT);
  Table(2);
  LATTICECOLORS colors = {RGB(1, 2, 3), RGB(250, 240, 230), RGB(90, 0, 0), RGB(0, 90, 0)};
  SetCell(1, 0);
  ASSERT_EQ(Send(grid, LCM_SETCOLCOLORS, LCSEL_CURRENT, Ptr(&colors)), 0);
  ASSERT_EQ(Begin(), 0);
  HDC dc = GetDC(Editor());
  const LRESULT brush = Send(grid, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), Ptr(Editor()));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(RGB(250, 240, 230)));
  EXPECT_EQ(GetBkColor(dc), static_cast<COLORREF>(RGB(1, 2, 3)));
  LOGBRUSH lb = {};
  ASSERT_NE(GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbColor, static_cast<COLORREF>(RGB(1, 2, 3)));
  // The message from another window gets the default answer, not the editor's brush.
  EXPECT_NE(Send(grid, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), Ptr(Host().hwnd())), brush);
  ReleaseDC(Editor(), dc);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
}

TEST_F(AuditTest, AParentThatEndsOrReopensTheEditFromItsNotifications) {
  struct Case {
    int code;
    WPARAM action;
    int32_t stored;  // column 0 of row 0 afterwards
    bool editing;
  } const cases[] = {
      {LCN_BEGINEDIT, LCEDIT_CANCEL, 1, false},
      {LCN_BEGINEDIT, LCEDIT_END, 1, false},
      {LCN_SAVEEDIT, LCEDIT_END, 66, false},
      {LCN_SAVEEDIT, LCEDIT_CANCEL, 66, false},
      {LCN_ENDEDIT, LCEDIT_BEGIN, 66, true},
      {LCN_CANCELEDIT, LCEDIT_BEGIN, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.action));
    Send(grid, LCM_DELETEALLROWS);
    Table(2);
    SetCell(0, 0);
    bool fired = false;
    Host().onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
      if (n.code == c.code && !fired) {
        fired = true;
        Send(grid, LCM_EDIT, c.action);
      }
      return 0;
    };
    Begin();
    if (Editing() && !fired) {
      SetWindowTextA(Editor(), "66");
      Send(grid, LCM_EDIT, c.code == LCN_CANCELEDIT ? LCEDIT_CANCEL : LCEDIT_END);
    }
    Host().onNotify = nullptr;
    EXPECT_TRUE(fired);
    EXPECT_EQ(Int32At(0, 0), c.stored);
    EXPECT_EQ(Editing(), c.editing);
    EXPECT_LE(ChildrenOfClass(grid, "lcedit").size(), 1u);
    EXPECT_EQ(Editor() != nullptr, c.editing);
    const auto codes = Codes();
    EXPECT_LE(std::count(codes.begin(), codes.end(), LCN_SAVEEDIT), 1);
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  }
}

TEST_F(AuditTest, AClickOnAnotherCellEndsTheEditOnlyWhenClicksEndEdits) {
  Table(3);
  for (bool ends : {false, true}) {
    SCOPED_TRACE(ends);
    const RECT other = CellRect(ends ? 0 : 2, 2);
    Send(grid, LCM_SETCLICKENDSEDIT, ends ? 1 : 0);
    SetCell(1, 0);
    ASSERT_EQ(Begin(), 0);
    SetWindowTextA(Editor(), ends ? "91" : "90");
    const LPARAM at = MAKELPARAM((other.left + other.right) / 2, (other.top + other.bottom) / 2);
    SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(grid, WM_LBUTTONUP, 0, at);
    // Without: the editor keeps the focus and the cell stays. With: the move stores the edit
    // into its own cell first.
    EXPECT_EQ(Send(grid, LCM_GETCURROW), ends ? 0 : 1);
    if (!ends) {
      EXPECT_TRUE(Editing());
      EXPECT_EQ(GetFocus(), Editor());
    }
    Send(grid, LCM_EDIT, LCEDIT_CANCEL);
    EXPECT_EQ(Int32At(1, 0), ends ? 91 : 2);
  }
  Send(grid, LCM_SETCLICKENDSEDIT, 0);
}

// ---- In a dialog, with the dialog manager and real keys

// A child dialog of the host (no second top-level window) with a default OK button and an edit
// control; it records the commands without a sender window (those the editor sends).
struct ChildDialog {
  HWND dlg = nullptr;
  std::vector<WPARAM> commands;

  static INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
      SetWindowLongPtrA(dlg, DWLP_USER, lp);
      return TRUE;
    }
    auto* self = reinterpret_cast<ChildDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
    if (msg == WM_COMMAND && lp == 0 && self != nullptr) {
      self->commands.push_back(LOWORD(wp));
      return TRUE;
    }
    return FALSE;
  }
  explicit ChildDialog(HWND parent) {
    alignas(4) static WORD tpl[256];
    std::memset(tpl, 0, sizeof tpl);
    WORD* p = tpl;
    auto dword = [&](DWORD v) {
      std::memcpy(p, &v, 4);
      p += 2;
    };
    auto align = [&]() {
      if ((reinterpret_cast<ULONG_PTR>(p) & 3) != 0) ++p;
    };
    auto item = [&](DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls) {
      align();
      dword(style | WS_CHILD | WS_VISIBLE | WS_TABSTOP);
      dword(0);
      *p++ = static_cast<WORD>(x);
      *p++ = static_cast<WORD>(y);
      *p++ = static_cast<WORD>(cx);
      *p++ = static_cast<WORD>(cy);
      *p++ = id;
      *p++ = 0xFFFF;
      *p++ = cls;
      *p++ = 0;  // no text
      *p++ = 0;  // no creation data
    };
    dword(DS_CONTROL | WS_CHILD | WS_VISIBLE);
    dword(0);
    *p++ = 2;  // items
    *p++ = 0;
    *p++ = 0;
    *p++ = 300;
    *p++ = 150;
    *p++ = 0;  // no menu
    *p++ = 0;  // default class
    *p++ = 0;  // no title
    item(BS_DEFPUSHBUTTON, 250, 5, 40, 14, IDOK, 0x0080);
    item(ES_AUTOHSCROLL, 250, 25, 40, 12, 90, 0x0081);
    dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<DLGTEMPLATE*>(tpl), parent, Proc,
                                     reinterpret_cast<LPARAM>(this));
  }
  ~ChildDialog() {
    if (IsWindow(dlg)) DestroyWindow(dlg);
  }
  // Runs the loop as a modeless dialog's application would, through IsDialogMessage.
  void Pump() {
    for (int i = 0; i < 6; ++i) {
      Sleep(10);
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (IsDialogMessageA(dlg, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
  }
};

TEST_F(AuditTest, InADialogTheEditorTakesTheKeysTheDialogWouldTake) {
  ChildDialog d(Host().hwnd());
  ASSERT_NE(d.dlg, nullptr);
  HWND g = CreateWindowExA(0, "MKLattice", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LCS_NUMBERS, 5, 5, 380, 200,
                           d.dlg, reinterpret_cast<HMENU>(101), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(g, nullptr);
  Send(g, LCM_SETCOLCOUNT, 2);
  Send(g, LCM_SETCOLTYPE, 0, LCT_INT4);
  Send(g, LCM_SETCOLSTYLE, 0, LCCS_EDIT);
  Send(g, LCM_SETCOLTYPE, 1, LCT_ZSTRING);
  Send(g, LCM_SETCOLLENGTH, 1, 12);
  Send(g, LCM_SETCOLSTYLE, 1, LCCS_EDIT);
  Send(g, LCM_SETCOLLIST, 1, Ptr("Red\tGreen"));
  for (int c = 0; c < 2; ++c) Send(g, LCM_SETCOLWIDTH, c, 100);
  Bytes row(512, 0);
  Send(g, LCM_SETCURSOR, 0, LC_APPENDROW);
  Send(g, LCM_INSERTROW, LCSEL_CURSOR, Ptr(row.data()));
  auto int0 = [&]() {
    int32_t v = -1;
    Send(g, LCM_SETCURSOR, 0, 0);
    Send(g, LCM_GETCELL, LCSEL_CURSOR, Ptr(&v));
    return v;
  };
  Foreground();
  Send(g, LCM_SETCURCELL, 0, 0);
  ASSERT_EQ(Send(g, LCM_EDIT, LCEDIT_BEGIN), 0);
  HWND editor = reinterpret_cast<HWND>(Send(g, LCM_GETEDITWND));
  ASSERT_EQ(GetFocus(), editor);
  // Enter presses the default button; the edit stays open with the typed text.
  SendKeys({'7', VK_RETURN}, false);
  d.Pump();
  EXPECT_EQ(d.commands, std::vector<WPARAM>{IDOK});
  EXPECT_EQ(Send(g, LCM_EDIT, LCEDIT_QUERY), 1);
  EXPECT_EQ(TextOf(editor), "7");
  // Tab goes on to the next control of the dialog; the edit stays open.
  SendKeys({VK_TAB}, false);
  d.Pump();
  EXPECT_EQ(GetFocus(), GetNextDlgTabItem(d.dlg, g, FALSE));
  EXPECT_EQ(Send(g, LCM_EDIT, LCEDIT_QUERY), 1);
  // Back in the editor, Escape tells the dialog IDCANCEL and discards the text.
  SetFocus(editor);
  d.commands.clear();
  SendKeys({VK_ESCAPE}, false);
  d.Pump();
  EXPECT_EQ(d.commands, std::vector<WPARAM>{IDCANCEL});
  EXPECT_EQ(Send(g, LCM_EDIT, LCEDIT_QUERY), 0);
  EXPECT_EQ(int0(), 0);
  // In the open list Enter presses the default button too.
  Send(g, LCM_SETCURCELL, 1, 0);
  ASSERT_EQ(Send(g, LCM_EDIT, LCEDIT_BEGIN), 0);
  HWND list = reinterpret_cast<HWND>(Send(g, LCM_GETEDITLIST));
  Send(reinterpret_cast<HWND>(Send(g, LCM_GETEDITWND)), LCEM_BUTTON, 0);
  d.Pump();
  ASSERT_TRUE(IsWindowVisible(list));
  d.commands.clear();
  SetFocus(list);
  SendKeys({VK_RETURN}, false);
  d.Pump();
  EXPECT_EQ(d.commands, std::vector<WPARAM>{IDOK});
  EXPECT_EQ(Send(g, LCM_EDIT, LCEDIT_QUERY), 1);
  Send(g, LCM_EDIT, LCEDIT_CANCEL);
  DestroyWindow(g);
}

// ---- The drop-down editor

TEST_F(AuditTest, TheDropDownEditor) {
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "Red\tGreen\tBlue"},
           {LCT_ZSTRING, 16, nullptr, 0, 0, "Red\tGreen\tBlue"},
           {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "one\ttwo"}});
  Bytes row(64, 0);
  std::memcpy(row.data() + 32, "zzz", 3);
  AppendRow(row);
  AppendRows(1);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  HWND list = reinterpret_cast<HWND>(Send(grid, LCM_GETEDITLIST));
  ASSERT_NE(list, nullptr);
  // New text is selected whole.
  SetWindowTextA(editor, "Violet");
  EXPECT_EQ(Send(editor, EM_GETSEL), MAKELONG(0, 6));
  // The list: a bordered popup (its scroll bar shows when the items need it), as wide as the
  // editor plus a scroll bar plus 12, four lines of the editor's font high (the list box keeps
  // whole items of them), in the editor's font.
  const DWORD style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE));
  EXPECT_EQ(style & (WS_POPUP | WS_BORDER), static_cast<DWORD>(WS_POPUP | WS_BORDER));
  EXPECT_EQ(Send(list, WM_GETFONT), Send(editor, WM_GETFONT));
  RECT er, lr;
  GetWindowRect(editor, &er);
  GetWindowRect(list, &lr);
  EXPECT_EQ(lr.right - lr.left, er.right - er.left + GetSystemMetrics(SM_CXVSCROLL) + 12);
  HDC dc = GetDC(editor);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(Send(editor, WM_GETFONT)));
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(editor, dc);
  const int line = tm.tmHeight + tm.tmExternalLeading;
  EXPECT_LE(lr.bottom - lr.top, 4 * line);
  EXPECT_GT(lr.bottom - lr.top, 3 * line);
  // F6 closes an open list before it moves on.
  HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 620, 70, 60, 20, Host().hwnd(),
                               reinterpret_cast<HMENU>(83), GetModuleHandleA(nullptr), nullptr);
  Send(editor, LCEM_BUTTON, 0);
  ASSERT_TRUE(IsWindowVisible(list));
  Host().Clear();
  KeyDownMsg(editor, VK_F6);
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(GetFocus(), other);
  auto codes = Codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), LCN_LISTCLOSED), codes.end());
  DestroyWindow(other);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);

  // The edit keys in the list (which has the keys while it is open): another cancel key
  // cancels, another accept key stores.
  Send(grid, LCM_SETEDITKEY, LCEDITKEY_CANCEL, VK_F9);
  Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, VK_F8);
  SetCell(1, 0);
  for (WPARAM key : {WPARAM{VK_F9}, WPARAM{VK_F8}}) {
    ASSERT_EQ(Begin(), 0);
    list = reinterpret_cast<HWND>(Send(grid, LCM_GETEDITLIST));
    KeyDownMsg(list, VK_DOWN);
    KeyDownMsg(list, key);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Text(1, 0), key == VK_F8 ? "Green" : "");
  }
  Send(grid, LCM_RESET);
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "Red\tGreen\tBlue"},
           {LCT_ZSTRING, 16, nullptr, 0, 0, "Red\tGreen\tBlue"},
           {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, "one\ttwo"}});
  AppendRow(row);

  // Without LCS_EDIT a column with neither flag only picks; the multi-line style does not keep
  // Enter from accepting.
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  TypeChars(Editor(), "g");
  EXPECT_EQ(TextOf(Editor()), "Green");
  KeyDownMsg(Editor(), VK_RETURN);
  EXPECT_EQ(Text(0, 1), "Green");
  // An item list clicked below its items, with no item chosen, stores the cell's own text.
  SetCell(0, 2);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(TextOf(Editor()), "zzz");
  list = reinterpret_cast<HWND>(Send(grid, LCM_GETEDITLIST));
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
  RECT item;
  Send(list, LB_GETITEMRECT, 1, Ptr(&item));
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, item.bottom + 2));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, item.bottom + 2));
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Text(0, 2), "zzz");
  // The plain editor has no list.
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_EDIT, 0, nullptr}});
  AppendRows(1);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(Send(grid, LCM_GETEDITLIST), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  EXPECT_EQ(Send(grid, LCM_GETEDITLIST), 0);
}

TEST_F(AuditTest, PickOnlyKeysWalkTheItemsAndEnterAlwaysAccepts) {
  Columns({{LCT_ZSTRING, 16, nullptr, LCCS_PROTECT, 0, "Red\tGreen\tBlue\tGrey"},
           {LCT_ZSTRING, 16, nullptr, LCCS_EDIT, ES_MULTILINE | ES_WANTRETURN, "Red\tGreen"}});
  AppendRows(1);
  SetCell(0, 0);
  ASSERT_EQ(Begin(), 0);
  HWND editor = Editor();
  struct Step {
    UINT msg;
    WPARAM key;
    const char* text;
  } const steps[] = {
      {WM_KEYDOWN, VK_END, "Grey"},   {WM_KEYDOWN, VK_HOME, "Red"},   {WM_KEYDOWN, VK_DOWN, "Green"},
      {WM_KEYDOWN, VK_RIGHT, "Blue"}, {WM_KEYDOWN, VK_LEFT, "Green"}, {WM_KEYDOWN, VK_DELETE, "Green"},
  };
  for (const Step& st : steps) {
    SendMessageA(editor, st.msg, st.key, 1);
    EXPECT_EQ(TextOf(editor), st.text) << st.key;
  }
  KeyDownMsg(editor, VK_RETURN);
  EXPECT_EQ(Text(0, 0), "Green");
  // A drop-down editor with ES_WANTRETURN still accepts with Enter.
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  SetWindowTextA(Editor(), "Red");
  KeyDownMsg(Editor(), VK_RETURN);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Text(0, 1), "Red");
}

TEST_F(AuditTest, TheWindowStyleMakesColumnsEditable) {
  Create(LCS_NUMBERS | LCS_EDIT);
  Columns({{LCT_ZSTRING, 16, nullptr, 0, 0, nullptr},
           {LCT_ZSTRING, 16, nullptr, 0, 0, "Red\tGreen"},
           {LCT_ZSTRING, 16, nullptr, LCCS_PROTECT, 0, nullptr}});
  AppendRows(1);
  SetCell(0, 0);
  EXPECT_EQ(Begin(), 0);
  Send(grid, LCM_EDIT, LCEDIT_CANCEL);
  SetCell(0, 1);
  ASSERT_EQ(Begin(), 0);
  TypeChars(Editor(), "Gx");  // free typing
  EXPECT_EQ(TextOf(Editor()), "Gx");
  Send(grid, LCM_EDIT, LCEDIT_END);
  EXPECT_EQ(Text(0, 1), "Gx");
  SetCell(0, 2);
  EXPECT_EQ(Begin(), LCERR_FAIL);
  // A current column hidden afterwards opens nothing, even with list items.
  for (int c : {0, 1}) {
    SetCell(0, c);
    Send(grid, LCM_SETCOLSTYLE, c, LCCS_EDIT | LCCS_HIDDEN);
    if (Send(grid, LCM_GETCURCOL) != c) continue;  // the grid moved off the hidden column
    EXPECT_EQ(Begin(), LCERR_FAIL) << c;
    EXPECT_EQ(GetWindow(grid, GW_CHILD), nullptr);
  }
}

}  // namespace
}  // namespace editing_test
