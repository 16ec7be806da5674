// The sounds the engine's own screens play, aa_sys00 ... aa_sys07: short
// chimes of a few bell-like tones, each shaped to what it answers.
#pragma once

#include "Synth.h"

#include <string_view>
#include <vector>

namespace zav::demosound {

struct SystemSound {
    std::string_view name; // the file's name without ".ogg"
    synth::Mix mix;
};

// All eight, in the order of their numbers.
std::vector<SystemSound> SystemSounds();

} // namespace zav::demosound
