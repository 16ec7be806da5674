/*
 * Holds the CMake script that a new game's author runs to turn pictures, scripts and sounds into
 * the four archives. BuildFile returns it unchanged, with no title or path filled in, so each game
 * gets the same bytes and the script finds its folders itself when it runs.
 */
#include "StarterTexts.h"

namespace zav::newgame {

namespace {

constexpr std::string_view kBuild = R"(# Builds the playable game folder from this folder's sources with the
# engine's tools zav-img, zav-scr and zav-pack (on PATH, or in ZAV_TOOLS):
#
#   cmake -P build.cmake
#   cmake -DZAV_TOOLS=/path/to/zav/tools -DOUT=/path/to/game -P build.cmake
#
# The game folder (OUT, by default game/ here) then holds GRP.AOS, SCR.AOS,
# BGM.AOS and SE.AOS; run it with `zav OUT`. Every picture in art/ is
# converted: those named in `opaque` to .bmp, the wipe mask k_dwn00 to .msk,
# the status screen's sparkle eff101a to a strip of three frames, every other
# one to .abm with its transparency. A new opaque picture joins `opaque`.
cmake_minimum_required(VERSION 3.22)

set(SRC ${CMAKE_CURRENT_LIST_DIR})
if(NOT OUT)
  set(OUT ${SRC}/game)
endif()
set(WORK ${OUT}-work)

set(opaque bg_title bg_room ld_logo ld_logo2 msgcell1 namecell1 save_bk load_bk cfm_bk0 cfm_bk1 sti_bk00 sti_bk01
  endm_bk bgmm_bk cgm_bk0 hm_bk0 cgm000 hm000)

foreach(tool zav-img zav-scr zav-pack)
  string(REPLACE "-" "_" var ${tool})
  find_program(${var} ${tool} HINTS ${ZAV_TOOLS} NO_CACHE)
  if(NOT ${var})
    message(FATAL_ERROR "${tool} not found: put the engine's tools on PATH or pass -DZAV_TOOLS=FOLDER")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${rc})\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK} ${OUT})
file(MAKE_DIRECTORY ${WORK}/grp ${WORK}/scr ${OUT})

file(GLOB pictures ${SRC}/art/*.png)
foreach(png IN LISTS pictures)
  get_filename_component(name ${png} NAME_WE)
  if(name IN_LIST opaque)
    run(${zav_img} convert ${png} ${WORK}/grp/${name}.bmp)
  elseif(name STREQUAL "k_dwn00")
    run(${zav_img} convert ${png} ${WORK}/grp/${name}.msk)
  elseif(name STREQUAL "eff101a")
    run(${zav_img} convert ${png} ${WORK}/grp/${name}.abm --kind frames --frames 3
      --groups "1,1,2,2,1,1,2,2,1,1,2,2,1,1,2,2,1,1,2,2,1")
  else()
    run(${zav_img} convert ${png} ${WORK}/grp/${name}.abm)
  endif()
endforeach()
run(${zav_pack} create ${OUT}/GRP.AOS ${WORK}/grp)

file(GLOB scripts ${SRC}/src/*.TXT)
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME_WE)
  run(${zav_scr} compile ${script} -o ${WORK}/scr/${name}.SCR --from utf-8)
endforeach()
# The galleries' lists, from their text form.
run(${zav_pack} cglist ${SRC}/src/cglist00.txt ${WORK}/scr/cglist00.dat)
run(${zav_pack} hmlist ${SRC}/src/hmlist00.txt ${WORK}/scr/hmlist00.dat)
# The ending titles, Shift-JIS text, one line per ending.
configure_file(${SRC}/src/endlist.txt ${WORK}/scr/endlist.txt COPYONLY)
run(${zav_pack} create ${OUT}/SCR.AOS ${WORK}/scr)

run(${zav_pack} create ${OUT}/BGM.AOS ${SRC}/sound/bgm)
run(${zav_pack} create ${OUT}/SE.AOS ${SRC}/sound/se)
file(REMOVE_RECURSE ${WORK})
)";

} // namespace

std::string BuildFile() { return std::string(kBuild); }

} // namespace zav::newgame
