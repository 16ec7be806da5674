#include "SystemSounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace zav::demosound {

namespace {

using synth::kRate;
using synth::Mix;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One struck tone: `frequency` starting `at` seconds in, dying away by
// `decay` per second, with a soft second and third partial that fade
// faster so the tone turns pure as it rings.
struct Tone {
    float frequency;
    float at;
    float decay;
    float level;
};

// Renders the tones into `seconds` of stereo, each tone placed a little
// to one side by its pitch so that a run of rising tones moves across.
Mix Chime(float seconds, std::initializer_list<Tone> tones)
{
    const size_t frames = static_cast<size_t>(seconds * kRate);
    Mix mix(frames * 2, 0.0f);
    for (const Tone& tone : tones) {
        const float pan = std::clamp((std::log2(tone.frequency / 880.0f)) * 0.3f, -0.5f, 0.5f);
        const float left = tone.level * std::sqrt(0.5f * (1.0f - pan));
        const float right = tone.level * std::sqrt(0.5f * (1.0f + pan));
        for (size_t i = static_cast<size_t>(tone.at * kRate); i < frames; ++i) {
            const float t = static_cast<float>(i) / kRate - tone.at;
            const float phase = kTwoPi * tone.frequency * t;
            const float env = std::min(1.0f, t * 1000.0f) * std::exp(-tone.decay * t);
            const float v = env * (std::sin(phase) + 0.3f * std::exp(-6.0f * t) * std::sin(2 * phase) +
                                   0.12f * std::exp(-12.0f * t) * std::sin(3.01f * phase));
            mix[2 * i] += v * left;
            mix[2 * i + 1] += v * right;
        }
    }
    // The last few milliseconds fade to silence, so no sound ends on a click.
    const size_t fade = std::min(frames, static_cast<size_t>(0.01f * kRate));
    for (size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        mix[2 * (frames - 1 - i)] *= gain;
        mix[2 * (frames - 1 - i) + 1] *= gain;
    }
    return mix;
}

// Equal-tempered pitches used below (A4 = 440 Hz).
constexpr float kC5 = 523.25f, kD5 = 587.33f, kE5 = 659.26f, kG5 = 783.99f, kA5 = 880.0f, kC6 = 1046.5f,
                kE6 = 1318.5f, kG6 = 1568.0f, kA6 = 1760.0f;

} // namespace

std::vector<SystemSound> SystemSounds()
{
    std::vector<SystemSound> sounds;
    // 00, the brand logo: a rising C major arpeggio that rings out.
    sounds.push_back({"aa_sys00", Chime(2.2f, {{kC6, 0.0f, 3.0f, 0.6f},
                                               {kE6, 0.12f, 3.0f, 0.55f},
                                               {kG6, 0.24f, 2.5f, 0.5f},
                                               {kC5, 0.36f, 1.8f, 0.5f},
                                               {kG5, 0.36f, 1.8f, 0.4f}})});
    // 01, a pointer moving onto a choice: one high tick.
    sounds.push_back({"aa_sys01", Chime(0.12f, {{kA6, 0.0f, 45.0f, 0.5f}})});
    // 02, a choice taken: two quick tones upwards.
    sounds.push_back({"aa_sys02", Chime(0.3f, {{kA5, 0.0f, 20.0f, 0.6f}, {kE6, 0.06f, 15.0f, 0.5f}})});
    // 03, leaving the game: three tones falling away.
    sounds.push_back({"aa_sys03", Chime(0.9f, {{kG5, 0.0f, 6.0f, 0.6f},
                                               {kE5, 0.15f, 6.0f, 0.55f},
                                               {kC5, 0.3f, 4.5f, 0.55f}})});
    // 04, the question before returning to the title: a soft fall of a third.
    sounds.push_back({"aa_sys04", Chime(0.6f, {{kE5, 0.0f, 8.0f, 0.55f}, {kC5, 0.12f, 7.0f, 0.55f}})});
    // 05, a slot chosen to save into: a short bright click.
    sounds.push_back({"aa_sys05", Chime(0.18f, {{kC6, 0.0f, 25.0f, 0.6f}})});
    // 06, the moment saved: a quick rise that settles.
    sounds.push_back({"aa_sys06", Chime(0.8f, {{kC5, 0.0f, 8.0f, 0.5f},
                                               {kG5, 0.07f, 7.0f, 0.5f},
                                               {kC6, 0.14f, 5.0f, 0.55f}})});
    // 07, a moment chosen to load: a fourth down, the way back.
    sounds.push_back({"aa_sys07", Chime(0.6f, {{kG5, 0.0f, 8.0f, 0.55f}, {kD5, 0.12f, 7.0f, 0.55f}})});
    return sounds;
}

} // namespace zav::demosound
