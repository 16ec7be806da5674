// The story of a full scene that the save and rollback benchmarks play: a
// window of seven lines a page, 20 sprites of a 200x300 picture and 200
// variables, then one page of text.
#pragma once

#include "BenchGame.h"

#include <string>
#include <string_view>

namespace zav::bench {

// Writes the scene's picture and story into `game`; `pageStart` runs before
// each page's text is shown, `ending` follows it.
inline void WriteFullSceneStory(const BenchGame& game, std::string_view pageStart, std::string_view ending)
{
    game.Write("GRP/ch.bmp", PlainPicture(200, 300, 0xFF806040, false));
    std::string script = "::START\nmode(1)\nspr(21)\nwnd(1)\nwnd(0, SIZE, 1280, 220)\nwnd(0, POS, 0, 500)\n"
                         "wnd(0, TXT, 40, 30, 24, 24, 8, 40)\n";
    for (int i = 0; i < 200; ++i)
        script += "var %v" + std::to_string(i) + "\n";
    for (int i = 1; i <= 20; ++i)
        script += "chon(" + std::to_string(i) + ", \"ch\", " + std::to_string(i * 50) + ", 60, 0, 0)\n";
    script += pageStart;
    for (int line = 0; line < 7; ++line)
        script += "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い。\n";
    script += ending;
    game.WriteStory(script);
}

} // namespace zav::bench
