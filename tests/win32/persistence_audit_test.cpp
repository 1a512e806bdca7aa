// The configuration loaders as a grid control sees them: the messages a resource and a script
// send, in their order, for each version and result; and the script text written with the
// WIN.INI switches the other way round from their defaults (symbolic styles, no window style).
#include "persistence_fixture.h"

#include <fstream>
#include <sstream>

namespace {

using namespace persistence_test;

// Checks the configuration loaders from two sides. The first test replaces the grid's window
// procedure with a recording one, runs resources and script texts through the loaders and compares
// the message lists. The second puts switches into WIN.INI and starts a child process that reads
// them, saves a grid as script text to a temporary file and loads it back; the parent then
// compares that file character by character. The resource module is loaded once and stays loaded
// for the rest of the process.
HINSTANCE Resources() {
  static HINSTANCE module = LoadLibraryA("setup_resources.dll");
  return module;
}

// The control messages a grid receives from outside (nested ones it sends itself are left out),
// each as "NAME wParam lParam" with pointers written as "p".
class MessageLog {
 public:
  // Sets active_ before the procedure is replaced, because Proc uses it without a check from its
  // first message on.
  explicit MessageLog(HWND grid) : grid_(grid) {
    active_ = this;
    base_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(grid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  // The reverse order: the old procedure goes back first, so no message can reach Proc once
  // active_ is null. The grid must still exist here.
  ~MessageLog() {
    SetWindowLongPtrA(grid_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base_));
    active_ = nullptr;
  }
  // Swapping empties the log, so a second call returns just what came in since the first.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

 private:
  static const char* Name(UINT msg) {
    switch (msg) {
      case LCM_RESET: return "RESET";
      case LCM_GETSTYLE: return "GETSTYLE";
      case LCM_SETSTYLE: return "SETSTYLE";
      case LCM_SETCOLWIDTH: return "SETCOLWIDTH";
      case LCM_SETEXTSTYLE: return "SETEXTSTYLE";
      case LCM_SETCOLSTYLE: return "SETCOLSTYLE";
      case LCM_SETCURSOR: return "SETCURSOR";
      case LCM_SETROWRESIZE: return "SETROWRESIZE";
      case LCM_SETCOLCOUNT: return "SETCOLCOUNT";
      case LCM_SETCOLDESC25: return "SETCOLDESC25";
      default: return nullptr;
    }
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    MessageLog* log = active_;
    // Depth 0 means that no other message is being handled, so this one came from outside.
    if (log->depth_ == 0 && msg >= LATTICE_MSG_FIRST1 && msg <= LATTICE_MSG_LAST2) {
      // The longest form is a 12-letter name, 8 hex digits and a signed number of up to 11
      // characters, 34 bytes with separators and the end mark.
      char line[64];
      const char* name = Name(msg);
      if (name == nullptr) {
        wsprintfA(line, "LCM+%u", msg - LCM_BASE);
      } else if (msg == LCM_SETCOLDESC25) {
        // The address differs from run to run, so a fixed letter stands in for it and the lists
        // can be compared as text.
        wsprintfA(line, "%s %d p", name, static_cast<int>(w));
      } else {
        // wParam is written in hex and lParam as a signed decimal: a style of 0x0081 appears as
        // 129.
        wsprintfA(line, "%s %X %d", name, static_cast<unsigned>(w), static_cast<int>(l));
      }
      log->lines_.push_back(line);
    }
    // Messages the grid sends itself while handling this one enter Proc again with a depth of 1 or
    // more and are passed on unrecorded.
    ++log->depth_;
    const LRESULT r = CallWindowProcA(log->base_, hwnd, msg, w, l);
    --log->depth_;
    return r;
  }

  // A window procedure is given no object pointer, so the live log is found here. Two logs at the
  // same time would overwrite each other.
  static inline MessageLog* active_ = nullptr;
  HWND grid_;
  WNDPROC base_ = nullptr;
  int depth_ = 0;
  std::vector<std::string> lines_;
};

using Lines = std::vector<std::string>;

// The high word holds the window's general styles, which a load keeps, and the low word comes from
// the configuration. The signed format must match the one in Proc. It sends a message itself, so
// it is called before a log exists.
std::string SetStyleLine(HWND grid, unsigned low) {
  char line[64];
  const unsigned high = static_cast<unsigned>(Send(grid, LCM_GETSTYLE)) & 0xFFFF0000u;
  wsprintfA(line, "SETSTYLE 0 %d", static_cast<int>(high | low));
  return line;
}

const char kScript25[] =
    "S25 LATTICECFG\r\nBEGIN\r\n8, 25, 2, 0x40F0, 36, 0x0001, 0x0000, 0x0081, 2,\r\n"
    "   0x0084, LCT_INT4, 4, 30, 1, 2, 3, 4, 0x0005, 0x0000,\r\n"
    "   \"\\0\",\r\n   \"h\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n"
    "   0, LCT_ZSTRING, 21, 40, 0, 0, 0, 0, 0x0000, 0x0000,\r\n"
    "   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\nEND\r\n";

// Every load sends the same messages in the same order, from the resource and from the text.
TEST(LoadOrder, ResourcesAndScriptsSendTheSameMessages) {
  ASSERT_NE(Resources(), nullptr);
  HWND grid = Host().CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS);
  const std::string setStyle = SetStyleLine(grid, 0x40F0);
  // Follows the header of kScript25: 0x40F0 goes into the style, 36 is the width and 0x0081 the
  // style of column FFFB, 0x0001 the extended style, and the final 2 the row resize value. The
  // column count is sent before the descriptions of columns 0 and 1.
  const Lines v25 = {"RESET 0 0",        "GETSTYLE 0 0",      setStyle,
                     "SETCOLWIDTH FFFB 36", "SETEXTSTYLE 0 1", "SETCOLSTYLE FFFB 129",
                     "SETCURSOR 0 -4",   "SETROWRESIZE 0 2",  "SETCOLCOUNT 2 0",
                     "SETCOLDESC25 0 p", "SETCOLDESC25 1 p"};
  // The failure is noticed late: the grid has been reset and restyled by then, and just the column
  // messages are absent. The script with the same settings stops after RESET.
  const Lines empty25 = {"RESET 0 0",           "GETSTYLE 0 0",       setStyle,
                         "SETCOLWIDTH FFFB 44", "SETEXTSTYLE 0 1",    "SETCOLSTYLE FFFB 65",
                         "SETCURSOR 0 -4",      "SETROWRESIZE 0 1"};
  // With a style word of 0 the window style is neither read nor set.
  const Lines v13 = {"RESET 0 0", "SETCOLWIDTH FFFB 0", "SETCOLCOUNT 1 0", "SETCOLDESC25 0 p"};
  struct Case {
    const char* what;
    const char* resource;  // or null: the script below
    std::string script;
    int result;
    Lines lines;
  };
  // An empty list means that the error is found before the first message, so the grid keeps what
  // it had. The script cut in a column ends right before its second column; the complete first one
  // is not sent either.
  const Case cases[] = {
      {"resource v25", "Orders", "", 0, v25},
      {"resource v25 without columns", "Empty25", "", LCLOAD_PARSE, empty25},
      {"resource v13, style word 0", "V13Width", "", 0, v13},
      {"resource of a wrong version", "V26", "", LCLOAD_VERSION, {}},
      {"resource truncated", "Truncated", "", LCLOAD_PARSE, {}},
      {"script v25", nullptr, kScript25, 0, v25},
      {"script v25 without columns", nullptr,
       "S25 LATTICECFG\r\nBEGIN\r\n8, 25, 0, 0x40F0, 44, 1, 0, 0x41, 1,\r\nEND\r\n", LCLOAD_PARSE,
       {"RESET 0 0"}},
      {"script v12, style word 0", nullptr,
       "S25 LATTICECFG\r\nBEGIN\r\n8, 12, 1, 0,\r\n 0, 0, LCT_INT4, 4, 64, 0, 0, 0, 0, \"\\0\", "
       "\"\\0\", \"\\0\",\r\nEND\r\n",
       0, v13},
      {"script of a wrong version", nullptr, "S25 LATTICECFG\r\nBEGIN\r\n6, 12, 1, 0,\r\nEND\r\n",
       LCLOAD_VERSION, {}},
      {"script not found", nullptr, "X LATTICECFG\r\nBEGIN\r\nEND\r\n", LCLOAD_NOTFOUND, {}},
      {"script without BEGIN", nullptr, "S25 LATTICECFG\r\n8, 25, 1\r\n", LCLOAD_PARSE, {}},
      {"script cut in a column", nullptr,
       std::string(kScript25, std::strstr(kScript25, "   0, LCT_ZSTRING") - kScript25),
       LCLOAD_PARSE, {}},
  };
  // The cases share one grid, and setStyle was computed before the first load, so the loads must
  // leave the high word of the style as it is.
  for (const Case& c : cases) {
    MessageLog log(grid);
    const int result = c.resource != nullptr ? SetupLattice(Resources(), c.resource, grid)
                                             : LoadText(grid, "S25", c.script);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(log.Take(), c.lines) << c.what;
  }
  DestroyWindow(grid);
}

// ---------------------------------------------------------------------------------------------
// The switches the other way round: RCVersion31 Y, WritePrivStyle N, read by a fresh process.

std::string OutPath() {
  // GetTempPathA ends its result with a backslash, so the name can be appended directly. Parent
  // and child both build the path here and need not pass it on.
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + "lattice_persistence_audit.rc";
}

// Paired by index with the expected texts in the test below; a style added here needs its text
// there, and the column count in the expected header changes too.
const WORD kStyles[] = {0x0000, 0x0044, 0x5000, 0x0010, 0x0014, 0xC404, 0x0A03, 0x01A8};

LATTICE_CHILD_MODE(write_switched) {
  (void)arg;
  const LATTICEDIAG diag = LibraryDiag();
  // Ends early if the switches did not arrive. The exit codes tell the failures apart: 20 plus the
  // save result, 40 plus the column whose style differs.
  if (diag.symbolicScript != 1 || diag.privateStyle != 0) return 10;
  HWND grid = CreateWindowA("MKLattice", "", WS_POPUP | LCS_OWNERDEF, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
  if (grid == nullptr) return 11;
  const int n = sizeof kStyles / sizeof kStyles[0];
  Send(grid, LCM_SETCOLCOUNT, n);
  for (int c = 0; c < n; ++c) {
    Send(grid, LCM_SETCOLTYPE, c, LCT_INT2);
    Send(grid, LCM_SETCOLWIDTH, c, 40);
    Send(grid, LCM_SETCOLSTYLE, c, kStyles[c]);
  }
  int result = -1;
  const std::string text = SaveText(grid, "Switched", &result);
  if (result != 0) return 20 + result;
  // The temporary stream closes at the end of the statement. Binary mode keeps the CR LF pairs of
  // the text as they are.
  std::ofstream(OutPath(), std::ios::binary | std::ios::trunc) << text;
  // What was written with names loads back to the same styles, bits without a name included.
  HWND copy = CreateWindowA("MKLattice", "", WS_POPUP | LCS_OWNERDEF, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
  if (LoadText(copy, "Switched", text) != 0) return 30;
  for (int c = 0; c < n; ++c)
    if (Send(copy, LCM_GETCOLSTYLE, c) != Send(grid, LCM_GETCOLSTYLE, c)) return 40 + c;
  DestroyWindow(copy);
  DestroyWindow(grid);
  return 0;
}

TEST(Switches, SymbolicStylesAndNoWindowStyle) {
  // A file left by an earlier run must not pass for the output of this child.
  DeleteFileA(OutPath().c_str());
  // A null key removes the whole section, so no other switch influences the child.
  WriteProfileStringA("MKLattice", nullptr, nullptr);
  WriteProfileStringA("MKLattice", "RCVersion31", "y");
  WriteProfileStringA("MKLattice", "WritePrivStyle", "No");
  WriteProfileStringA(nullptr, nullptr, nullptr);
  const int child = lattice_test::RunChildMode("write_switched");
  // Comes before the ASSERT on the result, so that a failed child does not leave the switches set
  // for later tests.
  WriteProfileStringA("MKLattice", nullptr, nullptr);
  WriteProfileStringA(nullptr, nullptr, nullptr);
  ASSERT_EQ(child, 0);
  std::ifstream in(OutPath(), std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  // The label column's styles of a fresh grid, as the grid in the child had them.
  HWND fresh = Host().CreateGrid(LCS_OWNERDEF);
  char labelStyle[16];
  wsprintfA(labelStyle, "0x%04X", static_cast<unsigned>(Send(fresh, LCM_GETCOLSTYLE, LC_LABELCOL)));
  DestroyWindow(fresh);
  // Style 0 is written as a plain 0, while 0x0010 gets LCCS_LEFT and LCCS_HEADLEFT, names that add
  // no bits, followed by the bit without a name in hex.
  const char* const texts[] = {
      "0",
      "LCCS_EDIT | LCCS_LEFT | LCCS_CENTER",
      "LCCS_LEFT | LCCS_HEADLEFT | LCCS_SORTKEY3",
      "LCCS_LEFT | LCCS_HEADLEFT | 0x0010",
      "LCCS_EDIT | LCCS_LEFT | LCCS_HEADLEFT | 0x0010",
      "LCCS_EDIT | LCCS_LEFT | LCCS_HEADLEFT | LCCS_SORTDES | LCCS_SORTKEY1 | LCCS_SORTCASEI",
      "LCCS_RESIZE | LCCS_FIXED | LCCS_LEFT | LCCS_HEADLEFT | LCCS_HEADRIGHT | LCCS_BOUNDCOL",
      "LCCS_PROTECT | LCCS_HIDDEN | LCCS_LEFT | LCCS_RIGHT | LCCS_HEADLEFT | LCCS_HEADCENTER",
  };
  // The third number is the column count. The fourth is the window style, written as 0 because
  // WritePrivStyle is off, although the grid has LCS_OWNERDEF.
  std::string expected =
      "Switched LATTICECFG LOADONCALL MOVEABLE DISCARDABLE\r\nBEGIN\r\n"
      "8, 25, 8, 0, 65532, 0x0000, 0x0000, " + std::string(labelStyle) + ", 0x0000,\r\n";
  for (const char* style : texts)
    expected += std::string("   ") + style +
                ", LCT_INT2, 2, 40, 0, 0, 0, 0, 0x0000, 0x0000,\r\n"
                "   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n   \"\\0\",\r\n";
  expected += "END\r\n\r\n";
  EXPECT_EQ(got.str(), expected);
}

}  // namespace
