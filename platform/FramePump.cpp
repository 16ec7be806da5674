#include "platform/FramePump.h"

namespace zav::platform {

namespace {

// Time (ms) after which a pass counts as long and the pump does not sleep.
constexpr uint64_t kLongPass = 33;
// Sleep (ms) per pass while no window of the program is active.
constexpr uint32_t kInactiveSleep = 30;

} // namespace

void FramePump::Pass(CKeyManager* input, const ShortPassSleep& shortPassSleep)
{
    m_platform.PumpEvents();
    if (input)
        input->GlideTick();
    m_window.DispatchNext();
    const uint64_t now = m_platform.NowMs();
    if (m_window.Exists() && m_platform.Input().HasFocus())
        m_platform.SleepMs(now - m_lastPass <= kLongPass ? shortPassSleep(now) : 0);
    else
        m_platform.SleepMs(kInactiveSleep);
    m_lastPass = m_platform.NowMs();
}

} // namespace zav::platform
