#include "Pictures.h"

#include <array>

namespace zav::demoart {

std::span<const PictureSpec> AllPictures()
{
    static constexpr std::array kPictures = {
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
        PictureSpec{"msgwnd1", true, PaintWindowFrame},
        PictureSpec{"namewnd1", true, PaintNamePlate},
        PictureSpec{"icon_line", true, PaintLinePromptIcon},
        PictureSpec{"icon_page", true, PaintPagePromptIcon},
        PictureSpec{"btn_qsave", true, PaintQuickSaveButton},
        PictureSpec{"btn_qload", true, PaintQuickLoadButton},
        PictureSpec{"qload_yn", true, PaintConfirmQuickLoad},
        PictureSpec{"end_yn", true, PaintConfirmQuit},
        PictureSpec{"title_yn", true, PaintConfirmTitle},
        PictureSpec{"cfini_yn", true, PaintConfirmReset},
        PictureSpec{"save_bk", false, PaintSaveBackground},
        PictureSpec{"load_bk", false, PaintLoadBackground},
        PictureSpec{"save_cp", true, PaintSaveParts},
        PictureSpec{"load_cp", true, PaintLoadParts},
        PictureSpec{"save_yn", true, PaintSavePanel},
        PictureSpec{"load_yn", true, PaintLoadPanel},
        PictureSpec{"cfm_bk0", false, PaintConfigPage0},
        PictureSpec{"cfm_bk1", false, PaintConfigPage1},
        PictureSpec{"cfm_cp", true, PaintConfigParts},
        PictureSpec{"sti_bk00", false, PaintStatusBackground},
        PictureSpec{"sti_bk01", false, PaintStatusBackgroundEnded},
        PictureSpec{"sti_cp", true, PaintStatusParts},
        PictureSpec{"k_dwn00", false, PaintStatusMask},
        PictureSpec{"eff101a", true, PaintStatusSparkle},
        PictureSpec{"endm_bk", false, PaintEndingList},
        PictureSpec{"bgmm_bk", false, PaintMusicRoomBackground},
        PictureSpec{"bgmm_cp", true, PaintMusicRoomParts},
        PictureSpec{"bgmm000", true, PaintMusicRoomTracks},
        PictureSpec{"ev_tower", false, PaintTowerEvent},
        PictureSpec{"cgm_bk0", false, PaintAlbumBackground},
        PictureSpec{"hm_bk0", false, PaintReplayBackground},
        PictureSpec{"cgm_cp", true, PaintGalleryParts},
        PictureSpec{"hm_cp", true, PaintGalleryParts},
        PictureSpec{"cgm000", false, PaintAlbumThumbnails},
        PictureSpec{"hm000", false, PaintReplayThumbnails},
        PictureSpec{"cgm_no", true, PaintGalleryLocked},
        PictureSpec{"hm_no", true, PaintGalleryLocked},
        PictureSpec{"ld_logo", false, PaintBrandLogo},
        PictureSpec{"ld_logo2", false, PaintBrandLogoEngine},
        PictureSpec{"msgcell1", false, PaintMessageCell},
        PictureSpec{"namecell1", false, PaintNameCell},
    };
    return kPictures;
}

} // namespace zav::demoart
