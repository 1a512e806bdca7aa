// Steps of the frame's algorithms that belong to code built elsewhere in the control. Each has a
// default here (frame/hooks.cpp) that does what can be done without that code; the owning code
// replaces the default by defining the function in its own file and deleting it from hooks.cpp.
// All of them work on the current control (frame/current.h).
#pragma once
#include <windows.h>

#include <cstdint>

#include "designtime/design_host.h"
#include "editing/editing.h"
#include "interaction/input.h"
#include "model/model_messages.h"
#include "model/virtual_messages.h"
#include "persistence/setup.h"
#include "sorting/sort_messages.h"
#include "view/view_win32.h"

namespace lattice {

}  // namespace lattice
