// CAntiFont: the anti-aliased glyph renderer behind all text the engine
// shows. Each character is drawn with FreeType at four times the glyph size
// L into a private canvas in three passes (grey shifted left, grey shifted
// up, white), which leaves a soft half-pixel edge on the left and top of
// every stroke; the canvas is reduced 4x4 into an 8-bit coverage map, cached
// by (character, size, face), and the text colour is blended through the map.
// The character keys are CP932 codes; "@" and a digit is a picture glyph
// (FONT01 for "@1", FONT00 for the other digits).
//
// One renderer serves the whole engine (the engine core owns it); every
// caller shares the current font. Main thread only.
#pragma once

#include "graphics/GlyphBlend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zav {
class CBuffer;
}
namespace zav::platform {
class FontRasterizer;
class IMessageSink;
} // namespace zav::platform

namespace zav {

class FontList;

// What callers ask for: a height in pixels (its magnitude is used) and a face
// name (CP932).
struct FontDesc {
    int height = 0;
    std::string face;
};

// The character at the start of a text: its key, its length in bytes, and
// whether it advances by a full cell (double-byte and picture characters).
struct GlyphKey {
    uint16_t key = 0;
    size_t length = 0;
    bool fullWidth = false;
};

// Vertical metrics of the current font at the glyph size, in pixels.
struct GlyphMetrics {
    int ascent = 0;  // cell top to baseline
    int descent = 0; // baseline to cell bottom (ascent + descent = L)
};

class CAntiFont {
public:
    static constexpr int kMaxGlyphSize = 64;
    // The size used until a caller sets a font (the screens' usual 24 pixels).
    static constexpr int kDefaultGlyphSize = 24;
    // The cache is emptied before a new map is added once the maps reach this size.
    static constexpr size_t kCacheLimit = 1048577;
    static constexpr std::string_view kMessageCaption = "CAntiFontクラス";
    static constexpr std::string_view kOversizeMessage =
        "設定するフォントのポイント数が文字描画バッファのサイズ以上のポイント数です。\nポイント数を小さくしてください。";

    CAntiFont(const FontList& fonts, platform::IMessageSink& messages);
    ~CAntiFont();
    CAntiFont(const CAntiFont&) = delete;
    CAntiFont& operator=(const CAntiFont&) = delete;

    // Starts the font rasteriser; later calls return at once. False when it
    // cannot start (text glyphs are then blank). SetFont calls it when needed.
    bool Init();

    // Makes `desc` the current font. A request equal to the current one
    // (face compared case-insensitively) changes nothing. Sizes above 64
    // show kOversizeMessage once and use 64; a height of 0 uses 1.
    void SetFont(const FontDesc& desc);

    int GlyphSize() const { return m_size; }      // L
    int Advance() const { return m_advance; }     // A, the full-width cell
    int MapWidth() const { return MapWidthFor(m_advance); } // W, bytes per map row
    static int MapWidthFor(int advance) { return (advance + 7) & ~7; }
    // How far a character moves the pen: A, or (A >> 1) + 1 for a single byte.
    int AdvanceOf(const GlyphKey& key) const { return key.fullWidth ? m_advance : (m_advance >> 1) + 1; }
    GlyphMetrics Metrics() const { return m_metrics; }
    const std::string& FaceName() const { return m_request.face; }

    static GlyphKey KeyAt(std::string_view text);

    // The coverage map of `key` in the current font (W bytes by L rows, row
    // length W); from the cache, else rendered and cached. Valid until the
    // next GetGlyph or SetFont. Null when the map cannot be allocated.
    std::optional<CoverageMap> GetGlyph(uint16_t key);

    // Blends the first character of `text` at (x, y) in `colourRef` (red in
    // the low byte). A glyph whose map would reach the right or bottom edge
    // (x + W >= width or y + L >= height) is not drawn; one partly off the
    // left or top edge is clipped.
    void BlendGlyph(std::string_view text, CBuffer& layer, uint32_t colourRef, int x, int y);
    void BlendGlyph(std::string_view text, const PixelTarget& target, uint32_t colourRef, int x, int y);

    // Draws every character of `text` from (x, y), each advancing the pen
    // (also when skipped at an edge); returns the pen's final x.
    int DrawText(std::string_view text, CBuffer& layer, uint32_t colourRef, int x, int y);
    int DrawText(std::string_view text, const PixelTarget& target, uint32_t colourRef, int x, int y);

    size_t CacheBytes() const { return m_cacheBytes; }
    size_t CachedGlyphs() const { return m_cache.size(); }

private:
    struct CacheEntry {
        std::unique_ptr<uint8_t[]> map;
        size_t size = 0;
    };

    void OpenFace();
    void MeasureAdvance();
    void RenderText(uint16_t key);
    void RenderPicture(uint16_t key);
    void Reduce(uint8_t* map) const;
    uint64_t CacheKey(uint16_t key) const;

    const FontList& m_fonts;
    platform::IMessageSink& m_messages;
    std::unique_ptr<platform::FontRasterizer> m_rasterizer;
    bool m_hasFont = false;
    FontDesc m_request;       // the request as given, for the unchanged test
    std::string m_faceFolded; // cache key part: the face, ASCII case folded
    int m_face = -1;          // the rasteriser's face, -1 when none
    int m_size = 1;
    int m_advance = 2;
    GlyphMetrics m_metrics;
    int m_baseline = 0;  // canvas pixels from the cell top
    int m_meiryoLift = 0; // canvas pixels, for the face "メイリオ"
    std::vector<uint8_t> m_canvas;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
    // Face names of the cache, numbered so that a key packs into 64 bits.
    std::vector<std::string> m_cacheFaces;
    uint32_t m_faceId = 0; // index of m_faceFolded in m_cacheFaces
    std::unordered_map<uint64_t, CacheEntry> m_cache;
    size_t m_cacheBytes = 0;
};

} // namespace zav
