// The script text through the real resource compiler. CTest runs three steps:
//   win32.script_roundtrip.write    this program (child mode write_scripts) writes a grid's
//                                   script twice, with hexadecimal and with symbolic column
//                                   styles, plus a dialog template placing two grids, into
//                                   build/win32/script_roundtrip/roundtrip.rc;
//   win32.script_roundtrip.compile  windres and the linker make it a resource-only DLL;
//   win32.persistence_roundtrip_test  the tests below: the dialog's grids come up from the
//                                   compiled resources with the original configuration, byte
//                                   for byte, and the same texts read by DlgBuffLoadLattice too.
#include "persistence_fixture.h"

#include <fstream>
#include <sstream>

namespace {

using namespace persistence_test;

constexpr DWORD kGridStyle =
    LCS_OWNERDEF | LCS_HGRID | LCS_VGRID | LCS_ROWNUMBERS | LCS_RESIZE | LCS_EDIT;

const uint16_t kTypes[] = {LCT_SQLVARCHAR, LCT_SQLCHAR,  LCT_SQLINT1,   LCT_SQLBIT,  LCT_SQLINT2,
                           LCT_SQLINT4,    LCT_SQLMONEY, LCT_SQLDATETIME, LCT_SQLFLT8, LCT_INT1,
                           LCT_INT2,       LCT_INT4,     LCT_REAL4,     LCT_REAL8,   LCT_CHAR,
                           LCT_ZSTRING,    LCT_FILEDATE, LCT_FILETIME,  LCT_CDATETIME, LCT_UINT1,
                           LCT_UINT2,      LCT_UINT4,    LCT_CHECKBOX,  LCT_BITMAP};

const uint16_t kStyles[] = {
    0,
    LCCS_EDIT | LCCS_RIGHT,
    LCCS_HEADCENTER | LCCS_RESIZE,
    LCCS_FIXED | LCCS_PROTECT | LCCS_HEADRIGHT,
    LCCS_HIDDEN,
    LCCS_LOCKED | LCCS_CENTER,
    LCCS_BOUNDCOL | LCCS_CENTER | LCCS_RIGHT,
    0x0010,  // a bit without a name
    LCCS_SORTKEY1 | LCCS_SORTDES | LCCS_SORTCASEI | LCCS_EDIT,
    LCCS_SORTKEY2,
    LCCS_SORTKEY3 | LCCS_SORTDES,
    LCCS_EDIT | 0x0010 | LCCS_HEADCENTER,
};

// A grid with every column type and everything a configuration carries.
void Configure(HWND grid) {
  Send(grid, LCM_SETSTYLE, 0, WS_CHILD | kGridStyle);
  const int n = static_cast<int>(sizeof kTypes / sizeof kTypes[0]);
  Send(grid, LCM_SETCOLCOUNT, n);
  for (int i = 0; i < n; ++i) {
    Send(grid, LCM_SETCOLTYPE, i, kTypes[i]);
    if (Send(grid, LCM_GETCOLLENGTH, i) == 0) Send(grid, LCM_SETCOLLENGTH, i, 5 + i);
    // Widths cross every form in width units (a quarter of the dialog base unit) and live in
    // pixels: any width comes back as it was, whatever the base unit (23 units are 40 pixels at
    // base 7 and read back as 23).
    Send(grid, LCM_SETCOLWIDTH, i, 23 + 3 * i);
    Send(grid, LCM_SETCOLSTYLE, i, kStyles[i % (sizeof kStyles / sizeof kStyles[0])]);
    const std::string picture = i == 0 ? "ends in a backslash\\" : i == 13 ? "#,##0.00" : "";
    Send(grid, LCM_SETCOLPICTURE, i, Ptr(picture.c_str()));
    const std::string heading = i == 0   ? "Say \"hi\"\r\nline two"
                                : i == 1 ? "Tab\there, back\\slash"
                                         : "H" + std::to_string(i);
    Send(grid, LCM_SETCOLHEADING, i, Ptr(heading.c_str()));
    const std::string name = "col\"" + std::to_string(i) + "\"";
    Send(grid, LCM_SETCOLNAME, i, Ptr(name.c_str()));
    std::string list = i % 3 == 0 ? "one\ttwo\t\"three\"" : "";
    if (i == 5) list = std::string(3000, 'L') + "\tend";  // the writer's block has to grow
    Send(grid, LCM_SETCOLLIST, i, Ptr(list.c_str()));
    Send(grid, LCM_SETCOLDATA1, i, 0xFFFF0000u + i);
    Send(grid, LCM_SETCOLDATA2, i, 70000u * i);
    Send(grid, LCM_SETCOLEDITSTYLE, i, 0x00010000u * i + 0x44);
  }
  Send(grid, LCM_SETEXTSTYLE, 0, LCXS_TABNEXTCELL | LCXS_ENDCLICK | LCXS_ROWRESIZE | 0x00050000);
  Send(grid, LCM_SETCOLWIDTH, LC_LABELCOL, 33);
  Send(grid, LCM_SETCOLSTYLE, LC_LABELCOL, LCCS_RIGHT | LCCS_RESIZE);
  Send(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
  Send(grid, LCM_SETROWRESIZE, 0, 2);
}

// Where the steps keep their files: build/win32/script_roundtrip, next to bin/.
std::string Dir() {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string dir(exe);
  dir.resize(dir.find_last_of('\\'));
  dir.resize(dir.find_last_of('\\'));
  return dir + "\\script_roundtrip\\";
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A grid under a hidden parent: nothing is mapped.
HWND HiddenGrid() {
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                              nullptr);
  return CreateWindowA("MKLattice", "", WS_CHILD, 0, 0, 580, 380, parent, nullptr, nullptr,
                       nullptr);
}

const char* const kModes[2] = {"hex", "sym"};
const char* const kNames[2] = {"OrdersHex", "OrdersSym"};

// Writes one script in the switches this process read (the parent set them).
LATTICE_CHILD_MODE(write_one) {
  const int mode = std::string(arg) == "sym" ? 1 : 0;
  const LATTICEDIAG diag = LibraryDiag();
  if (diag.symbolicScript != mode || diag.privateStyle != 1) return 10;
  HWND grid = HiddenGrid();
  Configure(grid);
  int result = -1;
  const std::string text = SaveText(grid, kNames[mode], &result);
  if (result != 0) return 20 + result;
  std::ofstream(Dir() + "script_" + kModes[mode] + ".rc", std::ios::binary) << text;
  return 0;
}

LATTICE_CHILD_MODE(write_scripts) {
  (void)arg;
  CreateDirectoryA(Dir().c_str(), nullptr);
  DeleteFileA((Dir() + "roundtrip.rc").c_str());
  std::string rc =
      "// Written by the script round-trip test.\r\n#include <windows.h>\r\n"
      "#include \"lattice_defs.h\"\r\n\r\n";
  for (int mode = 0; mode < 2; ++mode) {
    WriteProfileStringA("MKLattice", nullptr, nullptr);
    WriteProfileStringA("MKLattice", "RCVersion31", mode == 1 ? "Y" : "N");
    WriteProfileStringA("MKLattice", "WritePrivStyle", "Y");
    WriteProfileStringA(nullptr, nullptr, nullptr);
    const int written = lattice_test::RunChildMode("write_one", kModes[mode]);
    WriteProfileStringA("MKLattice", nullptr, nullptr);
    WriteProfileStringA(nullptr, nullptr, nullptr);
    if (written != 0) return 100 + written;
    rc += ReadFileText(Dir() + "script_" + kModes[mode] + ".rc");
  }
  HWND grid = HiddenGrid();
  Configure(grid);
  char style[16];
  wsprintfA(style, "0x%04X", static_cast<unsigned>(Send(grid, LCM_GETSTYLE) & 0xFFFF));
  rc += std::string("ROUNDTRIP DIALOG 0, 0, 320, 200\r\nSTYLE WS_POPUP\r\nBEGIN\r\n") +
        "  CONTROL \"OrdersHex\", 101, \"MKLattice\", WS_CHILD | WS_VISIBLE | " + style +
        ", 0, 0, 320, 95\r\n"
        "  CONTROL \"OrdersSym\", 102, \"MKLattice\", WS_CHILD | WS_VISIBLE | " + style +
        ", 0, 100, 320, 95\r\nEND\r\n";
  std::ofstream(Dir() + "roundtrip.rc", std::ios::binary) << rc;
  return 0;
}

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(ScriptRoundTrip, CompiledResourcesBringBackTheSameConfiguration) {
  HINSTANCE dll = LoadLibraryA((Dir() + "roundtrip.dll").c_str());
  ASSERT_NE(dll, nullptr) << "roundtrip.dll is made by the CTest steps win32.script_roundtrip.*";
  HWND original = HiddenGrid();
  Configure(original);
  const GridConfig expected = ReadGridConfig(original);
  ASSERT_EQ(expected.lists.size(), sizeof kTypes / sizeof kTypes[0]);

  HWND dlg = CreateDialogParamA(dll, "ROUNDTRIP", nullptr, QuietDialog, 0);
  ASSERT_NE(dlg, nullptr);
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    EXPECT_EQ(ReadGridConfig(GetDlgItem(dlg, 101 + mode)), expected);

    const std::string text = ReadFileText(Dir() + "script_" + kModes[mode] + ".rc");
    ASSERT_FALSE(text.empty());
    HWND fresh = HiddenGrid();
    EXPECT_EQ(LoadText(fresh, kNames[mode], text), 0);
    EXPECT_EQ(ReadGridConfig(fresh), expected);
    DestroyWindow(GetParent(fresh));
  }
  // This process writes the same text as the step did, in whichever form its switches ask for.
  const LATTICEDIAG diag = LibraryDiag();
  if (diag.privateStyle) {
    const int mode = diag.symbolicScript ? 1 : 0;
    EXPECT_EQ(SaveText(original, kNames[mode]),
              ReadFileText(Dir() + "script_" + kModes[mode] + ".rc"));
  }
  DestroyWindow(dlg);
  DestroyWindow(GetParent(original));
  FreeLibrary(dll);
}

}  // namespace
