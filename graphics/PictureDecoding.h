// Pieces shared by the picture decoders (private to graphics/).
#pragma once

#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"

#include <cstdint>
#include <span>

namespace zav {

// A run-length token of two bytes yields at most 255 bytes (or pixels), so a
// stream of `streamBytes` cannot fill more than this many; checked before a
// buffer is allocated, so a small hostile file cannot ask for a huge one.
inline bool RunsCanFill(uint64_t outputUnits, uint64_t streamBytes)
{
    return outputUnits <= streamBytes * 128;
}

// Creates a zeroed width x rows buffer: BadSize for sizes out of range,
// OutOfMemory when the allocation fails.
DecodeError CreateChecked(CBuffer& buffer, int64_t width, int64_t rows);

// The bits and colour table of a plain bitmap (kinds 8 and 24), checked
// against the file.
struct PlainBitmap {
    PackedBits bits;
    std::span<const uint8_t> colourTable; // kind 8 only
};
DecodeError ReadPlainBitmap(const PictureHeader& header, std::span<const uint8_t> file, PlainBitmap& out);

// Kinds 8 and 24 into a new buffer, alpha 255.
DecodeError DecodePlainBitmap(const PictureHeader& header, std::span<const uint8_t> file, CBuffer& out);
// Kinds 32 and 248 into a new buffer.
DecodeError DecodeSingleAlpha(const PictureHeader& header, std::span<const uint8_t> file, CBuffer& out);
// Kinds 1 and 3.
DecodeError DecodeStrip(const PictureHeader& header, std::span<const uint8_t> file, DecodedPicture& out);
// Kind 2.
DecodeError DecodePartSet(const PictureHeader& header, std::span<const uint8_t> file, DecodedPicture& out);

// The trailer of an animated kind and its records, checked against the file.
DecodeError ReadTrailer(const PictureHeader& header, std::span<const uint8_t> file, DecodedPicture& out);

} // namespace zav
