// The sounds a new game starts with: the system sounds the screens play and
// a few short music tracks, made by the shared synthesizer.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zav::newgame {

struct StarterSound {
    std::string_view path; // inside the game's source folder, e.g. "sound/se/aa_sys00.ogg"
    float tempo;           // beats per minute
    float beats;           // the sound's length
    std::string_view lead; // the synthesizer's note list for the bell or piano
    std::string_view bass; // and for the bass, "" for none
    bool bell;             // the lead on the bell (system sounds) or the piano (music)
};

// Every sound, system sounds first.
const std::vector<StarterSound>& StarterSounds();

// The sound as an Ogg Vorbis file.
std::vector<uint8_t> EncodeStarterSound(const StarterSound& sound);

} // namespace zav::newgame
