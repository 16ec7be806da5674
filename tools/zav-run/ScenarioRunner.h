// Plays a scenario against the engine on the headless back-end. Commands run
// at pump boundaries, so they work inside every nested loop of the engine;
// the virtual clock moves only as the engine sleeps.
#pragma once

#include "Scenario.h"

#include "engine/AppBase.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/RecordedSpeech.h"
#include "platform/sdl/VirtualGamepad.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zav::run {

inline constexpr int kExitCannotStart = 2;

class ScenarioRunner : public platform::IHeadlessDriver {
public:
    // The run fails once the engine's clock passes `maxMs` or the real
    // clock `maxRealMs`.
    ScenarioRunner(std::vector<Command> commands, uint64_t maxMs, uint64_t maxRealMs, std::FILE* out);

    // Starts the engine, plays the scenario, shuts down. Returns the exit
    // status: 0 every check met, 1 a check failed or the time ran out,
    // kExitCannotStart another engine holds the save folder (said on
    // standard error).
    int Run(platform::HeadlessBackend& backend, platform::Platform& platform, const EngineOptions& options);
    // Reads aloud through the system's speech instead of recording it (the
    // spoken conditions then cannot be checked).
    void UseSystemSpeech() { m_systemSpeech = true; }

    void OnPump(platform::HeadlessBackend& backend, platform::MessageQueue& queue, platform::InputState& input) override;
    void OnMessageBox(const platform::RecordedMessageBox& box) override;

private:
    // Carries out the current command; false when it needs more passes.
    bool Step(const Command& command);
    bool StepAfterExit(const Command& command);
    // The controller commands; the first one plugs the virtual controller
    // in and waits one pass, so that the engine has opened it.
    bool StepPad(const Command& command);
    // A key down or up; letting go of one that is not Alt or F10 also
    // posts the key-up message.
    void SetKey(platform::Key key, bool down);
    void Fail(const Command& command, const std::string& why);
    void Finish();

    bool Holds(const Condition& condition, std::string& why) const;
    std::optional<std::string> Value(const std::string& key) const;
    // The presented frame's colour at "X:Y" as #RRGGBB; none off the frame.
    std::optional<std::string> PixelValue(const std::string& point) const;
    // "spoken": the texts read aloud, joined by "|"; "speech_stops": how
    // often the speech was cut.
    std::string SpeechValue(const std::string& key) const;
    void Print(const Command& command);
    bool WriteShot(const Command& command, const FrameView& frame);
    void Emit(const std::string& line);

    std::vector<Command> m_commands;
    uint64_t m_maxMs;
    uint64_t m_maxRealMs;
    uint64_t m_realStart;
    std::FILE* m_out;

    platform::HeadlessBackend* m_backend = nullptr;
    platform::MessageQueue* m_queue = nullptr;
    platform::InputState* m_input = nullptr;
    CAppBase* m_app = nullptr;
    std::unique_ptr<platform::VirtualGamepad> m_pad;
    // What the engine read aloud; the platform owns it.
    const platform::RecordedSpeech* m_speech = nullptr;
    bool m_systemSpeech = false;

    size_t m_pc = 0;
    int m_phase = 0;           // progress of a command that spans passes
    uint64_t m_deadline = 0;
    bool m_failed = false;
    bool m_finished = false;   // asked the engine to end
    bool m_exited = false;
};

} // namespace zav::run
