// The story windows' words of a saved game, inside the slot's fixed block:
// the page and the line being typed, the speaker's name, the current window
// and the inline-break flag, taken at a save and put back at a load, with
// the backlog started again from the saved page.
#pragma once

#include "scene/backlog/Backlog.h"
#include "scene/windows/StoryWindows.h"
#include "script/BacklogText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zav::scene {

struct SavedPage {
    std::string speaker; // at most 31 bytes
    // How far the line text had been typed.
    int32_t readOffset = 0;
    std::string pageText;
    std::string lineText;
    int32_t currentWindow = 0;
    // 1 when the next text line goes on the page after an inline break.
    int32_t textFlag = 0;
};

// The page as shown, with the speaker of the newest backlog entry: the
// name label itself is emptied once the quoted speech closes, so at a
// prompt it is empty.
SavedPage CapturePage(const StoryWindows& windows, const Backlog& backlog);
// Whether the words fit a save of `windowCount` windows: the current window
// is one of them (-1 or 0 without windows) and the flag is 0 or 1.
bool PageFits(const SavedPage& saved, size_t windowCount);
// The current window, the speaker, the page and the line typed on from the
// saved offset (the windows of the save are back first); the backlog then
// holds the page of the save, or its line in the novel play mode (2), with
// the speaker's name.
void RestorePage(StoryWindows& windows, script::IBacklogText& backlog, const SavedPage& saved, int32_t playMode);

} // namespace zav::scene
