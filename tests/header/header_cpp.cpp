// Compiles <lattice.h> alone as C++ and checks that the exported
// procedures have the types Windows expects of them.
#include "lattice.h"

namespace {
// Answers false for two different types. The partial specialisation below is the better match when
// both arguments are the same type, so only an exact match answers true.
template <typename T, typename U> struct SameType { static constexpr bool value = false; };
template <typename T> struct SameType<T, T> { static constexpr bool value = true; };
}

static_assert(LCM_RESET == WM_USER, "first message");
static_assert(LCN_BUTTONCLICK == 40, "last notification");
// The operand of decltype is never evaluated, so these checks need only the declarations from the
// header and no linked definition. A changed return type or parameter stops the compilation here.
static_assert(SameType<decltype(&LatticeWndFn), WNDPROC>::value, "grid window procedure");
static_assert(SameType<decltype(&StashProc), WNDPROC>::value, "stash procedure");
static_assert(SameType<decltype(&LCListBoxProc), WNDPROC>::value, "list procedure");
static_assert(SameType<decltype(&ComboBoxEditProc), WNDPROC>::value, "combo editor");
static_assert(SameType<decltype(&EqualEditProc), WNDPROC>::value, "equal editor");
static_assert(SameType<decltype(&NewEditProc), WNDPROC>::value, "plain editor");
static_assert(SameType<decltype(&ColStyleDlgFn), DLGPROC>::value, "dialog procedure");
static_assert(SameType<decltype(&SortDlgFn), DLGPROC>::value, "dialog procedure");
static_assert(SameType<decltype(&CustomControlInfoA), LPFNCCINFOA>::value, "info entry");
static_assert(SameType<decltype(&LatticeStyleFn), LPFNCCSTYLEA>::value, "style entry");

int lattice_header_cpp();

int lattice_header_cpp()
{
    // The empty braces zero all members, so the returned value depends only on the version set
    // next, read back through the table's column pointer.
    LATTICECOLDESC25 desc = {};
    desc.wVersion = LATTICE_CFG_VERSION;
    LATTICETABLEDESC table = {};
    table.lpColumns = &desc;
    return table.lpColumns->wVersion;
}
