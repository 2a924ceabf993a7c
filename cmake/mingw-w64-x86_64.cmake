# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers, in their posix thread model
# (std::thread and std::mutex need it):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DZUNTA_GUI=OFF
# `make test-windows` does this and runs the tests under Wine (ZuntaWindows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZUNTA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZUNTA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUNTA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUNTA_MINGW_TRIPLE}-windres)

# Headers and libraries of the target only; programs (cmake, ninja, wine) of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZUNTA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
