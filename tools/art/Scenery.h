// Building blocks of painted backgrounds: gradients, skies, stars, glows,
// water, silhouettes and the colour grading of the flashback picture.
#pragma once

#include "Canvas.h"
#include "Random.h"
#include "Shapes.h"

#include <functional>
#include <vector>

namespace zav::art {

struct ColourStop {
    float at; // 0..1 along the gradient
    Rgba colour;
};

// The colour at `t` of a gradient through `stops` (sorted by `at`).
Rgba GradientAt(const std::vector<ColourStop>& stops, float t);

// Fills rows y0..y1 with a vertical gradient.
void VerticalGradient(Canvas& canvas, int y0, int y1, const std::vector<ColourStop>& stops);

// Scattered stars above `horizon`, denser and brighter towards the top.
void Stars(Canvas& canvas, Random& random, int count, float horizon, float brightness);

// A soft round light, brightening what lies under it.
void Glow(Canvas& canvas, float cx, float cy, float radius, const Rgba& colour, float strength);

// The same as a soft patch of colour laid over: unlike Glow it also shows on
// a transparent canvas.
void Halo(Canvas& canvas, float cx, float cy, float radius, const Rgba& colour, float strength);

// A light beam from `origin` towards `angle` (radians), widening with distance.
void Beam(Canvas& canvas, Point origin, float angle, float length, float spread, const Rgba& colour, float strength);

// Short horizontal glints on water between `top` and `bottom` around `centreX`.
void WaterGlints(Canvas& canvas, Random& random, float centreX, float top, float bottom, float width, int count,
                 const Rgba& colour, float strength);

// A soft cloud made of overlapping ellipses with a lit upper edge.
void Cloud(Canvas& canvas, float cx, float cy, float width, float height, const Rgba& body, const Rgba& light);

// Fills everything below the curve y = height(x), from x0 to x1.
void Silhouette(Canvas& canvas, float x0, float x1, const std::function<float(float)>& height, const Rgba& colour,
                float softness = 1.0f);

// Tufts of grass standing on the curve y = ground(x).
void Grass(Canvas& canvas, Random& random, float x0, float x1, const std::function<float(float)>& ground, int count,
           float tallest, const Rgba& colour);

// Turns the picture into warm sepia with a soft vignette and a faint grain.
void SepiaGrade(Canvas& canvas, Random& random);

// Darkens the corners a little, drawing the eye to the middle.
void Vignette(Canvas& canvas, float strength);

} // namespace zav::art
