// Real input: keys and mouse through SendInput into a visible grid in the foreground window, so
// that they travel the system's input queue, key state and capture like a user's; and a dialog
// for the end-to-end test through the X server (tests/win32/xdotool_e2e.sh starts this program
// as "--child xdotool_dialog" and types and clicks into it with xdotool).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "interaction_fixture.h"
#include "lattice.h"

namespace {

using lattice_test::InteractionGrid;
using lattice_test::PumpFor;

// Pumps until the condition holds or about two seconds passed.
template <typename F>
bool PumpUntil(F done) {
  for (int i = 0; i < 200 && !done(); ++i) PumpFor(10);
  return done();
}

void SendKey(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

void TapKey(WORD vk) {
  SendKey(vk, false);
  SendKey(vk, true);
}

// Absolute mouse input at a point of the grid's client area, with the given button flags.
void MouseAt(HWND window, int x, int y, DWORD buttons = 0) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = (p.x * 65536 + w / 2) / w;
  in.mi.dy = (p.y * 65536 + h / 2) / h;
  in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | buttons;
  SendInput(1, &in, sizeof in);
}

struct ForegroundGrid : InteractionGrid {
  ForegroundGrid(DWORD style, int cols, int rows, int w = 400, int h = 300)
      : InteractionGrid(style, cols, rows, w, h) {
    SetForegroundWindow(host.hwnd());
    SetActiveWindow(host.hwnd());
    SetFocus(hwnd);
    UpdateWindow(hwnd);
    PumpFor(50);
  }
};

TEST(RealInput, KeysMoveTheCurrentCellAndShiftSelects) {
  ForegroundGrid g(LCS_ROWNUMBERS | LCS_MULTIROW, 4, 40);
  ASSERT_EQ(GetForegroundWindow(), g.host.hwnd());
  ASSERT_EQ(GetFocus(), g.hwnd);
  g.SetCell(2, 1);
  TapKey(VK_DOWN);
  TapKey(VK_RIGHT);
  EXPECT_TRUE(PumpUntil([&] { return g.CurRow() == 3 && g.CurCol() == 2; }))
      << g.CurRow() << "," << g.CurCol();
  g(LCM_SELECTROW, 1, 3);
  SendKey(VK_SHIFT, false);
  TapKey(VK_DOWN);
  TapKey(VK_DOWN);
  SendKey(VK_SHIFT, true);
  EXPECT_TRUE(PumpUntil([&] { return g.CurRow() == 5; }));
  EXPECT_EQ(g.SelectedRows(), (std::set<int>{3, 4, 5})) << "Shift came through the key state";
  const long V = static_cast<long>(g(LCM_GETVISROWCOUNT));
  TapKey(VK_NEXT);
  EXPECT_TRUE(PumpUntil([&] { return g.TopRow() > 0; }));
  EXPECT_GE(g.CurRow(), V - 1);
}

TEST(RealInput, ClicksAndDragsThroughTheInputQueue) {
  ForegroundGrid g(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_MULTIROW | LCS_RESIZE, 4, 100, 400, 200);
  const POINT cell = g.Centre(3, 2);
  MouseAt(g.hwnd, cell.x, cell.y);
  MouseAt(g.hwnd, cell.x, cell.y, MOUSEEVENTF_LEFTDOWN);
  MouseAt(g.hwnd, cell.x, cell.y, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(PumpUntil([&] { return g.CurRow() == 3 && g.CurCol() == 2; }))
      << g.CurRow() << "," << g.CurCol();

  // A drag from a label down past the window's bottom: it scrolls while the pointer is out
  // there, and stops with the release, which gives the capture back.
  const POINT label = g.Centre(1, LC_LABELCOL);
  RECT client;
  GetClientRect(g.hwnd, &client);
  MouseAt(g.hwnd, label.x, label.y);
  MouseAt(g.hwnd, label.x, label.y, MOUSEEVENTF_LEFTDOWN);
  EXPECT_TRUE(PumpUntil([&] { return GetCapture() == g.hwnd; }));
  MouseAt(g.hwnd, label.x, client.bottom + 30);
  EXPECT_TRUE(PumpUntil([&] { return g.TopRow() >= 3; })) << "top row " << g.TopRow();
  MouseAt(g.hwnd, label.x, client.bottom + 30, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }));
  const long top = g.TopRow();
  PumpFor(200);
  EXPECT_EQ(g.TopRow(), top) << "the scrolling stopped";
  EXPECT_TRUE(g.SelectedRows().count(1) && g.SelectedRows().count(top + 2)) << "rows 1 on were swept";

  // A border drag: the width the metric message reads back.
  g(LCM_SETTOPROW, 0, 0);
  const RECT c1 = g.Cell(2, 1);
  const int y = (c1.top + c1.bottom) / 2;
  const int bx = LOWORD(GetDialogBaseUnits());
  const int pixels = c1.right - c1.left + 1 + 21;
  HCURSOR resize = LoadCursorA(GetModuleHandleA("lattice.dll"), "ColResizeCursor");
  MouseAt(g.hwnd, c1.right - 20, y);
  PumpFor(30);
  EXPECT_NE(GetCursor(), resize);
  MouseAt(g.hwnd, c1.right, y);
  PumpFor(30);
  EXPECT_EQ(GetCursor(), resize) << "over the border, before any press";
  MouseAt(g.hwnd, c1.right, y, MOUSEEVENTF_LEFTDOWN);
  PumpFor(50);
  EXPECT_EQ(GetCursor(), resize);
  MouseAt(g.hwnd, c1.right + 21, y);
  MouseAt(g.hwnd, c1.right + 21, y, MOUSEEVENTF_LEFTUP);
  const long expect = pixels * 4 / bx * bx / 4 * 4 / bx;
  EXPECT_TRUE(PumpUntil([&] { return g(LCM_GETCOLWIDTH, 1) == expect; })) << g(LCM_GETCOLWIDTH, 1);
  EXPECT_EQ(GetCapture(), nullptr);
  RECT clip;
  GetClipCursor(&clip);
  EXPECT_GE(clip.right - clip.left, GetSystemMetrics(SM_CXSCREEN) - 1) << "the cursor is free again";
}

// Ctrl+C, Ctrl+V and Ctrl+X typed on the focused grid: the keys and the Ctrl state come through
// the input queue (the character the system makes of Ctrl+V opens no editor).
TEST(RealInput, ClipboardKeysThroughTheInputQueue) {
  ForegroundGrid g(LCS_ROWNUMBERS | LCS_MULTIROW | LCS_EDIT, 3, 6);
  ASSERT_EQ(GetFocus(), g.hwnd);
  const auto clipText = [&] {
    std::string text = "<none>";
    if (!OpenClipboard(g.host.hwnd())) return std::string("<not opened>");
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
  };
  const auto ctrlKey = [](WORD vk) {
    SendKey(VK_CONTROL, false);
    TapKey(vk);
    SendKey(VK_CONTROL, true);
  };
  if (OpenClipboard(g.host.hwnd())) {
    EmptyClipboard();
    CloseClipboard();
  }
  g(LCM_SELECTROW, 1, 1);
  ctrlKey('C');
  EXPECT_TRUE(PumpUntil([&] { return clipText() == "2\a0\a0\a\f"; })) << clipText();
  g.SetCell(4, 0);
  ctrlKey('V');
  EXPECT_TRUE(PumpUntil([&] { return g.CellValue(4, 0) == 2; })) << g.CellValue(4, 0);
  EXPECT_EQ(g(LCM_EDIT, LCEDIT_QUERY), 0) << "no editor opened by the keys";
  ctrlKey('X');
  EXPECT_TRUE(PumpUntil([&] { return g.CellValue(1, 0) == 0; })) << "the selected row is cut";
  EXPECT_EQ(g.CellValue(4, 0), 2);
  lattice_test::SetMods(lattice_test::kNone);
}

// The dialog of the end-to-end test: a grid and a button in a modeless dialog run by the dialog
// manager. Prints "ready X Y" with the screen point of cell (2, 1), then waits for a click there,
// Down and Tab: the current cell (3, 1) and the focus on the button.
#pragma pack(push, 2)
struct DialogTemplate {
  DLGTEMPLATE dlg;
  WORD menu, cls, title;
  DLGITEMTEMPLATE grid;
  WCHAR gridClass[10];
  WORD gridTitle, gridData;
  WORD pad2;
  DLGITEMTEMPLATE button;
  WORD buttonClass[2];
  WCHAR buttonTitle[3];
  WORD buttonData;
};
#pragma pack(pop)

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

LATTICE_CHILD_MODE(xdotool_dialog) {
  (void)arg;
  LatticeLoadLib();  // the classes are registered when the library loads
  alignas(4) DialogTemplate t = {};
  t.dlg.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
  t.dlg.cdit = 2;
  t.dlg.x = 10;
  t.dlg.y = 10;
  t.dlg.cx = 260;
  t.dlg.cy = 160;
  t.grid.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LCS_NUMBERS | LCS_ROWNUMBERS;
  t.grid.x = 5;
  t.grid.y = 5;
  t.grid.cx = 200;
  t.grid.cy = 120;
  t.grid.id = 100;
  const wchar_t* cls = L"MKLattice";
  for (int i = 0; i < 9; ++i) t.gridClass[i] = cls[i];
  t.button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  t.button.x = 210;
  t.button.y = 5;
  t.button.cx = 40;
  t.button.cy = 14;
  t.button.id = 7;
  t.buttonClass[0] = 0xFFFF;
  t.buttonClass[1] = 0x0080;
  t.buttonTitle[0] = L'O';
  t.buttonTitle[1] = L'K';
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &t.dlg, nullptr, DialogProc, 0);
  if (dialog == nullptr) {
    std::printf("no dialog (error %lu)\n", GetLastError());
    return 2;
  }
  HWND grid = GetDlgItem(dialog, 100);
  HWND button = GetDlgItem(dialog, 7);
  SendMessageA(grid, LCM_SETCOLCOUNT, 3, 0);
  for (int c = 0; c < 3; ++c) {
    SendMessageA(grid, LCM_SETCOLTYPE, c, LCT_INT4);
    SendMessageA(grid, LCM_SETCOLWIDTH, c, 30);
  }
  for (int r = 0; r < 10; ++r) {
    int32_t data[3] = {r + 1, 0, 0};
    SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(data));
  }
  SetForegroundWindow(dialog);
  SetFocus(button);
  UpdateWindow(dialog);
  RECT cell = {};
  SendMessageA(grid, LCM_SETCURSOR, 1, 2);
  SendMessageA(grid, LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&cell));
  POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(grid, &p);
  // Settle before the other side starts typing.
  for (int i = 0; i < 30; ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageA(dialog, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
    Sleep(10);
  }
  std::printf("ready %ld %ld\n", p.x, p.y);
  std::fflush(stdout);
  bool clicked = false, moved = false, tabbed = false;
  const DWORD end = GetTickCount() + 20000;
  while (static_cast<LONG>(end - GetTickCount()) > 0 && !tabbed) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageA(dialog, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
    const LRESULT row = SendMessageA(grid, LCM_GETCURROW, 0, 0);
    const LRESULT col = SendMessageA(grid, LCM_GETCURCOL, 0, 0);
    if (!clicked && row == 2 && col == 1 && GetFocus() == grid) {
      clicked = true;
      std::printf("clicked\n");
      std::fflush(stdout);
    }
    if (clicked && !moved && row == 3) {
      moved = true;
      std::printf("moved\n");
      std::fflush(stdout);
    }
    if (moved && GetFocus() == button) tabbed = true;
    Sleep(10);
  }
  std::printf("%s\n", tabbed ? "tabbed" : "timed out");
  std::fflush(stdout);
  DestroyWindow(dialog);
  return tabbed ? 0 : 1;
}

}  // namespace
