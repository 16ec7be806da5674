// The menu screens of the running game: quick save and quick load work
// from their keys, buttons and `float` forms; the screens that are not
// built yet tell the player so.
#pragma once

#include "scene/MissingScreens.h"

#include <functional>
#include <utility>

namespace zav {

class GameScreens final : public scene::MissingScreens {
public:
    GameScreens(script::ScriptMessages& messages, std::function<void()> quickSave, std::function<void()> quickLoad)
        : MissingScreens(messages), m_quickSave(std::move(quickSave)), m_quickLoad(std::move(quickLoad))
    {
    }
    void QuickSave() override { m_quickSave(); }
    void QuickLoad() override { m_quickLoad(); }

private:
    std::function<void()> m_quickSave;
    std::function<void()> m_quickLoad;
};

} // namespace zav
