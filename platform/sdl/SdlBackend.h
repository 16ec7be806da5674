// The SDL2 back-end: one window with a streaming texture that holds the
// 1280x720 picture, SDL events turned into engine messages and input state,
// SDL message boxes and the SDL audio device; game controllers feed the
// input state as they are plugged in.
#pragma once

#include "platform/Platform.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/X11LegacyTitle.h"

#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zav::platform {

class SdlBackend : public IBackend {
public:
    // The window keeps `menuStripHeight` rows above the picture for the
    // engine's menu bar.
    explicit SdlBackend(int menuStripHeight = 0);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when SDL's video could not start or has no display to show on.
    bool Initialised() const { return m_videoReady; }
    // True while presents go through the renderer (scaling or full screen)
    // rather than the window's surface.
    bool UsesRenderer() const { return m_renderer != nullptr; }

    const char* Name() const override { return "sdl"; }
    uint64_t NowMs() override;
    void SleepMs(uint32_t ms) override;
    bool SleepEndsOnEvents() const override { return m_window != nullptr; }
    void Wake() override;

    WindowResult CreateMainWindow(const WindowParams& params) override;
    void DestroyMainWindow() override;
    bool HasWindow() const override { return m_window != nullptr; }
    void SetCaption(std::string_view captionUtf8) override;
    void ShowMainWindow(bool show) override;
    void RaiseAndFocus() override;
    void MinimiseWindow() override;
    void RestoreWindow() override;
    void SetFullScreen(bool fullScreen) override;
    Point ClientSize() const override;
    int MenuStripHeight() const override { return m_menuStrip; }
    ScreenInfo Screen() const override;
    std::vector<DisplayModeInfo> DisplayModes() const override;
    void SetTextInput(bool on) override;
    bool WarpPointer(Point clientPos) override;

    void PumpEvents(MessageQueue& queue, InputState& input) override;
    void PresentFrame(const FrameView& frame, const Rect& rect, const Rect& dest) override;
    void PresentMenu(const MenuPicture& menu) override;
    MsgBoxAnswer ShowMessageBox(std::string_view caption, std::string_view text, MsgBoxButtons buttons,
                                MsgBoxIcon icon) override;

    bool OpenAudio(AudioPull pull) override;
    void CloseAudio() override;
    void LockAudio() override;
    void UnlockAudio() override;
    void PauseAudio(bool paused) override;

private:
    // One picture of the menu, kept to be shown with every present.
    struct MenuPiece {
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
        Point at;
        SDL_Texture* texture = nullptr;

        bool Shown() const { return !pixels.empty(); }
    };

    static bool HasVisibleDisplay();
    void Keep(MenuPiece& piece, const FrameView& view, Point at);
    void DropMenuTextures();
    // The menu's pieces drawn through the renderer (before its present) or
    // into the window's surface where they meet `area` (client pixels).
    void RenderMenu();
    void DrawMenuOnSurface(const Rect& area);
    // The picture texture and the menu, presented through the renderer.
    void RenderAll();
    static void AudioCallback(void* self, uint8_t* stream, int length);
    bool CreateRenderer();
    // The whole factor the window opens at on this desktop (1 or more).
    int OpeningScale(const WindowParams& params) const;
    void DropRenderer();
    // The window's size changed: the renderer goes when the window is back
    // at its natural size.
    void OnResized();
    // Copies `r` of the frame into the window's surface and shows just that
    // rectangle; false when the window has no usable surface.
    bool PresentThroughSurface(const FrameView& frame, const Rect& r, Point at);

    bool m_videoReady = false;
    std::optional<SdlGamepads> m_gamepads;
    X11LegacyTitle m_legacyTitle;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    bool m_textureNeedsAll = false;
    int m_menuStrip = 0;
    // The client size the window opened at, and returns to from full screen.
    Point m_windowSize{kScreenWidth, kScreenHeight};
    bool m_altAlone = false;
    Rect m_lastDest = kScreenRect;
    MenuPiece m_menuBar;
    MenuPiece m_menuPopup;
    uint32_t m_audioDevice = 0;
    AudioPull m_audio;
};

} // namespace zav::platform
