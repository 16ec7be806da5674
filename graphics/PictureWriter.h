// Writers of picture files for the tools and tests: each returns the whole
// file. They write what the decoders read (graphics/PictureDecoder.h), so a
// decode of a written file gives the picture back wherever the format can
// hold it: kinds 8 and 248 need at most 256 colours, kinds 8 and 24 and
// frame 0 of kind 1 drop alpha, and byte runs store fully transparent pixels
// as transparent black.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/PictureFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zav {

// Kind 24 (.bmp, or .abm kind 24): rows bottom-up, alpha dropped.
std::vector<uint8_t> WriteBitmap24(const CBuffer& image);

// Kind 8 with a colour table of the picture's colours; nullopt when it has
// more than 256 (alpha is dropped).
std::optional<std::vector<uint8_t>> WriteBitmap8(const CBuffer& image);

// Kind 8 from indices (top-down, width x height) and a colour table of up to
// 256 entries of 4 bytes.
std::vector<uint8_t> WriteIndexedBitmap(int width, int height, std::span<const uint8_t> indices,
                                        std::span<const uint8_t> colourTable);

// Kind 32: one byte-run stream.
std::vector<uint8_t> WriteAlphaImage(const CBuffer& image);

// Kind 248: index runs through a table of the picture's colours; nullopt
// when the visible pixels have more than 256 colours. Fully transparent
// pixels take the colour of entry 0.
std::optional<std::vector<uint8_t>> WritePalettizedAlphaImage(const CBuffer& image);

// Kinds 1 and 3: `strip` holds `frames` equal frames stacked top to bottom;
// the trailer holds `records` (their count is the header's F).
std::vector<uint8_t> WriteStrip(PictureKind kind, const CBuffer& strip, int frames,
                                std::span<const AnimationRecord> records);

// One part of a kind-2 part set: where it lies, its group byte, its pixels.
struct PartImage {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t group = 0;
    const CBuffer* pixels = nullptr;
};

// Kind 2: the frame count F is the number of records.
std::vector<uint8_t> WritePartSet(std::span<const PartImage> parts, std::span<const AnimationRecord> records,
                                  int32_t width, int32_t height);

// A wipe mask: kind 8 whose indices are the levels, with a grey colour table
// so that viewers show it as it works.
std::vector<uint8_t> WriteMask(int width, int height, std::span<const uint8_t> levels);

// A .cmp file: the whole picture file Huffman-compressed.
std::vector<uint8_t> CompressPicture(std::span<const uint8_t> file);

} // namespace zav
