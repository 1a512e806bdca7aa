// Call sequences that once corrupted memory or hung a paint, kept as they were reduced. Buffers
// handed to the control end right before an inaccessible page, so an over-read or over-write
// faults here instead of passing unnoticed; a watchdog ends a paint that does not return.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "fault_watch.h"
#include "guard_buffer.h"
#include "host/test_host.h"
#include "lattice.h"
#include "virtual_parent.h"

namespace {

using lattice_test::GuardBuffer;
using lattice_test::Watchdog;
using lattice_test::Notification;
using lattice_test::TestHost;

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }

const bool g_faultsWatched = lattice_test::WatchFaults();

// Overwrites freed heap memory with a pattern, so that a pointer kept into a freed block reads
// garbage (and faults) instead of the old contents.
void ScribbleFreedHeap() {
  std::vector<void*> blocks;
  for (size_t size : {60u, 120u, 360u, 1024u, 4096u, 8192u}) {
    for (int i = 0; i < 64; ++i) {
      void* p = std::malloc(size);
      if (p == nullptr) continue;
      std::memset(p, 0xE7, size);
      blocks.push_back(p);
    }
  }
  for (void* p : blocks) std::free(p);
}

class RobustnessRegression : public ::testing::Test {
 protected:
  void TearDown() override {
    host_.onNotify = nullptr;
    host_.onMessage = nullptr;
    for (HWND w : grids_)
      if (IsWindow(w)) DestroyWindow(w);
    TestHost::Pump();
  }
  HWND Grid(DWORD style, int w = 300, int h = 200) {
    HWND g = host_.CreateGrid(style, 100 + static_cast<int>(grids_.size()), 0, 0, w, h);
    grids_.push_back(g);
    return g;
  }
  static void Paint(HWND grid) {
    InvalidateRect(grid, nullptr, TRUE);
    UpdateWindow(grid);
  }

  // Inserts a record of the control's data size from a guarded buffer and reads it back into
  // another one; the data offset of column 0 must be the prefix the window style asks for.
  static void InsertAndReadBack(HWND grid) {
    const bool multi = (Send(grid, LCM_GETSTYLE) & LCS_MULTIROW) != 0;
    EXPECT_EQ(Send(grid, LCM_GETCOLOFFSET, 0), multi ? 8 : 4);
    EXPECT_EQ(Send(grid, LCM_GETCOLLENGTH, 0), 4);
    GuardBuffer in(4), out(4, 0xAA);
    const int32_t value = 0x12345678;
    std::memcpy(in.data(), &value, 4);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    const LRESULT row = Send(grid, LCM_INSERTROW, LCSEL_CURSOR, in.lp());
    ASSERT_GE(row, 0);
    Send(grid, LCM_SETCURSOR, 0, row);
    EXPECT_EQ(Send(grid, LCM_GETROW, LCSEL_CURSOR, out.lp()), 0);
    int32_t back = 0;
    std::memcpy(&back, out.data(), 4);
    EXPECT_EQ(back, value);
    EXPECT_EQ(Send(grid, LCM_GETROWCOUNT), 1);
  }

  TestHost host_;
  std::vector<HWND> grids_;
};

// A restored snapshot keeps the record prefix its columns were laid out with.
TEST_F(RobustnessRegression, RestoredMultiRowSnapshotKeepsItsPrefix) {
  HWND grid = Grid(LCS_MULTIROW);
  Send(grid, LCM_SETCOLCOUNT, 1);
  Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
  const LRESULT snap = Send(grid, LCM_SNAPSHOT);
  ASSERT_NE(snap, 0);
  ASSERT_EQ(Send(grid, LCM_RESTORE, 0, snap), 0);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0xFFFF, LCS_MULTIROW);
  InsertAndReadBack(grid);
}

// The window's style may have changed since the snapshot: the restored record follows it.
TEST_F(RobustnessRegression, RestoreAfterAStyleChangeFollowsTheWindowStyle) {
  struct Case {
    DWORD created, changed;
  };
  for (const Case& c : {Case{0, LCS_MULTIROW}, Case{LCS_MULTIROW, 0},
                        Case{LCS_MULTIROW | LCS_LARGEDATA, LCS_LARGEDATA}}) {
    SCOPED_TRACE(c.created);
    HWND grid = Grid(c.created);
    Send(grid, LCM_SETCOLCOUNT, 1);
    Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
    const LRESULT snap = Send(grid, LCM_SNAPSHOT);
    ASSERT_NE(snap, 0);
    Send(grid, LCM_SETSTYLE, 0, WS_CHILD | WS_VISIBLE | c.changed);
    ASSERT_EQ(Send(grid, LCM_RESTORE, 0, snap), 0);
    EXPECT_EQ(Send(grid, LCM_GETSTYLE) & LCS_MULTIROW, c.changed & LCS_MULTIROW);
    InsertAndReadBack(grid);
    // The selection word is there exactly when the style has multiple row selection.
    if (c.changed & LCS_MULTIROW) {
      EXPECT_EQ(Send(grid, LCM_SELECTROW, 1, 0), 0);
      EXPECT_EQ(Send(grid, LCM_GETSELROWCOUNT), 1);
    }
  }
}

}  // namespace
