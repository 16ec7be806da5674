// The pictures every game needs around its story, drawn in one default look
// (night blue and gold): the message window's parts and the menu screens'
// pictures, each sized and laid out for the places the screens cut them.
#pragma once

#include "Canvas.h"

#include <span>
#include <string_view>

namespace zav::art {

// One picture a game ships, by the name its scripts and screens use.
struct PictureSpec {
    std::string_view name; // file name without extension
    bool alpha;            // sprite or decoration with transparency; else an opaque picture
    Canvas (*paint)();
};

// Every picture below, by name, in the order a game's folder lists them.
std::span<const PictureSpec> ScreenPictureList();

// Message window decorations.
Canvas PaintWindowFrame();     // 1280x288 frame under the text, name plate included
Canvas PaintNamePlate();       // 176x96 plate behind the speaker's name, on its own
Canvas PaintLinePromptIcon();  // 24x192: 8 square cells
Canvas PaintPagePromptIcon();  // 24x192: 8 square cells
Canvas PaintMessageCell();     // 32x32 tile of the window colour
Canvas PaintNameCell();        // 32x32 tile of the plate colour

// The message window's quick save and quick load buttons, 96x108: three
// 96x36 cells (normal, pointed at, pressed).
Canvas PaintQuickSaveButton(); // btn_qsave
Canvas PaintQuickLoadButton(); // btn_qload

// The confirmation screen's questions, 1016x552: the dialog and the yes and
// no buttons' normal, hovered and pressed images.
Canvas PaintConfirmQuickLoad(); // qload_yn
Canvas PaintConfirmQuit();      // end_yn
Canvas PaintConfirmTitle();     // title_yn
Canvas PaintConfirmReset();     // cfini_yn

// The save and load screens: backgrounds 1280x720, parts 680x312 (rows,
// page tabs, back button, badge), panels 1016x552 laid out as the
// confirmation screen's.
Canvas PaintSaveBackground(); // save_bk
Canvas PaintLoadBackground(); // load_bk
Canvas PaintSaveParts();      // save_cp
Canvas PaintLoadParts();      // load_cp
Canvas PaintSavePanel();      // save_yn
Canvas PaintLoadPanel();      // load_yn
// The configuration screen: its page backgrounds, 1280x720, and the parts
// its controls are cut from, 464x560.
Canvas PaintConfigPage0(); // cfm_bk0
Canvas PaintConfigPage1(); // cfm_bk1
Canvas PaintConfigParts(); // cfm_cp
// The status screen: backgrounds 1280x720 (sti_bk00, sti_bk01), the gauge
// levels and close button 1664x456 (sti_cp), the wipe mask 1280x720
// (k_dwn00) and a strip of three 352x400 sparkle frames (eff101a).
Canvas PaintStatusBackground();
Canvas PaintStatusBackgroundEnded();
Canvas PaintStatusParts();
Canvas PaintStatusMask();
Canvas PaintStatusSparkle();
// The ending list's background, 1280x720.
Canvas PaintEndingList(); // endm_bk
// The music room: its background 1280x720 (bgmm_bk), the parts of its
// switches, stop and back 712x168 (bgmm_cp) and its eight track buttons
// 960x600 (bgmm000).
Canvas PaintMusicRoomBackground();
Canvas PaintMusicRoomParts();
Canvas PaintMusicRoomTracks();

// The galleries: the page backgrounds 1280x720 with a frame where each of
// the nine cells shows (cgm_bk0, hm_bk0), the parts both share 696x528
// (cgm_cp, hm_cp: page buttons and back) and the card of a locked entry
// 256x144 (cgm_no, hm_no).
Canvas PaintAlbumBackground();
Canvas PaintReplayBackground();
Canvas PaintGalleryParts();
Canvas PaintGalleryLocked();
// Puts `picture` into cell `cell` (0 ... 8, row by row) of a 768x432 page of
// thumbnails, shrunk to 256x144: the mean of each square of `step` pixels
// from the picture's top left.
void PutThumbnail(Canvas& grid, int cell, const Canvas& picture, int step);

// The engine's plate shown after the maker's logo at start-up, 1280x720
// (ld_logo2).
Canvas PaintBrandLogoEngine();

} // namespace zav::art
