// The sound's part of a saved game: the words and name fields it writes in
// the slot's fixed block, read back alike, and a block cut short refused.
#include "audio/SoundSection.h"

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

} // namespace

} // namespace zav::audio
