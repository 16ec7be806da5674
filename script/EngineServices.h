// What the script's general commands ask of the engine core: the window
// caption, closing, the save and load switches, the menu screens, the font
// of the main compositor and the rest of a return to the title. The engine
// core implements it.
#pragma once

#include <cstdint>
#include <string_view>

namespace zav::script {

// The `float` number that opens a document or address instead of a screen.
inline constexpr int kFloatDocument = 12;
// The `float` number of the status screen, whose variant is 0, 1 or 2.
inline constexpr int kFloatStatus = 10;

// The message text's appearance as `fnt` sets it; the values at start are
// those the message windows draw with before any `fnt`.
struct FontSettings {
    // Glyph height in pixels.
    int32_t height = 24;
    // The text colour, 0xRRGGBB.
    int32_t second = 0xFFFFFF;
    // The outline: its width in pixels (the flag) in the top byte and its
    // colour (0xRRGGBB) below; 0, no outline, when the flag was 0.
    uint32_t colourWord = 0;
    friend bool operator==(const FontSettings&, const FontSettings&) = default;
};

class IEngineServices {
public:
    virtual ~IEngineServices() = default;

    // The engine clock in milliseconds.
    virtual uint64_t NowMs() = 0;
    // The main window's caption (CP932).
    virtual void SetCaption(std::string_view cp932Caption) = 0;
    // Posts a close request to the main window (its quit confirmation runs).
    virtual void RequestClose() = 0;
    virtual void SetSavingEnabled(bool enabled) = 0;
    virtual void SetLoadingEnabled(bool enabled) = 0;
    // Opens the screen or performs the action of `float` number
    // `floatNumber` (the engine's table of screens); a number without one
    // does nothing.
    virtual void OpenScreen(int floatNumber, int variant) = 0;
    // Opens a document or address (CP932) with the desktop, as one argument.
    virtual void OpenDocument(std::string_view cp932Target) = 0;
    // Recreates the main compositor's font with new settings.
    virtual void RecreateFont(const FontSettings& font) = 0;
    // A return to the title begins: the music, ambience, effect and voice
    // channels and any movie are stopped (releasing any wait on them).
    virtual void StopSoundAndMovie() = 0;
    // The rest of it, after the interpreter has loaded "TITLE" (and the
    // caption is the title again): the backlog and PageText emptied, the
    // read-text records saved, SceneReset installed and the alternate-content
    // flag published again.
    virtual void ReturnedToTitle() = 0;
};

} // namespace zav::script
