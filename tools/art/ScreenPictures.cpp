/*
 * Holds the table that ties each picture's file name to its transparency flag and the function
 * that paints it. Asking for the list paints nothing; a canvas is made only when a caller runs an
 * entry's `paint`.
 */
#include "ScreenPictures.h"

#include <array>

namespace zav::art {

std::span<const PictureSpec> ScreenPictureList()
{
    // The array's length is deduced from its rows, so a new picture needs just one more row, with
    // PictureSpec spelled out for the deduction to work. The flag is set by hand and must suit
    // what the painter returns. The two galleries share painters under separate names: cgm_cp and
    // hm_cp get the same picture, as do cgm_no and hm_no.
    static constexpr std::array kPictures = {
        PictureSpec{"msgwnd1", true, PaintWindowFrame},
        PictureSpec{"namewnd1", true, PaintNamePlate},
        PictureSpec{"icon_line", true, PaintLinePromptIcon},
        PictureSpec{"icon_page", true, PaintPagePromptIcon},
        PictureSpec{"msgcell1", false, PaintMessageCell},
        PictureSpec{"namecell1", false, PaintNameCell},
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
        PictureSpec{"cgm_bk0", false, PaintAlbumBackground},
        PictureSpec{"hm_bk0", false, PaintReplayBackground},
        PictureSpec{"cgm_cp", true, PaintGalleryParts},
        PictureSpec{"hm_cp", true, PaintGalleryParts},
        PictureSpec{"cgm_no", true, PaintGalleryLocked},
        PictureSpec{"hm_no", true, PaintGalleryLocked},
        PictureSpec{"ld_logo2", false, PaintBrandLogoEngine},
    };
    // The span only points at the array, which is static so that the view stays valid after the
    // return.
    return kPictures;
}

} // namespace zav::art
