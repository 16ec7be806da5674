/*
 * Drives a modal screen: BeginStart hooks it in and saves the visible picture, Run calls Enter and
 * then repeats turns of Pump, Update and DispatchInput. Pump is the shared heart, also used by the
 * waits and fades, so a window message can end the screen in the middle of a handler.
 * HandleMessage records such an end in m_ended, which makes Pump answer false, and in m_running,
 * which stops the loop. Derived screens should therefore check m_running after a wait before they
 * act on it.
 */
#include "screens/ProgMode.h"

#include "graphics/Blit.h"

#include <array>
#include <string>

namespace zav::screens {

using platform::MsgKind;

namespace {

// A turn longer than this (ms) is followed by no sleep at all.
constexpr uint64_t kLongTurn = 33;
// Sleep (ms) per turn while the window is in the background.
constexpr uint32_t kInactiveSleep = 30;
// Least time (ms) each intermediate picture of a fade stays on screen.
constexpr uint32_t kFadeStepMs = 15;

} // namespace

int64_t IProgMode::HandleMessage(const platform::Message& message)
{
    switch (message.kind) {
    case MsgKind::Paint:
        // Paint needs the environment, and the result stays kScreenClosed until Enter has set it,
        // so earlier paint messages draw nothing.
        if (m_environment && m_result != kScreenClosed)
            Paint(kScreenRect);
        break;
    case MsgKind::Close:
        m_result = kScreenClosed;
        m_running = false;
        // Unlike m_ended, this flag survives the screen: BeginStart refuses until ClearClosing is
        // called.
        m_closing = true;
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

bool IProgMode::BeginStart(ScreenEnvironment& environment)
{
    if (m_closing)
        return false;
    m_environment = &environment;
    // Left set from an earlier opening, this would make the first Pump answer false.
    m_ended = false;
    m_ownSound = false;
    // A start that fails before Enter thus reports kScreenClosed.
    m_result = kScreenClosed;
    environment.window.Hooks().AddFirst(this);
    CopyRect(environment.secondary, 0, 0, kScreenWidth, kScreenHeight, Screen(), 0, 0);
    m_lastTurn = Now();
    return true;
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

int IProgMode::Run()
{
    m_pointer = {};
    Enter();
    // If Enter cleared m_running, the loop makes no turn and the result set there is returned.
    Loop();
    return m_result;
}

void IProgMode::Loop()
{
    while (m_running && Pump()) {
        // Update sees the pointer read in the turn before, since DispatchInput comes after it.
        Update();
        DispatchInput();
        // What the turn's handler drew but did not paint reaches the window.
        m_environment->layers.Present(m_environment->platform.Backend());
    }
}

void IProgMode::DispatchInput()
{
    // At most one input per turn, in this order.
    using Slot = void (IProgMode::*)();
    static constexpr std::array<std::pair<uint32_t, Slot>, 7> kSlots{{
        {platform::InputDecide, &IProgMode::Decide},
        {platform::InputCancel, &IProgMode::Cancel},
        {platform::InputUp, &IProgMode::Up},
        {platform::InputDown, &IProgMode::Down},
        {platform::InputLeft, &IProgMode::Left},
        {platform::InputRight, &IProgMode::Right},
        {platform::InputSkip, &IProgMode::SkipKey},
    }};
    // The order decides between inputs held together: decide goes before cancel, and both before
    // the arrows. The handler's press already stored the pointer through Polled, so the cursor is
    // read separately only when nothing is pressed.
    for (const auto& [mask, slot] : kSlots) {
        if (Polled(mask)) {
            (this->*slot)();
            return;
        }
    }
    platform::CKeyManager& input = m_environment->input;
    input.ReadCursor();
    m_pointer = input.Cursor();
}

bool IProgMode::Pump()
{
    platform::Platform& platform = m_environment->platform;
    platform.PumpEvents();
    m_environment->input.GlideTick();
    m_environment->window.DispatchNext();
    const uint64_t now = platform.NowMs();
    if (m_environment->window.Exists() && platform.Input().HasFocus())
        platform.SleepMs(now - m_lastTurn <= kLongTurn ? 1 : 0);
    else
        platform.SleepMs(kInactiveSleep);
    // Read again after the sleep, so that the sleep does not count towards the next turn's length.
    m_lastTurn = platform.NowMs();
    return !m_ended && !m_environment->host.Quitting();
}

void IProgMode::WaitRelease(uint32_t mask)
{
    // Polls first, so an input that is already up costs no turn; a stopped pump also ends the
    // wait, even with the input still down.
    while (m_environment->input.Poll(mask, nullptr) && Pump()) {
    }
}

bool IProgMode::Hold(uint32_t ms)
{
    const uint64_t start = Now();
    // A hold of 0 ms returns true without pumping.
    while (Now() - start < ms) {
        if (!Pump() || SkipHeld())
            return false;
    }
    return true;
}

bool IProgMode::Polled(uint32_t mask)
{
    Point position;
    if (!m_environment->input.Poll(mask, &position))
        return false;
    m_pointer = position;
    return true;
}

bool IProgMode::SkipHeld()
{
    return m_environment->input.Poll(platform::InputSkip, nullptr);
}

void IProgMode::Paint(const Rect& area)
{
    platform::CLockGuard guard(m_paintLock);
    Compositor& layers = m_environment->layers;
    layers.Presentation().UpdateRect(area);
    layers.Present(m_environment->platform.Backend());
}

void IProgMode::FadeBetween(const CBuffer& from, const CBuffer& to, const Rect& area)
{
    CBuffer& screen = Screen();
    const int x = area.left;
    const int y = area.top;
    if (!m_environment->host.EffectsSkipped()) {
        for (const int level : {64, 128, 192}) {
            // Each step starts again from `from`, so the blends do not add up. The screen is
            // overwritten here, so `to` must be a different buffer.
            CopyRect(screen, x, y, area.Width(), area.Height(), from, x, y);
            BlendConstant(screen, x, y, area.Width(), area.Height(), to, x, y, level);
            Paint(area);
            // Leaves only the loop: the copy below still brings the area to `to`.
            if (!Hold(kFadeStepMs))
                break;
        }
    }
    CopyRect(screen, x, y, area.Width(), area.Height(), to, x, y);
    Paint(area);
}

void IProgMode::PlayScreenSound(std::string_view name)
{
    if (name.empty() || name == "nonfile" || !m_running || SkipHeld())
        return;
    m_environment->sounds.PlayEffect(name);
    m_ownSound = true;
}

void IProgMode::StopScreenSound()
{
    // The effect is stopped whether or not this screen started it.
    m_environment->sounds.StopEffect();
    m_ownSound = false;
}

void IProgMode::MovePointer(Point logical)
{
    platform::CKeyManager& input = m_environment->input;
    input.MovePointer(logical);
    // The position is read back from the input, so m_pointer holds what it reports and not simply
    // the requested point.
    m_pointer = input.Cursor();
}

} // namespace zav::screens
