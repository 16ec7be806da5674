/*
 * Converts PNG pictures into the engine's picture files, turns those back into PNG, and prints
 * what a picture file holds. Convert checks the wanted kind against the output's extension,
 * decodes the PNG, builds the file and compresses it last when the name ends in .cmp; Export and
 * Info expand such a file first and then decode it. ReadInput, PictureBytes and WriteOutput print
 * their own failure message, so the commands just pass on the exit code. The verbose flag is
 * shared by the whole file and has to be set before a conversion to affect its notes.
 */
#include "ImageCommands.h"


#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"
#include "graphics/PictureWriter.h"
#include "graphics/PngFile.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace zav::img {

namespace {

// Returns the failure code so that a command can end with `return Fail(...)`. Functions that
// return an optional ignore the code and hand back an empty value.
int Fail(const std::string& why)
{
    std::fprintf(stderr, "zav-img: %s\n", why.c_str());
    return kExitFailure;
}

bool g_verbose = false;

// What a conversion changed on the way, said only when asked (-v).
void Note(const std::string& what)
{
    if (g_verbose)
        std::fprintf(stderr, "zav-img: note: %s\n", what.c_str());
}

std::string Extension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "art.v2/tree" has no extension. The
    // result keeps its dot and is in lower case: "A.BMP" gives ".bmp", and the comparisons
    // elsewhere need just one spelling.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

const char* KindName(uint16_t kind)
{
    for (const PictureKindName& known : kPictureKindNames)
        if (known.number == kind)
            return known.description;
    return "unknown";
}

// Alpha is the top byte of a pixel. The row range lets WriteKind look at a single frame of a strip
// instead of the whole picture.
bool AnyAlphaBelow255(const CBuffer& image, int firstRow, int rows)
{
    for (int y = firstRow; y < firstRow + rows; ++y)
        for (int x = 0; x < image.Width(); ++x)
            if ((image.At(x, y) >> 24) != 255)
                return true;
    return false;
}

// Finds pixels that are invisible yet carry a colour, such as 0x00FF0000. WriteKind uses it to
// tell the user that this hidden colour will not survive.
bool AnyColouredTransparent(const CBuffer& image)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if ((image.At(x, y) >> 24) == 0 && (image.At(x, y) & 0xFFFFFF) != 0)
                return true;
    return false;
}

// Gives one byte per pixel, row by row from the top. A grey pixel keeps its exact value, and
// others round down: 10, 20 and 31 give 61 / 3 = 20. `coloured` is reset here and ends up true if
// at least one pixel was not grey.
std::vector<uint8_t> MeanLevels(const CBuffer& image, bool& coloured)
{
    std::vector<uint8_t> levels;
    coloured = false;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const uint32_t p = image.At(x, y);
            const int b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
            coloured = coloured || b != g || g != r;
            levels.push_back(static_cast<uint8_t>((b + g + r) / 3));
        }
    return levels;
}

// Convert asks this before it reads the input, and an unknown or empty extension allows no kind.
// WriteKind has its own switch over the kinds, so a new one must be entered in both.
bool KindAllowed(const std::string& ext, int kind)
{
    if (ext == ".abm")
        return kind == 1 || kind == 3 || kind == 24 || kind == 32 || kind == 248;
    if (ext == ".bmp")
        return kind == 8 || kind == 24;
    if (ext == ".cmp")
        return kind == 1 || kind == 3 || kind == 8 || kind == 24 || kind == 32 || kind == 248;
    if (ext == ".msk")
        return kind == 8;
    return false;
}

// The picture file of `kind` for `image`, or nullopt with a message given.
std::optional<std::vector<uint8_t>> WriteKind(int kind, const CBuffer& image, const ConvertOptions& options)
{
    switch (kind) {
    case 8: {
        if (AnyAlphaBelow255(image, 0, image.Height()))
            Note("kind 8 has no alpha: it is dropped");
        auto file = WriteBitmap8(image);
        if (!file)
            Fail("kind 8 holds at most 256 colours");
        return file;
    }
    case 24:
        if (AnyAlphaBelow255(image, 0, image.Height()))
            Note("kind 24 has no alpha: it is dropped");
        return WriteBitmap24(image);
    case 32:
        if (AnyColouredTransparent(image))
            Note("fully transparent pixels are stored as transparent black");
        return WriteAlphaImage(image);
    case 248: {
        if (AnyColouredTransparent(image))
            Note("fully transparent pixels take the colour of table entry 0");
        auto file = WritePalettizedAlphaImage(image);
        if (!file)
            Fail("kind 248 holds at most 256 colours in its visible pixels");
        return file;
    }
    case 1:
    case 3: {
        // A count below 1 is refused first, since a remainder by 0 is undefined. The frames lie
        // one above another: 480 rows split into 4 frames of 120, but not into 7.
        if (options.frames < 1 || image.Height() % options.frames != 0) {
            Fail("the picture's height " + std::to_string(image.Height()) + " does not split into " +
                 std::to_string(options.frames) + " equal frames");
            return std::nullopt;
        }
        const int frameRows = image.Height() / options.frames;
        // Just the first frame loses its alpha in this kind, so the check covers only its rows.
        if (kind == 1 && AnyAlphaBelow255(image, 0, frameRows))
            Note("frame 0 of kind 1 is stored raw: its alpha is dropped");
        if (AnyColouredTransparent(image))
            Note("fully transparent pixels are stored as transparent black");
        std::vector<AnimationRecord> groups = options.groups;
        // Without groups in the options, a single group runs through the frames in order: 3 frames
        // give the entries 0 1 2.
        if (groups.empty()) {
            AnimationRecord all;
            for (int k = 0; k < options.frames; ++k)
                all.entries.push_back(static_cast<uint16_t>(k));
            groups.push_back(std::move(all));
        }
        return WriteStrip(static_cast<PictureKind>(kind), image, options.frames, groups);
    }
    default:
        Fail("kind " + std::to_string(kind) + " cannot be written");
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> ReadInput(const std::string& path)
{
    auto bytes = platform::ReadFile(path);
    if (!bytes)
        Fail("cannot read " + path);
    return bytes;
}

bool WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const auto result = platform::AtomicWrite(path, bytes.data(), bytes.size());
    if (!result.ok)
        Fail("cannot write " + path + ": " + result.error);
    return result.ok;
}

// The picture file inside `bytes` (expanded when the name says .cmp).
std::optional<std::vector<uint8_t>> PictureBytes(const std::string& path, std::vector<uint8_t> bytes)
{
    // `bytes` comes in by value, so callers can move theirs in, and a file that is not compressed
    // passes through without a copy.
    if (Extension(path) != ".cmp")
        return bytes;
    auto expanded = ExpandCmp(bytes);
    if (!expanded)
        Fail(path + ": the compressed stream is damaged");
    return expanded;
}

void PrintRecords(const std::vector<AnimationRecord>& records)
{
    std::printf("groups: %zu\n", records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        std::printf("  group %zu (mode %d, word 0x%04x):", i, records[i].Mode(), records[i].w0);
        for (uint16_t e : records[i].entries)
            std::printf(" %u", e);
        std::printf("\n");
    }
}

} // namespace

void SetVerbose(bool verbose) { g_verbose = verbose; }

// Names are tried first, then plain numbers. The whole text must be a number, so "24x" gives
// nullopt. A number that is no writable kind, such as 99, passes here, and Convert turns it down
// through KindAllowed.
std::optional<int> KindFromName(std::string_view text)
{
    for (const PictureKindName& known : kPictureKindNames)
        if (text == known.name)
            return known.number;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Groups are separated by ";", and each has an optional mode before ":" and then its entries
// separated by ",". "2:0,1;3" gives one group with w0 = 0x0200 and the entries 0 1, then one with
// the entry 3 and the w0 of a new record. Empty text gives an empty list, not nullopt, and
// WriteKind then makes its own group.
std::optional<std::vector<AnimationRecord>> ParseGroups(const std::string& text)
{
    std::vector<AnimationRecord> records;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        AnimationRecord record;
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
            unsigned mode = 0;
            const auto [p, ec] = std::from_chars(item.data(), item.data() + colon, mode);
            // The mode goes into the high byte of w0, hence the limit of 255. The number has to
            // end exactly at the colon, or "2x:0" would be taken as mode 2.
            if (ec != std::errc{} || p != item.data() + colon || mode > 255)
                return std::nullopt;
            record.w0 = static_cast<uint16_t>(mode << 8);
            item = item.substr(colon + 1);
        }
        while (!item.empty()) {
            const size_t comma = item.find(',');
            const std::string_view number = item.substr(0, comma);
            unsigned value = 0;
            const auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
            if (ec != std::errc{} || p != number.data() + number.size() || value > 0xFFFF)
                return std::nullopt;
            record.entries.push_back(static_cast<uint16_t>(value));
            item = comma == std::string_view::npos ? std::string_view{} : item.substr(comma + 1);
        }
        records.push_back(std::move(record));
    }
    return records;
}

int Convert(const std::string& input, const std::string& output, const ConvertOptions& options)
{
    const std::string ext = Extension(output);
    // Without a chosen kind the extension picks one: 24 for .bmp, 8 for .msk, otherwise 32. An
    // extension that is not supported also gets 32 here and is refused by the next check.
    const int kind = options.kind.value_or(ext == ".bmp" ? 24 : ext == ".msk" ? 8 : 32);
    if (!KindAllowed(ext, kind))
        return Fail("kind " + std::to_string(kind) + " cannot be written as " + (ext.empty() ? "that" : ext) +
                    " (abm: 1 3 24 32 248; bmp: 8 24; cmp: 1 3 8 24 32 248; msk: 8)");
    if (options.frames != 1 && kind != 1 && kind != 3)
        return Fail("--frames is for kinds 1 and 3");
    const auto bytes = ReadInput(input);
    if (!bytes)
        return kExitFailure;
    std::string error;
    const auto image = DecodePng(*bytes, error);
    if (!image)
        return Fail(input + ": " + error);

    std::optional<std::vector<uint8_t>> file;
    // A mask does not go through WriteKind: WriteMask is given one grey level per pixel, so the
    // number of colours in the PNG does not matter.
    if (ext == ".msk") {
        bool coloured = false;
        const std::vector<uint8_t> levels = MeanLevels(*image, coloured);
        if (coloured)
            Note("the mask's levels are the mean of red, green and blue");
        if (AnyAlphaBelow255(*image, 0, image->Height()))
            Note("a mask has no alpha: it is dropped");
        file = WriteMask(image->Width(), image->Height(), levels);
    } else {
        file = WriteKind(kind, *image, options);
    }
    if (!file)
        return kExitFailure;
    // Compression wraps the finished file as a whole, the counterpart of ExpandCmp in
    // PictureBytes.
    if (ext == ".cmp")
        file = CompressPicture(*file);
    return WriteOutput(output, *file) ? kExitOk : kExitFailure;
}

int Export(const std::string& input, const std::string& output, int frame)
{
    auto raw = ReadInput(input);
    if (!raw)
        return kExitFailure;
    const auto bytes = PictureBytes(input, std::move(*raw));
    if (!bytes)
        return kExitFailure;
    std::string error;
    std::optional<std::vector<uint8_t>> png;
    const auto header = ReadPictureHeader(*bytes);
    // Both tests are needed, because kind 8 is also used for ordinary bitmaps. In a mask the
    // stored indices are taken as the grey levels and go into the PNG unchanged; a .msk file of
    // another kind is decoded below like other pictures.
    if (Extension(input) == ".msk" && header && header->kind == 8) {
        IndexedImage mask;
        if (const DecodeResult r = DecodeIndexed(*bytes, mask); !r)
            return Fail(input + ": " + DecodeErrorText(r.error));
        if (frame != 0)
            return Fail("a mask has one frame");
        png = EncodeGreyPng(mask.width, mask.height, mask.indices, error);
    } else {
        DecodedPicture picture;
        if (const DecodeResult r = DecodePicture(*bytes, picture); !r)
            return Fail(input + ": " + DecodeErrorText(r.error));
        // A part set is exported block by block, not as finished frames, so for it `frame` counts
        // blocks; for other kinds it counts frames. The range check that follows must stay ahead
        // of the indexing further down.
        const bool partSet = picture.header.kind == static_cast<uint16_t>(PictureKind::PartSet);
        const int available = partSet ? static_cast<int>(picture.blocks.size()) : picture.FrameCount();
        if (frame < 0 || frame >= available)
            return Fail("frame " + std::to_string(frame) + " does not exist (the picture has " +
                        std::to_string(available) + (partSet ? " blocks)" : " frames)"));
        CBuffer chosen;
        if (partSet) {
            chosen = std::move(picture.blocks[frame]);
            if (chosen.IsEmpty())
                return Fail("block " + std::to_string(frame) + " is empty");
        } else if (picture.FrameCount() > 1) {
            if (chosen.CreateBuffer(picture.image.Width(), picture.frameHeight) != kBufferOk)
                return Fail("out of memory");
            // The frames are stacked from the top: with 120 rows per frame, frame 2 is copied from
            // row 240 on.
            CopyRect(chosen, 0, 0, chosen.Width(), chosen.Height(), picture.image, 0, frame * picture.frameHeight);
        } else {
            chosen = std::move(picture.image);
        }
        png = EncodePng(chosen, PngChannels::Rgba, error);
    }
    if (!png)
        return Fail(error);
    return WriteOutput(output, *png) ? kExitOk : kExitFailure;
}

int Info(const std::string& input)
{
    auto raw = ReadInput(input);
    if (!raw)
        return kExitFailure;
    std::printf("file: %s (%zu bytes)\n", input.c_str(), raw->size());
    // The size is kept now because the next line moves the bytes out of `raw`.
    const size_t stored = raw->size();
    const auto bytes = PictureBytes(input, std::move(*raw));
    if (!bytes)
        return kExitFailure;
    if (Extension(input) == ".cmp")
        std::printf("compressed: %zu bytes expand to %zu\n", stored, bytes->size());
    const auto header = ReadPictureHeader(*bytes);
    if (!header)
        return Fail("damaged: " + std::string(DecodeErrorText(DecodeError::Truncated)));
    // Printed before the pixels are decoded, so a picture with damage further on still shows which
    // kind it claims to be.
    std::printf("kind: %u (%s)\n", header->kind, KindName(header->kind));
    DecodedPicture picture;
    if (const DecodeResult r = DecodePicture(*bytes, picture); !r)
        return Fail("damaged: " + std::string(DecodeErrorText(r.error)));
    switch (static_cast<PictureKind>(header->kind)) {
    case PictureKind::StripRawFirst:
    case PictureKind::Strip:
        std::printf("size: %d x %d per frame\nframes: %d\n", picture.image.Width(), picture.frameHeight,
                    picture.FrameCount());
        PrintRecords(picture.records);
        break;
    case PictureKind::PartSet:
        // The size and the number of parts come from the header here, while the frames are
        // rectangles listed in `picture.frames`, each with its own position and size.
        std::printf("size: %d x %d\nparts: %u\n", header->width, static_cast<int>(header->Rows()),
                    header->imageCount);
        std::printf("frames: %d\n", picture.FrameCount());
        for (size_t f = 0; f < picture.frames.size(); ++f) {
            const FrameRect& r = picture.frames[f];
            std::printf("  frame %zu: %d,%d %dx%d\n", f, r.x, r.y, r.width, r.height);
        }
        PrintRecords(picture.records);
        break;
    default:
        std::printf("size: %d x %d\nframes: 1\n", picture.image.Width(), picture.image.Height());
        if (Extension(input) == ".msk" &&
            (picture.image.Width() != kScreenWidth || picture.image.Height() != kScreenHeight))
            std::printf("mask: stretched to %d x %d when used\n", kScreenWidth, kScreenHeight);
        break;
    }
    return kExitOk;
}

} // namespace zav::img
