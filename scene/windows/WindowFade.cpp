/*
 * Blends two full-screen pictures into the display by the clock. Enter takes the start time and
 * draws the first step, Update draws whichever step is due, and Exit copies the picture after, so
 * the end is exact wherever the blend stopped, and then runs the callback.
 */
#include "scene/windows/WindowFade.h"

#include "graphics/Blit.h"

namespace zav::scene {

namespace {

// Fade frames are drawn this often (ms).
constexpr uint64_t kFadeStepMs = 33;

} // namespace

WindowFade::WindowFade(const WindowFadeParts& parts, int durationMs, std::function<void()> ended)
    : m_parts(parts), m_duration(static_cast<uint64_t>(durationMs)), m_ended(std::move(ended))
{
}

void WindowFade::Enter()
{
    m_start = m_parts.engine.NowMs();
    Update(m_start);
}

void WindowFade::Update(uint64_t)
{
    // The clock as the step reads it, not as the pass began.
    m_finished = !Step(m_parts.engine.NowMs()) || m_parts.engine.SkipKeyDown();
}

bool WindowFade::Step(uint64_t now)
{
    if (!m_firstStep && now - m_lastStep < kFadeStepMs)
        return true;
    m_firstStep = false;
    m_lastStep = now;
    const bool instant = m_parts.settings.instantEffects || Skipping(m_parts.state);
    // At 250 ms of a 1000 ms fade the level is 250 * 256 / 1000 = 64, a quarter of the way.
    const uint64_t level = instant ? 256 : (now - m_start) * 256 / m_duration;
    if (level >= 256)
        return false;
    // Each step starts from the picture before; blending over the previous step would add the
    // shares up.
    CopyWhole(m_parts.display, m_parts.before);
    BlendConstant(m_parts.display, 0, 0, kScreenWidth, kScreenHeight, m_parts.after, 0, 0, static_cast<int>(level));
    m_parts.dirty.MarkDirty(kScreenRect);
    return true;
}

void WindowFade::Exit()
{
    CopyWhole(m_parts.display, m_parts.after);
    m_parts.dirty.MarkDirty(kScreenRect);
    if (m_ended)
        m_ended();
}

} // namespace zav::scene
