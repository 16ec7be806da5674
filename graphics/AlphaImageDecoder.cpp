// Single alpha images: kind 32 (byte runs) and kind 248 (index runs through
// the colour table at 54). Rows are stored top-down whatever the height sign.
#include "graphics/PictureDecoding.h"
#include "graphics/RunLength.h"

namespace zav {

// Decodes into a local image and moves it to `out` only once the whole stream has been read, so
// every failure leaves `out` as it was.
DecodeError DecodeSingleAlpha(const PictureHeader& header, std::span<const uint8_t> file, CBuffer& out)
{
    const int64_t width = header.width;
    const int64_t rows = header.Rows();
    if (width <= 0 || rows <= 0 || width > kMaxBufferSide || rows > kMaxBufferSide)
        return DecodeError::BadSize;
    // An offset equal to the file size passes and gives an empty stream; a larger one would make
    // `subspan` undefined.
    if (header.pixelOffset > file.size())
        return DecodeError::BadOffset;
    const auto stream = file.subspan(header.pixelOffset);
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(rows);
    const bool indexed = header.kind == static_cast<uint16_t>(PictureKind::PalettizedAlpha);
    // The colour table's `subspan` below relies on this check.
    if (indexed && file.size() < kColourTableOffset + kColourTableSize)
        return DecodeError::BadOffset;
    // Runs before the buffer is created, so a header claiming more pixels than the stream can fill
    // costs no allocation.
    if (!RunsCanFill(indexed ? pixels : pixels * 3, stream.size()))
        return DecodeError::BadStream;
    CBuffer image;
    if (const DecodeError e = CreateChecked(image, width, rows); e != DecodeError::None)
        return e;
    // One span covers all rows, so they must lie back to back: 2 by 3 pixels give 24 bytes.
    const std::span<uint8_t> target(image.Pixels(), static_cast<size_t>(pixels) * 4);
    const bool complete = indexed
                              ? DecodeIndexRuns(stream, file.subspan(kColourTableOffset, kColourTableSize), target)
                              : DecodeByteRuns(stream, target);
    if (!complete)
        return DecodeError::BadStream;
    out = std::move(image);
    return DecodeError::None;
}

} // namespace zav

namespace zav {

DecodeResult DecodeAlphaImage(std::span<const uint8_t> file, CBuffer& target)
{
    const auto header = ReadPictureHeader(file);
    if (!header)
        return {DecodeError::Truncated};
    // Refuses other kinds here, because `DecodeSingleAlpha` would read any kind but
    // `PalettizedAlpha` as byte runs.
    if (header->kind != static_cast<uint16_t>(PictureKind::Alpha) &&
        header->kind != static_cast<uint16_t>(PictureKind::PalettizedAlpha))
        return {DecodeError::UnknownKind};
    return {DecodeSingleAlpha(*header, file, target)};
}

} // namespace zav
