/*
 * Lets the music room drive the engine's sound player, which Player() fetches from the engine on
 * each use. KeepStorySound has to run before the room plays its first track and RestoreStorySound
 * after its last, because both work on the one m_story record.
 */
#include "engine/MusicRoomHost.h"

#include "engine/ZavBase.h"

namespace zav {

audio::SoundPlayer& MusicRoomHost::Player()
{
    return m_engine.Sound().Player();
}

void MusicRoomHost::KeepStorySound()
{
    m_story.Keep(Player());
    // The room stops the story's music as it opens.
    m_story.Changed(audio::kMusicChannel);
}

void MusicRoomHost::RestoreStorySound()
{
    m_story.BringBack(Player());
}

void MusicRoomHost::PlayMusic(std::string_view name, bool loop)
{
    // The first argument is 0 for a track that loops and 1 for one that does not.
    Player().PlaySound(loop ? 0 : 1, name, "bgm");
}

void MusicRoomHost::StopMusic()
{
    Player().StopChannel(audio::kMusicChannel);
}

bool MusicRoomHost::MusicPlaying()
{
    return Player().Channels().IsPlaying(audio::kMusicChannel);
}

bool MusicRoomHost::MusicEnabled()
{
    return Player().Settings().BgmEnabled() == 1;
}

int MusicRoomHost::MusicAttenuation()
{
    return Player().BaseAttenuation(audio::kMusicChannel);
}

void MusicRoomHost::SetMusicLevel(int attenuation)
{
    // With nothing playing on the channel the new level is dropped, not kept for the next track.
    if (MusicPlaying())
        Player().Channels().SetAttenuation(audio::kMusicChannel, attenuation);
}

int MusicRoomHost::MusicRequestMode()
{
    return Player().Request(audio::kMusicChannel).mode;
}

void MusicRoomHost::SetMusicRequestMode(int mode)
{
    Player().SetRequestMode(audio::kMusicChannel, mode);
}

void MusicRoomHost::StopVoice()
{
    Player().StopChannel(audio::kVoiceChannel);
}

} // namespace zav
