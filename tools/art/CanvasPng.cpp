/*
 * Packs a canvas into PNG bytes in memory, and for the file version passes those bytes on to an
 * atomic write, so a canvas that fails to encode leaves the path untouched.
 */
#include "CanvasPng.h"

#include "graphics/PngFile.h"
#include "platform/Files.h"

#include <vector>

namespace zav::art {

std::optional<std::vector<uint8_t>> EncodeCanvasPng(const Canvas& canvas, bool withAlpha, std::string& error)
{
    const std::vector<uint8_t> rgba = canvas.ToRgba8(!withAlpha);
    std::vector<uint32_t> pixels(rgba.size() / 4);
    // Joins each pixel's four R, G, B, A bytes into one 0xAARRGGBB word: 10 20 30 FF becomes
    // 0xFF102030.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (uint32_t{rgba[i * 4 + 3]} << 24) | (uint32_t{rgba[i * 4]} << 16) |
                    (uint32_t{rgba[i * 4 + 1]} << 8) | uint32_t{rgba[i * 4 + 2]};
    const FrameView view{pixels.data(), canvas.Width(), canvas.Height(), canvas.Width()};
    return EncodePng(view, withAlpha ? PngChannels::Rgba : PngChannels::Rgb, error);
}

bool WriteCanvasPng(const std::string& path, const Canvas& canvas, bool withAlpha, std::string& error)
{
    const auto bytes = EncodeCanvasPng(canvas, withAlpha, error);
    if (!bytes)
        return false;
    const auto result = platform::AtomicWrite(path, bytes->data(), bytes->size());
    if (!result.ok)
        error = result.error;
    return result.ok;
}

} // namespace zav::art
