// One-colour pictures for tests that play a generated game folder through
// zav-run (tests/support/RunnerHarness.h writes the files and the script),
// and the game of the quick-save tests.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/PictureWriter.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zav::test {

// A 24-bit bitmap of one colour (0xRRGGBB).
inline std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb)
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(width, height), 0);
    image.Fill(0xFF000000u | rgb);
    return WriteBitmap24(image);
}

// A game with saving and loading allowed, one 1280x220 window at the bottom
// with the quick save and quick load buttons (60x30 cells at (1100, 510)
// and (1180, 510)), then `story` (UTF-8 lines,
// each ending in "\n") and a loop that waits.
inline void WriteQuickSaveGame(const std::filesystem::path& game, const std::string& story)
{
    WriteGameFile(game / "GRP" / "qsave.bmp", SolidBitmap(60, 90, 0x0000FF));
    WriteGameFile(game / "GRP" / "qload.bmp", SolidBitmap(60, 90, 0x00FF00));
    WriteGameScript(game, "::START\n"
                          "saveenable\n"
                          "loadenable\n"
                          "mode(1)\n"
                          "wnd(1)\n"
                          "wnd(0, SIZE, 1280, 220)\n"
                          "wnd(0, POS, 0, 500)\n"
                          "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                          "wnd(0, BTN, \"qsave\", \"quicksave\", 1100, 10)\n"
                          "wnd(0, BTN, \"qload\", \"quickload\", 1180, 10)\n" +
                              story + ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
}

} // namespace zav::test
