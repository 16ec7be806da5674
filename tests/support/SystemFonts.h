// The machine's fonts, listed once per program: the glyph tests, the glyph
// and text benchmarks and the text fuzz targets all draw with them.
#pragma once

#include "graphics/FontList.h"
#include "platform/QuietSink.h"

#include <string>

namespace zav::test {

inline const FontList& SystemFonts()
{
    static platform::QuietSink sink;
    static const FontList fonts = [] {
        FontList list;
        list.Enumerate(sink);
        return list;
    }();
    return fonts;
}

// Whether the default face resolves to IPA Gothic, the face the reference
// pictures and glyph measurements were made with. The test command
// installs it, so a test that needs it fails without it instead of
// skipping.
inline bool HasJapaneseFont()
{
    const FontFace* face = SystemFonts().Resolve(FontList::kDefaultFace);
    return face && face->file.find("ipag") != std::string::npos;
}

inline constexpr const char* kJapaneseFontMissing =
    "IPA Gothic (fonts-ipafont-gothic) is not installed; scripts/install-deps installs it";

} // namespace zav::test
