/*
 * Feeds typed text and key presses into the platform input, then has the box take them and checks
 * its text and caret. Text goes in as UTF-8 but the box holds CP932, so sizes and caret positions
 * count bytes, two for each kana. What is typed while the box lacks the focus must not reach it.
 */
#include "screens/EditBox.h"

#include "base/Cp932.h"
#include "tests/screens/ScreenFixture.h"

namespace zav::screens::test {
namespace {

using platform::Key;

class EditBox : public ScreenFixture {
protected:
    void Type(std::string_view utf8)
    {
        platform.Input().AddText(utf8);
        box.TakeInput();
    }
    // Key down and key up are both queued before the box takes input, so a press must register
    // although the key is already up again.
    void Press(Key key)
    {
        platform.Input().SetKey(key, true);
        platform.Input().SetKey(key, false);
        box.TakeInput();
    }
    CEditBox box{platform.Input(), platform.Backend(), window};
};

TEST_F(EditBox, TypingKeepsAtMost31BytesAndNeverHalfACharacter)
{
    struct Row {
        const char* name;
        std::string typed; // UTF-8
        std::string kept;  // UTF-8
    };
    // Sixteen kana need 32 bytes, so the last is dropped whole and 30 remain, not 31 with half a
    // character. A leading letter makes 1 + 30, which fills the limit exactly.
    const Row rows[] = {
        {"40 letters", std::string(40, 'x'), std::string(31, 'x')},
        {"16 kana: 15 fit", "あいうえおかきくけこさしすせそた", "あいうえおかきくけこさしすせそ"},
        {"a letter and 16 kana", "aあいうえおかきくけこさしすせそた", "aあいうえおかきくけこさしすせそ"},
        {"short", "湊の岬", "湊の岬"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        box.Show("");
        Type(row.typed);
        EXPECT_EQ(box.Text(), cp932::FromUtf8(row.kept));
        EXPECT_LE(box.Text().size(), CEditBox::kMaxBytes);
        EXPECT_EQ(box.Caret(), box.Text().size());
        box.Hide();
    }
}

TEST_F(EditBox, AnOfferIsSelectedAndReplacedByWhatIsTyped)
{
    box.Show(std::string(40, 'o'));
    EXPECT_EQ(box.Text(), std::string(31, 'o'));
    Type("new");
    EXPECT_EQ(box.Text(), "new");
    box.Show("offer");
    Press(Key::Backspace);
    EXPECT_EQ(box.Text(), "");
}

TEST_F(EditBox, EditingKeysWorkCharacterByCharacter)
{
    // The caret starts at byte 4; Left moves it to 3, then over the two-byte kana to 1. Right
    // returns it to 3, and Backspace removes both bytes.
    box.Show("");
    Type("aあb");
    Press(Key::Left);
    Press(Key::Left);
    EXPECT_EQ(box.Caret(), 1u);
    Press(Key::Right);
    Press(Key::Backspace);
    EXPECT_EQ(box.Text(), "ab");
    Press(Key::Home);
    Type("0");
    Press(Key::End);
    Type("9");
    EXPECT_EQ(box.Text(), "0ab9");
}

TEST_F(EditBox, TextInputIsOnOnlyWhileTheBoxHasTheFocus)
{
    EXPECT_FALSE(backend.TextInputOn());
    platform.Input().AddText("lost");
    box.Show("x");
    EXPECT_TRUE(backend.TextInputOn());
    EXPECT_TRUE(platform.Input().TextEntryOn());
    box.SetFocus(false);
    EXPECT_FALSE(backend.TextInputOn());
    // Typed while the game has the keyboard: not the box's.
    platform.Input().AddText("game");
    box.SetFocus(true);
    EXPECT_FALSE(box.TakeInput());
    // An unfinished composition counts as taken input although it commits no text.
    platform.Input().SetComposition("かな");
    EXPECT_TRUE(box.TakeInput());
    box.Hide();
    EXPECT_EQ(box.Text(), "");
    EXPECT_FALSE(backend.TextInputOn());
    EXPECT_FALSE(platform.Input().TextEntryOn());
}

} // namespace
} // namespace zav::screens::test
