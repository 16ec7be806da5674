// Playing a 1280x720, 30 pictures a second movie in real time as the movie
// screen does: the player's thread decodes and converts, the main thread
// takes each due picture every pass (about 1 ms apart), copies it into the
// presented layer and presents it, in the SDL window where a display
// exists, else through the headless back-end. One iteration is one second
// of the movie; its process CPU time over its real time is the CPU cost per
// second of playing. The counters give the frame-time jitter: the standard
// deviation of the time between two shown pictures, and the longest one.
#include "audio/MoviePlayer.h"
#include "bench/BenchDir.h"
#include "graphics/Blit.h"
#include "graphics/Compositor.h"
#include "platform/RealClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/common/MovieEncoder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

namespace {

using namespace zav;

class SilentSettings final : public audio::ISoundSettings {
public:
    int BgmEnabled() const override { return 0; }
    int VoiceEnabled() const override { return 0; }
    int SoundEffectsEnabled() const override { return 0; }
    int BgmAttenuation() const override { return 0; }
    int VoiceAttenuation() const override { return 0; }
    int SoundEffectAttenuation() const override { return 0; }
    int SoundFade() const override { return 0; }
    int VoiceDucking() const override { return 0; }
    int VoiceGroups() const override { return 0; }
    int VoiceClassAttenuation(int) const override { return 0; }
    int VoiceClassEnabled(int) const override { return 0; }
};

constexpr int kClipSeconds = 4;

// A moving picture, so that every codec has real work in every frame.
std::string Clip(const std::string& extension, const tools::MovieClip& spec)
{
    static std::map<std::string, std::string> made;
    if (auto found = made.find(extension); found != made.end())
        return found->second;
    const std::filesystem::path dir = BenchDir("movie");
    const std::string path = (dir / ("clip" + extension)).string();
    tools::MovieClip clip = spec;
    clip.width = kScreenWidth;
    clip.height = kScreenHeight;
    clip.frames = kClipSeconds * clip.fps;
    const bool ok = tools::EncodeMovie(path, clip, [](int index, uint8_t* pixels, int stride) {
        for (int y = 0; y < kScreenHeight; ++y) {
            uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
            for (int x = 0; x < kScreenWidth; ++x) {
                const int wave = static_cast<int>(96 * std::sin((x + index * 12) * 0.01) + 96 * std::cos(y * 0.013));
                row[x * 4] = static_cast<uint8_t>(128 + wave / 2);
                row[x * 4 + 1] = static_cast<uint8_t>((x + y + index * 8) & 0xFF);
                row[x * 4 + 2] = static_cast<uint8_t>((x * 3 - index * 5) & 0xFF);
                row[x * 4 + 3] = 255;
            }
        }
    });
    made[extension] = ok ? path : std::string();
    return made[extension];
}

std::unique_ptr<platform::IBackend> OpenOutput(bool& window)
{
    window = false;
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        auto backend = std::make_unique<platform::SdlBackend>();
        platform::WindowParams params;
        params.caption = "zav-movie-bench";
        if (backend->Initialised() && backend->CreateMainWindow(params) == platform::WindowResult::Ok) {
            backend->ShowMainWindow(true);
            window = true;
            return backend;
        }
    }
    return std::make_unique<platform::HeadlessBackend>();
}

void PlayMovie(benchmark::State& state, const std::string& extension, const tools::MovieClip& spec)
{
    const std::string path = Clip(extension, spec);
    if (path.empty()) {
        state.SkipWithError("the clip could not be made");
        return;
    }
    bool window = false;
    const auto backend = OpenOutput(window);
    CBuffer layer;
    if (layer.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk) {
        state.SkipWithError("no memory for the layer");
        return;
    }
    Presenter presenter;
    audio::MovieSound sound;
    SilentSettings settings;
    audio::MoviePlayer player(sound, settings, [] { return platform::RealTimeMs(); }, audio::DecodeMode::Threaded);
    if (player.Open(path) != audio::MovieOpenError::None) {
        state.SkipWithError("the clip did not open");
        return;
    }
    player.SetLoop(true);
    player.PlayFromStart();
    player.SetActive(true);
    const FrameView frame = ViewOf(layer);

    using Clock = std::chrono::steady_clock;
    std::vector<double> intervals;
    Clock::time_point lastShown{};
    for (auto _ : state) {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < end) {
            if (player.Advance()) {
                const Clock::time_point now = Clock::now();
                if (lastShown != Clock::time_point{})
                    intervals.push_back(std::chrono::duration<double, std::milli>(now - lastShown).count());
                lastShown = now;
                CopyWhole(layer, player.Picture());
                presenter.UpdateRect(kScreenRect);
                presenter.Present(*backend, frame);
            }
            // The frame loop's pass: events, and its pacing sleep.
            if (window) {
                platform::MessageQueue queue;
                platform::InputState input;
                backend->PumpEvents(queue, input);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    player.SetActive(false);
    player.Close();
    // Pictures that wrap round to the start count like any other.
    double sum = 0;
    double longest = 0;
    for (const double ms : intervals) {
        sum += ms;
        longest = std::max(longest, ms);
    }
    const double mean = intervals.empty() ? 0 : sum / static_cast<double>(intervals.size());
    double variance = 0;
    for (const double ms : intervals)
        variance += (ms - mean) * (ms - mean);
    variance = intervals.empty() ? 0 : variance / static_cast<double>(intervals.size());
    state.counters["window"] = window ? 1 : 0;
    state.counters["pictures_per_s"] =
        benchmark::Counter(static_cast<double>(intervals.size()), benchmark::Counter::kIsRate);
    state.counters["interval_ms"] = mean;
    state.counters["jitter_ms"] = std::sqrt(variance);
    state.counters["longest_ms"] = longest;
}

void BM_MovieWmv720p(benchmark::State& state)
{
    PlayMovie(state, ".wmv", {"asf", AV_CODEC_ID_WMV2, AV_CODEC_ID_WMAV2});
}
BENCHMARK(BM_MovieWmv720p)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MovieH264720p(benchmark::State& state)
{
    PlayMovie(state, ".mp4", {"mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC});
}
BENCHMARK(BM_MovieH264720p)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
