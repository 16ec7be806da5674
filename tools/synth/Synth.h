// A small synthesizer for the tools that make game sounds: note lists played by
// a few plain instruments into 44100 Hz stereo.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zav::synth {

constexpr int kRate = 44100;

enum class Instrument { Piano, Pad, Bass, Bell };

// One part of a piece: notes written as "PITCH:BEATS" separated by spaces,
// PITCH a note name with octave ("C4", "F#3", "Bb4"), several joined by "+"
// for a chord, or "r" for a rest; e.g. "C4+E4+G4:4 r:1 A4:0.5".
struct Part {
    Instrument instrument;
    float level; // 0 ... 1
    float pan;   // -1 left ... 1 right
    std::string_view notes;
};

// Stereo float frames (left, right interleaved).
using Mix = std::vector<float>;

// Renders `parts` at `tempo` beats per minute for exactly `beats` beats;
// notes still sounding at the end wrap around to the start, so the piece
// loops without a seam.
Mix RenderLoop(float tempo, float beats, const std::vector<Part>& parts);

// Sea waves: noise shaped by slow swells, `seconds` long, looping.
Mix Waves(float seconds);
// A heavy door closing: a low thump and a rattle.
Mix Door();
// The lighthouse's bell: inharmonic partials ringing out.
Mix Bell();

// Scales the mix so that its loudest sample is `peak` (0 ... 1) and turns
// it into 16-bit samples.
std::vector<int16_t> ToSamples(const Mix& mix, float peak);

} // namespace zav::synth
