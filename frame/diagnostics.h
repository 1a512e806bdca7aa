// Counters of what the library holds, read back by the diagnostic export (tests use them to show
// that nothing leaks: Wine answers 0 to GetGuiResources).
#pragma once
#include "lattice_diag.h"

namespace lattice {
extern LATTICEDIAG g_diag;
}
