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
using lattice_test::Send;

using lattice_test::GuardBuffer;
using lattice_test::Watchdog;
using lattice_test::Notification;
using lattice_test::TestHost;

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
  // The parent answers the row requests of virtual mode from `parent`.
  void AnswerRowRequests(lattice_test::VirtualParent& parent) {
    host_.onMessage = [&parent](UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
      if (!lattice_test::VirtualParent::IsRequest(msg)) return false;
      parent.Answer(msg, wp, lp, false);
      *result = 0;
      return true;
    };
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

// A parent that restores a snapshot while a paint asks it to draw a face: the paint must not go
// on with the columns of the record it replaced.
TEST_F(RobustnessRegression, RestoreDuringOwnerDrawStopsThePaintCleanly) {
  const lattice_test::DiagCounts before = lattice_test::Diagnostics();
  {
    HWND grid = Grid(LCS_LETTERS);
    Send(grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
    Send(grid, LCM_SETCOLCOUNT, 6);
    LRESULT snap = Send(grid, LCM_SNAPSHOT);
    ASSERT_NE(snap, 0);
    int drawn = 0;
    host_.onNotify = [&](const Notification& n) -> LRESULT {
      if (n.code != LCN_OWNERDRAW) return 0;
      ++drawn;
      if (snap != 0) {
        const LRESULT s = snap;
        snap = 0;
        EXPECT_EQ(Send(n.control, LCM_RESTORE, 0, s), 0);
        ScribbleFreedHeap();
      }
      return 0;
    };
    {
      Watchdog dog("the paint", 20000);
      Paint(grid);
      TestHost::Pump();
    }
    EXPECT_EQ(snap, 0);
    EXPECT_GT(drawn, 1);  // a later paint drew the restored record
    EXPECT_EQ(Send(grid, LCM_GETCOLCOUNT), 6);
    EXPECT_EQ(Send(grid, LCM_GETEXTSTYLE), LCXS_OWNERDRAW);
    // Later paints of the restored record work.
    host_.onNotify = nullptr;
    Paint(grid);
    DestroyWindow(grid);
    TestHost::Pump();
  }
  const lattice_test::DiagCounts after = lattice_test::Diagnostics();
  EXPECT_EQ(after.records, before.records);
  EXPECT_EQ(after.handles, before.handles);
  EXPECT_EQ(after.depth, 0);
}

// Also with locked columns, a row label column and rows, and a restore at each kind of face in
// turn (corner, heading, label, cell), through a real WM_PAINT and through WM_PRINTCLIENT.
TEST_F(RobustnessRegression, RestoreAtEveryFaceOfAPaint) {
  for (int target = 0; target < 40; ++target) {
    SCOPED_TRACE(target);
    HWND grid = Grid(LCS_LETTERS | LCS_ROWNUMBERS | LCS_MULTIROW | LCS_HGRID | LCS_VGRID);
    Send(grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
    Send(grid, LCM_SETCOLCOUNT, 6);
    Send(grid, LCM_SETCOLSTYLE, 0, LCCS_LOCKED);
    Send(grid, LCM_SETCOLSTYLE, 1, LCCS_LOCKED);
    LRESULT snap = Send(grid, LCM_SNAPSHOT);
    ASSERT_NE(snap, 0);
    GuardBuffer rec(static_cast<size_t>(Send(grid, LCM_GETCOLOFFSET, 5) + 4 - 8));
    for (int i = 0; i < 5; ++i) {
      Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
      Send(grid, LCM_INSERTROW, LCSEL_CURSOR, rec.lp());
    }
    int seen = 0;
    host_.onNotify = [&](const Notification& n) -> LRESULT {
      if (n.code != LCN_OWNERDRAW || snap == 0 || seen++ != target) return 0;
      const LRESULT s = snap;
      snap = 0;
      Send(n.control, LCM_RESTORE, 0, s);
      ScribbleFreedHeap();
      return 0;
    };
    {
      Watchdog dog("the paint", 20000);
      if (target % 2 == 0) {
        Paint(grid);
      } else {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bm = CreateCompatibleBitmap(GetDC(nullptr), 300, 200);
        HGDIOBJ old = SelectObject(dc, bm);
        Send(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
      }
      TestHost::Pump();
    }
    host_.onNotify = nullptr;
    if (snap != 0) Send(grid, LCM_FREESNAPSHOT, 0, snap);
    DestroyWindow(grid);
    TestHost::Pump();
  }
  EXPECT_EQ(lattice_test::Diagnostics().depth, 0);
}

// A parent that inserts and deletes rows while it is asked to draw: the paint stays bounded by
// what is on screen.
TEST_F(RobustnessRegression, RowChangesDuringOwnerDrawKeepThePaintBounded) {
  HWND grid = Grid(WS_BORDER | LCS_VIRTUALMEM | LCS_NUMBERS | LCS_MULTICOL | LCS_ROWBUTTONS |
                       LCS_ROWNUMBERS,
                   28, 485);
  // The parent has as many rows as it said and supplies each one asked for.
  lattice_test::VirtualParent parent;
  parent.rows = 0x7fffffff;
  AnswerRowRequests(parent);
  int calls = 0;
  host_.onNotify = [&](const Notification& n) -> LRESULT {
    if (n.code != LCN_OWNERDRAW || calls >= 400) return 0;
    ++calls;

    GuardBuffer data(static_cast<size_t>(Send(n.control, LCM_GETCOLOFFSET, 8) +
                                         Send(n.control, LCM_GETCOLLENGTH, 8) - 4));
    if (calls % 2 == 1) {
      Send(n.control, LCM_SETCURSOR, 0, 0);
      Send(n.control, LCM_INSERTROW, LCSEL_CURSOR, data.lp());
    } else {
      Send(n.control, LCM_SETCURSOR, 0, 0);
      Send(n.control, LCM_DELETEROW, LCSEL_CURSOR);
    }
    return 0;
  };
  {
    Watchdog dog("the set-up and paint", 30000);
    Send(grid, LCM_SETCOLCOUNT, 9);
    Send(grid, LCM_SETCOLTYPE, 0, LCT_SQLDATETIME);
    Send(grid, LCM_SETVIRTUAL, 0, 0x7fffffff);
    Send(grid, LCM_SETEXTSTYLE, 0, LCXS_OWNERDRAW);
    EXPECT_EQ(Send(grid, LCM_SETTOPROW, 0, 0x3faa6bed), 0);
    Paint(grid);
    // Each row change leaves the rest of the paint to the next one: the paints that follow
    // end as soon as the parent stops changing rows.
    TestHost::Pump();
  }
  host_.onNotify = nullptr;
  EXPECT_GT(calls, 0);
  EXPECT_EQ(lattice_test::Diagnostics().depth, 0);
}

// The parent changes the row layout while it answers LCN_ROWINSERTING: the insertion reads no
// more of the caller's data than the row had when it was asked for.
TEST_F(RobustnessRegression, LayoutChangeDuringRowInsertingReadsOnlyTheGivenData) {
  enum Change { kRestoreWiderSnapshot, kWiderColumnType, kLongerColumn };
  for (Change change : {kRestoreWiderSnapshot, kWiderColumnType, kLongerColumn}) {
    SCOPED_TRACE(change);
    HWND grid = Grid(LCS_ROWNUMBERS);
    Send(grid, LCM_SETCOLCOUNT, 2);
    Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
    Send(grid, LCM_SETCOLTYPE, 1, LCT_REAL8);
    LRESULT snap = Send(grid, LCM_SNAPSHOT);
    Send(grid, LCM_RESET);
    Send(grid, LCM_SETCOLCOUNT, 1);
    Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
    host_.onNotify = [&](const Notification& n) -> LRESULT {
      if (n.code != LCN_ROWINSERTING) return 0;
      if (change == kRestoreWiderSnapshot && snap != 0) {
        EXPECT_EQ(Send(n.control, LCM_RESTORE, 0, snap), 0);
        snap = 0;
        ScribbleFreedHeap();
      } else if (change == kWiderColumnType) {
        Send(n.control, LCM_SETCOLTYPE, 0, LCT_REAL8);
      } else if (change == kLongerColumn) {
        Send(n.control, LCM_SETCOLTYPE, 0, LCT_ZSTRING);
        Send(n.control, LCM_SETCOLLENGTH, 0, 40);
      }
      return 0;
    };
    GuardBuffer in(4, 0x5A);
    Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
    const LRESULT row = Send(grid, LCM_INSERTROW, LCSEL_CURSOR, in.lp());
    host_.onNotify = nullptr;
    ASSERT_EQ(row, 0);
    // What the caller gave is there; the rest of the wider row is zero.
    const size_t size = change == kRestoreWiderSnapshot ? 12 : change == kWiderColumnType ? 8 : 40;
    GuardBuffer out(size, 0xCC);
    Send(grid, LCM_SETCURSOR, 0, 0);
    ASSERT_EQ(Send(grid, LCM_GETROW, LCSEL_CURSOR, out.lp()), 0);
    for (size_t i = 0; i < size; ++i) EXPECT_EQ(out.data()[i], i < 4 ? 0x5A : 0) << i;
    if (snap != 0) Send(grid, LCM_FREESNAPSHOT, 0, snap);
  }
}

// Virtual mode: a parent that restores a snapshot when the row window tells it that it moved.
// After a scroll the restored record takes over; during an insertion (whose refill moved the
// window before the row is placed) the restore is refused and the snapshot stays the parent's.
TEST_F(RobustnessRegression, RestoreWhenTheRowWindowMoved) {
  for (bool inserting : {false, true}) {
    SCOPED_TRACE(inserting);
    HWND grid = Grid(LCS_VIRTUALMEM | LCS_ROWNUMBERS | WS_VSCROLL, 200, 200);
    lattice_test::VirtualParent parent;
    parent.rows = 100000;
    parent.dataLength = 4;
    AnswerRowRequests(parent);
    Send(grid, LCM_SETCOLCOUNT, 2);
    LRESULT snap = Send(grid, LCM_SNAPSHOT);
    ASSERT_NE(snap, 0);
    Send(grid, LCM_RESET);
    Send(grid, LCM_SETCOLCOUNT, 1);
    Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
    ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, 0, 100000), 0);
    LRESULT answer = 1;
    host_.onNotify = [&](const Notification& n) -> LRESULT {
      if (n.code == LCN_VSCROLL && answer == 1) {
        answer = Send(n.control, LCM_RESTORE, 0, snap);
        if (answer == 0) snap = 0;
        ScribbleFreedHeap();
      }
      return 0;
    };
    {
      Watchdog dog("the move", 20000);
      if (inserting) {
        GuardBuffer data(4, 0x11);
        Send(grid, LCM_SETCURSOR, 0, 50000);
        EXPECT_EQ(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, data.lp()), 50000);
      } else {
        Send(grid, WM_VSCROLL, SB_PAGEDOWN);
      }
    }
    host_.onNotify = nullptr;
    EXPECT_EQ(answer, inserting ? LCERR_FAIL : 0);
    EXPECT_EQ(Send(grid, LCM_GETCOLCOUNT), inserting ? 1 : 2);
    if (snap != 0) {
      EXPECT_EQ(Send(grid, LCM_FREESNAPSHOT, 0, snap), 0);
    }
    DestroyWindow(grid);
    TestHost::Pump();
    EXPECT_EQ(lattice_test::Diagnostics().depth, 0);
  }
  host_.onMessage = nullptr;
}

// Keyed virtual mode whose last record key is INT32_MAX: the paint's walk over the rows on
// screen ends there instead of wrapping around.
TEST_F(RobustnessRegression, PaintUpToTheLargestKeyEnds) {
  constexpr uint32_t kFirst = 0x7FFFFFFFu - 39;  // 40 records, keys kFirst .. INT32_MAX
  host_.onMessage = [&](UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
    if (!lattice_test::VirtualParent::IsRequest(msg)) return false;
    auto& q = *reinterpret_cast<LATTICEVREQUEST*>(lp);
    int64_t i = -1;
    const int64_t at = int64_t{q.dwKey} - kFirst;
    switch (msg) {
      case LCM_VGETROW: i = at; break;
      case LCM_VGETFIRST: i = 0; break;
      case LCM_VGETLAST: i = 39; break;
      case LCM_VGETPREV: i = at - 1; break;
      case LCM_VGETNEXT: i = at + 1; break;
      case LCM_VGETPOS: i = int64_t{q.dwKey} * 39 / 100; break;
    }
    if (i >= 0 && i < 40) {
      q.dwKey = static_cast<DWORD>(kFirst + i);
      q.lStatus = LCVREQ_SUPPLIED;
    }
    *result = 0;
    return true;
  };
  HWND grid = Grid(LCS_VIRTUALMEM | LCS_ROWNUMBERS | LCS_HGRID | LCS_NUMBERS, 300, 300);
  Send(grid, LCM_SETCOLCOUNT, 2);
  ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, 1, 40), 0);
  Watchdog dog("the paint", 20000);
  // A data area of exactly six rows, showing the last six records.
  const int heading = static_cast<int>(Send(grid, LCM_GETMETRIC, LCMETRIC_HEADINGHEIGHT));
  const int row = static_cast<int>(Send(grid, LCM_GETMETRIC, LCMETRIC_ROWHEIGHT));
  RECT frame{0, 0, 300, heading + 6 * row};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(grid, GWL_STYLE)), FALSE, 0);
  SetWindowPos(grid, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
  Send(grid, LCM_SETTOPROW, 0, 0x7FFFFFFF - 5);
  EXPECT_EQ(Send(grid, LCM_GETTOPROW), 0x7FFFFFFF - 5);
  EXPECT_EQ(Send(grid, LCM_GETVISROWCOUNT), 6);
  Paint(grid);
}

// Virtual mode: an insertion whose refill tells the parent the window moved (LCN_VSCROLL) before
// the row is placed; a parent that then takes a snapshot (which empties the rows) or deletes all
// rows is refused, as while it answers a request, and the insertion completes.
TEST_F(RobustnessRegression, RowWindowIsKeptWhileARowIsInserted) {
  for (UINT during : {UINT{LCM_SNAPSHOT}, UINT{LCM_DELETEALLROWS}, UINT{LCM_SETVIRTUAL}}) {
    SCOPED_TRACE(during);
    for (bool keyed : {false, true}) {
      SCOPED_TRACE(keyed);
      lattice_test::VirtualParent parent;
      parent.rows = 1000;
      parent.keyed = keyed;
      parent.dataLength = 4;
      AnswerRowRequests(parent);
      HWND grid = Grid(LCS_VIRTUALMEM | LCS_ROWNUMBERS, 200, 200);
      Send(grid, LCM_SETCOLCOUNT, 1);
      Send(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
      ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, keyed ? 1 : 0, 1000), 0);
      LRESULT answer = 0;
      int asked = 0;
      host_.onNotify = [&](const Notification& n) -> LRESULT {
        if (n.code != LCN_VSCROLL || asked++ > 0) return 0;
        answer = Send(n.control, during, 0, during == LCM_SETVIRTUAL ? 5 : 0);
        ScribbleFreedHeap();
        return 0;
      };
      GuardBuffer data(keyed ? 8 : 4, 0);
      const uint32_t key = keyed ? 1000 * 7 + 3 : 0;
      std::memcpy(data.data(), &key, 4);
      parent.rows = 1001;  // the parent has the new row already
      Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
      EXPECT_GE(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, data.lp()), 0);
      host_.onNotify = nullptr;
      EXPECT_EQ(asked, 1);
      EXPECT_EQ(answer, LCERR_FAIL);
      EXPECT_EQ(Send(grid, LCM_GETROWCOUNT), 1001);
      DestroyWindow(grid);
      TestHost::Pump();
    }
  }
  host_.onMessage = nullptr;
  EXPECT_EQ(lattice_test::Diagnostics().handles, 0);
}

// Virtual mode with two thousand million rows, at design time (where rows below the window get
// positions too): moving the current cell far down while the parent inserts a row from
// LCN_CELLSET repaints the cell without walking the rows in between.
TEST_F(RobustnessRegression, FarCurrentCellInAHugeVirtualTableRepaintsAtOnce) {
  for (bool keyed : {false, true}) {
    SCOPED_TRACE(keyed);
    lattice_test::VirtualParent parent;
    parent.rows = 0x7FFFFFFF;
    parent.keyed = keyed;
    parent.dataLength = 4;
    AnswerRowRequests(parent);
    HWND grid = Grid(LCS_VIRTUALMEM | LCS_ROWNUMBERS | LCS_NUMBERS, 300, 200);
    Send(grid, LCM_SETCOLCOUNT, 2);
    ASSERT_EQ(Send(grid, LCM_SETVIRTUAL, keyed ? 1 : 0, 0x7FFFFFFF), 0);
    Send(grid, LCM_SETDESIGNMODE);
    host_.onNotify = [&](const Notification& n) -> LRESULT {
      if (n.code != LCN_CELLSET) return 0;
      GuardBuffer data(keyed ? 12 : 8, 0);
      Send(n.control, LCM_SETCURSOR, 0, 0);
      Send(n.control, LCM_INSERTROW, LCSEL_CURSOR, data.lp());
      return 0;
    };
    {
      Watchdog dog("moving the current cell", 20000);
      Send(grid, LCM_SETCURCELL, 0, 1957044648);
      Paint(grid);
    }
    host_.onNotify = nullptr;
    DestroyWindow(grid);
    TestHost::Pump();
  }
  host_.onMessage = nullptr;
}

// The cell being edited takes and gives text, but never more bytes than its field has: the
// caller's buffer is sized for the field.
TEST_F(RobustnessRegression, EditedCellTextStaysWithinTheField) {
  HWND grid = Grid(LCS_EDIT);
  Send(grid, LCM_SETCOLCOUNT, 1);
  Send(grid, LCM_SETCOLTYPE, 0, LCT_ZSTRING);
  Send(grid, LCM_SETCOLLENGTH, 0, 8);
  const char row[8] = "abc";
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  ASSERT_GE(Send(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(row)), 0);
  Send(grid, LCM_SETCURCELL, 0, 0);
  ASSERT_EQ(Send(grid, LCM_EDIT, LCEDIT_BEGIN), 0);
  HWND editor = reinterpret_cast<HWND>(Send(grid, LCM_GETEDITWND));
  ASSERT_NE(editor, nullptr);

  GuardBuffer value(8, 'x');  // no terminator within the field
  EXPECT_EQ(Send(grid, LCM_SETCELL, LCSEL_CURRENT, value.lp()), 0) << "the row index";
  char text[32] = {};
  GetWindowTextA(editor, text, sizeof text);
  EXPECT_STREQ(text, "xxxxxxxx");

  SetWindowTextA(editor, "a text longer than the field");
  GuardBuffer out(8, 0);
  EXPECT_EQ(Send(grid, LCM_GETCELL, LCSEL_CURRENT, out.lp()), 0);
  EXPECT_EQ(std::memcmp(out.data(), "a text l", 8), 0);
  SetWindowTextA(editor, "short");
  EXPECT_EQ(Send(grid, LCM_GETCELL, LCSEL_CURRENT, out.lp()), 0);
  EXPECT_STREQ(out.as<char>(), "short") << "a text that fits keeps its terminator";
  Send(grid, LCM_EDIT, 3);
}

}  // namespace
