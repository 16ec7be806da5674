// Holds until an input has been let go, so that one press acts once, and
// then runs what the press was for. Beneath the story's own inputs the
// story goes on meanwhile (the skip key's wait also hands the other keys
// to the story); beneath a menu screen nothing else runs.
#pragma once

#include "scene/Activity.h"

#include <functional>
#include <optional>
#include <span>

namespace zav::scene {

class ReleaseWait final : public IActivity {
public:
    // Whether an action is down (or was tapped since its last poll).
    using IsDown = std::function<bool(platform::InputAction action)>;
    // The story's inputs taken while the wait holds.
    struct NestedInput {
        std::span<const platform::InputAction> order;
        std::function<void(platform::InputAction action, Point pointer)> take;
    };

    ReleaseWait(IsDown isDown, platform::InputAction action, std::function<void()> then);
    // The story runs on beneath the wait, taking `nested` inputs when given.
    ReleaseWait& WithStoryRunning(std::optional<NestedInput> nested = std::nullopt);

    void Enter() override { Check(); }
    std::span<const platform::InputAction> InputOrder() const override;
    void Input(platform::InputAction action, Point pointer) override;
    void Update(uint64_t) override { Check(); }
    bool Finished() const override { return m_released; }
    void Exit() override;
    bool StoryRunsBeneath() const override { return m_storyRuns; }

private:
    void Check() { m_released = m_released || !m_isDown(m_action); }

    IsDown m_isDown;
    platform::InputAction m_action;
    std::function<void()> m_then;
    std::optional<NestedInput> m_nested;
    bool m_storyRuns = false;
    bool m_released = false;
};

} // namespace zav::scene
