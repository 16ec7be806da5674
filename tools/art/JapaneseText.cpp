/*
 * Decodes UTF-8 into code points, adds up their widths to find where a centred line starts, then
 * blends each glyph's coverage into the canvas from left to right. One rasteriser and face, set up
 * on first use, serve every call, and a lock is held for the whole of each drawing. Without a face
 * nothing is drawn.
 */
#include "JapaneseText.h"

#include "graphics/FontList.h"
#include "platform/FontRasterizer.h"
#include "platform/QuietSink.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace zav::art {

namespace {

std::vector<char32_t> CodePoints(std::string_view utf8)
{
    std::vector<char32_t> codes;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's own bits: E8 has 2 bytes to follow, and 0x3F >> 2 is
        // 0x0F, which leaves 8.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        codes.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return codes;
}

// One rasteriser for the whole run: pictures are drawn on several threads,
// and FreeType's state is not shared safely.
struct Fonts {
    std::mutex lock;
    platform::FontRasterizer rasterizer;
    // Stays -1 when the default face cannot be resolved; drawing tests for a negative value.
    int face = -1;

    Fonts()
    {
        FontList list;
        platform::QuietSink quiet;
        list.Enumerate(quiet);
        if (const FontFace* found = list.Resolve(FontList::kDefaultFace))
            face = rasterizer.OpenFace(found->file, found->index);
    }
};

Fonts& SharedFonts()
{
    // A local static is built once, on the first call, even when several threads arrive together.
    static Fonts fonts;
    return fonts;
}

} // namespace

bool DrawJapaneseText(Canvas& canvas, std::string_view text, float centreX, float baseline, int pixelSize,
                      const Rgba& colour)
{
    Fonts& fonts = SharedFonts();
    std::lock_guard guard(fonts.lock);
    if (fonts.face < 0)
        return false;
    const std::vector<char32_t> codes = CodePoints(text);
    int width = 0;
    // The drawing loop must advance by the same widths, including the half-em fallback, or the
    // text would end up off centre.
    for (const char32_t code : codes)
        width += fonts.rasterizer.InkWidth(fonts.face, code, pixelSize).value_or(pixelSize / 2);
    int pen = static_cast<int>(centreX) - width / 2;
    const int base = static_cast<int>(baseline);
    for (const char32_t code : codes) {
        const int advance = fonts.rasterizer.InkWidth(fonts.face, code, pixelSize).value_or(pixelSize / 2);
        if (const auto glyph = fonts.rasterizer.Render(fonts.face, code, pixelSize)) {
            for (int row = 0; row < glyph->rows; ++row) {
                for (int column = 0; column < glyph->width; ++column) {
                    const int x = pen + glyph->left + column;
                    // `top` counts upwards from the baseline while canvas rows count downwards,
                    // hence the subtraction.
                    const int y = base - glyph->top + row;
                    const uint8_t coverage = glyph->coverage[row * glyph->pitch + column];
                    // Pixels beyond the canvas are skipped, so text may run over an edge.
                    if (coverage && x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height())
                        canvas.Blend(x, y, colour, static_cast<float>(coverage) / 255.0f);
                }
            }
        }
        pen += advance;
    }
    return true;
}

void DrawRequiredText(Canvas& canvas, std::string_view text, float centreX, float baseline, int pixelSize,
                      const Rgba& colour)
{
    if (!DrawJapaneseText(canvas, text, centreX, baseline, pixelSize, colour)) {
        std::fprintf(stderr, "no Japanese font is installed (fonts-ipafont-gothic)\n");
        std::exit(1);
    }
}

} // namespace zav::art
