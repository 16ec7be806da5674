// The headless back-end: no window system, a virtual clock that advances by
// exactly what the engine sleeps, message boxes recorded and answered from
// preset answers, and the presented frame kept as a window would show it.
// Fully deterministic; the tests and zav-run use it.
#pragma once

#include "platform/Platform.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace zav::platform {

struct RecordedMessageBox {
    std::string caption;
    std::string text;
    MsgBoxButtons buttons = MsgBoxButtons::Ok;
    MsgBoxAnswer answer = MsgBoxAnswer::Ok;
};

class HeadlessBackend;
class SdlGamepads;

// Drives a headless run: called once at every event pump, where it may post
// messages, change the input state or inspect the engine.
class IHeadlessDriver {
public:
    virtual ~IHeadlessDriver() = default;
    virtual void OnPump(HeadlessBackend& backend, MessageQueue& queue, InputState& input) = 0;
    // Called for every message box after it was answered.
    virtual void OnMessageBox(const RecordedMessageBox&) {}
};

// Faults a test can ask the back-end to produce.
struct HeadlessFaults {
    bool windowClassFails = false;
    bool windowCreateFails = false;
    bool noAudioDevice = false;
};

class HeadlessBackend : public IBackend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    const char* Name() const override { return "headless"; }

    uint64_t NowMs() override { return m_clock; }
    void SleepMs(uint32_t ms) override;
    bool SleepEndsOnEvents() const override { return m_sleepEndsOnEvents; }
    // The virtual clock's sleeps are exact: nothing to end.
    void Wake() override {}

    WindowResult CreateMainWindow(const WindowParams& params) override;
    void DestroyMainWindow() override;
    bool HasWindow() const override { return m_hasWindow; }
    void SetCaption(std::string_view captionUtf8) override { m_caption = captionUtf8; }
    void ShowMainWindow(bool show) override { m_visible = show; }
    void RaiseAndFocus() override;
    void MinimiseWindow() override { m_minimised = true; }
    void RestoreWindow() override { m_minimised = false; }
    void SetFullScreen(bool fullScreen) override;
    Point ClientSize() const override;
    int MenuStripHeight() const override { return m_menuStrip; }
    ScreenInfo Screen() const override { return m_screen; }
    std::vector<DisplayModeInfo> DisplayModes() const override { return m_modes; }
    void SetTextInput(bool on) override { m_textInput = on; }
    bool WarpPointer(Point clientPos) override;

    void PumpEvents(MessageQueue& queue, InputState& input) override;
    void PresentFrame(const FrameView& frame, const Rect& rect, const Rect& dest) override;
    void PresentMenu(const MenuPicture& menu) override;
    MsgBoxAnswer ShowMessageBox(std::string_view caption, std::string_view text, MsgBoxButtons buttons,
                                MsgBoxIcon icon) override;

    bool OpenAudio(AudioPull pull) override;
    void CloseAudio() override { m_audio = nullptr; }
    void LockAudio() override {}
    void UnlockAudio() override {}
    void PauseAudio(bool paused) override { m_audioPaused = paused; }

    // Test and runner controls.
    void SetDriver(IHeadlessDriver* driver) { m_driver = driver; }
    void SetFaults(const HeadlessFaults& faults) { m_faults = faults; }
    void SetScreen(const ScreenInfo& screen) { m_screen = screen; }
    // The window keeps `rows` above the picture for the menu bar (none
    // unless set, so that windowed pointer positions are logical ones).
    void SetMenuStripHeight(int rows) { m_menuStrip = rows; }
    // The window's edges are dragged to a client area of `clientSize`; the
    // next pump reports it. Leaving full screen gives back the natural size.
    void ResizeWindow(Point clientSize);
    void SetDisplayModes(std::vector<DisplayModeInfo> modes) { m_modes = std::move(modes); }
    // The answer to the next message box that asks a question (OK/Cancel or
    // Yes/No); without one, the affirmative answer.
    void QueueAnswer(MsgBoxAnswer answer) { m_answers.push_back(answer); }
    // Where mixed sound goes while the virtual clock runs (null: discarded).
    void SetAudioCapture(std::vector<int16_t>* capture) { m_audioCapture = capture; }
    // Reads SDL's virtual game controllers (VirtualGamepad) at every pump,
    // after the driver's turn; controllers plugged into the machine are not
    // taken, so a run stays the same everywhere. False when SDL's
    // controller support could not start.
    bool UseGamepads();
    bool AudioPaused() const { return m_audioPaused; }
    // Lets the engine choose its sleeps as it does in a real window (until
    // the next tick or timer is due), so that a test can see the choice.
    void SetSleepEndsOnEvents(bool ends) { m_sleepEndsOnEvents = ends; }
    // The longest single sleep since the last reset.
    uint32_t LongestSleep() const { return m_longestSleep; }
    void ResetLongestSleep() { m_longestSleep = 0; }
    // Frames the mix was asked for (a paused device asks for none).
    uint64_t AudioFramesMixed() const { return m_audioFramesMixed; }

    const std::vector<RecordedMessageBox>& MessageBoxes() const { return m_boxes; }
    const std::string& Caption() const { return m_caption; }
    bool IsVisible() const { return m_visible; }
    bool IsFullScreen() const { return m_fullScreen; }
    bool IsMinimised() const { return m_minimised; }
    bool TextInputOn() const { return m_textInput; }
    uint64_t PumpCount() const { return m_pumps; }
    uint64_t PresentCount() const { return m_presents; }
    // The last presented picture, 1280x720 as the window shows it (opaque:
    // alpha 255; opaque black before the first present).
    const std::vector<uint32_t>& PresentedFrame() const { return m_frame; }
    const Rect& LastPresentRect() const { return m_lastPresent; }
    // Where the last present put the picture in the client area.
    const Rect& LastPresentDest() const { return m_lastDest; }
    // The menu as last shown: its pictures (opaque, empty when not shown)
    // and where they lie in the client area.
    struct ShownPiece {
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
        Point at;

        bool Shown() const { return !pixels.empty(); }
        uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };
    const ShownPiece& MenuBar() const { return m_menuBar; }
    const ShownPiece& MenuPopup() const { return m_menuPopup; }

private:
    uint64_t m_clock = 0;
    uint64_t m_audioFramesPulled = 0;
    uint64_t m_audioFramesMixed = 0;
    bool m_audioPaused = false;
    bool m_sleepEndsOnEvents = false;
    uint32_t m_longestSleep = 0;
    bool m_hasWindow = false;
    bool m_visible = false;
    bool m_fullScreen = false;
    // The windowed client area after a resize; none: the natural size.
    std::optional<Point> m_windowSize;
    bool m_sizePending = false;
    bool m_minimised = false;
    bool m_textInput = false;
    bool m_focusPending = false;
    std::string m_caption;
    ScreenInfo m_screen{1920, 1080, 32, 60};
    std::vector<DisplayModeInfo> m_modes;
    IHeadlessDriver* m_driver = nullptr;
    std::unique_ptr<SdlGamepads> m_gamepads;
    HeadlessFaults m_faults;
    std::deque<MsgBoxAnswer> m_answers;
    std::vector<RecordedMessageBox> m_boxes;
    AudioPull m_audio;
    std::vector<int16_t>* m_audioCapture = nullptr;
    std::vector<uint32_t> m_frame;
    Rect m_lastPresent{};
    Rect m_lastDest{};
    int m_menuStrip = 0;
    ShownPiece m_menuBar;
    ShownPiece m_menuPopup;
    uint64_t m_pumps = 0;
    uint64_t m_presents = 0;
};

} // namespace zav::platform
