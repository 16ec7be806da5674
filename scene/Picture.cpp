/*
 * Answers which frame and screen area a picture shows, drops its animation, and recolours its
 * pixels together with its separately held frame images.
 */
#include "scene/Picture.h"

#include "graphics/ColourFilter.h"

namespace zav::scene {

uint16_t Picture::ShownFrame() const
{
    // An out-of-range group or frame index, as with empty lists, gives frame 0.
    if (currentGroup >= groups.size())
        return 0;
    const std::vector<uint16_t>& frames = groups[currentGroup].frames;
    return currentFrame < frames.size() ? frames[currentFrame] : 0;
}

Rect Picture::ScreenBounds() const
{
    // Only an animated picture covers its full height; others show one cell.
    const int shownHeight = Animated() ? height : CellHeight();
    return Rect::FromSize(x, y, width, shownHeight);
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
