// The engine's side of the picture and scene galleries: the global
// variables that unlock their entries, the voice and music channels, the
// script's `reg`, the story's backlog, page and rollback, and the scene
// gallery's place between openings.
#pragma once

#include "screens/GalleryHost.h"

namespace zav {

class CZavBase;

namespace persistence {
class RollbackHistory;
} // namespace persistence

namespace scene {
class SceneDriver;
class StoryWindows;
} // namespace scene

namespace script {
class IGlobalStore;
class ScriptContext;
} // namespace script

class GalleryScreenHost final : public screens::ISceneGalleryHost {
public:
    GalleryScreenHost(CZavBase& engine, script::IGlobalStore& globals, script::ScriptContext& script,
                      scene::SceneDriver& driver, scene::StoryWindows& windows, persistence::RollbackHistory& rollback)
        : m_engine(engine), m_globals(globals), m_script(script), m_driver(driver), m_windows(windows),
          m_rollback(rollback)
    {
    }

    const script::SymbolList& Globals() override;
    void StopVoice() override;
    void SetResult(int32_t value) override;
    int MusicLevel() override;
    void SetMusicAttenuation(int attenuation) override;
    void StopMusic() override;
    void ClearStoryText(bool resetTextMode) override;
    screens::GalleryPlace& Place() override { return m_place; }

private:
    CZavBase& m_engine;
    script::IGlobalStore& m_globals;
    script::ScriptContext& m_script;
    scene::SceneDriver& m_driver;
    scene::StoryWindows& m_windows;
    persistence::RollbackHistory& m_rollback;
    screens::GalleryPlace m_place;
};

} // namespace zav
