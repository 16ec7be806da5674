// The player's and the script's settings that the message windows read. The
// engine keeps one live record (the player's side comes from the system
// data, the appearance from the `fnt` command) and hands it to the message
// windows by reference; changes take effect at the next character.
#pragma once

#include <cstdint>
#include <string>

namespace zav::scene {

struct TextSettings {
    // 0 slow, 1 normal, 2 fast, 3 a whole page at once; 4 or more also
    // removes every click wait.
    int textSpeed = 3;
    // Opacity of the window decorations and of the text box, in percent.
    int windowOpacity = 70;
    // Transitions and window fades complete at once.
    bool instantEffects = false;
    // Skipping stops at text that has not been read yet.
    bool skipReadOnly = true;
    // Extra pixels between text lines and between characters.
    int lineSpacing = 20;
    int charSpacing = 0;

    // Text appearance; colours are colour references (red in the low byte).
    uint32_t textColor = 0xFFFFFF;
    uint32_t outlineColor = 0x000000;
    // Outline thickness in pixels; 0 draws no outline.
    int outlineWidth = 0;
    // The message font: pixel height and face name (CP932).
    int fontHeight = 24;
    std::string fontFace = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E"; // "ＭＳ ゴシック"

    // Automatic advance: the deadline a text line sets is
    // max(autoCharMs x characters + autoBaseSeconds s, autoMinSeconds s).
    int autoCharMs = 50;
    int autoBaseSeconds = 1;
    int autoMinSeconds = 0;
};

} // namespace zav::scene
