// The dispatcher of the private messages: one table from message number to handler, which is
// also the index of the control's message interface. Numbers inside the two private ranges
// without an entry answer LCERR_BADMESSAGE; the table grows as the handlers of the table model,
// values, editing, view, interaction, sorting and persistence code arrive.
#include <windows.h>

#include <array>

#include "frame/control.h"
#include "frame/current.h"
#include "editing/edit_messages.h"
#include "frame/library.h"
#include "interaction/current_cell.h"
#include "interaction/input.h"
#include "lattice.h"
#include "model/model_messages.h"
#include "view/style_messages.h"
#include "view/paint.h"
#include "view/view_win32.h"
#include "model/virtual_messages.h"
#include "sorting/sort_messages.h"

namespace lattice {

namespace {

using Handler = LRESULT (*)(HWND window, WPARAM wParam, LPARAM lParam) noexcept;

// One line of the message table. The handler gets the window and both parameters exactly as they
// were sent; turning them into typed arguments is the job of the small lambda in the entry, so a
// handler function such as SetStyle can be declared with the types it really works on and called
// from other code as well.
struct Entry {
  UINT msg;
  // Runs with the current control already set and its record not null, because Dispatch tests
  // Cur() first. Entries rely on this: the ones for LCM_GETTOPROW and LCM_GETLEFTCOL read
  // Cur()->view directly, and GetExtStyle dereferences Cur() without a test. A handler called by
  // another route needs the same preparation.
  Handler handler;
};

// The head of a lambda whose body follows in the table entry. It captures nothing, so it converts
// to a plain function pointer, also in a constant expression. The noexcept is part of the Handler
// type in C++17, and the conversion fails without it. The written return type matters too: a body
// such as return 0 would otherwise deduce int, which does not match LRESULT. The maybe_unused
// marks keep entries that ignore a parameter free of warnings.
#define LC_HANDLER                                                                     \
  []([[maybe_unused]] HWND window, [[maybe_unused]] WPARAM wParam,                   \
     [[maybe_unused]] LPARAM lParam) noexcept -> LRESULT

// The order of the entries has no effect, since BuildIndex places each by its number. A column
// number is mostly taken as LOWORD(wParam), which drops the upper half: 0x10002 addresses column
// 2. Row and cell selectors keep 32 bits, because their upper half counts. Pointers in lParam are
// cast without a length, so the size of a buffer is a matter between the sender and the handler.
// Several reset messages share the function of their set message and pass nullptr or 0, so those
// functions must go on accepting that as a reset.
constexpr Entry kMessages[] = {
    // Lifecycle
    {LCM_RESET, LC_HANDLER { return Reset(); }},
    {LCM_SNAPSHOT, LC_HANDLER { return Snapshot(); }},
    {LCM_RESTORE, LC_HANDLER { return Restore(static_cast<uint32_t>(lParam)); }},
    {LCM_FREESNAPSHOT, LC_HANDLER { return FreeSnapshot(static_cast<uint32_t>(lParam)); }},
    // Control level
    {LCM_GETSTYLE, LC_HANDLER { return GetStyle(); }},
    {LCM_SETSTYLE, LC_HANDLER { return SetStyle(static_cast<uint32_t>(lParam), false); }},
    {LCM_NOOP, LC_HANDLER { return 0; }},
    {LCM_GETCLICKENDSEDIT, LC_HANDLER { return GetClickEndsEdit(); }},
    {LCM_SETCLICKENDSEDIT, LC_HANDLER { return SetClickEndsEdit(wParam != 0); }},
    {LCM_GETNULLTEXT, LC_HANDLER { return GetNullText(reinterpret_cast<char*>(lParam)); }},
    {LCM_SETNULLTEXT, LC_HANDLER { return SetNullText(reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETEXTSTYLE, LC_HANDLER { return GetExtStyle(); }},
    {LCM_SETEXTSTYLE, LC_HANDLER { return SetExtStyle(static_cast<uint32_t>(lParam)); }},
    {LCM_SETRUNMODE, LC_HANDLER { return SetDesignMode(false); }},
    {LCM_SETDESIGNMODE, LC_HANDLER { return SetDesignMode(true); }},
    // Columns
    {LCM_GETCOLCOUNT, LC_HANDLER { return GetColCount(); }},
    {LCM_SETCOLCOUNT, LC_HANDLER { return SetColCount(static_cast<uint32_t>(wParam)); }},
    {LCM_GETCOLSTYLE, LC_HANDLER { return GetColStyle(LOWORD(wParam)); }},
    {LCM_SETCOLSTYLE, LC_HANDLER { return SetColStyle(LOWORD(wParam), LOWORD(lParam)); }},
    {LCM_GETCOLTYPE, LC_HANDLER { return GetColType(LOWORD(wParam)); }},
    {LCM_SETCOLTYPE, LC_HANDLER { return SetColType(LOWORD(wParam), LOWORD(lParam)); }},
    {LCM_GETCOLLENGTH, LC_HANDLER { return GetColLength(LOWORD(wParam)); }},
    {LCM_SETCOLLENGTH, LC_HANDLER { return SetColLength(LOWORD(wParam), static_cast<uint32_t>(lParam)); }},
    {LCM_GETCOLPICTURE, LC_HANDLER { return GetColText(LOWORD(wParam), ColumnText::Picture, reinterpret_cast<char*>(lParam)); }},
    {LCM_SETCOLPICTURE, LC_HANDLER { return SetColText(LOWORD(wParam), ColumnText::Picture, reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETCOLHEADING, LC_HANDLER { return GetColText(LOWORD(wParam), ColumnText::Heading, reinterpret_cast<char*>(lParam)); }},
    {LCM_SETCOLHEADING, LC_HANDLER { return SetColText(LOWORD(wParam), ColumnText::Heading, reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETCOLNAME, LC_HANDLER { return GetColText(LOWORD(wParam), ColumnText::Name, reinterpret_cast<char*>(lParam)); }},
    {LCM_SETCOLNAME, LC_HANDLER { return SetColText(LOWORD(wParam), ColumnText::Name, reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETCOLDATA1, LC_HANDLER { return GetColData(LOWORD(wParam), 1); }},
    {LCM_SETCOLDATA1, LC_HANDLER { return SetColData(LOWORD(wParam), 1, static_cast<uint32_t>(lParam)); }},
    {LCM_GETCOLDATA2, LC_HANDLER { return GetColData(LOWORD(wParam), 2); }},
    {LCM_SETCOLDATA2, LC_HANDLER { return SetColData(LOWORD(wParam), 2, static_cast<uint32_t>(lParam)); }},
    {LCM_FINDCOLUMN, LC_HANDLER { return FindColumnByName(reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETCOLEDITSTYLE, LC_HANDLER { return GetColEditStyle(LOWORD(wParam)); }},
    {LCM_SETCOLEDITSTYLE, LC_HANDLER { return SetColEditStyle(LOWORD(wParam), static_cast<uint32_t>(lParam)); }},
    {LCM_GETCOLLIST, LC_HANDLER { return GetColList(LOWORD(wParam), reinterpret_cast<char*>(lParam)); }},
    {LCM_SETCOLLIST, LC_HANDLER { return SetColList(LOWORD(wParam), reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETCOLOFFSET, LC_HANDLER { return GetColOffset(LOWORD(wParam)); }},
    {LCM_GETCOLLISTSIZE, LC_HANDLER { return GetColListSize(LOWORD(wParam)); }},
    {LCM_GETCOLVALUES, LC_HANDLER { return GetColValues(static_cast<uint32_t>(wParam), reinterpret_cast<uint8_t*>(lParam)); }},
    {LCM_SETCOLVALUES, LC_HANDLER { return SetColValues(static_cast<uint32_t>(wParam), reinterpret_cast<const uint8_t*>(lParam)); }},
    {LCM_INSERTBLANKCOL, LC_HANDLER { return InsertBlankCol(static_cast<uint32_t>(wParam)); }},
    {LCM_DELETECOLUMN, LC_HANDLER { return DeleteColumnMsg(static_cast<uint32_t>(wParam)); }},
    {LCM_MOVECOLUMN, LC_HANDLER { return MoveColumn(static_cast<uint32_t>(wParam), LOWORD(lParam), false); }},
    {LCM_COPYCOLUMN, LC_HANDLER { return MoveColumn(static_cast<uint32_t>(wParam), LOWORD(lParam), true); }},
    {LCM_INSERTCOLUMN, LC_HANDLER { return InsertColumnMsg(static_cast<uint32_t>(wParam), reinterpret_cast<const uint8_t*>(lParam)); }},
    {LCM_INSERTCOLUMN25, LC_HANDLER { return InsertColumn25Msg(static_cast<uint32_t>(wParam), reinterpret_cast<const LATTICECOLDESC25*>(lParam)); }},
    // Configuration block and descriptors
    {LCM_GETCONFIGSIZE, LC_HANDLER { return GetConfigSize(); }},
    {LCM_GETCONFIG, LC_HANDLER { return GetConfig(reinterpret_cast<uint8_t*>(lParam)); }},
    {LCM_SETCONFIG, LC_HANDLER { return SetConfig(reinterpret_cast<const uint8_t*>(lParam)); }},
    {LCM_GETCOLDESCSIZE, LC_HANDLER { return GetColDescSize(LOWORD(wParam)); }},
    {LCM_GETCOLDESC, LC_HANDLER { return GetColDesc(LOWORD(wParam), reinterpret_cast<uint8_t*>(lParam)); }},
    {LCM_SETCOLDESC, LC_HANDLER { return SetColDesc(LOWORD(wParam), reinterpret_cast<const uint8_t*>(lParam)); }},
    {LCM_GETCOLDESC25, LC_HANDLER { return GetColDesc25(LOWORD(wParam), reinterpret_cast<LATTICECOLDESC25*>(lParam)); }},
    {LCM_SETCOLDESC25, LC_HANDLER { return SetColDesc25(LOWORD(wParam), reinterpret_cast<const LATTICECOLDESC25*>(lParam)); }},
    {LCM_GETTABLEDESC, LC_HANDLER { return GetTableDesc(reinterpret_cast<LATTICETABLEDESC*>(lParam)); }},
    {LCM_SETTABLEDESC, LC_HANDLER { return SetTableDesc(reinterpret_cast<const LATTICETABLEDESC*>(lParam)); }},
    // Sort key slots
    {LCM_GETSORTCOLUMN, LC_HANDLER { return GetSortColumnMsg(); }},
    {LCM_GETSORTKEY, LC_HANDLER { return GetSortKeyMsg(static_cast<int32_t>(lParam)); }},
    {LCM_ISSORTASCENDING, LC_HANDLER { return IsSortAscendingMsg(static_cast<int32_t>(lParam)); }},
    {LCM_ISSORTCASEI, LC_HANDLER { return IsSortCaseIMsg(static_cast<int32_t>(lParam)); }},
    // Sorting (sorting/sort_messages.h)
    {LCM_SETSORTCOLUMN, LC_HANDLER { return SetSortColumnMsg(static_cast<uint32_t>(wParam), lParam != 0); }},
    {LCM_SETSORTKEY, LC_HANDLER { return SetSortKeyMsg(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam)); }},
    {LCM_SORT, LC_HANDLER { return SortMsg(); }},
    {LCM_SETSORTASCENDING, LC_HANDLER { return SetSortAscendingMsg(wParam != 0, static_cast<int32_t>(lParam)); }},
    {LCM_SETSORTCASEI, LC_HANDLER { return SetSortCaseIMsg(wParam != 0, static_cast<int32_t>(lParam)); }},
    // Rows and cells
    {LCM_GETROWCOUNT, LC_HANDLER { return GetRowCount(); }},
    {LCM_GETROWCURSOR, LC_HANDLER { return GetRowCursor(); }},
    {LCM_GETCOLCURSOR, LC_HANDLER { return GetColCursor(); }},
    {LCM_SETCURSOR, LC_HANDLER { return SetCursorMsg(LOWORD(wParam), static_cast<int32_t>(lParam)); }},
    {LCM_SELECTORCOLUMN, LC_HANDLER { return SelectorColumn(static_cast<uint32_t>(wParam)); }},
    {LCM_GETROW, LC_HANDLER { return GetRow(static_cast<uint32_t>(wParam), reinterpret_cast<uint8_t*>(lParam)); }},
    {LCM_SETROW, LC_HANDLER { return SetRow(static_cast<uint32_t>(wParam), reinterpret_cast<const uint8_t*>(lParam)); }},
    {LCM_INSERTROW, LC_HANDLER { return InsertRow(static_cast<uint32_t>(wParam), reinterpret_cast<const uint8_t*>(lParam)); }},
    {LCM_DELETEROW, LC_HANDLER { return DeleteRowMsg(static_cast<uint32_t>(wParam)); }},
    {LCM_MOVEROW, LC_HANDLER { return MoveRow(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam)); }},
    {LCM_COPYROW, LC_HANDLER { return CopyRowMsg(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam)); }},
    {LCM_DELETEALLROWS, LC_HANDLER { return DeleteAllRowsMsg(); }},
    {LCM_GETCELL, LC_HANDLER { return GetCell(static_cast<uint32_t>(wParam), reinterpret_cast<uint8_t*>(lParam)); }},
    {LCM_SETCELL, LC_HANDLER { return SetCell(static_cast<uint32_t>(wParam), reinterpret_cast<const uint8_t*>(lParam)); }},
    {LCM_GETCELLFLAGS, LC_HANDLER { return GetCellFlagsMsg(static_cast<uint32_t>(wParam)); }},
    {LCM_SETCELLFLAGS, LC_HANDLER { return SetCellFlagsMsg(static_cast<uint32_t>(wParam), LOWORD(lParam)); }},
    {LCM_GETROWCELLFLAGS, LC_HANDLER { return GetRowCellFlagsMsg(static_cast<uint32_t>(wParam), reinterpret_cast<uint16_t*>(lParam)); }},
    {LCM_SETROWCELLFLAGS, LC_HANDLER { return SetRowCellFlagsMsg(static_cast<uint32_t>(wParam), reinterpret_cast<const uint16_t*>(lParam)); }},
    // Edit keys
    {LCM_GETEDITKEY, LC_HANDLER { return GetEditKey(wParam); }},
    {LCM_SETEDITKEY, LC_HANDLER { return SetEditKey(wParam, static_cast<uint32_t>(lParam)); }},
    // In-cell editing (editing/edit_messages.h)
    {LCM_EDIT, LC_HANDLER { return EditMsg(wParam); }},
    {LCM_GETEDITWND, LC_HANDLER { return GetEditWnd(); }},
    {LCM_GETEDITPROC, LC_HANDLER { return GetEditProc(); }},
    {LCM_GETEDITLIST, LC_HANDLER { return GetEditList(); }},
    {LCM_GETEDITSEL, LC_HANDLER { return GetEditSel(); }},
    {LCM_SETEDITSEL, LC_HANDLER { return SetEditSel(wParam, lParam); }},
    // Notifications
    {LCM_NOTIFY, LC_HANDLER { return Notify(static_cast<int>(LOWORD(wParam))); }},
    {LCM_SETNOTIFYRESULT, LC_HANDLER { return SetNotifyResult(static_cast<int32_t>(lParam)); }},
    {LCM_GETNOTIFYROW, LC_HANDLER { return GetNotifyRow(); }},
    {LCM_GETNOTIFYCOL, LC_HANDLER { return GetNotifyCol(); }},
    {LCM_GETNOTIFYHIT, LC_HANDLER { return GetNotifyHit(); }},
    {LCM_GETKEYCODE, LC_HANDLER { return GetKeyCode(); }},
    {LCM_SETKEYCODE, LC_HANDLER { return SetKeyCode(static_cast<uint32_t>(wParam)); }},
    // Current cell and selection (interaction/current_cell.h)
    {LCM_GETCURROW, LC_HANDLER { return GetCurRow(); }},
    {LCM_GETCURCOL, LC_HANDLER { return GetCurCol(); }},
    {LCM_SETCURCELL, LC_HANDLER { return SetCurrentCell(static_cast<int32_t>(lParam), static_cast<uint32_t>(wParam)); }},
    {LCM_ISROWSELECTED, LC_HANDLER { return IsRowSelected(static_cast<int32_t>(lParam)); }},
    {LCM_SELECTROW, LC_HANDLER { return SetRowSelected(static_cast<int32_t>(lParam), wParam != 0); }},
    {LCM_EXTENDROWSEL, LC_HANDLER { return ExtendRowSelection(static_cast<int32_t>(lParam)); }},
    {LCM_SELECTALLROWS, LC_HANDLER { return SelectAllRows(wParam != 0); }},
    {LCM_GETSELROWCOUNT, LC_HANDLER { return GetSelRowCount(); }},
    {LCM_GETSELROWS, LC_HANDLER { return GetSelRows(reinterpret_cast<int32_t*>(lParam)); }},
    {LCM_GETFIRSTSELROW, LC_HANDLER { return FirstSelectedRow(); }},
    {LCM_GETNEXTSELROW, LC_HANDLER { return NextSelectedRow(static_cast<int32_t>(lParam)); }},
    {LCM_GETSELROW, LC_HANDLER { return GetSelRow(); }},
    {LCM_ISCOLSELECTED, LC_HANDLER { return IsColSelected(static_cast<uint32_t>(wParam)); }},
    {LCM_SELECTCOLUMN, LC_HANDLER { return SetColSelected(static_cast<uint32_t>(wParam), lParam != 0); }},
    {LCM_EXTENDCOLSEL, LC_HANDLER { return ExtendColSelection(static_cast<uint32_t>(wParam), lParam != 0); }},
    {LCM_SELECTALLCOLS, LC_HANDLER { return SelectAllCols(lParam != 0); }},
    {LCM_GETSELCOLCOUNT, LC_HANDLER { return GetSelColCount(); }},
    {LCM_GETSELCOLS, LC_HANDLER { return GetSelCols(reinterpret_cast<uint16_t*>(lParam)); }},
    {LCM_GETFIRSTSELCOL, LC_HANDLER { return FirstSelectedCol(); }},
    {LCM_GETNEXTSELCOL, LC_HANDLER { return NextSelectedCol(static_cast<uint32_t>(wParam)); }},
    {LCM_GETSELCOL, LC_HANDLER { return GetSelCol(); }},
    // Keyboard (interaction/input.h)
    {LCM_NEXTCELL, LC_HANDLER { return NextCell(); }},
    {LCM_PREVCELL, LC_HANDLER { return PrevCell(); }},
    // Layout and metrics
    {LCM_GETCOLWIDTH, LC_HANDLER { return GetColWidth(LOWORD(wParam)); }},
    {LCM_SETCOLWIDTH, LC_HANDLER { return SetColWidth(LOWORD(wParam), static_cast<int32_t>(lParam)); }},
    {LCM_GETCELLRECT, LC_HANDLER { return GetCellRect(static_cast<uint32_t>(wParam), reinterpret_cast<RECT*>(lParam)); }},
    {LCM_GETMETRIC, LC_HANDLER { return GetMetric(static_cast<uint32_t>(wParam)); }},
    {LCM_GETDEFROWHEIGHT, LC_HANDLER { return GetDefRowHeight(); }},
    {LCM_SETDEFROWHEIGHT, LC_HANDLER { return SetDefRowHeight(static_cast<int32_t>(wParam)); }},
    {LCM_GETROWHEIGHT, LC_HANDLER { return GetRowHeight(static_cast<uint32_t>(wParam)); }},
    {LCM_SETROWHEIGHT, LC_HANDLER { return SetRowHeight(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam)); }},
    {LCM_GETROWRESIZE, LC_HANDLER { return GetRowResize(static_cast<uint32_t>(wParam)); }},
    {LCM_SETROWRESIZE, LC_HANDLER { return SetRowResize(static_cast<uint32_t>(wParam), static_cast<uint16_t>(lParam)); }},
    {LCM_GETVISROWCOUNT, LC_HANDLER { return GetVisRowCount(); }},
    {LCM_GETVISCOLCOUNT, LC_HANDLER { return GetVisColCount(); }},
    // Scrolling and repainting
    {LCM_GETTOPROW, LC_HANDLER { return Cur()->view.TopRow; }},
    {LCM_SETTOPROW, LC_HANDLER { return SetTopRow(static_cast<int32_t>(lParam), true); }},
    {LCM_GETLEFTCOL, LC_HANDLER { return Cur()->view.LeftCol; }},
    {LCM_SETLEFTCOL, LC_HANDLER { return SetLeftCol(LOWORD(wParam), true); }},
    {LCM_ENSUREVISIBLE, LC_HANDLER { return ShowCell(static_cast<int32_t>(lParam), LOWORD(wParam)); }},
    {LCM_INVALIDATEROW, LC_HANDLER { return RedrawRow(static_cast<int32_t>(lParam), true, true); }},
    {LCM_INVALIDATECOL, LC_HANDLER { return RedrawColumn(LOWORD(wParam), true, true); }},
    {LCM_INVALIDATECELL, LC_HANDLER { return RedrawCell(static_cast<int32_t>(lParam), LOWORD(wParam), true); }},
    {LCM_REDRAW, LC_HANDLER { RepaintAll(true); return 0; }},
    {LCM_DROPDOWN, LC_HANDLER { return SetDropDown(lParam != 0); }},
    {LCM_ISDROPPEDDOWN, LC_HANDLER { return IsDroppedDown(); }},
    // Styles
#define LC_COLORS reinterpret_cast<const ColorRecord*>(lParam)
#define LC_COLORBUF reinterpret_cast<ColorRecord*>(lParam)
#define LC_SEL static_cast<uint32_t>(wParam)
    {LCM_SETDEFCOLORS, LC_HANDLER { return SetDefColorsMsg(LC_COLORS); }},
    {LCM_RESETDEFCOLORS, LC_HANDLER { return ResetDefColorsMsg(); }},
    {LCM_GETDEFCOLORS, LC_HANDLER { return GetDefColorsMsg(LC_COLORBUF); }},
    {LCM_SETROWCOLORS, LC_HANDLER { return SetRowColorsMsg(LC_SEL, LC_COLORS); }},
    {LCM_RESETROWCOLORS, LC_HANDLER { return SetRowColorsMsg(LC_SEL, nullptr); }},
    {LCM_GETROWCOLORS, LC_HANDLER { return GetRowColorsMsg(LC_SEL, LC_COLORBUF); }},
    {LCM_SETCOLCOLORS, LC_HANDLER { return SetColColorsMsg(LC_SEL, LC_COLORS); }},
    {LCM_RESETCOLCOLORS, LC_HANDLER { return SetColColorsMsg(LC_SEL, nullptr); }},
    {LCM_GETCOLCOLORS, LC_HANDLER { return GetColColorsMsg(LC_SEL, LC_COLORBUF); }},
    {LCM_SETCELLCOLORS, LC_HANDLER { return SetCellColorsMsg(LC_SEL, LC_COLORS); }},
    {LCM_RESETCELLCOLORS, LC_HANDLER { return SetCellColorsMsg(LC_SEL, nullptr); }},
    {LCM_GETCELLCOLORS, LC_HANDLER { return GetCellColorsMsg(LC_SEL, LC_COLORBUF); }},
    {LCM_SETCURCELLCOLORS, LC_HANDLER { return SetCurCellColorsMsg(LC_COLORS); }},
    {LCM_GETCURCELLCOLORS, LC_HANDLER { return GetCurCellColorsMsg(LC_COLORBUF); }},
    {LCM_RESETALLCOLORS, LC_HANDLER { return ResetAllColorsMsg(); }},
    {LCM_SETROWFONT, LC_HANDLER { return SetRowFontMsg(LC_SEL, lParam); }},
    {LCM_RESETROWFONT, LC_HANDLER { return SetRowFontMsg(LC_SEL, 0); }},
    {LCM_SETCOLFONT, LC_HANDLER { return SetColFontMsg(LC_SEL, lParam); }},
    {LCM_RESETCOLFONT, LC_HANDLER { return SetColFontMsg(LC_SEL, 0); }},
    {LCM_SETCELLFONT, LC_HANDLER { return SetCellFontMsg(LC_SEL, lParam); }},
    {LCM_RESETCELLFONT, LC_HANDLER { return SetCellFontMsg(LC_SEL, 0); }},
    {LCM_SETCURCELLFONT, LC_HANDLER { return SetCurCellFontMsg(lParam); }},
    {LCM_SETGRIDFONT, LC_HANDLER { return SetGridFontMsg(reinterpret_cast<const LOGFONTA*>(lParam)); }},
    {LCM_RESETGRIDFONT, LC_HANDLER { return ResetGridFontMsg(); }},
    {LCM_RESETALLFONTS, LC_HANDLER { return ResetAllFontsMsg(); }},
    {LCM_SETROWLABEL, LC_HANDLER { return SetRowLabelMsg(LC_SEL, reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETROWLABEL, LC_HANDLER { return GetRowLabelMsg(LC_SEL, reinterpret_cast<char*>(lParam)); }},
#undef LC_SEL
#undef LC_COLORBUF
#undef LC_COLORS
    // Painting
    {LCM_SETGRIDCOLOR, LC_HANDLER { return SetGridColor(static_cast<uint32_t>(lParam)); }},
    {LCM_GETGRIDCOLOR, LC_HANDLER { return GetGridColor(); }},
    {LCM_SETCELLVALIGN, LC_HANDLER { return SetCellVAlign(static_cast<uint32_t>(wParam)); }},
    {LCM_GETCELLVALIGN, LC_HANDLER { return GetCellVAlign(); }},
    // Virtual memory model
    {LCM_SETVIRTUAL, LC_HANDLER { return SetVirtual(wParam != 0, static_cast<int32_t>(lParam)); }},
    {LCM_SETFETCHCELLFLAGS, LC_HANDLER { return SetFetchCellFlags(LOWORD(wParam), LOWORD(lParam)); }},
};

#undef LC_HANDLER

// Both ends belong to the range, hence the + 1: a range from 10 to 12 has 12 - 10 + 1 = 3 numbers.
// It is the number of places the first range takes in the index and also the position at which the
// second range begins.
constexpr UINT kRange1 = LATTICE_MSG_LAST1 - LATTICE_MSG_FIRST1 + 1;
// The two ranges lie back to back in the index, so the gap between their numbers costs nothing.
// Every number inside a range has a place, whether it has a handler or not; widening a range in
// the header therefore enlarges the index by itself, and the new numbers answer LCERR_BADMESSAGE
// until they get an entry.
constexpr UINT kRange2 = LATTICE_MSG_LAST2 - LATTICE_MSG_FIRST2 + 1;

// Turns a message number into its place in the index. It is constexpr because it serves twice: the
// compiler uses it to check the table and fill the index, and Dispatch uses it for each message it
// looks up. Sharing one function keeps the two from disagreeing about where a handler lies.
constexpr int Slot(UINT msg) {
  if (msg >= LATTICE_MSG_FIRST1 && msg <= LATTICE_MSG_LAST1) {
    // The first number of the range gets place 0 and the last gets kRange1 - 1. The test above
    // rules out smaller numbers, so the unsigned subtraction cannot wrap round.
    return static_cast<int>(msg - LATTICE_MSG_FIRST1);
  }
  if (msg >= LATTICE_MSG_FIRST2 && msg <= LATTICE_MSG_LAST2) {
    // Continues behind the first range: LATTICE_MSG_FIRST2 gets place kRange1, and
    // LATTICE_MSG_FIRST2 + 3 gets kRange1 + 3. The highest result is kRange1 + kRange2 - 1, the
    // last element of the index, so a result that is not negative is a valid subscript.
    return static_cast<int>(kRange1 + msg - LATTICE_MSG_FIRST2);
  }
  // Not a private message. This value is the reason for the signed return type; callers must test
  // for it before they use the result as a subscript.
  return -1;
}

// Spreads the table over an array with one place per private number, so that finding a handler
// takes one subscript however long the table grows. The function runs only to initialise kIndex.
constexpr std::array<Handler, kRange1 + kRange2> BuildIndex() {
  // The empty braces set every place to null. Places that no entry fills stay that way, and
  // Dispatch takes null as the sign of a private number without a handler.
  std::array<Handler, kRange1 + kRange2> index{};
  // Neither the sign of the place nor an earlier occupant is checked here. With two entries for
  // one message the later would silently replace the earlier, which is why EntriesAreValid refuses
  // duplicates.
  for (const Entry& e : kMessages) index[Slot(e.msg)] = e.handler;
  return index;
}

// Checks what BuildIndex takes for granted: each entry has a place in the index, and no two
// entries want the same one. Different numbers get different places as long as the two ranges do
// not overlap, so comparing the numbers is enough.
constexpr bool EntriesAreValid() {
  for (size_t i = 0; i < sizeof kMessages / sizeof kMessages[0]; ++i) {
    // Catches a message constant defined outside both ranges, for which Slot has no place to give.
    if (Slot(kMessages[i].msg) < 0) return false;
    // Compares an entry only with those before it, so each pair is met once and no entry is
    // compared with itself. For three entries the pairs are 1 and 0, 2 and 0, 2 and 1. The work
    // grows with the square of the table, but it is done while compiling and costs nothing at run
    // time.
    for (size_t j = 0; j < i; ++j) {
      if (kMessages[j].msg == kMessages[i].msg) return false;
    }
  }
  return true;
}
// Placed ahead of kIndex so that a wrong entry is reported with this text. A number outside the
// ranges would otherwise show up only as a failed constant expression in BuildIndex, and a
// duplicate would not show up at all.
static_assert(EntriesAreValid(), "each message once, inside the private ranges");

// Being constexpr, the index is finished at compile time. No start-up code fills it, so it is
// ready for the first message whatever the order in which other globals are initialised, and
// nothing can change it later.
constexpr std::array<Handler, kRange1 + kRange2> kIndex = BuildIndex();

}  // namespace

// Finds the handler and passes its result back unchanged. The order of the tests decides which
// answer a message gets when more than one applies, so keep it when adding another. Locking is not
// done here: the caller must have made the control current before. As the function and its
// handlers are noexcept, an exception that escapes one ends the process instead of unwinding
// through the window procedure.
LRESULT Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  // This number is a variable of the library and not a constant, so it cannot have an entry in the
  // table. It is tested before Cur() because the message also attaches configurations, and a
  // window that is still without a record must be able to receive it.
  if (msg == g_library.custCntlNotify) return CustCntlNotify(window, wParam, lParam);
  // Comes before the range test, so without a current record even a number outside the private
  // ranges answers LCERR_LOCKFAILED and does not reach DefWindowProcA.
  if (Cur() == nullptr) return LCERR_LOCKFAILED;
  const int slot = Slot(msg);
  // Numbers outside both ranges get the default handling with their parameters untouched. From
  // here on the slot is a valid subscript.
  if (slot < 0) return DefWindowProcA(window, msg, wParam, lParam);
  // Asked before the handler is looked up: a message refused here answers LCERR_FAIL even if it
  // has no entry, and its handler does not run, so handlers need not repeat this test. It sees
  // private numbers only.
  if (VirtualRefuses(msg)) return LCERR_FAIL;
  const Handler handler = kIndex[slot];
  // Null means a number inside the ranges that has no entry. It is answered here and not passed to
  // DefWindowProcA, so the sender can tell a message the control does not know from one that
  // returned 0.
  return handler != nullptr ? handler(window, wParam, lParam) : LCERR_BADMESSAGE;
}

}  // namespace lattice
