# One static library per folder of src/core, each linking only the folders below it. Headers are
# all reachable from src/, so a check at build time refuses an include of a folder that is not
# among a library's dependencies, and an include of Qt anywhere in the core. The windows and the
# programs above the core are checked alike, folder by folder.

set(ZUNTA_LAYER_CHECK "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")

# zunta_check_layers(TARGET FOLDER LAYER [QT] ALLOWED core/* gui/controls ...)
# Makes TARGET depend on a check that the sources of FOLDER (absolute) include only the ALLOWED
# folders of src/ besides their own, and Qt only with QT.
function(zunta_check_layers target folder layer)
  cmake_parse_arguments(arg "QT" "" "ALLOWED" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.h" "${folder}/*.cpp")
  string(MAKE_C_IDENTIFIER "${layer}" id)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_${id}.layers")
  string(REPLACE ";" "," allowed "${layer};${arg_ALLOWED}")
  set(qt OFF)
  if(arg_QT)
    set(qt ON)
  endif()
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -DLAYER=${layer} -DALLOWED=${allowed} -DQT=${qt}
            -DFOLDER=${folder} -DSTAMP=${stamp} -P "${ZUNTA_LAYER_CHECK}"
    DEPENDS ${sources} "${ZUNTA_LAYER_CHECK}"
    COMMENT "Checking the includes of ${layer}"
    VERBATIM)
  add_custom_target(${target}_${id}_layers DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_${id}_layers)
endfunction()

# zunta_core_library(NAME SOURCES a.cpp ... [DEPENDS text files ...] [LIBS ICU::uc ...])
# Builds zunta_NAME from the listed sources of src/core/NAME.
function(zunta_core_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  set(target zunta_${name})
  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
  set(deps)
  foreach(dep IN LISTS arg_DEPENDS)
    list(APPEND deps zunta_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC ${deps} ${arg_LIBS})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  zunta_target_options(${target})
  # The fuzz build compiles the same sources again with its own instrumentation.
  foreach(source IN LISTS arg_SOURCES)
    set_property(GLOBAL APPEND PROPERTY ZUNTA_CORE_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
  endforeach()

  set(allowed)
  foreach(dep IN LISTS arg_DEPENDS)
    list(APPEND allowed core/${dep})
  endforeach()
  zunta_check_layers(${target} "${CMAKE_CURRENT_SOURCE_DIR}" core/${name} ALLOWED ${allowed})
endfunction()
