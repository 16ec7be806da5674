// Where drawing code reports the rectangles of the presented layer it
// changed, so that the next present shows them. The presenter implements it;
// the scene's parts hold it with the layers they draw on.
#pragma once

#include "platform/Geometry.h"

namespace zav {

class IDirtyRects {
public:
    virtual ~IDirtyRects() = default;
    // These pixels of the presented layer changed.
    virtual void MarkDirty(const Rect& rect) = 0;
};

} // namespace zav
