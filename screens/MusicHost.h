// What the music room needs of the sound beyond a screen's environment: the
// music channel (play a track looping or once, stop, its level while the
// room fades), the music request's mode that decides looping, the music
// setting, and the story's music and ambience, kept when the room opens and
// brought back when it is left.
#pragma once

#include <string_view>

namespace zav::screens {

class IMusicHost {
public:
    virtual ~IMusicHost() = default;

    // Keeps the story's music and ambience (requests and whether they play).
    virtual void KeepStorySound() = 0;
    // Brings back what was kept: the story's music plays again from its
    // start with its mode and level, or stays silent when none played.
    virtual void RestoreStorySound() = 0;

    // Plays a music file (kind "bgm"), looping or once; a missing file is
    // reported by the sound and nothing plays.
    virtual void PlayMusic(std::string_view name, bool loop) = 0;
    virtual void StopMusic() = 0;
    // The music channel plays: its name is not empty (a track that ended has
    // been stopped by the frame loop's end notice).
    virtual bool MusicPlaying() = 0;
    // The music setting is on.
    virtual bool MusicEnabled() = 0;
    // The music attenuation of the settings (0 loudest ... 100 silent), and
    // the one the channel plays at for now (a fade's step).
    virtual int MusicAttenuation() = 0;
    virtual void SetMusicLevel(int attenuation) = 0;
    // The music request's play mode (1 once, 2 loop, 0 none) and its switch
    // between once and loop, which the playing track follows at its end.
    virtual int MusicRequestMode() = 0;
    virtual void SetMusicRequestMode(int mode) = 0;
    virtual void StopVoice() = 0;
};

} // namespace zav::screens
