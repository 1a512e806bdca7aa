// The dispatcher's number ranges and the control-level messages: styles, null text, extended
// style, click-ends-edit, design mode, edit keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/test_host.h"
#include "lattice.h"

namespace {
using lattice_test::Send;

using lattice_test::TestHost;

// Each test here makes its own host and grid and destroys the grid before the host leaves scope.
// The loops use EXPECT and print the offset from LCM_BASE, so one wrong number does not hide the
// others.
TEST(FrameDispatch, NumberRanges) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  // Unused numbers inside the ranges answer LCERR_BADMESSAGE...
  for (int n : {31, 76, 77, 78, 79, 80, 86, 107, 108, 109, 110, 111, 112, 252}) {
    EXPECT_EQ(Send(grid, LCM_BASE + n), LCERR_BADMESSAGE) << n;
  }
  // ...numbers outside them go to the default window procedure.
  for (int n : {-1, 178, 179, 200, 249, 265, 300}) {
    // 0 is what DefWindowProc returns for a message it does not process, and it is also the
    // success answer of the handled messages below.
    EXPECT_EQ(Send(grid, LCM_BASE + n), 0) << n;
  }
  // The edges of the ranges are handled.
  EXPECT_EQ(Send(grid, LCM_BASE + 0), 0);                 // LCM_RESET
  // Design mode goes first and run mode second, so run mode is the last one asked for before the
  // remaining message.
  EXPECT_EQ(Send(grid, LCM_BASE + 264), 0);               // LCM_SETDESIGNMODE
  EXPECT_EQ(Send(grid, LCM_BASE + 263), 0);               // LCM_SETRUNMODE
  EXPECT_EQ(Send(grid, LCM_NOOP, 123, 456), 0);
  DestroyWindow(grid);
}

// `in` goes to window creation, `out` is the exact low word expected back, and `what` labels a
// failure.
struct StyleCase {
  const char* what;
  DWORD in;
  DWORD out;
};

// `out` lists the whole low word, so a bit left over fails a case just as a missing one does. For
// example, LCS_DROPDOWN | LCS_HGRID lacks LCS_ROWSELECT and must come back as LCS_HGRID alone.
const StyleCase kCreateStyles[] = {
    {"multirow clears rowselect", LCS_MULTIROW | LCS_ROWSELECT, LCS_MULTIROW},
    {"virtual clears multirow and large", LCS_VIRTUALMEM | LCS_MULTIROW | LCS_LARGEDATA,
     LCS_VIRTUALMEM},
    {"dropdown needs rowselect", LCS_DROPDOWN | LCS_HGRID, LCS_HGRID},
    {"multirow edit gains buttons", LCS_MULTIROW | LCS_EDIT, LCS_MULTIROW | LCS_EDIT | LCS_ROWBUTTONS},
    {"multicol edit gains numbers", LCS_MULTICOL | LCS_EDIT, LCS_MULTICOL | LCS_EDIT | LCS_NUMBERS},
};

TEST(FrameDispatch, StyleIsNormalisedAtCreation) {
  TestHost host;
  for (const StyleCase& c : kCreateStyles) {
    HWND grid = host.CreateGrid(c.in | WS_BORDER);
    // The checks below need a window, so a failed creation ends the whole test, including the
    // cases still to come.
    ASSERT_NE(grid, nullptr) << c.what;
    const DWORD style = static_cast<DWORD>(GetWindowLongA(grid, GWL_STYLE));
    // Window classes define their own styles in the low 16 bits; the WS_ bits tested next lie
    // above them.
    EXPECT_EQ(style & 0xFFFF, c.out) << c.what;
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER), DWORD{WS_CHILD | WS_VISIBLE | WS_BORDER})
        << c.what;
    // The message has to agree with the window's own style word right after creation.
    EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0xFFFF, c.out) << c.what;
    DestroyWindow(grid);
  }
}

TEST(FrameDispatch, SetStyleNormalisesAndGetStyleShowsDropDownAndBars) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  const DWORD base = WS_CHILD | WS_VISIBLE;
  EXPECT_EQ(Send(grid, LCM_SETSTYLE, 0, base | LCS_MULTICOL | LCS_COLSELECT | LCS_EDIT), 0);
  // The column counterpart of the multirow rules: LCS_COLSELECT is dropped beside LCS_MULTICOL,
  // and LCS_EDIT brings in LCS_NUMBERS.
  EXPECT_EQ(GetWindowLongA(grid, GWL_STYLE) & 0xFFFF, LCS_MULTICOL | LCS_EDIT | LCS_NUMBERS);

  // An auto-drop-down grid shows 0x8002 whatever the window's own style word holds.
  EXPECT_EQ(Send(grid, LCM_SETSTYLE, 0, base | LCS_AUTODROPDN | LCS_ROWSELECT), 0);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0x8002, 0x8002);
  // This rewrites the style word without LCM_SETSTYLE and leaves out the auto-drop-down bits, so
  // the 0x8002 read next must come from state the control keeps elsewhere.
  SetWindowLongA(grid, GWL_STYLE, base | LCS_ROWSELECT);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0x8002, 0x8002);
  // A new LCM_SETSTYLE replaces that kept state: the masked answer goes from 0x8002 to 0x8000 for
  // plain drop-down, then to 0 with neither style.
  EXPECT_EQ(Send(grid, LCM_SETSTYLE, 0, base | LCS_DROPDOWN | LCS_ROWSELECT), 0);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0x8002, 0x8000);
  EXPECT_EQ(Send(grid, LCM_SETSTYLE, 0, base | LCS_ROWSELECT), 0);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0x8002, 0);

  // Scroll bars asked for in the last LCM_SETSTYLE show in LCM_GETSTYLE.
  EXPECT_EQ(Send(grid, LCM_SETSTYLE, 0, base | WS_HSCROLL | LCS_HGRID), 0);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL);
  SetWindowLongA(grid, GWL_STYLE, base | LCS_HGRID);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL);
  // The bars are replaced, not accumulated: asking for the vertical one alone drops the horizontal
  // one.
  EXPECT_EQ(Send(grid, LCM_SETSTYLE, 0, base | WS_VSCROLL), 0);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & (WS_HSCROLL | WS_VSCROLL), WS_VSCROLL);
  DestroyWindow(grid);
}

TEST(FrameDispatch, NullText) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  char buffer[LC_MAXNULLTEXT] = {};
  // A null pointer is an error when reading, while the set message further down takes it as an
  // empty text.
  EXPECT_EQ(Send(grid, LCM_GETNULLTEXT, 0, 0), LCERR_NULLPOINTER);
  EXPECT_EQ(Send(grid, LCM_SETNULLTEXT, 0, reinterpret_cast<LPARAM>("n/a")), 0);
  EXPECT_EQ(Send(grid, LCM_GETNULLTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_STREQ(buffer, "n/a");

  // An empty text is stored but does not repaint; a non-empty one invalidates the control.
  UpdateWindow(grid);
  EXPECT_EQ(Send(grid, LCM_SETNULLTEXT, 0, reinterpret_cast<LPARAM>("")), 0);
  // UpdateWindow has already flushed the painting left by creation and by the first text, so an
  // update region here could only come from the empty text.
  EXPECT_FALSE(GetUpdateRect(grid, nullptr, FALSE));
  Send(grid, LCM_GETNULLTEXT, 0, reinterpret_cast<LPARAM>(buffer));
  // The buffer still held "n/a", so an empty result shows that the control wrote the terminator.
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Send(grid, LCM_SETNULLTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
  EXPECT_TRUE(GetUpdateRect(grid, nullptr, FALSE));
  EXPECT_EQ(Send(grid, LCM_SETNULLTEXT, 0, 0), 0);  // null pointer: empty
  Send(grid, LCM_GETNULLTEXT, 0, reinterpret_cast<LPARAM>(buffer));
  EXPECT_STREQ(buffer, "");

  // 999 characters fit; 1000 are refused and change nothing.
  const std::string longest(999, 'a');
  EXPECT_EQ(Send(grid, LCM_SETNULLTEXT, 0, reinterpret_cast<LPARAM>(longest.c_str())), 0);
  Send(grid, LCM_GETNULLTEXT, 0, reinterpret_cast<LPARAM>(buffer));
  EXPECT_EQ(std::string(buffer), longest);
  const std::string tooLong(1000, 'b');
  EXPECT_EQ(Send(grid, LCM_SETNULLTEXT, 0, reinterpret_cast<LPARAM>(tooLong.c_str())),
            LCERR_TOOLARGE);
  Send(grid, LCM_GETNULLTEXT, 0, reinterpret_cast<LPARAM>(buffer));
  EXPECT_EQ(std::string(buffer), longest);
  DestroyWindow(grid);
}

TEST(FrameDispatch, ExtendedStyleAndClickEndsEdit) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  EXPECT_EQ(Send(grid, LCM_SETEXTSTYLE, 0, 0xFFFF1234), 0);  // stored as given
  // 0xFFFF1234 has its top bit set and would be negative as a 32-bit LRESULT; the cast makes the
  // comparison unsigned.
  EXPECT_EQ(static_cast<DWORD>(Send(grid, LCM_GETEXTSTYLE)), 0xFFFF1234u);
  // The answer is the style bit itself, not 1: 0x1234 contains 0x20, which is 32.
  EXPECT_EQ(Send(grid, LCM_GETCLICKENDSEDIT), 32);
  EXPECT_EQ(Send(grid, LCM_SETCLICKENDSEDIT, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETCLICKENDSEDIT), 0);
  // Clearing the setting removes just that bit, 0x1234 - 0x20 = 0x1214, and keeps the rest of the
  // extended style.
  EXPECT_EQ(static_cast<DWORD>(Send(grid, LCM_GETEXTSTYLE)), 0xFFFF1214u);
  EXPECT_EQ(Send(grid, LCM_SETCLICKENDSEDIT, 7), 0);
  // Any nonzero value is a plain "on": 7 is not stored, and the bit reads back.
  EXPECT_EQ(Send(grid, LCM_GETCLICKENDSEDIT), LCXS_ENDCLICK);
  EXPECT_EQ(Send(grid, LCM_SETDESIGNMODE), 0);
  EXPECT_EQ(Send(grid, LCM_SETRUNMODE), 0);
  DestroyWindow(grid);
}

TEST(FrameDispatch, EditKeys) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  // The cancel key sits in the high word and the accept key in the low word; the defaults are
  // Escape (27) and Return (13).
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_BOTH), (27 << 16) | 13);
  for (WPARAM bad : {WPARAM{0}, WPARAM{4}, WPARAM{65}, WPARAM{67}}) {
    EXPECT_EQ(Send(grid, LCM_GETEDITKEY, bad), LCERR_FAIL) << bad;
    EXPECT_EQ(Send(grid, LCM_SETEDITKEY, bad, VK_F9), LCERR_FAIL) << bad;
  }
  // The pair can be read in one call, but each key has to be set by its own selector.
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_BOTH, VK_F9), LCERR_FAIL);
  // A key that is already one of the other two is refused and changes nothing.
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, VK_ESCAPE), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_START, VK_RETURN), LCERR_FAIL);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_ACCEPT), VK_RETURN);
  // Setting a key to its own value is fine; 0 clears, also twice.
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, VK_RETURN), 0);
  // Moving cancel to F9 also releases Escape, which was refused as accept key above while cancel
  // held it.
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_CANCEL, VK_F9), 0);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_BOTH), (VK_F9 << 16) | VK_RETURN);
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_CANCEL, 0), 0);
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_START, 0), 0);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_CANCEL), 0);
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_START), 0);
  // The freed Escape can now be the accept key.
  EXPECT_EQ(Send(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, VK_ESCAPE), 0);
  // With cancel cleared the high word is 0, so the packed value is just 27.
  EXPECT_EQ(Send(grid, LCM_GETEDITKEY, LCEDITKEY_BOTH), VK_ESCAPE);
  DestroyWindow(grid);
}

}  // namespace
