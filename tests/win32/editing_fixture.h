// Shared set-up of the in-cell editing tests: one host window for the whole program, a grid with
// typed columns made through messages, rows read back as bytes, the open editor found among the
// grid's children, and keys typed by messages or by real input (SendInput).
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace editing_test {
using lattice_test::Send;
using lattice_test::Ptr;

using Bytes = std::vector<uint8_t>;

inline lattice_test::TestHost& Host() { return lattice_test::ProgramHost(); }

struct ColumnDef {
  int type;
  int length;  // where the type does not fix one
  const char* picture;
  unsigned style;  // LCCS_
  unsigned editStyle;
  const char* list;
};

// The grid's child windows of a class (the editor is the grid's only child while editing).
inline std::vector<HWND> ChildrenOfClass(HWND parent, const char* cls) {
  std::vector<HWND> found;
  for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    if (lstrcmpiA(name, cls) == 0) found.push_back(w);
  }
  return found;
}

inline std::string ClassOf(HWND w) {
  char name[64] = {};
  GetClassNameA(w, name, sizeof name);
  return name;
}

inline std::string TextOf(HWND w) {
  char text[1100] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// Posts a key down/char/up sequence for a virtual key to a window, as the message loop would
// deliver it, and pumps.
inline void KeyDownMsg(HWND w, WPARAM vk) {
  SendMessageA(w, WM_KEYDOWN, vk, 1);
  SendMessageA(w, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}
inline void TypeChars(HWND w, const char* text) {
  for (const char* p = text; *p; ++p) SendMessageA(w, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

// Real keyboard input into the focused window: the keys travel the thread's input queue.
inline void SendKeys(const std::vector<WORD>& vks, bool pump = true) {
  std::vector<INPUT> in;
  for (WORD vk : vks) {
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = vk;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(down);
    in.push_back(up);
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  if (pump) {
    for (int i = 0; i < 5; ++i) {
      Sleep(10);
      lattice_test::TestHost::Pump();
    }
  }
}
inline void SendText(const char* text) {
  std::vector<WORD> vks;
  for (const char* p = text; *p; ++p) {
    const SHORT scan = VkKeyScanA(*p);
    vks.push_back(static_cast<WORD>(scan & 0xFF));
  }
  SendKeys(vks);
}

// A real mouse click at a point of a window's client area.
inline void ClickAt(HWND w, int x, int y, bool pump = true) {
  POINT pt{x, y};
  ClientToScreen(w, &pt);
  SetCursorPos(pt.x, pt.y);
  INPUT in[2] = {};
  in[0].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].type = INPUT_MOUSE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
  if (pump) {
    for (int i = 0; i < 5; ++i) {
      Sleep(10);
      lattice_test::TestHost::Pump();
    }
  }
}

class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override { Create(LCS_NUMBERS | LCS_ROWNUMBERS | LCS_HGRID | LCS_VGRID | WS_VSCROLL); }
  void TearDown() override {
    Host().onNotify = nullptr;
    Host().onMessage = nullptr;
    if (IsWindow(grid)) DestroyWindow(grid);
    lattice_test::TestHost::Pump();
    Host().Clear();
  }
  void Create(DWORD style) {
    if (IsWindow(grid)) DestroyWindow(grid);
    grid = Host().CreateGrid(style | WS_TABSTOP, 100, 10, 10, 600, 300);
    Host().Clear();
  }

  void Columns(const std::vector<ColumnDef>& defs) {
    if (Send(grid, LCM_GETCOLCOUNT) > 0) Send(grid, LCM_RESET);
    ASSERT_EQ(Send(grid, LCM_SETCOLCOUNT, defs.size()), 0);
    for (size_t c = 0; c < defs.size(); ++c) {
      const ColumnDef& d = defs[c];
      ASSERT_EQ(Send(grid, LCM_SETCOLTYPE, c, d.type), 0);
      if (Send(grid, LCM_GETCOLLENGTH, c) == 0) {
        ASSERT_EQ(Send(grid, LCM_SETCOLLENGTH, c, d.length), 0);
      }
      if (d.picture != nullptr) {
        ASSERT_EQ(Send(grid, LCM_SETCOLPICTURE, c, Ptr(d.picture)), 0);
      }
      ASSERT_EQ(Send(grid, LCM_SETCOLSTYLE, c, d.style), 0);
      Send(grid, LCM_SETCOLEDITSTYLE, c, d.editStyle);
      if (d.list != nullptr) {
        ASSERT_EQ(Send(grid, LCM_SETCOLLIST, c, Ptr(d.list)), 0);
      }
      Send(grid, LCM_SETCOLWIDTH, c, 120);
    }
    Host().Clear();
  }
  int DataLength() {
    const int last = static_cast<int>(Send(grid, LCM_GETCOLCOUNT)) - 1;
    return static_cast<int>(Send(grid, LCM_GETCOLOFFSET, last) + Send(grid, LCM_GETCOLLENGTH, last));
  }
  LRESULT AppendRow(const Bytes& data) {
    Bytes padded = data;
    padded.resize(512, 0);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    return Send(grid, LCM_INSERTROW, LCSEL_CURSOR, Ptr(padded.data()));
  }
  void AppendRows(int n) {
    for (int i = 0; i < n; ++i) AppendRow(Bytes{});
    Host().Clear();
  }
  Bytes Row(int r) {
    Bytes out(512, 0);
    Send(grid, LCM_SETCURSOR, 0, r);
    EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_CURSOR, Ptr(out.data())), 0) << "row " << r;
    return out;
  }
  // The field of column c in row r.
  Bytes Field(int r, int c) {
    const Bytes row = Row(r);
    const int off = static_cast<int>(Send(grid, LCM_GETCOLOFFSET, c));
    const int len = static_cast<int>(Send(grid, LCM_GETCOLLENGTH, c));
    // The row read back holds the data part: offsets count from the record start (4-byte prefix).
    const int start = off - 4;
    return Bytes(row.begin() + start, row.begin() + start + len);
  }
  int32_t Int32At(int r, int c) {
    const Bytes f = Field(r, c);
    int32_t v = 0;
    std::memcpy(&v, f.data(), std::min<size_t>(4, f.size()));
    return v;
  }
  void SetCell(int r, int c) { ASSERT_EQ(Send(grid, LCM_SETCURCELL, c, r), 0); }
  LRESULT Begin() { return Send(grid, LCM_EDIT, LCEDIT_BEGIN); }
  HWND Editor() { return reinterpret_cast<HWND>(Send(grid, LCM_GETEDITWND)); }
  bool Editing() { return Send(grid, LCM_EDIT, LCEDIT_QUERY) == 1; }
  RECT CellRect(int r, int c) {
    RECT rc = {};
    Send(grid, LCM_SETCURSOR, c, r);
    Send(grid, LCM_GETCELLRECT, LCSEL_CURSOR, Ptr(&rc));
    return rc;
  }
  // Puts the host in front so that real input reaches the focused editor.
  void Foreground() {
    SetForegroundWindow(Host().hwnd());
    SetActiveWindow(Host().hwnd());
    lattice_test::TestHost::Pump();
  }
  // Codes of the grid's own notifications (the host also hears other controls).
  // Clicks the middle of a cell with real input; true when that opened its editor.
  bool ClickOpensEditor(int r, int c) {
    Foreground();
    RECT rc = CellRect(r, c);
    ClickAt(grid, (rc.left + rc.right) / 2 - 20, (rc.top + rc.bottom) / 2);
    return Editing();
  }
  // Presses and releases the left button at grid points by real input (release elsewhere when
  // upAt differs).
  void PressAt(POINT downAt, POINT upAt) {
    POINT a = downAt, b = upAt;
    ClientToScreen(grid, &a);
    ClientToScreen(grid, &b);
    SetCursorPos(a.x, a.y);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &in, sizeof in);
    PumpInput();
    SetCursorPos(b.x, b.y);
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    PumpInput();
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
    PumpInput();
  }
  static void PumpInput() {
    for (int i = 0; i < 5; ++i) {
      Sleep(10);
      lattice_test::TestHost::Pump();
    }
  }
  std::vector<int> Codes() {
    std::vector<int> codes;
    for (const auto& n : Host().notifications)
      if (n.control == grid || grid == nullptr) codes.push_back(n.code);
    return codes;
  }

  HWND grid = nullptr;
};

}  // namespace editing_test
