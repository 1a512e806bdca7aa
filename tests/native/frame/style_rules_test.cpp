// Window style normalisation: each rule, their order, and the untouched high word.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/style_rules.h"
#include "lattice_defs.h"

namespace {

// One row of the table: what is printed when the row fails, in goes to NormaliseStyle, and out is
// compared with the whole 32-bit result, so a bit missing from out must come back clear.
struct Case {
  const char* what;
  uint32_t in;
  uint32_t out;
};

// The leading digit in a label is the rule being tested. Rows that combine several styles pin the
// order of the rules: with MULTICOL and ROWSELECT, rule 4 drops MULTICOL first, so rule 8 finds
// nothing to number. EDIT may be cleared for a dropdown only while ROWSELECT is set, since
// DROPDOWN with EDIT alone must come out as EDIT.
const Case kCases[] = {
    {"plain grid stays", LCS_HGRID | LCS_VGRID | LCS_RESIZE, LCS_HGRID | LCS_VGRID | LCS_RESIZE},
    {"1 multirow clears rowselect", LCS_MULTIROW | LCS_ROWSELECT, LCS_MULTIROW},
    {"2 multicol clears colselect", LCS_MULTICOL | LCS_COLSELECT, LCS_MULTICOL},
    {"3 virtual clears multirow and largedata", LCS_VIRTUALMEM | LCS_MULTIROW | LCS_LARGEDATA,
     LCS_VIRTUALMEM},
    {"3 virtual keeps rowselect", LCS_VIRTUALMEM | LCS_ROWSELECT, LCS_VIRTUALMEM | LCS_ROWSELECT},
    {"4 rowselect clears column selection", LCS_ROWSELECT | LCS_COLSELECT | LCS_MULTICOL,
     LCS_ROWSELECT},
    {"4 multirow clears column selection", LCS_MULTIROW | LCS_MULTICOL | LCS_ROWNUMBERS,
     LCS_MULTIROW | LCS_ROWNUMBERS},
    {"5 dropdown without rowselect removed", LCS_DROPDOWN | LCS_EDIT, LCS_EDIT},
    {"5 autodropdown without rowselect removed", LCS_AUTODROPDN, 0},
    {"5 bit 2 alone without rowselect removed", 0x0002, 0},
    {"6 dropdown with rowselect clears edit", LCS_DROPDOWN | LCS_ROWSELECT | LCS_EDIT,
     LCS_DROPDOWN | LCS_ROWSELECT},
    {"6 autodropdown with rowselect clears edit", LCS_AUTODROPDN | LCS_ROWSELECT | LCS_EDIT,
     LCS_AUTODROPDN | LCS_ROWSELECT},
    {"7 multirow edit gains row buttons", LCS_MULTIROW | LCS_EDIT,
     LCS_MULTIROW | LCS_EDIT | LCS_ROWBUTTONS},
    {"7 row numbers already there", LCS_MULTIROW | LCS_EDIT | LCS_ROWNUMBERS,
     LCS_MULTIROW | LCS_EDIT | LCS_ROWNUMBERS},
    {"7 multirow without edit unchanged", LCS_MULTIROW, LCS_MULTIROW},
    {"7 multirow+colselect: rule 4 first, no buttons", LCS_MULTIROW | LCS_COLSELECT, LCS_MULTIROW},
    {"8 multicol edit gains numbers", LCS_MULTICOL | LCS_EDIT, LCS_MULTICOL | LCS_EDIT | LCS_NUMBERS},
    {"8 letters kept", LCS_MULTICOL | LCS_EDIT | LCS_LETTERS, LCS_MULTICOL | LCS_EDIT | LCS_LETTERS},
    {"8 multicol without edit unchanged", LCS_MULTICOL, LCS_MULTICOL},
    {"8 multicol+rowselect: rule 4 first, no numbers", LCS_MULTICOL | LCS_ROWSELECT, LCS_ROWSELECT},
    {"virtual multirow edit: rule 3 before 7", LCS_VIRTUALMEM | LCS_MULTIROW | LCS_EDIT,
     LCS_VIRTUALMEM | LCS_EDIT},
    {"multirow dropdown: 1 clears rowselect, 5 drops dropdown, edit stays",
     LCS_MULTIROW | LCS_ROWSELECT | LCS_AUTODROPDN | LCS_EDIT,
     LCS_MULTIROW | LCS_EDIT | LCS_ROWBUTTONS},
    {"high word untouched", 0x50800000u | LCS_MULTIROW | LCS_ROWSELECT, 0x50800000u | LCS_MULTIROW},
    {"high word with dropdown bits", 0xFFFF0000u | LCS_AUTODROPDN, 0xFFFF0000u},
};

TEST(StyleRules, NormaliseTable) {
  for (const Case& c : kCases) {
    // EXPECT lets the loop go on after a failure, so one run reports every row that is wrong.
    EXPECT_EQ(lattice::NormaliseStyle(c.in), c.out) << c.what;
  }
}

// A second pass must find nothing left to do. This fails if a later rule sets or clears a bit that
// an earlier rule would have acted on.
TEST(StyleRules, NormalisedStyleIsAFixedPoint) {
  // The counter is wider than 16 bits because a uint16_t would wrap from 0xFFFF to 0 and the loop
  // would never end. ASSERT stops at the first bad style instead of printing up to 65536 failures.
  for (uint32_t s = 0; s <= 0xFFFF; ++s) {
    const uint32_t once = lattice::NormaliseStyle(s);
    ASSERT_EQ(lattice::NormaliseStyle(once), once) << std::hex << s;
  }
}

}  // namespace
