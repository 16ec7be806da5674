#include "engine/StoryActivity.h"

#include "engine/ZavBase.h"

namespace zav {

std::span<const platform::InputAction> StoryActivity::InputOrder() const
{
    return scene::SceneDriver::InputOrder(false);
}

void StoryActivity::Input(platform::InputAction action, Point)
{
    m_engine.StoryInput(action);
}

void StoryActivity::Update(uint64_t)
{
    m_engine.FrameStep();
}

} // namespace zav
