// The header check over whole Ogg files: the streams it finds (after junk,
// chained one after another) and the pages it takes the header packets from.
#include "audio/OggHeaderCheck.h"
#include "tests/support/OggChecksumRepair.h"
#include "tests/support/OggHeaderLayout.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zav::test {
namespace {

// The seed is fixed, so every call with the same channel count hands the encoder the same samples.
std::vector<uint8_t> Noise(int channels)
{
    std::vector<int16_t> samples = Tone(330, 22050, channels, 0.5, 8000);
    uint32_t seed = 7;
    for (int16_t& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        // The top 11 bits give 0 to 2047, so each sample moves by -1024 to 1023.
        s = static_cast<int16_t>(s + static_cast<int>(seed >> 21) - 1024);
    }
    return OggFile(samples, 22050, channels);
}

std::vector<uint8_t> Joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct FileCase {
    const char* name;
    // Called only when its case runs; the lambdas below capture the test's vectors by reference.
    std::function<std::vector<uint8_t>()> file;
    std::string reason; // part of the problem; empty: accepted
};

TEST(OggHeaderCheck, ChecksEveryStreamFromPagesThatHold)
{
    const std::vector<uint8_t> mono = Noise(1);
    const std::vector<uint8_t> stereo = Noise(2);
    const HeaderLayout layout = LayoutOf(stereo);
    // The edits below index by these offsets, so the test stops here if the setup header does not
    // lie beyond the start of the second page.
    ASSERT_GT(layout.setup, layout.secondPage);
    std::vector<uint8_t> damaged = stereo;
    damaged[layout.setup + 16] = 0; // the first codebook's codeword lengths
    // With the checksums matching again the page is accepted, so the check gets as far as the
    // codebook instead of rejecting the page.
    RepairOggChecksums(damaged);
    const FileCase cases[] = {
        {"mono", [&] { return mono; }, ""},
        {"stereo", [&] { return stereo; }, ""},
        {"junk before the first page", [&] { return Joined(std::vector<uint8_t>(3000, 'O'), stereo); }, ""},
        {"two streams chained", [&] { return Joined(mono, stereo); }, ""},
        {"first codebook's lengths changed", [&] { return damaged; },
         "setup header: codebook 0: its codeword lengths"},
        {"second chained stream damaged", [&] { return Joined(mono, damaged); },
         "the stream at byte " + std::to_string(mono.size()) + ": setup header: codebook 0"},
        {"setup page checksum wrong",
         [&] {
             std::vector<uint8_t> bytes = stereo;
             // Flips one bit of the page's stored checksum and leaves it unrepaired, so the page
             // no longer counts and its header packets go missing.
             bytes[layout.secondPage + 22] ^= 1;
             return bytes;
         },
         "a header page is missing or out of order"},
        {"cut inside the setup header",
         [&] { return std::vector<uint8_t>(stereo.begin(), stereo.begin() + static_cast<long>(layout.setup + 40)); },
         "the file ends inside the headers"},
        {"no page begins a stream",
         [&] {
             std::vector<uint8_t> bytes = stereo;
             // Byte 5 holds the page's flags, among them the one that marks the beginning of a
             // stream. The repair keeps the page valid otherwise.
             bytes[5] = 0;
             RepairOggChecksums(bytes);
             return bytes;
         },
         "no Vorbis stream begins in the file"},
        {"empty", [] { return std::vector<uint8_t>(); }, "no Vorbis stream begins in the file"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = audio::OggHeaderProblem(audio::SoundBytes::FromMemory(c.file()));
        // An accepted file must give exactly the empty string; a refused one only has to contain
        // its reason.
        if (c.reason.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

TEST(OggHeaderCheck, PageChecksumsMatchTheEncoders)
{
    const std::vector<uint8_t> stereo = Noise(2);
    std::vector<uint8_t> repaired = stereo;
    // False means that nothing had to be rewritten. The damaged cases above rely on this agreement
    // with the encoder.
    EXPECT_FALSE(RepairOggChecksums(repaired));
    EXPECT_EQ(repaired, stereo);
}

} // namespace
} // namespace zav::test
