/*
 * Copies and blends rectangles between 32-bit buffers, one row at a time. A primitive hands its
 * rectangle and a row function to ForEachRow, which has ClipBlit cut the span down and then runs
 * the function on each remaining row. The blends and fades take that function from the kernel
 * table held by Choice, picked on first use and replaced by SetPixelPath, while the copies use
 * memmove whatever the path. Level and opacity arguments are brought into range here, before a
 * kernel sees them.
 */
#include "graphics/Blit.h"

#include "graphics/PixelPath.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zav {

namespace {

// Null means the requested path cannot run here. Auto never gives null: it tries AVX2, then SSE2
// by calling itself, and ends at the scalar table.
const PixelKernels* KernelsFor(PixelPath path)
{
#if defined(__x86_64__) || defined(__i386__)
    // The first choice may happen during static initialisation, before the
    // runtime has probed the processor.
    __builtin_cpu_init();
#endif
    switch (path) {
    case PixelPath::Scalar:
        return &ScalarKernels();
    case PixelPath::Sse2:
#if defined(__x86_64__) || defined(__i386__)
        if (__builtin_cpu_supports("sse2"))
            return Sse2Kernels();
#endif
        return nullptr;
    case PixelPath::Avx2:
#if defined(__x86_64__) || defined(__i386__)
        if (__builtin_cpu_supports("avx2"))
            return Avx2Kernels();
#endif
        return nullptr;
    case PixelPath::Auto:
        break;
    }
    for (PixelPath best : {PixelPath::Avx2, PixelPath::Sse2})
        if (const auto* found = KernelsFor(best))
            return found;
    return &ScalarKernels();
}

PixelPath BestPath()
{
    for (PixelPath best : {PixelPath::Avx2, PixelPath::Sse2})
        if (KernelsFor(best))
            return best;
    return PixelPath::Scalar;
}

// Member order matters: path must be initialised first, because kernels is looked up from it.
struct PathChoice {
    PixelPath path = BestPath();
    const PixelKernels* kernels = KernelsFor(path);
};

PathChoice& Choice()
{
    static PathChoice choice;
    return choice;
}

// Moves a negative start to 0 on both sides of the copy. 64-bit so that
// extreme positions from scripts cannot overflow.
void ClipStart(int64_t& d, int64_t& s, int64_t& size)
{
    // With d = -3, s = -5, size = 10, this step gives s = -2, size = 7, d = 0; the next gives d =
    // 2, size = 5, s = 0. The second step can only raise d, so neither start ends up negative.
    if (d < 0) {
        s -= d;
        size += d;
        d = 0;
    }
    if (s < 0) {
        d -= s;
        size += s;
        s = 0;
    }
}

template <typename RowFn, typename... Args>
void ForEachRow(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, RowFn row,
                Args... args)
{
    BlitSpan span{dx, dy, sx, sy, w, h};
    if (!ClipBlit(dst, src, span))
        return;
    for (int y = 0; y < span.h; ++y)
        row(dst.Row32(span.dy + y) + span.dx, src.Row32(span.sy + y) + span.sx, span.w, args...);
}

} // namespace

const PixelKernels& ActiveKernels()
{
    return *Choice().kernels;
}

bool SetPixelPath(PixelPath path)
{
    const auto* found = KernelsFor(path);
    if (!found)
        return false;
    // Auto is stored as the path it resolves to, so ActivePixelPath reports the form that really
    // runs.
    Choice().path = path == PixelPath::Auto ? BestPath() : path;
    Choice().kernels = found;
    return true;
}

PixelPath ActivePixelPath()
{
    return Choice().path;
}

bool PixelPathSupported(PixelPath path)
{
    return KernelsFor(path) != nullptr;
}

bool ClipBlit(const CBuffer& dst, const CBuffer& src, BlitSpan& span)
{
    if (dst.IsEmpty() || src.IsEmpty() || dst.BitsPerPixel() != 32 || src.BitsPerPixel() != 32)
        return false;
    int64_t dx = span.dx, dy = span.dy, sx = span.sx, sy = span.sy, w = span.w, h = span.h;
    ClipStart(dx, sx, w);
    ClipStart(dy, sy, h);
    // A start beyond the right or bottom edge makes the remaining extent zero or negative, which
    // the test below treats as empty. Past that test each value lies within a buffer side, so the
    // narrowing to int loses nothing, and only then is the caller's span changed.
    w = std::min({w, dst.Width() - dx, src.Width() - sx});
    h = std::min({h, dst.Height() - dy, src.Height() - sy});
    if (w <= 0 || h <= 0)
        return false;
    span = {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx), static_cast<int>(sy),
            static_cast<int>(w), static_cast<int>(h)};
    return true;
}

void CopyRect(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy)
{
    // memmove: a copy within one buffer may overlap.
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, [](uint32_t* d, const uint32_t* s, int n) {
        std::memmove(d, s, static_cast<size_t>(n) * 4);
    });
}

void CopyWhole(CBuffer& dst, const CBuffer& src)
{
    CopyRect(dst, 0, 0, src.Width(), src.Height(), src, 0, 0);
}

void CopyArea(CBuffer& dst, const CBuffer& src, const Rect& area)
{
    const Rect inside = area.Intersect(Rect{0, 0, dst.Width(), dst.Height()}).Intersect(
        Rect{0, 0, src.Width(), src.Height()});
    CopyRect(dst, inside.left, inside.top, inside.Width(), inside.Height(), src, inside.left, inside.top);
}

void AlphaBlend(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy)
{
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, ActiveKernels().alphaBlend);
}

void AlphaBlendOpacity(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int opacity)
{
    // (255 * 255) >> 8 is 254, so full opacity sent through the kernel would weaken an opaque
    // source; AlphaBlend uses its alpha of 255 as it is.
    if (opacity >= 255) {
        AlphaBlend(dst, dx, dy, w, h, src, sx, sy);
        return;
    }
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, ActiveKernels().alphaBlendOpacity, std::max(opacity, 0));
}

void BlendConstant(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int opacity)
{
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, ActiveKernels().blendConstant, std::clamp(opacity, 0, 255));
}

void AddSaturate(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy)
{
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, ActiveKernels().addSaturate);
}

void SubSaturate(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy)
{
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, ActiveKernels().subSaturate);
}

void MulTableFade(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int level)
{
    // Level 255 multiplies by 256 before the shift and so copies the source unchanged; level 0
    // gives (s * 1) >> 8 = 0 for every byte.
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, ActiveKernels().mulTableFade, std::clamp(level, 0, 255));
}

void BlendTableFade(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int level)
{
    ForEachRow(dst, dx, dy, w, h, src, sx, sy, ActiveKernels().blendTableFade, std::clamp(level, 0, 255));
}

} // namespace zav
