// Fuzz target: backlog entries from arbitrary text lines. The first byte
// picks the page's line length and line count and the play mode; the rest,
// split at line feeds, are the entries. Adding, paging and cutting entries
// must never crash, hang or read outside a text, and every page found must
// lie inside the backlog.
#include "scene/backlog/Backlog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::scene;
    if (size == 0)
        return 0;
    BacklogLayout layout;
    layout.originX = 30;
    layout.originY = 24;
    layout.charWidth = 24;
    layout.lineHeight = 24;
    layout.charsPerLine = data[0] & 0x0F;
    layout.lines = (data[0] >> 4) & 0x07;
    const int32_t playMode = (data[0] & 0x80) ? 2 : 1;

    Backlog backlog;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        backlog.Append(line, playMode, line.substr(0, 40), layout);
        (void)FitLines(line, layout.lines, layout);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    size_t pages = 0;
    for (std::optional<size_t> page = backlog.OldestPage(); page; page = backlog.NextPage(*page)) {
        if (*page >= backlog.Count() || backlog.PageLast(*page) >= backlog.Count() || ++pages > backlog.Count())
            std::abort();
    }
    if (const std::optional<size_t> newest = backlog.NewestPage()) {
        for (std::optional<size_t> page = newest; page; page = backlog.PreviousPage(*page)) {
            if (*page >= backlog.Count() || pages-- == 0)
                std::abort();
        }
    }
    return 0;
}
