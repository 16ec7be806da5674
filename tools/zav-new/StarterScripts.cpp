/*
 * Keeps the starter game's scripts, gallery lists and ending titles as string literals and returns
 * each as a new string. Only the start script is filled in, with the game's title; the ending
 * titles are converted to CP932, and the rest is copied unchanged as UTF-8. The texts depend on
 * one another: the two scripts jump to each other's labels, and the lists name a picture and a
 * variable that the start script shows or sets, so a rename must be made in both places.
 */
#include "StarterTexts.h"

#include "base/Cp932.h"

namespace zav::newgame {

namespace {

// Replaces every "@TITLE@" of `text` with `title`.
std::string WithTitle(std::string_view text, std::string_view title)
{
    std::string out(text);
    constexpr std::string_view kMark = "@TITLE@";
    // The search goes on behind the inserted title, so a title that itself contains the mark is
    // not expanded again and the loop ends. With the title "Sun", the first mark at offset 2 is
    // replaced and the next search starts at 5.
    for (size_t at = out.find(kMark); at != std::string::npos; at = out.find(kMark, at + title.size()))
        out.replace(at, kMark.size(), title);
    return out;
}

// The mark stands in the heading and inside the quotes of the title command, so a quote or line
// break in the title would break that command; zav-new's CheckTitle refuses both. A closing
// parenthesis followed directly by a double quote would end this literal early.
constexpr std::string_view kStart = R"(# @TITLE@: the game's first script.
#
# The engine loads this script at ::START when the game starts. ::START sets
# up the message window and the sprites once and goes on to the title page
# (TITLE.TXT), which comes back to ::PROLOGUE when the player chooses to
# begin.
#
# How a page is written: consecutive text lines form one paragraph, each
# source line one line in the window; an empty line ends the page (the
# player clicks and the window is cleared). A name in square brackets puts
# the speaker on the name plate. The window holds three lines of 34
# characters.

::START
# Saving and loading are allowed from the start; these switches act in play
# mode 0, so they come before mode(1).
saveenable
loadenable
mode(1)
title("@TITLE@")

# One message window across the bottom of the screen, its frame picture and
# the two prompt icons. Text starts at (200, 150) inside the window, in lines
# 24 pixels high of characters 26 pixels wide: 3 lines of 34 characters.
wnd(1)
wnd(0, POS, 0, 432)
wnd(0, SIZE, 1280, 288)
wnd(0, TXT, 200, 150, 24, 26, 3, 34)
wnd(0, FRM, "msgwnd1", 0, 0)
wnd(0, FP, "icon_page", -1, -1)
wnd(0, PP, "icon_line")
# Quick save and quick load on the frame's top border at the right.
wnd(0, BTN, "btn_qsave", "quicksave", 956, 87)
wnd(0, BTN, "btn_qload", "quickload", 1056, 87)

# The backlog (wheel up at a prompt) over a deep blue tint.
wbl(SIZE, 1280, 720)
wbl(TXT, 160, 60, 24, 26, 0, 36)
wbl(5, 120, 30, 1040, 660, 0x101830, 80)

# Sprite 0 is the background slot; 1 is the character. The character's
# picture holds three expressions as cells: 0 plain, 1 smiling, 2 sad.
spr(2)
^go(TITLE)

# ---- The scene ------------------------------------------------------------------
::PROLOGUE
# cgon shows the picture as bgon does and records it as seen for the
# picture gallery (src/cglist00.txt lists it).
cgon("bg_room", 0, 0)
bgmon("bgm01", 0)
ud(1, 1000)
wndon(400)

窓の外で、夕方のチャイムが鳴っている。
ここから、新しい物語がはじまる。

chon(1, "hero", CENTER, 80, 1, 2)
ud(1, 400)

[ひかり]「こんにちは！　この物語の案内役、ひかりです」

[ひかり]「この画面の絵も、文章も、音も、
ぜんぶ作者さんが取りかえられるんだよ」

chon(1, "hero", NON, 80, 0, 2)
ud(0)

[ひかり]「さて、どっちの終わりにする？」

/明るい終わり/静かな終わり//
^if(%reg == 0)
^jp(BRIGHT)
^endi
^jp(QUIET)

:BRIGHT
chon(1, "hero", NON, 80, 1, 2)
ud(0)
# An ending reached is kept for every later play; the ending list shows it.
global(%end01, 1)

[ひかり]「それじゃあ、またね！」

^jp(FINISH)

:QUIET
chon(1, "hero", NON, 80, 2, 2)
ud(0)
global(%end02, 1)

[ひかり]「……また、会えるよね」

:FINISH
# The scene gallery (src/hmlist00.txt) offers the scene again from now on.
global(%h_scene1, 1)
wndoff(400)
choff(-1)
fill(0, 0, 0)
ud(1, 800)
backtitle
::END
)";

// Each menu tests its answers one by one and lets the remaining one fall through: at MENU, 1 and 2
// branch off and 0 reaches BEGIN. After the scene gallery the script goes to TOP, not MENU,
// because the picture and music must be set up again.
constexpr std::string_view kTitle = R"(# The title page. START.TXT comes here when the game starts, and every
# ending comes back here: backtitle loads this script at ::START.

::START
# The scene gallery comes back here when the player leaves it.
:TOP
# Sprites are placed by their middle (anchor 1). A return to the title
# resets the anchors, so they are set here each time.
ch(-1, PNT, 1)
bgon("bg_title", 0, 0)
bgmon("title", 0)
ud(1, 1000)

# The menu: the answer's number is left in reg (0 for the first). The
# window shows three lines, so each menu has three answers.
:MENU
/はじめる/ロード/そのほか//
^if(%reg == 1)
float(2)
^jp(MENU)
^endi
^if(%reg == 2)
^jp(MORE)
^endi
^jp(BEGIN)

:MORE
/設定/おまけ/おわる//
^if(%reg == 0)
float(9)
^jp(MENU)
^endi
^if(%reg == 1)
^jp(EXTRAS)
^endi
# Quitting asks the player first; if they stay, the menu comes back.
exit
^jp(MENU)

# The rewards of play: the pictures seen (float 3), the scenes played
# (float 4), the music room (float 5) and the endings reached (float 6).
:EXTRAS
/アルバム/回想/つぎへ//
^if(%reg == 0)
float(3)
^jp(MENU)
^endi
^if(%reg == 2)
^jp(EXTRAS2)
^endi
# The scene gallery leaves the screen black and the music stopped, with
# the chosen scene's number in reg (-1 when the player went back).
float(4)
^if(%reg == 1)
^go(START.PROLOGUE)
^endi
^jp(TOP)

:EXTRAS2
/音楽鑑賞/エンディング/もどる//
^if(%reg == 0)
float(5)
^endi
^if(%reg == 1)
float(6)
^endi
^jp(MENU)

:BEGIN
fill(0, 0, 0)
ud(1, 600)
^go(START.PROLOGUE)
::END
)";

// The name must stay the one the start script passes to cgon. This single line packs into 56
// bytes: a 48-byte record and two count words.
constexpr std::string_view kPictureList = R"(# The picture gallery's one category, written to cglist00.dat by
# `zav-pack cglist`. One picture a line: its group, then its name, which is
# also the global variable `cgon` sets when the story shows it. Consecutive
# lines of one group share a cell; art/cgm000.png holds the cells' thumbnails.
1 bg_room
)";

// The 1 must match the number the title script tests after float(4); another scene needs a line
// here, a branch there and its own variable.
constexpr std::string_view kSceneList = R"(# The scene gallery's one category, written to hmlist00.dat by
# `zav-pack hmlist`. One scene a line: the number the gallery puts in reg
# (TITLE.TXT plays the scene of that number), then the global variable that
# unlocks it, set by the scene itself; art/hm000.png holds the thumbnails.
1 h_scene1
)";

// The titles stand in the order of %end01 and %end02, followed by three empty lines.
constexpr std::string_view kEndings = "明るい終わり\n静かな終わり\n\n\n\n";

} // namespace

std::string StartScript(std::string_view title) { return WithTitle(kStart, title); }
std::string TitleScript() { return std::string(kTitle); }
std::string PictureList() { return std::string(kPictureList); }
std::string SceneList() { return std::string(kSceneList); }
std::string EndingTitles() { return cp932::FromUtf8(kEndings); }

} // namespace zav::newgame
