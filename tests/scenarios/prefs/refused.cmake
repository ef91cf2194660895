# A store the run cannot use stops it at once with bad input (exit 2), before anything is
# written: a store held by another process, a FIFO, an empty path.
cmake_minimum_required(VERSION 3.25)
set(dir "${WORK}/refused")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")

# Runs the write scenario with --prefs STORE, after the command given in ARGN, if any.
function(expect_refused pattern store)
  execute_process(COMMAND ${ARGN} "${RUNNER}" play --content content --script prefs/write.yaml
                          --quiet --prefs "${store}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code STREQUAL "2" OR NOT "${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "--prefs '${store}': exit code ${code}, expected 2 and '${pattern}'\n${out}${err}")
  endif()
endfunction()

# flock(1) holds the lock a store takes, as a second run would.
set(store "${dir}/held.db")
expect_refused("the preference store cannot be used: preference store '${store}' is in use by another process"
               "${store}" flock "${store}")
file(SIZE "${store}" size)
file(GLOB files "${dir}/*")
if(NOT size EQUAL 0 OR NOT files STREQUAL "${store}")
  message(FATAL_ERROR "the refused run wrote: ${files} (${store} holds ${size} bytes)")
endif()

set(fifo "${dir}/pipe.db")
execute_process(COMMAND mkfifo "${fifo}" COMMAND_ERROR_IS_FATAL ANY)
expect_refused("preference store '${fifo}' is a FIFO, not a regular file" "${fifo}")

expect_refused("a preference store needs a file name, and the path is empty" "")
