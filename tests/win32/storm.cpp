// Message storm: grids of random window styles, columns and rows driven through long random
// sequences of every control message with legal arguments, some user input, and a parent that
// acts inside notifications (vetoes, inserts and deletes rows, restores snapshots, sends further
// messages, destroys the grid). Every pointer handed to the control points into a buffer of
// exactly the size the message may use, sized from the control's own answers and ending right
// before an inaccessible page. An access violation or a message that does not return ends the
// program with the seed and the last actions, so the run can be replayed.
//
//   storm.exe --seed N [--seeds K] [--seconds S] [--actions A] [--quiet]
//
// runs seeds N .. N+K-1 for S seconds in all (each seed its share), or, with --actions, each
// seed until its log holds A actions, however long that takes. The sequence of a seed is fixed,
// so a fault is replayed with --seed N --actions <its action number + 1>. Exit code 0 when
// nothing was found, 2 on an access violation, 3 on a hang, 4 when a grid leaves records, handles
// or GDI objects behind (or a message frame open), 5 when the message nesting limit was reached.
// Modal dialogs (design mode opens some on clicks) are cancelled and counted.
//
// The message table (kMessages) lists each message with the kind of its wParam and lParam; a new
// message is one more row, a new kind of argument one more case in Storm::Make.
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fault_watch.h"
#include "guard_buffer.h"
#include "lattice.h"
#include "lattice_diag.h"

namespace {

using lattice_test::GuardBuffer;

// ---- Deterministic random numbers (xorshift64*)

class Prng {
 public:
  // Multiplying by an odd number and adding a constant maps different seeds to different states.
  // Exactly one seed lands on zero, a state the shifts below could not leave, so it is replaced by
  // 1.
  explicit Prng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (s_ == 0) s_ = 1;
  }
  // The shifts turn a nonzero state into another nonzero state. The multiplication affects only
  // the answer, not the state, and the upper 32 bits of the product are returned.
  uint32_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // Below(0) answers 0 without advancing the generator. Every other call takes one number, so
  // adding or dropping a draw anywhere shifts all that follows for a seed.
  uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }
  // The span hi - lo + 1 must fit in 32 bits: Range(0, 12) asks for Below(13) and yields 0 to 12.
  int32_t Range(int32_t lo, int32_t hi) {  // inclusive
    return lo + static_cast<int32_t>(Below(static_cast<uint32_t>(hi - lo + 1)));
  }
  // Below(100) yields 0 to 99, so 0 percent is never true and 100 percent always is; either way
  // one number is drawn.
  bool Chance(uint32_t percent) { return Below(100) < percent; }
  // Taking the array by reference lets N be deduced, for named tables as well as for braced lists
  // written at the call.
  template <typename T, size_t N>
  T Pick(const T (&items)[N]) { return items[Below(N)]; }

 private:
  uint64_t s_;
};

// ---- The log of the last actions, printed with a fault

constexpr int kLogSize = 48;
// A ring of fixed lines that needs no allocation while logging. count is the total ever added, not
// the number held, and also serves as the number of the next action.
struct ActionLog {
  char lines[kLogSize][200];
  long count = 0;
  void Add(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(lines[count % kLogSize], sizeof lines[0], fmt, args);
    va_end(args);
    ++count;
  }
  void Print() const {
    const long first = count > kLogSize ? count - kLogSize : 0;
    for (long i = first; i < count; ++i) std::fprintf(stderr, "  #%ld %s\n", i, lines[i % kLogSize]);
  }
};
// Global, because the fault callback takes no arguments. It is not cleared between seeds, so line
// numbers run on through the whole program.
ActionLog g_log;
uint32_t g_seed = 0;
long g_grid = 0;
// Written once by Describe when a grid has been set up, so that reporting a fault does not have to
// send messages to a control that may be in a broken state. It therefore shows the grid as it
// began, not as it is.
char g_gridDesc[200] = "";

// Installed by main as the fault callback and also called before the exits with codes 4 and 5.
// Actions count from 0, so g_log.count is the last action's number plus one, which is what
// --actions takes.
void PrintFaultContext() {
  std::fprintf(stderr, "seed %u, grid %ld (%s), last actions:\n", g_seed, g_grid, g_gridDesc);
  g_log.Print();
  std::fprintf(stderr, "replay: storm.exe --seed %u --actions %ld\n", g_seed, g_log.count);
}

// ---- Argument kinds and the message table

enum class Arg {
  kNone,         // 0
  kCol,          // a column number near the column count
  kColOrLabel,   // a column or LC_LABELCOL
  kRow,          // a row number near the row count (or the heading row)
  kRowSel,       // row selector
  kColSel,       // column selector
  kCellSel,      // cell selector
  kColCount,     // 0 .. 12
  kType,         // LCT_ code
  kLength,       // data length
  kWidthUnits,
  kColStyle,     // LCCS_ word
  kWinStyle,     // window style with WS_CHILD
  kExtStyle,
  kColor,
  kVKey,
  kEditKeyWhich,
  kEditAction,
  kMetric,
  kBool,
  kState,        // selection state 0 / 1 / 2
  kPixels,
  kVAlign,
  kCellFlags,
  kEditStyle,
  kSortKeyN,
  kNotifyCode,
  kRowTarget,
  kColTarget,
  kValue,        // any 32-bit value
  kRowResize,
  kVirtualKeyed,
  kVirtualCount,
  kSmall,        // 0 .. 20
  kSnapshot,     // a snapshot handle this storm holds
  // Pointers into guarded buffers
  kOutRowData, kInRowData, kInRowDataOrNull, kOutCell, kInCell, kOutColValues, kInColValues,
  kOutPicture, kOutHeading, kOutName, kOutNullText, kOutRowLabel, kOutColList,
  kInPicture, kInHeading, kInName, kInNullText, kInList, kInRowLabel, kInFindName,
  kOutRect, kInColors, kOutColors, kInFont, kOutSelRows, kOutSelCols, kOutRowCellFlags,
  kInRowCellFlags, kOutConfig, kInConfig, kOutColDesc, kInColDesc, kInColDescOrNull,
  kOutColDesc25, kInColDesc25, kInColDesc25OrNull, kOutTableDesc, kInTableDesc,
};

// One row of the message table. The argument for w is made before the one for l, since the size of
// the buffer behind l may depend on the selector or column in w.
struct MsgSpec {
  UINT msg;
  const char* name;
  Arg w;
  Arg l;
  int weight;  // relative frequency
};

// Builds a row from bare names: the message name also becomes its log text, and the kinds get
// their Arg:: prefix here.
#define M(name, w, l, weight) {name, #name, Arg::w, Arg::l, weight}
// Order and weights are part of what a seed means. Adding a row or changing a weight alters the
// total that SendRandomMessage draws from, so a seed and action number recorded earlier no longer
// lead to the same sequence.
const MsgSpec kMessages[] = {
    M(LCM_RESET, kNone, kNone, 1),
    M(LCM_DELETEALLROWS, kNone, kNone, 1),
    M(LCM_GETSTYLE, kNone, kNone, 2),
    M(LCM_SETSTYLE, kNone, kWinStyle, 2),
    M(LCM_GETCONFIGSIZE, kNone, kNone, 1),
    M(LCM_GETCONFIG, kNone, kOutConfig, 2),
    M(LCM_SETCONFIG, kNone, kInConfig, 1),
    M(LCM_GETCOLCOUNT, kNone, kNone, 1),
    M(LCM_SETCOLCOUNT, kColCount, kNone, 2),
    M(LCM_GETCOLSTYLE, kColOrLabel, kNone, 1),
    M(LCM_SETCOLSTYLE, kColOrLabel, kColStyle, 4),
    M(LCM_GETCOLTYPE, kCol, kNone, 1),
    M(LCM_SETCOLTYPE, kCol, kType, 4),
    M(LCM_GETCOLLENGTH, kCol, kNone, 1),
    M(LCM_SETCOLLENGTH, kCol, kLength, 3),
    M(LCM_GETCOLWIDTH, kColOrLabel, kNone, 1),
    M(LCM_SETCOLWIDTH, kColOrLabel, kWidthUnits, 3),
    M(LCM_GETCOLPICTURE, kCol, kOutPicture, 2),
    M(LCM_SETCOLPICTURE, kCol, kInPicture, 3),
    M(LCM_GETCOLHEADING, kCol, kOutHeading, 2),
    M(LCM_SETCOLHEADING, kCol, kInHeading, 2),
    M(LCM_GETCOLNAME, kCol, kOutName, 2),
    M(LCM_SETCOLNAME, kCol, kInName, 2),
    M(LCM_GETCOLDATA1, kCol, kNone, 1),
    M(LCM_SETCOLDATA1, kCol, kValue, 1),
    M(LCM_GETCOLDATA2, kCol, kNone, 1),
    M(LCM_SETCOLDATA2, kCol, kValue, 1),
    M(LCM_FINDCOLUMN, kNone, kInFindName, 1),
    M(LCM_DROPDOWN, kNone, kBool, 1),
    M(LCM_ISDROPPEDDOWN, kNone, kNone, 1),
    M(LCM_GETROWCOUNT, kNone, kNone, 1),
    M(LCM_GETTOPROW, kNone, kNone, 1),
    M(LCM_SETTOPROW, kNone, kRow, 4),
    M(LCM_GETLEFTCOL, kNone, kNone, 1),
    M(LCM_SETLEFTCOL, kCol, kNone, 3),
    M(LCM_GETCURROW, kNone, kNone, 1),
    M(LCM_GETCURCOL, kNone, kNone, 1),
    M(LCM_SETCURCELL, kCol, kRow, 5),
    M(LCM_GETROWCURSOR, kNone, kNone, 1),
    M(LCM_GETCOLCURSOR, kNone, kNone, 1),
    M(LCM_SETCURSOR, kCol, kRow, 8),
    M(LCM_GETROW, kRowSel, kOutRowData, 5),
    M(LCM_SETROW, kRowSel, kInRowData, 5),
    M(LCM_INSERTROW, kRowSel, kInRowDataOrNull, 8),
    M(LCM_DELETEROW, kRowSel, kNone, 5),
    M(LCM_MOVEROW, kRowSel, kRowTarget, 3),
    M(LCM_COPYROW, kRowSel, kRowTarget, 3),
    M(LCM_GETCOLVALUES, kColSel, kOutColValues, 2),
    M(LCM_SETCOLVALUES, kColSel, kInColValues, 2),
    M(LCM_DELETECOLUMN, kColSel, kNone, 2),
    M(LCM_MOVECOLUMN, kColSel, kColTarget, 2),
    M(LCM_COPYCOLUMN, kColSel, kColTarget, 2),
    M(LCM_GETCELL, kCellSel, kOutCell, 5),
    M(LCM_SETCELL, kCellSel, kInCell, 5),
    M(LCM_GETCELLRECT, kCellSel, kOutRect, 2),
    M(LCM_NOOP, kNone, kNone, 1),
    M(LCM_GETCLICKENDSEDIT, kNone, kNone, 1),
    M(LCM_ISROWSELECTED, kNone, kRow, 1),
    M(LCM_SELECTROW, kState, kRow, 4),
    M(LCM_EXTENDROWSEL, kNone, kRow, 2),
    M(LCM_SELECTALLROWS, kState, kNone, 2),
    M(LCM_GETSELROWCOUNT, kNone, kNone, 1),
    M(LCM_GETSELROWS, kNone, kOutSelRows, 2),
    M(LCM_GETFIRSTSELROW, kNone, kNone, 1),
    M(LCM_GETNEXTSELROW, kNone, kRow, 1),
    M(LCM_ISCOLSELECTED, kCol, kNone, 1),
    M(LCM_SELECTCOLUMN, kCol, kState, 3),
    M(LCM_EXTENDCOLSEL, kCol, kState, 2),
    M(LCM_SELECTALLCOLS, kNone, kState, 2),
    M(LCM_GETSELCOLCOUNT, kNone, kNone, 1),
    M(LCM_GETSELCOLS, kNone, kOutSelCols, 2),
    M(LCM_GETFIRSTSELCOL, kNone, kNone, 1),
    M(LCM_GETNEXTSELCOL, kCol, kNone, 1),
    M(LCM_GETEDITSEL, kNone, kNone, 1),
    M(LCM_SETEDITSEL, kSmall, kSmall, 1),
    M(LCM_GETVISROWCOUNT, kNone, kNone, 1),
    M(LCM_GETVISCOLCOUNT, kNone, kNone, 1),
    M(LCM_GETNOTIFYROW, kNone, kNone, 1),
    M(LCM_GETNOTIFYCOL, kNone, kNone, 1),
    M(LCM_GETNOTIFYHIT, kNone, kNone, 1),
    M(LCM_GETCOLDESCSIZE, kCol, kNone, 1),
    M(LCM_GETCOLDESC, kCol, kOutColDesc, 2),
    M(LCM_SETCOLDESC, kCol, kInColDesc, 2),
    M(LCM_INSERTCOLUMN, kColSel, kInColDescOrNull, 3),
    M(LCM_GETSELROW, kNone, kNone, 1),
    M(LCM_GETSELCOL, kNone, kNone, 1),
    M(LCM_GETEDITKEY, kEditKeyWhich, kNone, 1),
    M(LCM_SETEDITKEY, kEditKeyWhich, kVKey, 1),
    M(LCM_EDIT, kEditAction, kNone, 3),
    M(LCM_GETMETRIC, kMetric, kNone, 1),
    M(LCM_SETDEFCOLORS, kNone, kInColors, 1),
    M(LCM_SETROWCOLORS, kRowSel, kInColors, 2),
    M(LCM_SETCOLCOLORS, kColSel, kInColors, 2),
    M(LCM_SETCELLCOLORS, kCellSel, kInColors, 2),
    M(LCM_RESETDEFCOLORS, kNone, kNone, 1),
    M(LCM_RESETALLCOLORS, kNone, kNone, 1),
    M(LCM_RESETROWCOLORS, kRowSel, kNone, 1),
    M(LCM_RESETCOLCOLORS, kColSel, kNone, 1),
    M(LCM_RESETCELLCOLORS, kCellSel, kNone, 1),
    M(LCM_SETVIRTUAL, kVirtualKeyed, kVirtualCount, 1),
    M(LCM_SETSORTCOLUMN, kCol, kBool, 1),
    M(LCM_SETROWFONT, kRowSel, kInFont, 1),
    M(LCM_SETCOLFONT, kColSel, kInFont, 1),
    M(LCM_SETCELLFONT, kCellSel, kInFont, 1),
    M(LCM_RESETALLFONTS, kNone, kNone, 1),
    M(LCM_RESETROWFONT, kRowSel, kNone, 1),
    M(LCM_RESETCOLFONT, kColSel, kNone, 1),
    M(LCM_RESETCELLFONT, kCellSel, kNone, 1),
    M(LCM_SETGRIDFONT, kNone, kInFont, 1),
    M(LCM_RESETGRIDFONT, kNone, kNone, 1),
    M(LCM_GETSORTCOLUMN, kNone, kNone, 1),
    M(LCM_ISSORTASCENDING, kNone, kSortKeyN, 1),
    M(LCM_SETCLICKENDSEDIT, kBool, kNone, 1),
    M(LCM_GETDEFROWHEIGHT, kNone, kNone, 1),
    M(LCM_SETDEFROWHEIGHT, kPixels, kNone, 2),
    M(LCM_GETCELLVALIGN, kNone, kNone, 1),
    M(LCM_SETCELLVALIGN, kVAlign, kNone, 1),
    M(LCM_GETKEYCODE, kNone, kNone, 1),
    M(LCM_SETKEYCODE, kVKey, kNone, 1),
    M(LCM_GETNULLTEXT, kNone, kOutNullText, 1),
    M(LCM_SETNULLTEXT, kNone, kInNullText, 1),
    M(LCM_GETCELLFLAGS, kCellSel, kNone, 1),
    M(LCM_SETCELLFLAGS, kCellSel, kCellFlags, 3),
    M(LCM_SETCURCELLCOLORS, kNone, kInColors, 1),
    M(LCM_SETCURCELLFONT, kNone, kInFont, 1),
    M(LCM_GETROWLABEL, kRowSel, kOutRowLabel, 2),
    M(LCM_SETROWLABEL, kRowSel, kInRowLabel, 3),
    M(LCM_GETROWHEIGHT, kRowSel, kNone, 1),
    M(LCM_SETROWHEIGHT, kRowSel, kPixels, 3),
    M(LCM_INVALIDATEROW, kNone, kRow, 1),
    M(LCM_INVALIDATECOL, kCol, kNone, 1),
    M(LCM_INVALIDATECELL, kCol, kRow, 1),
    M(LCM_NEXTCELL, kNone, kNone, 2),
    M(LCM_PREVCELL, kNone, kNone, 2),
    M(LCM_ENSUREVISIBLE, kCol, kRow, 3),
    M(LCM_GETCOLEDITSTYLE, kCol, kNone, 1),
    M(LCM_SETCOLEDITSTYLE, kCol, kEditStyle, 1),
    M(LCM_SETGRIDCOLOR, kNone, kColor, 1),
    M(LCM_GETEXTSTYLE, kNone, kNone, 1),
    M(LCM_SETEXTSTYLE, kNone, kExtStyle, 2),
    M(LCM_GETCOLLIST, kCol, kOutColList, 1),
    M(LCM_SETCOLLIST, kCol, kInList, 2),
    M(LCM_GETTABLEDESC, kNone, kOutTableDesc, 1),
    M(LCM_SETTABLEDESC, kNone, kInTableDesc, 1),
    M(LCM_GETCOLDESC25, kCol, kOutColDesc25, 1),
    M(LCM_SETCOLDESC25, kCol, kInColDesc25, 1),
    M(LCM_SETSORTKEY, kCol, kSortKeyN, 2),
    M(LCM_GETSORTKEY, kNone, kSortKeyN, 1),
    M(LCM_SORT, kNone, kNone, 2),
    M(LCM_SETFETCHCELLFLAGS, kCol, kCellFlags, 1),
    M(LCM_GETEDITWND, kNone, kNone, 1),
    M(LCM_GETDEFCOLORS, kNone, kOutColors, 1),
    M(LCM_GETROWCOLORS, kRowSel, kOutColors, 1),
    M(LCM_GETCOLCOLORS, kColSel, kOutColors, 1),
    M(LCM_GETCELLCOLORS, kCellSel, kOutColors, 1),
    M(LCM_GETCURCELLCOLORS, kNone, kOutColors, 1),
    M(LCM_GETROWRESIZE, kRowSel, kNone, 1),
    M(LCM_SETROWRESIZE, kRowSel, kRowResize, 1),
    M(LCM_SETNOTIFYRESULT, kNone, kBool, 1),
    M(LCM_GETGRIDCOLOR, kNone, kNone, 1),
    M(LCM_INSERTCOLUMN25, kColSel, kInColDesc25OrNull, 2),
    M(LCM_SETSORTASCENDING, kBool, kSortKeyN, 1),
    M(LCM_ISSORTCASEI, kNone, kSortKeyN, 1),
    M(LCM_SETSORTCASEI, kBool, kSortKeyN, 1),
    M(LCM_GETEDITLIST, kNone, kNone, 1),
    M(LCM_GETCOLOFFSET, kCol, kNone, 1),
    M(LCM_GETCOLLISTSIZE, kCol, kNone, 1),
    M(LCM_INSERTBLANKCOL, kCol, kNone, 2),
    M(LCM_REDRAW, kNone, kNone, 2),
    M(LCM_SNAPSHOT, kNone, kNone, 2),
    M(LCM_RESTORE, kNone, kSnapshot, 2),
    M(LCM_FREESNAPSHOT, kNone, kSnapshot, 1),
    M(LCM_GETEDITPROC, kNone, kNone, 1),
    M(LCM_SELECTORCOLUMN, kColSel, kNone, 1),
    M(LCM_NOTIFY, kNotifyCode, kNone, 1),
    M(LCM_GETROWCELLFLAGS, kRowSel, kOutRowCellFlags, 1),
    M(LCM_SETROWCELLFLAGS, kRowSel, kInRowCellFlags, 1),
    M(LCM_SETRUNMODE, kNone, kNone, 1),
    M(LCM_SETDESIGNMODE, kNone, kNone, 1),
};
#undef M
constexpr int kMessageCount = static_cast<int>(sizeof kMessages / sizeof kMessages[0]);

// ---- The storm

const DWORD kLatticeStyles[] = {LCS_VIRTUALMEM, LCS_EDIT,      LCS_RESIZE,     LCS_NUMBERS,
                                LCS_LETTERS,    LCS_HGRID,     LCS_VGRID,      LCS_ROWSELECT,
                                LCS_MULTIROW,   LCS_COLSELECT, LCS_MULTICOL,   LCS_LARGEDATA,
                                LCS_ROWBUTTONS, LCS_ROWNUMBERS, LCS_DROPDOWN,  0x0002};
const uint16_t kTypes[] = {LCT_INT1,     LCT_INT2,     LCT_INT4,      LCT_REAL4,    LCT_REAL8,
                           LCT_CHAR,     LCT_ZSTRING,  LCT_FILEDATE,  LCT_FILETIME, LCT_CDATETIME,
                           LCT_UINT1,    LCT_UINT2,    LCT_UINT4,     LCT_CHECKBOX, LCT_BITMAP,
                           LCT_SQLVARCHAR, LCT_SQLCHAR, LCT_SQLINT1, LCT_SQLBIT,  LCT_SQLINT2,
                           LCT_SQLINT4,  LCT_SQLMONEY, LCT_SQLDATETIME, LCT_SQLFLT8};
// Text picks an entry with a literal 15, the number of strings here, so that number has to follow
// any change to this table.
const char* const kPictures[] = {"", "#,##0.00", "0", "$#,##0.00;($#,##0.00)", "dd/mm/yyyy",
                                 "hh:mm:ss", "yyyy-mm-dd hh:mm", "@@@@", ">", "Yes;No", "0.000E+00",
                                 "mmm d, yy", "!@@-@@", "True/False", "#%"};
// UserInput follows a key with WM_CHAR when its code lies between '0' and 'Z'; of these keys that
// holds for 'A' and '1'.
const UINT kVKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,    VK_DOWN,  VK_HOME,  VK_END,   VK_PRIOR,
                       VK_NEXT, VK_TAB,   VK_RETURN, VK_ESCAPE, VK_F2, VK_SPACE, VK_DELETE,
                       VK_INSERT, 'A',    '1',      VK_BACK,  VK_F4,    VK_SHIFT, VK_CONTROL};

class Storm;
// The storm that HostProc forwards to. main sets it before the host window is created and clears
// it after the storm has ended.
Storm* g_storm = nullptr;

// Design mode opens modal dialogs on some clicks; a thread cancels every dialog of the storm's
// thread, so that a dialog waiting for a user is not taken for a hang. The control's own message
// box about the nesting limit is a fault.
struct DialogCloser {
  // Set by Start before the worker exists and not changed afterwards, so the worker reads it
  // without a lock.
  DWORD thread = 0;
  // Incremented by the worker; main reads it for the final line after Stop has joined that thread.
  volatile LONG closed = 0;
  // Goes from 0 to 1 and is not reset. RunGrid looks at it after each action and ends the program
  // with code 5.
  volatile LONG nestingBox = 0;
  // A manual-reset event: once set it stays set, so the worker sees the request to stop even if it
  // is in the middle of a pass when Stop is called.
  HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE worker = nullptr;

  // Called for each top-level window of the storm's thread. Every path returns TRUE, because FALSE
  // would end the enumeration and leave later dialogs open.
  static BOOL CALLBACK Visit(HWND hwnd, LPARAM p) {
    auto* self = reinterpret_cast<DialogCloser*>(p);
    char cls[16] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    // "#32770" is the window class of system dialogs and message boxes. The host window and hidden
    // dialogs are passed over.
    if (std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
    char title[64] = "";
    GetWindowTextA(hwnd, title, sizeof title);
    if (std::strcmp(title, "LockLattice") == 0) InterlockedExchange(&self->nestingBox, 1);
    InterlockedIncrement(&self->closed);
    // Posted rather than sent, so the worker never waits for the storm's thread. The WM_CLOSE
    // behind it is for a dialog that does not react to the cancel command.
    PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
  }
  // The wait is also the timer: each 200 ms timeout leads to one pass over the windows, and the
  // stop event ends the loop.
  static DWORD WINAPI Run(void* p) {
    auto* self = static_cast<DialogCloser*>(p);
    while (WaitForSingleObject(self->stop, 200) == WAIT_TIMEOUT)
      EnumThreadWindows(self->thread, &DialogCloser::Visit, reinterpret_cast<LPARAM>(self));
    return 0;
  }
  // Has to be called on the thread that creates the windows, since the caller's own thread id is
  // the one that gets watched.
  void Start() {
    thread = GetCurrentThreadId();
    worker = CreateThread(nullptr, 0, &DialogCloser::Run, this, 0, nullptr);
  }
  // Waits for the worker to finish before closing its handle, so nothing touches this object or
  // its counters afterwards.
  void Stop() {
    SetEvent(stop);
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
  }
};
DialogCloser g_dialogs;

// The record is zeroed and carries its own size, which tells the library how much of it there is
// to fill.
LATTICEDIAG Diagnostics() {
  LATTICEDIAG d = {};
  d.cbSize = sizeof d;
  LatticeDiagnostics(&d);
  return d;
}

class Storm {
 public:
  explicit Storm(uint32_t seed) : rng_(seed) {}

  bool Start();
  // Runs one grid for `messages` actions; false when the time is up.
  void RunGrid(int messages, DWORD deadline, long maxActions);
  void End();

  // Counts what goes through Send. Questions asked with Ask and the messages OnParent sends
  // directly are left out.
  long messagesSent = 0;
  // Random messages that have returned, including those sent from inside notifications; user
  // inputs are counted separately.
  long actions = 0;
  long grids = 0;
  long inputs = 0;
  // Counts each grid notification below the depth limit, also when the dice then choose to do
  // nothing.
  long parentActions = 0;
  long faultsCaught = 0;

  LRESULT OnParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // Does not check the window: SendMessageA on a destroyed handle simply fails and answers 0.
  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    ++messagesSent;
    return SendMessageA(grid_, msg, wParam, lParam);
  }
  // For questions needed while preparing arguments. A notification may have destroyed the grid,
  // and then the answer is 0, which the callers turn into empty buffers.
  LRESULT Ask(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return IsWindow(grid_) ? SendMessageA(grid_, msg, wParam, lParam) : 0;
  }
  void NewGrid();
  void SendRandomMessage(int depth);
  void UserInput();
  void Pump();

  // Argument makers: the value for a kind, with the buffers it needs kept alive until the call
  // returns. `wParam` is the already-made wParam (the selector a buffer's size depends on).
  LPARAM Make(Arg kind, WPARAM wParam, std::vector<std::unique_ptr<GuardBuffer>>& keep);
  GuardBuffer* Buffer(std::vector<std::unique_ptr<GuardBuffer>>& keep, size_t size, uint8_t fill);
  void OutStrings(LATTICECOLDESC25& d, int32_t col, std::vector<std::unique_ptr<GuardBuffer>>& keep);
  GuardBuffer* Text(std::vector<std::unique_ptr<GuardBuffer>>& keep, size_t limit, bool allowOver);
  int32_t ColCount() { return static_cast<int32_t>(Ask(LCM_GETCOLCOUNT)); }
  int32_t RowCount() { return static_cast<int32_t>(Ask(LCM_GETROWCOUNT)); }
  size_t RowDataSize();
  int32_t SelectorColumn(WPARAM selector);
  // Negative answers become 0, so that an error code is never converted into a huge unsigned size.
  size_t ColLength(int32_t col) {
    const LRESULT n = Ask(LCM_GETCOLLENGTH, static_cast<WPARAM>(col));
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
  // A mode from 0 to 3. A quarter of the draws add either the advance or the step-back flag, never
  // both. Column selectors are drawn from here too.
  uint32_t RowSelector() {
    uint32_t s = rng_.Below(4);
    if (rng_.Chance(25)) s |= rng_.Chance(50) ? LCSEL_ADVANCE : LCSEL_STEPBACK;
    return s;
  }
  // Mostly a row from 0 to rows + 1, so with 10 rows both 10 and 11 come up, just past the last
  // one. The early returns mix in the heading row and other special or negative values.
  int32_t AnyRow() {
    const int32_t rows = RowCount();
    if (rng_.Chance(5)) return LC_HEADINGROW;
    if (rng_.Chance(5)) return rng_.Pick({LC_APPENDROW, LC_LASTROW, -3});
    // In a large grid half of the remaining draws are spread over all rows. Masking the sign bit
    // keeps the number non-negative before the remainder is taken.
    if (rows > 1000 && rng_.Chance(50)) return static_cast<int32_t>(rng_.Next() & 0x7FFFFFFF) % rows;
    return rng_.Range(0, rows + 1);
  }
  // Like AnyRow, it goes a little past the end on purpose: with 4 columns the usual range is 0 to
  // 5.
  int32_t AnyCol() {
    if (rng_.Chance(3)) return rng_.Pick({0xFFFF, 0xFFFE, 0x7FFF});
    return rng_.Range(0, ColCount() + 1);
  }
  void CheckCounts(const char* when, bool noGrid);
  void SetUpColumns();
  void AddRows(int n);
  void Describe();

  // One stream feeds the choice of actions, their arguments and the parent's reactions, so
  // replaying a seed depends on every draw happening in the same order.
  Prng rng_;
  HWND host_ = nullptr;
  HWND grid_ = nullptr;
  int depth_ = 0;              // parent actions nested inside notifications
  // The row count OnParent serves in virtual mode; a negative value is served as 100000 rows.
  int32_t virtualRows_ = 0;
  // Whether OnParent hands out keys of the form i * 7 + 3 instead of plain row numbers.
  bool keyed_ = false;
  bool keyedKnown_ = true;     // false after a restore: the restored record's mode is its own
  // Grows with each label made for the grid and returns to 0 only with a new grid, so it is an
  // upper bound for the label buffer even after long labels have been replaced.
  size_t maxLabel_ = 0;        // longest row label set on this grid
  // A handle is listed exactly while the storm owns it. CheckCounts compares the size of this list
  // with the library's live records, so an entry missing or left over here shows up as a leak.
  std::vector<LRESULT> snapshots_;     // detached snapshot handles
  // At most 16 blocks, kept across grids so that one grid's configuration can be given to another.
  std::vector<std::vector<uint8_t>> configs_;  // configuration blocks read from grids
  std::vector<std::vector<uint8_t>> colDescs_;  // column descriptors read from grids
  UINT lastMsg_ = 0;
};

const char kHostClass[] = "LatticeStormHost";

// Without a storm, messages go straight to the default procedure, as they may arrive before one is
// set or after it is cleared.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_storm != nullptr) return g_storm->OnParent(hwnd, msg, wParam, lParam);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool Storm::Start() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kHostClass;
  // The result is not checked: from the second seed on the class is already registered and the
  // call fails harmlessly. Whether the host window could be created decides what Start returns.
  RegisterClassA(&wc);
  host_ = CreateWindowExA(0, kHostClass, "Lattice storm", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                          700, 500, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  Pump();
  return host_ != nullptr;
}

// The order matters: the grid goes first, the snapshots are freed while the host still exists to
// be the parent of the helper grids, and the host goes last.
void Storm::End() {
  if (IsWindow(grid_)) DestroyWindow(grid_);
  for (LRESULT s : snapshots_) {
    // Any grid frees a detached snapshot; make one for it if the last grid is gone.
    HWND g = CreateWindowExA(0, LATTICE_CLASS, "", WS_CHILD, 0, 0, 10, 10, host_, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    SendMessageA(g, LCM_FREESNAPSHOT, 0, s);
    DestroyWindow(g);
  }
  snapshots_.clear();
  // A grid destroyed in the middle of a drag may leave the mouse captured or the pointer confined.
  ReleaseCapture();
  ClipCursor(nullptr);
  DestroyWindow(host_);
  Pump();
}

// Handles at most 200 messages per call, so windows that keep posting cannot hold the storm here;
// the rest waits for the next call.
void Storm::Pump() {
  MSG m;
  for (int i = 0; i < 200 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void Storm::Describe() {
  std::snprintf(g_gridDesc, sizeof g_gridDesc, "style %08lx, ext %08lx, %ld columns, %ld rows",
                static_cast<long>(Ask(LCM_GETSTYLE)), static_cast<long>(Ask(LCM_GETEXTSTYLE)),
                static_cast<long>(ColCount()), static_cast<long>(RowCount()));
}

// Works out the size of a row's data from the column offsets and lengths. Fields at offset 4 with
// length 4 and offset 8 with length 6 span 4 to 14, which is 10 bytes, rounded up to 12. Without
// columns the size is 0.
size_t Storm::RowDataSize() {
  const int32_t n = ColCount();
  if (n <= 0) return 0;
  // The prefix is the lowest offset, the data part ends with the field that ends last (moved
  // columns keep their fields where they are).
  LRESULT low = 0x7FFFFFFF, high = 0;
  for (int32_t c = 0; c < n; ++c) {
    const LRESULT offset = Ask(LCM_GETCOLOFFSET, static_cast<WPARAM>(c));
    const LRESULT length = Ask(LCM_GETCOLLENGTH, static_cast<WPARAM>(c));
    // A negative answer is no position; taken as one it would move the lowest offset and inflate
    // the size.
    if (offset < 0 || length < 0) continue;
    low = std::min(low, offset);
    high = std::max(high, offset + length);
  }
  // Reached when no column gave an answer, or when the fields have no length at all.
  if (high <= low) return 0;
  const size_t used = static_cast<size_t>(high - low);
  // Rounds up to a multiple of four: 10 + 3 = 13, and clearing the two low bits leaves 12.
  return (used + 3) & ~size_t{3};
}

// Sends only the mode bits, so the question concerns the column the selector names now, without
// its advance or step-back flag. Returns -1 when the control names no column, and the callers then
// use an empty buffer.
int32_t Storm::SelectorColumn(WPARAM selector) {
  const LRESULT col = Ask(LCM_SELECTORCOLUMN, selector & LCSEL_MODEMASK);
  return col >= 0 ? static_cast<int32_t>(col) : -1;
}

// The string buffers of a pointer column descriptor being read, each of its limit (the list of
// the size the column answers), some left out.
void Storm::OutStrings(LATTICECOLDESC25& d, int32_t col, std::vector<std::unique_ptr<GuardBuffer>>& keep) {
  const LRESULT list = Ask(LCM_GETCOLLISTSIZE, static_cast<WPARAM>(col));
  // Each string gets its own guarded buffer, owned by keep. The descriptor holds bare pointers, so
  // it is usable only as long as keep is.
  auto out = [&](size_t size) { return reinterpret_cast<LPSTR>(Buffer(keep, size, 0xCC)->data()); };
  if (rng_.Chance(80)) d.lpszPicture = out(LC_MAXPICTURE);
  if (rng_.Chance(80)) d.lpszHeading = out(LC_MAXHEADING);
  if (rng_.Chance(80)) d.lpszName = out(LC_MAXNAME);
  if (rng_.Chance(80) && list > 0) d.lpszList = out(static_cast<size_t>(list));
}

// keep owns the buffer; the returned pointer stays valid when the vector grows, because the vector
// moves the owning pointers and not the buffers. Callers mostly fill output with 0xCC and input
// with 0.
GuardBuffer* Storm::Buffer(std::vector<std::unique_ptr<GuardBuffer>>& keep, size_t size, uint8_t fill) {
  keep.push_back(std::make_unique<GuardBuffer>(size, fill));
  return keep.back().get();
}

// A string of at most limit - 1 characters, ending at the guard page; now and then one over.
GuardBuffer* Storm::Text(std::vector<std::unique_ptr<GuardBuffer>>& keep, size_t limit, bool allowOver) {
  // Seven in ten strings are short, 0 to 11 characters; the others spread over 0 to limit - 1.
  size_t length = rng_.Chance(70) ? rng_.Below(12) : rng_.Below(static_cast<uint32_t>(limit));
  // The longest string that still fits with its terminator: 63 characters for a limit of 64.
  if (rng_.Chance(10)) length = limit - 1;
  // One character too many for the control's limit, yet still terminated inside its own buffer, so
  // the argument remains a valid string.
  if (allowOver && rng_.Chance(3)) length = limit;
  // The buffer starts zeroed and the loop below fills only length bytes, which leaves the last
  // byte as the terminator.
  GuardBuffer* b = Buffer(keep, length + 1, 0);
  static const char kChars[] = "abcXYZ 0123456789.,-+$%#@!:/\t\r\n;=?";
  // The - 1 leaves the literal's own terminator out of the choice, since it would end the string
  // early.
  for (size_t i = 0; i < length; ++i) b->data()[i] = static_cast<uint8_t>(kChars[rng_.Below(sizeof kChars - 1)]);
  if (length > 0 && rng_.Chance(30)) std::memcpy(b->data(), kPictures[rng_.Below(15)], std::min<size_t>(length, 3));
  return b;
}

// Makes either parameter of a message. It is more than a calculation: it draws numbers, asks the
// grid for sizes, takes snapshot handles off the list and raises maxLabel_. Call it once per
// argument, right before sending, as any message in between can change the sizes.
LPARAM Storm::Make(Arg kind, WPARAM wParam, std::vector<std::unique_ptr<GuardBuffer>>& keep) {
  switch (kind) {
    case Arg::kNone: return 0;
    case Arg::kCol: return AnyCol();
    case Arg::kColOrLabel: return rng_.Chance(10) ? LC_LABELCOL : AnyCol();
    case Arg::kRow: return AnyRow();
    case Arg::kRowSel: return RowSelector();
    case Arg::kColSel: return RowSelector();
    case Arg::kCellSel: {
      // Only modes 0 and 1 are drawn here, against 0 to 3 for row and column selectors.
      uint32_t s = rng_.Below(2);
      if (rng_.Chance(25)) s |= rng_.Chance(50) ? LCSEL_ADVANCE : LCSEL_STEPBACK;
      if (rng_.Chance(20)) s |= LCSEL_DOWNCOLUMN;
      return s;
    }
    case Arg::kColCount: return rng_.Range(0, 12);
    case Arg::kType: return rng_.Pick(kTypes);
    // One draw in twenty is the maximum length or one more; the others stay between 0 and 40 so
    // that rows remain small.
    case Arg::kLength: return rng_.Chance(5) ? LC_MAXDATALEN + rng_.Below(2) : rng_.Range(0, 40);
    case Arg::kWidthUnits: return rng_.Chance(5) ? -1 : rng_.Range(0, 300);
    // Half of the draws clear the hidden bit for certain; in the other half it is as random as the
    // remaining bits.
    case Arg::kColStyle: return rng_.Next() & 0xFFFF & ~(rng_.Chance(50) ? LCCS_HIDDEN : 0);
    case Arg::kWinStyle: {
      // WS_CHILD and WS_VISIBLE are in every drawn style, also when it is used to change the style
      // of an existing grid.
      DWORD style = WS_CHILD | WS_VISIBLE;
      for (DWORD bit : kLatticeStyles)
        if (rng_.Chance(20)) style |= bit;
      if (rng_.Chance(40)) style |= WS_VSCROLL;
      if (rng_.Chance(40)) style |= WS_HSCROLL;
      if (rng_.Chance(30)) style |= WS_BORDER;
      return static_cast<LPARAM>(style);
    }
    case Arg::kExtStyle: return rng_.Next() & 0x3FF;
    case Arg::kColor: return rng_.Chance(20) ? 0 : (rng_.Next() & 0xFFFFFF);
    case Arg::kVKey: return rng_.Chance(10) ? 0 : rng_.Pick(kVKeys);
    case Arg::kEditKeyWhich: return rng_.Pick({1, 2, 3, LCEDITKEY_BOTH, 0, 4});
    case Arg::kEditAction: return rng_.Range(0, 3);
    case Arg::kMetric: return rng_.Range(0, 5);
    case Arg::kBool: return rng_.Below(2);
    case Arg::kState: return rng_.Range(0, 2);
    case Arg::kPixels: return rng_.Chance(10) ? 0 : rng_.Range(1, 80);
    case Arg::kVAlign: return rng_.Below(16);
    case Arg::kCellFlags: return rng_.Next() & 0xFFFF;
    case Arg::kEditStyle: return rng_.Next() & 0x3FFF;
    case Arg::kSortKeyN: return rng_.Range(0, 4);
    case Arg::kNotifyCode: return rng_.Range(1, 40);
    case Arg::kRowTarget: return rng_.Chance(20) ? rng_.Pick({LC_APPENDROW, LC_LASTROW}) : AnyRow();
    case Arg::kColTarget: return rng_.Chance(20) ? rng_.Pick({0xFFFE, 0xFFFF}) : AnyCol();
    case Arg::kValue: return static_cast<LPARAM>(rng_.Next());
    case Arg::kRowResize: return rng_.Range(0, 3);
    case Arg::kVirtualKeyed: return rng_.Below(2);
    case Arg::kVirtualCount:
      return rng_.Pick({0, 1, 5, 50, 1000, 100000, 0x7FFFFFFF, -1});
    case Arg::kSmall: return rng_.Range(0, 20);
    case Arg::kSnapshot: {
      if (snapshots_.empty()) return 0;
      // The handle leaves the list before the message goes out, because the call may consume it
      // and a notification during the call could otherwise pick it again. SendRandomMessage puts
      // it back if the control refuses.
      const size_t i = rng_.Below(static_cast<uint32_t>(snapshots_.size()));
      const LRESULT s = snapshots_[i];
      snapshots_.erase(snapshots_.begin() + static_cast<long>(i));
      return s;
    }
    case Arg::kOutRowData: return Buffer(keep, RowDataSize(), 0xCC)->lp();
    case Arg::kInRowData:
    case Arg::kInRowDataOrNull: {
      if (kind == Arg::kInRowDataOrNull && rng_.Chance(20)) return 0;
      // A row inserted in keyed virtual mode comes with its key in front of its data.
      const bool virtualNow = (Ask(LCM_GETSTYLE) & LCS_VIRTUALMEM) != 0;
      // Only inserted rows carry a key, not rows that are set. While the mode is uncertain, room
      // for a key is included as well, so the buffer can be too long but not too short.
      const bool key = kind == Arg::kInRowDataOrNull && virtualNow && (keyed_ || !keyedKnown_);
      // The key takes 4 bytes: a 12-byte row becomes a 16-byte buffer.
      GuardBuffer* b = Buffer(keep, RowDataSize() + (key ? 4 : 0), 0);
      // About half of the bytes are zero, which gives text fields a good chance of ending inside
      // their length.
      for (size_t i = 0; i < b->size(); ++i) b->data()[i] = static_cast<uint8_t>(rng_.Chance(50) ? 0 : rng_.Next());
      return b->lp();
    }
    case Arg::kOutCell:
    case Arg::kInCell: {
      // wParam is the selector already made for this message, so the buffer fits the column the
      // message will address.
      const int32_t col = SelectorColumn(wParam);
      GuardBuffer* b = Buffer(keep, col >= 0 ? ColLength(col) : 0, 0xCC);
      if (kind == Arg::kInCell)
        for (size_t i = 0; i < b->size(); ++i) b->data()[i] = static_cast<uint8_t>(rng_.Next());
      return b->lp();
    }
    case Arg::kOutColValues:
    case Arg::kInColValues: {
      const int32_t col = SelectorColumn(wParam);
      // Multiplied in 64 bits: 40 bytes for each of 0x7FFFFFFF rows is about 86 billion, far
      // beyond what a 32-bit size can hold.
      const uint64_t bytes = col >= 0 ? uint64_t{ColLength(col)} * static_cast<uint32_t>(std::max(RowCount(), 0)) : 0;
      // The limit is 4 MiB, or 4194304 bytes: 100000 rows of 40 bytes pass, the same rows with 42
      // bytes do not.
      if (bytes > (4u << 20)) return 0;  // not in a storm's reach; a null pointer is answered
      GuardBuffer* b = Buffer(keep, static_cast<size_t>(bytes), 0xCC);
      if (kind == Arg::kInColValues)
        for (size_t i = 0; i < b->size(); ++i) b->data()[i] = static_cast<uint8_t>(rng_.Next());
      return b->lp();
    }
    case Arg::kOutPicture: return Buffer(keep, LC_MAXPICTURE, 0xCC)->lp();
    case Arg::kOutHeading: return Buffer(keep, LC_MAXHEADING, 0xCC)->lp();
    case Arg::kOutName: return Buffer(keep, LC_MAXNAME, 0xCC)->lp();
    case Arg::kOutNullText: return Buffer(keep, LC_MAXNULLTEXT, 0xCC)->lp();
    // Room for the longest label made for this grid plus its terminator, whichever row is asked
    // for.
    case Arg::kOutRowLabel: return Buffer(keep, maxLabel_ + 1, 0xCC)->lp();
    case Arg::kOutColList: {
      const LRESULT size = Ask(LCM_GETCOLLISTSIZE, wParam);
      return Buffer(keep, size > 0 ? static_cast<size_t>(size) : 0, 0xCC)->lp();
    }
    case Arg::kInPicture: {
      if (rng_.Chance(40)) {
        const char* p = rng_.Pick(kPictures);
        GuardBuffer* b = Buffer(keep, std::strlen(p) + 1, 0);
        std::memcpy(b->data(), p, b->size());
        return b->lp();
      }
      return Text(keep, LC_MAXPICTURE, true)->lp();
    }
    case Arg::kInHeading: return Text(keep, LC_MAXHEADING, true)->lp();
    case Arg::kInName:
    case Arg::kInFindName: return Text(keep, LC_MAXNAME, true)->lp();
    case Arg::kInNullText: return rng_.Chance(10) ? 0 : Text(keep, LC_MAXNULLTEXT, true)->lp();
    case Arg::kInList: {
      if (rng_.Chance(10)) return 0;
      std::string list;
      // Up to six entries, each one letter repeated 1 to 8 times and closed by a tab, such as
      // "ccc", tab, "q", tab. No entries leaves an empty string.
      for (int i = rng_.Range(0, 6); i > 0; --i) list += std::string(rng_.Below(8) + 1, static_cast<char>('a' + rng_.Below(26))) + "\t";
      GuardBuffer* b = Buffer(keep, list.size() + 1, 0);
      std::memcpy(b->data(), list.c_str(), list.size() + 1);
      return b->lp();
    }
    case Arg::kInRowLabel: {
      if (rng_.Chance(15)) return 0;
      GuardBuffer* b = Text(keep, 64, false);
      // The buffer size includes the terminator, so one is taken off to get the label's length.
      maxLabel_ = std::max(maxLabel_, b->size() - 1);
      return b->lp();
    }
    case Arg::kOutRect: return Buffer(keep, sizeof(RECT), 0xCC)->lp();
    case Arg::kInColors: {
      if (rng_.Chance(15)) return 0;
      GuardBuffer* b = Buffer(keep, sizeof(LATTICECOLORS), 0);
      auto* c = b->as<LATTICECOLORS>();
      // Walks the four colours as an array starting at crBack, which relies on them being adjacent
      // 32-bit fields of the structure.
      uint32_t* f = &c->crBack;
      for (int i = 0; i < 4; ++i) f[i] = rng_.Chance(30) ? LCCOLOR_NOTSET : (rng_.Next() & 0xFFFFFF);
      return b->lp();
    }
    case Arg::kOutColors: return Buffer(keep, sizeof(LATTICECOLORS), 0xCC)->lp();
    case Arg::kInFont: {
      if (rng_.Chance(15)) return 0;
      GuardBuffer* b = Buffer(keep, sizeof(LOGFONTA), 0);
      auto* f = b->as<LOGFONTA>();
      f->lfHeight = rng_.Range(-30, 30);
      f->lfWeight = rng_.Chance(30) ? FW_BOLD : FW_NORMAL;
      f->lfItalic = static_cast<BYTE>(rng_.Below(2));
      static const char* const kFaces[] = {"Arial", "Tahoma", "", "Courier New"};
      // lfFaceName holds 32 characters with the terminator, so a face added to the list has to
      // stay below that.
      std::strcpy(f->lfFaceName, rng_.Pick(kFaces));
      return b->lp();
    }
    case Arg::kOutSelRows: {
      // Four bytes for each selected row number; the selected columns below take two bytes each.
      const LRESULT n = Ask(LCM_GETSELROWCOUNT);
      return Buffer(keep, n > 0 ? static_cast<size_t>(n) * 4 : 0, 0xCC)->lp();
    }
    case Arg::kOutSelCols: {
      const LRESULT n = Ask(LCM_GETSELCOLCOUNT);
      return Buffer(keep, n > 0 ? static_cast<size_t>(n) * 2 : 0, 0xCC)->lp();
    }
    case Arg::kOutRowCellFlags:
    case Arg::kInRowCellFlags: {
      // One 16-bit word of flags per column, for reading as well as for writing.
      GuardBuffer* b = Buffer(keep, static_cast<size_t>(std::max(ColCount(), 0)) * 2, 0);
      for (size_t i = 0; i < b->size(); ++i) b->data()[i] = static_cast<uint8_t>(rng_.Chance(50) ? 0 : rng_.Next());
      return b->lp();
    }
    case Arg::kOutConfig: {
      const LRESULT size = Ask(LCM_GETCONFIGSIZE);
      return Buffer(keep, size > 0 ? static_cast<size_t>(size) : 0, 0xCC)->lp();
    }
    case Arg::kInConfig: {
      if (configs_.empty()) return 0;
      // The block may come from an earlier grid with other columns, so it need not match the
      // present one.
      const auto& c = configs_[rng_.Below(static_cast<uint32_t>(configs_.size()))];
      GuardBuffer* b = Buffer(keep, c.size(), 0);
      std::memcpy(b->data(), c.data(), c.size());
      return b->lp();
    }
    case Arg::kOutColDesc: {
      const LRESULT size = Ask(LCM_GETCOLDESCSIZE, wParam);
      size_t n = size > 0 ? static_cast<size_t>(size) : sizeof(LATTICECOLDESC);
      if (rng_.Chance(15)) n = sizeof(LATTICECOLDESC);  // fixed part only: answered -11
      GuardBuffer* b = Buffer(keep, n, 0xCC);
      // The size field tells the control how much it may write, so it has to equal the true size
      // of the buffer.
      b->as<LATTICECOLDESC>()->wSize = static_cast<uint16_t>(n);
      return b->lp();
    }
    case Arg::kInColDesc:
    case Arg::kInColDescOrNull: {
      if (kind == Arg::kInColDescOrNull && rng_.Chance(30)) return 0;
      // Builds a fresh descriptor of just the fixed part; otherwise one read from a grid earlier
      // is handed back unchanged.
      if (colDescs_.empty() || rng_.Chance(30)) {
        GuardBuffer* b = Buffer(keep, sizeof(LATTICECOLDESC), 0);
        auto* d = b->as<LATTICECOLDESC>();
        d->wSize = sizeof(LATTICECOLDESC);
        d->wType = rng_.Pick(kTypes);
        d->wLength = static_cast<uint16_t>(rng_.Range(0, 30));
        d->wStyle = static_cast<uint16_t>(rng_.Next() & 0xFFFF);
        d->nWidth = static_cast<int16_t>(rng_.Range(0, 200));
        return b->lp();
      }
      const auto& d = colDescs_[rng_.Below(static_cast<uint32_t>(colDescs_.size()))];
      GuardBuffer* b = Buffer(keep, d.size(), 0);
      std::memcpy(b->data(), d.data(), d.size());
      return b->lp();
    }
    case Arg::kOutColDesc25: {
      GuardBuffer* b = Buffer(keep, sizeof(LATTICECOLDESC25), 0);
      auto* d = b->as<LATTICECOLDESC25>();
      // One time in twenty the version field holds a number other than the current one.
      d->wVersion = rng_.Chance(95) ? LATTICE_CFG_VERSION : 24;
      OutStrings(*d, static_cast<int32_t>(wParam), keep);
      return b->lp();
    }
    case Arg::kInColDesc25:
    case Arg::kInColDesc25OrNull: {
      if (kind == Arg::kInColDesc25OrNull && rng_.Chance(30)) return 0;
      GuardBuffer* b = Buffer(keep, sizeof(LATTICECOLDESC25), 0);
      auto* d = b->as<LATTICECOLDESC25>();
      d->wVersion = rng_.Chance(95) ? LATTICE_CFG_VERSION : 11;
      d->wStyle = static_cast<WORD>(rng_.Next() & 0xFFFF);
      d->wType = rng_.Pick(kTypes);
      d->wLength = static_cast<WORD>(rng_.Range(0, 30));
      d->nWidth = static_cast<SHORT>(rng_.Range(0, 200));
      d->dwEditStyle = rng_.Next() & 0x3FFF;
      if (rng_.Chance(50)) d->lpszPicture = reinterpret_cast<LPSTR>(Text(keep, LC_MAXPICTURE, true)->data());
      if (rng_.Chance(50)) d->lpszHeading = reinterpret_cast<LPSTR>(Text(keep, LC_MAXHEADING, true)->data());
      if (rng_.Chance(50)) d->lpszName = reinterpret_cast<LPSTR>(Text(keep, LC_MAXNAME, true)->data());
      if (rng_.Chance(30)) d->lpszList = reinterpret_cast<LPSTR>(Text(keep, 100, false)->data());
      return b->lp();
    }
    case Arg::kOutTableDesc: {
      GuardBuffer* b = Buffer(keep, sizeof(LATTICETABLEDESC), 0);
      auto* t = b->as<LATTICETABLEDESC>();
      t->wVersion = rng_.Chance(95) ? LATTICE_CFG_VERSION : 12;
      const int32_t n = ColCount();
      // In the remaining cases lpColumns stays null, and the table is read without its columns.
      if (rng_.Chance(70) && n > 0) {
        // Exactly as many descriptors as there are columns; writing one more would touch the guard
        // page.
        GuardBuffer* array = Buffer(keep, sizeof(LATTICECOLDESC25) * static_cast<size_t>(n), 0);
        auto* d = array->as<LATTICECOLDESC25>();
        for (int32_t i = 0; i < n; ++i) OutStrings(d[i], i, keep);
        t->lpColumns = d;
      }
      return b->lp();
    }
    case Arg::kInTableDesc: {
      GuardBuffer* b = Buffer(keep, sizeof(LATTICETABLEDESC), 0);
      auto* t = b->as<LATTICETABLEDESC>();
      t->wVersion = rng_.Chance(95) ? LATTICE_CFG_VERSION : 12;
      const int n = rng_.Range(0, 8);
      t->wColumns = static_cast<WORD>(n);
      // The structure's style field has 16 bits, so only the lower half of a drawn window style
      // goes in.
      if (rng_.Chance(30)) t->wStyle = static_cast<WORD>(Make(Arg::kWinStyle, 0, keep) & 0xFFFF);
      t->nLabelWidth = static_cast<SHORT>(rng_.Range(0, 80));
      t->dwExtStyle = rng_.Next() & 0x3FF;
      t->wLabelColStyle = static_cast<WORD>(rng_.Next() & 0xFFFF);
      t->wHeadingResize = static_cast<WORD>(rng_.Range(0, 2));
      // One time in five the column count is given while lpColumns stays null.
      if (n > 0 && rng_.Chance(80)) {
        GuardBuffer* array = Buffer(keep, sizeof(LATTICECOLDESC25) * static_cast<size_t>(n), 0);
        auto* d = array->as<LATTICECOLDESC25>();
        for (int i = 0; i < n; ++i) {
          d[i].wVersion = LATTICE_CFG_VERSION;
          d[i].wType = rng_.Pick(kTypes);
          d[i].wLength = static_cast<WORD>(rng_.Range(0, 30));
          d[i].wStyle = static_cast<WORD>(rng_.Next() & 0xFFFF);
          d[i].nWidth = static_cast<SHORT>(rng_.Range(0, 200));
          if (rng_.Chance(50)) d[i].lpszHeading = reinterpret_cast<LPSTR>(Text(keep, LC_MAXHEADING, false)->data());
          if (rng_.Chance(30)) d[i].lpszPicture = reinterpret_cast<LPSTR>(Text(keep, LC_MAXPICTURE, false)->data());
        }
        t->lpColumns = d;
      }
      return b->lp();
    }
  }
  return 0;
}

// Gives a new grid 0 to 10 columns; a draw of 0 sends nothing at all. keep lives until the
// function ends, so every string outlasts the message it is passed to.
void Storm::SetUpColumns() {
  std::vector<std::unique_ptr<GuardBuffer>> keep;
  const int n = rng_.Range(0, 10);
  if (n == 0) return;
  Send(LCM_SETCOLCOUNT, static_cast<WPARAM>(n), 0);
  for (int c = 0; c < n; ++c) {
    Send(LCM_SETCOLTYPE, static_cast<WPARAM>(c), rng_.Pick(kTypes));
    if (rng_.Chance(50)) Send(LCM_SETCOLLENGTH, static_cast<WPARAM>(c), rng_.Range(1, 24));
    if (rng_.Chance(30)) Send(LCM_SETCOLSTYLE, static_cast<WPARAM>(c), Make(Arg::kColStyle, 0, keep));
    if (rng_.Chance(30)) Send(LCM_SETCOLPICTURE, static_cast<WPARAM>(c), Make(Arg::kInPicture, 0, keep));
    if (rng_.Chance(30)) Send(LCM_SETCOLHEADING, static_cast<WPARAM>(c), Make(Arg::kInHeading, 0, keep));
    if (rng_.Chance(30)) Send(LCM_SETCOLWIDTH, static_cast<WPARAM>(c), rng_.Range(4, 120));
    if (rng_.Chance(10)) Send(LCM_SETCOLLIST, static_cast<WPARAM>(c), Make(Arg::kInList, 0, keep));
  }
}

// Each row is added by moving the cursor to the append position and inserting there. Both steps
// raise notifications in which the parent may destroy the grid, hence the check on every turn.
void Storm::AddRows(int n) {
  std::vector<std::unique_ptr<GuardBuffer>> keep;
  for (int i = 0; i < n && IsWindow(grid_); ++i) {
    Send(LCM_SETCURSOR, 0, LC_APPENDROW);
    Send(LCM_INSERTROW, LCSEL_CURSOR, Make(Arg::kInRowData, 0, keep));
  }
}

void Storm::NewGrid() {
  std::vector<std::unique_ptr<GuardBuffer>> keep;
  if (IsWindow(grid_)) DestroyWindow(grid_);
  maxLabel_ = 0;
  DWORD style = static_cast<DWORD>(Make(Arg::kWinStyle, 0, keep));
  // Make has already set this bit in a fifth of the styles, so about 0.2 + 0.8 * 0.25 = 40 percent
  // of the grids are virtual.
  if (rng_.Chance(25)) style |= LCS_VIRTUALMEM;
  const bool virtualGrid = (style & LCS_VIRTUALMEM) != 0;
  // One width in ten, and independently one height in ten, is at most 40 pixels, which may leave
  // no room for a full cell.
  const int w = rng_.Chance(10) ? rng_.Range(1, 40) : rng_.Range(40, 650);
  const int h = rng_.Chance(10) ? rng_.Range(1, 40) : rng_.Range(40, 480);
  ++g_grid;
  ++grids;
  // Logged before the call, so that a fault during creation has its line.
  g_log.Add("grid %ld: CreateWindow style %08lx %d x %d", g_grid, static_cast<unsigned long>(style), w, h);
  // grid_ gets the new handle only when creation returns, so OnParent does not take notifications
  // sent during creation for those of the current grid. The control id stays between 100 and 199:
  // grid 205 gets 105.
  grid_ = CreateWindowExA(0, LATTICE_CLASS, "", style, rng_.Range(0, 40), rng_.Range(0, 40), w, h, host_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + (g_grid % 100))),
                          GetModuleHandleA(nullptr), nullptr);
  // grid_ is null now, and RunGrid ends this grid at its first check.
  if (grid_ == nullptr) return;
  if (rng_.Chance(40)) Send(LCM_SETEXTSTYLE, 0, Make(Arg::kExtStyle, 0, keep));
  SetUpColumns();
  if (virtualGrid) {
    keyed_ = rng_.Chance(30);
    // The control may request rows before the message below returns, so keyed_ and virtualRows_
    // are set beforehand. The mode counts as known only once the answer is 0.
    keyedKnown_ = false;
    virtualRows_ = static_cast<int32_t>(Make(Arg::kVirtualCount, 0, keep));
    keyedKnown_ = Send(LCM_SETVIRTUAL, keyed_ ? 1 : 0, virtualRows_) == 0;
  } else {
    // One grid in five starts empty; the others get up to 40 rows, now and then up to 400.
    AddRows(rng_.Chance(20) ? 0 : rng_.Range(1, rng_.Chance(10) ? 400 : 40));
  }
  Describe();
  g_log.Add("grid %ld: %s", g_grid, g_gridDesc);
}

// The heart of the storm: picks a message by weight, makes its arguments, logs it, sends it and
// keeps what later calls can use. It is re-entered from OnParent when the parent sends a message
// inside a notification, so all that belongs to one call is held in local variables.
void Storm::SendRandomMessage(int depth) {
  int total = 0;
  for (const MsgSpec& m : kMessages) total += m.weight;
  int pick = static_cast<int>(rng_.Below(static_cast<uint32_t>(total)));
  const MsgSpec* entry = &kMessages[0];
  // Walks the table, taking off weights until the number falls inside a row. A pick of 3 passes
  // LCM_RESET (1) and LCM_DELETEALLROWS (1), leaving 1, which is below the 2 of LCM_GETSTYLE.
  for (const MsgSpec& m : kMessages) {
    if (pick < m.weight) {
      entry = &m;
      break;
    }
    pick -= m.weight;
  }
  std::vector<std::unique_ptr<GuardBuffer>> keep;
  // Has to come before the next line, which sizes its buffer from this value.
  const WPARAM w = static_cast<WPARAM>(Make(entry->w, 0, keep));
  const LPARAM l = Make(entry->l, w, keep);
  // Remembered because notifications during the call add lines of their own, so the line of this
  // call need not be the last one afterwards.
  const long index = g_log.count;
  char sizes[64] = "";
  // Lists the sizes of at most six buffers and stops while there is still room for one more number
  // and the bracket.
  for (size_t i = 0, used = 0; i < keep.size() && i < 6 && used < sizeof sizes - 12; ++i)
    used += static_cast<size_t>(std::snprintf(sizes + used, sizeof sizes - used, "%s%lu", i ? "," : " [", static_cast<unsigned long>(keep[i]->size())));
  if (!keep.empty()) std::strncat(sizes, "]", sizeof sizes - std::strlen(sizes) - 1);
  // Written before sending, so a call that never returns is still in the log. Nested calls are
  // indented by two blanks per level.
  g_log.Add("%*s%s(%ld, %ld)%s", depth * 2, "", entry->name, static_cast<long>(w), static_cast<long>(l), sizes);
  lastMsg_ = entry->msg;
  // While the mode changes, rows inserted from notifications come with a key in front (more than
  // an index-mode row uses, never less than a keyed one needs).
  if (entry->msg == LCM_SETVIRTUAL) keyedKnown_ = false;
  const LRESULT result = Send(entry->msg, w, l);
  // The answer goes on the line of the call (unless later lines already overwrote it).
  if (g_log.count - index < kLogSize) {
    char* line = g_log.lines[index % kLogSize];
    const size_t used = std::strlen(line);
    std::snprintf(line + used, sizeof g_log.lines[0] - used, " -> %ld", static_cast<long>(result));
  }
  // Keep what later calls may hand back.
  if (entry->msg == LCM_SNAPSHOT && result > 0) snapshots_.push_back(result);  // refusals are errors
  if (entry->msg == LCM_RESTORE && result != 0 && l != 0) snapshots_.push_back(l);  // not consumed
  if (entry->msg == LCM_FREESNAPSHOT && result != 0 && l != 0) snapshots_.push_back(l);
  if (entry->msg == LCM_GETCONFIG && result == 0 && l != 0 && configs_.size() < 16) {
    // The output buffer is the only one made for this message, so it is the last in keep. Its
    // bytes are copied, as keep is gone when this function returns.
    auto* b = keep.back().get();
    configs_.emplace_back(b->data(), b->data() + b->size());
  }
  if (entry->msg == LCM_GETCOLDESC && result == 0 && l != 0 && colDescs_.size() < 32) {
    auto* b = keep.back().get();
    colDescs_.emplace_back(b->data(), b->data() + b->size());
  }
  if (entry->msg == LCM_SETVIRTUAL && result == 0) {
    // The parent's picture of the virtual rows follows the control only after it has accepted the
    // change; after a refusal the former values remain in use.
    keyed_ = w != 0;
    keyedKnown_ = true;
    virtualRows_ = static_cast<int32_t>(l);
  }
  if (entry->msg == LCM_RESTORE && result == 0) keyedKnown_ = false;
  ++actions;
}

// Sends input messages straight to the grid, one at a time. Each may lead to a notification that
// destroys the grid, so the later steps of a sequence check the window first.
void Storm::UserInput() {
  ++inputs;
  RECT client{0, 0, 0, 0};
  GetClientRect(grid_, &client);
  // Reaches two pixels beyond each edge, so clicks just outside the client area occur as well.
  const int x = rng_.Range(-2, client.right + 2), y = rng_.Range(-2, client.bottom + 2);
  // The macro keeps the low 16 bits of each coordinate: -2 travels as 0xFFFE and is negative again
  // when read as a signed word.
  const LPARAM at = MAKELPARAM(x, y);
  switch (rng_.Below(10)) {
    case 0:
    case 1: {
      const UINT key = rng_.Pick(kVKeys);
      g_log.Add("WM_KEYDOWN %u", key);
      SendMessageA(grid_, WM_KEYDOWN, key, 1);
      if (IsWindow(grid_) && key >= '0' && key <= 'Z') SendMessageA(grid_, WM_CHAR, key, 1);
      // The two top bits mark a key that was down and is now released, with a repeat count of 1,
      // as in a real WM_KEYUP.
      if (IsWindow(grid_)) SendMessageA(grid_, WM_KEYUP, key, 0xC0000001);
      break;
    }
    case 2:
      g_log.Add("WM_CHAR");
      SendMessageA(grid_, WM_CHAR, rng_.Pick({97, 55, 32, 13, 9, 27, 45, 46}), 1);
      break;
    case 3:
    case 4: {
      const bool right = rng_.Chance(20);
      // Shift in 20 percent of the clicks, control in 16 percent (a fifth of the rest), never
      // both.
      const WPARAM keys = rng_.Chance(20) ? MK_SHIFT : rng_.Chance(20) ? MK_CONTROL : 0;
      g_log.Add("%s click at %d,%d keys %u", right ? "right" : "left", x, y, static_cast<unsigned>(keys));
      SendMessageA(grid_, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys | (right ? MK_RBUTTON : MK_LBUTTON), at);
      if (IsWindow(grid_) && rng_.Chance(40)) {
        const LPARAM to = MAKELPARAM(rng_.Range(-20, client.right + 20), rng_.Range(-20, client.bottom + 20));
        SendMessageA(grid_, WM_MOUSEMOVE, keys | MK_LBUTTON, to);
      }
      if (IsWindow(grid_)) SendMessageA(grid_, right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, at);
      if (IsWindow(grid_) && rng_.Chance(20)) {
        g_log.Add("double click");
        // Follows a complete click, so the grid sees the order Windows uses for a double click:
        // down, up, double click, up.
        SendMessageA(grid_, right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK, keys, at);
        if (IsWindow(grid_)) SendMessageA(grid_, right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, at);
      }
      // Done even when the grid is gone, since a drag cut short would otherwise keep the mouse
      // captured or confined.
      ReleaseCapture();
      ClipCursor(nullptr);
      break;
    }
    case 5:
      g_log.Add("WM_MOUSEMOVE %d,%d", x, y);
      SendMessageA(grid_, WM_MOUSEMOVE, 0, at);
      break;
    case 6: {
      const bool vertical = rng_.Chance(60);
      // Codes 0 to 8 run from SB_LINEUP to SB_ENDSCROLL; the high word is the thumb position,
      // which matters only for the thumb codes.
      const WPARAM code = MAKEWPARAM(rng_.Range(0, 8), rng_.Range(0, 120));
      g_log.Add("%s %lu", vertical ? "WM_VSCROLL" : "WM_HSCROLL", static_cast<unsigned long>(code));
      SendMessageA(grid_, vertical ? WM_VSCROLL : WM_HSCROLL, code, 0);
      break;
    }
    case 7:
      g_log.Add("paint");
      InvalidateRect(grid_, nullptr, rng_.Chance(50));
      // UpdateWindow sends WM_PAINT at once instead of leaving it in the queue, so painting
      // happens under this action's line.
      UpdateWindow(grid_);
      break;
    case 8: {
      const int w = rng_.Range(1, 650), h = rng_.Range(1, 480);
      g_log.Add("resize %d x %d", w, h);
      SetWindowPos(grid_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
      break;
    }
    case 9:
      if (rng_.Chance(50)) {
        g_log.Add("focus to the grid");
        SetFocus(grid_);
      } else {
        g_log.Add("focus to the host");
        SetFocus(host_);
      }
      break;
  }
}

// The parent's side of the storm. Requests for virtual rows are answered first; then notifications
// from the current grid lead to a random reaction, often from inside the very message that raised
// them. Everything else goes to the default procedure.
LRESULT Storm::OnParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Virtual-mode requests: rows 0 .. count-1 (keys i * 7 + 3 when keyed), data of the row size.
  if (msg >= LCM_VGETROW && msg <= LCM_VGETPOS && lParam != 0) {
    auto* q = reinterpret_cast<LATTICEVREQUEST*>(lParam);
    const int64_t rows = virtualRows_ < 0 ? 100000 : virtualRows_;
    // Turns a key into a row number, or -1 for a key never handed out. Key 17 is row (17 - 3) / 7
    // = 2, while 18 is none. Keys below 3 are refused first, because the unsigned subtraction
    // would wrap.
    auto find = [&](uint32_t key) -> int64_t {
      if (!keyed_) return key < rows ? int64_t{key} : -1;
      if (key < 3 || (key - 3) % 7 != 0 || (key - 3) / 7 >= rows) return -1;
      return (key - 3) / 7;
    };
    int64_t i = -1;
    switch (msg) {
      case LCM_VGETROW: i = find(q->dwKey); break;
      case LCM_VGETFIRST: i = 0; break;
      case LCM_VGETLAST: i = rows - 1; break;
      case LCM_VGETPREV: i = find(q->dwKey); if (i >= 0) --i; break;
      case LCM_VGETNEXT: i = find(q->dwKey); if (i >= 0) ++i; break;
      // The key is a percentage here: 50 of 1000 rows gives row 500. 100 gives 1000, which is past
      // the end and refused below. 64-bit arithmetic keeps the product from overflowing.
      case LCM_VGETPOS: i = int64_t{q->dwKey} * rows / 100; break;
    }
    // Also catches the row before the first and the row after the last. Returning without touching
    // lStatus leaves the request unsupplied.
    if (i < 0 || i >= rows) return 0;
    const size_t size = RowDataSize();
    // A request without a data pointer gets only its key and status.
    if (q->lpData != nullptr) {
      auto* d = static_cast<uint8_t*>(q->lpData);
      // The bytes depend only on row and position, so fetching a row twice gives the same data:
      // byte 5 of row 2 is 2 * 31 + 5 = 67.
      for (size_t k = 0; k < size; ++k) d[k] = static_cast<uint8_t>((i * 31 + static_cast<int64_t>(k)) & 0xFF);
    }
    // Reports the key of the row found, which the control can pass back in a later next or
    // previous request.
    q->dwKey = keyed_ ? static_cast<DWORD>(i * 7 + 3) : static_cast<DWORD>(i);
    q->lStatus = LCVREQ_SUPPLIED;
    // Now and then a message is sent to the grid while it waits for a row. The depth check keeps
    // requests raised by that message from going ever deeper.
    if (depth_ < 2 && rng_.Chance(2)) {
      ++depth_;
      SendMessageA(grid_, LCM_SETFETCHCELLFLAGS, rng_.Below(4), rng_.Next() & 1);
      --depth_;
    }
    return 0;
  }
  // A right click that the control leaves to the default procedure ends up here; over the
  // host's caption it would open the system menu and wait for a user.
  if (msg == WM_CONTEXTMENU) return 0;
  // Menus and accelerators send WM_COMMAND with an lParam of 0; only notifications carrying the
  // current grid's handle go on.
  if (msg != WM_COMMAND || lParam == 0 || reinterpret_cast<HWND>(lParam) != grid_) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  const int code = HIWORD(wParam);
  // Deeper notifications are answered without any action, which bounds the recursion through
  // SendRandomMessage.
  if (depth_ >= 3) return 0;
  ++depth_;
  ++parentActions;
  // One number from 0 to 999 selects the reaction. For codes that can be vetoed: 15 percent veto,
  // 5 insert, 5 delete, 2.5 restore, 1 snapshot, 0.3 destroy and 5.2 a random message. For other
  // codes the veto share falls to inserting, which makes 20 percent. From 340 up nothing happens.
  const uint32_t roll = rng_.Below(1000);
  const bool vetoable = code == LCN_ROWINSERTING || code == LCN_ROWDELETING || code == LCN_LBUTTONDOWN ||
                        code == LCN_DBLCLK || code == LCN_CELLCHANGE || code == LCN_ROWCHANGE ||
                        code == LCN_COLCHANGE || code == LCN_KEYDOWN || code == LCN_EDITCHAR ||
                        code == LCN_OWNERDRAW || code == LCN_EDITKEYDOWN;
  std::vector<std::unique_ptr<GuardBuffer>> keep;
  if (vetoable && roll < 150) {
    g_log.Add("%*sparent: veto %d", depth_ * 2, "", code);
    SendMessageA(grid_, LCM_SETNOTIFYRESULT, 0, 1);
  } else if (roll < 200) {
    SendMessageA(grid_, LCM_SETCURSOR, 0, rng_.Chance(50) ? LC_APPENDROW : AnyRow());
    // Made after the cursor has moved, since moving it can raise notifications that change the
    // columns and with them the row size.
    const LPARAM data = Make(Arg::kInRowDataOrNull, 0, keep);
    g_log.Add("%*sparent on %d: insert a row (%ld bytes)", depth_ * 2, "", code,
              keep.empty() ? -1L : static_cast<long>(keep.back()->size()));

    SendMessageA(grid_, LCM_INSERTROW, LCSEL_CURSOR, data);
  } else if (roll < 250) {
    g_log.Add("%*sparent on %d: delete a row", depth_ * 2, "", code);
    SendMessageA(grid_, LCM_SETCURSOR, 0, AnyRow());
    SendMessageA(grid_, LCM_DELETEROW, LCSEL_CURSOR, 0);
  } else if (roll < 275 && !snapshots_.empty()) {
    const LRESULT s = snapshots_.back();
    // Taken off the list before sending, so that a notification raised by the restore cannot use
    // the same handle. It goes back if the control refuses it.
    snapshots_.pop_back();
    g_log.Add("%*sparent on %d: restore %08lx", depth_ * 2, "", code, static_cast<long>(s));
    if (SendMessageA(grid_, LCM_RESTORE, 0, s) != 0) {
      snapshots_.push_back(s);
    } else {
      keyedKnown_ = false;
    }
  } else if (roll < 285) {
    g_log.Add("%*sparent on %d: snapshot", depth_ * 2, "", code);
    const LRESULT s = SendMessageA(grid_, LCM_SNAPSHOT, 0, 0);
    if (s > 0) snapshots_.push_back(s);
  } else if (roll < 288) {
    g_log.Add("%*sparent on %d: destroy the grid", depth_ * 2, "", code);
    // The control is still inside the call that raised this notification. grid_ keeps the dead
    // handle, and the callers find out through IsWindow.
    DestroyWindow(grid_);
  } else if (roll < 340) {
    SendRandomMessage(depth_);
  }
  // Every path that raised depth_ has to come through here, or later notifications would be
  // ignored for good.
  --depth_;
  return 0;
}

// Runs one grid from creation to destruction. It ends early when the deadline or the log limit is
// reached; the limit counts log lines, nested ones included, which is why the action numbers of a
// replay line up.
void Storm::RunGrid(int messages, DWORD deadline, long maxActions) {
  NewGrid();
  for (int i = 0; i < messages && GetTickCount() < deadline && g_log.count < maxActions; ++i) {
    if (!IsWindow(grid_)) {
      g_log.Add("the grid is gone");
      return;
    }
    {
      // Lives to the end of the inner block, so each action has 20 seconds of its own and the
      // checks afterwards are not timed.
      lattice_test::Watchdog dog("a storm action", 20000);
      if (rng_.Chance(12)) {
        UserInput();
      } else {
        SendRandomMessage(0);
      }
      if (rng_.Chance(5)) Pump();
    }
    CheckCounts("after the action", false);
    if (g_dialogs.nestingBox) {
      std::fprintf(stderr, "FAULT: the message nesting limit was reached\n");
      PrintFaultContext();
      std::exit(5);
    }
  }
  lattice_test::Watchdog dog("destroying the grid", 20000);
  // Messages still queued are delivered while the grid exists. One of them may lead to its
  // destruction, hence the check that follows.
  Pump();
  if (IsWindow(grid_)) {
    g_log.Add("DestroyWindow");
    DestroyWindow(grid_);
  }
  // Cleared before the last check, which then expects no record for a grid.
  grid_ = nullptr;
  CheckCounts("after the grid", true);
}

// Between actions nothing runs inside the control, and only the snapshots the storm holds (and
// the grid's own record) live; between grids no GDI object either.
void Storm::CheckCounts(const char* when, bool noGrid) {
  const LATTICEDIAG d = Diagnostics();
  // A living grid accounts for one record and one handle of its own; a destroyed one for none.
  const int32_t grid = !noGrid && IsWindow(grid_) ? 1 : 0;
  const auto held = static_cast<int32_t>(snapshots_.size());
  // With three snapshots held and a grid alive, exactly 4 records and 4 handles are expected;
  // fewer is as wrong as more. GDI objects are compared only without a grid, since a living one
  // may own some.
  if (d.nestingDepth != 0 || d.liveConfigHandles != held + grid || d.liveInstanceRecords != held + grid ||
      (noGrid && d.liveGdiObjects != 0)) {
    std::fprintf(stderr, "LEAK: %s: depth %ld, %ld records, %ld handles (%ld snapshots held, %ld grid), %ld GDI objects\n",
                 when, static_cast<long>(d.nestingDepth), static_cast<long>(d.liveInstanceRecords),
                 static_cast<long>(d.liveConfigHandles), static_cast<long>(held), static_cast<long>(grid),
                 static_cast<long>(d.liveGdiObjects));
    PrintFaultContext();
    std::exit(4);
  }
}

}  // namespace

// Reads the options, sets up fault watching and the dialog thread, then runs the seeds one after
// another, each with its own Storm and host window, and adds up their counters.
int main(int argc, char** argv) {
  uint32_t seed = 1;
  int seeds = 1;
  double seconds = 10;
  bool quiet = false;
  long maxActions = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Base 0 lets the seed be given in decimal or, with 0x in front, in hexadecimal.
    if (a == "--seed" && i + 1 < argc) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 0));
    else if (a == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--actions" && i + 1 < argc) maxActions = std::atol(argv[++i]);
    else if (a == "--quiet") quiet = true;
    else {
      std::fprintf(stderr, "usage: storm.exe --seed N [--seeds K] [--seconds S] [--actions A] [--quiet]\n");
      return 64;
    }
  }
  // seeds is a divisor below, so zero and negative counts become 1.
  if (seeds < 1) seeds = 1;
  // Fault watching is in place before the library is loaded, so its start-up code is covered too.
  lattice_test::WatchFaults();
  lattice_test::OnFault() = &PrintFaultContext;
  // Loading the library makes its window class available before the first grid is created. The
  // reference is kept until the program ends.
  LoadLibraryA("lattice.dll");
  g_dialogs.Start();
  long messages = 0, actions = 0, grids = 0, inputs = 0, parentActions = 0;
  // The time of one seed in milliseconds: 10 seconds over 4 seeds give 2500 each.
  const DWORD share = static_cast<DWORD>(seconds * 1000 / seeds);
  for (int k = 0; k < seeds; ++k) {
    g_seed = seed + static_cast<uint32_t>(k);
    Storm storm(g_seed);
    // Set before Start, because creating the host window already sends messages to HostProc.
    g_storm = &storm;
    if (!storm.Start()) {
      std::fprintf(stderr, "cannot create the host window\n");
      return 1;
    }
    // With an action limit the clock should not decide; 0x7FFFFFFF milliseconds are almost 25
    // days.
    const DWORD deadline = maxActions > 0 ? GetTickCount() + 0x7FFFFFFF : GetTickCount() + share;
    // The log runs on from earlier seeds, so the limit is relative: with 500 lines present and
    // --actions 1000 this seed stops at 1500.
    const long actionLimit = maxActions > 0 ? g_log.count + maxActions : 0x7FFFFFFF;
    // Grid lengths come from a generator of their own, so drawing them does not shift the storm's
    // sequence of actions.
    Prng lengths(g_seed ^ 0xA5A5u);
    while (GetTickCount() < deadline && g_log.count < actionLimit)
      storm.RunGrid(lengths.Range(50, 1500), deadline, actionLimit);
    storm.End();
    // Only after End, which still dispatches messages for the host window to this storm.
    g_storm = nullptr;
    if (!quiet) {
      std::printf("seed %u: %ld grids, %ld actions (%ld control messages, %ld user inputs, %ld parent actions)\n",
                  g_seed, storm.grids, storm.actions, storm.messagesSent, storm.inputs, storm.parentActions);
    }
    messages += storm.messagesSent;
    actions += storm.actions;
    grids += storm.grids;
    inputs += storm.inputs;
    parentActions += storm.parentActions;
  }
  // The worker has finished when this returns, so the number of dialogs printed below is final.
  g_dialogs.Stop();
  std::printf("storm: %d seeds from %u, %ld grids, %ld actions, %ld control messages, %ld user inputs, "
              "%ld parent actions, %d kinds of message, %ld dialogs cancelled: no fault\n",
              seeds, seed, grids, actions, messages, inputs, parentActions, kMessageCount,
              static_cast<long>(g_dialogs.closed));
  return 0;
}
