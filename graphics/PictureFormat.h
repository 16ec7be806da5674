// The byte layout shared by every picture file (.bmp, .abm, and what a .cmp
// or .msk holds): the 54-byte bitmap file header, whose bit-count field the
// engine's own kinds use as a kind code, and the extended header and
// animation trailer of the animated kinds. All integers little-endian.
//
//   0   "BM"                     10  pixel-data offset (u32)
//   14  info-header size (u32)   18  width (i32)      22  height (i32)
//   28  kind / bit count (u16)   30  compression (u32, plain bitmaps only)
//   46  used colours (u32, plain bitmaps with an info header of 40 or more)
//   54  colour table, 256 x {blue, green, red, reserved} (kinds 8 and 248)
// Kinds 1, 2, 3 instead hold at 56 the frame count F (u16), at 58 the image
// count N (u16), at 62 the trailer length (u32), at 66 N absolute image
// offsets (u32) and right after them the trailer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zav {

enum class PictureKind : uint16_t {
    StripRawFirst = 1,     // frame strip, frame 0 raw blue-green-red
    PartSet = 2,           // separately placed parts grouped into frames
    Strip = 3,             // frame strip, every frame a byte run-length stream
    Palettized = 8,        // bitmap, one index byte per pixel
    TrueColour = 24,       // bitmap, blue, green, red per pixel
    Alpha = 32,            // one byte run-length stream with alpha
    PalettizedAlpha = 248, // one index run-length stream with alpha
};

inline constexpr size_t kPictureHeaderSize = 54;
inline constexpr size_t kInfoHeaderSize = 40;
inline constexpr size_t kColourTableOffset = 54;
inline constexpr size_t kColourTableEntries = 256;
inline constexpr size_t kColourTableSize = kColourTableEntries * 4;
inline constexpr size_t kFrameCountOffset = 56;
inline constexpr size_t kImageCountOffset = 58;
inline constexpr size_t kTrailerLengthOffset = 62;
inline constexpr size_t kImageOffsetTable = 66;
// A part record of kind 2: x, y, width, height (i32 each) and the group byte.
inline constexpr size_t kPartRecordSize = 17;
inline constexpr uint32_t kCompressionNone = 0;

struct PictureHeader {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0; // plain kinds: positive = bottom-up
    uint16_t kind = 0;
    uint32_t compression = 0;
    uint32_t usedColours = 0;
    // Kinds 1, 2, 3 only.
    uint16_t frameCount = 0;
    uint16_t imageCount = 0;
    uint32_t trailerLength = 0;

    int64_t Rows() const { return height < 0 ? -int64_t{height} : height; }
    bool BottomUp() const { return height > 0; }
    bool Animated() const { return kind == 1 || kind == 2 || kind == 3; }
    bool KnownKind() const;
};

// The header of a picture file; nullopt when the file is shorter than the
// 54-byte header (66 bytes for the animated kinds).
std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> file);

// One animation record of the trailer: a word whose high byte is the mode
// (2: driven by voice playback), then its entries (frame or part numbers).
struct AnimationRecord {
    uint16_t w0 = 0;
    std::vector<uint16_t> entries;

    int Mode() const { return w0 >> 8; }
};

// The first `count` records of a trailer; nullopt when they do not fit in it.
std::optional<std::vector<AnimationRecord>> ParseAnimationRecords(std::span<const uint8_t> trailer, size_t count);

// The trailer bytes of `records`, as stored.
std::vector<uint8_t> SerializeAnimationRecords(std::span<const AnimationRecord> records);

} // namespace zav
