/*
 * Runs a menu screen as an activity of the frame loop. Enter hooks the window, keeps a copy of the
 * visible screen and lets the subclass prepare and begin; Input and Update then drive its slots,
 * and Exit tidies, unhooks and calls the opener back. Waiting never blocks: a wait is pushed as an
 * activity with a continuation, and the fades are built on such waits. Open must come before
 * Enter, which uses the environment pointer unchecked.
 */
#include "screens/ProgMode.h"

#include "graphics/Blit.h"
#include "screens/ScreenWait.h"

#include <array>
#include <memory>
#include <string>

namespace zav::screens {

using platform::MsgKind;

namespace {

// Least time (ms) each intermediate picture of a fade stays on screen.
constexpr uint64_t kFadeStepMs = 15;
// The blend levels (of 256) of a fade's intermediate pictures.
constexpr std::array<int, 3> kFadeLevels{64, 128, 192};

// A screen's inputs in the order they are polled, and the slot each runs.
using platform::InputAction;
using Slot = void (IProgMode::*)();
constexpr InputAction kInputOrder[] = {
    InputAction::Decide,   InputAction::Cancel,    InputAction::MenuUp, InputAction::MenuDown,
    InputAction::MenuLeft, InputAction::MenuRight, InputAction::Skip,
};

} // namespace

void IProgMode::Open(ScreenEnvironment& environment, std::string_view runnerName,
                     std::function<void(IProgMode&)> closed)
{
    m_environment = &environment;
    m_runnerName = runnerName;
    m_closed = std::move(closed);
}

int64_t IProgMode::HandleMessage(const platform::Message& message)
{
    switch (message.kind) {
    case MsgKind::Paint:
        // The result is -1 until Begin sets another and again after a close, so a screen in either
        // state asks for no repaint.
        if (m_environment && m_result != kScreenClosed)
            Paint(kScreenRect);
        break;
    case MsgKind::Close:
        m_result = kScreenClosed;
        m_running = false;
        m_closing = true;
        // Each wait is given this flag, so setting it ends the fades and release waits above the
        // screen as well.
        m_ended = true;
        break;
    case MsgKind::Destroy:
        // The window is going away without a question: nothing to carry out
        // again afterwards.
        m_result = kScreenClosed;
        m_running = false;
        m_ended = true;
        break;
    default:
        break;
    }
    return 0;
}

void IProgMode::Enter()
{
    m_ended = false;
    m_ownSound = false;
    m_result = kScreenClosed;
    m_running = false;
    // With the closing flag already set, the screen stays at -1 and not running, and so finishes
    // without being hooked or prepared.
    if (m_closing)
        return;
    m_environment->window.Hooks().AddFirst(this);
    // Taken before Prepare and Begin can draw, so that a subclass can put the game picture back
    // from it in Tidy.
    CopyWhole(m_environment->secondary, Screen());
    // m_running is still false here, so the screen counts as finished. Exit calls Tidy all the
    // same, so a subclass's Tidy must cope with pictures that were never made.
    if (!Prepare())
        return;
    m_pointer = {};
    Begin();
}

std::span<const InputAction> IProgMode::InputOrder() const
{
    return kInputOrder;
}

void IProgMode::Input(InputAction action, Point pointer)
{
    static constexpr std::array<std::pair<InputAction, Slot>, 7> kSlots{{
        {InputAction::Decide, &IProgMode::Decide},
        {InputAction::Cancel, &IProgMode::Cancel},
        {InputAction::MenuUp, &IProgMode::Up},
        {InputAction::MenuDown, &IProgMode::Down},
        {InputAction::MenuLeft, &IProgMode::Left},
        {InputAction::MenuRight, &IProgMode::Right},
        {InputAction::Skip, &IProgMode::SkipKey},
    }};
    m_pointer = pointer;
    // Makes the next Update keep this pointer instead of reading the cursor again, so Turn sees
    // the place where the input happened.
    m_inputThisPass = true;
    for (const auto& [slotAction, slot] : kSlots) {
        if (slotAction == action) {
            (this->*slot)();
            return;
        }
    }
}

void IProgMode::Update(uint64_t)
{
    if (!m_running)
        return;
    // Without an input the pointer is read as it is.
    if (!m_inputThisPass) {
        platform::CKeyManager& input = m_environment->input;
        input.ReadCursor();
        m_pointer = input.Cursor();
    }
    m_inputThisPass = false;
    Turn();
}

void IProgMode::Exit()
{
    if (m_environment) {
        Tidy();
        m_environment->window.Hooks().Remove(this);
    }
    if (m_closed)
        m_closed(*this);
}

bool IProgMode::MakeWorkPicture(CBuffer& picture, std::string_view name)
{
    if (picture.CreateBuffer(kScreenWidth, kScreenHeight) == kBufferOk)
        return true;
    std::string text(name);
    text += " の作成に失敗しました。";
    m_environment->platform.Show("メッセージ", text);
    return false;
}

void IProgMode::AfterRelease(InputAction action, std::function<void()> then)
{
    platform::CKeyManager& input = m_environment->input;
    Wait([&input, action](bool) { return !input.Poll(action, nullptr); }, std::move(then));
}

void IProgMode::Wait(std::function<bool(bool entering)> step, std::function<void()> then)
{
    m_environment->activities.Push(std::make_unique<ScreenWait>(m_ended, std::move(step), std::move(then)));
}

bool IProgMode::Polled(InputAction action)
{
    Point position;
    if (!m_environment->input.Poll(action, &position))
        return false;
    m_pointer = position;
    return true;
}

bool IProgMode::SkipHeld()
{
    return m_environment->input.Poll(InputAction::Skip, nullptr);
}

void IProgMode::Paint(const Rect& area)
{
    platform::CLockGuard guard(m_paintLock);
    m_environment->layers.Presentation().UpdateRect(area);
}

void IProgMode::FadeBetween(const CBuffer& from, const CBuffer& to, const Rect& area, std::function<void()> then)
{
    // Both pictures are captured by reference and must outlive the fade, so callers pass members
    // rather than locals. Each step starts again from a clean copy of `from`; blending onto the
    // previous step would go past the intended 1/4, 2/4 and 3/4.
    const auto draw = [this, &from, &to, area](int level) {
        CBuffer& screen = Screen();
        CopyArea(screen, from, area);
        BlendConstant(screen, area.left, area.top, area.Width(), area.Height(), to, area.left, area.top, level);
        Paint(area);
    };
    const auto finish = [this, &to, area, then = std::move(then)] {
        CopyArea(Screen(), to, area);
        Paint(area);
        if (then)
            then();
    };
    // In this case `then` runs before FadeBetween returns, while otherwise it runs after the wait.
    // Callers should put what depends on the fade into `then` and nothing after the call.
    if (m_environment->host.EffectsSkipped()) {
        finish();
        return;
    }
    StepFade(static_cast<int>(kFadeLevels.size()), kFadeStepMs,
             [draw](int step) { draw(kFadeLevels[static_cast<size_t>(step)]); }, finish);
}

void IProgMode::StepFade(int steps, uint64_t holdMs, std::function<void(int step)> draw, std::function<void()> then)
{
    struct Progress {
        int step = 0;
        uint64_t since = 0;
    };
    // Shared because the step closure is not mutable and std::function may copy it; all copies
    // then count the same steps.
    auto progress = std::make_shared<Progress>();
    Wait(
        [this, steps, holdMs, draw = std::move(draw), progress](bool entering) {
            const uint64_t now = Now();
            if (entering) {
                draw(0);
                progress->since = now;
                return false;
            }
            if (SkipHeld())
                return true;
            if (now - progress->since < holdMs)
                return false;
            // With three steps of 15 ms, pictures 0, 1 and 2 are drawn at 0, 15 and 30 ms and the
            // fade ends at 45 ms. The hold is measured from the pass that drew the picture, so a
            // late pass lengthens the fade and skips no picture.
            if (++progress->step >= steps)
                return true;
            draw(progress->step);
            progress->since = now;
            return false;
        },
        std::move(then));
}

void IProgMode::PlayScreenSound(std::string_view name)
{
    if (name.empty() || name == "nonfile" || !m_running || SkipHeld())
        return;
    m_environment->sounds.PlayEffect(name);
    // Set only when a sound was really requested, so a screen that lingers on its own sound does
    // not wait for one started elsewhere.
    m_ownSound = true;
}

void IProgMode::StopScreenSound()
{
    m_environment->sounds.StopEffect();
    m_ownSound = false;
}

void IProgMode::MovePointer(Point logical)
{
    platform::CKeyManager& input = m_environment->input;
    input.MovePointer(logical);
    // Read back from the key manager, so PointerPosition agrees with the move before the next
    // Update reads the cursor.
    m_pointer = input.Cursor();
}

} // namespace zav::screens
