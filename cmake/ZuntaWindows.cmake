# What every Windows build shares, with Qt's kit or cross-compiled here.

# The calls of Windows 7 and later (known folders, file information by handle), and no min/max
# macros from windows.h in the way of std::min.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)

# MinGW's C++ runtime and thread library linked in, so that a program runs from any folder
# without DLLs beside it.
if(MINGW)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# A cross build runs what it built (the tool that packs the games, the test programs) under Wine,
# in a Wine prefix of the build folder's own that the first run makes.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(ZUNTA_WINE wine)
  if(ZUNTA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine-prefix")
  else()
    message(STATUS "No wine: the Windows programs are built but neither run nor tested here")
  endif()
endif()
