/*
 * Reduces the reported display modes to one sorted entry per usable size. The constructor does all
 * the work, and later lookups only read the list.
 */
#include "graphics/DisplayModeList.h"

#include <algorithm>

namespace zav {

DisplayModeList::DisplayModeList(const std::vector<platform::DisplayModeInfo>& modes, int desktopBitsPerPixel)
{
    for (const platform::DisplayModeInfo& mode : modes) {
        const bool usable = mode.bitsPerPixel == desktopBitsPerPixel && mode.width >= mode.height &&
                            mode.width >= kScreenWidth && mode.height >= kScreenHeight;
        // Searches the list built so far, so the first mode of a size stays and later ones are
        // dropped.
        if (usable && IndexOfMode(mode.width, mode.height) < 0)
            m_modes.push_back(mode);
    }
    // Width major, height minor: the order of the key width * 65536 + height.
    std::stable_sort(m_modes.begin(), m_modes.end(), [](const auto& a, const auto& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
}

std::optional<Point> DisplayModeList::ModeAt(int index) const
{
    // Indexes refer to the sorted list, so they differ from positions in the list the back-end
    // reported.
    if (index < 0 || index >= ModeCount())
        return std::nullopt;
    return Point{m_modes[static_cast<size_t>(index)].width, m_modes[static_cast<size_t>(index)].height};
}

int DisplayModeList::IndexOfMode(int width, int height) const
{
    // A linear search, since the constructor also calls this before the list is sorted.
    const auto it = std::find_if(m_modes.begin(), m_modes.end(),
                                 [&](const auto& m) { return m.width == width && m.height == height; });
    return it == m_modes.end() ? -1 : static_cast<int>(it - m_modes.begin());
}

} // namespace zav
