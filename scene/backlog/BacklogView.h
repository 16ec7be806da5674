// The backlog window: the page of earlier text the player is looking at,
// drawn over the scene with its darkened box, frame picture and five
// buttons, and configured by the `wbl` command. Voiced entries are drawn
// in their own colour and replay their voice when clicked.
#pragma once

#include "graphics/Buffer.h"
#include "scene/backlog/Backlog.h"
#include "scene/windows/MessageWindow.h"
#include "scene/windows/StoryWindows.h"
#include "scene/pictures/Picture.h"
#include "scene/ScenePorts.h"
#include "scene/windows/TextSettings.h"
#include "script/ArgumentBuffers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace zav::scene {

// Backlog button roles, the index in the button table.
inline constexpr int BL_BCK = 0; // previous page
inline constexpr int BL_FWD = 1; // next page
inline constexpr int BL_TOP = 2; // oldest page
inline constexpr int BL_BTM = 3; // newest page
inline constexpr int BL_EXT = 4; // close
inline constexpr int kBacklogButtonCount = 5;

// wbl sub-commands.
inline constexpr int kWblOpen = 0;
inline constexpr int kWblSize = 1;
inline constexpr int kWblPos = 2;
inline constexpr int kWblText = 4;
inline constexpr int kWblBox = 5;
inline constexpr int kWblFrame = 6;
inline constexpr int kWblButton = 9;

struct BacklogButton {
    Picture picture; // three cells stacked: normal, hover, pressed
    int state = 0;
};

class BacklogView {
public:
    BacklogView(StoryWindows& windows, TextSettings& text, IPictureSource& pictures, CBuffer& scene, CBuffer& display);

    // wbl (sub, a ... f) for the sub-commands that configure the window;
    // other sub-commands change nothing.
    void Configure(const script::ArgumentBuffers& args);

    // A text line starts: one entry laid out with the backlog window's text
    // area as it is now.
    void Append(std::string_view text, int32_t playMode, std::string_view voice);
    void Clear();
    const Backlog& Store() const { return m_backlog; }
    // The entries handed out while the story is put back to an earlier
    // page, and taken back in place of what that put there. Only while the
    // backlog is closed.
    Backlog Take() { return std::exchange(m_backlog, Backlog{}); }
    void Put(Backlog backlog) { m_backlog = std::move(backlog); }
    const MessageWindow& Window() const { return m_window; }

    // The first entry of the page shown; nullopt while the backlog is closed.
    std::optional<size_t> Page() const { return m_page; }
    // Shows the page starting at `first`: every button normal, drawn.
    void ShowPage(size_t first);
    void Close();

    // The button whose first cell is under the pointer, or -1.
    int ButtonAt(Point pointer) const;
    // Sets a button's state and draws the page again when it changed.
    void SetButtonState(int role, int state);
    // The voiced entry of the shown page under the pointer.
    std::optional<size_t> VoiceEntryAt(Point pointer) const;
    // Buttons and voiced entries follow the pointer; the page is drawn
    // again only when something changed.
    void Hover(Point pointer);

private:
    void Draw();
    void DarkenBox();
    void DrawEntry(const BacklogEntry& entry, size_t index, MessageWindow& pen, int pitch);
    void DrawButtons();
    Rect ScreenRect(const Rect& windowRelative) const;

    StoryWindows& m_windows;
    TextSettings& m_text;
    IPictureSource& m_pictures;
    CBuffer& m_scene;
    CBuffer& m_display;

    Backlog m_backlog;
    MessageWindow m_window;
    Rect m_box{};
    uint8_t m_boxRed = 0;
    uint8_t m_boxGreen = 0;
    uint8_t m_boxBlue = 0;
    int m_boxStrength = 32;
    std::array<BacklogButton, kBacklogButtonCount> m_buttons{};

    std::optional<size_t> m_page;
    std::optional<size_t> m_hover;
};

} // namespace zav::scene
