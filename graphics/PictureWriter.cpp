/*
 * Builds complete picture files in memory from pixel buffers, indices or mask levels. Each bitmap,
 * alpha, strip or part set writer starts a FileBuilder with the header, appends its tables and
 * pixel data, and ends with Finish, which fills in the file size. Offsets not yet known are
 * written as zeros and patched once the data before them is in place. The palettized writers first
 * collect the colours, and they give up when the table overflows.
 */
#include "graphics/PictureWriter.h"

#include "graphics/RunLength.h"
#include "base/Huffman.h"

#include <algorithm>
#include <unordered_map>

namespace zav {

namespace {

// Grows a file byte by byte in little-endian order. Header must come first, because Finish patches
// the size at byte 2, and a builder is spent after Finish has moved its bytes out.
class FileBuilder {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Append(std::span<const uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    // Overwrites four bytes that were already appended; it never extends the file.
    void PatchU32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    size_t Size() const { return bytes.size(); }

    // The 54-byte header; the file size is patched in by Finish.
    void Header(uint16_t kind, int32_t width, int32_t height, uint32_t pixelOffset, uint32_t usedColours = 0)
    {
        U8('B');
        U8('M');
        U32(0); // file size
        U32(0); // reserved
        U32(pixelOffset);
        U32(kInfoHeaderSize);
        I32(width);
        I32(height);
        U16(1); // planes
        U16(kind);
        U32(kCompressionNone);
        U32(0); // image size
        U32(0); // horizontal resolution
        U32(0); // vertical resolution
        U32(usedColours);
        U32(0); // important colours
    }

    std::vector<uint8_t> Finish()
    {
        PatchU32(2, static_cast<uint32_t>(bytes.size()));
        return std::move(bytes);
    }

    std::vector<uint8_t> bytes;
};

// Gives the encoders one flat list of pixels, top row first, with no mark where a row ends. The
// rows asked for must lie inside the image.
std::vector<uint32_t> PixelsOf(const CBuffer& image, int firstRow, int rows)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(image.Width()) * rows);
    for (int y = firstRow; y < firstRow + rows; ++y)
        pixels.insert(pixels.end(), image.Row32(y), image.Row32(y) + image.Width());
    return pixels;
}

// The picture's colours (blue, green, red) as a table with an index per
// pixel; nullopt past 256 colours. Pixels `skip` returns true for take no
// part; their index is 0, and entry 0 is `first` when given.
struct Palette {
    // Four bytes per entry: blue, green, red and a zero.
    std::vector<uint8_t> table;
    // One byte per pixel in row order, skipped pixels included, so a position here matches the
    // pixel's position in the image.
    std::vector<uint8_t> indices;
};
// Colours are numbered in the order they are first met, with the alpha byte masked off, so pixels
// that differ only in alpha share an entry.
template <typename Skip>
std::optional<Palette> BuildPalette(const CBuffer& image, Skip skip, std::optional<uint32_t> first)
{
    Palette palette;
    std::unordered_map<uint32_t, uint8_t> index;
    auto add = [&](uint32_t colour) -> std::optional<uint8_t> {
        // The index offered is the number of colours known before the insertion, so the first gets
        // 0 and the 256th gets 255. A 257th would wrap to 0 in the byte, but the size check below
        // rejects it before that index is used.
        const auto [it, added] = index.try_emplace(colour, static_cast<uint8_t>(index.size()));
        if (added) {
            if (index.size() > kColourTableEntries)
                return std::nullopt;
            for (int c = 0; c < 3; ++c)
                palette.table.push_back(static_cast<uint8_t>(colour >> (8 * c)));
            palette.table.push_back(0);
        }
        return it->second;
    };
    // This has to run before the pixels are scanned, or the first pixel not skipped would claim
    // entry 0.
    if (first)
        add(*first & 0xFFFFFF);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const uint32_t p = image.At(x, y);
            if (skip(p)) {
                palette.indices.push_back(0);
                continue;
            }
            const auto i = add(p & 0xFFFFFF);
            if (!i)
                return std::nullopt;
            palette.indices.push_back(*i);
        }
    }
    // The table is stored at full length: 3 colours use 12 bytes and the other 1012 are zeros.
    palette.table.resize(kColourTableSize, 0);
    return palette;
}

} // namespace

std::vector<uint8_t> WriteBitmap24(const CBuffer& image)
{
    FileBuilder f;
    f.Header(24, image.Width(), image.Height(), kPictureHeaderSize);
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and is stored in 16.
    const size_t stride = (static_cast<size_t>(image.Width()) * 3 + 3) & ~size_t{3};
    // The positive height in the header means bottom-up, so the last row goes first.
    for (int y = image.Height() - 1; y >= 0; --y) {
        const uint8_t* p = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, p += 4) {
            f.U8(p[0]);
            f.U8(p[1]);
            f.U8(p[2]);
        }
        for (size_t pad = static_cast<size_t>(image.Width()) * 3; pad < stride; ++pad)
            f.U8(0);
    }
    return f.Finish();
}

// The indices must hold at least width x height bytes, as each row is cut out of them by position.
// A colour table that is too short is filled with zeros, and one that is too long is cut at 256
// entries.
std::vector<uint8_t> WriteIndexedBitmap(int width, int height, std::span<const uint8_t> indices,
                                        std::span<const uint8_t> colourTable)
{
    FileBuilder f;
    f.Header(8, width, height, kPictureHeaderSize + kColourTableSize);
    std::vector<uint8_t> table(colourTable.begin(), colourTable.begin() + std::min(colourTable.size(), kColourTableSize));
    table.resize(kColourTableSize, 0);
    f.Append(table);
    const size_t w = static_cast<size_t>(width);
    const size_t stride = (w + 3) & ~size_t{3};
    for (int y = height - 1; y >= 0; --y) {
        f.Append(indices.subspan(static_cast<size_t>(y) * w, w));
        for (size_t pad = w; pad < stride; ++pad)
            f.U8(0);
    }
    return f.Finish();
}

std::optional<std::vector<uint8_t>> WriteBitmap8(const CBuffer& image)
{
    // No pixel is skipped, so the colours of fully transparent pixels count towards the limit too.
    const auto palette = BuildPalette(image, [](uint32_t) { return false; }, std::nullopt);
    if (!palette)
        return std::nullopt;
    return WriteIndexedBitmap(image.Width(), image.Height(), palette->indices, palette->table);
}

std::vector<uint8_t> WriteAlphaImage(const CBuffer& image)
{
    FileBuilder f;
    // The height is negated to mark the rows as top-down, the order in which PixelsOf lists them.
    f.Header(32, image.Width(), -image.Height(), kPictureHeaderSize);
    f.Append(EncodeByteRuns(PixelsOf(image, 0, image.Height())));
    return f.Finish();
}

std::optional<std::vector<uint8_t>> WritePalettizedAlphaImage(const CBuffer& image)
{
    // Transparent pixels decode with entry 0's colour: make it that of the
    // first transparent pixel (usually black).
    std::optional<uint32_t> transparent;
    for (int y = 0; y < image.Height() && !transparent; ++y)
        for (int x = 0; x < image.Width() && !transparent; ++x)
            if ((image.At(x, y) >> 24) == 0)
                transparent = image.At(x, y);
    // Passing the transparent colour as the first entry ties it to index 0, the index that skipped
    // pixels get. If transparent pixels carry different colours, only the first one's is kept.
    const auto palette = BuildPalette(image, [](uint32_t p) { return (p >> 24) == 0; }, transparent);
    if (!palette)
        return std::nullopt;
    // Holds one alpha per index in the same row order, because the encoder takes the two lists
    // side by side.
    std::vector<uint8_t> alphas;
    alphas.reserve(palette->indices.size());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            alphas.push_back(static_cast<uint8_t>(image.At(x, y) >> 24));
    FileBuilder f;
    f.Header(248, image.Width(), -image.Height(), kPictureHeaderSize + kColourTableSize);
    f.Append(palette->table);
    f.Append(EncodeIndexRuns(palette->indices, alphas));
    return f.Finish();
}

// Frames are cut by whole-number division, so a strip of 100 rows in 3 frames gives 33 rows each
// and leaves the last row out. With no frames the file holds just the header, the extended fields
// and the trailer.
std::vector<uint8_t> WriteStrip(PictureKind kind, const CBuffer& strip, int frames,
                                std::span<const AnimationRecord> records)
{
    const int frameRows = frames > 0 ? strip.Height() / frames : 0;
    const std::vector<uint8_t> trailer = SerializeAnimationRecords(records);
    FileBuilder f;
    f.Header(static_cast<uint16_t>(kind), strip.Width(), -frameRows, 0);
    // These fields fill bytes 54 to 65, with F at 56, N at 58 and the trailer length at 62, so the
    // offset table starts at 66.
    f.U16(0);
    f.U16(static_cast<uint16_t>(records.size()));
    f.U16(static_cast<uint16_t>(frames));
    f.U16(0);
    f.U32(static_cast<uint32_t>(trailer.size()));
    const size_t table = f.Size();
    // Reserves the offset table so that the trailer directly follows it: with 3 frames the table
    // covers bytes 66 to 77 and the trailer starts at 78.
    for (int k = 0; k < frames; ++k)
        f.U32(0);
    f.Append(trailer);
    for (int k = 0; k < frames; ++k) {
        // The current size is the absolute offset of the frame about to be appended, so the patch
        // must come before its data.
        f.PatchU32(table + 4 * static_cast<size_t>(k), static_cast<uint32_t>(f.Size()));
        // The raw frame stores three bytes per pixel without row padding, unlike the rows of a
        // plain bitmap.
        if (k == 0 && kind == PictureKind::StripRawFirst) {
            for (int y = 0; y < frameRows; ++y) {
                const uint8_t* p = strip.Row(y);
                for (int x = 0; x < strip.Width(); ++x, p += 4) {
                    f.U8(p[0]);
                    f.U8(p[1]);
                    f.U8(p[2]);
                }
            }
        } else {
            f.Append(EncodeByteRuns(PixelsOf(strip, k * frameRows, frameRows)));
        }
    }
    return f.Finish();
}

// Follows the same layout as WriteStrip, but each offset leads to a 17-byte part record (four
// 32-bit values and the group byte) with the run-length stream right behind it. Each part's pixels
// pointer must be set, since it is dereferenced without a check.
std::vector<uint8_t> WritePartSet(std::span<const PartImage> parts, std::span<const AnimationRecord> records,
                                  int32_t width, int32_t height)
{
    const std::vector<uint8_t> trailer = SerializeAnimationRecords(records);
    FileBuilder f;
    f.Header(static_cast<uint16_t>(PictureKind::PartSet), width, -height, 0);
    f.U16(0);
    f.U16(static_cast<uint16_t>(records.size()));
    f.U16(static_cast<uint16_t>(parts.size()));
    f.U16(0);
    f.U32(static_cast<uint32_t>(trailer.size()));
    const size_t table = f.Size();
    for (size_t i = 0; i < parts.size(); ++i)
        f.U32(0);
    f.Append(trailer);
    for (size_t i = 0; i < parts.size(); ++i) {
        f.PatchU32(table + 4 * i, static_cast<uint32_t>(f.Size()));
        const CBuffer& pixels = *parts[i].pixels;
        f.I32(parts[i].x);
        f.I32(parts[i].y);
        f.I32(pixels.Width());
        f.I32(pixels.Height());
        f.U8(parts[i].group);
        f.Append(EncodeByteRuns(PixelsOf(pixels, 0, pixels.Height())));
    }
    return f.Finish();
}

// Entry i gets i as blue, green and red, so level 128 shows as mid grey. The levels must hold
// width x height bytes.
std::vector<uint8_t> WriteMask(int width, int height, std::span<const uint8_t> levels)
{
    std::vector<uint8_t> grey(kColourTableSize);
    for (size_t i = 0; i < kColourTableEntries; ++i)
        grey[4 * i] = grey[4 * i + 1] = grey[4 * i + 2] = static_cast<uint8_t>(i);
    return WriteIndexedBitmap(width, height, levels, grey);
}

// ExpandCmp in the picture file lookup is the reverse step.
std::vector<uint8_t> CompressPicture(std::span<const uint8_t> file)
{
    return huffman::Encode(file);
}

} // namespace zav
