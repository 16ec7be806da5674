/*
 * Answers the configuration screen's calls by forwarding them to the engine core, its sound player
 * and the scene driver. The one thing kept here between calls is the story sound: KeepStorySound
 * fills it from the player, RestoreStorySound hands it back, and the music and effects switches
 * report their channel to it.
 */
#include "engine/ConfigScreenHost.h"

#include "engine/ZavBase.h"

namespace zav {

persistence::SystemSettings& ConfigScreenHost::Settings()
{
    return m_engine.Persistent()->System().Settings();
}

const persistence::SystemSettings& ConfigScreenHost::Defaults() const
{
    return m_engine.Defaults();
}

const FontList& ConfigScreenHost::Fonts() const
{
    return m_engine.Fonts();
}

CAntiFont& ConfigScreenHost::Glyphs()
{
    return m_engine.Glyphs();
}

void ConfigScreenHost::ApplyDisplayMode()
{
    m_engine.ApplyDisplayMode();
}

void ConfigScreenHost::ApplySoundLevels()
{
    m_engine.Sound().Player().ApplyLevels();
}

// The kept story sound learns that the music channel changed before the player applies the switch.
// The effects switch keeps the same order for the ambience channel.
void ConfigScreenHost::ApplyMusicSwitch()
{
    m_story.Changed(audio::kMusicChannel);
    m_engine.Sound().Player().ApplyMusicSwitch();
}

void ConfigScreenHost::ApplyVoiceSwitch()
{
    m_engine.Sound().Player().ApplyVoiceSwitch();
}

void ConfigScreenHost::ApplyEffectsSwitch()
{
    m_story.Changed(audio::kAmbienceChannel);
    m_engine.Sound().Player().ApplyEffectsSwitch();
}

void ConfigScreenHost::StopVoice()
{
    m_engine.Sound().Player().StopChannel(audio::kVoiceChannel);
}

void ConfigScreenHost::KeepStorySound()
{
    m_story.Keep(m_engine.Sound().Player());
}

void ConfigScreenHost::RestoreStorySound()
{
    m_story.BringBack(m_engine.Sound().Player());
}

void ConfigScreenHost::AskReset(std::function<void(int answer)> answered)
{
    m_engine.Modes().Confirm(screens::ConfirmKind::ConfigReset, std::move(answered));
}

void ConfigScreenHost::ApplyFontAndOpacity()
{
    m_driver.FontOrOpacityChanged();
}

} // namespace zav
