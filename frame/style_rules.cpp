/*
 * Makes a window style consistent in a single pass over its low word, where each step sees the
 * bits the earlier ones left.
 */
#include "frame/style_rules.h"

#include "lattice_defs.h"

namespace lattice {

namespace {
constexpr uint32_t kDropDownBit = 0x8000;  // LCS_DROPDOWN
constexpr uint32_t kAutoBit = 0x0002;      // the extra bit of LCS_AUTODROPDN
constexpr uint32_t kHeadingBits = 0x0030;  // LCS_NUMBERS / LCS_LETTERS / LCS_OWNERDEF

bool Has(uint32_t s, uint32_t bits) { return (s & bits) != 0; }
}  // namespace

uint32_t NormaliseStyle(uint32_t style) noexcept {
  const uint32_t high = style & 0xFFFF0000u;
  uint32_t s = style & 0xFFFFu;
  if (Has(s, LCS_MULTIROW)) s &= ~uint32_t{LCS_ROWSELECT};
  if (Has(s, LCS_MULTICOL)) s &= ~uint32_t{LCS_COLSELECT};
  // Must precede the next step: a virtual grid that also asks for LCS_MULTIROW loses that bit here
  // and so keeps its column selection.
  if (Has(s, LCS_VIRTUALMEM)) s &= ~uint32_t{LCS_MULTIROW | LCS_LARGEDATA};
  if (Has(s, LCS_ROWSELECT | LCS_MULTIROW)) s &= ~uint32_t{LCS_COLSELECT | LCS_MULTICOL};
  // With LCS_MULTIROW, LCS_ROWSELECT is already gone, so the drop-down bits go too and LCS_EDIT
  // survives the next step.
  if (!Has(s, LCS_ROWSELECT)) s &= ~(kDropDownBit | kAutoBit);
  if (Has(s, kDropDownBit | kAutoBit)) s &= ~uint32_t{LCS_EDIT};
  if (!Has(s, LCS_ROWBUTTONS | LCS_ROWNUMBERS) && Has(s, LCS_MULTIROW) &&
      Has(s, LCS_COLSELECT | LCS_MULTICOL | LCS_EDIT)) {
    s |= LCS_ROWBUTTONS;
  }
  if (!Has(s, kHeadingBits) && Has(s, LCS_MULTICOL) &&
      Has(s, LCS_ROWSELECT | LCS_MULTIROW | LCS_EDIT)) {
    s |= LCS_NUMBERS;
  }
  return high | s;
}

}  // namespace lattice
