// Small geometry values shared by every layer. Rectangles are half-open:
// they contain x in [left, right) and y in [top, bottom).
#pragma once

#include <algorithm>
#include <cstdint>

namespace zav {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    // Smallest rectangle holding both; an empty side is ignored.
    Rect Union(const Rect& o) const
    {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }

    Rect Intersect(const Rect& o) const
    {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        if (r.IsEmpty())
            return {};
        return r;
    }

    static Rect FromSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The logical screen: every scene coordinate lives in it, whatever the display mode.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;
inline constexpr Rect kScreenRect{0, 0, kScreenWidth, kScreenHeight};
// The engine-drawn menu bar's height: a strip above the picture in the
// window, over the picture's top in full screen.
inline constexpr int kMenuBarHeight = 24;

// Centre of pixel `i` of an axis of `from` pixels, scaled onto `to` pixels.
// Mapping pixel centres (not edges) makes logical -> window -> logical exact
// whenever the window picture is at least as large as the logical screen.
constexpr int MapPixelAxis(int i, int from, int to)
{
    if (from <= 0 || to <= 0)
        return i;
    const int64_t a = (2 * int64_t{i} + 1) * to;
    const int64_t b = 2 * int64_t{from};
    const int64_t q = a / b;
    return static_cast<int>((a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q);
}

// True when `dest` shows the picture at a whole factor (1x, 2x, 3x...), which
// is drawn sharp; any other size is filtered smoothly.
inline bool IsWholeFactor(const Rect& dest)
{
    const int factor = dest.Width() / kScreenWidth;
    return factor >= 1 && dest.Width() == factor * kScreenWidth && dest.Height() == factor * kScreenHeight;
}

// A logical point shown in the window picture `picture` (window pixels), and back.
inline Point LogicalToPicture(const Rect& picture, Point logical)
{
    return {picture.left + MapPixelAxis(logical.x, kScreenWidth, picture.Width()),
            picture.top + MapPixelAxis(logical.y, kScreenHeight, picture.Height())};
}

inline Point PictureToLogical(const Rect& picture, Point window)
{
    return {MapPixelAxis(window.x - picture.left, picture.Width(), kScreenWidth),
            MapPixelAxis(window.y - picture.top, picture.Height(), kScreenHeight)};
}

} // namespace zav
