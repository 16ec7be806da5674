/*
 * Computes where the logical picture sits in the client area for each display mode. Both the
 * resized window and scaled full screen go through ScaledPictureRect, and the point mappings
 * depend on the resulting rectangle alone, not on the mode.
 */
#include "graphics/DisplayLayout.h"

#include <algorithm>

namespace zav {

Rect ScaledPictureRect(int screenWidth, int screenHeight)
{
    int width = screenWidth;
    // Multiplying before dividing keeps the ratio, as 1280 / 720 alone would truncate to 1. A
    // 1600x600 screen first gives height 900, which does not fit, so the picture becomes 1066x600
    // at (267, 0).
    int height = screenWidth * kScreenHeight / kScreenWidth;
    if (height >= screenHeight) {
        height = screenHeight;
        width = screenHeight * kScreenWidth / kScreenHeight;
    }
    return Rect::FromSize((screenWidth - width) / 2, (screenHeight - height) / 2, width, height);
}

DisplayLayout DisplayLayout::Windowed(int stripHeight, Point clientSize)
{
    const int areaHeight = clientSize.y - stripHeight;
    if (clientSize.x == kScreenWidth && areaHeight == kScreenHeight)
        return Windowed(stripHeight);
    // A client area too small to hold anything still keeps a one-pixel
    // picture, so that the pointer mapping stays defined.
    Rect picture = ScaledPictureRect(std::max(1, clientSize.x), std::max(1, areaHeight));
    // A 1x1 area gives height 1 * 720 / 1280 = 0, hence this fallback.
    if (picture.IsEmpty())
        picture = Rect::FromSize(0, 0, 1, 1);
    picture = Rect::FromSize(picture.left, picture.top + stripHeight, picture.Width(), picture.Height());
    return {platform::DisplayMode::Windowed, picture};
}

DisplayLayout DisplayLayout::Scaled(Point screenSize)
{
    return {platform::DisplayMode::FullScreenScaled, ScaledPictureRect(screenSize.x, screenSize.y)};
}

DisplayLayout DisplayLayout::Native(Point offset)
{
    return {platform::DisplayMode::FullScreenNative, Rect::FromSize(offset.x, offset.y, kScreenWidth, kScreenHeight)};
}

Point DisplayLayout::ToWindow(Point logical) const
{
    return LogicalToPicture(picture, logical);
}

Point DisplayLayout::ToLogical(Point window) const
{
    return PictureToLogical(picture, window);
}

} // namespace zav
