# What every Windows build shares, with Qt's kit or cross-compiled here.

# The calls of Windows 7 and later (known folders, file information by handle), and no min/max
# macros from windows.h in the way of std::min.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)

# MinGW's C++ runtime and thread library linked in, so that a program runs from any folder
# without DLLs beside it.
if(MINGW)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# Every program runs with UTF-8 as its code page (Windows 10 1903 and later), so that the C
# runtime's narrow calls (fopen, getenv, argv) and the system's "A" calls read the program's UTF-8
# texts as UTF-8 and not in the machine's ANSI code page. zunta_target_options calls this for
# every executable. (It does not reach std::filesystem::path made from a char string: GCC's
# library reads that in the C locale, so paths are made by PathOf of core/files/path_text.h.)
set(ZUNTA_UTF8_MANIFEST "${CMAKE_CURRENT_LIST_DIR}/windows/utf8.manifest")
if(MSVC)
  function(zunta_windows_manifest target)
    target_sources(${target} PRIVATE "${ZUNTA_UTF8_MANIFEST}")
  endfunction()
else()
  enable_language(RC)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/windows/utf8_manifest.rc.in"
                 "${CMAKE_BINARY_DIR}/generated/utf8_manifest.rc" @ONLY)
  function(zunta_windows_manifest target)
    set(rc "${CMAKE_BINARY_DIR}/generated/utf8_manifest.rc")
    target_sources(${target} PRIVATE "${rc}")
    set_property(SOURCE "${rc}" TARGET_DIRECTORY ${target} APPEND PROPERTY
                 OBJECT_DEPENDS "${ZUNTA_UTF8_MANIFEST}")
  endfunction()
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
