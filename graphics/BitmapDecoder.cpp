// Plain bitmaps: kinds 8 (palettized) and 24 (true colour), rows padded to
// 4 bytes, bottom-up when the stored height is positive.
#include "graphics/PictureDecoding.h"

#include <algorithm>

namespace zav {

// Creates `buffer` only once both sides are positive and within the limits. Sizes of zero or less
// are refused before the casts to unsigned, where a negative value would turn into a huge one.
DecodeError CreateChecked(CBuffer& buffer, int64_t width, int64_t rows)
{
    if (width <= 0 || rows <= 0 || width > kMaxBufferSide || rows > kMaxBufferSide ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(rows) * 4 > kMaxBufferBytes)
        return DecodeError::BadSize;
    if (buffer.CreateBuffer(static_cast<int>(width), static_cast<int>(rows)) != kBufferOk)
        return DecodeError::OutOfMemory;
    return DecodeError::None;
}

// Finds the pixel bits and colour table without copying them: `out` receives views into `file`, so
// the file bytes must outlive it. Any kind other than 8 is measured at 3 bytes per pixel, so the
// caller must have settled the kind beforehand.
DecodeError ReadPlainBitmap(const PictureHeader& header, std::span<const uint8_t> file, PlainBitmap& out)
{
    const int64_t width = header.width;
    const int64_t rows = header.Rows();
    if (width <= 0 || rows <= 0 || width > kMaxBufferSide || rows > kMaxBufferSide)
        return DecodeError::BadSize;
    if (header.compression != kCompressionNone)
        return DecodeError::Unsupported;
    const int bytesPerPixel = header.kind == 8 ? 1 : 3;
    // Rounds the row up to a multiple of 4: 5 pixels of 3 bytes make 15, plus 3 is 18, masked to
    // 16.
    const uint64_t stride = (static_cast<uint64_t>(width) * bytesPerPixel + 3) & ~uint64_t{3};
    const uint64_t size = stride * static_cast<uint64_t>(rows);
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (header.pixelOffset > file.size() || file.size() - header.pixelOffset < size)
        return DecodeError::BadOffset;
    // The height keeps its sign, since the converters read the row order from it.
    out.bits = {file.subspan(header.pixelOffset, static_cast<size_t>(size)), header.width, header.height};
    out.colourTable = {};
    if (header.kind == 8) {
        // The table follows the info header, whatever its version; a header
        // that says how many entries it uses is believed up to 256.
        const uint64_t tableOffset = 14 + uint64_t{std::max<uint32_t>(header.infoSize, kInfoHeaderSize)};
        // A count of 0 stands for a full table. At 4 bytes per entry, a header stating 16 colours
        // needs 64 bytes from tableOffset.
        const uint64_t entries =
            header.usedColours != 0 ? std::min<uint64_t>(header.usedColours, kColourTableEntries) : kColourTableEntries;
        if (tableOffset > file.size() || file.size() - tableOffset < entries * 4)
            return DecodeError::BadOffset;
        out.colourTable = file.subspan(static_cast<size_t>(tableOffset), static_cast<size_t>(entries * 4));
    }
    return DecodeError::None;
}

DecodeError DecodePlainBitmap(const PictureHeader& header, std::span<const uint8_t> file, CBuffer& out)
{
    PlainBitmap bitmap;
    if (const DecodeError e = ReadPlainBitmap(header, file, bitmap); e != DecodeError::None)
        return e;
    CBuffer image;
    if (const DecodeError e = CreateChecked(image, header.width, header.Rows()); e != DecodeError::None)
        return e;
    // The converters leave destination alpha as it was, so the opaque alpha of the finished
    // picture comes from this fill.
    image.Fill(0xFF000000u);
    if (header.kind == 8)
        Convert8To32(image, bitmap.bits, bitmap.colourTable);
    else
        Convert24To32(image, bitmap.bits);
    // Moved only after every step has succeeded, so a failed decode leaves `out` as it was.
    out = std::move(image);
    return DecodeError::None;
}

} // namespace zav

namespace zav {

// Writes into a buffer the caller already has: the picture is clipped to it and the existing alpha
// stays. All checks come before the first pixel is written.
DecodeResult DecodeBitmapInto(std::span<const uint8_t> file, CBuffer& target)
{
    const auto header = ReadPictureHeader(file);
    if (!header)
        return {DecodeError::Truncated};
    if (header->kind != 8 && header->kind != 24)
        return {DecodeError::UnknownKind};
    PlainBitmap bitmap;
    if (const DecodeError e = ReadPlainBitmap(*header, file, bitmap); e != DecodeError::None)
        return {e};
    if (header->kind == 8)
        Convert8To32(target, bitmap.bits, bitmap.colourTable);
    else
        Convert24To32(target, bitmap.bits);
    return {};
}

DecodeResult DecodeIndexed(std::span<const uint8_t> file, IndexedImage& out)
{
    const auto header = ReadPictureHeader(file);
    if (!header)
        return {DecodeError::Truncated};
    if (header->kind != 8)
        return {DecodeError::UnknownKind};
    PlainBitmap bitmap;
    if (const DecodeError e = ReadPlainBitmap(*header, file, bitmap); e != DecodeError::None)
        return {e};
    const auto width = static_cast<size_t>(header->width);
    const auto rows = static_cast<size_t>(header->Rows());
    // Must match the stride ReadPlainBitmap used for kind 8, because the length of the bits was
    // checked against that one.
    const size_t stride = (width + 3) & ~size_t{3};
    IndexedImage image;
    image.width = header->width;
    image.height = static_cast<int>(rows);
    image.indices.resize(width * rows);
    for (size_t y = 0; y < rows; ++y) {
        // The result is top-down without padding: with 3 bottom-up rows, output row 0 takes stored
        // row 2.
        const size_t stored = header->BottomUp() ? rows - 1 - y : y;
        std::copy_n(bitmap.bits.bits.begin() + static_cast<ptrdiff_t>(stored * stride), width,
                    image.indices.begin() + static_cast<ptrdiff_t>(y * width));
    }
    image.colourTable.assign(bitmap.colourTable.begin(), bitmap.colourTable.end());
    out = std::move(image);
    return {};
}

} // namespace zav
