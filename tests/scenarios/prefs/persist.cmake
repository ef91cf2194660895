# Stored values written with --prefs FILE are there for the next run with the same file, and
# only then.
cmake_minimum_required(VERSION 3.25)
set(store "${WORK}/persist.db")
file(MAKE_DIRECTORY "${WORK}")
file(REMOVE "${store}" "${store}-wal" "${store}-shm")

function(run_scenario file expected_exit)
  execute_process(COMMAND "${RUNNER}" play --content content --script "${file}" --quiet ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL expected_exit)
    message(FATAL_ERROR "${file} ${ARGN}: exit code ${code}, expected ${expected_exit}\n${out}${err}")
  endif()
endfunction()

run_scenario(prefs/write.yaml 0 --prefs "${store}")
if(NOT EXISTS "${store}")
  message(FATAL_ERROR "the run did not create ${store}")
endif()
run_scenario(prefs/read.yaml 0 --prefs "${store}")
run_scenario(prefs/read.yaml 1)
