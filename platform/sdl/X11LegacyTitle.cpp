/*
 * Writes a window's title and icon name as X11 text properties, using Xlib functions looked up at
 * run time. Set checks that the window is an X11 one, has Load fetch the functions on first need,
 * then converts the text and sends it. In builds without SDL's X11 driver the same methods do
 * nothing.
 */
#include "platform/sdl/X11LegacyTitle.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace zav::platform {

#if defined(SDL_VIDEO_DRIVER_X11)

// The pointer types are taken from Xlib's own declarations, so the signatures match without
// calling the functions by name.
struct X11LegacyTitle::Functions {
    decltype(&Xutf8TextListToTextProperty) toTextProperty = nullptr;
    decltype(&XSetWMName) setWmName = nullptr;
    decltype(&XSetWMIconName) setWmIconName = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XFlush) flush = nullptr;
};

namespace {

template <typename Function>
bool LoadFunction(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

} // namespace

X11LegacyTitle::X11LegacyTitle() = default;

X11LegacyTitle::~X11LegacyTitle()
{
    if (m_library)
        SDL_UnloadObject(m_library);
}

bool X11LegacyTitle::Load()
{
    if (m_tried)
        return m_x11 != nullptr;
    // Marked before the attempt, so a failure is remembered too and later calls do not search
    // again. The table is kept only when all five functions were found.
    m_tried = true;
    m_library = SDL_LoadObject("libX11.so.6");
    if (!m_library)
        return false;
    auto x11 = std::make_unique<Functions>();
    if (LoadFunction(m_library, "Xutf8TextListToTextProperty", x11->toTextProperty) &&
        LoadFunction(m_library, "XSetWMName", x11->setWmName) &&
        LoadFunction(m_library, "XSetWMIconName", x11->setWmIconName) && LoadFunction(m_library, "XFree", x11->free) &&
        LoadFunction(m_library, "XFlush", x11->flush))
        m_x11 = std::move(x11);
    return m_x11 != nullptr;
}

void X11LegacyTitle::Set(SDL_Window* window, const std::string& titleUtf8)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the version from the structure and fails if it is not filled in.
    SDL_VERSION(&info.version);
    // A build with X11 support can still run on another video driver, so the subsystem is checked
    // at run time. Load comes last and is reached only for an X11 window.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !Load())
        return;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    // A copy, because Xlib's list takes pointers to non-const characters.
    std::string text = titleUtf8;
    char* list[] = {text.data()};
    XTextProperty property{};
    // STRING when every character is Latin-1, else COMPOUND_TEXT. A
    // positive result counts characters without a compound form; the rest
    // of the title is converted all the same.
    if (m_x11->toTextProperty(display, list, 1, XStdICCTextStyle, &property) < 0)
        return;
    m_x11->setWmName(display, xwindow, &property);
    m_x11->setWmIconName(display, xwindow, &property);
    // Xlib allocated the converted text, so XFree releases it, once both calls have used it.
    if (property.value)
        m_x11->free(property.value);
    // Xlib buffers requests; without the flush the new title could wait until something else sends
    // them.
    m_x11->flush(display);
}

#else

struct X11LegacyTitle::Functions {};

X11LegacyTitle::X11LegacyTitle() = default;
X11LegacyTitle::~X11LegacyTitle() = default;

bool X11LegacyTitle::Load()
{
    return false;
}

void X11LegacyTitle::Set(SDL_Window*, const std::string&) {}

#endif

} // namespace zav::platform
