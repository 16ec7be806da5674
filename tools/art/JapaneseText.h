// Japanese text for drawn pictures, with the engine's own font
// lookup and rasteriser (IPA Gothic standing for "ＭＳ ゴシック").
#pragma once

#include "Canvas.h"

#include <string_view>

namespace zav::art {

// Draws UTF-8 `text` centred on `centreX` with its baseline at `baseline`,
// `pixelSize` pixels to the em. False when no Japanese face is installed.
bool DrawJapaneseText(Canvas& canvas, std::string_view text, float centreX, float baseline, int pixelSize,
                      const Rgba& colour);

// The same for a picture that cannot do without its text: when no Japanese
// face is installed it says which package to install and ends the program.
void DrawRequiredText(Canvas& canvas, std::string_view text, float centreX, float baseline, int pixelSize,
                      const Rgba& colour);

} // namespace zav::art
