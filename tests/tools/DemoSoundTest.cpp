// zav-demo-sound run as a program: a spoken line comes out as Ogg Vorbis with
// its lip-sync companion, whose mouth follows the line's loudness.
#include "audio/LipSyncTrack.h"
#include "platform/Files.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zav {
namespace {

namespace fs = std::filesystem;

TEST(DemoSound, EncodeWritesTheMouthOfTheLinesLoudness)
{
    const fs::path work = test::TestWorkDir("demo-sound-encode");
    // 0.33 s spoken, 0.33 s of silence, 0.33 s spoken.
    std::vector<int16_t> line = test::Tone(300, 22050, 1, 0.33, 12000);
    line.resize(line.size() * 2, 0);
    const std::vector<int16_t> again = test::Tone(300, 22050, 1, 0.33, 12000);
    line.insert(line.end(), again.begin(), again.end());
    const std::vector<uint8_t> wav = test::WavFile(line, 22050, 1);
    ASSERT_TRUE(platform::AtomicWrite((work / "line.wav").string(), wav.data(), wav.size()).ok);

    const std::string command = std::string(ZAV_BINARY_DIR "/zav-demo-sound encode '") + (work / "line.wav").string() +
                                "' '" + (work / "line.ogg").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::exists(work / "line.ogg"));
    const std::optional<std::vector<uint8_t>> cog = platform::ReadFile((work / "line.cog").string());
    ASSERT_TRUE(cog);
    const audio::LipSyncReading reading = audio::ReadLipSyncTrack(*cog);
    ASSERT_TRUE(reading.track) << reading.fault;
    const audio::LipSyncTrack& mouth = *reading.track;
    EXPECT_EQ(mouth.stepMs, 33);
    EXPECT_EQ(mouth.openness.size(), 31u); // 0.99 s in steps of 33 ms, the last one short
    const std::pair<uint64_t, bool> rows[] = {{50, true}, {250, true}, {450, false}, {600, false}, {800, true}};
    for (const auto& [ms, open] : rows) {
        SCOPED_TRACE(ms);
        if (open)
            EXPECT_GT(mouth.OpennessAt(ms), 200);
        else
            EXPECT_EQ(mouth.OpennessAt(ms), 0);
    }
    fs::remove_all(work);
}

} // namespace
} // namespace zav
