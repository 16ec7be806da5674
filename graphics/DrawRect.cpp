#include "graphics/DrawRect.h"

#include <algorithm>
#include <cstdint>

namespace zav {

namespace {

// Far beyond any screen, and still far from overflowing when subtracted.
constexpr int64_t kCoordinateLimit = 1 << 28;

int ClampCoordinate(int64_t v)
{
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

} // namespace

void CDrawRect::Add(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    Add(Rect{ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(int64_t{x} + width),
             ClampCoordinate(int64_t{y} + height)});
}

Rect CDrawRect::Take()
{
    const Rect bounds = m_bounds;
    Reset();
    return bounds;
}

} // namespace zav
