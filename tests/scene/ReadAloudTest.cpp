// Read-aloud in the scene: what is spoken of a line, and when nothing is.
#include "scene/ReadAloud.h"

#include "base/Cp932.h"
#include "platform/headless/RecordedSpeech.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

std::string Cp932(std::string_view utf8)
{
    return cp932::FromUtf8(utf8);
}

TEST(SpokenText, NameFirstEscapesLeftOut)
{
    struct Row {
        const char* name;
        const char* line; // UTF-8, as the backlog keeps it after conversion
        const char* spoken;
    };
    const Row rows[] = {
        {"a line ending its page", "五年ぶりに降りたバス停は、\\n記憶より小さかった。\\f",
         "五年ぶりに降りたバス停は、記憶より小さかった。"},
        {"a speaker", "[小春]「おかえり！」\\f", "小春、「おかえり！」"},
        {"prompts inside the line", "「えー、それってほめてる？\\P\\n　……まあいいや」\\p",
         "「えー、それってほめてる？　……まあいいや」"},
        {"a colour escape with its argument", "\\cFF0000赤い\\c000000字", "赤い字"},
        {"an empty line of a page", "\\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SpokenText(Cp932(row.line)), row.spoken);
    }
}

TEST(ReadAloud, SpeaksOnlyWhenOnUnvoicedAndNotSkippingAndCutsOnlyWhatItSpoke)
{
    platform::RecordedSpeech speech;
    AdvanceSettings settings;
    ReadAloud reader(&speech, settings);
    const std::string line = Cp932("潮のにおい。\\f");

    reader.Line(line, false, false);
    reader.Cut();
    EXPECT_TRUE(speech.Events().empty()) << "off: nothing spoken, nothing cut";

    settings.readAloud = true;
    reader.Line(line, true, false);
    reader.Line(line, false, true);
    reader.Cut();
    EXPECT_TRUE(speech.Events().empty()) << "voiced or skipped lines are not spoken";

    reader.Line(line, false, false);
    reader.Cut();
    reader.Cut();
    const std::vector<platform::SpeechEvent> expected = {{false, "潮のにおい。"}, {true, ""}};
    EXPECT_EQ(speech.Events(), expected);
}

} // namespace
} // namespace zav::scene
