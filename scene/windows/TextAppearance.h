// What `fnt` changes in the message text's appearance: the glyph height,
// the text colour and the outline the glyph drawing puts around every
// character.
#pragma once

#include "scene/windows/TextSettings.h"
#include "script/EngineServices.h"
#include "script/ScriptMessages.h"

namespace zav::scene {

// The widest outline drawn: each pixel of width draws a character eight
// times more, so a width near 255 would make every page crawl.
inline constexpr int kMaxOutlineWidth = 16;

// A script colour (0xRRGGBB) as the colour reference the glyphs are drawn
// with (red in the low byte).
uint32_t ColourRefOf(uint32_t rgb);

// Applies `font` to the live text settings: a height above 0 becomes the
// glyph height, `second` the text colour, the colour word's top byte the
// outline width (at most kMaxOutlineWidth, with a message) and its low
// 24 bits the outline colour.
void ApplyFont(TextSettings& text, const script::FontSettings& font, script::ScriptMessages& messages);

} // namespace zav::scene
