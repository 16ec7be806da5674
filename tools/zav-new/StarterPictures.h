// The pictures a new game starts with beyond the shared screen pictures:
// its title page and logo with the game's title, and the scene's
// background and character, for the author to replace first.
#pragma once

#include "Canvas.h"

#include <string_view>

namespace zav::newgame {

// The title page, 1280x720: the title in large letters over a night sky.
art::Canvas PaintTitlePage(std::string_view title);
// The maker's logo of start-up, 1280x720: the title on a ring of light.
art::Canvas PaintTitleLogo(std::string_view title);
// The scene's background, 1280x720: hills under an evening sky.
art::Canvas PaintRoomBackground();
// The first page of both galleries' thumbnails, 768x432: the scene's
// background in the first cell.
art::Canvas PaintGalleryThumbnails();
// The character, a strip of three 400x640 cells: plain, smiling, sad.
art::Canvas PaintHero();

} // namespace zav::newgame
