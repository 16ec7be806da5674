// The display modes a native full-screen switch may choose from: those of the
// desktop's colour depth that are landscape and at least 1280x720, each size
// once (the first entry of a size wins, so refresh-rate variants collapse),
// sorted by width, then height.
#pragma once

#include "platform/Geometry.h"
#include "platform/Platform.h"

#include <optional>
#include <vector>

namespace zav {

class DisplayModeList {
public:
    DisplayModeList() = default;
    // Filters and sorts what the back-end reports (IBackend::DisplayModes()).
    DisplayModeList(const std::vector<platform::DisplayModeInfo>& modes, int desktopBitsPerPixel);

    int ModeCount() const { return static_cast<int>(m_modes.size()); }
    // Width and height of mode `index`; nothing when out of range.
    std::optional<Point> ModeAt(int index) const;
    // Index of the mode of that size, or -1.
    int IndexOfMode(int width, int height) const;
    const std::vector<platform::DisplayModeInfo>& Modes() const { return m_modes; }

private:
    std::vector<platform::DisplayModeInfo> m_modes;
};

} // namespace zav
