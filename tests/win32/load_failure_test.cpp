// A class registration that fails at attach fails the load. This program does not link against
// the DLL: it loads it with LoadLibrary after taking one of the library's class names.
#include <windows.h>

#include <gtest/gtest.h>

#include "host/test_host.h"

namespace {

// Takes the class name given in arg, then tries to load the library: 0 = the load failed and
// the classes registered before the failing one stay registered, 1 = it loaded.
LATTICE_CHILD_MODE(load_with_class_taken) {
  if (GetModuleHandleA("lattice.dll") != nullptr) return 90;  // linked in: cannot test here
  WNDCLASSA wc = {};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = arg;
  if (!RegisterClassA(&wc)) return 91;
  HMODULE dll = LoadLibraryA("lattice.dll");
  if (dll != nullptr) return 1;
  WNDCLASSA grid;
  // MKLattice is registered first: it stays registered unless it was the one taken.
  const bool gridLeft = GetClassInfoA(nullptr, "MKLattice", &grid) != 0;
  return gridLeft || lstrcmpiA(arg, "MKLattice") == 0 ? 0 : 92;
}

TEST(LoadFailure, ATakenClassNameFailsTheLoad) {
  // The four global classes; the stash class is local to the library, so a class of the same
  // name registered by the application does not collide with it.
  for (const char* name : {"MKLattice", "lcedit", "lcequal", "lcComboBox"}) {
    EXPECT_EQ(lattice_test::RunChildMode("load_with_class_taken", name), 0) << name;
  }
}

TEST(LoadFailure, TheLibraryLoadsInAFreshProcess) {
  EXPECT_EQ(lattice_test::RunChildMode("load_with_class_taken", "SomeOtherClass"), 1);
}

}  // namespace
