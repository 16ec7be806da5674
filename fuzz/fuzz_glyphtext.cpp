// Draws arbitrary bytes as text, at an arbitrary size and position, into a
// small layer surrounded by guard pixels: keys must come from inside the
// text, and no glyph may be written outside the layer, whatever the input.
#include "graphics/AntiFont.h"
#include "graphics/FontList.h"
#include "platform/Platform.h"
#include "platform/QuietSink.h"
#include "tests/support/SystemFonts.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int kGuard = 80; // more than the largest glyph map is wide
constexpr uint32_t kGuardPixel = 0x5A5A5A5A;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static zav::platform::QuietSink sink;
    static zav::CAntiFont font(zav::test::SystemFonts(), sink);
    if (size < 3)
        return 0;
    const int height = static_cast<int8_t>(data[0]); // negative, zero and oversized heights too
    const int x = static_cast<int>(data[1] % (kWidth + 2 * 32)) - 32;
    const int y = static_cast<int>(data[2] % (kHeight + 2 * 32)) - 32;
    font.SetFont({height, std::string(zav::FontList::kDefaultFace)});

    const int fullWidth = kWidth + 2 * kGuard;
    std::vector<uint32_t> pixels(static_cast<size_t>(fullWidth) * (kHeight + 2 * kGuard), kGuardPixel);
    uint32_t* origin = pixels.data() + static_cast<size_t>(kGuard) * fullWidth + kGuard;
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col)
            origin[row * fullWidth + col] = 0;
    const zav::PixelTarget target{origin, kWidth, kHeight, fullWidth};
    // The text is copied so that a read past its end is caught.
    const std::vector<char> text(data + 3, data + size);
    font.DrawText(std::string_view(text.data(), text.size()), target, 0xFFFFFF, x, y);
    font.BlendGlyph(std::string_view(text.data(), text.size()), target, 0x00FF00, x, y);

    for (int row = 0; row < kHeight + 2 * kGuard; ++row)
        for (int col = 0; col < fullWidth; ++col) {
            const bool inside = row >= kGuard && row < kGuard + kHeight && col >= kGuard && col < kGuard + kWidth;
            if (!inside && pixels[static_cast<size_t>(row) * fullWidth + col] != kGuardPixel)
                std::abort();
        }
    return 0;
}
