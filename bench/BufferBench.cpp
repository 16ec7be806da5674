// Full-screen pixel work against memcpy of the same bytes (the goal: each
// within 2x of it), per pixel path, and decode throughput of full-screen
// pictures. Bytes processed count the 1280x720x4 destination bytes.
#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"
#include "graphics/PictureWriter.h"

#include "bench/BenchScreens.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <random>

namespace zav {
namespace {

constexpr int kW = kScreenWidth;
constexpr int kH = kScreenHeight;
// 3,686,400 bytes; 64-bit so that the product with the iteration count does not overflow an int.
constexpr int64_t kScreenBytes = int64_t{kW} * kH * 4;

using bench::RandomScreen;

// A sprite-like full-screen picture: smooth colour, opaque in the middle,
// a soft edge and a transparent border.
CBuffer SpriteLike()
{
    CBuffer b;
    if (b.CreateBuffer(kW, kH) != kBufferOk)
        std::abort();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Distance to the nearest screen side, 0 on the outermost pixels.
            const int edge = std::min({x, y, kW - 1 - x, kH - 1 - y});
            // The ramp takes 32 pixels in steps of 8: edge 40 still gives 0, 41 gives 8, 71 gives
            // 248, and from 72 on the picture is opaque.
            const uint32_t alpha = edge < 40 ? 0 : edge < 72 ? static_cast<uint32_t>((edge - 40) * 8) : 255;
            // Red grows across the width (x = 640 gives 127), green down the height, and blue
            // repeats along the diagonal every 256 pixels.
            const uint32_t colour = ((x * 255 / kW) << 16) | ((y * 255 / kH) << 8) | ((x + y) & 0xFF);
            // Transparent pixels lose their colour too, so the border is one uniform run of zeros.
            b.Set(x, y, alpha == 0 ? 0 : (alpha << 24) | colour);
        }
    return b;
}

// The argument is the enum value that ZAV_PIXEL_BENCH registered, so only benchmarks registered
// with an argument may call this.
PixelPath PathArg(const benchmark::State& state)
{
    return static_cast<PixelPath>(state.range(0));
}

// Forces the pixel path of this run and labels the result with it. On false the caller must return
// before its timing loop, because SkipWithError marks the run as skipped but does not leave the
// function.
bool UsePath(benchmark::State& state)
{
    if (!SetPixelPath(PathArg(state))) {
        state.SkipWithError("pixel path not available on this processor");
        return false;
    }
    state.SetLabel(PathArg(state) == PixelPath::Scalar ? "scalar" : PathArg(state) == PixelPath::Sse2 ? "sse2" : "avx2");
    return true;
}

// The baseline for the pixel operations: the same two buffers and byte count, but no path
// argument, as memcpy does not go through the pixel paths.
void BM_Memcpy(benchmark::State& state)
{
    const CBuffer src = RandomScreen(1);
    CBuffer dst = RandomScreen(2);
    for (auto _ : state) {
        std::memcpy(dst.Pixels(), src.Pixels(), static_cast<size_t>(kScreenBytes));
        // Makes the compiler treat the copied pixels as read, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_Memcpy);

// Shared body of the full-screen operations; a template, so the lambda is called directly and can
// be inlined. Both screens are filled before the loop and stay out of the timing. The destination
// is not refilled between iterations, so an operation that reads it works on the result of the
// previous pass.
template <typename Op>
void RunScreenOp(benchmark::State& state, Op op)
{
    if (!UsePath(state))
        return;
    const CBuffer src = RandomScreen(1);
    CBuffer dst = RandomScreen(2);
    for (auto _ : state) {
        op(dst, src);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
    // The path outlives this function, so the choice is given back before other benchmarks run.
    SetPixelPath(PixelPath::Auto);
}

void BM_CopyRect(benchmark::State& state)
{
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { CopyRect(d, 0, 0, kW, kH, s, 0, 0); });
}

void BM_AlphaBlend(benchmark::State& state)
{
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { AlphaBlend(d, 0, 0, kW, kH, s, 0, 0); });
}

void BM_AlphaBlendOpacity(benchmark::State& state)
{
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { AlphaBlendOpacity(d, 0, 0, kW, kH, s, 0, 0, 180); });
}

void BM_BlendConstant(benchmark::State& state)
{
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { BlendConstant(d, 0, 0, kW, kH, s, 0, 0, 128); });
}

void BM_AddSaturate(benchmark::State& state)
{
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { AddSaturate(d, 0, 0, kW, kH, s, 0, 0); });
}

void BM_MulTableFade(benchmark::State& state)
{
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { MulTableFade(d, 0, 0, kW, kH, s, 0, 0, 160); });
}

void BM_BlendTableFade(benchmark::State& state)
{
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { BlendTableFade(d, 0, 0, kW, kH, s, 0, 0, 96); });
}

void BM_ScaleBlitZoom(benchmark::State& state)
{
    // The source rectangle is smaller than the screen and is stretched over all of it, so this
    // cannot turn into a plain copy.
    RunScreenOp(state, [](CBuffer& d, const CBuffer& s) { ScaleBlit(d, {0, 0, kW, kH}, s, {160, 90, 1120, 630}, false); });
}

// Bytes here are those read from the screen for a 320x180 thumbnail.
void BM_ThumbnailBox4(benchmark::State& state)
{
    // Does not use RunScreenOp, whose destination is a full screen. Here 1280/320 and 720/180 are
    // both 4, so each thumbnail pixel stands for a block of 16 screen pixels.
    if (!UsePath(state))
        return;
    const CBuffer src = RandomScreen(1);
    CBuffer thumb;
    if (thumb.CreateBuffer(320, 180) != kBufferOk)
        std::abort();
    for (auto _ : state) {
        ScaleBlitBox(thumb, {0, 0, 320, 180}, src, {0, 0, kW, kH}, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
    SetPixelPath(PixelPath::Auto);
}

// Registers a benchmark once per path, passing the enum as the integer that PathArg casts back. A
// path the processor lacks is still registered and is skipped when it runs.
#define ZAV_PIXEL_BENCH(fn)                                                                                          \
    BENCHMARK(fn)->Arg(static_cast<int>(PixelPath::Scalar))->Arg(static_cast<int>(PixelPath::Sse2))->Arg(          \
        static_cast<int>(PixelPath::Avx2))
ZAV_PIXEL_BENCH(BM_CopyRect);
ZAV_PIXEL_BENCH(BM_AlphaBlend);
ZAV_PIXEL_BENCH(BM_AlphaBlendOpacity);
ZAV_PIXEL_BENCH(BM_BlendConstant);
ZAV_PIXEL_BENCH(BM_AddSaturate);
ZAV_PIXEL_BENCH(BM_MulTableFade);
ZAV_PIXEL_BENCH(BM_BlendTableFade);
ZAV_PIXEL_BENCH(BM_ScaleBlitZoom);
ZAV_PIXEL_BENCH(BM_ThumbnailBox4);

// Decode throughput, in decoded pixel bytes per second; the label gives the
// file size.
void BM_DecodeAbm32(benchmark::State& state)
{
    // Encoded once before the loop, so only decoding is timed.
    const std::vector<uint8_t> file = WriteAlphaImage(SpriteLike());
    for (auto _ : state) {
        // A new image each time, so setting it up and releasing it count in the result.
        CBuffer image;
        // A failed decode would finish early and look fast, so it ends the program instead.
        if (!DecodeAlphaImage(file, image))
            std::abort();
        benchmark::DoNotOptimize(image.Pixels());
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
    state.SetLabel(std::to_string(file.size()) + " file bytes");
}
BENCHMARK(BM_DecodeAbm32);

// Times expansion and alpha decoding together on the same picture as BM_DecodeAbm32, so the
// difference between the two is the cost of the compression layer.
void BM_DecodeCmp(benchmark::State& state)
{
    const std::vector<uint8_t> file = CompressPicture(WriteAlphaImage(SpriteLike()));
    for (auto _ : state) {
        const auto expanded = ExpandCmp(file);
        CBuffer image;
        // The order matters: the expanded bytes may be dereferenced only once they are known to
        // exist.
        if (!expanded || !DecodeAlphaImage(*expanded, image))
            std::abort();
        benchmark::DoNotOptimize(image.Pixels());
    }
    // Counts the decoded pixels, not the compressed input, which keeps the rate comparable with
    // BM_DecodeAbm32.
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
    state.SetLabel(std::to_string(file.size()) + " file bytes");
}
BENCHMARK(BM_DecodeCmp);

} // namespace
} // namespace zav
