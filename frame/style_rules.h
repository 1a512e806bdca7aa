// Window style normalisation of the grid: the rules that keep the LCS_ bits of a style consistent.
// Applied when a window is created and by LCM_SETSTYLE.
#pragma once
#include <cstdint>

namespace lattice {

// Normalises the low 16 bits of a window style (the LCS_ bits); the high word, the window-manager
// styles, is returned unchanged. The eight rules run in order, each on the result of the one
// before:
//   1. LCS_MULTIROW clears LCS_ROWSELECT.
//   2. LCS_MULTICOL clears LCS_COLSELECT.
//   3. LCS_VIRTUALMEM clears LCS_MULTIROW and LCS_LARGEDATA.
//   4. LCS_ROWSELECT or LCS_MULTIROW clears LCS_COLSELECT and LCS_MULTICOL.
//   5. Without LCS_ROWSELECT the drop-down bits 0x8000 and 0x0002 are cleared.
//   6. Either drop-down bit clears LCS_EDIT.
//   7. No row-label style, LCS_MULTIROW, and any of LCS_COLSELECT, LCS_MULTICOL, LCS_EDIT:
//      LCS_ROWBUTTONS is added.
//   8. No heading style, LCS_MULTICOL, and any of LCS_ROWSELECT, LCS_MULTIROW, LCS_EDIT:
//      LCS_NUMBERS is added.
uint32_t NormaliseStyle(uint32_t style) noexcept;

}  // namespace lattice
