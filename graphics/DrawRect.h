// The dirty-rectangle collector: the union of every rectangle of the picture
// that changed since the last Take. The window shows the presented layer 1:1
// in logical coordinates, so one rectangle says both which pixels to copy
// and where they go.
#pragma once

#include "platform/Geometry.h"

namespace zav {

class CDrawRect {
public:
    // Forgets everything added so far.
    void Reset() { m_bounds = {}; }
    // Adds the width x height rectangle at (x, y); an empty one adds nothing.
    // Sizes far outside any screen are clamped, never overflowed.
    void Add(int x, int y, int width, int height);
    void Add(const Rect& rect) { m_bounds = m_bounds.Union(rect); }
    // The union so far, and a reset.
    Rect Take();

    bool HasContent() const { return !m_bounds.IsEmpty(); }
    const Rect& Bounds() const { return m_bounds; }

private:
    Rect m_bounds{};
};

} // namespace zav
