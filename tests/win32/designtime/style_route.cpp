// The style dialog under DLGEDIT, which lets the style function find the control being styled by
// its window text: Column Setup... and Extended Style... then work on that control, and only one
// column set-up dialog can be open in the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "designtime/dialog_driver.h"
#include "designtime/dialog_ids.h"
#include "host/test_host.h"
#include "lattice.h"

namespace {

using lattice_test::DialogDriver;

INT_PTR CALLBACK DesignedProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The dialog being designed: a child dialog of the editor's window.
HWND DesignedDialog(HWND editor) {
  struct {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } tpl = {};
  tpl.t.style = WS_CHILD | WS_VISIBLE;
  tpl.t.cx = 200;
  tpl.t.cy = 100;
  return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tpl.t, editor, DesignedProc, 0);
}

// A grid in the designed dialog, found by its window text.
HWND DesignedGrid(HWND designed, const char* text, int id) {
  return CreateWindowExA(0, "MKLattice", text, WS_CHILD | WS_VISIBLE | LCS_OWNERDEF, 0, 0, 300, 120,
                         designed, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

// A second style dialog opened from inside the first one's modal loop, as a second editor window
// would.
CCSTYLEA g_second = {};
LRESULT CALLBACK OpenerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) return LatticeStyleFn(reinterpret_cast<HWND>(lParam), &g_second);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(StyleRoute, ColumnSetupAndExtendedStyleReachTheControl) {
  lattice_test::TestHost host(420, 260);
  HWND designed = DesignedDialog(host.hwnd());
  HWND grid = DesignedGrid(designed, "Grid1", 100);
  ASSERT_NE(grid, nullptr);
  SendMessageA(grid, LCM_SETCOLCOUNT, 3, 0);
  SendMessageA(grid, LCM_SETCURCELL, 2, 0);

  WNDCLASSA wc = {};
  wc.lpfnWndProc = OpenerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SecondEditor";
  RegisterClassA(&wc);
  HWND opener = CreateWindowExA(0, "SecondEditor", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  std::strcpy(g_second.szText, "Grid1");

  CCSTYLEA style = {};
  style.flStyle = WS_CHILD | LCS_OWNERDEF;
  std::strcpy(style.szText, "Grid1");
  std::string setupTitle, inUse, inUseTitle;
  bool hiddenWhileSetup = false, shownAfter = false;
  int extStyleSeen = 0;
  DialogDriver drive([&](DialogDriver& d) {
    HWND dlg = d.Wait("Lattice Control Style");
    d.Press(dlg, IDC_ST_COLSETUP);
    HWND setup = d.Wait("Configure Column");
    setupTitle = d.Title(setup);
    hiddenWhileSetup = !IsWindowVisible(dlg);
    // A second style dialog's Column Setup... while this one is open.
    PostMessageA(opener, WM_APP, 0, reinterpret_cast<LPARAM>(designed));
    HWND second = d.Wait("Lattice Control Style", dlg);
    d.Press(second, IDC_ST_COLSETUP);
    HWND box = d.WaitMessage(setup, &inUse);
    inUseTitle = d.Title(box);
    d.Press(box, IDOK);
    d.WaitGone(box);
    d.Wait("Lattice Control Style", dlg);
    d.Press(second, IDCANCEL);
    d.WaitGone(second);
    d.Press(setup, IDOK);
    d.WaitGone(setup);
    d.Wait("Lattice Control Style");
    shownAfter = IsWindowVisible(dlg) != FALSE;
    d.Press(dlg, IDC_ST_EXTSTYLE);
    HWND ext = d.Wait("Extended Style Interface");
    extStyleSeen = 1;
    d.Press(ext, IDCANCEL);
    d.WaitGone(ext);
    d.Press(dlg, IDCANCEL);
    d.WaitGone(dlg);
  });
  EXPECT_FALSE(LatticeStyleFn(designed, &style));
  ASSERT_TRUE(drive.Finish()) << drive.error();
  EXPECT_EQ(setupTitle, "Configure Column 1 of 3") << "Column Setup... starts at the first column";
  EXPECT_TRUE(hiddenWhileSetup);
  EXPECT_TRUE(shownAfter);
  EXPECT_EQ(inUse, "This Dialog is already in use.");
  EXPECT_EQ(inUseTitle, "Column Setup");
  EXPECT_EQ(extStyleSeen, 1);
  // Closing the set-up dialog makes the first cell current and scrolls to the first column.
  EXPECT_EQ(SendMessageA(grid, LCM_GETCURCOL, 0, 0), 0);
  EXPECT_EQ(SendMessageA(grid, LCM_GETLEFTCOL, 0, 0), 0);
  DestroyWindow(opener);
  DestroyWindow(designed);
}

// The file name field of a common file dialog.
int FileNameField(HWND dialog) { return GetDlgItem(dialog, 0x47C) != nullptr ? 0x47C : 0x480; }

// Save... writes the control's script to the chosen file and Load... reads it back into the
// control; either ends the style dialog with the style as it was.
TEST(StyleRoute, SaveAndLoadWriteAndReadTheControlsScript) {
  lattice_test::TestHost host(420, 260);
  HWND designed = DesignedDialog(host.hwnd());
  HWND grid = DesignedGrid(designed, "Grid2", 101);
  ASSERT_NE(grid, nullptr);
  SendMessageA(grid, LCM_SETCOLCOUNT, 2, 0);
  SendMessageA(grid, LCM_SETCOLTYPE, 1, LCT_INT4);
  SendMessageA(grid, LCM_SETCOLHEADING, 1, reinterpret_cast<LPARAM>("Amount"));

  char dir[MAX_PATH], path[MAX_PATH];
  GetTempPathA(sizeof dir, dir);
  std::snprintf(path, sizeof path, "%sstyle_route_%lu.rc", dir, GetCurrentProcessId());
  DeleteFileA(path);

  const auto runStyleDialog = [&](int button, const char* fileTitle) {
    CCSTYLEA style = {};
    style.flStyle = WS_CHILD | LCS_OWNERDEF;
    std::strcpy(style.szText, "Grid2");
    DialogDriver drive([&](DialogDriver& d) {
      HWND dlg = d.Wait("Lattice Control Style");
      d.Press(dlg, button);
      HWND files = d.Wait(fileTitle, dlg);
      d.SetText(files, FileNameField(files), path);
      d.Press(files, IDOK);
      d.WaitGone(dlg);
    });
    const BOOL done = LatticeStyleFn(designed, &style);
    EXPECT_TRUE(drive.Finish()) << drive.error();
    EXPECT_EQ(style.flStyle, static_cast<DWORD>(WS_CHILD | LCS_OWNERDEF));
    return done;
  };

  EXPECT_TRUE(runStyleDialog(IDC_ST_SAVE, "Save Column Configurations"));
  char text[4096] = {};
  HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD read = 0;
  ReadFile(file, text, sizeof text - 1, &read, nullptr);
  CloseHandle(file);
  EXPECT_NE(std::strstr(text, "Grid2 LATTICECFG"), nullptr) << text;
  EXPECT_NE(std::strstr(text, "\"Amount\\0\""), nullptr) << text;

  SendMessageA(grid, LCM_RESET, 0, 0);
  ASSERT_EQ(SendMessageA(grid, LCM_GETCOLCOUNT, 0, 0), 0);
  EXPECT_TRUE(runStyleDialog(IDC_ST_LOAD, "Load Column Configurations"));
  EXPECT_EQ(SendMessageA(grid, LCM_GETCOLCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(grid, LCM_GETCOLTYPE, 1, 0), LCT_INT4);
  DeleteFileA(path);
  DestroyWindow(designed);
}

}  // namespace
