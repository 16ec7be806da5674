/*
 * Connects the engine to a desktop through SDL. A picture reaches the screen in one of two ways:
 * copied into the window's surface while the window has its natural layout, or else through a
 * renderer and a texture, which stay in use until DropRenderer. Copies of the menu's pictures are
 * kept, so that both ways can lay them over the picture again. PumpEvents turns SDL's events into
 * input state and queued messages, and the engine acts on those later. Sound is pulled by SDL on
 * its own thread through AudioCallback, which is why the device is closed before what the callback
 * uses goes away.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/MessageBoxWatch.h"
#include "platform/SessionSignals.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>

namespace zav::platform {

namespace {

// SDL scancodes onto the engine's positional key codes.
std::optional<Key> MapScancode(SDL_Scancode code)
{
    // SDL numbers the letters in a row, so the distance from A is the index: C gives 2 and thus
    // Key::C. The table means that the engine's letter codes need not be in a row themselves.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        static constexpr std::array<Key, 26> letters{Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G,
                                                     Key::H, Key::I, Key::J, Key::K, Key::L, Key::M, Key::N,
                                                     Key::O, Key::P, Key::Q, Key::R, Key::S, Key::T, Key::U,
                                                     Key::V, Key::W, Key::X, Key::Y, Key::Z};
        return letters[code - SDL_SCANCODE_A];
    }
    // SDL places 0 after 9, so this range covers all ten digits. The sum needs Key's digit codes
    // in the same unbroken order: the 3 key becomes Digit1 + 2.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    // Needs the codes from F1 to F10 in a row; F11 and F12 are mapped one by one below.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_F11: return Key::F11;
    case SDL_SCANCODE_F12: return Key::F12;
    case SDL_SCANCODE_PRINTSCREEN: return Key::PrintScreen;
    case SDL_SCANCODE_KP_7: return Key::Keypad7;
    case SDL_SCANCODE_KP_8: return Key::Keypad8;
    case SDL_SCANCODE_KP_9: return Key::Keypad9;
    case SDL_SCANCODE_KP_4: return Key::Keypad4;
    case SDL_SCANCODE_KP_5: return Key::Keypad5;
    case SDL_SCANCODE_KP_6: return Key::Keypad6;
    case SDL_SCANCODE_KP_1: return Key::Keypad1;
    case SDL_SCANCODE_KP_2: return Key::Keypad2;
    case SDL_SCANCODE_KP_3: return Key::Keypad3;
    case SDL_SCANCODE_KP_0: return Key::Keypad0;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    // A key without a code gives no value, and PumpEvents then ignores it.
    default: return std::nullopt;
    }
}

std::optional<MouseButton> MapButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    // Extra buttons, such as the side buttons, are left out and change neither the pointer nor the
    // button state.
    default: return std::nullopt;
    }
}

} // namespace

// A negative strip height counts as none. The hints come before SDL_Init, because SDL reads the
// one about signal handlers while it starts.
SdlBackend::SdlBackend(int menuStripHeight) : m_menuStrip(std::max(0, menuStripHeight))
{
    // Otherwise closing the last window would add a quit event to the window's close event, and
    // PumpEvents posts a Close message for each of them.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window's surface is the system's own framebuffer, updated by
    // rectangle, not a texture redrawn whole on every update.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Keeps SDL from asking an X11 window manager to switch off compositing for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The session's end signals are the engine's own (they end it without
    // the quit question SDL's quit event would lead to).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SessionSignals::Install();
    // The display test must come second, as there is no current video driver before SDL_Init has
    // succeeded. A false result is not reported here; it makes CreateMainWindow fail.
    m_videoReady = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && HasVisibleDisplay();
    if (m_videoReady)
        m_gamepads.emplace(SdlGamepads::Devices::All);
}

bool SdlBackend::HasVisibleDisplay()
{
    // Without a window system SDL falls back to drivers that show nothing;
    // those only run when asked for by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A name set by the user is accepted whatever it is, so "dummy" given here counts as a
    // display, while "dummy" reached by fallback does not.
    if (asked && *asked)
        return true;
    // Null when no video driver was started.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return false;
    const std::string name(driver);
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

SdlBackend::~SdlBackend()
{
    // The sound goes first, since its callback uses this object from another thread. The window
    // and the gamepads then go while SDL is still running, and SDL_Quit comes last.
    CloseAudio();
    DestroyMainWindow();
    m_gamepads.reset();
    SDL_Quit();
}

uint64_t SdlBackend::NowMs()
{
    // The 64-bit counter does not wrap, where a 32-bit one would after about 49 days.
    return SDL_GetTicks64();
}

void SdlBackend::SleepMs(uint32_t ms)
{
    // Waiting on the event queue ends the sleep early when input arrives.
    if (ms == 0)
        return;
    // The null pointer leaves the event that ended the wait in the queue, so the next PumpEvents
    // still finds it. Without a window the whole time is slept.
    if (m_window)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else
        SDL_Delay(ms);
}

void SdlBackend::Wake()
{
    // An event of no meaning: the wait in SleepMs returns.
    SDL_Event event{};
    // PumpEvents has no case for it, so it passes to the gamepads' handler like any other event
    // not listed there. SDL allows pushing events from any thread.
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

WindowResult SdlBackend::CreateMainWindow(const WindowParams& params)
{
    if (!m_videoReady)
        return WindowResult::ClassFailed;
    const int scale = OpeningScale(params);
    // The strip is added after scaling: 1280x720 at factor 2 with a strip of 20 opens at
    // 2560x1460. The size is remembered because SetFullScreen returns to it.
    m_windowSize = {params.clientWidth * scale, params.clientHeight * scale + m_menuStrip};
    m_window = SDL_CreateWindow(params.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_windowSize.x, m_windowSize.y, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    // The window is created hidden and appears only with ShowMainWindow.
    if (!m_window)
        return WindowResult::CreateFailed;
    m_legacyTitle.Set(m_window, params.caption);
    // Windowed play shows the picture 1:1 through the window's own surface,
    // which sends only the changed rectangle to the screen; the renderer is
    // made when a scaled or offset picture first needs it.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    // Having no surface is not yet a failure as long as a renderer can be made. If neither works,
    // the window is taken down again, so that no half-made one stays behind.
    if (!surface && !CreateRenderer()) {
        DestroyMainWindow();
        return WindowResult::CreateFailed;
    }
    // SDL2 can have text input switched on from the start; it stays off until SetTextInput asks
    // for it.
    SDL_StopTextInput();
    // No screen saver starts while the game plays.
    SDL_DisableScreenSaver();
    return WindowResult::Ok;
}

int SdlBackend::OpeningScale(const WindowParams& params) const
{
    // On a high-density screen the picture at 1:1 is small: the window opens
    // at the largest whole factor whose window fits the desktop's usable
    // area (without the panels), the menu strip at its own height.
    SDL_Rect usable{};
    // Sizes of zero or less are turned away here, before they are used as divisors.
    if (params.clientWidth <= 0 || params.clientHeight <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    // Whole division rounds down, which gives the largest factor that fits. A usable area of
    // 3840x2100 with a strip of 20 gives 3 by width and 2080 / 720 = 2 by height, so the window
    // opens at factor 2.
    const int byWidth = usable.w / params.clientWidth;
    const int byHeight = (usable.h - m_menuStrip) / params.clientHeight;
    // Never below 1, even when the desktop is smaller than the picture.
    return std::max(1, std::min(byWidth, byHeight));
}

bool SdlBackend::CreateRenderer()
{
    // Hardware drawing is tried first, and SDL's software renderer is the fallback. The index -1
    // lets SDL pick the first driver that supports the flags.
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer)
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                      kScreenHeight);
    if (!m_renderer || !m_texture)
        return false;
    // The picture's alpha byte is not for the screen: copy colours only.
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    // The texture starts undefined: it receives the whole picture first.
    m_textureNeedsAll = true;
    return true;
}

namespace {

// Copies `r` of `frame` into `surface` with its top-left corner at `at`;
// false when it does not fit or cannot be converted.
bool CopyToSurface(SDL_Surface* surface, const FrameView& frame, const Rect& r, Point at)
{
    // Only the target side is checked here. The caller must pass an `r` that already lies inside
    // the frame.
    if (at.x < 0 || at.y < 0 || at.x + r.Width() > surface->w || at.y + r.Height() > surface->h)
        return false;
    // The frame's pitch counts pixels, while the surface's counts bytes, so the two offsets are
    // worked out differently.
    const void* source = frame.pixels + static_cast<size_t>(r.top) * frame.pitch + r.left;
    void* target = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(at.y) * surface->pitch +
                   static_cast<size_t>(at.x) * surface->format->BytesPerPixel;
    // Converts to whatever format the surface has. SDL wants both pitches in bytes: a frame pitch
    // of 1280 pixels is passed as 5120.
    return SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_ARGB8888, source,
                             frame.pitch * static_cast<int>(sizeof(uint32_t)), surface->format->format, target,
                             surface->pitch) == 0;
}

// For packed pictures, where the pitch equals the width. The view points into `pixels` and must
// not outlive it.
FrameView ViewOf(const std::vector<uint32_t>& pixels, int width, int height)
{
    return {pixels.data(), width, height, width};
}

} // namespace

// True means that the picture is on the screen; false sends PresentFrame on to the renderer.
bool SdlBackend::PresentThroughSurface(const FrameView& frame, const Rect& r, Point at)
{
    // Fetched anew each time, because a resize makes the earlier surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface || surface->w < at.x + kScreenWidth || surface->h < at.y + kScreenHeight)
        return false;
    // Nothing to copy counts as done; false would make the caller create a renderer for no reason.
    if (r.IsEmpty())
        return true;
    if (!CopyToSurface(surface, frame, r, {at.x + r.left, at.y + r.top}))
        return false;
    const Rect client = Rect::FromSize(at.x + r.left, at.y + r.top, r.Width(), r.Height());
    // An open menu lies over the picture: what was just copied under it is
    // covered again.
    DrawMenuOnSurface(client);
    const SDL_Rect area{client.left, client.top, client.Width(), client.Height()};
    // Sends just the changed rectangle, with the menu's part of it already drawn over.
    return SDL_UpdateWindowSurfaceRects(m_window, &area, 1) == 0;
}

// Replaces a kept menu picture by a copy of `view`, so the caller's pixels are not needed
// afterwards. An empty view leaves the piece not shown.
void SdlBackend::Keep(MenuPiece& piece, const FrameView& view, Point at)
{
    // The old texture holds the old picture. RenderMenu makes a new one from the new pixels when
    // it next draws.
    if (piece.texture)
        SDL_DestroyTexture(piece.texture);
    piece = {};
    if (!view.pixels || view.width <= 0 || view.height <= 0)
        return;
    piece.width = view.width;
    piece.height = view.height;
    piece.at = at;
    piece.pixels.resize(static_cast<size_t>(view.width) * view.height);
    // Copied row by row, as the view's pitch may be larger than its width.
    for (int y = 0; y < view.height; ++y)
        std::copy_n(view.pixels + static_cast<size_t>(y) * view.pitch, view.width,
                    piece.pixels.begin() + static_cast<ptrdiff_t>(y) * view.width);
}

// Drops the textures but keeps the pixels, from which RenderMenu can build new textures under a
// later renderer.
void SdlBackend::DropMenuTextures()
{
    for (MenuPiece* piece : {&m_menuBar, &m_menuPopup}) {
        if (piece->texture)
            SDL_DestroyTexture(piece->texture);
        piece->texture = nullptr;
    }
}

void SdlBackend::RenderMenu()
{
    // The bar comes first, so the popup lies over it where they overlap.
    for (MenuPiece* piece : {&m_menuBar, &m_menuPopup}) {
        if (!piece->Shown())
            continue;
        // Made on first use and kept for later redraws, until Keep or DropMenuTextures drops it.
        if (!piece->texture) {
            piece->texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               piece->width, piece->height);
            // Without its texture the piece is left out of this redraw and tried again at the
            // next.
            if (!piece->texture)
                continue;
            SDL_SetTextureBlendMode(piece->texture, SDL_BLENDMODE_NONE);
            SDL_UpdateTexture(piece->texture, nullptr, piece->pixels.data(),
                              piece->width * static_cast<int>(sizeof(uint32_t)));
        }
        const SDL_Rect target{piece->at.x, piece->at.y, piece->width, piece->height};
        SDL_RenderCopy(m_renderer, piece->texture, nullptr, &target);
    }
}

void SdlBackend::DrawMenuOnSurface(const Rect& area)
{
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return;
    for (const MenuPiece* piece : {&m_menuBar, &m_menuPopup}) {
        const Rect placed = Rect::FromSize(piece->at.x, piece->at.y, piece->width, piece->height);
        // A piece that does not touch `area` is skipped. One that does is copied whole, and the
        // caller decides which rectangles reach the screen.
        if (!piece->Shown() || placed.Intersect(area).IsEmpty())
            continue;
        (void)CopyToSurface(surface, ViewOf(piece->pixels, piece->width, piece->height),
                            Rect{0, 0, piece->width, piece->height}, piece->at);
    }
}

// Redraws everything on each call, because SDL does not promise that the back buffer keeps its
// content after a present. The order gives black borders, then the picture, then the menu on top.
void SdlBackend::RenderAll()
{
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    // The place of the last present, so PresentMenu can redraw without being given a frame.
    const SDL_Rect target{m_lastDest.left, m_lastDest.top, m_lastDest.Width(), m_lastDest.Height()};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    RenderMenu();
    SDL_RenderPresent(m_renderer);
}

void SdlBackend::PresentMenu(const MenuPicture& menu)
{
    if (!m_window)
        return;
    Keep(m_menuBar, menu.bar, menu.barAt);
    Keep(m_menuPopup, menu.popup, menu.popupAt);
    if (m_renderer) {
        // While the texture still waits for its first whole picture there is nothing defined to
        // draw. The new menu then appears with the next PresentFrame, which also ends in
        // RenderAll.
        if (!m_textureNeedsAll)
            RenderAll();
        return;
    }
    // What the menu no longer covers is the picture's again with its next
    // present, which the caller asks for.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return;
    const Rect client{0, 0, surface->w, surface->h};
    DrawMenuOnSurface(client);
    std::vector<SDL_Rect> areas;
    for (const MenuPiece* piece : {&m_menuBar, &m_menuPopup}) {
        // Clipped to the surface, since the rectangles sent to SDL should lie within it.
        const Rect placed = Rect::FromSize(piece->at.x, piece->at.y, piece->width, piece->height).Intersect(client);
        if (piece->Shown() && !placed.IsEmpty())
            areas.push_back({placed.left, placed.top, placed.Width(), placed.Height()});
    }
    // With no menu shown there is nothing to send.
    if (!areas.empty())
        SDL_UpdateWindowSurfaceRects(m_window, areas.data(), static_cast<int>(areas.size()));
}

void SdlBackend::DropRenderer()
{
    // Textures go before their renderer: SDL frees a renderer's textures along with it, and
    // destroying them afterwards would use dead pointers.
    DropMenuTextures();
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    // The null pointers make a second call do nothing, and a null renderer lets PresentFrame try
    // the surface again.
    m_texture = nullptr;
    m_renderer = nullptr;
}

void SdlBackend::OnResized()
{
    // Back at its natural size, the window shows the picture 1:1 through its
    // surface again; any other size scales through the renderer, made with
    // the next present.
    const bool fullScreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // With a strip of 20 the natural size is 1280x740. A window opened at factor 2 does not match
    // it and keeps its renderer.
    if (!fullScreen && w == kScreenWidth && h == kScreenHeight + m_menuStrip)
        DropRenderer();
}

void SdlBackend::DestroyMainWindow()
{
    // The renderer belongs to the window and must go first.
    DropRenderer();
    if (m_window)
        SDL_DestroyWindow(m_window);
    // Lets the destructor call this again after the window was already destroyed.
    m_window = nullptr;
}

void SdlBackend::SetCaption(std::string_view captionUtf8)
{
    if (!m_window)
        return;
    // A string_view need not end in a zero byte, which SDL's C string does need.
    const std::string caption(captionUtf8);
    SDL_SetWindowTitle(m_window, caption.c_str());
    m_legacyTitle.Set(m_window, caption);
}

void SdlBackend::ShowMainWindow(bool show)
{
    if (!m_window)
        return;
    if (show)
        SDL_ShowWindow(m_window);
    else
        SDL_HideWindow(m_window);
}

void SdlBackend::RaiseAndFocus()
{
    if (m_window)
        SDL_RaiseWindow(m_window);
}

void SdlBackend::MinimiseWindow()
{
    if (m_window)
        SDL_MinimizeWindow(m_window);
}

void SdlBackend::RestoreWindow()
{
    if (m_window)
        SDL_RestoreWindow(m_window);
}

void SdlBackend::SetFullScreen(bool fullScreen)
{
    if (!m_window)
        return;
    // The desktop variant covers the screen at its present resolution and does not switch the
    // display mode.
    SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (fullScreen)
        return;
    // Back in the window: the size it opened at (with the menu strip),
    // centred on the desktop, and the renderer that full screen needed goes,
    // so that windowed play copies into the window's surface again.
    DropRenderer();
    // A window maximised on its way to full screen is its own size again.
    SDL_RestoreWindow(m_window);
    // This is the size from CreateMainWindow, scale factor included; a size the user dragged to
    // before full screen is not brought back.
    SDL_SetWindowSize(m_window, m_windowSize.x, m_windowSize.y);
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Point SdlBackend::ClientSize() const
{
    // Without a window the answer is the bare picture size, with no menu strip.
    if (!m_window)
        return {kScreenWidth, kScreenHeight};
    int w = 0;
    int h = 0;
    // The renderer's own output size is preferred, since it is what RenderAll's target rectangles
    // are measured in and it can differ from the window's size on high-density screens.
    if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0)
        return {w, h};
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

ScreenInfo SdlBackend::Screen() const
{
    SDL_DisplayMode mode{};
    // When the desktop cannot be read, the picture's size stands in for it, with a refresh rate of
    // 0, SDL's value for unknown.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return {kScreenWidth, kScreenHeight, 32, 0};
    // SDL counts the used bits here, so a desktop format with an unused fourth byte reports 24,
    // not 32.
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}

std::vector<DisplayModeInfo> SdlBackend::DisplayModes() const
{
    std::vector<DisplayModeInfo> modes;
    const int count = SDL_GetNumDisplayModes(0);
    // SDL returns a negative count on failure; the loop then does not run and the list stays
    // empty.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate});
    }
    return modes;
}

void SdlBackend::SetTextInput(bool on)
{
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlBackend::WarpPointer(Point clientPos)
{
    if (!m_window)
        return false;
    SDL_WarpMouseInWindow(m_window, clientPos.x, clientPos.y);
    // True says that the move was asked for. The new position reaches the input state through the
    // motion event that SDL sends.
    return true;
}

void SdlBackend::PumpEvents(MessageQueue& queue, InputState& input)
{
    // Checked before SDL's events, so the end of the session is queued ahead of whatever this pump
    // adds.
    if (SessionSignals::TakeEndRequest())
        queue.Post({MsgKind::EndSession, 0, 0});
    SDL_Event event;
    // Empties the whole queue on each call, so no input is left for a later frame.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            input.NoteWindowClose();
            queue.Post({MsgKind::Close, 0, 0});
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                input.NoteWindowClose();
                queue.Post({MsgKind::Close, 0, 0});
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // The input state changes before the messages are posted, so a hook that handles
                // them already sees the new focus.
                input.SetFocus(true);
                queue.Post({MsgKind::AppActivate, 1, 0});
                queue.Post({MsgKind::Activate, 1, 0});
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input.SetFocus(false);
                // The reverse of gaining focus: the window is deactivated first, the application
                // last.
                queue.Post({MsgKind::Activate, 0, 0});
                queue.Post({MsgKind::AppActivate, 0, 0});
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                queue.Post({MsgKind::Paint, 0, 0});
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Sent for changes made by the user and by the program alike. The renderer is
                // dropped, if need be, before anyone reads the Size message and asks for
                // ClientSize.
                OnResized();
                queue.Post({MsgKind::Size, 0, 0});
                break;
            // Maximising, or a double click on the caption, which the window
            // manager turns into the same.
            case SDL_WINDOWEVENT_MAXIMIZED:
                queue.Post({MsgKind::SysCommand, kSysCommandMaximise, 0});
                break;
            case SDL_WINDOWEVENT_RESTORED:
                queue.Post({MsgKind::SysCommand, kSysCommandRestore, 0});
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = MapScancode(event.key.keysym.scancode);
            if (!key)
                break;
            const bool down = event.type == SDL_KEYDOWN;
            const bool alt = *key == Key::LeftAlt || *key == Key::RightAlt;
            // Presses and repeats change the input state alone; a message is posted on release.
            input.SetKey(*key, down);
            // Alt is the menu's key only when no other key went down while
            // it was held (Alt with Enter is the display mode's).
            if (down && !event.key.repeat)
                m_altAlone = alt;
            // Alt pressed and released alone gives SysKeyUp. With Alt, Enter, release Enter,
            // release Alt, the press of Enter clears the flag and both releases give KeyUp. F10
            // gives SysKeyUp in either case.
            if (!down) {
                const bool sys = (alt && m_altAlone) || *key == Key::F10;
                queue.Post({sys ? MsgKind::SysKeyUp : MsgKind::KeyUp, static_cast<int64_t>(*key), 0});
                // Any release ends the lone Alt, including that of a key that was already down
                // before Alt was pressed.
                m_altAlone = false;
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.AddText(event.text.text);
            // The finished text replaces the composition, which would otherwise still be shown
            // beside it.
            input.SetComposition({});
            break;
        case SDL_TEXTEDITING:
            input.SetComposition(event.edit.text);
            break;
        case SDL_MOUSEMOTION:
            input.SetPointer({event.motion.x, event.motion.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = MapButton(event.button.button)) {
                // The position is set before the button, so the click counts where it happened
                // even if no motion event came first.
                input.SetPointer({event.button.x, event.button.y});
                input.SetButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL: {
            int steps = event.wheel.y;
            // With reversed scrolling SDL gives the opposite sign; turning it back gives both
            // settings one direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            input.NoteWheel(steps);
            // The layout of the Windows wheel message: 120 per step in the upper 16 bits, so one
            // step up gives 7864320 and one step down -7864320. Multiplying instead of shifting
            // keeps the sign plain. A purely sideways wheel event has 0 steps and posts nothing.
            if (steps != 0)
                queue.Post({MsgKind::MouseWheel, static_cast<int64_t>(static_cast<int16_t>(steps * 120)) * 65536, 0});
            break;
        }
        default:
            // Controller events arrive here; the gamepads exist only if video started.
            if (m_gamepads)
                m_gamepads->HandleEvent(event, input);
            break;
        }
    }
}

void SdlBackend::PresentFrame(const FrameView& frame, const Rect& rect, const Rect& dest)
{
    if (!m_window)
        return;
    // Clipped to the frame and the picture, so no pixel outside the source buffer is read.
    Rect r = rect.Intersect(Rect{0, 0, frame.width, frame.height}).Intersect(kScreenRect);
    const bool unscaled = dest.Width() == kScreenWidth && dest.Height() == kScreenHeight;
    const Point client = ClientSize();
    // The window's own layout: the picture 1:1 below the menu strip.
    const bool windowLayout = unscaled && dest.left == 0 && dest.top == m_menuStrip && client.x == kScreenWidth &&
                              client.y == kScreenHeight + m_menuStrip;
    // Stored before the way is chosen, because RenderAll takes its target from here.
    m_lastDest = dest;
    // Tried only while there is no renderer, as SDL does not allow a window's surface and a
    // renderer to be used together. When the surface refuses the picture, the code goes on to make
    // a renderer.
    if (!m_renderer && windowLayout && PresentThroughSurface(frame, r, {dest.left, dest.top}))
        return;
    if (!m_renderer && !CreateRenderer())
        return;
    // A new texture gets the whole picture, even if the caller reported only a small change; the
    // rest of it would show undefined pixels.
    if (m_textureNeedsAll) {
        r = kScreenRect.Intersect(Rect{0, 0, frame.width, frame.height});
        m_textureNeedsAll = false;
    }
    // An empty rectangle skips the upload, but the window is still redrawn below, since `dest` may
    // have changed.
    if (!r.IsEmpty()) {
        const SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
        SDL_UpdateTexture(m_texture, &area, frame.pixels + static_cast<size_t>(r.top) * frame.pitch + r.left,
                          frame.pitch * static_cast<int>(sizeof(uint32_t)));
    }
    // 1:1 copies and whole factors stay sharp; any other scale is filtered
    // linearly.
    SDL_SetTextureScaleMode(m_texture, IsWholeFactor(dest) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    RenderAll();
}

MsgBoxAnswer SdlBackend::ShowMessageBox(std::string_view caption, std::string_view text, MsgBoxButtons buttons,
                                        MsgBoxIcon icon)
{
    // No way to ask: the safe answer for questions.
    const MsgBoxAnswer unanswered = buttons == MsgBoxButtons::Ok         ? MsgBoxAnswer::Ok
                                    : buttons == MsgBoxButtons::OkCancel ? MsgBoxAnswer::Cancel
                                                                         : MsgBoxAnswer::No;
    // Once the session has asked the engine to end, no box holds it.
    if (SessionSignals::EndRequested())
        return unanswered;
    // These copies give SDL zero-ended strings and must live until the box has closed.
    const std::string captionText(caption);
    const std::string bodyText(text);
    std::vector<SDL_MessageBoxButtonData> data;
    switch (buttons) {
    case MsgBoxButtons::Ok:
        // The single button answers to both Return and Escape.
        data = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                 static_cast<int>(MsgBoxAnswer::Ok), "OK"}};
        break;
    case MsgBoxButtons::OkCancel:
        data = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MsgBoxAnswer::Ok), "OK"},
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MsgBoxAnswer::Cancel), "キャンセル"}};
        break;
    case MsgBoxButtons::YesNo:
        data = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MsgBoxAnswer::Yes), "はい"},
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MsgBoxAnswer::No), "いいえ"}};
        break;
    case MsgBoxButtons::YesNoCancel:
        // The middle button has no key of its own: Return means yes and Escape cancels.
        data = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MsgBoxAnswer::Yes), "はい"},
                {0, static_cast<int>(MsgBoxAnswer::No), "いいえ"},
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MsgBoxAnswer::Cancel), "キャンセル"}};
        break;
    }
    uint32_t flags = SDL_MESSAGEBOX_INFORMATION;
    if (icon == MsgBoxIcon::Warning)
        flags = SDL_MESSAGEBOX_WARNING;
    else if (icon == MsgBoxIcon::Error)
        flags = SDL_MESSAGEBOX_ERROR;
    // The box belongs to the main window; before that exists the pointer is null and the box
    // stands alone.
    const SDL_MessageBoxData box{flags, m_window, captionText.c_str(), bodyText.c_str(), static_cast<int>(data.size()),
                                 data.data(), nullptr};
    int pressed = -1;
    // On X11 the box runs in a forked child, which must not outlive us; an
    // end signal while it is open kills it, and the engine ends from here.
    const MessageBoxWatch watch;
    // SDL leaves -1 when the box is closed without a button, which counts as unanswered, just as a
    // box that could not be shown.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0)
        return unanswered;
    // The buttons were numbered with the MsgBoxAnswer values, so the number converts straight
    // back.
    return static_cast<MsgBoxAnswer>(pressed);
}

// Runs on SDL's audio thread. `length` is in bytes, four for each stereo frame of 16-bit samples:
// 4096 bytes are 1024 frames.
void SdlBackend::AudioCallback(void* self, uint8_t* stream, int length)
{
    auto* backend = static_cast<SdlBackend*>(self);
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(int16_t));
    // SDL2 does not clear the buffer, so what the mix leaves untouched would be noise.
    SDL_memset(stream, 0, static_cast<size_t>(length));
    if (backend->m_audio)
        backend->m_audio(reinterpret_cast<int16_t*>(stream), frames);
}

bool SdlBackend::OpenAudio(AudioPull pull)
{
    // Closes an earlier device first, so that `m_audio` is not replaced while the old callback may
    // be running.
    CloseAudio();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Set before the device opens, so the callback finds it from its first run.
    m_audio = std::move(pull);
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlBackend::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no change to the wanted format; SDL converts if the hardware differs, so
    // `have` need not be looked at.
    m_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_audioDevice == 0) {
        m_audio = nullptr;
        return false;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(m_audioDevice, 0);
    return true;
}

void SdlBackend::CloseAudio()
{
    if (m_audioDevice != 0) {
        // Returns once the callback is no longer running, so `m_audio` can be cleared afterwards.
        SDL_CloseAudioDevice(m_audioDevice);
        m_audioDevice = 0;
    }
    m_audio = nullptr;
}

void SdlBackend::LockAudio()
{
    // Between lock and unlock SDL does not run the callback, so data shared with the mix can be
    // changed. Without a device there is no callback to hold off.
    if (m_audioDevice != 0)
        SDL_LockAudioDevice(m_audioDevice);
}

void SdlBackend::UnlockAudio()
{
    if (m_audioDevice != 0)
        SDL_UnlockAudioDevice(m_audioDevice);
}

void SdlBackend::PauseAudio(bool paused)
{
    // A paused device plays silence and does not call the mix. Without a device the request is not
    // remembered, and OpenAudio starts unpaused.
    if (m_audioDevice != 0)
        SDL_PauseAudioDevice(m_audioDevice, paused ? 1 : 0);
}

} // namespace zav::platform
