# Plays one demo scenario through zav-run, then compares every screenshot it
# took with the reference of the same name beside the scenario.
# Inputs: RUNNER (zav-run), GAME (the demo game folder), SCENARIO, WORK (a
# folder of its own, emptied first), COMPARE (demo-shot-compare).
# A missing reference fails the test; with ZAV_UPDATE_GOLDEN set in the
# environment the shot is stored as the new reference, to be looked at
# before it is committed.
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../tests/RunScenario.cmake)

get_filename_component(references ${SCENARIO} DIRECTORY)
file(GLOB shots ${WORK}/*.png)
set(failed "")
foreach(shot IN LISTS shots)
  get_filename_component(name ${shot} NAME)
  set(reference ${references}/${name})
  if(NOT EXISTS ${reference})
    if(DEFINED ENV{ZAV_UPDATE_GOLDEN})
      file(COPY ${shot} DESTINATION ${references})
    endif()
    string(APPEND failed "no reference ${reference}; this run's picture is ${shot}\n")
    continue()
  endif()
  execute_process(COMMAND ${COMPARE} ${reference} ${shot} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    string(APPEND failed "${out}${err}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
