// The scene's sound and movies until the sound system exists: nothing plays,
// so no voice is ever playing and every stop has nothing to stop.
#pragma once

#include "scene/ScenePorts.h"

#include <string>

namespace zav::scene {

class SilentSceneMedia : public ISceneMedia {
public:
    bool VoicePlaying() const override { return false; }
    void StopVoice() override {}
    void StopFirstEffect() override {}
    // Keeps the name, so that tools can see which voice the backlog asked for.
    void ReplayVoice(std::string_view fileName) override { m_lastReplayed = fileName; }
    void AdvanceFades() override {}
    void StopMovie() override {}

    const std::string& LastReplayed() const { return m_lastReplayed; }

private:
    std::string m_lastReplayed;
};

} // namespace zav::scene
