# Builds the demo game folder from its sources with the engine's own tools:
# zav-demo-art draws the pictures, zav-img converts them, zav-scr compiles
# the scripts, zav-demo-sound makes the music, ambience and effects and
# encodes the spoken lines espeak-ng says (src/voices.tsv), zav-pack packs
# GRP.AOS, SCR.AOS, BGM.AOS, SE.AOS and CV.AOS; zav-movie makes the opening
# movie movie/op.wmv from the pictures.
# Inputs: ART (zav-demo-art), IMG (zav-img), SCR (zav-scr), PACK (zav-pack),
# SOUND (zav-demo-sound), ESPEAK (espeak-ng), MOVIE (zav-movie),
# SRC (demo/src), WORK (a scratch folder), OUT (the game folder),
# LOOSE (ON: also loose txt/ copies of the scripts, for debugging).

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "demo game: '${ARGN}' failed (${rc})\n${out}${err}")
  endif()
endfunction()

# Opaque pictures become .bmp, those with transparency .abm.
set(opaque bg_title bg_slope bg_beach bg_street bg_memory bg_lighthouse bg_lighthouse_dark bg_map msgcell1 namecell1
  save_bk load_bk cfm_bk0 cfm_bk1 ld_logo ld_logo2)
set(alpha map_harbour map_hill koharu ritsu title_logo msgwnd1 namewnd1 icon_line icon_page btn_qsave btn_qload
  qload_yn end_yn title_yn cfini_yn save_cp load_cp save_yn load_yn cfm_cp)
set(scripts START TITLE MEMORY MAP)
# The ending list's background.
list(APPEND opaque endm_bk)
# The music room's background, parts and track buttons.
list(APPEND opaque bgmm_bk)
list(APPEND alpha bgmm_cp bgmm000)
# The galleries: the tall event picture, the pages, thumbnails and parts.
list(APPEND opaque ev_tower cgm_bk0 hm_bk0 cgm000 hm000)
list(APPEND alpha cgm_cp hm_cp cgm_no hm_no)

file(REMOVE_RECURSE ${WORK} ${OUT})
file(MAKE_DIRECTORY ${WORK}/art ${WORK}/grp ${WORK}/scr ${WORK}/sound/cv ${WORK}/speech ${OUT})

run(${ART} ${WORK}/art ${opaque} ${alpha})
foreach(name IN LISTS opaque)
  run(${IMG} convert ${WORK}/art/${name}.png ${WORK}/grp/${name}.bmp)
endforeach()
foreach(name IN LISTS alpha)
  run(${IMG} convert ${WORK}/art/${name}.png ${WORK}/grp/${name}.abm)
endforeach()
# The status screen: its wipe mask and its sparkle, a strip of three frames
# whose first record (an odd number of entries) lists the frames it shows.
run(${ART} ${WORK}/art sti_bk00 sti_bk01 sti_cp k_dwn00 eff101a)
foreach(name IN ITEMS sti_bk00 sti_bk01)
  run(${IMG} convert ${WORK}/art/${name}.png ${WORK}/grp/${name}.bmp)
endforeach()
run(${IMG} convert ${WORK}/art/sti_cp.png ${WORK}/grp/sti_cp.abm)
run(${IMG} convert ${WORK}/art/k_dwn00.png ${WORK}/grp/k_dwn00.msk)
run(${IMG} convert ${WORK}/art/eff101a.png ${WORK}/grp/eff101a.abm --kind frames --frames 3
  --groups "1,1,2,2,1,1,2,2,1,1,2,2,1,1,2,2,1,1,2,2,1")
run(${PACK} create ${OUT}/GRP.AOS ${WORK}/grp)
run(${MOVIE} --seconds 1.2 ${OUT}/movie/op.wmv ${WORK}/art/bg_lighthouse.png ${WORK}/art/bg_beach.png
  ${WORK}/art/bg_title.png)

foreach(name IN LISTS scripts)
  run(${SCR} compile ${SRC}/${name}.TXT -o ${WORK}/scr/${name}.SCR --from utf-8)
endforeach()
# The ending titles, one line per ending, in the order of end01 ... end05.
configure_file(${SRC}/endlist.txt ${WORK}/scr/endlist.txt COPYONLY)
# The galleries' lists, from their text form.
run(${PACK} cglist ${SRC}/cglist00.txt ${WORK}/scr/cglist00.dat)
run(${PACK} hmlist ${SRC}/hmlist00.txt ${WORK}/scr/hmlist00.dat)
run(${PACK} create ${OUT}/SCR.AOS ${WORK}/scr)

run(${SOUND} ${WORK}/sound)
file(STRINGS ${SRC}/voices.tsv voice_lines ENCODING UTF-8 REGEX "^[^#]")
foreach(line IN LISTS voice_lines)
  string(FIND "${line}" "\t" tab)
  string(SUBSTRING "${line}" 0 ${tab} name)
  math(EXPR text_start "${tab} + 1")
  string(SUBSTRING "${line}" ${text_start} -1 text)
  run(${ESPEAK} -v ja -w ${WORK}/speech/${name}.wav "${text}")
  run(${SOUND} encode ${WORK}/speech/${name}.wav ${WORK}/sound/cv/${name}.ogg)
endforeach()
run(${PACK} create ${OUT}/BGM.AOS ${WORK}/sound/bgm)
run(${PACK} create ${OUT}/SE.AOS ${WORK}/sound/se)
run(${PACK} create ${OUT}/CV.AOS ${WORK}/sound/cv)

if(LOOSE)
  file(MAKE_DIRECTORY ${OUT}/txt)
  foreach(name IN LISTS scripts)
    run(${SCR} decompile ${WORK}/scr/${name}.SCR -o ${OUT}/txt/${name}.TXT)
  endforeach()
endif()
