#include "engine/StoryActivity.h"

#include "engine/ZavBase.h"

namespace zav {

std::span<const uint32_t> StoryActivity::InputOrder() const
{
    return scene::SceneDriver::InputOrder(false);
}

void StoryActivity::Input(uint32_t code, Point)
{
    m_engine.StoryInput(code);
}

void StoryActivity::Update(uint64_t)
{
    m_engine.FrameStep();
}

} // namespace zav
