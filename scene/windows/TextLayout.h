// The one walk of a text under the line-breaking rules: the message windows
// drawing a page, the backlog measuring and cutting its pages and the
// choices laying out their cells all walk through here, so they agree on
// where every line breaks.
#pragma once

#include "scene/windows/LineBreak.h"
#include "scene/windows/TextUnit.h"

#include <cstddef>
#include <string_view>

namespace zav::scene {

// Walks the drawn units of `text` (escapes read as a whole-text drawing reads
// them). Each character or picture glyph goes to `place(character, pos)`,
// which returns false to stop the walk before it; then `column`, the
// characters on the current line, counts it, and when the rules wrap after
// it, or at a "\n" escape, `column` returns to 0 and `breakLine()` is called.
// Returns the bytes walked.
template <typename Place, typename BreakLine>
size_t WalkTextLayout(std::string_view text, int charsPerLine, int& column, Place&& place, BreakLine&& breakLine)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const TextUnit unit = ReadDrawnUnit(text.substr(pos));
        if (unit.kind == UnitKind::End)
            break;
        if (unit.kind == UnitKind::Character || unit.kind == UnitKind::PictureGlyph) {
            if (!place(text.substr(pos, unit.length), pos))
                return pos;
            pos += unit.length;
            ++column;
            if (WrapsAfter(column, charsPerLine, text.substr(pos))) {
                column = 0;
                breakLine();
            }
            continue;
        }
        if (unit.kind == UnitKind::NewLine) {
            column = 0;
            breakLine();
        }
        pos += unit.length;
    }
    return pos;
}

} // namespace zav::scene
