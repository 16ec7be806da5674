// Glyph renderer: drawing a cached glyph (the per-character cost of typing
// text) and rendering a glyph that is not cached (three passes at 4L and the
// 4x4 reduction), at the default size of 24 pixels with the default face.
#include "graphics/AntiFont.h"
#include "graphics/Buffer.h"
#include "graphics/FontList.h"
#include "base/Cp932.h"
#include "platform/Platform.h"
#include "platform/QuietSink.h"
#include "tests/support/SystemFonts.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace zav::graphics {
namespace {

void BM_CachedGlyphDraw(benchmark::State& state)
{
    platform::QuietSink sink;
    CAntiFont font(test::SystemFonts(), sink);
    font.SetFont({CAntiFont::kDefaultGlyphSize, std::string(FontList::kDefaultFace)});
    CBuffer layer;
    if (layer.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk) {
        state.SkipWithError("no layer");
        return;
    }
    const std::string text = cp932::FromUtf8("漢");
    font.BlendGlyph(text, layer, 0xFFFFFF, 0, 0);
    int x = 0;
    for (auto _ : state) {
        font.BlendGlyph(text, layer, 0xFFFFFF, x, 100);
        x = (x + 25) % 1200;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedGlyphDraw);

void BM_UncachedGlyphRender(benchmark::State& state)
{
    platform::QuietSink sink;
    CAntiFont font(test::SystemFonts(), sink);
    font.SetFont({CAntiFont::kDefaultGlyphSize, std::string(FontList::kDefaultFace)});
    // More distinct kanji than the cache holds at this size, taken in turn,
    // so that every lookup renders.
    std::vector<uint16_t> codes;
    for (uint16_t lead = 0x88; lead <= 0x9F && codes.size() < 3000; ++lead)
        for (uint16_t trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F && cp932::CodeToUnicode(static_cast<uint16_t>(lead << 8 | trail)) != 0)
                codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(font.GetGlyph(codes[next]));
        next = (next + 1) % codes.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UncachedGlyphRender);

} // namespace
} // namespace zav::graphics
