// IProgMode: the base of every menu screen. A running screen owns the
// window's messages (it is the first hook), the input and the 1280x720
// screen, and runs its own modal loop inside the call that opened it; the
// story's frame loop waits meanwhile. When the screen ends it returns its
// result to the opener.
//
// Life cycle: constructed (result -1, not running) -> started (hooked, work
// pictures ready) -> running (Enter set result 0 and running) -> ended (a
// screen action set the result and cleared running, or a close request set
// result -1 and the closing flag) -> tidied -> returned. The same object
// serves every opening; Enter resets its screen-specific state.
//
// Every wait inside a screen (fades, wait-for-release, lingering) pumps, so
// window messages, the headless runner and the clock all move while it
// waits, and every such wait ends once a close request or the end of the
// program arrives.
#pragma once

#include "platform/CriticalSection.h"
#include "platform/Geometry.h"
#include "platform/WinHook.h"
#include "screens/ScreenEnvironment.h"

#include <cstdint>
#include <string_view>

namespace zav::screens {

// What a screen answers when it could not start, its pictures are missing,
// or the window was closed while it ran.
inline constexpr int kScreenClosed = -1;

class IProgMode : public platform::IWinHook {
public:
    IProgMode() = default;
    IProgMode(const IProgMode&) = delete;
    IProgMode& operator=(const IProgMode&) = delete;

    // Paint repaints the whole screen; a close request or the window's end
    // ends the screen with -1 (a close also sets the closing flag). Never
    // consumes a message, so the other hooks still see it.
    int64_t HandleMessage(const platform::Message& message) override;

    int Result() const { return m_result; }
    bool Running() const { return m_running; }
    // The window asked to close while the screen ran: the opener carries the
    // request out again after the screen has returned, then clears the flag.
    bool Closing() const { return m_closing; }
    void ClearClosing() { m_closing = false; }
    // The pointer in logical coordinates, as the loop last read it.
    Point PointerPosition() const { return m_pointer; }

protected:
    // The first steps of every start: refuses (false) while the closing flag
    // is set; stores the environment, hooks the screen in before every other
    // hook and copies the visible screen into the secondary picture.
    bool BeginStart(ScreenEnvironment& environment);
    // Makes a 1280x720 work picture; when it cannot, shows "<name> の作成に
    // 失敗しました。" (caption "メッセージ") and answers false.
    bool MakeWorkPicture(CBuffer& picture, std::string_view name);
    // Resets the pointer, runs Enter and then the modal loop; the result.
    int Run();

    // One turn of the pump: at most one window message, then a short sleep
    // (1 ms while the window is active and the last turn was short, none
    // after a long one, 30 ms in the background). False once a close request
    // arrived or the program is ending.
    bool Pump();
    // Pumps while the input `mask` stays down.
    void WaitRelease(uint32_t mask);
    // Pumps for at least `ms` of clock; false when the hold ended early
    // (skip key held, or the pump stopped).
    bool Hold(uint32_t ms);
    // True when `mask` is pressed now; the pointer is stored as read with it.
    bool Polled(uint32_t mask);
    bool SkipHeld();

    // Shows `area` of the visible screen in the window.
    void Paint(const Rect& area);
    // Fades `area` of the visible screen from `from` to `to`: unless effects
    // are skipped, three blends at 1/4, 2/4 and 3/4 of the way, each held at
    // least 15 ms while pumping and cut short by the skip key; then `to`.
    void FadeBetween(const CBuffer& from, const CBuffer& to, const Rect& area);
    // Plays a screen sound by the screens' rule: nothing for "nonfile" or an
    // empty name, while the skip key is held or once the screen has stopped.
    void PlayScreenSound(std::string_view name);
    // Stops the first sound-effect channel.
    void StopScreenSound();
    // A sound this screen started has not been stopped by it since.
    bool OwnSoundStarted() const { return m_ownSound; }
    // Moves the pointer to a logical point (keyboard moves between buttons).
    void MovePointer(Point logical);

    CBuffer& Screen() { return m_environment->layers.DisplayLayer(); }
    ScreenEnvironment& Environment() { return *m_environment; }
    uint64_t Now() { return m_environment->platform.NowMs(); }

    // The screen's slots; all but Enter do nothing unless a screen says so.
    virtual void Enter() = 0;
    virtual void Update() {}
    virtual void Decide() {}
    virtual void Cancel() {}
    virtual void Up() {}
    virtual void Down() {}
    virtual void Left() {}
    virtual void Right() {}
    virtual void SkipKey() {}

    bool m_running = false;
    int m_result = kScreenClosed;

private:
    void Loop();
    void DispatchInput();

    ScreenEnvironment* m_environment = nullptr;
    platform::CCriticalSection m_paintLock;
    Point m_pointer{};
    bool m_closing = false;
    bool m_ended = false;
    bool m_ownSound = false;
    uint64_t m_lastTurn = 0;
};

} // namespace zav::screens
