// Library start-up: classes, cursors, exports and the WIN.INI switches.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lattice.h"
#include "host/test_host.h"

namespace {

// GetModuleHandleA neither loads the library nor adds a reference, so the handle is null unless
// lattice.dll is already in this process, and it must not be passed to FreeLibrary.
HMODULE Dll() { return GetModuleHandleA("lattice.dll"); }

TEST(Startup, GridClassIsRegisteredAsDocumented) {
  // The first member is cbSize, which GetClassInfoExA expects to be set; the remaining members
  // start at zero.
  WNDCLASSEXA wc = {sizeof wc};
  ASSERT_TRUE(GetClassInfoExA(Dll(), "MKLattice", &wc));
  EXPECT_EQ(wc.style, 0x402Bu);
  EXPECT_EQ(wc.cbWndExtra, 4);
  EXPECT_EQ(wc.cbClsExtra, 0);
  // System cursors are shared, so loading IDC_ARROW again yields the same handle and comparing
  // handles is enough.
  EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
  EXPECT_EQ(wc.hIcon, nullptr);
  EXPECT_EQ(wc.hbrBackground, nullptr);
  EXPECT_EQ(wc.lpszMenuName, nullptr);
  EXPECT_EQ(reinterpret_cast<FARPROC>(wc.lpfnWndProc), GetProcAddress(Dll(), "LatticeWndFn"));
}

TEST(Startup, EditorClassesAreSuperclassesOfEdit) {
  WNDCLASSEXA edit = {sizeof edit};
  // A null instance finds the system's own edit class, which supplies the expected values below.
  ASSERT_TRUE(GetClassInfoExA(nullptr, "edit", &edit));
  const struct {
    const char* name;
    const char* proc;
  } classes[] = {{"lcedit", "NewEditProc"}, {"lcequal", "EqualEditProc"},
                 {"lcComboBox", "ComboBoxEditProc"}};
  for (const auto& c : classes) {
    WNDCLASSEXA wc = {sizeof wc};
    ASSERT_TRUE(GetClassInfoExA(Dll(), c.name, &wc)) << c.name;
    // All bits of the system class carry over except two: a system style of 0x88 gives 0x4008,
    // with CS_GLOBALCLASS (0x4000) added and CS_PARENTDC (0x80) removed.
    EXPECT_EQ(wc.style, (edit.style | CS_GLOBALCLASS) & ~static_cast<UINT>(CS_PARENTDC)) << c.name;
    EXPECT_EQ(wc.cbWndExtra, edit.cbWndExtra) << c.name;
    EXPECT_EQ(wc.cbClsExtra, edit.cbClsExtra) << c.name;
    EXPECT_EQ(wc.hCursor, edit.hCursor) << c.name;
    EXPECT_EQ(wc.hbrBackground, edit.hbrBackground) << c.name;
    EXPECT_EQ(reinterpret_cast<FARPROC>(wc.lpfnWndProc), GetProcAddress(Dll(), c.proc)) << c.name;
  }
}

TEST(Startup, StashClassHas24ExtraBytes) {
  WNDCLASSEXA wc = {sizeof wc};
  ASSERT_TRUE(GetClassInfoExA(Dll(), "LCStash", &wc));
  EXPECT_EQ(wc.cbWndExtra, 24);
  EXPECT_EQ(reinterpret_cast<FARPROC>(wc.lpfnWndProc), GetProcAddress(Dll(), "StashProc"));
}

TEST(Startup, LcEditBehavesAsAnEditControl) {
  lattice_test::TestHost host;
  HWND edit = CreateWindowExA(0, "lcedit", "abc", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10,
                              200, 60, host.hwnd(), reinterpret_cast<HMENU>(7),
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(edit, nullptr) << "error " << GetLastError();
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "abc");
  // Start and end are both 3, an empty selection behind "abc", so the next message inserts text
  // instead of replacing some.
  SendMessageA(edit, EM_SETSEL, 3, 3);
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("def\r\nxyz"));
  SendMessageA(edit, WM_CHAR, '!', 0);
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "abcdef\r\nxyz!");
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);
  // 3 + 3 + 2 + 3 + 1 = 12: the line break counts as two characters.
  EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 12);
  // The limit applies to typed characters, so the text is emptied first and then the fourth and
  // fifth characters are refused.
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  SetWindowTextA(edit, "");
  for (char c : std::string("12345")) SendMessageA(edit, WM_CHAR, c, 0);
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "123");
  DestroyWindow(edit);
}

TEST(Startup, LatticeLoadLibAnswers37EveryTime) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LatticeLoadLib(), 37);
}

TEST(Startup, CursorsAre32x32MonochromeWithTheirHotSpots) {
  const struct {
    const char* name;
    DWORD x, y;
  } cursors[] = {{"ColResizeCursor", 15, 15}, {"RowResizeCursor", 15, 15}, {"ColSetupCursor", 2, 27}};
  for (const auto& c : cursors) {
    HCURSOR cur = LoadCursorA(Dll(), c.name);
    ASSERT_NE(cur, nullptr) << c.name;
    ICONINFO info = {};
    // GetIconInfo creates bitmaps that the caller owns. With no colour bitmap, the mask is the one
    // to delete.
    ASSERT_TRUE(GetIconInfo(cur, &info)) << c.name;
    EXPECT_EQ(info.xHotspot, c.x) << c.name;
    EXPECT_EQ(info.yHotspot, c.y) << c.name;
    EXPECT_EQ(info.hbmColor, nullptr) << c.name << " is monochrome";
    BITMAP bm = {};
    GetObjectA(info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32) << c.name;
    EXPECT_EQ(bm.bmHeight, 64) << c.name;  // AND and XOR masks stacked
    DeleteObject(info.hbmMask);
  }
}

// The switches are read once, at load: each case writes the profile, then loads the library in
// a fresh process that reports what it read.
LATTICE_CHILD_MODE(report_switches) {
  (void)arg;
  LATTICEDIAG diag = {};
  diag.cbSize = sizeof diag;
  // 100 lies outside the 0 to 3 of a good answer, so a refused call cannot pass for a pair of
  // switches.
  if (!LatticeDiagnostics(&diag)) return 100;
  return diag.symbolicScript * 2 + diag.privateStyle;
}

TEST(Startup, WinIniSwitchesReadAtLoad) {
  const char* missing = nullptr;
  // An address used only as a marker for "write no such key". It is compared and must not be read
  // as a string; an empty string is a case of its own.
  const char* const removeKey = reinterpret_cast<const char*>(1);
  // Wine reports a Windows version whose minor number is below 10, so the default of
  // RCVersion31 is "N"; WritePrivStyle defaults to "Y".
  const bool rcDefault = (GetVersion() & 0xFF) >= 3 && ((GetVersion() >> 8) & 0xFF) >= 10;
  // Values starting with Y or y are expected to switch on, and other present values to switch off,
  // "1" included.
  const struct {
    const char* rc;
    const char* priv;
    bool rcOn, privOn;
  } cases[] = {
      {removeKey, removeKey, rcDefault, true},
      {"Y", "N", true, false},
      {"yes", "no", true, false},
      {"y", "y", true, true},
      {"N", "Yes", false, true},
      {"", "", false, false},  // present but empty: off, not the default
      {"x", "1", false, false},
  };
  for (const auto& c : cases) {
    // A null key deletes the whole section, so no value of the case before survives.
    WriteProfileStringA("MKLattice", nullptr, nullptr);
    if (c.rc != removeKey) WriteProfileStringA("MKLattice", "RCVersion31", c.rc);
    if (c.priv != removeKey) WriteProfileStringA("MKLattice", "WritePrivStyle", c.priv);
    WriteProfileStringA(nullptr, nullptr, nullptr);  // flush
    const int got = lattice_test::RunChildMode("report_switches");
    // Same packing as in report_switches: "N" with "Yes" gives 0 + 1 = 1.
    EXPECT_EQ(got, (c.rcOn ? 2 : 0) + (c.privOn ? 1 : 0))
        << "RCVersion31=" << (c.rc == removeKey ? "(missing)" : c.rc)
        << " WritePrivStyle=" << (c.priv == removeKey ? "(missing)" : c.priv);
  }
  (void)missing;
  // Leaves no section behind for programs that load the library later.
  WriteProfileStringA("MKLattice", nullptr, nullptr);
}

TEST(Startup, WepDestroysTheLibraryCursorsAndAnswers0) {
  // Run last in its own process: afterwards the library's cursors are gone.
  EXPECT_EQ(lattice_test::RunChildMode("call_wep"), 0);
}

LATTICE_CHILD_MODE(call_wep) {
  (void)arg;
  return WEP(0);
}

}  // namespace
