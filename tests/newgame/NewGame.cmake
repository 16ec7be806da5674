# A new game from zav-new: written into a folder of its own, built with the
# build file it wrote, checked with zav-scr, played through with zav-run
# (play.scn, then restart.scn on the same save folder) with every screenshot
# compared with its reference here, and brought up to date with --update,
# which changes nothing in an unchanged folder and keeps an edited picture.
# Inputs: NEW (zav-new), TOOLS (the folder of zav-img, zav-scr, zav-pack),
# RUN (zav-run), SCR (zav-scr), COMPARE (demo-shot-compare), WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shots)
set(here ${CMAKE_CURRENT_LIST_DIR})
set(source ${WORK}/summer)

function(step)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}/shots
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited ${rc}\n${out}${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

# The content hash of every file of the source folder, the game left out.
function(snapshot var)
  file(GLOB_RECURSE files RELATIVE ${source} ${source}/*)
  list(FILTER files EXCLUDE REGEX "^game/")
  list(SORT files)
  set(result "")
  foreach(file IN LISTS files)
    file(SHA256 ${source}/${file} hash)
    string(APPEND result "${file} ${hash}\n")
  endforeach()
  set(${var} "${result}" PARENT_SCOPE)
endfunction()

step(${NEW} ${source} --title "夏の灯り")
step(${CMAKE_COMMAND} -DZAV_TOOLS=${TOOLS} -P ${source}/build.cmake)
step(${SCR} check ${source}/game)
step(${RUN} --save-dir ${WORK}/save ${source}/game ${here}/play.scn)
step(${RUN} --save-dir ${WORK}/save ${source}/game ${here}/restart.scn)

file(GLOB shots RELATIVE ${WORK}/shots ${WORK}/shots/*.png)
foreach(name IN LISTS shots)
  if(NOT EXISTS ${here}/${name})
    message(FATAL_ERROR "no reference ${here}/${name}; this run's picture is ${WORK}/shots/${name}")
  endif()
  # The load screen's first row shows the date and time of the save.
  set(ignore "")
  if(name STREQUAL "load.png")
    set(ignore --ignore 768,100,160,28)
  endif()
  step(${COMPARE} ${here}/${name} ${WORK}/shots/${name} ${ignore})
endforeach()

snapshot(before)
step(${NEW} --update ${source})
snapshot(after)
if(NOT before STREQUAL after OR NOT step_output STREQUAL "")
  message(FATAL_ERROR "--update changed an unchanged folder:\n${step_output}")
endif()

# The author draws their own character and loses a picture; the update
# brings the lost one back and keeps the character.
file(COPY_FILE ${source}/art/bg_room.png ${source}/art/hero.png)
file(SHA256 ${source}/art/hero.png edited)
file(REMOVE ${source}/art/endm_bk.png)
step(${NEW} --update ${source})
file(SHA256 ${source}/art/hero.png kept)
if(NOT kept STREQUAL edited OR NOT step_output MATCHES "kept art/hero.png" OR NOT EXISTS ${source}/art/endm_bk.png)
  message(FATAL_ERROR "--update did not keep the edited picture and add the missing one:\n${step_output}")
endif()
