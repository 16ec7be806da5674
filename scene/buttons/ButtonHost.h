// What the screen buttons and gauges need from the rest of the engine: the
// pointer, pictures from GRP, the clock and the
// presentation. The engine core implements it and hands it over once.
#pragma once

#include "platform/Geometry.h"
#include "scene/pictures/Picture.h"

#include <cstdint>
#include <string_view>

namespace zav::scene {

class IButtonHost {
public:
    virtual ~IButtonHost() = default;

    virtual uint64_t NowMs() = 0;
    // The mouse pointer in 1280x720 coordinates.
    virtual Point Pointer() const = 0;
    // Puts the mouse pointer on a point of the 1280x720 screen.
    virtual void MovePointer(Point screen) = 0;
    // These pixels of the presented layer changed.
    virtual void MarkDirty(const Rect& rect) = 0;
    // Loads a picture from GRP, paletted pictures made true colour (pixels
    // and name; the position is left alone). On failure the loader has told
    // the player and `picture` is unchanged.
    virtual bool LoadPicture(std::string_view name, Picture& picture) = 0;
};

} // namespace zav::scene
