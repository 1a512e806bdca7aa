// Instance records: creation defaults, reset, snapshots, configuration handles, windows without
// a record, dialog templates and leak checks over many controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace {

using lattice_test::Diagnostics;
using lattice_test::DiagCounts;
using lattice_test::TestHost;

UINT CustCntl() { return RegisterWindowMessageA("CUSTCNTL_NOTIFY"); }

std::string NullText(HWND grid) {
  char text[LC_MAXNULLTEXT] = {};
  EXPECT_EQ(SendMessageA(grid, LCM_GETNULLTEXT, 0, reinterpret_cast<LPARAM>(text)), 0);
  return text;
}

void SetNullText(HWND grid, const char* text) {
  ASSERT_EQ(SendMessageA(grid, LCM_SETNULLTEXT, 0, reinterpret_cast<LPARAM>(text)), 0);
}

TEST(FrameLifecycle, NewControlHasDefaults) {
  TestHost host;
  const DiagCounts before = Diagnostics();
  HWND grid = host.CreateGrid(LCS_HGRID);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Diagnostics().records, before.records + 1);
  EXPECT_EQ(Diagnostics().handles, before.handles + 1);
  EXPECT_EQ(NullText(grid), "[NULL]");
  EXPECT_EQ(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_START, 0), VK_F2);
  EXPECT_EQ(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_ACCEPT, 0), VK_RETURN);
  EXPECT_EQ(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_CANCEL, 0), VK_ESCAPE);
  EXPECT_EQ(SendMessageA(grid, LCM_GETEXTSTYLE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(grid, LCM_GETNOTIFYROW, 0, 0), 0);
  EXPECT_EQ(SendMessageA(grid, LCM_GETKEYCODE, 0, 0), 0);
  // Created, then told its parent.
  ASSERT_FALSE(host.notifications.empty());
  EXPECT_EQ(host.notifications.front().code, LCN_CREATE);
  EXPECT_EQ(host.notifications.front().control, grid);
  DestroyWindow(grid);
  EXPECT_EQ(host.Codes().back(), LCN_DESTROY);
  EXPECT_EQ(Diagnostics(), before);
}

TEST(FrameLifecycle, ResetRestoresDefaultsAndKeepsSettings) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  SetNullText(grid, "none");
  ASSERT_EQ(SendMessageA(grid, LCM_SETEDITKEY, LCEDITKEY_START, VK_F5), 0);
  ASSERT_EQ(SendMessageA(grid, LCM_SETEDITKEY, LCEDITKEY_ACCEPT, VK_TAB), 0);
  ASSERT_EQ(SendMessageA(grid, LCM_SETEDITKEY, LCEDITKEY_CANCEL, 0), 0);
  ASSERT_EQ(SendMessageA(grid, LCM_SETEXTSTYLE, 0, LCXS_COLUMNWISE | LCXS_ENDCLICK), 0);
  ASSERT_EQ(SendMessageA(grid, LCM_SETSTYLE, 0, WS_CHILD | WS_VISIBLE | LCS_ROWSELECT), 0);

  EXPECT_EQ(SendMessageA(grid, LCM_RESET, 0, 0), 0);
  EXPECT_EQ(NullText(grid), "[NULL]");
  EXPECT_EQ(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_BOTH, 0), (VK_ESCAPE << 16) | VK_RETURN);
  EXPECT_EQ(SendMessageA(grid, LCM_GETEDITKEY, LCEDITKEY_START, 0), VK_F2);
  // Window style and extended style are left alone.
  EXPECT_EQ(SendMessageA(grid, LCM_GETEXTSTYLE, 0, 0), LCXS_COLUMNWISE | LCXS_ENDCLICK);
  EXPECT_EQ(SendMessageA(grid, LCM_GETSTYLE, 0, 0) & 0xFFFF, LCS_ROWSELECT);
  DestroyWindow(grid);
}

TEST(FrameLifecycle, SnapshotRestoreAndFree) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  const DiagCounts base = Diagnostics();

  SetNullText(grid, "first");
  SendMessageA(grid, LCM_SETEXTSTYLE, 0, LCXS_ENDTAB);
  const LRESULT snap = SendMessageA(grid, LCM_SNAPSHOT, 0, 0);
  ASSERT_NE(snap, 0);
  EXPECT_EQ(Diagnostics().records, base.records + 1);
  EXPECT_EQ(Diagnostics().handles, base.handles + 1);

  SetNullText(grid, "second");
  SendMessageA(grid, LCM_SETEXTSTYLE, 0, 0);
  EXPECT_EQ(SendMessageA(grid, LCM_RESTORE, 0, snap), 0);
  EXPECT_EQ(NullText(grid), "first");
  EXPECT_EQ(SendMessageA(grid, LCM_GETEXTSTYLE, 0, 0), LCXS_ENDTAB);
  // The old record is gone, the snapshot is the control's own now.
  EXPECT_EQ(Diagnostics(), base);

  // A consumed handle can be neither restored nor freed again.
  EXPECT_EQ(SendMessageA(grid, LCM_RESTORE, 0, snap), LCERR_LOCKFAILED);
  EXPECT_EQ(SendMessageA(grid, LCM_FREESNAPSHOT, 0, snap), LCERR_LOCKFAILED);
  EXPECT_EQ(NullText(grid), "first");

  // A freed snapshot is gone for good.
  const LRESULT other = SendMessageA(grid, LCM_SNAPSHOT, 0, 0);
  ASSERT_NE(other, 0);
  EXPECT_EQ(SendMessageA(grid, LCM_FREESNAPSHOT, 0, other), 0);
  EXPECT_EQ(Diagnostics(), base);
  EXPECT_EQ(SendMessageA(grid, LCM_FREESNAPSHOT, 0, other), LCERR_LOCKFAILED);
  EXPECT_EQ(SendMessageA(grid, LCM_RESTORE, 0, other), LCERR_LOCKFAILED);

  // Null and made-up handles.
  EXPECT_EQ(SendMessageA(grid, LCM_FREESNAPSHOT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(grid, LCM_RESTORE, 0, 0), LCERR_FAIL);
  for (LPARAM bogus : {LPARAM{0x12345678}, LPARAM{0x40000001}, LPARAM{-1}, LPARAM{1},
                       reinterpret_cast<LPARAM>(&host)}) {
    EXPECT_EQ(SendMessageA(grid, LCM_RESTORE, 0, bogus), LCERR_LOCKFAILED) << bogus;
    EXPECT_EQ(SendMessageA(grid, LCM_FREESNAPSHOT, 0, bogus), LCERR_LOCKFAILED) << bogus;
  }
  // The live handle of a control is not a snapshot either.
  const LPARAM live = GetWindowLongA(grid, 0);
  EXPECT_EQ(SendMessageA(grid, LCM_FREESNAPSHOT, 0, live), LCERR_LOCKFAILED);
  EXPECT_EQ(SendMessageA(grid, LCM_RESTORE, 0, live), LCERR_LOCKFAILED);
  EXPECT_EQ(Diagnostics(), base);
  DestroyWindow(grid);
}

TEST(FrameLifecycle, SnapshotOfOneControlRestoredIntoAnother) {
  TestHost host;
  HWND a = host.CreateGrid(LCS_HGRID, 1);
  HWND b = host.CreateGrid(LCS_HGRID, 2, 0, 310, 200, 100);
  const DiagCounts base = Diagnostics();
  SetNullText(a, "from a");
  const LRESULT snap = SendMessageA(a, LCM_SNAPSHOT, 0, 0);
  ASSERT_NE(snap, 0);
  EXPECT_EQ(SendMessageA(b, LCM_RESTORE, 0, snap), 0);
  EXPECT_EQ(NullText(b), "from a");
  SetNullText(b, "b again");
  EXPECT_EQ(NullText(a), "from a");
  EXPECT_EQ(Diagnostics(), base);
  DestroyWindow(a);
  DestroyWindow(b);
  EXPECT_EQ(Diagnostics().records, base.records - 2);
}

// LCM_RESTORE sent while the parent handles a notification of the same control, two levels
// deep: the outer messages go on with the restored record.
TEST(FrameLifecycle, RestoreInsideNotificationOfSameControl) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  const DiagCounts base = Diagnostics();
  SetNullText(grid, "snapshot");
  const LRESULT snap = SendMessageA(grid, LCM_SNAPSHOT, 0, 0);
  ASSERT_NE(snap, 0);
  SetNullText(grid, "live");

  std::vector<std::string> seen;
  host.onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    if (n.code == LCN_SELCHANGE) {
      SendMessageA(n.control, LCM_SETNOTIFYRESULT, 0, 3);
      EXPECT_EQ(SendMessageA(n.control, LCM_NOTIFY, LCN_VSCROLL, 0), 4);
      seen.push_back(NullText(n.control));
      SendMessageA(n.control, LCM_SETNOTIFYRESULT, 0, 5);
    } else if (n.code == LCN_VSCROLL) {
      EXPECT_EQ(SendMessageA(n.control, LCM_RESTORE, 0, snap), 0);
      seen.push_back(NullText(n.control));
      SendMessageA(n.control, LCM_SETNOTIFYRESULT, 0, 4);
    }
    return 0;
  };
  EXPECT_EQ(SendMessageA(grid, LCM_NOTIFY, LCN_SELCHANGE, 0), 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"snapshot", "snapshot"}));
  EXPECT_EQ(NullText(grid), "snapshot");
  EXPECT_EQ(Diagnostics(), base);
  host.onNotify = nullptr;
  DestroyWindow(grid);
  EXPECT_EQ(Diagnostics().records, base.records - 1);
  EXPECT_EQ(Diagnostics().handles, base.handles - 1);
}

TEST(FrameLifecycle, CustCntlDetachAndAttach) {
  TestHost host;
  HWND a = host.CreateGrid(LCS_HGRID, 1);
  HWND b = host.CreateGrid(LCS_HGRID, 2, 0, 310, 200, 100);
  const DiagCounts base = Diagnostics();
  SetNullText(a, "config of a");

  const LRESULT config = SendMessageA(a, CustCntl(), LCCUSTCNTL_DETACH, 0);
  ASSERT_NE(config, 0);
  EXPECT_EQ(GetWindowLongA(a, 0), 0);
  // Now a has no record: private messages fail, the custom-control message still works.
  EXPECT_EQ(SendMessageA(a, LCM_GETSTYLE, 0, 0), LCERR_LOCKFAILED);
  EXPECT_EQ(SendMessageA(a, CustCntl(), LCCUSTCNTL_DETACH, 0), 0);
  EXPECT_EQ(SendMessageA(a, CustCntl(), LCCUSTCNTL_ATTACH, 0), 0);
  EXPECT_EQ(GetWindowLongA(a, 0), 0);
  EXPECT_EQ(Diagnostics(), base);  // detached, not freed

  // Made-up handles and one another window holds are refused.
  EXPECT_EQ(SendMessageA(a, CustCntl(), LCCUSTCNTL_ATTACH, 0x12345678), LCERR_LOCKFAILED);
  EXPECT_EQ(SendMessageA(a, CustCntl(), LCCUSTCNTL_ATTACH, GetWindowLongA(b, 0)),
            LCERR_LOCKFAILED);
  EXPECT_EQ(GetWindowLongA(a, 0), 0);

  // Attached to b, whose own record is freed.
  EXPECT_EQ(SendMessageA(b, CustCntl(), LCCUSTCNTL_ATTACH, config), 0);
  EXPECT_EQ(NullText(b), "config of a");
  EXPECT_EQ(Diagnostics().records, base.records - 1);
  EXPECT_EQ(Diagnostics().handles, base.handles - 1);

  // A detached configuration can also be freed like a snapshot, through any control.
  const LRESULT again = SendMessageA(b, CustCntl(), LCCUSTCNTL_DETACH, 0);
  EXPECT_EQ(again, config);
  EXPECT_EQ(SendMessageA(b, LCM_NOOP, 0, 0), LCERR_LOCKFAILED);
  HWND c = host.CreateGrid(LCS_HGRID, 3, 210, 310, 100, 100);
  EXPECT_EQ(SendMessageA(c, LCM_FREESNAPSHOT, 0, again), 0);
  EXPECT_EQ(Diagnostics().records, base.records - 1);  // c's record came, a's went
  EXPECT_EQ(SendMessageA(b, CustCntl(), LCCUSTCNTL_ATTACH, again), LCERR_LOCKFAILED);

  DestroyWindow(a);
  DestroyWindow(b);
  DestroyWindow(c);
  EXPECT_EQ(Diagnostics().records, base.records - 2);
  EXPECT_EQ(Diagnostics().handles, base.handles - 2);
}

// A configuration attached while a message of the same control runs: the record that message
// holds stays usable until it returns, and is freed then.
TEST(FrameLifecycle, AttachInsideNotificationOfSameControl) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID);
  const DiagCounts base = Diagnostics();
  SetNullText(grid, "kept");
  const LRESULT snap = SendMessageA(grid, LCM_SNAPSHOT, 0, 0);
  SetNullText(grid, "outer");
  host.onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    SendMessageA(n.control, LCM_SETNOTIFYRESULT, 0, 8);
    EXPECT_EQ(SendMessageA(n.control, CustCntl(), LCCUSTCNTL_ATTACH, snap), 0);
    EXPECT_EQ(NullText(n.control), "kept");
    // The replaced record is still held by the running LCM_NOTIFY.
    EXPECT_EQ(Diagnostics().records, base.records + 1);
    EXPECT_EQ(Diagnostics().handles, base.handles);
    return 0;
  };
  EXPECT_EQ(SendMessageA(grid, LCM_NOTIFY, LCN_SELCHANGE, 0), 8);
  host.onNotify = nullptr;
  EXPECT_EQ(Diagnostics(), base);
  EXPECT_EQ(NullText(grid), "kept");
  DestroyWindow(grid);
}

TEST(FrameLifecycle, WindowWithoutRecordIsInert) {
  TestHost host;
  HWND grid = host.CreateGrid(LCS_HGRID, 5, 0, 0, 200, 100, "text");
  const LONG handle = GetWindowLongA(grid, 0);
  const DiagCounts base = Diagnostics();
  for (LONG value : {LONG{0}, LONG{0x0BADF00D}, handle + 1}) {
    SetWindowLongA(grid, 0, value);
    EXPECT_EQ(SendMessageA(grid, LCM_NOOP, 0, 0), LCERR_LOCKFAILED) << value;
    EXPECT_EQ(SendMessageA(grid, LCM_RESET, 0, 0), LCERR_LOCKFAILED) << value;
    EXPECT_EQ(SendMessageA(grid, LCM_BASE + 31, 0, 0), LCERR_LOCKFAILED) << value;
    // Outside the private ranges the default procedure answers; standard messages work.
    EXPECT_EQ(SendMessageA(grid, LCM_BASE + 200, 0, 0), 0) << value;
    char text[16] = {};
    EXPECT_EQ(SendMessageA(grid, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, "text");
    SendMessageA(grid, WM_SIZE, 0, MAKELPARAM(100, 50));
    InvalidateRect(grid, nullptr, TRUE);
    UpdateWindow(grid);
    EXPECT_EQ(Diagnostics(), base) << value;
  }
  SetWindowLongA(grid, 0, handle);
  EXPECT_EQ(SendMessageA(grid, LCM_NOOP, 0, 0), 0);
  DestroyWindow(grid);
}

// A private message to a window without a record, sent while another control's notification
// is handled, leaves that control current.
TEST(FrameLifecycle, RecordlessWindowInsideAnotherControlsMessage) {
  TestHost host;
  HWND a = host.CreateGrid(LCS_HGRID, 1);
  HWND b = host.CreateGrid(LCS_HGRID, 2, 0, 310, 200, 100);
  const LONG handleB = GetWindowLongA(b, 0);
  SetWindowLongA(b, 0, 0);
  host.onNotify = [&](const lattice_test::Notification& n) -> LRESULT {
    if (n.control == a && n.code == LCN_SELCHANGE) {
      EXPECT_EQ(SendMessageA(b, LCM_SETNOTIFYRESULT, 0, 9), LCERR_LOCKFAILED);
      EXPECT_EQ(SendMessageA(a, LCM_SETNOTIFYRESULT, 0, 6), 0);
    }
    return 0;
  };
  EXPECT_EQ(SendMessageA(a, LCM_NOTIFY, LCN_SELCHANGE, 0), 6);
  EXPECT_EQ(Diagnostics().depth, 0);
  host.onNotify = nullptr;
  SetWindowLongA(b, 0, handleB);
  DestroyWindow(a);
  DestroyWindow(b);
}

// A dialog template with a grid control: created with the dialog, destroyed with it.
struct DialogResult {
  HWND grid = nullptr;
  LRESULT style = 0;
  std::vector<int> codes;
};

// The grid notifies its creation before WM_INITDIALOG, so the result is reached globally.
DialogResult* g_dialogResult = nullptr;

INT_PTR CALLBACK GridDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogResult* result = g_dialogResult;
  switch (msg) {
    case WM_INITDIALOG:
      result->codes.push_back(-1);  // marks WM_INITDIALOG
      result->grid = GetDlgItem(dialog, 300);
      result->style = SendMessageA(result->grid, LCM_GETSTYLE, 0, 0);
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case WM_COMMAND:
      if (lParam == 0 && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 7);
        return TRUE;
      }
      if (LOWORD(wParam) == 300) {
        result->codes.push_back(HIWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Builds DLGTEMPLATE + one DLGITEMTEMPLATE of class "MKLattice" in memory.
std::vector<WORD> GridDialogTemplate(DWORD gridStyle) {
  std::vector<WORD> t;
  auto dword = [&](DWORD v) {
    t.push_back(LOWORD(v));
    t.push_back(HIWORD(v));
  };
  auto text = [&](const char* s) {
    for (; *s; ++s) t.push_back(static_cast<WORD>(*s));
    t.push_back(0);
  };
  dword(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME);
  dword(0);
  t.push_back(1);  // items
  t.push_back(10);
  t.push_back(10);
  t.push_back(200);
  t.push_back(120);
  t.push_back(0);  // menu
  t.push_back(0);  // class
  text("Grid dialog");
  if (t.size() % 2) t.push_back(0);  // DWORD alignment of the item
  dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | gridStyle);
  dword(0);
  t.push_back(5);
  t.push_back(5);
  t.push_back(180);
  t.push_back(100);
  t.push_back(300);  // id
  text("MKLattice");
  text("");
  t.push_back(0);  // creation data
  return t;
}

TEST(FrameLifecycle, ControlFromDialogTemplate) {
  const DiagCounts before = Diagnostics();
  std::vector<WORD> tmpl = GridDialogTemplate(LCS_MULTIROW | LCS_ROWSELECT | LCS_HGRID);
  DialogResult result;
  g_dialogResult = &result;
  const INT_PTR ended = DialogBoxIndirectParamA(
      GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), nullptr,
      &GridDialogProc, reinterpret_cast<LPARAM>(&result));
  EXPECT_EQ(ended, 7);
  ASSERT_NE(result.grid, nullptr);
  EXPECT_FALSE(IsWindow(result.grid));
  EXPECT_EQ(result.style & 0xFFFF, LCS_MULTIROW | LCS_HGRID);
  EXPECT_EQ(result.style & WS_CHILD, static_cast<LRESULT>(WS_CHILD));
  // The dialog manager gives the grid the focus after WM_INITDIALOG and takes it away when the
  // dialog ends.
  EXPECT_EQ(result.codes,
            (std::vector<int>{LCN_CREATE, -1, LCN_SETFOCUS, LCN_KILLFOCUS, LCN_DESTROY}));
  EXPECT_EQ(Diagnostics(), before);
}

TEST(FrameLifecycle, TenThousandControlsLeakNothing) {
  TestHost host;
  host.readContext = nullptr;
  const DiagCounts before = Diagnostics();
  for (int i = 0; i < 10000; ++i) {
    HWND grid = CreateWindowExA(0, "MKLattice", "", WS_CHILD | LCS_MULTIROW | LCS_EDIT, 0, 0,
                                100, 50, host.hwnd(), reinterpret_cast<HMENU>(1),
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(grid, nullptr) << i;
    if (i % 100 == 0) {
      const LRESULT snap = SendMessageA(grid, LCM_SNAPSHOT, 0, 0);
      ASSERT_NE(snap, 0);
      if (i % 200 == 0) {
        ASSERT_EQ(SendMessageA(grid, LCM_RESTORE, 0, snap), 0);
      } else {
        ASSERT_EQ(SendMessageA(grid, LCM_FREESNAPSHOT, 0, snap), 0);
      }
    }
    ASSERT_TRUE(DestroyWindow(grid));
    if (i % 1000 == 0) host.Clear();
  }
  EXPECT_EQ(Diagnostics(), before);
}

}  // namespace
