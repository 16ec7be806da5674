// The sound's part of a saved game: the words and name fields it writes in
// the slot's fixed block, read back alike, a block cut short refused, and
// what a load plays again.
#include "audio/SoundSection.h"

#include "tests/audio/SoundRig.h"

#include <gtest/gtest.h>

namespace zav::audio {

namespace {

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    ImageWriter out;
    for (const uint32_t w : words)
        out.Word(w);
    return std::move(out.Image());
}

std::vector<uint8_t> Field(std::string_view text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.resize(kNameField, 0);
    return bytes;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TEST(SoundSection, WritesEachChannelsModeAndNameAndReadsThemBack)
{
    const struct {
        const char* name;
        SavedSound sound;
        std::vector<uint8_t> expected;
    } rows[] = {
        {"nothing playing", {}, Joined({Words({0, 0}), Field(""), Words({0}), Field(""), Words({0}), Field("")})},
        {"looping music, one effect, looping ambience",
         {{kRecordLoop, "bgm01"}, {kRecordOnce, "door"}, {kRecordLoop, "rain"}},
         Joined({Words({2, 0}), Field("bgm01"), Words({1}), Field("door"), Words({2}), Field("rain")})},
        {"a name of 40 bytes keeps 31",
         {{kRecordOnce, std::string(40, 'm')}, {}, {}},
         Joined({Words({1, 0}), Field(std::string(31, 'm')), Words({0}), Field(""), Words({0}), Field("")})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ImageWriter out;
        WriteSound(out, row.sound);
        EXPECT_EQ(out.Image(), row.expected);

        ImageReader in(row.expected);
        SavedSound back;
        ASSERT_TRUE(ReadSound(in, back));
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(back.music.mode, row.sound.music.mode);
        EXPECT_EQ(back.music.name, row.sound.music.name.substr(0, 31));
        EXPECT_EQ(back.soundEffect.mode, row.sound.soundEffect.mode);
        EXPECT_EQ(back.soundEffect.name, row.sound.soundEffect.name);
        EXPECT_EQ(back.ambience.mode, row.sound.ambience.mode);
        EXPECT_EQ(back.ambience.name, row.sound.ambience.name);
    }
}

TEST(SoundSection, ABlockCutShortIsRefused)
{
    ImageWriter out;
    WriteSound(out, {{kRecordLoop, "bgm01"}, {}, {}});
    const std::vector<uint8_t> whole = out.Image();
    for (size_t cut = 0; cut < whole.size(); cut += 4) {
        SCOPED_TRACE(cut);
        ImageReader in(std::span<const uint8_t>(whole.data(), cut));
        SavedSound back;
        EXPECT_FALSE(ReadSound(in, back));
    }
}

// Each row restarts a saved request on a fresh sound system: the music
// comes back looping or once as it was saved, a looping ambience comes back
// looping, an ambience played once and the sound effect stay silent.
TEST(SoundSection, ALoadPlaysTheMusicAndALoopingAmbienceAgain)
{
    const struct {
        const char* name;
        SavedSound saved;
        int channel;
        bool playing;
        int mode; // the channel's request after the restart
    } rows[] = {
        {"looping ambience", {{}, {}, {kRecordLoop, "rain"}}, kAmbienceChannel, true, kRecordLoop},
        {"ambience played once", {{}, {}, {kRecordOnce, "rain"}}, kAmbienceChannel, false, 0},
        {"looping music", {{kRecordLoop, "town"}, {}, {}}, kMusicChannel, true, kRecordLoop},
        {"music played once", {{kRecordOnce, "town"}, {}, {}}, kMusicChannel, true, kRecordOnce},
        {"a sound effect", {{}, {kRecordOnce, "door"}, {}}, kFirstEffectChannel, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::SoundRig rig(std::string("restart-") + std::to_string(&row - rows));
        rig.Put("bgm/town.wav", test::WavFile(test::Tone(441, 22050, 2, 2.0), 22050, 2));
        rig.Put("se/rain.wav", test::WavFile(test::Tone(441, 22050, 2, 2.0), 22050, 2));
        rig.Put("se/door.wav", test::WavFile(test::Tone(441, 22050, 2, 2.0), 22050, 2));
        rig.Start();
        RestartSound(rig.Player(), row.saved);
        rig.Run(100);
        EXPECT_EQ(rig.Channels().IsPlaying(row.channel), row.playing);
        EXPECT_EQ(rig.Player().Request(row.channel).mode, row.mode);
        // The other channels stay silent.
        for (const int other : {kMusicChannel, kFirstEffectChannel, kAmbienceChannel})
            if (other != row.channel)
                EXPECT_FALSE(rig.Channels().IsPlaying(other)) << other;
    }
}

} // namespace

} // namespace zav::audio
