#include "graphics/DisplayLayout.h"

#include <cstdint>

namespace zav::graphics {

namespace {

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Centre of source pixel `i` (of `from` pixels) scaled onto `to` pixels.
int MapAxis(int i, int from, int to)
{
    if (from <= 0 || to <= 0)
        return i;
    return static_cast<int>(FloorDiv((2 * int64_t{i} + 1) * to, 2 * int64_t{from}));
}

} // namespace

Rect ScaledPictureRect(int screenWidth, int screenHeight)
{
    int width = screenWidth;
    int height = screenWidth * kScreenHeight / kScreenWidth;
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
    return {picture.left + MapAxis(logical.x, kScreenWidth, picture.Width()),
            picture.top + MapAxis(logical.y, kScreenHeight, picture.Height())};
}

Point DisplayLayout::ToLogical(Point window) const
{
    return {MapAxis(window.x - picture.left, picture.Width(), kScreenWidth),
            MapAxis(window.y - picture.top, picture.Height(), kScreenHeight)};
}

} // namespace zav::graphics
