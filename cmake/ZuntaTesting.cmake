# Helpers for the test folders. Each folder below tests/core and tests/gui owns a CMakeLists.txt
# that calls these, so that subsystems add tests without touching a shared list.

# Adds every direct subfolder of DIR that has a CMakeLists.txt.
function(zunta_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${dir}/*")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# The environment every test runs in. Sanitizer builds name the suppressions of leaks that belong
# to system libraries, so that a bare ctest judges the program as make test does.
set(ZUNTA_TEST_ENVIRONMENT)
if(ZUNTA_SANITIZE)
  list(APPEND ZUNTA_TEST_ENVIRONMENT
       "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
       "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# zunta_add_test(NAME SOURCES a.cpp b.cpp [LIBS x y] [GUI])
# A GoogleTest binary whose tests are registered with CTest one by one. GUI tests get a main that
# selects Qt's offscreen platform.
function(zunta_add_test name)
  cmake_parse_arguments(arg "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(arg_GUI)
    add_executable(${name} ${arg_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/gui_test_main.cpp")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE zunta_gui Qt6::Test)
  else()
    add_executable(${name} ${arg_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp")
  endif()
  target_link_libraries(${name} PRIVATE zunta_core zunta_test_support GTest::gtest GTest::gmock)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_compile_definitions(${name} PRIVATE
    ZUNTA_TOOL_PATH="$<TARGET_FILE:zunta-tool>"
    ZUNTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZUNTA_PROGRAM_DIR="${ZUNTA_PROGRAM_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  zunta_target_options(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ZUNTA_TEST_ENVIRONMENT}")
endfunction()
