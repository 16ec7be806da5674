// The machine's fonts, listed once per program: the glyph tests, the glyph
// and text benchmarks and the text fuzz targets all draw with them.
#pragma once

#include "graphics/FontList.h"
#include "platform/QuietSink.h"

namespace zav::test {

inline const graphics::FontList& SystemFonts()
{
    static platform::QuietSink sink;
    static const graphics::FontList fonts = [] {
        graphics::FontList list;
        list.Enumerate(sink);
        return list;
    }();
    return fonts;
}

} // namespace zav::test
