// Print Screen: the picture the window shows, saved as a PNG in the user's
// pictures folder and named after the game and the moment, as players
// know it from other games ("GAME_2027-01-04_10-40-05.png"; a second one
// within the same second gets "-2", and so on).
#pragma once

#include "graphics/Buffer.h"
#include "platform/LocalTime.h"

#include <string>
#include <string_view>

namespace zav {

// The file name for the `attempt`-th picture (from 1) of one second.
std::string ScreenshotName(std::string_view game, const platform::LocalDateTime& when, int attempt);

struct ScreenshotResult {
    bool ok = false;
    std::string path;  // the file written
    std::string error; // why not, when not
};

// Writes `picture` (opaque; its alpha is left out) into `folder`, which is
// made when missing; never writes over a file already there.
ScreenshotResult SaveScreenshot(const CBuffer& picture, const std::string& folder, std::string_view game,
                                const platform::LocalDateTime& when);

} // namespace zav
