// The resource-script text through real controls: DlgBuffSaveLattice's exact text,
// DlgBuffLoadLattice and its refusals, DlgFileSave and DlgFileLoad with a dialog of several
// grids, and the "Save..." and "Load..." dialogs driven through the common file dialogs.
#include "persistence_fixture.h"

#include <fstream>
#include <sstream>

#include "persistence/script_files.h"

namespace {

using namespace persistence_test;

std::string Hex4(unsigned v) {
  char buf[16];
  wsprintfA(buf, "0x%04X", v & 0xFFFF);
  return buf;
}

// A grid with one column of each kind the text has rules for; `typed` gives the third column a
// type (a column without one comes back as a 1-byte LCT_INT1).
void ConfigureSmall(HWND grid, bool typed = false) {
  Send(grid, LCM_SETCOLCOUNT, 3);
  Send(grid, LCM_SETCOLTYPE, 0, LCT_ZSTRING);
  Send(grid, LCM_SETCOLLENGTH, 0, 21);
  Send(grid, LCM_SETCOLWIDTH, 0, 40);
  Send(grid, LCM_SETCOLSTYLE, 0, LCCS_EDIT | LCCS_CENTER);
  Send(grid, LCM_SETCOLPICTURE, 0, Ptr("C:\\"));
  Send(grid, LCM_SETCOLHEADING, 0, Ptr("Two\r\nlines"));
  Send(grid, LCM_SETCOLNAME, 0, Ptr("a \"name\""));
  Send(grid, LCM_SETCOLLIST, 0, Ptr("x\ty"));
  Send(grid, LCM_SETCOLDATA1, 0, 0x00020001);
  Send(grid, LCM_SETCOLEDITSTYLE, 0, 0x00030004);
  Send(grid, LCM_SETCOLTYPE, 1, 0x99);
  Send(grid, LCM_SETCOLLENGTH, 1, 3);
  Send(grid, LCM_SETCOLWIDTH, 1, 8);
  Send(grid, LCM_SETCOLSTYLE, 1, 0x0010);
  Send(grid, LCM_SETCOLWIDTH, 2, 12);  // column 2 keeps no type
  if (typed) Send(grid, LCM_SETCOLTYPE, 2, LCT_INT2);
}

class Script : public ::testing::Test {
 protected:
  void SetUp() override { grid = Host().CreateGrid(LCS_OWNERDEF); }
  void TearDown() override {
    if (grid != nullptr) DestroyWindow(grid);
  }
  HWND grid = nullptr;
};

TEST_F(Script, TextOfAControlFollowsTheSwitches) {
  const LATTICEDIAG diag = LibraryDiag();
  const bool sym = diag.symbolicScript != 0;
  const std::string style = diag.privateStyle ? Hex4(static_cast<unsigned>(Send(grid, LCM_GETSTYLE))) : "0";
  const std::string labelStyle = Hex4(static_cast<unsigned>(Send(grid, LCM_GETCOLSTYLE, LC_LABELCOL)));
  // No columns: the resource line, BEGIN, the header with 0 columns, END and an empty line. No
  // row labels: the width query's -4 as an unsigned word.
  EXPECT_EQ(SaveText(grid, "Empty"),
            "Empty LATTICECFG LOADONCALL MOVEABLE DISCARDABLE\r\nBEGIN\r\n8, 25, 0, " + style +
                ", 65532, 0x0000, 0x0000, " + labelStyle + ", 0x0000,\r\nEND\r\n\r\n");
  ConfigureSmall(grid);
  const std::string expected =
      "Small LATTICECFG LOADONCALL MOVEABLE DISCARDABLE\r\nBEGIN\r\n8, 25, 3, " + style +
      ", 65532, 0x0000, 0x0000, " + labelStyle + ", 0x0000,\r\n" +
      (sym ? "   LCCS_EDIT | LCCS_LEFT | LCCS_CENTER, " : "   0x0044, ") +
      "LCT_ZSTRING, 21, 40, 1, 2, 0, 0, 0x0004, 0x0003,\r\n"
      "   \"C:\\\\\\0\",\r\n   \"Two\\r\\nlines\\0\",\r\n   \"a \"\"name\"\"\\0\",\r\n"
      "   \"x\\ty\\0\",\r\n" +
      (sym ? "   LCCS_LEFT | LCCS_HEADLEFT | 0x0010, " : "   0x0010, ") +
      "0x0099, 3, 8, 0, 0, 0, 0, 0x0000, 0x0000,\r\n"
      "   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n"
      "   0, LCT_INT1, 1, 12, 0, 0, 0, 0, 0x0000, 0x0000,\r\n"
      "   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n"
      "END\r\n\r\n";
  EXPECT_EQ(SaveText(grid, "Small"), expected);

  // Read back: the same columns, except that the column without a type is now a 1-byte LCT_INT1.
  HWND copy = Host().CreateGrid(LCS_OWNERDEF, 901);
  EXPECT_EQ(LoadText(copy, "Small", expected), 0);
  EXPECT_EQ(Heading(copy, 0), "Two\r\nlines");
  EXPECT_EQ(ColName(copy, 0), "a \"name\"");
  EXPECT_EQ(Send(copy, LCM_GETCOLSTYLE, 1), 0x0010);
  EXPECT_EQ(Send(copy, LCM_GETCOLTYPE, 1), 0x99);
  EXPECT_EQ(Send(copy, LCM_GETCOLTYPE, 2), LCT_INT1);
  EXPECT_EQ(Send(copy, LCM_GETCOLLENGTH, 2), 1);
  DestroyWindow(copy);
}

TEST_F(Script, HandlesAndBlocksAreChecked) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_EQ(DlgBuffSaveLattice(nullptr, "X", grid), LCLOAD_NOMEMORY);
  EXPECT_EQ(DlgBuffSaveLattice(block, "X", Host().hwnd()), LCERR_BADHANDLE);
  EXPECT_EQ(DlgBuffSaveLattice(block, "X", nullptr), LCERR_BADHANDLE);
  EXPECT_EQ(DlgBuffLoadLattice(nullptr, "X", grid), LCLOAD_NOMEMORY);
  EXPECT_EQ(DlgBuffLoadLattice(block, "X", Host().hwnd()), LCERR_BADHANDLE);
  // A small block grows under its own handle.
  ConfigureSmall(grid);
  std::string big(2500, 'L');
  Send(grid, LCM_SETCOLLIST, 1, Ptr(big.c_str()));
  ASSERT_EQ(DlgBuffSaveLattice(block, "Big", grid), 0);
  EXPECT_GT(GlobalSize(block), 2500u);
  const std::string text = BlockText(block);
  EXPECT_EQ(text, SaveText(grid, "Big"));
  HWND copy = Host().CreateGrid(LCS_OWNERDEF, 902);
  EXPECT_EQ(DlgBuffLoadLattice(block, "Big", copy), 0);
  EXPECT_EQ(ReadGridConfig(copy).lists[1], big);
  DestroyWindow(copy);
  GlobalFree(block);
}

TEST_F(Script, MalformedTextIsRefusedWithoutDamage) {
  ConfigureSmall(grid);
  const std::string good = SaveText(grid, "Good");
  HWND target = Host().CreateGrid(LCS_OWNERDEF | LCS_HGRID, 903);
  Send(target, LCM_SETCOLCOUNT, 1);
  Send(target, LCM_SETCOLNAME, 0, Ptr("kept"));
  const GridConfig before = ReadGridConfig(target);
  auto cut = [&](const char* at) { return good.substr(0, good.find(at)); };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const struct {
    std::string name;
    std::string text;
    int result;
  } cases[] = {
      {"Other", good, LCLOAD_NOTFOUND},
      {"Good", replaced("Good LATTICECFG", "Good  LATTICECFG"), LCLOAD_NOTFOUND},
      {"Good", replaced("BEGIN", "BEGN"), LCLOAD_PARSE},
      {"Good", replaced("8, 25,", "8, 26,"), LCLOAD_VERSION},
      {"Good", replaced("8, 25,", "8, abc,"), LCLOAD_VERSION},
      {"Good", replaced("8, 25, 3", "8, 25, 4"), LCLOAD_PARSE},
      {"Good", cut("LCT_ZSTRING"), LCLOAD_PARSE},
      {"Good", cut("lines\\0"), LCLOAD_PARSE},  // a string without its closing quote
      {"Good", cut("   \"x\\ty"), LCLOAD_PARSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadText(target, c.name.c_str(), c.text), c.result) << c.text;
    EXPECT_EQ(ReadGridConfig(target), before) << c.text;
  }
  // A block without any terminator is read only as far as it goes.
  HGLOBAL raw = GlobalAlloc(GMEM_MOVEABLE, good.size() - 40);
  char* p = static_cast<char*>(GlobalLock(raw));
  std::memcpy(p, good.data(), good.size() - 40);
  GlobalUnlock(raw);
  EXPECT_EQ(DlgBuffLoadLattice(raw, "Good", target), LCLOAD_PARSE);
  EXPECT_EQ(ReadGridConfig(target), before);
  GlobalFree(raw);
  // No columns: the control is reset, its style kept.
  const long style = static_cast<long>(Send(target, LCM_GETSTYLE));
  EXPECT_EQ(LoadText(target, "Z", "Z LATTICECFG\r\nBEGIN\r\n8, 25, 0, 0x00F0, 0,0,0,0,0,\r\nEND"),
            LCLOAD_PARSE);
  EXPECT_EQ(Send(target, LCM_GETCOLCOUNT), 0);
  EXPECT_EQ(Send(target, LCM_GETSTYLE), style);
  // Octal-looking header numbers, no comma after the header line.
  EXPECT_EQ(LoadText(target, "O",
                     "O LATTICECFG\r\nBEGIN\r\n010, 031, 1, 0, 0, 0, 0, 0, 0\r\n"
                     "   0, LCT_INT2, 2, 8, 0, 0, 0, 0, 0x0000, 0x0000,\r\n"
                     "   \"\\0\", \"head\\0\", \"\\0\", \"\\0\"\r\nEND\r\n"),
            0);
  EXPECT_EQ(Heading(target, 0), "head");
  DestroyWindow(target);
}

// ---------------------------------------------------------------------------------------------
// Files

std::string ReadFileText(const std::string& path);

// The README's example, read straight from the README.
TEST_F(Script, TheReadmeExampleLoads) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string root(exe);
  for (int i = 0; i < 4; ++i) root.resize(root.find_last_of('\\'));  // bin, win32, build
  const std::string readme = ReadFileText(root + "\\README.md");
  ASSERT_FALSE(readme.empty());
  ASSERT_EQ(LoadText(grid, "Orders", readme), 0);
  EXPECT_EQ(Send(grid, LCM_GETCOLCOUNT), 2);
  EXPECT_EQ(Heading(grid, 1), "Customer \"A-Z\"");
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 1), LCCS_EDIT | LCCS_SORTKEY1);
  EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0xFFFF, 0x40F0);
}

std::string TempDir() {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::string d = std::string(dir) + "lattice_script_test\\";
  CreateDirectoryA(d.c_str(), nullptr);
  return d;
}
std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
HANDLE OpenRW(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A child window of the host standing for a dialog, with grids and a button.
struct Panel {
  HWND hwnd;
  explicit Panel(bool withGrids, int baseId = 0) {
    hwnd = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 600, 400, Host().hwnd(), nullptr, nullptr,
                         nullptr);
    CreateWindowA("BUTTON", "b", WS_CHILD, 0, 0, 10, 10, hwnd, reinterpret_cast<HMENU>(99),
                  nullptr, nullptr);
    if (!withGrids) return;
    const char* texts[3] = {"Alpha", "", "Gamma grid.1"};
    for (int i = 0; i < 3; ++i)
      CreateWindowA("MKLattice", texts[i], WS_CHILD | LCS_OWNERDEF, 0, 100 * i, 500, 90, hwnd,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(baseId + i + 1)), nullptr, nullptr);
  }
  ~Panel() { DestroyWindow(hwnd); }
  HWND Grid(int i) const { return GetDlgItem(hwnd, i + 1); }
};

TEST(ScriptFiles, EveryGridOfADialogGoesOutAndComesBack) {
  Panel source(true);
  for (int i = 0; i < 3; ++i) {
    ConfigureSmall(source.Grid(i), true);
    const std::string heading = "grid " + std::to_string(i);
    Send(source.Grid(i), LCM_SETCOLHEADING, 1, Ptr(heading.c_str()));
  }
  const std::string path = TempDir() + "dialog.rc";
  WriteFileText(path, "existing\r\n\x1A");
  HANDLE f = OpenRW(path);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  ASSERT_EQ(DlgFileSave(f, source.hwnd, "MYDIALOG"), 0);
  CloseHandle(f);
  // Each grid under its own name: the window text cleaned of "*.; ,", or Lattice<id>.
  const std::string expected =
      "existing\r\n\r\n/* Dialog MYDIALOG: Control 1 */\r\n" + SaveText(source.Grid(0), "Alpha") +
      "/* Dialog MYDIALOG: Control 2 */\r\n" + SaveText(source.Grid(1), "Lattice2") +
      "/* Dialog MYDIALOG: Control 3 */\r\n" + SaveText(source.Grid(2), "Gammagrid1") + "\x1A";
  EXPECT_EQ(ReadFileText(path), expected);

  Panel target(true);
  f = OpenRW(path);
  ASSERT_EQ(DlgFileLoad(f, target.hwnd, nullptr), 0);
  CloseHandle(f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadGridConfig(target.Grid(i)), ReadGridConfig(source.Grid(i))) << i;

  // A dialog without grids writes nothing; a grid whose resource is missing stops the load.
  Panel none(false);
  f = OpenRW(path);
  EXPECT_EQ(DlgFileSave(f, none.hwnd, "NONE"), 0);
  CloseHandle(f);
  EXPECT_EQ(ReadFileText(path), expected);
  Panel other(true, 10);
  f = OpenRW(path);
  EXPECT_EQ(DlgFileLoad(f, other.hwnd, nullptr), LCLOAD_NOTFOUND);
  CloseHandle(f);
  EXPECT_EQ(Send(other.Grid(10), LCM_GETCOLCOUNT), 3) << "'Alpha' loaded before the failure";
  EXPECT_EQ(Send(other.Grid(11), LCM_GETCOLCOUNT), 0);
  EXPECT_EQ(DlgFileLoad(INVALID_HANDLE_VALUE, target.hwnd, nullptr), LCLOAD_FILEREAD);
  EXPECT_EQ(DlgFileSave(nullptr, nullptr, "X"), LCERR_BADHANDLE);
}

// ---------------------------------------------------------------------------------------------
// The file dialogs, driven from a second thread: each step waits (bounded) for its window, may
// fill in the file name, and presses a button.

struct DialogStep {
  bool fileDialog;      // a common file dialog, else a message box
  std::string file;     // file dialogs: the name typed in before OK ("" = press the button only)
  int button;           // IDOK, IDCANCEL, IDYES, IDNO
  std::string seen;     // out: the file name field, or the message box text
  bool found = false;
};

struct DialogDriver {
  std::vector<DialogStep> steps;
  volatile LONG finished = 0;
  HANDLE thread = nullptr;

  struct Search {
    bool fileDialog;
    HWND found;
  };
  static BOOL CALLBACK FindProc(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<Search*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid != GetCurrentProcessId() || !IsWindowVisible(w) || lstrcmpA(cls, "#32770") != 0)
      return TRUE;
    const bool isFile = GetDlgItem(w, 0x47C) != nullptr || GetDlgItem(w, 0x480) != nullptr;
    if (isFile != s->fileDialog) return TRUE;
    s->found = w;
    return FALSE;
  }
  static HWND Find(bool fileDialog) {
    Search s{fileDialog, nullptr};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
  }
  static std::string Text(HWND w) {
    char buf[600] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
  }
  static DWORD WINAPI Run(void* p) {
    auto* self = static_cast<DialogDriver*>(p);
    for (DialogStep& step : self->steps) {
      HWND w = nullptr;
      for (int i = 0; i < 200 && w == nullptr && !self->finished; ++i) {
        Sleep(50);
        w = Find(step.fileDialog);
      }
      if (w == nullptr) break;
      Sleep(100);  // let the dialog finish its initialisation
      if (step.fileDialog) {
        HWND field = GetDlgItem(w, 0x47C) != nullptr ? GetDlgItem(w, 0x47C) : GetDlgItem(w, 0x480);
        step.seen = Text(field);
        if (!step.file.empty()) SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.file.c_str()));
      } else {
        HWND text = GetDlgItem(w, 0xFFFF);
        step.seen = text != nullptr ? Text(text) : "";
      }
      step.found = true;
      PostMessageA(w, WM_COMMAND, MAKEWPARAM(step.button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(w, step.button)));
      // Wait until the window goes before looking for the next one.
      for (int i = 0; i < 200 && IsWindow(w) && IsWindowVisible(w); ++i) Sleep(50);
    }
    // Whatever is still open after the steps (a step that went wrong) is cancelled.
    for (int i = 0; i < 200 && !self->finished; ++i) {
      for (bool file : {true, false})
        if (HWND w = Find(file)) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
      Sleep(50);
    }
    return 0;
  }
  void Start() { thread = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
  void Finish() {
    InterlockedExchange(&finished, 1);
    WaitForSingleObject(thread, 30000);
    CloseHandle(thread);
  }
};

TEST(ScriptDialogs, SaveAndLoadThroughTheFileDialogs) {
  HWND grid = Host().CreateGrid(LCS_OWNERDEF, 910, 0, 0, 300, 200, "Orders");
  ConfigureSmall(grid, true);
  const std::string dir = TempDir();
  const std::string path = dir + "saved.dlg";
  DeleteFileA(path.c_str());
  char cwdBefore[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwdBefore);
  char name[32] = "My Grid.1";
  const std::string text = SaveText(grid, "MyGrid1");

  DialogDriver save;
  save.steps = {{true, path, IDOK, ""},                 // a new file
                {true, "", IDOK, ""},                   // the same file again: it exists
                {false, "", IDYES, ""},                 // appended
                {true, "", IDOK, ""},
                {false, "", IDNO, ""},                  // replaced
                {true, "", IDCANCEL, ""}};
  save.Start();
  EXPECT_EQ(lattice::SaveColumnConfigDialog(Host().hwnd(), grid, name), 1);
  EXPECT_STREQ(name, "MyGrid1") << "the resource name is cleaned in place";
  EXPECT_EQ(ReadFileText(path), text) << "no empty line, no comment line";
  EXPECT_EQ(lattice::SaveColumnConfigDialog(Host().hwnd(), grid, name), 1);
  EXPECT_EQ(ReadFileText(path), text + text);
  EXPECT_EQ(lattice::SaveColumnConfigDialog(Host().hwnd(), grid, name), 1);
  EXPECT_EQ(ReadFileText(path), text);
  EXPECT_EQ(lattice::SaveColumnConfigDialog(Host().hwnd(), grid, name), 0);
  save.Finish();
  for (const DialogStep& s : save.steps) EXPECT_TRUE(s.found);
  EXPECT_EQ(save.steps[1].seen, "saved.dlg") << "the last file title fills the field";
  EXPECT_NE(save.steps[2].seen.find("The file 'saved.dlg' already exists. Append to file?"),
            std::string::npos)
      << save.steps[2].seen;
  EXPECT_EQ(ReadFileText(path), text);

  // Load: a name the file doesn't hold is reported and the dialog comes back; then the right one.
  HWND copy = Host().CreateGrid(LCS_OWNERDEF, 911);
  char missing[16] = "Nothing";
  char found[16] = "MyGrid1";
  DialogDriver load;
  load.steps = {{true, path, IDOK, ""},
                {false, "", IDOK, ""},
                {true, "", IDCANCEL, ""},
                {true, path, IDOK, ""}};
  load.Start();
  EXPECT_EQ(lattice::LoadColumnConfigDialog(Host().hwnd(), copy, missing), 0);
  EXPECT_EQ(lattice::LoadColumnConfigDialog(Host().hwnd(), copy, found), 1);
  load.Finish();
  for (const DialogStep& s : load.steps) EXPECT_TRUE(s.found);
  EXPECT_NE(load.steps[1].seen.find("The 'Nothing' resource could not be found in"),
            std::string::npos)
      << load.steps[1].seen;
  EXPECT_NE(load.steps[1].seen.find("saved.dlg"), std::string::npos);
  EXPECT_EQ(ReadGridConfig(copy), ReadGridConfig(grid));

  char cwdAfter[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwdAfter);
  EXPECT_STREQ(cwdAfter, cwdBefore) << "the dialogs keep the current folder";
  DestroyWindow(copy);
  DestroyWindow(grid);
}

}  // namespace
