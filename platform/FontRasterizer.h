// Outline fonts through FreeType, standing in for the window system's font
// calls: opens font files, reports their vertical frame, measures characters
// and renders them as 8-bit coverage. The glyph renderer (CAntiFont) builds
// its canvas from these; nothing here knows the engine's rules.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zav::platform {

// The vertical frame of a face, in font units: the typographic ascender and
// descender, which enclose the ideographic em box of Japanese faces.
struct FaceFrame {
    int ascender = 0;
    int descender = 0; // positive, below the baseline
};

// A rendered glyph: `rows` rows of `width` coverage bytes, `pitch` apart,
// whose top-left pixel lies `left` right of the pen and `top` above the
// baseline. Valid until the next call on the rasteriser.
struct RenderedGlyph {
    const uint8_t* coverage = nullptr;
    int width = 0;
    int rows = 0;
    int pitch = 0;
    int left = 0;
    int top = 0;
};

class FontRasterizer {
public:
    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // False when FreeType could not start; every other call then fails.
    bool Ok() const;

    // Opens face `index` of `file`, or finds it opened before; -1 on failure.
    int OpenFace(const std::string& file, int index);
    FaceFrame Frame(int face) const;

    // Width of `code` at `pixelSize` as the system reports a character's
    // black box plus its right bearing: the hinted advance less the left
    // bearing, rounded to pixels. Nothing when the face lacks the character.
    std::optional<int> InkWidth(int face, char32_t code, int pixelSize);

    // Renders `code` unhinted at `pixelSize` (the em height in pixels).
    // Nothing when the face lacks the character.
    std::optional<RenderedGlyph> Render(int face, char32_t code, int pixelSize);

private:
    struct State;
    bool Select(int face, int pixelSize);

    std::unique_ptr<State> m_state;
};

} // namespace zav::platform
