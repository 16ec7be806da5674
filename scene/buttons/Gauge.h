// One gauge: a coloured bar whose filled part shows value out of maximum,
// growing from the left. Directions 1-3 are accepted but draw nothing.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace zav::scene {

// The gauge direction that is drawn (left to right), and the largest accepted.
inline constexpr uint16_t kGaugeLeftToRight = 0;
inline constexpr uint16_t kGaugeLastDirection = 3;
// Transparency is a percentage: 0 fills with the colour itself, 100 lets
// the scene show through entirely.
inline constexpr int kGaugeOpaque = 0;
inline constexpr int kGaugeClear = 100;

struct Gauge {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int8_t transparency = kGaugeOpaque; // 0-100
    uint8_t state = 0;                  // 0 hidden, 1 shown
    uint16_t direction = kGaugeLeftToRight;
    int16_t maximum = 0;
    int16_t value = 0;

    bool Shown() const { return state != 0; }
    // The whole bar on the screen (clipped to it).
    Rect Bounds() const;
    // Pixel columns the value fills: width x value / maximum with the value
    // kept within 0 ... maximum; 0 when the maximum is 0 or less.
    int FilledColumns() const;
    // The fill's opacity, 255 (the colour exactly) down to 0.
    int Opacity() const;
};

// Fills the first `columns` pixel columns of the gauge (clipped to the
// gauge and to the layer) with its colour at its opacity. Only direction 0
// draws.
void DrawGaugeFill(CBuffer& layer, const Gauge& gauge, int columns);

} // namespace zav::scene
