# Runs one fuzz target and writes a one-line summary; fails on any finding. Limits: an input of at
# most MAX_LEN bytes may take 5 s and allocate at most 8 MiB at once (far beyond what such an input
# needs), the whole run at most 2 GiB; going past one is a finding, as are crashes, leaks and
# undefined behaviour.
#
# With ZUNTA_FUZZ_RUNS (environment) set, as make test sets it: first every input of REGRESSIONS,
# then ZUNTA_FUZZ_RUNS inputs grown from the seeds alone with a fixed seed, in a corpus folder
# emptied first, so that the outcome depends on the commit only and never on an earlier run or
# the machine's speed. Otherwise, as make fuzz runs it: ZUNTA_FUZZ_SECONDS (default 30) from a
# random seed on the kept corpus and the seeds.
set(limits -max_len=${MAX_LEN} -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=8
           -dict=${DICTIONARY} -print_final_stats=1 -artifact_prefix=${ARTIFACTS}/)
file(MAKE_DIRECTORY "${CORPUS}" "${ARTIFACTS}")
get_filename_component(summary_dir "${SUMMARY}" DIRECTORY)
file(MAKE_DIRECTORY "${summary_dir}")

if(DEFINED ENV{ZUNTA_FUZZ_RUNS})
  set(runs "$ENV{ZUNTA_FUZZ_RUNS}")
  file(GLOB regressions LIST_DIRECTORIES false "${REGRESSIONS}/*")
  list(LENGTH regressions regression_count)
  if(regression_count GREATER 0)
    execute_process(COMMAND "${FUZZER}" ${limits} ${regressions}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
      file(WRITE "${SUMMARY}" "${NAME}: a regression input fails (exit ${result})\n")
      message(FATAL_ERROR "${err}\n${NAME}: a regression input of ${REGRESSIONS} fails")
    endif()
  endif()
  file(REMOVE_RECURSE "${FRESH_CORPUS}")
  file(MAKE_DIRECTORY "${FRESH_CORPUS}")
  execute_process(
    COMMAND "${FUZZER}" -seed=1 -runs=${runs} -use_cmp=0 -use_memmem=0 ${limits} "${FRESH_CORPUS}"
            "${SEEDS}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(what "${regression_count} regression inputs, then ${runs} runs from seed 1")
  set(grown "${FRESH_CORPUS}")
else()
  set(seconds 30)
  if(DEFINED ENV{ZUNTA_FUZZ_SECONDS})
    set(seconds "$ENV{ZUNTA_FUZZ_SECONDS}")
  endif()
  execute_process(
    COMMAND "${FUZZER}" -max_total_time=${seconds} -use_value_profile=1 ${limits} "${CORPUS}"
            "${SEEDS}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(what "${seconds} s")
  set(grown "${CORPUS}")
endif()
set(executions "?")
if(err MATCHES "stat::number_of_executed_units: ([0-9]+)")
  set(executions "${CMAKE_MATCH_1}")
endif()
set(speed "?")
if(err MATCHES "stat::average_exec_per_sec: +([0-9]+)")
  set(speed "${CMAKE_MATCH_1}")
endif()
set(peak "?")
if(err MATCHES "stat::peak_rss_mb: +([0-9]+)")
  set(peak "${CMAKE_MATCH_1}")
endif()
file(GLOB corpus_files "${grown}/*")
list(LENGTH corpus_files corpus_size)

if(NOT result EQUAL 0)
  string(LENGTH "${err}" length)
  if(length GREATER 20000)
    math(EXPR start "${length} - 20000")
    string(SUBSTRING "${err}" ${start} 20000 err)
  endif()
  file(WRITE "${SUMMARY}" "${NAME}: FINDING after ${executions} executions, input kept in ${ARTIFACTS}\n")
  message(FATAL_ERROR "${err}\n${NAME}: a finding (exit ${result}); the input is in ${ARTIFACTS}")
endif()
set(line "${NAME}: ${executions} executions, ${what} (${speed}/s), no finding; corpus ${corpus_size} inputs, peak ${peak} MB")
file(WRITE "${SUMMARY}" "${line}\n")
message(STATUS "${line}")
