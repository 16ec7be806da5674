/*
 * Converts between stored picture bytes and the header and animation record structures. Reading
 * the header checks only that the fields are present; kinds, sizes and offsets are left for the
 * decoders to judge. Parsing and serializing records use the same layout, so they must change
 * together.
 */
#include "graphics/PictureFormat.h"

#include "base/ByteReader.h"

#include <algorithm>

namespace zav {

bool PictureHeader::KnownKind() const
{
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 8:
    case 24:
    case 32:
    case 248:
        return true;
    default:
        return false;
    }
}

std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> file)
{
    if (file.size() < kPictureHeaderSize)
        return std::nullopt;
    ByteReader r(file);
    PictureHeader h;
    r.Seek(10);
    h.pixelOffset = r.U32();
    h.infoSize = r.U32();
    h.width = r.I32();
    h.height = r.I32();
    r.U16(); // planes
    h.kind = r.U16();
    h.compression = r.U32();
    r.Seek(46);
    h.usedColours = r.U32();
    // The extra fields lie past the 54-byte header, so the longer minimum of 66 bytes is checked
    // before they are read.
    if (h.Animated()) {
        if (file.size() < kImageOffsetTable)
            return std::nullopt;
        r.Seek(kFrameCountOffset);
        h.frameCount = r.U16();
        h.imageCount = r.U16();
        r.Seek(kTrailerLengthOffset);
        h.trailerLength = r.U32();
    }
    return h;
}

std::optional<std::vector<AnimationRecord>> ParseAnimationRecords(std::span<const uint8_t> trailer, size_t count)
{
    ByteReader r(trailer);
    std::vector<AnimationRecord> records;
    // A record takes at least 4 bytes, so a 20-byte trailer reserves room for at most 5, whatever
    // count claims.
    records.reserve(std::min<size_t>(count, trailer.size() / 4));
    for (size_t i = 0; i < count; ++i) {
        AnimationRecord record;
        record.w0 = r.U16();
        const uint16_t n = r.U16();
        // The entry count is checked against the remaining bytes before it is used to reserve
        // memory or read.
        if (!r.Ok() || !r.Has(size_t{n} * 2))
            return std::nullopt;
        record.entries.reserve(n);
        for (uint16_t k = 0; k < n; ++k)
            record.entries.push_back(r.U16());
        records.push_back(std::move(record));
    }
    return records;
}

// A record with w0 0x0200 and entries 1 and 2 becomes 00 02 02 00 01 00 02 00.
std::vector<uint8_t> SerializeAnimationRecords(std::span<const AnimationRecord> records)
{
    std::vector<uint8_t> out;
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    for (const AnimationRecord& record : records) {
        put16(record.w0);
        put16(static_cast<uint16_t>(record.entries.size()));
        for (uint16_t e : record.entries)
            put16(e);
    }
    return out;
}

} // namespace zav
