// The message windows' part of a saved game (WND): each window's place,
// box and text layout, its frame, page and line prompts and its buttons,
// taken at a save and put back at a load.
#pragma once

#include "base/SlotSection.h"
#include "scene/pictures/PictureSource.h"
#include "scene/windows/MessageWindow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zav::scene {

struct SavedPicture {
    std::string name;
    int32_t x = 0, y = 0;
    int32_t lastCell = 0;
};

struct SavedWindowButton {
    std::string picture;
    std::string command;
    int32_t x = 0, y = 0;
    std::string hover;
    int32_t hoverX = 0, hoverY = 0;
};

struct SavedWindow {
    // Stored in the first (reserved) word: 1 when the window was shown.
    int32_t shown = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    uint8_t red = 0, green = 0, blue = 0;
    int32_t opacity = 0;
    int32_t originX = 0, originY = 0;
    std::array<int32_t, 4> layout{}; // line height, char width, lines, chars per line
    bool hasFrame = false;
    SavedPicture frame;
    bool hasPagePrompt = false;
    SavedPicture pagePrompt;
    bool pagePromptFollowsText = false;
    bool hasLinePrompt = false;
    SavedPicture linePrompt;
    bool hasButtons = false;
    std::vector<SavedWindowButton> buttons;
};

// "WND" and the windows with their FRM, FP, PP and BTN parts, up to "SPR".
// A place, size or layout byte that wnd could not have set marks a damaged
// file.
void WriteWindows(ImageWriter& out, const std::vector<SavedWindow>& windows);
bool ReadWindows(ImageReader& in, std::vector<SavedWindow>& windows);

std::vector<SavedWindow> CaptureWindows(const WindowTable& table);
// Each window as saved, its pictures loaded again by name, with the box
// opacity `opacity` (the player's of now, not the one of the save); a table
// smaller than the save's is made anew first.
void RestoreWindows(WindowTable& table, IPictureSource& pictures, const std::vector<SavedWindow>& saved,
                    int opacity);

} // namespace zav::scene
