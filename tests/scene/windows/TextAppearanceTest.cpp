/*
 * Checks how ApplyFont turns a script's font settings into the height, text colour and outline
 * used for drawing. Each case starts from fresh TextSettings and a fresh message sink, so no row
 * sees another's values.
 */
#include "scene/windows/TextAppearance.h"
#include "tests/support/RecordingSink.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

struct AppearanceCase {
    const char* name;
    script::FontSettings font;
    int height;
    uint32_t textColour; // colour references: red in the low byte
    int outlineWidth;
    uint32_t outlineColour;
    size_t messages;
};

TEST(TextAppearance, FntBecomesHeightColoursAndOutline)
{
    // The script's colours have red in the high byte and are swapped: 0x123456 becomes 0x563412.
    // The outline value holds its width in the top byte and its colour below, so 0x020000FF is two
    // wide and blue, stored as 0xFF0000. A width of 255 is cut to kMaxOutlineWidth and reported
    // once.
    const AppearanceCase cases[] = {
        {"the start", {24, 0xFFFFFF, 0}, 24, 0xFFFFFF, 0, 0x000000, 0},
        {"red text, a blue outline two wide", {30, 0xFF0000, 0x020000FFu}, 30, 0x0000FF, 2, 0xFF0000, 0},
        {"green stays green", {24, 0x00FF00, 0x0100FF00u}, 24, 0x00FF00, 1, 0x00FF00, 0},
        {"a height of 0 keeps the height", {0, 0x123456, 0}, 24, 0x563412, 0, 0x000000, 0},
        {"an outline of 255 is drawn 16 wide", {24, 0xFFFFFF, 0xFF000000u}, 24, 0xFFFFFF, kMaxOutlineWidth, 0, 1},
    };
    for (const AppearanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingSink sink;
        script::ScriptMessages messages{sink};
        TextSettings text;
        ApplyFont(text, c.font, messages);
        EXPECT_EQ(text.fontHeight, c.height);
        EXPECT_EQ(text.textColor, c.textColour);
        EXPECT_EQ(text.outlineWidth, c.outlineWidth);
        EXPECT_EQ(text.outlineColor, c.outlineColour);
        EXPECT_EQ(sink.boxes.size(), c.messages);
    }
}

} // namespace
} // namespace zav::scene
