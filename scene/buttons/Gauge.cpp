/*
 * Works out how much of a gauge is filled and how strongly, and tints that part of a 32-bit layer.
 * DrawGaugeFill takes the column count from its caller, so a growing bar can pass fewer columns
 * than FilledColumns gives. The columns are counted on the full width and clipped only when drawn,
 * so a bar partly outside the layer keeps its proportions.
 */
#include "scene/buttons/Gauge.h"

#include <algorithm>

namespace zav::scene {

Rect Gauge::Bounds() const
{
    return Rect::FromSize(x, y, width, height).Intersect(kScreenRect);
}

int Gauge::FilledColumns() const
{
    // The maximum must be positive before the clamp and the division below. A width of 200 with
    // value 50 of 150 gives 200 * 50 / 150 = 66 columns.
    if (maximum <= 0 || width <= 0)
        return 0;
    const int64_t shown = std::clamp<int64_t>(value, 0, maximum);
    return static_cast<int>(int64_t{width} * shown / maximum);
}

int Gauge::Opacity() const
{
    const int through = std::clamp<int>(transparency, kGaugeOpaque, kGaugeClear);
    // A transparency of 30 gives 255 * 70 / 100 = 178.
    return 255 * (kGaugeClear - through) / kGaugeClear;
}

namespace {

// d + ((s - d) * a) >> 8 on one channel, as every constant blend of the screen.
uint32_t BlendChannel(uint32_t d, uint32_t s, int a)
{
    const int delta = static_cast<int>(s) - static_cast<int>(d);
    return static_cast<uint32_t>(static_cast<int>(d) + ((delta * a) >> 8));
}

} // namespace

void DrawGaugeFill(CBuffer& layer, const Gauge& gauge, int columns)
{
    if (gauge.direction != kGaugeLeftToRight || layer.IsEmpty() || layer.BitsPerPixel() != 32)
        return;
    const Rect fill = Rect::FromSize(gauge.x, gauge.y, std::min<int>(columns, gauge.width), gauge.height)
                          .Intersect(layer.Bounds());
    const int opacity = gauge.Opacity();
    if (fill.IsEmpty() || opacity <= 0)
        return;
    for (int y = fill.top; y < fill.bottom; ++y) {
        uint32_t* row = layer.Row32(y);
        for (int x = fill.left; x < fill.right; ++x) {
            const uint32_t d = row[x];
            // Alpha stays: the fill tints the scene, it does not cut it out.
            if (opacity >= 255) {
                // Written directly because the blend shifts by 8: going from 0 to 255 at opacity
                // 255 it would stop at 254.
                row[x] = (d & 0xFF000000u) | uint32_t{gauge.red} << 16 | uint32_t{gauge.green} << 8 | gauge.blue;
                continue;
            }
            const uint32_t b = BlendChannel(d & 0xFF, gauge.blue, opacity);
            const uint32_t g = BlendChannel((d >> 8) & 0xFF, gauge.green, opacity);
            const uint32_t r = BlendChannel((d >> 16) & 0xFF, gauge.red, opacity);
            row[x] = (d & 0xFF000000u) | r << 16 | g << 8 | b;
        }
    }
}

} // namespace zav::scene
