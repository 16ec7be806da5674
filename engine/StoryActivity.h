// The story as the bottom activity of the frame loop: it takes the scene's
// inputs and the rollback input, and runs the engine core's frame step (the
// pointer and the wheel, the hover, the scene's part of the frame and its
// presentation). It never ends.
#pragma once

#include "scene/Activity.h"

namespace zav {

class CZavBase;

class StoryActivity final : public scene::IActivity {
public:
    explicit StoryActivity(CZavBase& engine) : m_engine(engine) {}

    std::span<const platform::InputAction> InputOrder() const override;
    void Input(platform::InputAction action, Point pointer) override;
    void Update(uint64_t now) override;
    bool Finished() const override { return false; }

private:
    CZavBase& m_engine;
};

} // namespace zav
