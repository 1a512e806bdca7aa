// The nesting limit: 99 nested locks work; the 100th shows the message box and is handled as for
// a window without a record.
//
// Wine stops calling window procedures nested deeper than 64 per thread, so one thread cannot
// reach 100 levels. The chain of nested messages is therefore spread over several threads, each
// with its own parent and grid: the deepest handler of one thread sends to the grid of the next,
// which is served while the sender waits. One message runs at a time, as on one UI thread. A
// watcher thread reads and closes the message box.
//
// The library's state is for one UI thread, so no other message may reach a grid meanwhile: the
// hosts are hidden before the chain starts, so that neither the message box's activation nor the
// repaint after it is closed sends anything to a grid whose thread is free or waiting.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace {

using lattice_test::Diagnostics;
using lattice_test::Notification;
using lattice_test::TestHost;

constexpr int kThreads = 4;
constexpr int kLevelsPerThread = 25;  // two window procedure calls per level

struct BoxSeen {
  std::atomic<int> count{0};
  std::string text;
  HWND owner = nullptr;
};

struct Chain {
  HWND grids[kThreads] = {};
  HANDLE ready[kThreads] = {};
  DWORD threadIds[kThreads] = {};
  std::vector<long> depths;        // depth seen by each handler, outermost first
  std::vector<LRESULT> results;    // answer of each nested LCM_NOTIFY, innermost first
  std::atomic<bool> stopWatcher{false};
  BoxSeen box;
};
Chain* g_chain = nullptr;

// The handler of every parent: go one level deeper, on this thread's grid or on the next one.
LRESULT Deeper(int thread, int* levels, const Notification& n) {
  if (n.code != LCN_SELCHANGE) return 0;
  g_chain->depths.push_back(Diagnostics().depth);
  HWND target = n.control;
  if (++*levels >= kLevelsPerThread && thread + 1 < kThreads) target = g_chain->grids[thread + 1];
  const LRESULT r = SendMessageA(target, LCM_NOTIFY, LCN_SELCHANGE, 0);
  g_chain->results.push_back(r);
  if (Diagnostics().depth < 99) {
    EXPECT_EQ(SendMessageA(n.control, LCM_SETNOTIFYRESULT, 0, 1), 0);
  }
  return 0;
}

DWORD WINAPI GridThread(LPVOID param) {
  const int thread = static_cast<int>(reinterpret_cast<INT_PTR>(param));
  int levels = 0;
  {
    TestHost host(300, 200);
    host.readContext = nullptr;
    g_chain->grids[thread] = host.CreateGrid(LCS_HGRID, 10 + thread, 0, 0, 100, 100);
    ShowWindow(host.hwnd(), SW_HIDE);
    TestHost::Pump();
    host.onNotify = [&](const Notification& n) { return Deeper(thread, &levels, n); };
    SetEvent(g_chain->ready[thread]);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    host.onNotify = nullptr;
    DestroyWindow(g_chain->grids[thread]);
  }
  return 0;
}

BOOL CALLBACK FindStaticText(HWND child, LPARAM out) {
  char cls[32] = {};
  char text[128] = {};
  GetClassNameA(child, cls, sizeof cls);
  GetWindowTextA(child, text, sizeof text);
  if (lstrcmpiA(cls, "Static") == 0 && text[0] != '\0') {
    *reinterpret_cast<std::string*>(out) = text;
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI WatchForBox(LPVOID) {
  while (!g_chain->stopWatcher) {
    HWND box = FindWindowA("#32770", "LockLattice");
    if (box != nullptr && IsWindowVisible(box)) {
      if (g_chain->box.count++ == 0) {
        EnumChildWindows(box, &FindStaticText, reinterpret_cast<LPARAM>(&g_chain->box.text));
        g_chain->box.owner = GetWindow(box, GW_OWNER);
      }
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      while (IsWindow(box) && !g_chain->stopWatcher) Sleep(10);
    }
    Sleep(10);
  }
  return 0;
}

TEST(FrameNesting, HundredthLockShowsTheBoxAndFails) {
  auto chain = std::make_unique<Chain>();
  g_chain = chain.get();
  HANDLE threads[kThreads];
  for (int i = 0; i < kThreads; ++i) {
    chain->ready[i] = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    threads[i] = CreateThread(nullptr, 0, &GridThread, reinterpret_cast<LPVOID>(INT_PTR{i}), 0,
                              &chain->threadIds[i]);
    ASSERT_EQ(WaitForSingleObject(chain->ready[i], 10000), WAIT_OBJECT_0);
  }
  HANDLE watcher = CreateThread(nullptr, 0, &WatchForBox, nullptr, 0, nullptr);

  const LRESULT outer = SendMessageA(chain->grids[0], LCM_NOTIFY, LCN_SELCHANGE, 0);

  chain->stopWatcher = true;
  WaitForSingleObject(watcher, 10000);
  CloseHandle(watcher);
  for (int i = 0; i < kThreads; ++i) {
    PostThreadMessageA(chain->threadIds[i], WM_QUIT, 0, 0);
    WaitForSingleObject(threads[i], 10000);
    CloseHandle(threads[i]);
    CloseHandle(chain->ready[i]);
  }

  EXPECT_EQ(outer, 1);
  // Levels 1..99 lock; the handler at level 99 sends the 100th, which is refused.
  ASSERT_EQ(chain->depths.size(), 99u);
  for (size_t i = 0; i < chain->depths.size(); ++i) EXPECT_EQ(chain->depths[i], long(i + 1));
  ASSERT_EQ(chain->results.size(), 99u);
  // The refused 100th answers -22; the handler at level 99 cannot answer either (that would be
  // another 100th lock), so level 99 answers 0 and every outer level its handler's 1.
  EXPECT_EQ(chain->results[0], LCERR_LOCKFAILED);
  EXPECT_EQ(chain->results[1], 0);
  for (size_t i = 2; i < chain->results.size(); ++i) EXPECT_EQ(chain->results[i], 1) << i;
  EXPECT_EQ(chain->box.count, 1);
  EXPECT_EQ(chain->box.text, "Maximum Message Nesting has been exceeded!");
  EXPECT_EQ(chain->box.owner, nullptr);
  EXPECT_EQ(Diagnostics().depth, 0);
  EXPECT_EQ(Diagnostics().records, 0);
  g_chain = nullptr;
}

}  // namespace
