# Builds a game from tests/author/ with the tools, step by step as the
# README's "Making a game" section says, then plays it through with zav-run.
# Inputs: ART, IMG, SCR, PACK, RUN (the tools), SOURCE (this folder), WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/grp ${WORK}/scr ${WORK}/game)

# Runs one step; it must succeed and, when QUIET, print nothing.
function(step quiet)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited ${rc}\n${out}${err}")
  endif()
  if(quiet AND NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "${ARGN} should be quiet on success, printed:\n${out}${err}")
  endif()
  message("${out}")
endfunction()

step(FALSE ${ART} art bg_slope koharu)
step(TRUE ${IMG} convert art/bg_slope.png grp/bg_slope.bmp)
step(TRUE ${IMG} convert art/koharu.png grp/koharu.abm)
step(TRUE ${SCR} compile ${SOURCE}/START.TXT -o scr/START.SCR --from utf-8)
step(TRUE ${PACK} create game/GRP.AOS grp)
step(TRUE ${PACK} create game/SCR.AOS scr)
step(TRUE ${SCR} check game)
step(FALSE ${RUN} game ${SOURCE}/play.scn)
