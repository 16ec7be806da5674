// The animated kinds: frame strips (kinds 1 and 3) and part sets (kind 2).
// Their images lie at absolute offsets listed after the extended header, in
// any order; the trailer of animation records follows the offset table.
#include "graphics/PictureDecoding.h"
#include "graphics/RunLength.h"

#include "base/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace zav {

namespace {

// The N image offsets, each inside the file.
bool ReadImageOffsets(const PictureHeader& header, std::span<const uint8_t> file, std::vector<uint32_t>& offsets)
{
    ByteReader r(file);
    r.Seek(kImageOffsetTable);
    offsets.resize(header.imageCount);
    for (uint32_t& offset : offsets) {
        offset = r.U32();
        if (!r.Ok() || offset > file.size())
            return false;
    }
    return true;
}

// Zeroes (transparent black) the part of `rect` that lies inside `block`.
void ClearInside(CBuffer& block, const FrameRect& rect)
{
    const Rect area = Rect{0, 0, block.Width(), block.Height()}.Intersect(
        {rect.x, rect.y, static_cast<int>(std::clamp<int64_t>(int64_t{rect.x} + rect.width, INT32_MIN, INT32_MAX)),
         static_cast<int>(std::clamp<int64_t>(int64_t{rect.y} + rect.height, INT32_MIN, INT32_MAX))});
    for (int y = area.top; y < area.bottom; ++y)
        std::memset(block.Row32(y) + area.left, 0, static_cast<size_t>(area.Width()) * 4);
}

} // namespace

DecodeError ReadTrailer(const PictureHeader& header, std::span<const uint8_t> file, DecodedPicture& out)
{
    const uint64_t start = kImageOffsetTable + uint64_t{4} * header.imageCount;
    if (start > file.size() || file.size() - start < header.trailerLength)
        return DecodeError::BadTrailer;
    const auto trailer = file.subspan(static_cast<size_t>(start), header.trailerLength);
    auto records = ParseAnimationRecords(trailer, header.frameCount);
    if (!records)
        return DecodeError::BadTrailer;
    out.trailer.assign(trailer.begin(), trailer.end());
    out.records = std::move(*records);
    return DecodeError::None;
}

namespace {

// What both animated kinds read before their images: the image offsets,
// and the header and trailer into `result`.
DecodeError ReadOffsetsAndTrailer(const PictureHeader& header, std::span<const uint8_t> file,
                                  std::vector<uint32_t>& offsets, DecodedPicture& result)
{
    if (!ReadImageOffsets(header, file, offsets))
        return DecodeError::BadOffset;
    result.header = header;
    return ReadTrailer(header, file, result);
}

} // namespace

DecodeError DecodeStrip(const PictureHeader& header, std::span<const uint8_t> file, DecodedPicture& out)
{
    const int64_t width = header.width;
    const int64_t frameRows = header.Rows();
    const int64_t frames = header.imageCount;
    if (width <= 0 || frameRows <= 0 || frames == 0 || width > kMaxBufferSide || frameRows * frames > kMaxBufferSide)
        return DecodeError::BadSize;
    std::vector<uint32_t> offsets;
    DecodedPicture result;
    if (const DecodeError e = ReadOffsetsAndTrailer(header, file, offsets, result); e != DecodeError::None)
        return e;
    const bool rawFirst = header.kind == static_cast<uint16_t>(PictureKind::StripRawFirst);
    const uint64_t frameBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(frameRows) * 3;
    for (int64_t k = 0; k < frames; ++k) {
        const uint64_t available = file.size() - offsets[k];
        if ((k == 0 && rawFirst) ? available < frameBytes : !RunsCanFill(frameBytes, available))
            return DecodeError::BadStream;
    }
    if (const DecodeError e = CreateChecked(result.image, width, frameRows * frames); e != DecodeError::None)
        return e;
    const size_t framePixels = static_cast<size_t>(width * frameRows);
    for (int64_t k = 0; k < frames; ++k) {
        uint8_t* target = result.image.Row(static_cast<int>(k * frameRows));
        if (k == 0 && rawFirst) {
            const uint8_t* raw = file.data() + offsets[0];
            for (size_t i = 0; i < framePixels; ++i, raw += 3, target += 4) {
                target[0] = raw[0];
                target[1] = raw[1];
                target[2] = raw[2];
                target[3] = 255;
            }
        } else if (!DecodeByteRuns(file.subspan(offsets[k]), {target, framePixels * 4})) {
            return DecodeError::BadStream;
        }
    }
    result.frameHeight = static_cast<int>(frameRows);
    out = std::move(result);
    return DecodeError::None;
}

namespace {

struct Part {
    FrameRect rect;
    uint8_t group = 0;
    uint32_t streamOffset = 0;
};

// Every part record checked before anything is allocated.
DecodeError ReadParts(std::span<const uint8_t> file, const std::vector<uint32_t>& offsets, std::vector<Part>& parts)
{
    for (uint32_t offset : offsets) {
        ByteReader r(file);
        r.Seek(offset);
        Part part;
        part.rect = {r.I32(), r.I32(), r.I32(), r.I32()};
        part.group = r.U8();
        if (!r.Ok())
            return DecodeError::BadOffset;
        const int64_t w = part.rect.width;
        const int64_t h = part.rect.height;
        if (w < 0 || h < 0 || w > kMaxBufferSide || h > kMaxBufferSide)
            return DecodeError::BadSize;
        // A part may lie partly outside the base picture, but never further
        // off than a picture can be large: its edges then fit an int.
        const int64_t x = part.rect.x;
        const int64_t y = part.rect.y;
        if (x < -kMaxBufferSide || x > kMaxBufferSide || y < -kMaxBufferSide || y > kMaxBufferSide)
            return DecodeError::BadSize;
        part.streamOffset = offset + static_cast<uint32_t>(kPartRecordSize);
        if (!RunsCanFill(static_cast<uint64_t>(w * h) * 3, file.size() - part.streamOffset))
            return DecodeError::BadStream;
        parts.push_back(part);
    }
    return DecodeError::None;
}

// A block of w x h pixels; an empty part gives an empty block.
DecodeError CreateBlock(CBuffer& block, int64_t w, int64_t h)
{
    if (w <= 0 || h <= 0)
        return DecodeError::None;
    return CreateChecked(block, w, h);
}

// Each change of group byte starts the next frame; a frame's rectangle is
// that of the last part of its run. At least `frameCount` frames (and one).
std::vector<FrameRect> GroupFrames(const std::vector<Part>& parts, size_t frameCount)
{
    std::vector<FrameRect> frames(std::max<size_t>(frameCount, 1));
    size_t frame = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0 && parts[i].group != parts[i - 1].group)
            ++frame;
        if (frame >= frames.size())
            frames.resize(frame + 1);
        frames[frame] = parts[i].rect;
    }
    return frames;
}

// The parts named by `record` get the areas of frames 1 .. F-1 (all but
// frame 3) cleared, each clipped to the part; names past the blocks are
// skipped.
void ClearFrameAreas(DecodedPicture& picture, const AnimationRecord& record, size_t frameCount)
{
    for (size_t f = 1; f < frameCount; ++f) {
        if (f == 3)
            continue;
        for (uint16_t entry : record.entries)
            if (entry < picture.blocks.size() && !picture.blocks[entry].IsEmpty())
                ClearInside(picture.blocks[entry], picture.frames[f]);
    }
}

} // namespace

DecodeError DecodePartSet(const PictureHeader& header, std::span<const uint8_t> file, DecodedPicture& out)
{
    if (header.imageCount == 0)
        return DecodeError::BadSize;
    std::vector<uint32_t> offsets;
    DecodedPicture result;
    if (const DecodeError e = ReadOffsetsAndTrailer(header, file, offsets, result); e != DecodeError::None)
        return e;
    std::vector<Part> parts;
    if (const DecodeError e = ReadParts(file, offsets, parts); e != DecodeError::None)
        return e;

    const size_t frameCount = header.frameCount;
    result.frames = GroupFrames(parts, frameCount);

    result.blocks.resize(parts.size() + (frameCount > 0 ? frameCount - 1 : 0));
    for (size_t i = 0; i < parts.size(); ++i) {
        CBuffer& block = result.blocks[i];
        if (const DecodeError e = CreateBlock(block, parts[i].rect.width, parts[i].rect.height);
            e != DecodeError::None)
            return e;
        if (block.IsEmpty())
            continue;
        const std::span<uint8_t> target(block.Pixels(), block.ImageSize());
        if (!DecodeByteRuns(file.subspan(parts[i].streamOffset), target))
            return DecodeError::BadStream;
    }
    // Frames 1 .. F-1 also get the area of part 0 under them. Part 0 is read
    // with its own size; what lies outside it stays transparent.
    for (size_t f = 1; f < frameCount; ++f) {
        const FrameRect& rect = result.frames[f];
        CBuffer& block = result.blocks[parts.size() + f - 1];
        if (const DecodeError e = CreateBlock(block, rect.width, rect.height); e != DecodeError::None)
            return e;
        CopyRect(block, 0, 0, rect.width, rect.height, result.blocks[0], rect.x, rect.y);
    }
    if (!result.records.empty())
        ClearFrameAreas(result, result.records[0], frameCount);
    out = std::move(result);
    return DecodeError::None;
}

} // namespace zav
