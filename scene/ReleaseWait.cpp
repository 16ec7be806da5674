#include "scene/ReleaseWait.h"

namespace zav::scene {

ReleaseWait::ReleaseWait(IsDown isDown, uint32_t code, std::function<void()> then)
    : m_isDown(std::move(isDown)), m_code(code), m_then(std::move(then))
{
}

ReleaseWait& ReleaseWait::WithStoryRunning(std::optional<NestedInput> nested)
{
    m_storyRuns = true;
    m_nested = std::move(nested);
    return *this;
}

std::span<const uint32_t> ReleaseWait::InputOrder() const
{
    return m_nested ? m_nested->order : std::span<const uint32_t>{};
}

void ReleaseWait::Input(uint32_t code, Point pointer)
{
    if (m_nested)
        m_nested->take(code, pointer);
}

void ReleaseWait::Exit()
{
    if (m_then)
        m_then();
}

} // namespace zav::scene
