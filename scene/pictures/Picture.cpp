/*
 * Works out what part of a picture is current and where it lies on the screen, and resets or
 * recolours the record as a whole. ShownFrame answers 0 for group or frame indexes out of range.
 * MakeBlank does not check the size itself, so ValidBlankSize has to come first.
 */
#include "scene/pictures/Picture.h"

#include "graphics/ColourFilter.h"

#include <utility>

namespace zav::scene {

uint16_t Picture::ShownFrame() const
{
    if (currentGroup >= groups.size())
        return 0;
    const std::vector<uint16_t>& frames = groups[currentGroup].frames;
    return currentFrame < frames.size() ? frames[currentFrame] : 0;
}

Rect Picture::ScreenBounds() const
{
    // Animated formats already store one frame's height; a still of height 300 with lastCell 2
    // shows 100 rows.
    const int shownHeight = Animated() ? height : CellHeight();
    return Rect::FromSize(x, y, width, shownHeight);
}

bool ValidBlankSize(int32_t width, int32_t height)
{
    return width > 0 && height > 0 && width <= kMaxBlankSide && height <= kMaxBlankSide;
}

bool MakeBlank(Picture& picture, int32_t width, int32_t height)
{
    CBuffer pixels;
    if (pixels.CreateBuffer(width, height) != kBufferOk)
        return false;
    // Nothing in the record changes until the allocation has succeeded.
    picture.pixels = std::move(pixels);
    picture.width = static_cast<int16_t>(width);
    picture.height = static_cast<int16_t>(height);
    picture.format = PictureFormat::Alpha;
    picture.lastCell = 0;
    picture.cell = 0;
    picture.palette.clear();
    picture.indexPlane.clear();
    picture.ClearAnimation();
    return true;
}

void Picture::ClearAnimation()
{
    groups.clear();
    frameCount = 0;
    currentGroup = 0;
    currentFrame = 0;
    frameTicks = 0;
    parts.clear();
    frameImages.clear();
}

void ApplyColourFilter(Picture& picture, int filter)
{
    zav::ApplyColourFilter(picture.pixels, filter);
    for (CBuffer& image : picture.frameImages)
        zav::ApplyColourFilter(image, filter);
}

} // namespace zav::scene
