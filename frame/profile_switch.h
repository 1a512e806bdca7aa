// The two WIN.INI switches read at library start: pure decisions, shared by both builds.
#pragma once
#include <cstdint>

namespace lattice {

// Default of "RCVersion31" for a GetVersion() value: 'Y' when the major version (low byte) is
// at least 3 and the minor version (second byte) is at least 10, tested separately, so 3.10,
// 3.11 and 3.51 give 'Y' while 4.0 gives 'N'.
char RcVersion31Default(uint32_t version) noexcept;

// A switch read from the profile is on when the first character of its value is 'y' or 'Y'.
// An empty value turns it off; a missing key yields the default, which the caller passes as the
// profile read's default string.
bool ProfileSwitchOn(const char* value) noexcept;

}  // namespace lattice
