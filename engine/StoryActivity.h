// The story as the bottom activity of the frame loop: it takes the scene's
// inputs and runs the engine core's frame step (the pointer and the wheel,
// the hover, the scene's part of the frame and its presentation). It never
// ends.
#pragma once

#include "scene/Activity.h"

namespace zav {

class CZavBase;

class StoryActivity final : public scene::IActivity {
public:
    explicit StoryActivity(CZavBase& engine) : m_engine(engine) {}

    std::span<const uint32_t> InputOrder() const override;
    void Input(uint32_t code, Point pointer) override;
    void Update(uint64_t now) override;
    bool Finished() const override { return false; }

private:
    CZavBase& m_engine;
};

} // namespace zav
