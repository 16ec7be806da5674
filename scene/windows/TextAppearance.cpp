/*
 * Turns the script's packed font values into live text settings, swapping red and blue on the way
 * because glyphs are drawn with red in the low byte.
 */
#include "scene/windows/TextAppearance.h"

#include <string>

namespace zav::scene {

uint32_t ColourRefOf(uint32_t rgb)
{
    // Green stays in place while red and blue trade ends: 0xFF8000 becomes 0x0080FF.
    return (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

void ApplyFont(TextSettings& text, const script::FontSettings& font, script::ScriptMessages& messages)
{
    if (font.height > 0)
        text.fontHeight = font.height;
    text.textColor = ColourRefOf(static_cast<uint32_t>(font.second) & 0xFFFFFFu);
    int outline = static_cast<int>(font.colourWord >> 24);
    if (outline > kMaxOutlineWidth) {
        messages.Debug("fntコマンドの縁取りの太さ " + std::to_string(outline) + " は大きすぎます。" +
                       std::to_string(kMaxOutlineWidth) + " で描きます。");
        outline = kMaxOutlineWidth;
    }
    text.outlineWidth = outline;
    text.outlineColor = ColourRefOf(font.colourWord & 0xFFFFFFu);
}

} // namespace zav::scene
