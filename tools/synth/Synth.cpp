/*
 * Turns note lists and filtered noise into interleaved stereo float mixes, then into 16-bit
 * samples. RenderLoop parses each part's text and has AddNote sum the notes into the mix, with
 * Voice supplying the waveform and Tail the extra time a note needs to die away. Waves and Door
 * compute their sound frame by frame from a fixed-seed noise source, while Bell writes a note list
 * and goes through RenderLoop. Levels may pass 1 while mixing; ToSamples brings them into range at
 * the end.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace zav::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// MIDI-style note number of a name like "C4" or "F#3" (A4 = 69).
int NoteNumber(std::string_view name)
{
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // The name must begin with a capital A to G, since the letter indexes the table directly.
    int note = kSteps[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        note += name[i] == '#' ? 1 : -1;
        ++i;
    }
    const int octave = std::atoi(std::string(name.substr(i)).c_str());
    // Octaves start at C, so A4 is 12 * 5 + 9 = 69 and Bb4 is 12 * 5 + 11 - 1 = 70.
    return 12 * (octave + 1) + note;
}

// Equal temperament: twelve notes up doubles the frequency, so 69 gives 440 Hz and 81 gives 880
// Hz.
float Frequency(int note)
{
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// One sample of an instrument `t` seconds into a note of `length` seconds.
float Voice(Instrument instrument, float frequency, float t, float length)
{
    const float phase = kTwoPi * frequency * t;
    switch (instrument) {
    case Instrument::Piano: {
        // A 5 ms rise avoids a click at the start. The sound decays from the beginning, and much
        // faster once the note's length is over.
        const float env = std::exp(-3.0f * t) * std::min(1.0f, t * 200.0f) * (t < length ? 1.0f : std::exp(-20.0f * (t - length)));
        return env * (std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase));
    }
    case Instrument::Pad: {
        // Fades in over 0.4 s and out in a straight line over 0.6 s, the same 0.6 s that Tail
        // allows. The slightly detuned sines drift against each other and make the tone waver.
        const float attack = std::min(1.0f, t / 0.4f);
        const float release = t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / 0.6f);
        return attack * release * 0.5f *
               (std::sin(phase) + std::sin(phase * 1.003f) + 0.3f * std::sin(2 * phase * 0.997f));
    }
    case Instrument::Bass: {
        const float env = std::min(1.0f, t * 100.0f) * (t < length ? std::exp(-1.0f * t) : std::exp(-30.0f * (t - length)));
        return env * (std::sin(phase) + 0.2f * std::sin(2 * phase));
    }
    case Instrument::Bell: {
        // The bell ignores `length` and simply rings down. Its upper partials are not whole
        // multiples of the pitch, and the highest fades soonest.
        const float env = std::exp(-1.2f * t) * std::min(1.0f, t * 400.0f);
        return env * (std::sin(phase) + 0.6f * std::sin(2.76f * phase) + 0.4f * std::sin(5.4f * phase) +
                      0.25f * std::sin(8.93f * phase) * std::exp(-3.0f * t));
    }
    }
    return 0;
}

// How long after its end a note of the instrument still sounds.
float Tail(Instrument instrument)
{
    // AddNote stops computing after this time, so it must cover the release in Voice or notes end
    // with a click.
    return instrument == Instrument::Bell ? 4.0f : instrument == Instrument::Pad ? 0.6f : 0.3f;
}

// Adds one note on top of what the mix already holds. The mix must not be empty, because its frame
// count is the divisor for wrapping.
void AddNote(Mix& mix, const Part& part, int note, float startSeconds, float lengthSeconds)
{
    const size_t frames = mix.size() / 2;
    const float frequency = Frequency(note);
    const size_t first = static_cast<size_t>(startSeconds * kRate);
    const size_t count = static_cast<size_t>((lengthSeconds + Tail(part.instrument)) * kRate);
    // Equal-power panning: the squares of both gains sum to level squared. Centre gives each side
    // about 0.707 of the level, and -1 puts it all on the left.
    const float left = part.level * std::sqrt(0.5f * (1.0f - part.pan));
    const float right = part.level * std::sqrt(0.5f * (1.0f + part.pan));
    for (size_t i = 0; i < count; ++i) {
        const float v = Voice(part.instrument, frequency, static_cast<float>(i) / kRate, lengthSeconds);
        const size_t frame = (first + i) % frames; // the tail wraps into the loop's start
        mix[2 * frame] += v * left;
        mix[2 * frame + 1] += v * right;
    }
}

// A small deterministic noise source.
class Noise {
public:
    float Next()
    {
        // A linear congruential generator that relies on unsigned wrap-around. The low 8 bits, its
        // least random, are dropped, and the other 24 map to -1 up to just under 1.
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    uint32_t m_state = 12345;
};

} // namespace

// Each part starts again at beat 0 and is laid over the others. At tempo 120, "C4+E4:2 r:1 A4:0.5"
// plays the chord from 0 s for 1 s and A4 from 1.5 s for 0.25 s.
Mix RenderLoop(float tempo, float beats, const std::vector<Part>& parts)
{
    const float beatSeconds = 60.0f / tempo;
    Mix mix(static_cast<size_t>(beats * beatSeconds * kRate) * 2, 0.0f);
    for (const Part& part : parts) {
        float beat = 0;
        std::string_view rest = part.notes;
        while (!rest.empty()) {
            const size_t space = rest.find(' ');
            std::string_view token = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            // Doubled spaces leave empty tokens, which would make std::stof throw.
            if (token.empty())
                continue;
            const size_t colon = token.find(':');
            const float length = std::stof(std::string(token.substr(colon + 1)));
            std::string_view pitches = token.substr(0, colon);
            while (pitches != "r" && !pitches.empty()) {
                const size_t plus = pitches.find('+');
                AddNote(mix, part, NoteNumber(pitches.substr(0, plus)), beat * beatSeconds, length * beatSeconds);
                pitches = plus == std::string_view::npos ? std::string_view() : pitches.substr(plus + 1);
            }
            // Moves on once per token, after the whole chord, so its notes start together; a rest
            // does nothing else.
            beat += length;
        }
    }
    return mix;
}

Mix Waves(float seconds)
{
    const size_t frames = static_cast<size_t>(seconds * kRate);
    Mix mix(frames * 2, 0.0f);
    Noise noise;
    float lowLeft = 0, lowRight = 0;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Two swells whose periods divide the loop, so it wraps smoothly.
        const float swell = 0.35f + 0.65f * std::pow(0.5f + 0.5f * std::sin(kTwoPi * t / (seconds / 2) - 1.5f), 2.0f);
        const float swell2 = 0.5f + 0.5f * std::sin(kTwoPi * t / (seconds / 3));
        // A one-pole low-pass takes the hiss off the noise. Each side draws its own values, which
        // makes the sound wide.
        lowLeft += 0.08f * (noise.Next() - lowLeft);
        lowRight += 0.08f * (noise.Next() - lowRight);
        // The second swell raises one side as it lowers the other, so the waves seem to move
        // across.
        mix[2 * i] = lowLeft * swell * (0.7f + 0.3f * swell2);
        mix[2 * i + 1] = lowRight * swell * (0.7f + 0.3f * (1 - swell2));
    }
    return mix;
}

Mix Door()
{
    // A knock of the wood, the panel's low modes ringing briefly, the latch
    // rattling twice: most of the sound sits where small speakers carry it.
    const size_t frames = static_cast<size_t>(1.0f * kRate);
    Mix mix(frames * 2, 0.0f);
    Noise noise;
    float band = 0, lowBand = 0;
    constexpr float kModes[] = {82.0f, 146.0f, 233.0f, 391.0f, 587.0f};
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float white = noise.Next();
        lowBand += 0.25f * (white - lowBand);
        band = white - lowBand; // the noise's upper half
        const float knock = band * std::exp(-60.0f * t);
        float body = 0;
        // Higher modes are weaker and die sooner: mode 0 decays at 7 per second, mode 4 at 23 and
        // a fifth of the strength.
        for (size_t m = 0; m < std::size(kModes); ++m)
            body += std::sin(kTwoPi * kModes[m] * t) * std::exp(-(7.0f + 4.0f * static_cast<float>(m)) * t) /
                    static_cast<float>(m + 1);
        float rattle = 0;
        for (const float at : {0.09f, 0.17f})
            if (t > at)
                rattle += band * 0.5f * std::exp(-45.0f * (t - at));
        // tanh rounds off the peaks and holds the sum within -1 and 1.
        mix[2 * i] = mix[2 * i + 1] = std::tanh(2.0f * (knock + 0.9f * body + rattle));
    }
    return mix;
}

Mix Bell()
{
    // Eight strikes for eight o'clock, the last left to ring out.
    constexpr int kStrikes = 8;
    constexpr float kApart = 1.5f;
    std::string strikes;
    for (int i = 0; i < kStrikes; ++i)
        strikes += "E5:" + std::to_string(kApart) + " ";
    // At 60 beats per minute a beat is a second. The last strike starts at 10.5 s and needs 1.5 +
    // 4 s, ending at the loop's 16 s, so nothing wraps onto the first. `strikes` must outlive the
    // call, as Part only views it.
    return RenderLoop(60.0f, kStrikes * kApart + Tail(Instrument::Bell), {{Instrument::Bell, 0.8f, 0.0f, strikes}});
}

std::vector<int16_t> ToSamples(const Mix& mix, float peak)
{
    // The tiny floor prevents a division by zero when the mix is silent.
    float loudest = 1e-6f;
    for (const float v : mix)
        loudest = std::max(loudest, std::abs(v));
    // Quiet mixes are raised as well as loud ones lowered: with peak 0.8, a loudest value of 2
    // becomes 26214.
    const float scale = peak * 32767.0f / loudest;
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -32767.0f, 32767.0f)));
    return samples;
}

} // namespace zav::synth
