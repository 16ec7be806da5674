// The story's music and ambience as a menu screen found them, so that what
// the screen changes on those channels (the music room's tracks, the
// configuration's switches) can be put back exactly when it closes: the
// request record (name and mode) and whether it played, at its level from
// the settings.
#pragma once

#include "audio/SoundPlayer.h"

#include <array>

namespace zav::audio {

class StorySound {
public:
    // Takes the music and ambience requests as they are now; no channel
    // counts as changed yet.
    void Keep(const SoundPlayer& player);
    // The screen changed what `channel` (music or ambience) plays.
    void Changed(int channel);
    // Brings back each changed channel: a request that played plays again
    // from its start with its mode (loop or once); one that did not play is
    // recorded again without playing; no request leaves the channel silent.
    // A channel already playing what was kept goes on, at its level from
    // the settings. Nothing is changed afterwards until the next Keep.
    void BringBack(SoundPlayer& player);

private:
    struct Kept {
        SoundRequest request;
        bool playing = false;
        bool changed = false;
    };
    static size_t IndexOf(int channel) { return channel == kMusicChannel ? 0 : 1; }

    std::array<Kept, 2> m_kept;
};

} // namespace zav::audio
