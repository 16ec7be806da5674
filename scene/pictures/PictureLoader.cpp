/*
 * Turns a picture name into a filled Picture record: look up the file, decode it, check that the
 * record can hold it, then move it into place. ReadPicture does the lookup and shows the messages,
 * while PictureFromFile decodes silently and reports failure as nullopt. Everything is built in a
 * fresh record, so a failure at any stage costs the caller nothing. InstallPicture cannot fail and
 * resets the display state that belonged to the old picture.
 */
#include "scene/pictures/PictureLoader.h"

#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"
#include "base/ByteReader.h"
#include "base/Cp932.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace zav::scene {

namespace {

// Width and height are stored as int16_t; 32768 would no longer fit.
constexpr int kMaxSide = std::numeric_limits<int16_t>::max();

// The longest name a candidate may have: the record keeps 31 bytes.
bool FitsNameField(std::string_view name)
{
    // A name without a period still gets a four-byte extension: 27 bytes make 31 and fit, 28 do
    // not.
    const size_t extension = name.find('.') == std::string_view::npos ? 4 : 0;
    return name.size() + extension <= kPictureNameMax;
}

// Keeps the file's record order, which matters because GroupsFit treats the first record
// specially.
std::vector<AnimationGroup> GroupsOf(const DecodedPicture& decoded)
{
    std::vector<AnimationGroup> groups;
    groups.reserve(decoded.records.size());
    for (const AnimationRecord& record : decoded.records)
        groups.push_back({record.w0, record.entries});
    return groups;
}

// Every frame number of the groups names a frame of the picture. In a part
// set the first record lists part numbers instead.
bool GroupsFit(const std::vector<AnimationGroup>& groups, size_t frames, size_t firstRecordLimit)
{
    for (size_t g = 0; g < groups.size(); ++g) {
        // With 10 parts and 3 frames, record 0 may hold 0-9 and later records 0-2. Strips pass the
        // same limit twice, so the distinction vanishes for them.
        const size_t limit = g == 0 ? firstRecordLimit : frames;
        for (const uint16_t frame : groups[g].frames) {
            if (frame >= limit)
                return false;
        }
    }
    return true;
}

struct PartPlace {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t group = 0;
};

// Where each part of a part set lies and its group byte; the decoder has
// already checked every offset, so a failed read here means a damaged file.
bool ReadPartPlaces(std::span<const uint8_t> file, size_t count, std::vector<PartPlace>& places)
{
    ByteReader offsets(file);
    if (!offsets.Seek(kImageOffsetTable))
        return false;
    // One 32-bit offset per part is read from the table, and each leads to that part's own header
    // through a second reader, so the table position is not disturbed.
    places.resize(count);
    for (PartPlace& place : places) {
        ByteReader part(file);
        part.Seek(offsets.U32());
        place.x = part.I32();
        place.y = part.I32();
        // The eight bytes between the position and the group byte are not used here.
        part.Skip(8);
        place.group = part.U8();
        if (!part.Ok())
            return false;
    }
    return offsets.Ok();
}

// The frames of a part set: frame 0 is part 0 (the base picture) at its
// place; every other frame is the last part of its run of group bytes, at
// the frame's rectangle.
bool MakePartFrames(std::span<const uint8_t> file, DecodedPicture& decoded, Picture& out)
{
    const size_t partCount = decoded.header.imageCount;
    std::vector<PartPlace> places;
    if (!ReadPartPlaces(file, partCount, places) || partCount > decoded.blocks.size())
        return false;
    out.parts.assign(decoded.frames.size(), PartFrame{});
    size_t frame = 0;
    for (size_t i = 0; i < partCount; ++i) {
        // Only neighbours are compared, so group bytes 0,0,1,1,2 form frames 0, 1 and 2, while
        // 1,2,1 would also form three frames.
        if (i > 0 && places[i].group != places[i - 1].group)
            ++frame;
        // More runs than frame rectangles means the file contradicts itself. With fewer runs, the
        // remaining frames keep their default entry.
        if (frame >= out.parts.size())
            return false;
        const FrameRect& r = decoded.frames[frame];
        // Later parts of a run overwrite earlier ones: for 0,0,1,1,2 the frames end up with blocks
        // 1, 3 and 4.
        out.parts[frame] = {Rect::FromSize(r.x, r.y, r.width, r.height), i};
    }
    const CBuffer& base = decoded.blocks[0];
    // Replaces what the loop stored for frame 0, so block 0 is used there even when its run has
    // several parts. The size comes from the decoded block, not from the frame rectangle.
    out.parts[0] = {Rect::FromSize(places[0].x, places[0].y, base.Width(), base.Height()), 0};
    out.frameImages = std::move(decoded.blocks);
    return true;
}

// The decoded file as a record; false for a picture the record cannot hold.
bool FromDecoded(std::span<const uint8_t> file, DecodedPicture& decoded, const PictureLoadOptions& options,
                 Picture& out)
{
    const PictureHeader& header = decoded.header;
    // The checks use 64 bits so that an oversized value is rejected before the casts below can cut
    // it down.
    const int64_t width = header.width;
    const bool strip = header.kind == static_cast<uint16_t>(PictureKind::StripRawFirst) ||
                       header.kind == static_cast<uint16_t>(PictureKind::Strip);
    // A strip records the height of one frame although its pixels hold all frames stacked.
    const int64_t height = strip ? decoded.frameHeight : header.Rows();
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide)
        return false;
    out.width = static_cast<int16_t>(width);
    out.height = static_cast<int16_t>(height);
    // From here on a false return leaves `out` partly filled, so the caller must discard it.
    out.pixels = std::move(decoded.image);

    switch (static_cast<PictureKind>(header.kind)) {
    case PictureKind::Palettized:
    {
        if (options.convertPaletted) {
            out.format = PictureFormat::TrueColour;
            return true;
        }
        // The first decoding produced 32-bit pixels only for the record, so the file is decoded
        // again for its palette and indexes.
        IndexedImage indexed;
        if (!DecodeIndexed(file, indexed))
            return false;
        out.format = PictureFormat::Paletted;
        out.palette = std::move(indexed.colourTable);
        out.indexPlane = std::move(indexed.indices);
        return true;
    }
    case PictureKind::TrueColour:
        out.format = PictureFormat::TrueColour;
        return true;
    case PictureKind::Alpha:
    case PictureKind::PalettizedAlpha:
        out.format = PictureFormat::Alpha;
        return true;
    case PictureKind::StripRawFirst:
    case PictureKind::Strip:
        // The cast relies on the strip kinds having the same numbers in both enums.
        out.format = static_cast<PictureFormat>(header.kind);
        out.frameCount = header.imageCount;
        out.groups = GroupsOf(decoded);
        return GroupsFit(out.groups, out.frameCount, out.frameCount);
    case PictureKind::PartSet:
        out.format = PictureFormat::PartSet;
        out.frameCount = static_cast<uint16_t>(decoded.frames.size());
        out.groups = GroupsOf(decoded);
        // The size is tested on the uncut count: 65536 frames would have become a frameCount of 0
        // above. The first record is limited by the part count, since it lists parts.
        return decoded.frames.size() <= UINT16_MAX && GroupsFit(out.groups, out.frameCount, header.imageCount) &&
               MakePartFrames(file, decoded, out);
    }
    // Reached by a kind the switch does not list, which is refused like a damaged file.
    return false;
}

// Fills only the index plane and size; pixels and palette stay empty, so a mask cannot be drawn
// like an ordinary picture.
bool MaskFromFile(std::span<const uint8_t> file, Picture& out)
{
    MaskImage mask;
    if (!DecodeMask(file, mask))
        return false;
    out.format = PictureFormat::Paletted;
    out.width = static_cast<int16_t>(mask.width);
    out.height = static_cast<int16_t>(mask.height);
    out.indexPlane = std::move(mask.levels);
    return true;
}

} // namespace

std::optional<Picture> PictureFromFile(std::span<const uint8_t> file, const PictureLoadOptions& options)
{
    // The size limit comes before either decoder sees the data.
    if (file.size() > kMaxExpandedPicture)
        return std::nullopt;
    Picture picture;
    if (options.purpose == PicturePurpose::Mask) {
        if (!MaskFromFile(file, picture))
            return std::nullopt;
        return picture;
    }
    DecodedPicture decoded;
    if (!DecodePicture(file, decoded) || !FromDecoded(file, decoded, options, picture))
        return std::nullopt;
    return picture;
}

std::optional<Picture> PictureLoader::ReadPicture(std::string_view name, const PictureLoadOptions& options)
{
    PictureFile file;
    // An overlong name skips the lookup, leaving `file` with its default status for the switch
    // below.
    if (FitsNameField(name))
        file = FindPictureFile(m_files, name);
    switch (file.status) {
    case PictureLookup::Found:
        break;
    case PictureLookup::NotFound:
        m_sink.Show(kOpenErrorCaption, std::string(kBadPictureText) + cp932::ToUtf8(name));
        return std::nullopt;
    case PictureLookup::Unreadable:
        m_sink.Show(kReadErrorCaption, std::string(kBadPictureText) + file.path);
        return std::nullopt;
    case PictureLookup::Damaged:
        m_sink.Show(kDecodeErrorCaption, std::string(kDamagedPictureText) + cp932::ToUtf8(file.candidate));
        return std::nullopt;
    }

    // A file that was found can still fail here, and then shows the same message as one the lookup
    // called damaged.
    std::optional<Picture> loaded = PictureFromFile(file.bytes, options);
    if (!loaded) {
        m_sink.Show(kDecodeErrorCaption, std::string(kDamagedPictureText) + cp932::ToUtf8(file.candidate));
        return std::nullopt;
    }
    // The name comes from the lookup, so it carries the extension that matched, not just what the
    // caller asked for.
    loaded->name = std::move(file.candidate);
    return loaded;
}

void PictureLoader::InstallPicture(Picture& picture, Picture&& loaded, const PictureLoadOptions& options)
{
    picture.width = loaded.width;
    picture.height = loaded.height;
    picture.format = loaded.format;
    picture.pixels = std::move(loaded.pixels);
    picture.palette = std::move(loaded.palette);
    picture.indexPlane = std::move(loaded.indexPlane);
    picture.name = std::move(loaded.name);
    picture.groups = std::move(loaded.groups);
    picture.frameCount = loaded.frameCount;
    // The old indexes may lie outside the new groups, so playback restarts at the first frame.
    picture.currentGroup = 0;
    picture.currentFrame = 0;
    picture.frameTicks = 0;
    picture.parts = std::move(loaded.parts);
    picture.frameImages = std::move(loaded.frameImages);

    // A cell left from a picture with more cells would point below the new one; callers that want
    // several cells set them after installing.
    picture.lastCell = 0;
    picture.cell = 0;
    picture.drawMode = 0;
    picture.background = false;
    picture.sprite = false;

    // Must follow the moves above, because the filter works on the pixels and frame images now
    // held by `picture`.
    if (options.isSprite && options.colourFilter != 0)
        ApplyColourFilter(picture, options.colourFilter);
}

bool PictureLoader::LoadPicture(Picture& picture, std::string_view name, const PictureLoadOptions& options)
{
    std::optional<Picture> loaded = ReadPicture(name, options);
    if (!loaded)
        return false;
    InstallPicture(picture, std::move(*loaded), options);
    return true;
}

} // namespace zav::scene
