// Every picture the demo game ships, by the name the scripts use.
#pragma once

#include "ScreenPictures.h"

#include <span>
#include <string_view>

namespace zav::demoart {

// The demo paints with the shared drawing library and ships its window and
// screen pictures in the library's default look.
using namespace zav::art;

// The pictures in the order they are written: the demo's own, then the
// shared window and screen pictures.
std::span<const PictureSpec> AllPictures();

// Backgrounds, 1280x720.
Canvas PaintTitleBackground();
Canvas PaintSlopeBackground();
Canvas PaintBeachBackground();
Canvas PaintStreetBackground();
Canvas PaintMemoryBackground();
Canvas PaintLighthouseBackground();
Canvas PaintLighthouseDarkBackground(); // the same after the light has gone out

// The town map on the notice board (1280x720, with the gauge's slot) and
// its two sign buttons: strips of three 240x80 cells (normal, pointed at,
// pressed).
Canvas PaintTownMap();
Canvas PaintHarbourSign();
Canvas PaintHillSign();

// The two characters: strips of three 400x640 cells (plain, smiling, sad).
Canvas PaintKoharu();
Canvas PaintRitsu();

// The maker's brand logo of start-up, 1280x720: ld_logo.
Canvas PaintBrandLogo();

// The title's emblem and name, 720x300.
Canvas PaintTitleLogo();

// The galleries: the tall event picture of the climb (ev_tower, 1280x1200)
// and the first pages' thumbnails (cgm000, hm000, 768x432).
Canvas PaintTowerEvent();
Canvas PaintAlbumThumbnails();
Canvas PaintReplayThumbnails();

} // namespace zav::demoart
