// A grid for the keyboard and mouse tests: integer columns and numbered rows in a visible host,
// keys sent with the modifier state set through SetKeyboardState, clicks and drags sent at
// client points taken from LCM_GETCELLRECT, and the notifications the parent saw.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace lattice_test {

enum Mods : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

inline void SetMods(unsigned mods) {
  BYTE state[256];
  GetKeyboardState(state);
  const BYTE shift = (mods & kShift) ? 0x80 : 0;
  const BYTE ctrl = (mods & kCtrl) ? 0x80 : 0;
  const BYTE alt = (mods & kAlt) ? 0x80 : 0;
  state[VK_SHIFT] = state[VK_LSHIFT] = shift;
  state[VK_CONTROL] = state[VK_LCONTROL] = ctrl;
  state[VK_MENU] = state[VK_LMENU] = alt;
  state[VK_RSHIFT] = state[VK_RCONTROL] = state[VK_RMENU] = 0;
  SetKeyboardState(state);
}

// Pumps the thread's messages for about `ms` milliseconds (timers included).
inline void PumpFor(int ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(5);
  }
}

// One host window for the whole test program: mapping a top-level window costs seconds under
// Wine without a window manager.
inline TestHost& SharedHost() {
  static TestHost* host = new TestHost(700, 500);
  return *host;
}

struct InteractionGrid {
  TestHost& host = SharedHost();
  HWND hwnd = nullptr;
  std::vector<Notification> seen;
  // The parent's answer to a notification (through LCM_SETNOTIFYRESULT when nonzero).
  std::function<LRESULT(const Notification&)> answer;

  InteractionGrid(DWORD style, int cols, int rows, int w = 400, int h = 300) {
    hwnd = host.CreateGrid(WS_CHILD | WS_VISIBLE | style, 100, 0, 0, w, h);
    if (cols > 0) {
      EXPECT_EQ(Send(LCM_SETCOLCOUNT, cols), 0);
      for (int c = 0; c < cols; ++c) {
        EXPECT_EQ(Send(LCM_SETCOLTYPE, c, LCT_INT4), 0);
        EXPECT_EQ(Send(LCM_SETCOLWIDTH, c, 60), 0);
      }
    }
    AddRows(rows);
    host.onNotify = [this](const Notification& n) -> LRESULT {
      seen.push_back(n);
      const LRESULT a = answer ? answer(n) : 0;
      if (a != 0) SendMessageA(n.control, LCM_SETNOTIFYRESULT, 0, a);
      return 0;
    };
    SetMods(kNone);
    Clear();
  }
  ~InteractionGrid() {
    host.onNotify = nullptr;
    host.onMessage = nullptr;
    if (GetCapture() != nullptr) ReleaseCapture();
    SetMods(kNone);
    DestroyWindow(hwnd);
  }
  InteractionGrid(const InteractionGrid&) = delete;
  InteractionGrid& operator=(const InteractionGrid&) = delete;

  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return SendMessageA(hwnd, msg, w, l); }
  LRESULT operator()(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return Send(msg, w, l); }

  // Rows whose first column holds their number + 1 (so no row is blank).
  void AddRows(int n) {
    const int first = static_cast<int>(Send(LCM_GETROWCOUNT));
    for (int r = 0; r < n; ++r) {
      int32_t data[64] = {};
      data[0] = first + r + 1;
      EXPECT_EQ(Send(LCM_SETCURSOR, 0, LC_APPENDROW), 0);
      EXPECT_GE(Send(LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(data)), 0);
    }
  }
  void Clear() {
    seen.clear();
    host.Clear();
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Notification& n : seen) codes.push_back(n.code);
    return codes;
  }
  bool Saw(int code) const {
    for (const Notification& n : seen) {
      if (n.code == code) return true;
    }
    return false;
  }

  // A key press with the modifiers held: WM_KEYDOWN (and WM_KEYUP when asked). Answers the
  // key-down's result.
  LRESULT Key(UINT vk, unsigned mods = kNone, bool up = false) {
    SetMods(mods);
    const LRESULT r = Send(WM_KEYDOWN, vk, 1);
    if (up) Send(WM_KEYUP, vk, 0xC0000001);
    SetMods(kNone);
    return r;
  }

  long CurRow() const { return static_cast<long>(Send(LCM_GETCURROW)); }
  long CurCol() const { return static_cast<long>(Send(LCM_GETCURCOL)); }
  long TopRow() const { return static_cast<long>(Send(LCM_GETTOPROW)); }
  long LeftCol() const { return static_cast<long>(Send(LCM_GETLEFTCOL)); }
  void SetCell(long row, long col) { EXPECT_EQ(Send(LCM_SETCURCELL, col, row), 0); }

  // The client rectangle of a cell (row -4 heading, col LC_LABELCOL the labels).
  RECT Cell(long row, long col) const {
    RECT r = {};
    SendMessageA(hwnd, LCM_SETCURSOR, col, row);
    EXPECT_EQ(Send(LCM_GETCELLRECT, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&r)), 0)
        << "cell " << row << "," << col;
    return r;
  }
  POINT Centre(long row, long col) const {
    const RECT r = Cell(row, col);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  static LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
  void Down(int x, int y, WPARAM keys = MK_LBUTTON) { Send(WM_LBUTTONDOWN, keys, At(x, y)); }
  void Move(int x, int y, WPARAM keys = MK_LBUTTON) { Send(WM_MOUSEMOVE, keys, At(x, y)); }
  void Up(int x, int y) { Send(WM_LBUTTONUP, 0, At(x, y)); }
  void Click(int x, int y, WPARAM keys = 0) {
    Down(x, y, keys | MK_LBUTTON);
    Up(x, y);
  }
  void ClickCell(long row, long col, WPARAM keys = 0) {
    const POINT p = Centre(row, col);
    Click(p.x, p.y, keys);
  }

  std::set<int> SelectedRows() const {
    std::set<int> rows;
    const int n = static_cast<int>(Send(LCM_GETROWCOUNT));
    for (int r = 0; r < n; ++r) {
      if (Send(LCM_ISROWSELECTED, 0, r) == 1) rows.insert(r);
    }
    return rows;
  }
  std::set<int> SelectedCols() const {
    std::set<int> cols;
    const int n = static_cast<int>(Send(LCM_GETCOLCOUNT));
    for (int c = 0; c < n; ++c) {
      if (Send(LCM_ISCOLSELECTED, c) == 1) cols.insert(c);
    }
    return cols;
  }
  int32_t CellValue(long row, long col) const {
    int32_t v = 0;
    SendMessageA(hwnd, LCM_SETCURSOR, col, row);
    Send(LCM_GETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&v));
    return v;
  }
  // In-cell editing is present in this build (LCM_EDIT is a known message).
};

}  // namespace lattice_test
