// The window side of configuration loading: applying a checked configuration image to a
// control through its messages, and the tests the exported functions make on their handles.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "frame/config_handles.h"
#include "persistence/config_image.h"

namespace lattice {

// The grid controls among a dialog's children, in window order (class name MKLattice).
template <typename Fn>
void ForEachGridChild(HWND dialog, Fn fn) noexcept {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[11] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpA(cls, "MKLattice") == 0 && !fn(child)) return;
  }
}

// Applies an image: LCM_RESET, the window style word, the table settings, LCM_SETCOLCOUNT and
// one LCM_SETCOLDESC25 per column. LCLOAD_OK, LCLOAD_PARSE for an image without columns (after
// the reset and, for a resource, its header), LCLOAD_NOMEMORY when the columns could not be made.
int32_t ApplyConfigImage(HWND control, const ConfigImage& image) noexcept;

// "%sLattice%d"; false when the name would not fit the 80-character working buffers.
bool ComposeResourceName(const char* prefix, int id, std::string* name) noexcept;

// Loads the LATTICECFG resource of that name into the control (as SetupLattice does): 0 when
// loaded, non-zero when not.
int SetupFromResource(HINSTANCE module, const char* name, HWND control) noexcept;

}  // namespace lattice
