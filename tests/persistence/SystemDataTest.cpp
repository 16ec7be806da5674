/*
 * Checks how the settings image is laid out, limited and read back, both through the encode and
 * decode functions alone and through a file object working on a real folder. The image has a fixed
 * total size, but the font name inside it takes a varying number of words, so the fields after it
 * move while the last word stays put. The tests therefore count later offsets from the end of the
 * name: 60 for the default font, 76 for the longest one. Voice-class defaults are checked with a
 * small table made here and with the one the audio code supplies.
 */
#include "audio/VoiceClasses.h"
#include "persistence/SystemDataFile.h"
#include "persistence/SystemDataFormat.h"
#include "tests/persistence/SaveFolderFixture.h"

#include <algorithm>
#include <map>
#include <set>

namespace zav::persistence {
namespace {

using test::WordAt;

class SystemData : public test::SaveFolderTest {};

TEST_F(SystemData, MissingFileIsCreatedWithTheDefaults)
{
    SystemDataFile file(Folder(), m_sink);
    file.Load(SettingsDefaults());
    const std::vector<uint8_t> bytes = ReadImage("system.dat");
    ASSERT_EQ(bytes.size(), kSystemDataSize);
    EXPECT_EQ(WordAt(bytes, 20), 60);  // BgmAttenuation
    EXPECT_EQ(WordAt(bytes, 32), 3);   // TextSpeed
    // "ＭＳ ゴシック" is 13 bytes: 4 words of font name, LineSpacing at 60.
    EXPECT_EQ(WordAt(bytes, 60), 20);
    // Offsets count from 60, the end of the default font name. The levels start at +52 and the
    // switches at +564, so each block holds 512 bytes, or 128 words, and the switches end at
    // +1076.
    EXPECT_EQ(WordAt(bytes, 60 + 40), 70); // WindowOpacity
    EXPECT_EQ(WordAt(bytes, 60 + 52), 22); // first voice-class level
    EXPECT_EQ(WordAt(bytes, 60 + 564), 1); // first voice-class switch
    // The rest of the image must be zero, the read-aloud word at its end included, so that setting
    // starts as off.
    for (size_t at = 60 + 1076; at < kSystemDataSize; ++at)
        ASSERT_EQ(bytes[at], 0) << at;
    // What was written has to match what is held in memory after the load that created the file.
    EXPECT_EQ(EncodeSystemData(file.Settings()), bytes);
    EXPECT_TRUE(m_sink.boxes.empty());
}

TEST_F(SystemData, LongFontNameMovesTheLaterFieldsAndRoundTrips)
{
    SystemSettings settings = SettingsDefaults();
    // 31 bytes and the closing NUL fill 8 words where the default name takes 4, so the fields
    // behind it move 16 bytes, from 60 to 76.
    settings.text.fontFace = std::string(31, 'F');
    settings.text.lineSpacing = 7;
    settings.voiceClassAttenuation[127] = 99;
    settings.voiceClassEnabled[5] = 0;
    settings.advance.autoMode = true;
    settings.text.textSpeed = 1;
    const std::vector<uint8_t> image = EncodeSystemData(settings);
    ASSERT_EQ(image.size(), kSystemDataSize);
    EXPECT_EQ(WordAt(image, 76), 7);
    // Switch 5 lies 5 words into the switch block: 76 + 564 + 20 = 660.
    EXPECT_EQ(WordAt(image, 76 + 564 + 5 * 4), 0);

    SystemSettings back = SettingsDefaults();
    ASSERT_TRUE(DecodeSystemData(image, back));
    // Comparing whole images covers the stored fields together, without naming them one by one.
    EXPECT_EQ(EncodeSystemData(back), image);
    EXPECT_EQ(back.text.fontFace, settings.text.fontFace);
    EXPECT_TRUE(back.advance.autoMode);
}

TEST_F(SystemData, FontNameIsCutToThirtyOneBytesOnACharacterBoundary)
{
    SystemSettings settings = SettingsDefaults();
    // 30 single bytes, then a two-byte character that would end at byte 32.
    settings.text.fontFace = std::string(30, 'a') + "\x82\xa0";
    SystemSettings back = SettingsDefaults();
    // The name is 32 bytes long. A plain cut at 31 would keep the first half of the last
    // character, so the cut has to go back to 30.
    ASSERT_TRUE(DecodeSystemData(EncodeSystemData(settings), back));
    EXPECT_EQ(back.text.fontFace, std::string(30, 'a'));
}

TEST_F(SystemData, VoiceGroupDefaultsFollowTheVoiceTable)
{
    // Index 500 lies outside the 128 classes, so its row must be skipped. Class 3 has no row and
    // keeps 22.
    const VoiceClassGroup table[] = {{0, 36}, {1, 38}, {2, 40}, {500, 36}};
    const SystemSettings defaults = SettingsDefaults(table);
    EXPECT_EQ(defaults.voiceClassAttenuation[0], 20);
    EXPECT_EQ(defaults.voiceClassAttenuation[1], 22);
    EXPECT_EQ(defaults.voiceClassAttenuation[2], 24);
    EXPECT_EQ(defaults.voiceClassAttenuation[3], 22);
}

TEST_F(SystemData, EveryClassOfTheVoiceTablesGetsItsGroupsDefault)
{
    const SystemSettings defaults = SettingsDefaults(VoiceTableGroups());
    // Expected level per group. A group missing here makes at() throw, which fails the test.
    const std::map<int, int> levels{{36, 20}, {38, 22}, {40, 24}};
    std::set<int> listed;
    for (const audio::VoiceClassRow& row : audio::VoiceClassRows()) {
        SCOPED_TRACE(row.prefix);
        EXPECT_EQ(defaults.voiceClassAttenuation[static_cast<size_t>(row.index)], levels.at(row.group));
        listed.insert(row.index);
    }
    // Every group has classes; entries no table names keep 22.
    for (const int group : audio::kVoiceGroups)
        EXPECT_TRUE(std::any_of(audio::VoiceClassRows().begin(), audio::VoiceClassRows().end(),
                                [group](const audio::VoiceClassRow& row) { return row.group == group; }))
            << group;
    for (size_t entry = 0; entry < kVoiceClasses; ++entry) {
        if (!listed.count(static_cast<int>(entry))) {
            EXPECT_EQ(defaults.voiceClassAttenuation[entry], 22) << entry;
        }
    }
    // The tables set levels only; the switches stay as they are without a table.
    EXPECT_EQ(defaults.voiceClassEnabled, SettingsDefaults().voiceClassEnabled);
}

TEST_F(SystemData, OutOfRangeValuesAreClamped)
{
    SystemSettings wild = SettingsDefaults();
    wild.displayMode = 9;
    wild.bgmAttenuation = -5;
    wild.voiceAttenuation = 1000;
    wild.text.windowOpacity = 400;
    wild.text.autoCharMs = 5000;
    wild.text.autoBaseSeconds = -1;
    wild.voiceClassAttenuation[3] = 101;
    SystemSettings back = SettingsDefaults();
    ASSERT_TRUE(DecodeSystemData(EncodeSystemData(wild), back));
    // An unknown display mode falls back to 0, while the levels go to the nearest end of their
    // range: 1000 becomes 100.
    EXPECT_EQ(back.displayMode, 0);
    EXPECT_EQ(back.bgmAttenuation, 0);
    EXPECT_EQ(back.voiceAttenuation, 100);
    EXPECT_EQ(back.text.windowOpacity, 100);
    EXPECT_EQ(back.text.autoCharMs, 200);
    EXPECT_EQ(back.text.autoBaseSeconds, 0);
    EXPECT_EQ(back.voiceClassAttenuation[3], 100);
}

TEST_F(SystemData, ALongerFileIsReadUpToItsImage)
{
    SystemSettings settings = SettingsDefaults();
    settings.bgmAttenuation = 33;
    std::vector<uint8_t> image = EncodeSystemData(settings);
    image.resize(4000, 0xEE);
    WriteBytes("system.dat", image);
    SystemDataFile file(Folder(), m_sink);
    file.Load(SettingsDefaults());
    EXPECT_EQ(file.Settings().bgmAttenuation, 33);
    // Extra length does not count as damage, so there is no message and no .bad file.
    EXPECT_TRUE(m_sink.boxes.empty());
    EXPECT_FALSE(Exists("system.dat.bad"));
}

TEST_F(SystemData, ReadAloudIsTheLastWordAndFilesFromBeforeItReadAsOff)
{
    SystemSettings settings = SettingsDefaults();
    settings.text.fontFace = std::string(31, 'F'); // the longest layout
    settings.advance.readAloud = true;
    std::vector<uint8_t> image = EncodeSystemData(settings);
    ASSERT_EQ(image.size(), kSystemDataSize);
    EXPECT_EQ(WordAt(image, kReadAloudOffset), 1);
    SystemSettings back = SettingsDefaults();
    ASSERT_TRUE(DecodeSystemData(image, back));
    EXPECT_TRUE(back.advance.readAloud);

    struct Row {
        const char* name;
        uint8_t lastWordByte;
        bool readAloud;
    };
    const Row rows[] = {
        {"a file from before read-aloud (zeros)", 0, false},
        {"a value that is not 1", 7, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing the word first keeps one row's byte from reaching the next row.
        std::fill(image.begin() + kReadAloudOffset, image.end(), 0);
        image[kReadAloudOffset] = row.lastWordByte;
        SystemSettings old = SettingsDefaults();
        ASSERT_TRUE(DecodeSystemData(image, old));
        EXPECT_EQ(old.advance.readAloud, row.readAloud);
        EXPECT_EQ(old.text.fontFace, settings.text.fontFace);
        EXPECT_EQ(old.voiceClassEnabled, settings.voiceClassEnabled);
    }
}

} // namespace
} // namespace zav::persistence
