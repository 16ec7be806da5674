/*
 * Supplies the README.md of a new game as one fixed text with the game's title put in. GameFiles
 * in GameFolder.cpp calls Readme with the title, and the resulting bytes are both written to disk
 * and hashed into the manifest. The same title therefore has to give the same text on each run, or
 * an update would take the README for outdated.
 */
#include "StarterTexts.h"

#include <string>

namespace zav::newgame {

namespace {

// A raw string literal, so backquotes, quotes and line breaks stand as they are; the text ends at
// the first closing parenthesis directly followed by a double quote and must not contain that
// pair. File names, picture sizes and options described here are repeated by hand from the file
// list, the painters and the build script, so a change there needs one here too. An edit also
// reaches existing games: `--update` rewrites each README its author left alone.
constexpr std::string_view kReadme = R"(# @TITLE@

A game for the ZAV engine, made by `zav-new`: a title page, one short scene
and every menu screen, ready to play. Replace the pieces one at a time; the
game stays playable after each.

## Build and play

    cmake -P build.cmake            # the tools on PATH, or -DZAV_TOOLS=FOLDER
    zav game

`build.cmake` converts the pictures, compiles the scripts and packs the
archives into `game/` (`-DOUT=FOLDER` puts it elsewhere). `zav-scr check game`
checks the scripts.

## What each file is

| File | What it is |
|---|---|
| `src/START.TXT` | the first script: the message window's set-up, then the scene (`::PROLOGUE`) with its choice and two endings |
| `src/TITLE.TXT` | the title page and its menu: start, load, and under そのほか the settings, the rewards of play (おまけ: the picture and scene galleries, the music room, the ending list) and quit |
| `src/cglist00.txt`, `src/hmlist00.txt` | the picture gallery's pictures and the scene gallery's scenes, with what unlocks each |
| `src/endlist.txt` | the ending list's titles, one line per ending (`end01` ... `end05`), Shift-JIS text |
| `art/bg_title.png` | the title page, with the game's title |
| `art/bg_room.png`, `art/hero.png` | the scene's background (1280x720) and its character (three 400x640 expressions one below the other) |
| `art/ld_logo.png`, `art/ld_logo2.png` | the two logos shown at start-up |
| `art/msgwnd1.png`, `art/namewnd1.png`, `art/icon_*.png`, `art/btn_q*.png`, `art/*cell1.png` | the message window's frame, name plate, prompt icons, quick save and load buttons and fill tiles |
| `art/save_*.png`, `art/load_*.png` | the save and load screens |
| `art/*_yn.png` | the confirmation questions |
| `art/cfm_*.png` | the configuration screen |
| `art/bgmm*.png` | the music room |
| `art/cgm*.png`, `art/hm*.png` | the picture and scene galleries: page backgrounds, parts, the locked card and the first page's thumbnails (`cgm000`, `hm000`: a 3x3 grid of 256x144, one cell per list entry) |
| `art/endm_bk.png` | the ending list |
| `art/sti_*.png`, `art/k_dwn00.png`, `art/eff101a.png` | the status screen |
| `sound/bgm/*.ogg` | music: `title` for the title page, `bgm01` ... `bgm08` the music room's tracks (the scene plays `bgm01`) |
| `sound/se/aa_sys00.ogg` ... `aa_sys07.ogg` | the system sounds: 00 the logo, 03 the quit, 04 the return to the title, 05 choosing a save slot, 06 saving, 07 choosing a slot to load; 01 and 02 are spare clicks for your own buttons |
| `build.cmake` | the build |
| `.zav-new` | what `zav-new` wrote, so that `zav-new --update` never replaces a file you changed |

## What to replace first

1. The story: `src/START.TXT` from `::PROLOGUE` on (the language is the
   engine's script reference).
2. The title page `art/bg_title.png`, the scene's `art/bg_room.png` and the
   character `art/hero.png`, then the music.
3. The menu screens' pictures last: each must keep its size and the places
   of its buttons, which the engine cuts from fixed positions (the script
   reference's "Menu screens" gives every layout). Draw over the pictures
   here rather than from nothing.

`zav-new --update .` adds what a newer engine needs and keeps every file
you changed.
)";

} // namespace

std::string Readme(std::string_view title)
{
    std::string out(kReadme);
    constexpr std::string_view kMark = "@TITLE@";
    // Replaces just the first mark, so a title that itself contains `@TITLE@` is not expanded
    // again. The mark has to stay in the text: without it find returns npos and replace throws
    // std::out_of_range.
    out.replace(out.find(kMark), kMark.size(), title);
    return out;
}

} // namespace zav::newgame
