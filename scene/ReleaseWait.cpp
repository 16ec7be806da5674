/*
 * Stays on the stack until its action is no longer down, then runs a callback from Exit; nested
 * inputs, when given, are polled and passed on meanwhile.
 */
#include "scene/ReleaseWait.h"

namespace zav::scene {

ReleaseWait::ReleaseWait(IsDown isDown, platform::InputAction action, std::function<void()> then)
    : m_isDown(std::move(isDown)), m_action(action), m_then(std::move(then))
{
}

ReleaseWait& ReleaseWait::WithStoryRunning(std::optional<NestedInput> nested)
{
    // Makes StoryRunsBeneath true, so the stack updates the story just before this wait.
    m_storyRuns = true;
    m_nested = std::move(nested);
    return *this;
}

std::span<const platform::InputAction> ReleaseWait::InputOrder() const
{
    return m_nested ? m_nested->order : std::span<const platform::InputAction>{};
}

void ReleaseWait::Input(platform::InputAction action, Point pointer)
{
    if (m_nested)
        m_nested->take(action, pointer);
}

void ReleaseWait::Exit()
{
    if (m_then)
        m_then();
}

} // namespace zav::scene
