// The sound's part of a saved game, inside the slot's fixed block: what the
// music, the first sound-effect channel and the ambience were last asked to
// play, and how. A load plays the music and a looping ambience again.
#pragma once

#include "audio/SoundPlayer.h"
#include "base/SlotSection.h"

namespace zav::audio {

struct SavedSound {
    SoundRequest music;
    SoundRequest soundEffect;
    SoundRequest ambience;
};

// Each channel's mode and name, the music's mode followed by the music
// number no command sets. A mode no request has marks a damaged file.
void WriteSound(ImageWriter& out, const SavedSound& sound);
bool ReadSound(ImageReader& in, SavedSound& sound);

SavedSound CaptureSound(const SoundPlayer& player);

// The music again, looping when it was saved looping and once otherwise;
// the ambience only when it was looping. Sound effects and voices are not
// restarted.
void RestartSound(SoundPlayer& player, const SavedSound& sound);

// A step back to an earlier page: the music and a looping ambience the page
// asks for play on when they already play so, and start again otherwise;
// what the page does not play stops and its record is cleared, so that the
// records are the page's again. Sound effects and voices are left to stop
// as at a load.
void ResumeSound(SoundPlayer& player, const SavedSound& sound);

} // namespace zav::audio
