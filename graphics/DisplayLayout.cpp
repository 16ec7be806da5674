/*
 * Computes where the logical picture lies in the client area. Both point mappings use that same
 * rectangle, which keeps the two directions consistent.
 */
#include "graphics/DisplayLayout.h"

namespace zav {

Rect ScaledPictureRect(int screenWidth, int screenHeight)
{
    int width = screenWidth;
    int height = screenWidth * kScreenHeight / kScreenWidth;
    // A 2560x1080 screen would need 1440 rows, so the height becomes 1080 and the width 1920,
    // placed at (320, 0).
    if (height >= screenHeight) {
        height = screenHeight;
        width = screenHeight * kScreenWidth / kScreenHeight;
    }
    return Rect::FromSize((screenWidth - width) / 2, (screenHeight - height) / 2, width, height);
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
