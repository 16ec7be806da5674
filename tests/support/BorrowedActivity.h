// Puts an activity the test owns on an activity stack (which owns what is
// pushed), so the test can look at it after it has been popped.
#pragma once

#include "scene/Activity.h"

namespace zav::test {

class BorrowedActivity final : public scene::IActivity {
public:
    explicit BorrowedActivity(scene::IActivity& activity) : m_activity(activity) {}

    void Enter() override { m_activity.Enter(); }
    std::span<const platform::InputAction> InputOrder() const override { return m_activity.InputOrder(); }
    void Input(platform::InputAction action, Point pointer) override { m_activity.Input(action, pointer); }
    void Update(uint64_t now) override { m_activity.Update(now); }
    bool Finished() const override { return m_activity.Finished(); }
    void Exit() override { m_activity.Exit(); }
    bool StoryRunsBeneath() const override { return m_activity.StoryRunsBeneath(); }
    std::string_view ScreenName() const override { return m_activity.ScreenName(); }

private:
    scene::IActivity& m_activity;
};

} // namespace zav::test
