// The window title for X window managers that read only the legacy
// WM_NAME property. SDL writes _NET_WM_NAME as UTF-8, but WM_NAME as type
// STRING (Latin-1) holding the same UTF-8 bytes, which such readers show
// as garbled characters. This writes WM_NAME and WM_ICON_NAME again as
// STRING when the title is Latin-1 and as COMPOUND_TEXT otherwise, the
// forms every legacy reader decodes.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace zav::platform {

class X11LegacyTitle {
public:
    X11LegacyTitle();
    ~X11LegacyTitle();
    X11LegacyTitle(const X11LegacyTitle&) = delete;
    X11LegacyTitle& operator=(const X11LegacyTitle&) = delete;

    // Does nothing when the window is not an X11 window or libX11 cannot be
    // loaded: the title SDL set stays.
    void Set(SDL_Window* window, const std::string& titleUtf8);

private:
    struct Functions;
    bool Load();

    // libX11, loaded on first use (SDL itself loads it the same way, so the
    // engine does not link it).
    void* m_library = nullptr;
    bool m_tried = false;
    std::unique_ptr<Functions> m_x11;
};

} // namespace zav::platform
