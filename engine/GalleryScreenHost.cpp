#include "engine/GalleryScreenHost.h"

#include "engine/ZavBase.h"
#include "persistence/RollbackHistory.h"
#include "scene/SceneDriver.h"
#include "scene/windows/StoryWindows.h"
#include "script/GlobalStore.h"
#include "script/ScriptContext.h"

namespace zav {

const script::SymbolList& GalleryScreenHost::Globals()
{
    return m_globals.Variables();
}

void GalleryScreenHost::StopVoice()
{
    m_engine.Sound().Player().StopSound(audio::kVoiceChannel);
}

void GalleryScreenHost::SetResult(int32_t value)
{
    m_script.Reg().SetInt(value);
}

int GalleryScreenHost::MusicLevel()
{
    return m_engine.Sound().Player().BaseAttenuation(audio::kMusicChannel);
}

void GalleryScreenHost::SetMusicAttenuation(int attenuation)
{
    audio::Mixer& mixer = m_engine.Sound().Player().Channels();
    if (mixer.IsPlaying(audio::kMusicChannel))
        mixer.SetAttenuation(audio::kMusicChannel, attenuation);
}

void GalleryScreenHost::StopMusic()
{
    audio::SoundPlayer& player = m_engine.Sound().Player();
    player.ClearRequest(audio::kMusicChannel);
    player.StopChannel(audio::kMusicChannel);
}

void GalleryScreenHost::ClearStoryText(bool resetTextMode)
{
    m_driver.ClearBacklog();
    m_windows.ClearPageText();
    // The replay starts a story of its own: a step back within it must not
    // land on a page from before the gallery, whose backlog is gone.
    m_rollback.Clear();
    if (resetTextMode)
        m_engine.State().textMode = TextMode::Normal;
}

} // namespace zav
