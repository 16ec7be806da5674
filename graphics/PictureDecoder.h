// Decoders that turn picture files (.bmp, .abm, and the contents of an
// expanded .cmp or a .msk) held in memory into 32-bit CBuffers. They work on
// byte spans only; finding the file is graphics/PictureFiles.h.
//
// Every size, count, offset and token is checked against the bytes given: a
// damaged or hostile file is a failed decode with a reason, never a read or
// write outside the data. A failed decode leaves its output as it was, so a
// caller keeps showing the previous picture.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/PictureFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zav {

enum class DecodeError {
    None,
    Truncated,       // shorter than its header
    UnknownKind,     // a kind code no decoder reads (or not one this decoder reads)
    BadSize,         // width or height zero, negative or too large
    Unsupported,     // a compressed plain bitmap
    BadOffset,       // pixels, an image or the colour table outside the file
    BadStream,       // a run-length stream ends before its image is complete
    BadTrailer,      // the animation records do not fit in the trailer
    OutOfMemory,     // the buffer could not be created
};

// A short English description of the error, for tools and logs.
const char* DecodeErrorText(DecodeError error);

struct [[nodiscard]] DecodeResult {
    DecodeError error = DecodeError::None;

    bool Ok() const { return error == DecodeError::None; }
    explicit operator bool() const { return Ok(); }
};

// A frame rectangle of a part set: where the frame lies in the frame area.
struct FrameRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

// What DecodePicture produces.
//  - Kinds 8, 24, 32, 248: `image` holds the picture (kinds 8 and 24 with
//    alpha 255).
//  - Strips (kinds 1, 3): `image` is width x (frameHeight x N); frame k
//    occupies rows k * frameHeight onward.
//  - Part sets (kind 2): `image` is empty; `blocks` holds the N decoded parts,
//    then for frames 1 .. F-1 the area of part 0 under that frame; `frames`
//    holds the frame rectangles, one per frame the group bytes make (at
//    least F).
//  - Animated kinds keep their trailer bytes as stored; `records` is the
//    trailer's F animation records.
struct DecodedPicture {
    PictureHeader header;
    CBuffer image;
    int frameHeight = 0;
    std::vector<CBuffer> blocks;
    std::vector<FrameRect> frames;
    std::vector<uint8_t> trailer;
    std::vector<AnimationRecord> records;

    // Frames of an animation: N for strips, the frame rectangles of a part
    // set, 1 for a single image.
    int FrameCount() const;
};

// Every kind. On success `out` is replaced.
DecodeResult DecodePicture(std::span<const uint8_t> file, DecodedPicture& out);

// Kinds 32 and 248 only; `target` becomes a heap buffer of the picture's size
// holding it. Any other kind fails with UnknownKind and leaves `target` alone.
DecodeResult DecodeAlphaImage(std::span<const uint8_t> file, CBuffer& target);

// Kinds 8 and 24 into the existing 32-bit `target`, at (0, 0) and clipped to
// its size; the target's alpha bytes are left as they were.
DecodeResult DecodeBitmapInto(std::span<const uint8_t> file, CBuffer& target);

// A kind-8 bitmap as its indices (top-down, width x height, no padding) and
// its colour table (4 bytes per entry).
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint8_t> colourTable;
};
DecodeResult DecodeIndexed(std::span<const uint8_t> file, IndexedImage& out);

// A wipe mask: one level 0..255 per pixel of the 1280x720 screen.
struct MaskImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> levels;

    uint8_t At(int x, int y) const { return levels[static_cast<size_t>(y) * width + x]; }
};

// A mask picture. Kind 8 uses its index bytes as levels (the colour table is
// not applied); the single-image colour kinds use the mean of blue, green and
// red. A mask of another size than 1280x720 is resampled to it with the
// nearest-neighbour rule of ScaleBlit.
DecodeResult DecodeMask(std::span<const uint8_t> file, MaskImage& out);

} // namespace zav
