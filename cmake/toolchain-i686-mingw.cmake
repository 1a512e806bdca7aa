# Cross-compilation to 32-bit Windows with mingw-w64 (posix thread model, which GoogleTest
# needs for std::mutex; every binary links its runtime statically, winpthread included, so the
# DLL imports system DLLs only).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(_prefix i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${_prefix}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_prefix}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_prefix}-windres REQUIRED)
find_program(LATTICE_OBJDUMP NAMES ${_prefix}-objdump REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages are also found outside the sysroot, so that CMAKE_PREFIX_PATH can name an installed
# lattice.dll.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
