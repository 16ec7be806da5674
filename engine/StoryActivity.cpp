/*
 * Hands the frame loop's inputs and updates to the engine core, with the step back kept apart from
 * the scene's own inputs.
 */
#include "engine/StoryActivity.h"

#include "engine/ZavBase.h"

#include <vector>

namespace zav {

namespace {

// The scene's inputs, then the step back, which the engine core takes.
std::vector<platform::InputAction> StoryInputOrder()
{
    const std::span<const platform::InputAction> scene = scene::SceneDriver::InputOrder(false);
    // Copied, because a span cannot grow to take the extra action.
    std::vector<platform::InputAction> order(scene.begin(), scene.end());
    order.push_back(platform::InputAction::Rollback);
    return order;
}

} // namespace

std::span<const platform::InputAction> StoryActivity::InputOrder() const
{
    // Static, because the returned span only points at the list, which must outlive the call.
    static const std::vector<platform::InputAction> order = StoryInputOrder();
    return order;
}

void StoryActivity::Input(platform::InputAction action, Point)
{
    if (action == platform::InputAction::Rollback)
        m_engine.StepBackInput();
    else
        m_engine.StoryInput(action);
}

void StoryActivity::Update(uint64_t)
{
    m_engine.FrameStep();
}

} // namespace zav
