// The menu screens until they exist: a window button or key that would open
// one tells the player so in a "デバッグ" message, once per screen, and
// nothing else happens.
#pragma once

#include "scene/ScenePorts.h"
#include "script/ScriptMessages.h"

#include <set>
#include <string>
#include <string_view>

namespace zav::scene {

class MissingScreens : public IGameScreens {
public:
    explicit MissingScreens(script::ScriptMessages& messages) : m_messages(messages) {}

    void OpenSave() override { Report("セーブ画面"); }
    void OpenLoad() override { Report("ロード画面"); }
    void OpenConfig() override { Report("コンフィグ画面"); }
    void OpenStatus() override { Report("ステータス画面"); }
    void QuickSave() override { Report("クイックセーブ"); }
    void QuickLoad() override { Report("クイックロード"); }

    // Tells the player, once per screen, that `screen` (UTF-8) is missing.
    void Report(std::string_view screen);

private:
    script::ScriptMessages& m_messages;
    std::set<std::string, std::less<>> m_reported;
};

} // namespace zav::scene
