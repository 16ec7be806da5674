// IProgMode: the base of every menu screen. A screen is an activity of the
// frame loop: while it is on top it owns the window's messages (it is the
// first hook), the input and the 1280x720 screen, and the story waits
// beneath it. When it ends it hands its result to the opener.
//
// Life cycle: constructed (result -1, not running) -> opened (the opener
// gives it its environment and what to do with the result) -> entered
// (hooked, work pictures ready; Begin set result 0 and running) -> ended (a
// screen action set the result and cleared running, or a close request set
// result -1 and the closing flag) -> tidied and unhooked when popped -> the
// opener's `closed` runs.
//
// Every wait inside a screen (fades, wait-for-release, lingering) is a
// ScreenWait pushed above it, so window messages, the headless runner and
// the clock all move while it waits, and every such wait ends once a close
// request or the end of the program arrives. What follows a wait is the
// continuation given to it.
#pragma once

#include "platform/CriticalSection.h"
#include "platform/Geometry.h"
#include "platform/InputAction.h"
#include "platform/WinHook.h"
#include "scene/Activity.h"
#include "screens/ScreenEnvironment.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace zav::screens {

// What a screen answers when it could not start, its pictures are missing,
// or the window was closed while it ran.
inline constexpr int kScreenClosed = -1;

class IProgMode : public platform::IWinHook, public scene::IActivity {
public:
    IProgMode() = default;
    IProgMode(const IProgMode&) = delete;
    IProgMode& operator=(const IProgMode&) = delete;

    // Before it is pushed: the environment it runs in, its runner name and
    // what runs once it has been tidied and unhooked.
    void Open(ScreenEnvironment& environment, std::string_view runnerName, std::function<void(IProgMode&)> closed);

    // Paint repaints the whole screen; a close request or the window's end
    // ends the screen with -1 (a close also sets the closing flag). Never
    // consumes a message, so the other hooks still see it.
    int64_t HandleMessage(const platform::Message& message) override;

    // The frame loop's side of the screen.
    void Enter() final;
    std::span<const platform::InputAction> InputOrder() const final;
    void Input(platform::InputAction action, Point pointer) final;
    void Update(uint64_t now) final;
    bool Finished() const final { return !m_running; }
    void Exit() final;
    std::string_view ScreenName() const final { return m_runnerName; }

    int Result() const { return m_result; }
    bool Running() const { return m_running; }
    // The window asked to close while the screen ran: the opener carries the
    // request out again after the screen has returned.
    bool Closing() const { return m_closing; }
    // The pointer in logical coordinates, as the loop last read it.
    Point PointerPosition() const { return m_pointer; }

protected:
    // Makes a 1280x720 work picture; when it cannot, shows "<name> の作成に
    // 失敗しました。" (caption "メッセージ") and answers false.
    bool MakeWorkPicture(CBuffer& picture, std::string_view name);

    // Runs `then` once `action` is up.
    void AfterRelease(platform::InputAction action, std::function<void()> then = nullptr);
    // Pushes a wait of the screen's own (ScreenWait's rules).
    void Wait(std::function<bool(bool entering)> step, std::function<void()> then);
    // True when `action` is pressed now; the pointer is stored as read with it.
    bool Polled(platform::InputAction action);
    bool SkipHeld();

    // Shows `area` of the visible screen in the window (at the end of the
    // frame loop's pass).
    void Paint(const Rect& area);
    // Fades `area` of the visible screen from `from` to `to`: unless effects
    // are skipped, three blends at 1/4, 2/4 and 3/4 of the way, each held at
    // least 15 ms and cut short by the skip key; then `to`, and `then`.
    void FadeBetween(const CBuffer& from, const CBuffer& to, const Rect& area, std::function<void()> then = nullptr);
    // Draws the `steps` pictures of a fade: `draw(0)` at once, each next one
    // once `holdMs` of clock has passed since the last; the skip key cuts it
    // short. `then` runs after the last (or the cut).
    void StepFade(int steps, uint64_t holdMs, std::function<void(int step)> draw, std::function<void()> then);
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

    // The screen's own steps: its work pictures (false when one cannot be
    // made: the screen closes with -1), its first image (running and result
    // 0, or result -1 without its pictures), its tidying once it has ended.
    virtual bool Prepare() { return true; }
    virtual void Begin() = 0;
    virtual void Tidy() {}
    // The screen's slots; each does nothing unless a screen says so.
    virtual void Turn() {}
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
    ScreenEnvironment* m_environment = nullptr;
    std::string_view m_runnerName;
    std::function<void(IProgMode&)> m_closed;
    platform::CCriticalSection m_paintLock;
    Point m_pointer{};
    bool m_inputThisPass = false;
    bool m_closing = false;
    // A close request or the window's end: every wait of the screen ends.
    bool m_ended = false;
    bool m_ownSound = false;
};

} // namespace zav::screens
