# Runs one scenario through zav-run and checks its exit status.
# Inputs: RUNNER, GAME, SCENARIO, WORK. The scenario's first line may say
# "# expect-exit N"; the default is 0.
file(STRINGS ${SCENARIO} first_line LIMIT_COUNT 1)
set(expected 0)
if(first_line MATCHES "^# expect-exit ([0-9]+)")
  set(expected ${CMAKE_MATCH_1})
endif()
get_filename_component(name ${SCENARIO} NAME_WE)
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${RUNNER} ${GAME} ${SCENARIO}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc STREQUAL "${expected}")
  message(FATAL_ERROR "zav-run exited ${rc}, expected ${expected}\n${err}")
endif()
