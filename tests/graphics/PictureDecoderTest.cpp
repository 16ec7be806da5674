/*
 * Checks the picture decoder against hand-built byte streams, damaged files and the output of the
 * matching writers. Small cases assemble a file from a fixture header plus appended bytes and
 * compare the pixels as 0xAARRGGBB. The larger ones write pictures, decode the result and compare
 * it with the source, for alpha images, plain bitmaps, strips, part sets and masks. Random
 * pictures come from generators with fixed seeds. Several failure cases also check that the
 * caller's picture or buffer is left as it was.
 */
#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureWriter.h"

#include "tests/graphics/PictureFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zav {
namespace {

using namespace fixtures;

// Lists the pixels row by row from the top left, the order in which the expected lists below are
// written. Width and height are not part of the result and need their own check where they matter.
std::vector<uint32_t> PixelsOf(const CBuffer& b)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            out.push_back(b.At(x, y));
    return out;
}

// One token stream and its outcome. The pixels are compared only when error is None; for any other
// error the image has to be empty.
struct StreamCase {
    const char* name;
    uint16_t kind;
    int width;
    int height;
    std::vector<int> stream;
    DecodeError error;
    std::vector<uint32_t> pixels;
};

TEST(PictureDecoder, RunLengthTokens)
{
    const uint32_t e0 = RampColour(0);
    // In kind 32 a token is 0 and n for n zero bytes, 255 and n followed by n literal bytes, or
    // another alpha and one byte. Bytes fill blue, green, red, and the token that supplies red
    // sets the pixel's alpha. In the first row 10 comes with alpha 7, 20 with 255, and a zero run
    // supplies red, so the result is 0x0000140A. Kind 248 uses the same tokens on colour indices,
    // one per pixel.
    const StreamCase cases[] = {
        {"completing token decides the alpha", 32, 1, 1, {7, 10, 255, 1, 20, 0, 1}, DecodeError::None, {0x0000140A}},
        {"zero counts produce nothing", 32, 1, 1, {0, 0, 255, 0, 255, 3, 1, 2, 3}, DecodeError::None, {0xFF030201}},
        {"a token past the image is cut", 32, 1, 1, {255, 5, 1, 2, 3, 4, 5}, DecodeError::None, {0xFF030201}},
        {"single bytes carry their alpha", 32, 1, 1, {9, 1, 8, 2, 200, 3}, DecodeError::None, {0xC8030201}},
        {"a zero run spans pixels", 32, 2, 1, {5, 7, 0, 4, 255, 1, 9}, DecodeError::None, {0x00000007, 0xFF090000}},
        {"rows are top-down whatever the sign", 32, 1, 2, {255, 6, 1, 2, 3, 4, 5, 6}, DecodeError::None,
         {0xFF030201, 0xFF060504}},
        {"stream ends early", 32, 2, 1, {255, 3, 1, 2, 3}, DecodeError::BadStream, {}},
        {"literal count past the data", 32, 1, 1, {255, 3, 1, 2}, DecodeError::BadStream, {}},
        {"half a token at the end", 32, 1, 1, {255, 2, 1, 2, 7}, DecodeError::BadStream, {}},
        {"index zero run is entry 0 with alpha 0", 248, 5, 1, {0, 5}, DecodeError::None, {e0, e0, e0, e0, e0}},
        {"literal indices are opaque", 248, 2, 1, {255, 2, 1, 4}, DecodeError::None,
         {0xFF000000 | RampColour(1), 0xFF000000 | RampColour(4)}},
        {"single index with its alpha", 248, 1, 1, {77, 3}, DecodeError::None, {0x4D000000 | RampColour(3)}},
        {"index run cut at the image end", 248, 2, 1, {0, 9}, DecodeError::None, {e0, e0}},
        {"index stream ends early", 248, 3, 1, {0, 2}, DecodeError::BadStream, {}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is where the stream starts: 54 bytes of header, and for kind 248
        // another 256 * 4 bytes of colour table, which makes 1078.
        std::vector<uint8_t> file = Header(c.kind, c.width, c.height, c.kind == 248 ? 1078 : 54);
        if (c.kind == 248) {
            const auto table = RampTable();
            file.insert(file.end(), table.begin(), table.end());
        }
        for (int v : c.stream)
            file.push_back(static_cast<uint8_t>(v));
        CBuffer image;
        const DecodeResult r = DecodeAlphaImage(file, image);
        ASSERT_EQ(r.error, c.error) << DecodeErrorText(r.error);
        if (c.error == DecodeError::None)
            EXPECT_EQ(PixelsOf(image), c.pixels);
        else
            EXPECT_TRUE(image.IsEmpty());
    }
}

TEST(PictureDecoder, PlainBitmapsFlipByHeightSignAndFindTheirColourTable)
{
    // 1x2, 24-bit: stored rows (padded to 4) are 1,2,3 then 4,5,6.
    for (int height : {2, -2}) {
        SCOPED_TRACE(height);
        auto file = Header(24, 1, height);
        Append(file, {1, 2, 3, 0, 4, 5, 6, 0});
        DecodedPicture picture;
        ASSERT_TRUE(DecodePicture(file, picture));
        const std::vector<uint32_t> bottomUp = {0xFF060504, 0xFF030201};
        const std::vector<uint32_t> topDown = {0xFF030201, 0xFF060504};
        // A positive height means the bottom row is stored first, so the bytes 4, 5, 6 become the
        // top pixel 0xFF060504. Kind 24 stores no alpha and decodes as opaque.
        EXPECT_EQ(PixelsOf(picture.image), height > 0 ? bottomUp : topDown);
    }
    // A version-5 info header (124 bytes) using 2 colours: the table sits
    // right after it and has two entries.
    auto v5 = Header(8, 2, -1, 14 + 124 + 8);
    // Offset 14 holds the size of the info header and offset 46 the number of colours used. The
    // table therefore starts at 14 + 124 = 138 and takes 2 * 4 bytes, which puts the pixels at
    // 146.
    Put32(v5, 14, 124);
    Put32(v5, 46, 2);
    // The file has to end at byte 138 here, so that the table and the pixels appended next land at
    // the offsets declared above.
    v5.resize(14 + 124);
    Append(v5, {10, 20, 30, 0, 40, 50, 60, 0, 1, 0, 0, 0});
    DecodedPicture picture;
    ASSERT_TRUE(DecodePicture(v5, picture));
    // The indices are 1, 0, so the second entry comes first: 40, 50, 60 are blue, green and red,
    // which gives 0xFF3C3228.
    EXPECT_EQ(PixelsOf(picture.image), (std::vector<uint32_t>{0xFF3C3228, 0xFF1E140A}));

    // DecodeBitmapInto keeps the target's alpha and clips to its size.
    CBuffer target;
    ASSERT_EQ(target.CreateBuffer(1, 1), kBufferOk);
    target.Fill(0x42000000);
    ASSERT_TRUE(DecodeBitmapInto(v5, target));
    // Entry 1's colour under the old alpha 0x42. The picture's second pixel falls outside the 1x1
    // target and is dropped.
    EXPECT_EQ(target.At(0, 0), 0x423C3228u);
    // The writer produces kind 32, an alpha image, which DecodeBitmapInto refuses although
    // DecodePicture reads it.
    EXPECT_EQ(DecodeBitmapInto(WriteAlphaImage(target), target).error, DecodeError::UnknownKind);
}

TEST(PictureDecoder, DecodeAlphaImageRefusesOtherKindsAndLeavesTheTarget)
{
    CBuffer target;
    ASSERT_EQ(target.CreateBuffer(3, 3), kBufferOk);
    target.Fill(0x12345678);
    // A complete 24-bit file, so the refusal comes from its kind alone. The target has to keep
    // both its size and its pixels.
    auto bmp = Header(24, 1, 1);
    Append(bmp, {1, 2, 3, 0});
    EXPECT_EQ(DecodeAlphaImage(bmp, target).error, DecodeError::UnknownKind);
    EXPECT_EQ(target.Width(), 3);
    EXPECT_EQ(target.At(2, 2), 0x12345678u);
}

struct DamageCase {
    const char* name;
    std::vector<uint8_t> file;
    DecodeError error;
};

// Builds the header shared by strips (kinds 1 and 3) and part sets (kind 2), without the offset
// table or any data. The counts are written as given, so a case can declare more images or trailer
// bytes than the file holds.
std::vector<uint8_t> StripHeader(uint16_t kind, int width, int height, uint16_t frames, uint16_t images,
                                 uint32_t trailer)
{
    auto b = Header(kind, width, height, 0);
    Put16(b, kFrameCountOffset, frames);
    Put16(b, kImageCountOffset, images);
    Put32(b, kTrailerLengthOffset, trailer);
    return b;
}

TEST(PictureDecoder, DamagedFilesFailCleanly)
{
    // Writes the table of image offsets that follows the header. With one image the table ends at
    // byte 70 and with two at 74; the trailer comes next and the image data after it. One image
    // and a 4-byte trailer thus put the first image at 74.
    auto withOffsets = [](std::vector<uint8_t> b, std::initializer_list<uint32_t> offsets) {
        size_t at = kImageOffsetTable;
        for (uint32_t o : offsets) {
            Put32(b, at, o);
            at += 4;
        }
        return b;
    };
    auto compressed = Header(8, 1, 1, 1078);
    // Offset 30 is the bitmap's compression field. With 1078 bytes before the pixels and one
    // padded row of 4 the file has its full length, so this field is the reason for the refusal.
    Put32(compressed, 30, 1);
    compressed.resize(1082);
    auto negativePart = withOffsets(StripHeader(2, 4, 4, 1, 1, 4), {74});
    Append(negativePart, {0, 0, 0, 0});             // trailer: one empty record
    Append(negativePart, {0, 0, 0, 0, 0, 0, 0, 0}); // x, y
    // Width -1, height 1 and group 0, little-endian. A part record is x, y, width and height at
    // four bytes each and a one-byte group, 17 bytes before the stream.
    Append(negativePart, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0});
    // A part at y = 0x7FFFFFFE: its bottom edge would overflow an int.
    auto farPart = withOffsets(StripHeader(2, 4, 4, 1, 1, 4), {74});
    Append(farPart, {0, 0, 0, 0});                         // trailer: one empty record
    Append(farPart, {0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0x7F}); // x, y
    // With height 2 the bottom edge is 0x7FFFFFFE + 2 = 0x80000000, one more than the largest int,
    // so the bounds have to be checked without forming that sum in an int.
    Append(farPart, {2, 0, 0, 0, 2, 0, 0, 0, 0});          // width, height, group
    Append(farPart, {255, 4, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3});
    // The expected error tells which check has to catch the damage. The 30000x30000 picture passes
    // the size check and fails on its stream: two zero runs of 255 give 510 bytes, or 170 pixels,
    // of the 900 million needed.
    const DamageCase cases[] = {
        {"shorter than the header", std::vector<uint8_t>(20, 0), DecodeError::Truncated},
        {"unknown kind", Header(16, 1, 1), DecodeError::UnknownKind},
        {"zero width", AlphaFile(0, 1, {0, 0}), DecodeError::BadSize},
        {"negative width", AlphaFile(-4, 1, {0, 0}), DecodeError::BadSize},
        {"huge size from a few bytes", AlphaFile(30000, 30000, {0, 255, 0, 255}), DecodeError::BadStream},
        {"pixels past the end", Header(24, 1, 1, 1000), DecodeError::BadOffset},
        {"bitmap rows missing", [] { auto b = Header(24, 2, 2); Append(b, {1, 2, 3, 4, 5, 6, 0, 0}); return b; }(),
         DecodeError::BadOffset},
        {"compressed bitmap", compressed, DecodeError::Unsupported},
        {"kind 248 without its colour table", [] { auto b = Header(248, 1, 1, 54); Append(b, {0, 1}); return b; }(),
         DecodeError::BadOffset},
        {"animated header cut short", Header(3, 1, 1),
         DecodeError::Truncated},
        {"offset table past the end", StripHeader(1, 1, 1, 0, 1000, 0), DecodeError::BadOffset},
        {"strip image outside the file", withOffsets(StripHeader(3, 1, 1, 0, 1, 0), {9999}), DecodeError::BadOffset},
        {"trailer shorter than its records", [&] { auto b = withOffsets(StripHeader(3, 1, 1, 1, 1, 2), {72});
             // Even an empty record takes 4 bytes, but the trailer is declared as 2. The image at
             // 72 is complete, so the trailer is the only damage.
             Append(b, {0, 0, 255, 3, 1, 2, 3}); return b; }(), DecodeError::BadTrailer},
        {"trailer past the end", withOffsets(StripHeader(3, 1, 1, 0, 1, 500), {70}), DecodeError::BadTrailer},
        {"strip frame stream truncated", [&] { auto b = withOffsets(StripHeader(3, 2, 1, 0, 2, 0), {74, 82});
             // Frame 0 is complete in bytes 74 to 81. Frame 1 at 82 announces six literal bytes
             // and has one, so a good first frame does not save the picture.
             Append(b, {255, 6, 1, 2, 3, 4, 5, 6, 255, 6, 1}); return b; }(), DecodeError::BadStream},
        {"raw first frame truncated", [&] { auto b = withOffsets(StripHeader(1, 2, 1, 0, 1, 0), {70});
             // Kind 1 stores frame 0 as raw colour bytes: two pixels need 6 and only 4 are there.
             Append(b, {1, 2, 3, 4}); return b; }(), DecodeError::BadStream},
        {"strip too tall", StripHeader(3, 1, 40000, 0, 40000, 0), DecodeError::BadSize},
        {"part record outside the file", withOffsets(StripHeader(2, 4, 4, 0, 1, 0), {68}), DecodeError::BadOffset},
        {"part with a negative width", negativePart, DecodeError::BadSize},
        {"part further off than a picture can be large", farPart, DecodeError::BadSize},
        {"part set without parts", StripHeader(2, 4, 4, 0, 0, 0), DecodeError::BadSize},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture picture;
        picture.frameHeight = 77; // untouched on failure
        EXPECT_EQ(DecodePicture(c.file, picture).error, c.error) << DecodeErrorText(DecodePicture(c.file, picture).error);
        EXPECT_EQ(picture.frameHeight, 77);
    }
}

// Every pixel gets alpha 255, so a cleared pixel (0) can never be mistaken for an original one.
// The generator is passed by reference so that successive calls give different pictures. EXPECT is
// used because gtest's ASSERT macros need a function returning void.
CBuffer RandomOpaque(int w, int h, std::mt19937& rng)
{
    CBuffer b;
    EXPECT_EQ(b.CreateBuffer(w, h), kBufferOk);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Set(x, y, 0xFF000000u | (rng() & 0xFFFFFF));
    return b;
}

TEST(PictureDecoder, PartSetGroupsMakeFramesAndRecordZeroClearsTheirAreas)
{
    std::mt19937 rng(3);
    const CBuffer base = RandomOpaque(8, 6, rng);
    const CBuffer whole = RandomOpaque(8, 6, rng);
    const CBuffer a = RandomOpaque(3, 2, rng);
    const CBuffer b = RandomOpaque(2, 2, rng);
    const CBuffer c = RandomOpaque(3, 3, rng);
    const PartImage parts[] = {
        {0, 0, 0, &base}, {0, 0, 0, &whole}, {1, 1, 1, &a}, {4, 3, 2, &b}, {5, 2, 2, &c},
    };
    // Three records make three frames, and frame n takes its rectangle from group n. Record 0
    // names part 0, so the areas of frames 1 and 2 are saved from it and then cleared in it. Part
    // 1 is in the same group but is not named, so it stays whole.
    const AnimationRecord records[] = {{0x0000, {0}}, {0x0200, {1, 2}}, {0x0001, {}}};
    const auto file = WritePartSet(parts, records, 8, 6);

    DecodedPicture picture;
    ASSERT_TRUE(DecodePicture(file, picture));
    EXPECT_EQ(picture.FrameCount(), 3);
    ASSERT_EQ(picture.frames.size(), 3u);
    EXPECT_EQ(picture.frames[0], (FrameRect{0, 0, 8, 6})); // part 1, the last of group 0
    EXPECT_EQ(picture.frames[1], (FrameRect{1, 1, 3, 2}));
    EXPECT_EQ(picture.frames[2], (FrameRect{5, 2, 3, 3})); // part 4, the last of group 2
    ASSERT_EQ(picture.blocks.size(), 7u);                 // 5 parts + frames 1 and 2
    EXPECT_EQ(PixelsOf(picture.blocks[4]), PixelsOf(c));
    EXPECT_EQ(picture.records.size(), 3u);
    EXPECT_EQ(picture.records[1].Mode(), 2);
    EXPECT_EQ(picture.records[1].entries, (std::vector<uint16_t>{1, 2}));

    // Blocks 5 and 6: the area of part 0 under frames 1 and 2, taken before
    // record 0 (part 0) had those areas cleared.
    for (auto [block, rect] : {std::pair{5, FrameRect{1, 1, 3, 2}}, {6, FrameRect{5, 2, 3, 3}}}) {
        SCOPED_TRACE(block);
        const CBuffer& frame = picture.blocks[block];
        ASSERT_EQ(frame.Width(), rect.width);
        ASSERT_EQ(frame.Height(), rect.height);
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) {
                // Saving has to come before clearing, or the copy would hold zeros. The two
                // rectangles do not overlap (columns 1 to 3 and 5 to 7), so neither clear can
                // disturb the other's copy.
                EXPECT_EQ(frame.At(x, y), base.At(rect.x + x, rect.y + y));
                EXPECT_EQ(picture.blocks[0].At(rect.x + x, rect.y + y), 0u);
            }
    }
    EXPECT_EQ(picture.blocks[0].At(0, 0), base.At(0, 0));
    EXPECT_EQ(PixelsOf(picture.blocks[1]), PixelsOf(whole)); // not named by record 0
}

TEST(PictureDecoder, PartSetClearsStayInsideTheNamedParts)
{
    std::mt19937 rng(4);
    const CBuffer small = RandomOpaque(2, 2, rng);
    const CBuffer wide = RandomOpaque(6, 1, rng);
    // Frames reach outside part 0 and record 0 names parts that do not exist.
    const PartImage parts[] = {{0, 0, 0, &small}, {-3, 5, 1, &wide}, {1, 1, 2, &small}};
    // Five records make five frames, although groups 3 and 4 have no parts. Entries 40 and 65535
    // lie beyond the three parts and have to be skipped.
    const AnimationRecord records[] = {{0, {0, 1, 2, 40, 65535}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}};
    const auto file = WritePartSet(parts, records, 2, 2);
    DecodedPicture picture;
    ASSERT_TRUE(DecodePicture(file, picture));
    EXPECT_EQ(picture.frames.size(), 5u);
    EXPECT_EQ(picture.blocks.size(), 3u + 4u);
    EXPECT_EQ(picture.blocks[0].At(0, 0), small.At(0, 0)); // frame 1 lies outside it
    // Frame 2 covers (1, 1) to (2, 2) and meets the 2x2 part in this single pixel; the rest of its
    // area has to be clipped, not written.
    EXPECT_EQ(picture.blocks[0].At(1, 1), 0u);             // frame 2 at (1, 1) cleared
    // Saved areas follow the parts starting with frame 1, so frame 3 is block 3 + 3 - 1 = 5.
    EXPECT_EQ(picture.blocks[5].Width(), 0);               // frame 3 has no parts: empty
}

TEST(PictureDecoder, WritersRoundTripWhereTheFormatIsLossless)
{
    // Eight colours, alpha 0 (transparent black), partial and opaque.
    CBuffer image;
    // Neither 13 index bytes nor 39 colour bytes is a multiple of 4, so rows of both plain bitmap
    // kinds need padding.
    ASSERT_EQ(image.CreateBuffer(13, 7), kBufferOk);
    const uint32_t colours[] = {0x00000000, 0xFF102030, 0x80405060, 0xFFFFFFFF,
                                0x01000001, 0xFE00FF00, 0xFF000000, 0x7F7F7F7F};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            image.Set(x, y, colours[(x * x + 3 * y + x * y) % 8]);
    // Kinds 24 and 8 drop the alpha and decode as opaque, so they are compared with this copy
    // instead of the image itself.
    CBuffer opaque;
    ASSERT_EQ(opaque.CreateBuffer(13, 7), kBufferOk);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            opaque.Set(x, y, image.At(x, y) | 0xFF000000);

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const CBuffer* expected;
    };
    // The dereferenced writers give a file only for pictures of at most 256 colours; the eight
    // used here keep that condition.
    const Case cases[] = {
        {"kind 24", WriteBitmap24(image), &opaque},
        {"kind 8", *WriteBitmap8(image), &opaque},
        {"kind 32", WriteAlphaImage(image), &image},
        {"kind 248", *WritePalettizedAlphaImage(image), &image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture picture;
        ASSERT_TRUE(DecodePicture(c.file, picture));
        EXPECT_EQ(PixelsOf(picture.image), PixelsOf(*c.expected));
    }

    // Strips: kind 3 keeps every frame; kind 1 makes frame 0 opaque.
    CBuffer strip;
    ASSERT_EQ(strip.CreateBuffer(13, 21), kBufferOk);
    // Frame 0 is the opaque copy because kind 1 cannot keep its alpha. That lets the same strip
    // come back unchanged from both kinds.
    for (int k = 0; k < 3; ++k)
        CopyRect(strip, 0, 7 * k, 13, 7, k == 0 ? opaque : image, 0, 0);
    // Two records for three frames: in a strip the frame count comes from the images, not from the
    // records as in a part set.
    const AnimationRecord records[] = {{0x0000, {0, 1, 2, 1}}, {0x0200, {2}}};
    for (PictureKind kind : {PictureKind::StripRawFirst, PictureKind::Strip}) {
        SCOPED_TRACE(static_cast<int>(kind));
        DecodedPicture picture;
        ASSERT_TRUE(DecodePicture(WriteStrip(kind, strip, 3, records), picture));
        EXPECT_EQ(picture.FrameCount(), 3);
        EXPECT_EQ(picture.frameHeight, 7);
        EXPECT_EQ(PixelsOf(picture.image), PixelsOf(strip));
        ASSERT_EQ(picture.records.size(), 2u);
        EXPECT_EQ(picture.records[0].entries, records[0].entries);
        EXPECT_EQ(picture.records[1].w0, 0x0200);
        EXPECT_EQ(picture.trailer, SerializeAnimationRecords(records));
    }

    // More than 256 colours cannot be palettized.
    CBuffer many;
    ASSERT_EQ(many.CreateBuffer(300, 1), kBufferOk);
    for (int x = 0; x < 300; ++x)
        many.Set(x, 0, 0xFF000000u | static_cast<uint32_t>(x));
    EXPECT_FALSE(WriteBitmap8(many));
    EXPECT_FALSE(WritePalettizedAlphaImage(many));
}

TEST(PictureDecoder, ByteRunsRoundTripRandomPictures)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        CBuffer image;
        ASSERT_EQ(image.CreateBuffer(1 + static_cast<int>(rng() % 40), 1 + static_cast<int>(rng() % 9)), kBufferOk);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const uint32_t pick = rng() % 4;
                const uint32_t colour = rng() & 0xFFFFFF;
                // About a quarter of the pixels are clear, a quarter opaque and the rest get a
                // random alpha, which mixes all three token forms in one stream.
                image.Set(x, y, pick == 0 ? 0u : pick == 1 ? 0xFF000000u | colour : (rng() << 24) | colour);
                // A zero run stores no colour, so a pixel with alpha 0 comes back as 0. The random
                // alpha can also turn out 0, so its colour is removed here to keep the comparison
                // exact.
                if ((image.At(x, y) >> 24) == 0)
                    image.Set(x, y, 0);
            }
        CBuffer decoded;
        ASSERT_TRUE(DecodeAlphaImage(WriteAlphaImage(image), decoded));
        EXPECT_EQ(PixelsOf(decoded), PixelsOf(image));
    }
}

TEST(PictureDecoder, MasksUseIndexBytesAndAreStretchedToTheScreen)
{
    std::vector<uint8_t> levels(640 * 360);
    // The pattern makes a wrong sampling position visible: (2, 2) holds 12 while (1, 1) holds 134,
    // so rounding down at mask pixel (3, 3) would fail below.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
    MaskImage mask;
    ASSERT_TRUE(DecodeMask(WriteMask(640, 360, levels), mask));
    ASSERT_EQ(mask.width, 1280);
    ASSERT_EQ(mask.height, 720);
    ASSERT_EQ(mask.levels.size(), 1280u * 720);
    auto level = [&](int x, int y) { return levels[static_cast<size_t>(y) * 640 + x]; };
    EXPECT_EQ(mask.At(0, 0), level(0, 0));
    EXPECT_EQ(mask.At(2 * 100, 2 * 50), level(100, 50));
    EXPECT_EQ(mask.At(3, 3), level(2, 2)); // 0.5 + 1.5 rounds to 2
    // The same rounding gives 639.5 + 0.5 = 640 and 359.5 + 0.5 = 360, both one past the source,
    // so the position has to be held at the last column and row.
    EXPECT_EQ(mask.At(1279, 719), level(639, 359));

    // The colour table is not applied: a table mapping everything to white
    // still gives the index bytes.
    const std::vector<uint8_t> white(1024, 255);
    std::vector<uint8_t> full(1280 * 720, 9);
    // Index 1281 is 1280 + 1, column 1 of row 1. At full size nothing is stretched, so the byte
    // has to show up at exactly that place.
    full[1281] = 200;
    ASSERT_TRUE(DecodeMask(WriteIndexedBitmap(1280, 720, full, white), mask));
    EXPECT_EQ(mask.At(1, 1), 200);
    EXPECT_EQ(mask.At(0, 0), 9);

    // A grey true-colour mask gives its grey values.
    CBuffer grey;
    ASSERT_EQ(grey.CreateBuffer(2, 1), kBufferOk);
    grey.Set(1, 0, 0xFF808080);
    // The 2x1 picture is stretched to the full mask as well: its right pixel reaches column 1279
    // and its black left pixel fills column 0 down to the last row.
    ASSERT_TRUE(DecodeMask(WriteBitmap24(grey), mask));
    EXPECT_EQ(mask.At(1279, 0), 0x80);
    EXPECT_EQ(mask.At(0, 719), 0);
    // Even a strip with a single frame is refused, since masks are read from plain bitmaps.
    EXPECT_EQ(DecodeMask(WriteStrip(PictureKind::Strip, grey, 1, {}), mask).error, DecodeError::UnknownKind);
}

} // namespace
} // namespace zav
