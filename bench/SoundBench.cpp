// The sound system's costs: the mixer with all nineteen channels playing
// (its refills included, run inside the pull as in a headless run), and
// Ogg Vorbis decoding in real-time factors.
#include "audio/Mixer.h"
#include "audio/OggSource.h"
#include "audio/WavReader.h"
#include "tests/support/SoundFiles.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace zav;

class NoEnds final : public audio::IChannelEndSink {
public:
    void ChannelEnded(int) override {}
};

// Per iteration: one second of the mix of nineteen looping sources (WAV or
// Ogg Vorbis in each channel's own format), pulled in device-sized blocks.
// The time per iteration is the share of one core the sound takes.
void MixNineteenChannels(benchmark::State& state, bool ogg)
{
    NoEnds ends;
    audio::Mixer mixer(ends, audio::RefillMode::Synchronous);
    std::vector<std::vector<uint8_t>> files;
    for (int channel = 0; channel < audio::kChannelCount; ++channel) {
        const audio::ChannelFormat format = audio::FormatOfChannel(channel);
        const std::vector<int16_t> tone = test::Tone(220 + 20 * channel, format.rate, format.channels, 3.0);
        files.push_back(ogg ? test::OggFile(tone, format.rate, format.channels)
                            : test::WavFile(tone, format.rate, format.channels));
        audio::SoundBytes bytes = audio::SoundBytes::FromMemory(files.back());
        audio::SourceOpening opening = ogg ? audio::OpenOgg(bytes) : audio::OpenWav(bytes);
        mixer.Play(channel, "t", std::move(opening.source), true, -1, 30);
    }
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (int block = 0; block < 44100 / 1024 + 1; ++block) {
            std::fill(out.begin(), out.end(), int16_t{0});
            mixer.Pull(out.data(), 1024);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_share_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(MixNineteenChannels, wav, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixNineteenChannels, ogg, true)->Unit(benchmark::kMillisecond);

// Decodes ten seconds of 44.1 kHz stereo music; "realtime_x" is how many
// seconds of sound one second of one core decodes.
void DecodeOgg(benchmark::State& state)
{
    const std::vector<uint8_t> file = test::OggFile(test::Tone(440, 44100, 2, 10.0), 44100, 2);
    std::vector<int16_t> out(4096 * 2);
    size_t frames = 0;
    for (auto _ : state) {
        audio::SourceOpening opening = audio::OpenOgg(audio::SoundBytes::FromMemory(file));
        while (const size_t got = opening.source->Read(out.data(), 4096))
            frames += got;
    }
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) / 44100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeOgg)->Unit(benchmark::kMillisecond);

} // namespace
