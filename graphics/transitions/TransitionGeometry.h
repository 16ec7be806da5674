// The moving-picture primitives of the transitions: zooms and shrinks,
// the spin-zoom, the iris circle, the fan and clock sweeps, the wave, the
// squeezes and the raster scroll. Images have the size of `out` (the
// 1280x720 layers); each returns the rectangle it changed and clips
// everything it draws to `out`.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <array>

namespace zav {

// Where Zoom draws for magnification z: the whole of `out` for z >= 1, else
// the source size times z centred on the screen centre.
Rect ZoomTarget(const CBuffer& out, double z);

// Nearest-neighbour zoom about the centre. z >= 1: the centred source
// rectangle of (width / z) x (height / z) scaled up to the whole of `out`;
// z < 1: the whole source scaled down into ZoomTarget (nothing else drawn).
Rect Zoom(CBuffer& out, const CBuffer& source, double z);

// Zoom with a rotation of `degrees` about the centre: every target pixel
// samples the source through the inverse rotation (sine and cosine scaled
// by 128 and truncated) and the zoom; samples outside the source are black.
Rect SpinZoom(CBuffer& out, const CBuffer& source, double z, double degrees);

// The iris: the inside image within a circle of `radius` about the centre,
// the outside image elsewhere. With `previous` >= 0 the output already
// holds the circle of that radius and only the ring between the two
// circles is drawn; a negative `previous` draws the whole picture.
Rect Circle(CBuffer& out, const CBuffer& inside, const CBuffer& outside, int radius, int previous);

// Quadrant sweeps about the centre: quadrant q (0 top right, 1 bottom right,
// 2 bottom left, 3 top left) shows the after image over `degrees[q]`
// (0..90) measured clockwise from its first edge, the before image elsewhere.
Rect SweepQuadrants(CBuffer& out, const CBuffer& before, const CBuffer& after, const std::array<double, 4>& degrees);

// Row y shifted right by floor(width * s * sin(phase + 0.05 y)) pixels;
// uncovered pixels black.
Rect Wave(CBuffer& out, const CBuffer& source, double s, double phase);

// Squeeze by s (0..1): vertical: black bands of s * height / 2 at the top
// and bottom and the source, cropped by s * width / 2 columns at each side,
// scaled into the band between; horizontal: the same with the axes swapped.
Rect Squeeze(CBuffer& out, const CBuffer& source, double s, bool vertical);

// The raster scroll: row y of `source` shifted left by
// amplitude * (SineTable[p] - 32) / 128 with p = (phase + y / 2) mod 64,
// the uncovered edge black.
Rect RasterScroll(CBuffer& out, const CBuffer& source, int amplitude, int phase);

} // namespace zav
