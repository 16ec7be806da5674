// The menu screens as a scene test sees them: every command and key is
// recorded, answered as a screen that opened and closed at once.
#pragma once

#include "scene/ScenePorts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zav::test {

class RecordingScreens final : public scene::IGameScreens {
public:
    bool OpenByCommand(std::string_view command, std::function<void()> closed) override
    {
        commands.emplace_back(command);
        closed();
        return true;
    }
    bool OpenByKey(platform::InputAction action, std::function<void()> closed) override
    {
        keys.push_back(action);
        closed();
        return true;
    }

    bool CommandAvailable(std::string_view command) const override
    {
        return std::find(shut.begin(), shut.end(), command) == shut.end();
    }

    std::vector<std::string> commands;
    // Commands whose gate is shut.
    std::vector<std::string> shut;
    std::vector<platform::InputAction> keys;
};

} // namespace zav::test
