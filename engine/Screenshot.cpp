/*
 * Names a picture after the game and the moment and saves it as a PNG. SaveScreenshot makes the
 * folder, encodes the picture once, then asks ScreenshotName for one name after another until it
 * finds a free one. A step that fails ends the save with its reason in the result's error.
 */
#include "engine/Screenshot.h"

#include "graphics/PngFile.h"
#include "platform/Files.h"

#include <cstdio>

namespace zav {

namespace {

// Pictures of one second beyond this many are not worth another name.
constexpr int kMaxAttempts = 100;

} // namespace

std::string ScreenshotName(std::string_view game, const platform::LocalDateTime& when, int attempt)
{
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "_%04d-%02d-%02d_%02d-%02d-%02d", when.year, when.month, when.day, when.hour,
                  when.minute, when.second);
    // A game without a name gives files that begin with "zav".
    std::string name(game.empty() ? std::string_view("zav") : game);
    name += stamp;
    if (attempt > 1)
        name += "-" + std::to_string(attempt);
    return name + ".png";
}

ScreenshotResult SaveScreenshot(const CBuffer& picture, const std::string& folder, std::string_view game,
                                const platform::LocalDateTime& when)
{
    ScreenshotResult result;
    if (!platform::DirectoryExists(folder) && !platform::CreateDirectories(folder)) {
        result.error = "cannot make the folder " + folder;
        return result;
    }
    std::string error;
    const auto png = EncodePng(picture, PngChannels::Rgb, error);
    if (!png) {
        result.error = error;
        return result;
    }
    // The second try gets "-2", the hundredth "-100". Only a taken name leads to the next try; a
    // failed write is returned as it is.
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::string path = platform::JoinPath(folder, ScreenshotName(game, when, attempt));
        if (platform::EntryExists(path))
            continue;
        const platform::WriteResult written = platform::WriteFlushed(path, png->data(), png->size());
        result.ok = written.ok;
        result.path = path;
        result.error = written.error;
        return result;
    }
    result.error = "too many pictures in one second";
    return result;
}

} // namespace zav
