// Wipe masks: grey levels for the whole 1280x720 screen.
#include "graphics/NearestIndex.h"
#include "graphics/PictureDecoding.h"

namespace zav {

namespace {

// Levels of a colour picture: the mean of blue, green and red (a grey
// picture gives its grey value).
std::vector<uint8_t> ColourLevels(const CBuffer& image)
{
    // Three bytes sum to at most 765, so the mean fits a byte; 10, 20 and 40 give 23. Alpha is
    // skipped, and the result is packed without row padding, as the resampling in DecodeMask
    // expects.
    std::vector<uint8_t> levels;
    levels.reserve(static_cast<size_t>(image.Width()) * image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* p = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, p += 4)
            levels.push_back(static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3));
    }
    return levels;
}

} // namespace

DecodeResult DecodeMask(std::span<const uint8_t> file, MaskImage& out)
{
    const auto header = ReadPictureHeader(file);
    if (!header)
        return {DecodeError::Truncated};
    int width = 0;
    int height = 0;
    std::vector<uint8_t> levels;
    // Palette indices serve directly as grey levels; the palette's colours play no part.
    if (header->kind == static_cast<uint16_t>(PictureKind::Palettized)) {
        IndexedImage indexed;
        if (auto r = DecodeIndexed(file, indexed); !r)
            return r;
        width = indexed.width;
        height = indexed.height;
        levels = std::move(indexed.indices);
    } else {
        CBuffer image;
        // Kinds matched by no branch below, such as strips and part sets, keep this error and are
        // refused.
        DecodeError e = DecodeError::UnknownKind;
        if (header->kind == static_cast<uint16_t>(PictureKind::TrueColour))
            e = DecodePlainBitmap(*header, file, image);
        else if (header->kind == static_cast<uint16_t>(PictureKind::Alpha) ||
                 header->kind == static_cast<uint16_t>(PictureKind::PalettizedAlpha))
            e = DecodeSingleAlpha(*header, file, image);
        if (e != DecodeError::None)
            return {e};
        width = image.Width();
        height = image.Height();
        levels = ColourLevels(image);
    }

    MaskImage mask;
    mask.width = kScreenWidth;
    mask.height = kScreenHeight;
    if (width == kScreenWidth && height == kScreenHeight) {
        mask.levels = std::move(levels);
    } else {
        // The source column for each screen column is worked out once and reused for every row.
        // From a width of 640, screen column 1279 gives trunc(0.5 + 639.5) = 640, which is held to
        // 639, the last valid column.
        const std::vector<int> columns = NearestIndices(0, kScreenWidth, kScreenWidth, 0, width, width);
        const std::vector<int> rows = NearestIndices(0, kScreenHeight, kScreenHeight, 0, height, height);
        mask.levels.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
        uint8_t* target = mask.levels.data();
        for (int y = 0; y < kScreenHeight; ++y) {
            const uint8_t* source = levels.data() + static_cast<size_t>(rows[y]) * width;
            for (int x = 0; x < kScreenWidth; ++x)
                *target++ = source[columns[x]];
        }
    }
    // The caller's mask is written only here, so a failed decode leaves it as it was.
    out = std::move(mask);
    return {};
}

} // namespace zav
