/*
 * Turns samples into one mouth-openness byte per step, in two passes. The first measures each
 * step's root-mean-square loudness over all channels together; the second scales these against the
 * loudest, which is known only when the first has ended.
 */
#include "MouthTrack.h"

#include <algorithm>
#include <cmath>

namespace zav::demosound {

namespace {

// Below this share of the loudest step the mouth is closed.
constexpr double kQuiet = 0.12;

} // namespace

audio::LipSyncTrack MouthTrack(const std::vector<int16_t>& samples, int rate, int channels)
{
    audio::LipSyncTrack track;
    track.stepMs = kMouthStepMs;
    if (rate <= 0 || channels <= 0)
        return track;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // At 22050 Hz this gives 22050 * 33 / 1000 = 727 frames. The minimum of 1 keeps the loop below
    // moving at very low rates.
    const size_t stepFrames = std::max<size_t>(1, static_cast<size_t>(rate) * kMouthStepMs / 1000);
    std::vector<double> loudness;
    for (size_t start = 0; start < frames; start += stepFrames) {
        const size_t end = std::min(frames, start + stepFrames);
        double sum = 0;
        for (size_t i = start * static_cast<size_t>(channels); i < end * static_cast<size_t>(channels); ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        loudness.push_back(std::sqrt(sum / static_cast<double>((end - start) * static_cast<size_t>(channels))));
    }
    const double loudest = loudness.empty() ? 0 : *std::max_element(loudness.begin(), loudness.end());
    for (const double level : loudness) {
        const double share = loudest > 0 ? level / loudest : 0;
        // Stretches the range above kQuiet to 0..1, so the mouth opens gradually: a share of 0.34
        // gives 0.22 / 0.88 = 0.25, stored as 64.
        const double open = share < kQuiet ? 0 : (share - kQuiet) / (1 - kQuiet);
        track.openness.push_back(static_cast<uint8_t>(std::lround(std::clamp(open, 0.0, 1.0) * 255)));
    }
    return track;
}

} // namespace zav::demosound
