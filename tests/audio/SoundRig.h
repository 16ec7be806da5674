// A sound system on the headless back-end over a game folder made by the
// test: the virtual clock pulls the mix into a capture, and the channels'
// end notices are handled between milliseconds as the engine core does, and
// the device pauses after a silence as the engine's passes let it.
#pragma once

#include "tests/support/RunnerHarness.h"
#include "audio/SoundSystem.h"
#include "persistence/SystemSoundSettings.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/StagedArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace zav::test {

class SoundRig {
public:
    // The folder is named after the running test and `name`, so that tests
    // running side by side never share one.
    explicit SoundRig(const std::string& name, platform::HeadlessFaults faults = {})
        : m_backend(new platform::HeadlessBackend()),
          m_platform(std::unique_ptr<platform::IBackend>(m_backend)),
          folder(TestWorkDir(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name))
    {
        m_backend->SetFaults(faults);
        m_backend->SetAudioCapture(&capture);
    }

    // Writes a loose file below the game folder ("bgm/a.ogg").
    void Put(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = std::filesystem::path(folder) / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(platform::AtomicWrite(path.string(), bytes.data(), bytes.size()).ok);
    }
    void PutArchive(const std::string& archive, const ArchiveEntries& entries)
    {
        const std::filesystem::path staging = std::filesystem::path(folder) / "staging";
        std::filesystem::create_directories(staging);
        WriteStagedArchive(staging, std::filesystem::path(folder) / archive, entries);
    }

    // Opens the archives and starts the sound system at the current time.
    void Start()
    {
        files.Open(folder);
        sound = std::make_unique<audio::SoundSystem>(m_platform, files, soundSettings, state);
        sound->Start();
    }

    // Lets `ms` milliseconds of virtual time pass, one at a time.
    void Run(uint32_t ms)
    {
        for (uint32_t i = 0; i < ms; ++i) {
            m_platform.SleepMs(1);
            platform::Message message;
            while (m_platform.Queue().Take(message)) {
                if (message.kind == platform::MsgKind::SoundEnd)
                    sound->Player().OnChannelEnd(static_cast<int>(message.first & 0xFFFF));
            }
            sound->PauseWhenSilent();
        }
    }
    uint64_t Now() { return m_platform.NowMs(); }

    audio::SoundPlayer& Player() { return sound->Player(); }
    audio::Mixer& Channels() { return sound->Channels(); }
    const std::vector<platform::RecordedMessageBox>& Boxes() const { return m_backend->MessageBoxes(); }
    const platform::HeadlessBackend& Backend() const { return *m_backend; }

    // The left channel of the capture from `fromMs` for `ms` milliseconds.
    std::vector<int16_t> Left(uint64_t fromMs, uint64_t ms) const
    {
        std::vector<int16_t> left;
        const size_t first = static_cast<size_t>(fromMs * 44100 / 1000);
        const size_t count = static_cast<size_t>(ms * 44100 / 1000);
        for (size_t i = first; i < first + count && 2 * i < capture.size(); ++i)
            left.push_back(capture[2 * i]);
        return left;
    }

private:
    platform::HeadlessBackend* m_backend; // owned by m_platform
    platform::Platform m_platform;

public:
    std::string folder;
    platform::GameFiles files;
    persistence::SystemSettings settings = persistence::SettingsDefaults();
    persistence::SystemSoundSettings soundSettings{settings};
    EngineState state;
    std::vector<int16_t> capture;
    std::unique_ptr<audio::SoundSystem> sound;
};

// Root mean square of a run of samples.
inline double Rms(const std::vector<int16_t>& samples)
{
    double sum = 0;
    for (const int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Frequency of a tone from its rising zero crossings (44100 Hz samples).
inline double Frequency(const std::vector<int16_t>& samples)
{
    int first = -1;
    int last = -1;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0)
                first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0;
    return (crossings - 1) * 44100.0 / (last - first);
}

} // namespace zav::test
