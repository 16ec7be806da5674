// The fade-outs of music and ambience that can hold the script, and the
// lowering of music and ambience while a voice speaks. Both run once per
// animation tick (about every 33 ms) on the main thread.
#pragma once

#include "audio/ChannelFormat.h"

#include <array>
#include <cstdint>

namespace zav::audio {

class SoundPlayer;

class SoundFades {
public:
    // Starts a fade of `channel` from its level to silence over
    // `durationMs`; the script waits (PND_SOUNDFADE) until it ends.
    void Start(int channel, uint64_t now, uint32_t durationMs, int delta);
    // Forgets a channel's fade (a new sound starts on it).
    void Clear(int channel) { m_fades[static_cast<size_t>(channel)].active = false; }
    bool Active(int channel) const { return m_fades[static_cast<size_t>(channel)].active; }

    // The fade step and the ducking at `now`. Each fade's level is the
    // channel's setting plus delta x elapsed / duration (at most 100); at
    // its end the request record is cleared, the channel stops and the
    // script goes on. With fades turned off, or while the story skips,
    // every running fade ends at once, so no script is left waiting.
    void Step(SoundPlayer& player, uint64_t now);

private:
    struct Fade {
        bool active = false;
        uint64_t start = 0;
        uint32_t duration = 0;
        int delta = 0;
    };
    void Finish(SoundPlayer& player, int channel);
    void Duck(SoundPlayer& player);

    std::array<Fade, kChannelCount> m_fades{};
};

} // namespace zav::audio
