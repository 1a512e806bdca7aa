// Notifications: the WM_COMMAND layout, answers through LCM_SETNOTIFYRESULT, nested messages in
// the same and in another control, key replacement, the "LatticeVBX" wrapper rule.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace {
using lattice_test::Send;

using lattice_test::Diagnostics;
using lattice_test::Notification;
using lattice_test::TestHost;

TEST(FrameNotify, WmCommandLayout) {
  TestHost host;
  // The id uses both bytes of the low word, so a truncated id, or one swapped with the code in
  // wParam, would show up in the checks.
  HWND grid = host.CreateGrid(LCS_HGRID, 0x1234);
  ASSERT_EQ(host.Codes(), std::vector<int>{LCN_CREATE});
  EXPECT_EQ(host.notifications[0].id, 0x1234);
  // Drops the LCN_CREATE entry, so that code 1 lands at index 0 and code 40 at index 39 in the
  // checks below.
  host.Clear();
  for (int code = 1; code <= 40; ++code) {
    EXPECT_EQ(Send(grid, LCM_NOTIFY, code), 0) << code;
  }
  ASSERT_EQ(host.notifications.size(), 40u);
  for (int code = 1; code <= 40; ++code) {
    const Notification& n = host.notifications[code - 1];
    EXPECT_EQ(n.code, code);
    EXPECT_EQ(n.id, 0x1234);
    EXPECT_EQ(n.control, grid);
  }
  DestroyWindow(grid);
}

TEST(FrameNotify, AnswerComesOnlyFromSetNotifyResult) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  LPARAM answer = 0;
  // The answer variable is captured by reference, so each assignment below changes what the next
  // notification replies; at 0 the handler sends nothing.
  host.onNotify = [&](const Notification& n) -> LRESULT {
    if (answer != 0) Send(n.control, LCM_SETNOTIFYRESULT, 0, answer);
    return 77;  // what the window procedure returns is not the answer
  };
  answer = 1;
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_ROWINSERTING), 1);
  answer = -5;
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_ROWDELETING), -5);
  answer = 0;  // cleared before each notification
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_ROWDELETING), 0);
  // Set outside a notification, it is cleared by the next one.
  EXPECT_EQ(Send(grid, LCM_SETNOTIFYRESULT, 0, 9), 0);
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_DBLCLK), 0);
  // DestroyWindow still raises LCN_DESTROY, so the handler is removed first and cannot act on a
  // control that is being torn down.
  host.onNotify = nullptr;
  DestroyWindow(grid);
}

// The outer handler sets 5, the nested LCN_SELCHANGE returns 7, the nested LCN_VSCROLL has no
// branch and returns 0, and the outer call still returns 5. This holds only if a nested
// notification starts from a cleared answer and puts back the one it found.
TEST(FrameNotify, NestedNotificationKeepsTheOuterAnswer) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  host.onNotify = [&](const Notification& n) -> LRESULT {
    if (n.code == LCN_ROWINSERTING) {
      Send(n.control, LCM_SETNOTIFYRESULT, 0, 5);
      EXPECT_EQ(Send(n.control, LCM_NOTIFY, LCN_SELCHANGE), 7);
      EXPECT_EQ(Send(n.control, LCM_NOTIFY, LCN_VSCROLL), 0);
    } else if (n.code == LCN_SELCHANGE) {
      Send(n.control, LCM_SETNOTIFYRESULT, 0, 7);
    }
    return 0;
  };
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_ROWINSERTING), 5);
  EXPECT_EQ(Diagnostics().depth, 0);
  host.onNotify = nullptr;
  DestroyWindow(grid);
}

// While A's notification is handled, B is served and answers its own; A is current again after.
TEST(FrameNotify, MessagesToAnotherControlInsideANotification) {
  TestHost host;
  HWND a = host.CreateGrid(LCS_HGRID, 1);
  HWND b = host.CreateGrid(LCS_HGRID, 2, 0, 310, 200, 100);
  // Different extended styles mark the two controls, so each LCM_GETEXTSTYLE reply tells whose
  // record was read.
  Send(a, LCM_SETEXTSTYLE, 0, 0x11);
  Send(b, LCM_SETEXTSTYLE, 0, 0x22);
  std::vector<LRESULT> seen;
  host.onNotify = [&](const Notification& n) -> LRESULT {
    if (n.control == a && n.code == LCN_SELCHANGE) {
      seen.push_back(Send(b, LCM_GETEXTSTYLE));
      seen.push_back(Send(b, LCM_NOTIFY, LCN_HSCROLL));
      seen.push_back(Send(a, LCM_GETEXTSTYLE));
      Send(a, LCM_SETNOTIFYRESULT, 0, 1);
    } else if (n.control == b) {
      seen.push_back(Send(a, LCM_GETEXTSTYLE));  // a again, nested inside b inside a
      Send(b, LCM_SETNOTIFYRESULT, 0, 2);
    }
    return 0;
  };
  EXPECT_EQ(Send(a, LCM_NOTIFY, LCN_SELCHANGE), 1);
  // Order of the pushes: b's style 0x22, then 0x11 from b's handler, which runs before the nested
  // LCM_NOTIFY returns its 2, and last a's own 0x11 once b is done.
  EXPECT_EQ(seen, (std::vector<LRESULT>{0x22, 0x11, 2, 0x11}));
  EXPECT_EQ(Diagnostics().depth, 0);
  host.onNotify = nullptr;
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(FrameNotify, ParentReadsAndReplacesTheKey) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  // LCM_NOTIFY is given just the code, so the key has to be stored in the control first for the
  // handler to see it.
  EXPECT_EQ(Send(grid, LCM_SETKEYCODE, 'A'), 0);
  EXPECT_EQ(Send(grid, LCM_GETKEYCODE), 'A');
  host.Clear();
  host.onNotify = [&](const Notification& n) -> LRESULT {
    if (n.code == LCN_KEYDOWN && n.key == 'A') Send(n.control, LCM_SETKEYCODE, VK_DOWN);
    return 0;
  };
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_KEYDOWN), 0);
  ASSERT_EQ(host.notifications.size(), 1u);
  // The log keeps the key as it stood on arrival, while the control now holds the replacement.
  EXPECT_EQ(host.notifications[0].key, 'A');
  EXPECT_EQ(Send(grid, LCM_GETKEYCODE), VK_DOWN);
  // The context getters answer outside a notification too.
  EXPECT_EQ(Send(grid, LCM_GETNOTIFYROW), 0);
  EXPECT_EQ(Send(grid, LCM_GETNOTIFYCOL), 0);
  EXPECT_EQ(Send(grid, LCM_GETNOTIFYHIT), 0);
  host.onNotify = nullptr;
  DestroyWindow(grid);
}

TEST(FrameNotify, WithoutParentNothingIsSent) {
  HWND grid = CreateWindowExA(0, "MKLattice", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_ROWINSERTING), 0);
  DestroyWindow(grid);
}

// A wrapper class whose name contains "LatticeVBX" gets the notifications of its own window.
struct WrapperLog {
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  HWND window = nullptr;
  LPARAM answer = 0;
};
// Global because LCN_CREATE reaches WrapperProc while CreateGrid is still running, before the test
// has a window handle to attach data to.
WrapperLog g_wrapper;

LRESULT CALLBACK WrapperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    g_wrapper.commands.emplace_back(wParam, lParam);
    // Sent before WM_COMMAND returns, since an answer set after the notification has ended would
    // be cleared by the next one.
    if (g_wrapper.answer != 0) SendMessageA(hwnd, LCM_SETNOTIFYRESULT, 0, g_wrapper.answer);
  }
  return CallWindowProcA(reinterpret_cast<WNDPROC>(&LatticeWndFn), hwnd, msg, wParam, lParam);
}

TEST(FrameNotify, LatticeVbxWrapperReceivesItsOwnNotifications) {
  WNDCLASSA wc = {};
  // Starting from the registered class keeps its extra window bytes, where the control stores its
  // record handle at offset 0.
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA("lattice.dll"), "MKLattice", &wc));
  wc.lpfnWndProc = &WrapperProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TestLatticeVBXWrap";
  // Without the global flag the copy is local to the test's own module, the same instance that
  // UnregisterClassA names at the end.
  wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  ASSERT_NE(RegisterClassA(&wc), 0);

  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID, 42, 0, 0, 200, 100, "", "TestLatticeVBXWrap");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(host.notifications.empty());
  ASSERT_EQ(g_wrapper.commands.size(), 1u);
  EXPECT_EQ(g_wrapper.commands[0].first, MAKEWPARAM(42, LCN_CREATE));
  EXPECT_EQ(g_wrapper.commands[0].second, reinterpret_cast<LPARAM>(grid));

  g_wrapper.answer = 3;
  EXPECT_EQ(Send(grid, LCM_NOTIFY, LCN_ROWDELETING), 3);
  ASSERT_EQ(g_wrapper.commands.size(), 2u);
  EXPECT_EQ(g_wrapper.commands[1].first, MAKEWPARAM(42, LCN_ROWDELETING));
  EXPECT_TRUE(host.notifications.empty());
  EXPECT_EQ(Diagnostics().depth, 0);
  g_wrapper.answer = 0;
  DestroyWindow(grid);
  EXPECT_EQ(g_wrapper.commands.back().first, MAKEWPARAM(42, LCN_DESTROY));
  EXPECT_TRUE(host.notifications.empty());
  // Windows refuses to unregister a class while a window of it exists, so this has to follow
  // DestroyWindow.
  UnregisterClassA("TestLatticeVBXWrap", GetModuleHandleA(nullptr));
}

}  // namespace
