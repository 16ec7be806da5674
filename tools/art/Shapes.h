// Signed distance functions of the shapes the painters use (negative inside,
// in pixels), and the ways to combine them.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace zav::art {

struct Point {
    float x = 0, y = 0;
};

constexpr float kPi = 3.14159265358979f;

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float CircleDistance(float x, float y, float cx, float cy, float r) { return Length(x - cx, y - cy) - r; }

// Close to the true distance for moderate aspect ratios, which is all an
// anti-aliased edge needs.
inline float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry)
{
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    const float k = Length(nx, ny);
    if (k == 0.0f)
        return -std::min(rx, ry);
    const float grad = Length(nx / rx, ny / ry);
    return (k - 1.0f) * k / grad;
}

inline float RoundedBoxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius)
{
    const float qx = std::abs(x - cx) - halfW + radius;
    const float qy = std::abs(y - cy) - halfH + radius;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to the segment a-b, minus a radius: a capsule.
inline float SegmentDistance(float x, float y, Point a, Point b, float radius)
{
    const float px = x - a.x, py = y - a.y;
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    const float h = len2 > 0.0f ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * h, py - by * h) - radius;
}

// A stroke along a polyline with round ends.
inline float PolylineDistance(float x, float y, const std::vector<Point>& points, float radius)
{
    float d = 1e9f;
    for (size_t i = 1; i < points.size(); ++i)
        d = std::min(d, SegmentDistance(x, y, points[i - 1], points[i], radius));
    if (points.size() == 1)
        d = CircleDistance(x, y, points[0].x, points[0].y, radius);
    return d;
}

// A stroke along a polyline whose radius changes from `startRadius` at the
// first point to `endRadius` at the last: a lock of hair, a blade of grass.
inline float TaperedDistance(float x, float y, const std::vector<Point>& points, float startRadius, float endRadius)
{
    float d = 1e9f;
    const float steps = static_cast<float>(points.size() > 1 ? points.size() - 1 : 1);
    for (size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1], b = points[i];
        const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float len2 = bx * bx + by * by;
        const float h = len2 > 0.0f ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
        const float t = (static_cast<float>(i - 1) + h) / steps;
        d = std::min(d, Length(px - bx * h, py - by * h) - (startRadius + (endRadius - startRadius) * t));
    }
    return d;
}

// Exact distance to a closed polygon (any winding, may be concave).
inline float PolygonDistance(float x, float y, const std::vector<Point>& v)
{
    float d = 1e18f;
    float sign = 1.0f;
    const size_t n = v.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = x - v[i].x, wy = y - v[i].y;
        const float len2 = ex * ex + ey * ey;
        const float h = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Points along a circular arc from angle a0 to a1 (radians, y down).
inline std::vector<Point> ArcPoints(float cx, float cy, float rx, float ry, float a0, float a1, int steps = 24)
{
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

// Points along a quadratic Bezier curve.
inline std::vector<Point> CurvePoints(Point a, Point control, Point b, int steps = 20)
{
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        points.push_back({u * u * a.x + 2 * u * t * control.x + t * t * b.x,
                          u * u * a.y + 2 * u * t * control.y + t * t * b.y});
    }
    return points;
}

// Union that melts two shapes together over `k` pixels.
inline float SmoothUnion(float a, float b, float k)
{
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }

// A band along the edge of a shape: its outline of width `width`.
inline float Outline(float d, float width) { return std::abs(d) - width * 0.5f; }

} // namespace zav::art
