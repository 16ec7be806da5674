// The engine's side of the music room: the music channel and its request
// record in the sound player, the music setting, and the story's music and
// ambience kept while the room plays its own tracks.
#pragma once

#include "audio/StorySound.h"
#include "screens/MusicHost.h"

namespace zav {

class CZavBase;

class MusicRoomHost final : public screens::IMusicHost {
public:
    explicit MusicRoomHost(CZavBase& engine) : m_engine(engine) {}

    void KeepStorySound() override;
    void RestoreStorySound() override;
    void PlayMusic(std::string_view name, bool loop) override;
    void StopMusic() override;
    bool MusicPlaying() override;
    bool MusicEnabled() override;
    int MusicAttenuation() override;
    void SetMusicLevel(int attenuation) override;
    int MusicRequestMode() override;
    void SetMusicRequestMode(int mode) override;
    void StopVoice() override;

private:
    audio::SoundPlayer& Player();

    CZavBase& m_engine;
    audio::StorySound m_story;
};

} // namespace zav
