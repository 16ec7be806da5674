/*
 * Checks the lip-sync track format in both directions and the lookup of a mouth openness by time.
 * One test compares the encoder's bytes with a file written out by hand and reads them back, one
 * asks for the openness around the edges of the steps, and one feeds damaged files to the reader,
 * which returns no track but a fault text saying why.
 */
#include "audio/LipSyncTrack.h"

#include <gtest/gtest.h>

#include <vector>

namespace zav::audio {
namespace {

std::vector<uint8_t> File(std::vector<uint8_t> header, std::vector<uint8_t> steps)
{
    header.insert(header.end(), steps.begin(), steps.end());
    return header;
}

TEST(LipSyncTrack, WritesAndReadsBack)
{
    LipSyncTrack track;
    track.stepMs = 40;
    track.openness = {0, 64, 255, 128};
    const std::vector<uint8_t> bytes = EncodeLipSyncTrack(track);
    // The 12-byte header is the tag ZCOG, two bytes of version, two of step length and four of
    // step count, low byte first. One byte of openness per step follows.
    EXPECT_EQ(bytes, File({'Z', 'C', 'O', 'G', 1, 0, 40, 0, 4, 0, 0, 0}, {0, 64, 255, 128}));
    const LipSyncReading reading = ReadLipSyncTrack(bytes);
    ASSERT_TRUE(reading.track) << reading.fault;
    EXPECT_EQ(reading.track->stepMs, 40);
    EXPECT_EQ(reading.track->openness, track.openness);
}

TEST(LipSyncTrack, OpennessFollowsTheStepsAndIsClosedAfterThem)
{
    LipSyncTrack track;
    track.stepMs = 40;
    track.openness = {0, 64, 255};
    // The step is ms / 40: 39 is still in step 0 and 119 in step 2, while 120 would be step 3 of a
    // track that has steps 0 to 2, so the mouth is closed.
    const std::pair<uint64_t, uint8_t> rows[] = {{0, 0}, {39, 0}, {40, 64}, {80, 255}, {119, 255}, {120, 0}, {1u << 31, 0}};
    for (const auto& [ms, open] : rows) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(track.OpennessAt(ms), open);
    }
}

struct DamageCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault; // a part of the fault's text
};

TEST(LipSyncTrack, DamagedFilesGiveNoTrackAndSayWhy)
{
    // The bytes 0xE9, 3 are 3 * 256 + 233 = 1001, one more than the longest step accepted. The
    // count near 2^32 has a fault text of its own, apart from the one for a file that ends too
    // early.
    const DamageCase cases[] = {
        {"empty", {}, "shorter than its 12-byte header"},
        {"a cut header", {'Z', 'C', 'O', 'G', 1, 0, 33}, "shorter than its 12-byte header"},
        {"another file", File({'R', 'I', 'F', 'F', 1, 0, 33, 0, 0, 0, 0, 0}, {}), "does not begin with ZCOG"},
        {"a later version", File({'Z', 'C', 'O', 'G', 2, 0, 33, 0, 0, 0, 0, 0}, {}), "version 2"},
        {"a step of 0", File({'Z', 'C', 'O', 'G', 1, 0, 0, 0, 1, 0, 0, 0}, {9}), "step of 0 ms"},
        {"a step over a second", File({'Z', 'C', 'O', 'G', 1, 0, 0xE9, 3, 1, 0, 0, 0}, {9}), "step of 1001 ms"},
        {"more steps than the file holds", File({'Z', 'C', 'O', 'G', 1, 0, 33, 0, 3, 0, 0, 0}, {1, 2}),
         "ends before its 3 steps"},
        {"a count near 2^32", File({'Z', 'C', 'O', 'G', 1, 0, 33, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {1}),
         "more than any voice has"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LipSyncReading reading = ReadLipSyncTrack(c.bytes);
        EXPECT_FALSE(reading.track);
        EXPECT_NE(reading.fault.find(c.fault), std::string::npos) << reading.fault;
    }
    // Bytes after the steps are left for later versions to use.
    EXPECT_TRUE(ReadLipSyncTrack(File({'Z', 'C', 'O', 'G', 1, 0, 33, 0, 1, 0, 0, 0}, {7, 8, 9})).track);
}

} // namespace
} // namespace zav::audio
