#include "graphics/AntiFont.h"

#include "graphics/Buffer.h"
#include "graphics/FontList.h"
#include "base/Cp932.h"
#include "platform/Platform.h"
#include "graphics/GlyphBitmaps.h"

#include "platform/FontRasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zav {

namespace {

constexpr uint16_t kPictureLead = 0x40; // "@"
constexpr uint16_t kHorizontalBar = 0x815C; // ―
constexpr uint16_t kHiraganaA = 0x82A0;     // あ
constexpr std::string_view kMeiryo = "\x83\x81\x83\x43\x83\x8a\x83\x49"; // メイリオ

// The three passes of a text glyph: canvas offset and grey level.
struct Pass {
    int dx, dy;
    uint8_t level;
};
constexpr Pass kPasses[] = {{0, 2, 0x80}, {2, 0, 0x80}, {2, 2, 0xFF}};

std::string FoldAscii(std::string_view text)
{
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        if (cp932::IsLeadByte(out[i]) && i + 1 < out.size()) {
            ++i; // a trail byte may look like a letter; leave it
            continue;
        }
        if (out[i] >= 'A' && out[i] <= 'Z')
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
    }
    return out;
}

// Extra lift of some full-width letters in the face "メイリオ" (canvas pixels).
int MeiryoLetterLift(uint16_t key)
{
    switch (key) {
    case 0x8270: // Ｑ
    case 0x8290: // ｐ
    case 0x8291: // ｑ
    case 0x8299: // ｙ
        return 4;
    case 0x8287: // ｇ
        return 8;
    case 0x828A: // ｊ
        return 9;
    default:
        return 0;
    }
}

// Paints `level` through the coverage `src` (w x h, row length `pitch`) at
// (x, y) of the canvas, clipped: the canvas moves toward `level` by the
// coverage, so full coverage sets it as an opaque brush would.
void PaintCoverage(std::vector<uint8_t>& canvas, int canvasWidth, int canvasHeight, const uint8_t* src, int w, int h,
                   int pitch, int x, int y, uint8_t level)
{
    const int r0 = std::max(0, -y);
    const int r1 = std::min(h, canvasHeight - y);
    const int c0 = std::max(0, -x);
    const int c1 = std::min(w, canvasWidth - x);
    for (int r = r0; r < r1; ++r) {
        uint8_t* dst = canvas.data() + static_cast<size_t>(y + r) * canvasWidth + x;
        const uint8_t* cov = src + static_cast<ptrdiff_t>(r) * pitch;
        for (int c = c0; c < c1; ++c) {
            // d + (level - d) * a / 255, rounded; exact for 16-bit sums.
            const unsigned a = cov[c];
            const unsigned t = dst[c] * (255u - a) + level * a + 128u;
            dst[c] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

} // namespace

CAntiFont::CAntiFont(const FontList& fonts, platform::IMessageSink& messages) : m_fonts(fonts), m_messages(messages) {}

CAntiFont::~CAntiFont() = default;

bool CAntiFont::Init()
{
    if (!m_rasterizer)
        m_rasterizer = std::make_unique<platform::FontRasterizer>();
    return m_rasterizer->Ok();
}

GlyphKey CAntiFont::KeyAt(std::string_view text)
{
    if (text.empty())
        return {};
    const auto first = static_cast<uint8_t>(text[0]);
    if (text.size() >= 2) {
        const auto second = static_cast<uint8_t>(text[1]);
        if (cp932::IsLeadByte(first))
            return {static_cast<uint16_t>(first << 8 | second), 2, true};
        if (first == kPictureLead && second >= '0' && second <= '9')
            return {static_cast<uint16_t>(kPictureLead << 8 | second), 2, true};
    }
    return {first, 1, false};
}

void CAntiFont::SetFont(const FontDesc& desc)
{
    Init();
    // The request is compared as given, so an oversized one is reported once.
    const long long requested = std::llabs(static_cast<long long>(desc.height));
    if (m_hasFont && requested == std::llabs(static_cast<long long>(m_request.height)) &&
        FoldAscii(desc.face) == m_faceFolded)
        return;
    m_request = desc;
    m_faceFolded = FoldAscii(desc.face);
    m_hasFont = true;

    long long size = requested;
    if (size * 4 > 252 && size * 4 != 256) {
        m_messages.Show(kMessageCaption, kOversizeMessage);
        size = kMaxGlyphSize;
    }
    m_size = std::max(static_cast<int>(size), 1);

    auto id = std::find(m_cacheFaces.begin(), m_cacheFaces.end(), m_faceFolded);
    if (id == m_cacheFaces.end())
        id = m_cacheFaces.insert(id, m_faceFolded);
    m_faceId = static_cast<uint32_t>(id - m_cacheFaces.begin());

    OpenFace();
    MeasureAdvance();
    m_canvasWidth = 4 * MapWidth();
    m_canvasHeight = 4 * m_size;
    m_canvas.assign(static_cast<size_t>(m_canvasWidth) * m_canvasHeight, 0);
}

void CAntiFont::OpenFace()
{
    const FontFace* source = m_fonts.Resolve(m_request.face);
    m_face = source ? m_rasterizer->OpenFace(source->file, source->index) : -1;
}

void CAntiFont::MeasureAdvance()
{
    m_advance = 0;
    m_baseline = 0;
    m_meiryoLift = 0;
    m_metrics = {m_size, 0};
    if (m_face >= 0) {
        // The canvas cell of 4L rows holds the face's frame, top to bottom.
        const platform::FaceFrame frame = m_rasterizer->Frame(m_face);
        const int total = std::max(1, frame.ascender + frame.descender);
        m_metrics.ascent = (m_size * frame.ascender + total / 2) / total;
        m_metrics.descent = m_size - m_metrics.ascent;
        m_baseline = (4 * m_size * frame.ascender + total / 2) / total;
        if (m_request.face == kMeiryo)
            m_meiryoLift = std::min((4 * m_size - m_baseline) / 2, 4 * m_size);
        // The width of a full-width character at the glyph size (one that
        // cannot be measured counts 0).
        for (uint16_t code : {kHorizontalBar, kHiraganaA})
            m_advance = std::max(m_advance, m_rasterizer->InkWidth(m_face, cp932::CodeToUnicode(code), m_size).value_or(0));
    }
    if (m_advance < m_size)
        m_advance = m_size + 1;
}

uint64_t CAntiFont::CacheKey(uint16_t key) const
{
    return (static_cast<uint64_t>(m_faceId) << 32) | (static_cast<uint64_t>(m_size) << 16) | key;
}

std::optional<CoverageMap> CAntiFont::GetGlyph(uint16_t key)
{
    if (!m_hasFont)
        SetFont({kDefaultGlyphSize, std::string(FontList::kDefaultFace)});
    const int width = MapWidth();
    const uint64_t cacheKey = CacheKey(key);
    if (auto it = m_cache.find(cacheKey); it != m_cache.end())
        return CoverageMap{it->second.map.get(), width, m_size};

    if (m_cacheBytes >= kCacheLimit) {
        m_cache.clear();
        m_cacheBytes = 0;
        // Keep the current face's number; the others are free again.
        m_cacheFaces = {m_faceFolded};
        m_faceId = 0;
    }
    const size_t size = static_cast<size_t>(width) * ((m_size + 7) & ~7);
    std::unique_ptr<uint8_t[]> map(new (std::nothrow) uint8_t[size]());
    if (!map)
        return std::nullopt;

    std::fill(m_canvas.begin(), m_canvas.end(), 0);
    if ((key >> 8) == kPictureLead)
        RenderPicture(key);
    else
        RenderText(key);
    Reduce(map.get());

    CacheEntry& entry = m_cache[CacheKey(key)];
    entry.map = std::move(map);
    entry.size = size;
    m_cacheBytes += size;
    return CoverageMap{entry.map.get(), width, m_size};
}

void CAntiFont::RenderText(uint16_t key)
{
    if (m_face < 0)
        return;
    // A character the face lacks stays blank rather than showing a box.
    const auto glyph = m_rasterizer->Render(m_face, cp932::CodeToUnicode(key), 4 * m_size);
    if (!glyph || !glyph->coverage)
        return;
    const int lift = m_meiryoLift + (m_meiryoLift ? MeiryoLetterLift(key) : 0);
    const int top = m_baseline - glyph->top - lift;
    for (const Pass& pass : kPasses)
        PaintCoverage(m_canvas, m_canvasWidth, m_canvasHeight, glyph->coverage, glyph->width, glyph->rows,
                      glyph->pitch, glyph->left + pass.dx, top + pass.dy, pass.level);
}

void CAntiFont::RenderPicture(uint16_t key)
{
    const GreyBitmap* picture = FindBitmapResource((key & 0xFF) == '1' ? "FONT01" : "FONT00");
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return;
    // Nearest neighbour to the 4L x 4L cell: source = floor(0.5 + S * j / D),
    // kept inside the picture.
    const int side = 4 * m_size;
    std::vector<uint8_t> scaled(static_cast<size_t>(side) * side);
    for (int j = 0; j < side; ++j) {
        const int sy = std::min(picture->height - 1, (2 * picture->height * j + side) / (2 * side));
        for (int i = 0; i < side; ++i) {
            const int sx = std::min(picture->width - 1, (2 * picture->width * i + side) / (2 * side));
            scaled[static_cast<size_t>(j) * side + i] = picture->pixels[static_cast<size_t>(sy) * picture->width + sx];
        }
    }
    // The same three passes as text: the picture comes out as a grey
    // coverage with text's soft upper-left edge.
    for (const Pass& pass : kPasses)
        PaintCoverage(m_canvas, m_canvasWidth, m_canvasHeight, scaled.data(), side, side, side, pass.dx, pass.dy,
                      pass.level);
}

void CAntiFont::Reduce(uint8_t* map) const
{
    const int width = MapWidth();
    for (int r = 0; r < m_size; ++r) {
        const uint8_t* block = m_canvas.data() + static_cast<size_t>(4 * r) * m_canvasWidth;
        uint8_t* out = map + static_cast<size_t>(r) * width;
        for (int i = 1; i <= width; ++i) {
            const uint8_t* cell = block + 4 * (i - 1);
            // Near the right edge only the sub-columns left of the cell's
            // advance are averaged.
            const int columns = (i + 3 <= m_advance) ? 4 : std::clamp(m_advance - (i - 1), 0, 4);
            if (columns == 0) {
                out[i - 1] = 0;
                continue;
            }
            int sum = 0;
            for (int row = 0; row < 4; ++row)
                for (int k = 0; k < columns; ++k)
                    sum += cell[static_cast<size_t>(row) * m_canvasWidth + k];
            out[i - 1] = static_cast<uint8_t>(columns == 4 ? sum >> 4 : sum / (4 * columns));
        }
    }
}

void CAntiFont::BlendGlyph(std::string_view text, const PixelTarget& target, uint32_t colourRef, int x, int y)
{
    const GlyphKey key = KeyAt(text);
    if (key.length == 0)
        return;
    const auto map = GetGlyph(key.key);
    if (!map || x + map->width >= target.width || y + map->rows >= target.height)
        return;
    BlendCoverage(target, *map, colourRef, x, y);
}

int CAntiFont::DrawText(std::string_view text, const PixelTarget& target, uint32_t colourRef, int x, int y)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const GlyphKey key = KeyAt(text.substr(pos));
        const auto map = GetGlyph(key.key);
        if (map && x + map->width < target.width && y + map->rows < target.height)
            BlendCoverage(target, *map, colourRef, x, y);
        x += AdvanceOf(key);
        pos += key.length;
    }
    return x;
}

namespace {

PixelTarget TargetOf(CBuffer& layer)
{
    if (layer.IsEmpty() || layer.BitsPerPixel() != 32)
        return {};
    return {layer.Row32(0), layer.Width(), layer.Height(), layer.Stride() / 4};
}

} // namespace

void CAntiFont::BlendGlyph(std::string_view text, CBuffer& layer, uint32_t colourRef, int x, int y)
{
    const PixelTarget target = TargetOf(layer);
    if (target.pixels)
        BlendGlyph(text, target, colourRef, x, y);
}

int CAntiFont::DrawText(std::string_view text, CBuffer& layer, uint32_t colourRef, int x, int y)
{
    const PixelTarget target = TargetOf(layer);
    if (!target.pixels) {
        for (size_t pos = 0; pos < text.size();) {
            const GlyphKey key = KeyAt(text.substr(pos));
            x += AdvanceOf(key);
            pos += key.length;
        }
        return x;
    }
    return DrawText(text, target, colourRef, x, y);
}

} // namespace zav
