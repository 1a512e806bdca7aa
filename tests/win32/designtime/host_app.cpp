// A dialog editor stand-in: the same program runs under the module file names that the control
// recognises as design hosts (copies named DIALOG.EXE, DLGEDIT.EXE, WORKSHOP.EXE, APSTUDIO.EXE,
// PGWB.EXE, VP.EXE, vwpaint.EXE, VB.EXE; one in a folder whose name has a dot; WORKSHOP2.EXE,
// whose first eight characters name a host, and DIALOGUE.EXE, whose don't) and under its own
// name, as an application. It
// builds a dialog with a grid, configures it, destroys and re-creates the grid's window as an
// editor does, and checks what the control kept. The windows stay hidden: nothing is mapped.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "lattice.h"

namespace {

using lattice_test::Diagnostics;

// The host name this copy runs under: the file name without folder and extension, at most 8
// characters, upper case.
std::string HostName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name = path;
  name = name.substr(name.find_last_of("\\/:") + 1);
  name = name.substr(0, name.rfind('.')).substr(0, 8);
  for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return name;
}

int ExpectedKind(const char* gridText) {
  const std::string h = HostName();
  if (h == "DIALOG") return 1;
  if (h == "DLGEDIT") return 2;
  if (h == "APSTUDIO" || h == "PGWB" || h == "VWPAINT" || h == "VP") return 3;
  if (h == "VB") return std::strcmp(gridText, "MKDesignLattice") == 0 ? 3 : 0;
  if (h == "WORKSHOP") return 4;
  return 0;
}

std::vector<int> g_codes;  // notifications the dialogs received

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && HIWORD(wParam) != 0) g_codes.push_back(HIWORD(wParam));
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

// The editor's frame window: hidden, top-level; dialogs being designed are its children.
class Editor {
 public:
  Editor() {
    LoadLibraryA("lattice.dll");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "EditorFrame";
    RegisterClassA(&wc);
    wc.lpszClassName = "Drag";
    RegisterClassA(&wc);
    frame_ = CreateWindowExA(0, "EditorFrame", "Editor", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~Editor() { DestroyWindow(frame_); }
  HWND frame() const { return frame_; }

  // A child dialog of the frame (class "#32770").
  HWND NewDialog() {
    struct {
      DLGTEMPLATE t;
      WORD menu, cls, title;
    } tpl = {};
    tpl.t.style = WS_CHILD | WS_VISIBLE;
    tpl.t.cx = 300;
    tpl.t.cy = 200;
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tpl.t, frame_, DialogProc, 0);
  }

 private:
  HWND frame_ = nullptr;
};

HWND NewGrid(HWND dialog, int x, const char* text = "Grid1", int id = 100) {
  return CreateWindowExA(0, "MKLattice", text, WS_CHILD | WS_VISIBLE | WS_BORDER | LCS_HGRID, x, 10,
                         200, 100, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

long Cols(HWND grid) { return static_cast<long>(SendMessageA(grid, LCM_GETCOLCOUNT, 0, 0)); }

std::vector<unsigned char> ConfigBytes(HWND grid) {
  const LRESULT size = SendMessageA(grid, LCM_GETCONFIGSIZE, 0, 0);
  if (size <= 0) return {};
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  if (SendMessageA(grid, LCM_GETCONFIG, 0, reinterpret_cast<LPARAM>(bytes.data())) != 0) return {};
  return bytes;
}

// Three columns with a heading, a width and a picture each.
std::vector<unsigned char> Configure(HWND grid) {
  EXPECT_EQ(SendMessageA(grid, LCM_SETCOLCOUNT, 3, 0), 0);
  SendMessageA(grid, LCM_SETCOLTYPE, 1, LCT_REAL8);
  SendMessageA(grid, LCM_SETCOLWIDTH, 2, 77);
  SendMessageA(grid, LCM_SETCOLHEADING, 0, reinterpret_cast<LPARAM>("Name"));
  SendMessageA(grid, LCM_SETCOLPICTURE, 1, reinterpret_cast<LPARAM>("#,##0.00"));
  SendMessageA(grid, LCM_SETEXTSTYLE, 0, LCXS_ENDTAB);
  return ConfigBytes(grid);
}

std::vector<HWND> Stashes(HWND parent) {
  std::vector<HWND> found;
  for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, "LCStash") == 0) found.push_back(w);
  }
  return found;
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Design mode shows in the right button: at run time the parent is told, in design mode not.
bool InDesignMode(HWND grid) {
  g_codes.clear();
  SendMessageA(grid, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 30));
  SendMessageA(grid, WM_RBUTTONUP, 0, MAKELPARAM(20, 30));
  for (int c : g_codes) {
    if (c == LCN_RBUTTONDOWN) return false;
  }
  return true;
}

class DesignHost : public ::testing::Test {
 protected:
  // The editor closes its dialogs first (their grids may park configurations in stash windows
  // of the frame), then the frame, whose stash windows free what they hold.
  void TearDown() override {
    std::vector<HWND> dialogs;
    for (HWND w = GetWindow(editor.frame(), GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      char cls[16] = {};
      GetClassNameA(w, cls, sizeof cls);
      if (std::strcmp(cls, "#32770") == 0) dialogs.push_back(w);
    }
    for (HWND d : dialogs) DestroyWindow(d);
    DestroyWindow(editor.frame());
    Pump();
    EXPECT_EQ(Diagnostics().records, 0) << "configurations left after the editor closed";
  }
  Editor editor;
};

// Every host: the kind shows in the design mode flag, and a configuration survives the window's
// re-creation at the same place exactly when the host keeps configurations.
TEST_F(DesignHost, ConfigurationSurvivesRecreation) {
  const int kind = ExpectedKind("Grid1");
  if (kind == 4) GTEST_SKIP() << "WORKSHOP: see WorkshopWaitsForConfiguration";
  HWND dlg = editor.NewDialog();
  HWND grid = NewGrid(dlg, 10);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(InDesignMode(grid), kind != 0);
  const std::vector<unsigned char> config = Configure(grid);
  ASSERT_FALSE(config.empty());

  DestroyWindow(grid);
  const std::vector<HWND> stashes = Stashes(editor.frame());
  const bool stashing = kind == 1 || kind == 2;
  ASSERT_EQ(stashes.size(), stashing ? 1u : 0u);
  if (stashing) {
    HWND s = stashes[0];
    EXPECT_EQ(GetDlgCtrlID(s), 0x4242);
    EXPECT_FALSE(IsWindowVisible(s));
    EXPECT_FALSE(IsWindowEnabled(s));
    RECT r = {};
    GetWindowRect(s, &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_NE(GetWindowLongA(s, 0), 0);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(s, 4)), static_cast<DWORD>(WS_CHILD | WS_BORDER | LCS_HGRID));
    EXPECT_EQ(GetWindowWord(s, 8), 10);
    EXPECT_EQ(GetWindowWord(s, 10), 10);
    EXPECT_EQ(GetWindowWord(s, 12), 200);
    EXPECT_EQ(GetWindowWord(s, 14), 100);
    EXPECT_EQ(GetWindowLongA(s, 16), 0) << "fresh until its confirmation came back";
    SendMessageA(s, WM_USER + 1, 0, GetWindowLongA(s, 0) + 1);
    EXPECT_EQ(GetWindowLongA(s, 16), 0) << "a confirmation of another configuration";
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LONG_PTR>(GetWindowLongA(s, 20))), grid);
    Pump();
    EXPECT_EQ(GetWindowLongA(s, 16), 1);
  }
  HWND again = NewGrid(dlg, 10);
  EXPECT_TRUE(Stashes(editor.frame()).empty());
  if (stashing) {
    EXPECT_EQ(Cols(again), 3);
    EXPECT_EQ(ConfigBytes(again), config);
    EXPECT_TRUE(InDesignMode(again));
  } else {
    EXPECT_EQ(Cols(again), 0);
  }
}

// WORKSHOP: a grid created in a dialog waits, without a record, in a stash window for the
// configuration of the window it replaces; the editor creates the new window first.
TEST_F(DesignHost, WorkshopWaitsForConfiguration) {
  if (ExpectedKind("Grid1") != 4) GTEST_SKIP() << "WORKSHOP only";
  const UINT custom = RegisterWindowMessageA("CUSTCNTL_NOTIFY");
  HWND dlg = editor.NewDialog();
  HWND grid = NewGrid(dlg, 10);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(SendMessageA(grid, LCM_GETCOLCOUNT, 0, 0), LCERR_LOCKFAILED) << "inert while waiting";
  ASSERT_EQ(Stashes(editor.frame()).size(), 1u);
  HWND waiting = Stashes(editor.frame())[0];
  EXPECT_EQ(GetWindowLongA(waiting, 0), 0);
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LONG_PTR>(GetWindowLongA(waiting, 20))), grid);

  // A configuration made elsewhere (a grid outside any dialog, created while no stash holds a
  // configuration for it: every stash goes) is attached to it.
  HWND outside = CreateWindowExA(0, "MKLattice", "", WS_CHILD | WS_BORDER | LCS_HGRID, 0, 0, 50, 50, editor.frame(),
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
  EXPECT_TRUE(InDesignMode(outside));
  EXPECT_TRUE(Stashes(editor.frame()).empty());
  const std::vector<unsigned char> config = Configure(outside);
  EXPECT_EQ(SendMessageA(grid, custom, 2, SendMessageA(outside, custom, 1, 0)), 0);
  DestroyWindow(outside);
  ASSERT_EQ(ConfigBytes(grid), config);

  HWND next = NewGrid(dlg, 10);
  EXPECT_EQ(Stashes(editor.frame()).size(), 1u);
  EXPECT_EQ(SendMessageA(next, LCM_GETCOLCOUNT, 0, 0), LCERR_LOCKFAILED);
  Pump();
  DestroyWindow(grid);
  EXPECT_TRUE(Stashes(editor.frame()).empty()) << "the stash that waited for it is gone";
  EXPECT_EQ(Cols(next), 3);
  EXPECT_EQ(ConfigBytes(next), config);

  // A dying grid that no stash waits for at its place parks its configuration.
  SetWindowPos(next, nullptr, 90, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  DestroyWindow(next);
  const std::vector<HWND> now = Stashes(editor.frame());
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(GetWindowLongA(now[0], 0), 0);
}

// DIALOG matches a confirmed stash with a tolerance of one pixel; two pixels off, every stash
// goes and the new control starts empty. A fresh stash matches whatever grid comes next.
TEST_F(DesignHost, StashMatching) {
  const int kind = ExpectedKind("Grid1");
  if (kind != 1 && kind != 2) GTEST_SKIP() << "no stash matching under this host";
  HWND dlg = editor.NewDialog();
  HWND grid = NewGrid(dlg, 10);
  Configure(grid);
  DestroyWindow(grid);
  Pump();
  HWND moved = NewGrid(dlg, 11);
  if (kind == 1) {
    EXPECT_EQ(Cols(moved), 3) << "one pixel to the right is the same place";
    DestroyWindow(moved);
    Pump();
    moved = NewGrid(dlg, 13);
  }
  EXPECT_EQ(Cols(moved), 0) << "too far from the kept place";
  EXPECT_TRUE(Stashes(editor.frame()).empty());

  // Fresh (not yet confirmed): the next grid takes it wherever it is.
  SendMessageA(moved, LCM_SETCOLCOUNT, 2, 0);
  DestroyWindow(moved);
  HWND elsewhere = NewGrid(dlg, 150);
  EXPECT_EQ(Cols(elsewhere), 2);
}

// A grid whose parent is a top-level window has no grandparent to hold a stash window: its
// configuration goes with it, as without a design host.
TEST_F(DesignHost, NoPlaceForAStash) {
  const int kind = ExpectedKind("Grid1");
  if (kind != 1 && kind != 2 && kind != 4) GTEST_SKIP() << "hosts with stash windows only";
  struct {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } tpl = {};
  tpl.t.style = WS_POPUP;
  tpl.t.cx = 100;
  tpl.t.cy = 100;
  HWND top = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tpl.t, nullptr, DialogProc, 0);
  const long before = Diagnostics().records;
  HWND grid = NewGrid(top, 10);
  ASSERT_NE(grid, nullptr);
  if (kind == 4) {
    EXPECT_EQ(Diagnostics().records, before + 1) << "no stash to wait in: a record of its own";
  }
  Configure(grid);
  DestroyWindow(grid);
  EXPECT_EQ(Diagnostics().records, before);
  DestroyWindow(top);
}

// DLGEDIT: a control re-created with the same window text takes the configuration of the one
// with that text; a dying control hands its configuration to the control at its place in a
// rebuilt dialog (windows of class "Drag" not counted).
TEST_F(DesignHost, DlgEditHandOver) {
  if (ExpectedKind("Grid1") != 2) GTEST_SKIP() << "DLGEDIT only";
  HWND first = editor.NewDialog();
  HWND grid = NewGrid(first, 10, "Orders");
  const std::vector<unsigned char> config = Configure(grid);
  HWND second = editor.NewDialog();
  HWND same = NewGrid(second, 40, "Orders");
  EXPECT_EQ(Cols(same), 3);
  EXPECT_EQ(ConfigBytes(same), config);
  EXPECT_EQ(GetWindowLongA(grid, 0), 0) << "the old window gave its configuration away";
  DestroyWindow(first);
  EXPECT_TRUE(Stashes(editor.frame()).empty());

  // Rebuilt dialog: the old one has a drag frame before the grid, the new one not.
  HWND old = editor.NewDialog();
  CreateWindowExA(0, "Drag", "", WS_CHILD, 0, 0, 5, 5, old, nullptr, GetModuleHandleA(nullptr), nullptr);
  CreateWindowExA(0, "STATIC", "label", WS_CHILD, 0, 0, 5, 5, old, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND dying = NewGrid(old, 10, "A");
  Configure(dying);
  HWND rebuilt = editor.NewDialog();
  CreateWindowExA(0, "STATIC", "label", WS_CHILD, 0, 0, 5, 5, rebuilt, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND counterpart = NewGrid(rebuilt, 60, "B");
  EXPECT_EQ(Cols(counterpart), 0);
  DestroyWindow(dying);
  EXPECT_EQ(Cols(counterpart), 3);
  EXPECT_TRUE(Stashes(editor.frame()).empty());
  DestroyWindow(second);
}

// Hosts that keep configurations themselves detach and attach them with "CUSTCNTL_NOTIFY",
// also from inside a message the control is handling; the control's lock on its record is
// released whatever window long 0 holds afterwards.
TEST_F(DesignHost, NotifyHostMovesConfigurations) {
  const UINT custom = RegisterWindowMessageA("CUSTCNTL_NOTIFY");
  HWND dlg = editor.NewDialog();
  const char* text = HostName() == "VB" ? "MKDesignLattice" : "Grid1";
  if (ExpectedKind(text) != 3) GTEST_SKIP() << "hosts of the notify kind only";
  HWND grid = NewGrid(dlg, 10, text);
  HWND other = NewGrid(dlg, 220, text);
  const std::vector<unsigned char> config = Configure(grid);
  const LRESULT own = SendMessageA(other, custom, 1, 0);  // other's own record, now detached
  EXPECT_NE(own, 0);
  EXPECT_EQ(SendMessageA(other, custom, 1, 0), 0) << "nothing left to detach";

  const LRESULT detached = SendMessageA(grid, custom, 1, 0);
  ASSERT_NE(detached, 0);
  EXPECT_EQ(GetWindowLongA(grid, 0), 0);
  EXPECT_EQ(SendMessageA(other, custom, 2, 0), 0);  // lParam 0 changes nothing
  EXPECT_EQ(GetWindowLongA(other, 0), 0);
  EXPECT_EQ(SendMessageA(other, custom, 2, detached), 0);
  EXPECT_EQ(Cols(other), 3);
  EXPECT_EQ(ConfigBytes(other), config);
  DestroyWindow(grid);
  EXPECT_TRUE(Stashes(editor.frame()).empty());

  // From inside a notification: the parent moves the configuration away while the control
  // still has it locked for the message.
  HWND third = NewGrid(dlg, 10, text);
  EXPECT_EQ(SendMessageA(third, custom, 2, own), 0);  // its fresh record goes
  SendMessageA(other, LCM_SETRUNMODE, 0, 0);
  g_codes.clear();
  SetWindowLongPtrA(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(
      +[](HWND d, UINT msg, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (msg == WM_COMMAND && HIWORD(wParam) == LCN_RBUTTONDOWN) {
          const UINT id = RegisterWindowMessageA("CUSTCNTL_NOTIFY");
          HWND from = reinterpret_cast<HWND>(lParam);
          HWND to = GetDlgItem(d, 101);
          SendMessageA(to, id, 2, SendMessageA(from, id, 1, 0));
        }
        return FALSE;
      }));
  SetWindowLongPtrA(other, GWLP_ID, 100);
  SetWindowLongPtrA(third, GWLP_ID, 101);
  SendMessageA(other, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 30));
  EXPECT_EQ(GetWindowLongA(other, 0), 0);
  EXPECT_EQ(Cols(third), 3);
  EXPECT_EQ(Diagnostics().depth, 0);
  DestroyWindow(third);
  EXPECT_EQ(Diagnostics().records, 0) << "the moved record is freed with its new window";
}

}  // namespace
