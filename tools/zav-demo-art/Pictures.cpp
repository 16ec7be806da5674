/*
 * Builds the catalogue that the picture tool looks names up in. Each entry ties a script's picture
 * name to its alpha flag and the function that paints it, so nothing is painted until a caller
 * runs that function. The demo's own table is fixed at compile time and the shared screen pictures
 * are appended at run time.
 */
#include "Pictures.h"

#include <array>
#include <vector>

namespace zav::demoart {

std::span<const PictureSpec> AllPictures()
{
    // The demo's own pictures, then the window and screen pictures every
    // game made with the shared painters has.
    static constexpr std::array kOwn = {
        PictureSpec{"bg_title", false, PaintTitleBackground},
        PictureSpec{"bg_slope", false, PaintSlopeBackground},
        PictureSpec{"bg_beach", false, PaintBeachBackground},
        PictureSpec{"bg_street", false, PaintStreetBackground},
        PictureSpec{"bg_memory", false, PaintMemoryBackground},
        PictureSpec{"bg_lighthouse", false, PaintLighthouseBackground},
        PictureSpec{"bg_lighthouse_dark", false, PaintLighthouseDarkBackground},
        PictureSpec{"bg_map", false, PaintTownMap},
        PictureSpec{"map_harbour", true, PaintHarbourSign},
        PictureSpec{"map_hill", true, PaintHillSign},
        PictureSpec{"koharu", true, PaintKoharu},
        PictureSpec{"ritsu", true, PaintRitsu},
        PictureSpec{"title_logo", true, PaintTitleLogo},
        PictureSpec{"ev_tower", false, PaintTowerEvent},
        PictureSpec{"cgm000", false, PaintAlbumThumbnails},
        PictureSpec{"hm000", false, PaintReplayThumbnails},
        PictureSpec{"ld_logo", false, PaintBrandLogo},
    };
    // Filled once, on the first call, and not changed afterwards, so the returned span and
    // pointers to its entries stay valid for the rest of the run.
    static const std::vector<PictureSpec> pictures = [] {
        std::vector<PictureSpec> all(kOwn.begin(), kOwn.end());
        const std::span<const PictureSpec> screens = ScreenPictureList();
        all.insert(all.end(), screens.begin(), screens.end());
        return all;
    }();
    return pictures;
}

} // namespace zav::demoart
