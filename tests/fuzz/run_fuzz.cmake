# Runs one fuzz target for ZUNTA_FUZZ_SECONDS (environment, default 30) on its corpus and seeds,
# writes a one-line summary, and fails on any finding. Limits: an input of at most MAX_LEN bytes
# may take 5 s and allocate at most 8 MiB at once (far beyond what such an input needs), the whole
# run at most 2 GiB; going past one is a finding, as are crashes, leaks and undefined behaviour.
set(seconds 30)
if(DEFINED ENV{ZUNTA_FUZZ_SECONDS})
  set(seconds "$ENV{ZUNTA_FUZZ_SECONDS}")
endif()
file(MAKE_DIRECTORY "${CORPUS}" "${ARTIFACTS}")
get_filename_component(summary_dir "${SUMMARY}" DIRECTORY)
file(MAKE_DIRECTORY "${summary_dir}")

execute_process(
  COMMAND "${FUZZER}" -max_total_time=${seconds} -max_len=${MAX_LEN} -timeout=5
          -rss_limit_mb=2048 -malloc_limit_mb=8 -dict=${DICTIONARY} -use_value_profile=1
          -print_final_stats=1 -artifact_prefix=${ARTIFACTS}/ "${CORPUS}" "${SEEDS}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)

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
file(GLOB corpus_files "${CORPUS}/*")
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
set(line "${NAME}: ${executions} executions in ${seconds} s (${speed}/s), no finding; corpus ${corpus_size} inputs, peak ${peak} MB")
file(WRITE "${SUMMARY}" "${line}\n")
message(STATUS "${line}")
