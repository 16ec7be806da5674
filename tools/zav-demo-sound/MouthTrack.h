// The lip-sync companion of a spoken line, made from its loudness: the mouth
// opens as far as the voice is loud in each step, relative to the line's
// loudest step, and stays closed in the quiet between words.
#pragma once

#include "audio/LipSyncTrack.h"

#include <cstdint>
#include <vector>

namespace zav::demosound {

// The step of the companions the demo writes: one animation tick.
constexpr uint16_t kMouthStepMs = 33;

// `samples`: interleaved 16-bit frames of `channels` channels at `rate`.
audio::LipSyncTrack MouthTrack(const std::vector<int16_t>& samples, int rate, int channels);

} // namespace zav::demosound
