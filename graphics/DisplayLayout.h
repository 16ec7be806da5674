// Where the 1280x720 logical picture lies in the window's client area in each
// display mode, and the mapping of points between the two.
//
//   Windowed          the picture 1:1 below the menu strip; a window resized
//                     by its edges scales it below the strip as full screen
//                     scaled does, black bars beside or below it
//   FullScreenScaled  the largest 16:9 rectangle that fits the screen, centred;
//                     black bars outside it
//   FullScreenNative  1:1 at the window's centring offset; black bars around it
#pragma once

#include "platform/Geometry.h"
#include "platform/Platform.h"

namespace zav {

// The destination of the scaled picture on a screenWidth x screenHeight
// screen: width = screen width and height = width * 720 / 1280, unless that
// height does not fit, then height = screen height and width = height *
// 1280 / 720 (integer arithmetic); centred. 1920x1200 gives 1920x1080 at
// (0, 60), 1024x768 gives 1024x576 at (0, 96).
Rect ScaledPictureRect(int screenWidth, int screenHeight);

struct DisplayLayout {
    platform::DisplayMode mode = platform::DisplayMode::Windowed;
    // The picture's rectangle in client pixels.
    Rect picture = kScreenRect;

    // The window, the picture below a menu strip `stripHeight` rows high.
    static DisplayLayout Windowed(int stripHeight = 0)
    {
        return {platform::DisplayMode::Windowed, Rect::FromSize(0, stripHeight, kScreenWidth, kScreenHeight)};
    }
    // The window with a client area of `clientSize`, the strip kept at the
    // top at its own height and the picture scaled into the rest. The
    // natural size (1280 x 720 + strip) is the 1:1 layout above.
    static DisplayLayout Windowed(int stripHeight, Point clientSize);
    // Scaled full screen on a screen of the given size (the client area).
    static DisplayLayout Scaled(Point screenSize);
    // Native full screen with the picture's top-left corner at `offset`.
    static DisplayLayout Native(Point offset);

    // Maps a logical point to the client pixel that shows its centre, and a
    // client pixel back to the logical pixel under its centre. Both are
    // exact inverses where the picture is not shrunk: logical -> client ->
    // logical gives the same point in every mode on a screen of at least
    // 1280x720. Points outside the picture map outside 0..1279 x 0..719.
    Point ToWindow(Point logical) const;
    Point ToLogical(Point window) const;

    friend bool operator==(const DisplayLayout&, const DisplayLayout&) = default;
};

} // namespace zav
