// Defaults of the steps that other parts of the control provide (frame/hooks.h).
#include "frame/hooks.h"


namespace lattice {


}  // namespace lattice
