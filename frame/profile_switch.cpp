/*
 * Decides the start-up switches from their arguments alone, with no Windows calls or shared state,
 * so equal inputs give equal answers.
 */
#include "frame/profile_switch.h"

namespace lattice {

char RcVersion31Default(uint32_t version) noexcept {
  const uint32_t major = version & 0xFFu;
  const uint32_t minor = (version >> 8) & 0xFFu;
  return (major >= 3 && minor >= 10) ? 'Y' : 'N';
}

bool ProfileSwitchOn(const char* value) noexcept {
  if (value == nullptr) return false;
  return value[0] == 'Y' || value[0] == 'y';
}

}  // namespace lattice
