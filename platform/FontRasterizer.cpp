/*
 * Opens outline faces through FreeType and gives each an integer id, which the measuring and
 * rendering calls take. InkWidth and Render both go through Select, which sets the face's pixel
 * size, then look the character up and load it into the face's one glyph slot, replacing the glyph
 * loaded there before. The library, the open faces and the lookup by file live in State, which
 * keeps FreeType's types out of the header.
 */
#include "platform/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace zav::platform {

struct FontRasterizer::State {
    FT_Library library = nullptr;
    struct Opened {
        FT_Face face = nullptr;
        FaceFrame frame;
        // The size last set on the face. It starts at 0, which Select refuses as a request, so the
        // first use sets a real one.
        int pixelSize = 0;
    };
    std::vector<Opened> faces;
    std::map<std::pair<std::string, int>, int> byFile;

    ~State()
    {
        // Faces belong to the library, so they are closed before it is.
        for (Opened& opened : faces)
            FT_Done_Face(opened.face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

// FreeType gives descenders as negative below the baseline, so the sign is turned: 880 and -120
// become {880, 120}.
FaceFrame FrameOf(FT_Face face)
{
    FaceFrame frame{face->ascender, -face->descender};
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Version 0xFFFF is how FreeType marks a missing OS/2 table; the face's general metrics then
    // stay in place.
    if (os2 && os2->version != 0xFFFF && os2->sTypoAscender > 0 && os2->sTypoDescender <= 0)
        frame = {os2->sTypoAscender, -os2->sTypoDescender};
    if (frame.ascender <= 0 || frame.descender < 0) {
        // No usable metrics: the usual 7:1 split of the em.
        frame = {face->units_per_EM * 7 / 8, face->units_per_EM / 8};
    }
    return frame;
}

} // namespace

FontRasterizer::FontRasterizer() : m_state(std::make_unique<State>())
{
    if (FT_Init_FreeType(&m_state->library) != 0)
        m_state->library = nullptr;
}

FontRasterizer::~FontRasterizer() = default;

bool FontRasterizer::Ok() const
{
    return m_state->library != nullptr;
}

int FontRasterizer::OpenFace(const std::string& file, int index)
{
    if (!Ok())
        return -1;
    const auto key = std::make_pair(file, index);
    if (auto it = m_state->byFile.find(key); it != m_state->byFile.end())
        return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(m_state->library, file.c_str(), index, &face) != 0)
        return -1;
    if (!FT_IS_SCALABLE(face) || !face->units_per_EM) {
        FT_Done_Face(face);
        return -1;
    }
    // Ids index `faces`, which only grows, so an id stays valid while the rasteriser lives.
    const int id = static_cast<int>(m_state->faces.size());
    m_state->faces.push_back({face, FrameOf(face), 0});
    m_state->byFile.emplace(key, id);
    return id;
}

FaceFrame FontRasterizer::Frame(int face) const
{
    if (face < 0 || face >= static_cast<int>(m_state->faces.size()))
        return {};
    return m_state->faces[static_cast<size_t>(face)].frame;
}

bool FontRasterizer::Select(int face, int pixelSize)
{
    if (face < 0 || face >= static_cast<int>(m_state->faces.size()) || pixelSize <= 0)
        return false;
    auto& opened = m_state->faces[static_cast<size_t>(face)];
    if (opened.pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(opened.face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return false;
        opened.pixelSize = pixelSize;
    }
    return true;
}

std::optional<int> FontRasterizer::InkWidth(int face, char32_t code, int pixelSize)
{
    if (!Select(face, pixelSize))
        return std::nullopt;
    FT_Face ft = m_state->faces[static_cast<size_t>(face)].face;
    const FT_UInt index = FT_Get_Char_Index(ft, code);
    if (index == 0 || FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return std::nullopt;
    const FT_Glyph_Metrics& m = ft->glyph->metrics;
    // Metrics are in 1/64 pixel, so adding 32 before the shift rounds to nearest: advance 1280
    // less bearing 90 is 1190, and 1222 >> 6 gives 19.
    return static_cast<int>((m.horiAdvance - m.horiBearingX + 32) >> 6);
}

std::optional<RenderedGlyph> FontRasterizer::Render(int face, char32_t code, int pixelSize)
{
    if (code == 0 || !Select(face, pixelSize))
        return std::nullopt;
    FT_Face ft = m_state->faces[static_cast<size_t>(face)].face;
    const FT_UInt index = FT_Get_Char_Index(ft, code);
    if (index == 0 || FT_Load_Glyph(ft, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return std::nullopt;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    // RenderedGlyph promises one coverage byte per pixel, which only the gray mode delivers.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return std::nullopt;
    return RenderedGlyph{bitmap.buffer,       static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                         bitmap.pitch,        ft->glyph->bitmap_left,         ft->glyph->bitmap_top};
}

} // namespace zav::platform
