/*
 * Checks with tables of made-up inputs which version numbers give a default of 'Y' and which
 * profile values count as on, without asking the running system for either.
 */
#include "frame/profile_switch.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
  uint32_t version;  // as GetVersion() answers: low byte major, second byte minor
  char expected;
};

// Major must be at least 3 and minor at least 10, each on its own: 4.0 gives 'N' because 0 is
// below 10, while 4.10 gives 'Y'.
TEST(ProfileSwitch, RcVersion31DefaultTestsMajorAndMinorSeparately) {
  const VersionCase cases[] = {
      {0x0A03, 'Y'},        // 3.10
      {0x0B03, 'Y'},        // 3.11
      {0x3303, 'Y'},        // 3.51
      {0x0004, 'N'},        // 4.0
      {0x0A04, 'Y'},        // 4.10
      {0x0105, 'N'},        // 5.1 (XP)
      {0x0006, 'N'},        // 6.0
      {0x0903, 'N'},        // 3.9
      {0x0A02, 'N'},        // 2.10
      {0x23F00206, 'N'},    // build number in the high word does not count
      {0x23F00A03, 'Y'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lattice::RcVersion31Default(c.version), c.expected) << std::hex << c.version;
  }
}

// Only the first character counts, in either case; a leading blank, an empty value and null are
// off.
TEST(ProfileSwitch, OnlyAFirstYTurnsASwitchOn) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {
      {"Y", true}, {"y", true}, {"Yes", true}, {"yes", true}, {"N", false}, {"n", false},
      {"", false}, {" Y", false}, {"1", false}, {"T", false}, {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lattice::ProfileSwitchOn(c.value), c.on) << (c.value ? c.value : "(null)");
  }
}

}  // namespace
