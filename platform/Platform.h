// The one port interface between the engine and the machine: clock and sleep,
// the main window and its events, presentation of the 1280x720 picture,
// message boxes, the cursor and the audio device. Two back-ends implement it:
// SDL2 for real play (platform/sdl/) and a headless one for tests and the
// runner (platform/headless/), with a virtual clock that moves only when the
// engine sleeps.
#pragma once

#include "base/FrameView.h"
#include "platform/Geometry.h"
#include "platform/InputState.h"
#include "platform/MessageQueue.h"
#include "platform/Speech.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zav::platform {

enum class MsgBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgBoxIcon { None, Information, Warning, Error, Question };
enum class MsgBoxAnswer { Ok, Cancel, Yes, No };

// Where message texts go: the player's message boxes, or a test's record.
// Captions and texts are UTF-8.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual MsgBoxAnswer Show(std::string_view caption, std::string_view text,
                              MsgBoxButtons buttons = MsgBoxButtons::Ok, MsgBoxIcon icon = MsgBoxIcon::Warning) = 0;
};

// How the window shows the picture: windowed 1:1, full screen scaled, or
// full screen 1:1 at a centred offset (the display modes 0, 1, 2).
enum class DisplayMode : int { Windowed = 0, FullScreenScaled = 1, FullScreenNative = 2 };

struct ScreenInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int refreshHz = 0;
};

struct DisplayModeInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int refreshHz = 0;
    friend bool operator==(const DisplayModeInfo&, const DisplayModeInfo&) = default;
};

struct WindowParams {
    std::string caption; // UTF-8
    int clientWidth = kScreenWidth;
    int clientHeight = kScreenHeight;
};

// The engine's menu as the window shows it over its client area: the bar
// and, while a menu is open, its popup; a view without pixels is not shown.
struct MenuPicture {
    FrameView bar;
    Point barAt;
    FrameView popup;
    Point popupAt;
};

// Result of creating the main window, as start-up reports it.
enum class WindowResult { Ok = 0, ClassFailed = 1, CreateFailed = 2 };

// Called by the audio device (or, headless, by the virtual clock) for the
// next frames of interleaved signed 16-bit stereo at kAudioRate. It must not
// block.
using AudioPull = std::function<void(int16_t* frames, size_t frameCount)>;
inline constexpr int kAudioRate = 44100;

class IBackend {
public:
    virtual ~IBackend() = default;
    virtual const char* Name() const = 0;

    // Engine clock in milliseconds (monotonic) and sleeping.
    virtual uint64_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    // True when a sleep ends early as soon as an event arrives (real time);
    // the engine then sleeps until its next due tick while the scene only
    // waits. The headless clock keeps every sleep exact.
    virtual bool SleepEndsOnEvents() const = 0;
    // Ends a sleep now, from any thread (a message was posted).
    virtual void Wake() = 0;

    // The main window.
    virtual WindowResult CreateMainWindow(const WindowParams& params) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual bool HasWindow() const = 0;
    virtual void SetCaption(std::string_view captionUtf8) = 0;
    virtual void ShowMainWindow(bool show) = 0;
    virtual void RaiseAndFocus() = 0;
    // Minimises the window to the task bar, and brings it back.
    virtual void MinimiseWindow() = 0;
    virtual void RestoreWindow() = 0;
    // Switches the window between windowed and full screen; the picture
    // layout is given to PresentFrame.
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Size of the window's client area in pixels.
    virtual Point ClientSize() const = 0;
    // Rows the windowed client area keeps above the picture for the menu
    // bar (the window is that much taller than the picture).
    virtual int MenuStripHeight() const = 0;
    virtual ScreenInfo Screen() const = 0;
    virtual std::vector<DisplayModeInfo> DisplayModes() const = 0;
    // Text input (input method) on or off; off except in edit boxes.
    virtual void SetTextInput(bool on) = 0;
    // Moves the pointer to a client position; false where the system cannot.
    virtual bool WarpPointer(Point clientPos) = 0;

    // Turns pending system events into engine messages and input state.
    virtual void PumpEvents(MessageQueue& queue, InputState& input) = 0;

    // Copies `rect` of `frame` into the window's picture and shows it: the
    // picture is drawn at `dest` (client pixels; scaled when its size is not
    // the frame's), the rest of the client area black.
    virtual void PresentFrame(const FrameView& frame, const Rect& rect, const Rect& dest) = 0;

    // Shows `menu` over the client area now and with every later present,
    // until the next call (its pixels are copied).
    virtual void PresentMenu(const MenuPicture& menu) = 0;

    virtual MsgBoxAnswer ShowMessageBox(std::string_view caption, std::string_view text, MsgBoxButtons buttons,
                                        MsgBoxIcon icon) = 0;

    // Audio output; false when there is no device (the caller warns once and
    // plays on silently).
    virtual bool OpenAudio(AudioPull pull) = 0;
    virtual void CloseAudio() = 0;
    // Held while the audio callback must not run (changing what it reads).
    virtual void LockAudio() = 0;
    virtual void UnlockAudio() = 0;
    // A paused device stops asking for frames and plays silence; resumed, it
    // asks for the frames that follow the last ones it took.
    virtual void PauseAudio(bool paused) = 0;
};

// The platform as the engine sees it: a back-end plus the message queue and
// the input state that its events feed, and the speech that reads the story
// aloud (silent unless one is given).
class Platform : public IMessageSink {
public:
    explicit Platform(std::unique_ptr<IBackend> backend) : m_backend(std::move(backend)), m_speech(SilentSpeech())
    {
        m_queue.SetWake([this] { m_backend->Wake(); });
    }

    IBackend& Backend() { return *m_backend; }
    ISpeech& Speech() { return *m_speech; }
    void SetSpeech(std::unique_ptr<ISpeech> speech) { m_speech = std::move(speech); }
    MessageQueue& Queue() { return m_queue; }
    InputState& Input() { return m_input; }

    uint64_t NowMs() { return m_backend->NowMs(); }
    void SleepMs(uint32_t ms) { m_backend->SleepMs(ms); }
    void PumpEvents() { m_backend->PumpEvents(m_queue, m_input); }

    MsgBoxAnswer Show(std::string_view caption, std::string_view text, MsgBoxButtons buttons = MsgBoxButtons::Ok,
                      MsgBoxIcon icon = MsgBoxIcon::Warning) override
    {
        return m_backend->ShowMessageBox(caption, text, buttons, icon);
    }

private:
    std::unique_ptr<IBackend> m_backend;
    std::unique_ptr<ISpeech> m_speech;
    MessageQueue m_queue;
    InputState m_input;
};

} // namespace zav::platform
