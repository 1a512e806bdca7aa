// Entry point of every win32 test program: GoogleTest, or a child mode when started with
// "--child NAME ARG".
#include <gtest/gtest.h>

namespace lattice_test {
int RunChildModeFromArgs(int argc, char** argv, bool* ran);
}

int main(int argc, char** argv) {
  bool ran = false;
  const int code = lattice_test::RunChildModeFromArgs(argc, argv, &ran);
  if (ran) return code;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
