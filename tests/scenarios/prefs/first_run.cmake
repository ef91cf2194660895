# The first-run defaults are written once per store: a second run with the same --prefs FILE
# finds "FirstRun" = 3, writes no stored value and keeps the coins the first run left.
cmake_minimum_required(VERSION 3.25)
set(store "${WORK}/first_run.db")
file(MAKE_DIRECTORY "${WORK}")
file(REMOVE "${store}" "${store}-wal" "${store}-shm")

foreach(run IN ITEMS first_run_write first_run_again)
  execute_process(COMMAND "${RUNNER}" play --content content --script prefs/${run}.yaml
                          --prefs "${store}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL 0)
    message(FATAL_ERROR "prefs/${run}.yaml: exit code ${code}, expected 0\n${out}${err}")
  endif()
endforeach()
if(out MATCHES " pref +key=")
  message(FATAL_ERROR "prefs/first_run_again.yaml wrote stored values:\n${out}")
endif()
