// The cursor glide: moves the pointer smoothly onto a point the engine
// chooses (a button, a choice). Each pass covers 46.6 % of the remaining
// distance on each axis and snaps to the target once a step would be less
// than a pixel, so a 100-pixel glide goes 46, 71, 84, 91, 95, 97, 98, 100.
// The passes run on the main thread every 33 ms of engine clock
// (CKeyManager drives them); this class holds only the arithmetic and state.
#pragma once

#include "platform/Geometry.h"

namespace zav::platform {

class CMouse {
public:
    static constexpr int kPassMs = 33;

    // Starts a glide from `from` to `to` (client pixels).
    void Start(Point from, Point to);
    void Cancel() { m_active = false; }
    // One pass; returns the new position. Ends the glide on arrival.
    Point Step();

    bool IsActive() const { return m_active; }
    Point Current() const { return m_current; }
    Point Target() const { return m_target; }

private:
    bool m_active = false;
    Point m_current{};
    Point m_target{};
};

} // namespace zav::platform
