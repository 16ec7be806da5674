// The engine's side of the configuration screen: the live settings and the
// defaults of the engine core, and the display, sound and text that follow
// the screen's changes.
#pragma once

#include "audio/StorySound.h"
#include "screens/ConfigHost.h"
#include "scene/SceneDriver.h"

namespace zav {

class CZavBase;

class ConfigScreenHost final : public screens::IConfigHost {
public:
    ConfigScreenHost(CZavBase& engine, scene::SceneDriver& driver) : m_engine(engine), m_driver(driver) {}

    persistence::SystemSettings& Settings() override;
    const persistence::SystemSettings& Defaults() const override;
    const FontList& Fonts() const override;
    CAntiFont& Glyphs() override;
    void ApplyDisplayMode() override;
    void ApplySoundLevels() override;
    void ApplyMusicSwitch() override;
    void ApplyVoiceSwitch() override;
    void ApplyEffectsSwitch() override;
    void StopVoice() override;
    void KeepStorySound() override;
    void RestoreStorySound() override;
    void AskReset(std::function<void(int answer)> answered) override;
    void ApplyFontAndOpacity() override;

private:
    CZavBase& m_engine;
    scene::SceneDriver& m_driver;
    audio::StorySound m_story;
};

} // namespace zav
