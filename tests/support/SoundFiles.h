// Sound files made at test time: test tones, WAV files from our own writer
// and Ogg Vorbis files through libvorbisenc.
#pragma once

#include "tools/common/OggEncoder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

namespace zav::test {

// `seconds` of a sine tone, interleaved over `channels` (the same in each).
inline std::vector<int16_t> Tone(double frequency, int rate, int channels, double seconds, double amplitude = 16000)
{
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(std::lround(value));
    }
    return samples;
}

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A RIFF WAVE file of 8-bit (unsigned) or 16-bit PCM.
inline std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int rate, int channels, int bits = 16)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * static_cast<size_t>(bits / 8));
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    PutLe(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    PutLe(out, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLe(out, static_cast<uint32_t>(bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (const int16_t s : samples) {
        if (bits == 8)
            out.push_back(static_cast<uint8_t>((s >> 8) + 128));
        else
            PutLe(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}

// An Ogg Vorbis file (variable bit rate at `quality`, -0.1 ... 1).
inline std::vector<uint8_t> OggFile(const std::vector<int16_t>& samples, int rate, int channels, float quality = 0.5f)
{
    return tools::EncodeOgg(samples, rate, channels, quality);
}

} // namespace zav::test
