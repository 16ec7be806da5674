/*
 * Plays a parsed scenario against a headless engine from inside the engine's own loop. Run
 * registers this object as the backend's driver and starts the engine; OnPump then carries out
 * commands through Step until one has to wait, and m_pc and m_phase remember where to go on at the
 * next pump. Conditions are answered by Holds, partly from the backend and partly from the
 * engine's state reporters. Once the loop has ended, the remaining commands go through
 * StepAfterExit. The first failure ends the scenario, and results are written as one JSON object
 * per line.
 */
#include "ScenarioRunner.h"

#include "ImageOut.h"

#include "base/Cp932.h"
#include "base/Json.h"
#include "platform/RealClock.h"
#include "script/EngineState.h"

#include <charconv>

namespace zav::run {

namespace {

// A WaitState given by name (PND_PPROMPT) or number.
std::optional<uint32_t> ParseWaitState(const std::string& value)
{
    // Bit 0 tries state 0, bit 1 tries 1, and bit 31 tries 0x40000000, so the loop covers zero and
    // single-bit states. PND_BACKLOG is asked for separately below.
    for (uint32_t bit = 0; bit < 32; ++bit) {
        const uint32_t state = bit == 0 ? 0 : (1u << (bit - 1));
        if (const char* name = WaitStateName(state); name && value == name)
            return state;
    }
    if (const char* name = WaitStateName(PND_BACKLOG); value == name)
        return PND_BACKLOG;
    // Not a name, so the whole value must be a decimal number that fits 32 bits: 4294967295
    // passes, 4294967296 gives nullopt.
    uint64_t number = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec == std::errc() && ptr == value.data() + value.size() && number <= 0xFFFFFFFFu)
        return static_cast<uint32_t>(number);
    return std::nullopt;
}

const char* AnswerName(platform::MsgBoxAnswer answer)
{
    switch (answer) {
    case platform::MsgBoxAnswer::Ok: return "OK";
    case platform::MsgBoxAnswer::Cancel: return "Cancel";
    case platform::MsgBoxAnswer::Yes: return "Yes";
    case platform::MsgBoxAnswer::No: return "No";
    }
    return "OK";
}

// The reverse of AnswerName. A name not listed becomes Ok, which is harmless as long as scenario
// parsing lets just the four names through.
platform::MsgBoxAnswer AnswerFromName(const std::string& name)
{
    if (name == "Cancel")
        return platform::MsgBoxAnswer::Cancel;
    if (name == "Yes")
        return platform::MsgBoxAnswer::Yes;
    if (name == "No")
        return platform::MsgBoxAnswer::No;
    return platform::MsgBoxAnswer::Ok;
}

} // namespace

// The real-time limit counts from construction, so time spent before Run is part of it.
ScenarioRunner::ScenarioRunner(std::vector<Command> commands, uint64_t maxMs, uint64_t maxRealMs, std::FILE* out)
    : m_commands(std::move(commands)), m_maxMs(maxMs), m_maxRealMs(maxRealMs), m_realStart(platform::RealTimeMs()),
      m_out(out)
{
}

// Returns 0 when the scenario held, 1 when a command failed and kExitCannotStart when the saves
// are in use. The backend and platform are kept by pointer and must outlive the run.
int ScenarioRunner::Run(platform::HeadlessBackend& backend, platform::Platform& platform, const EngineOptions& options)
{
    m_backend = &backend;
    m_queue = &platform.Queue();
    m_input = &platform.Input();
    // The platform owns the recorder after the move; m_speech merely looks at it. With system
    // speech nothing is recorded, and Holds refuses the speech conditions.
    if (m_systemSpeech) {
        platform.SetSpeech(platform::OpenSystemSpeech());
    } else {
        auto speech = std::make_unique<platform::RecordedSpeech>();
        m_speech = speech.get();
        platform.SetSpeech(std::move(speech));
    }
    // Set before the engine is created, so a pump or message box during Startup already reaches
    // this object. Both ways out of Run detach it again.
    backend.SetDriver(this);
    {
        CAppBase app(platform, options);
        m_app = &app;
        // A Startup that fails for a reason other than a second engine falls through to the code
        // below. The scenario then runs as if the engine had exited, and can still expect a
        // message box shown on the way.
        if (app.Startup()) {
            app.Run();
        } else if (const long other = app.AnotherInstanceRuns() ? app.AnotherInstancePid() : 0) {
            // Another engine plays on these saves: nothing of the scenario
            // can run, and the reason goes to standard error as zav gives it.
            const std::string owner = other > 0 ? " (process " + std::to_string(other) + ")" : "";
            std::fprintf(stderr, "zav-run: the save folder %s is in use by another engine%s\n",
                         options.saveDir.c_str(), owner.c_str());
            m_app = nullptr;
            backend.SetDriver(nullptr);
            return kExitCannotStart;
        }
        // From here "exited" is true and Finish posts nothing, as no loop is left to read it. m_pc
        // still points at the command the loop stopped in, so an unfinished "until exited=true" is
        // judged again and now holds.
        m_exited = true;
        // What is left of the scenario runs against the stopped engine.
        while (!m_failed && m_pc < m_commands.size()) {
            if (!StepAfterExit(m_commands[m_pc]))
                break;
            ++m_pc;
        }
        // Comes after the remaining commands because print, layer and most conditions still ask
        // the engine's reporters.
        app.Teardown();
        m_app = nullptr;
    }
    backend.SetDriver(nullptr);
    return m_failed ? 1 : 0;
}

void ScenarioRunner::Emit(const std::string& line)
{
    std::fputs(line.c_str(), m_out);
    std::fputc('\n', m_out);
    // Flushed line by line, so a reader sees each result at once and a killed run keeps what it
    // has reported.
    std::fflush(m_out);
}

void ScenarioRunner::OnMessageBox(const platform::RecordedMessageBox& box)
{
    JsonWriter json;
    json.BeginObject().Key("msgbox").BeginObject();
    json.Member("caption", box.caption).Member("text", box.text).Member("answer", AnswerName(box.answer));
    json.EndObject().EndObject();
    Emit(json.Text());
}

// Reports the failure and ends the scenario. The caller still has to return false, so that m_pc
// stays on the failed command.
void ScenarioRunner::Fail(const Command& command, const std::string& why)
{
    JsonWriter json;
    json.BeginObject().Key("fail").BeginObject();
    json.Member("line", command.line).Member("command", command.text).Member("why", why);
    json.EndObject().EndObject();
    Emit(json.Text());
    m_failed = true;
    Finish();
}

void ScenarioRunner::Finish()
{
    // Keeps a second Destroy from being posted, for example when a failure and the end of the
    // scenario both get here.
    if (m_finished || m_exited)
        return;
    m_finished = true;
    // Ends the engine loop the way the window going away does, without the
    // quit confirmation.
    m_queue->Post({platform::MsgKind::Destroy, 0, 0});
}

// One pump can carry out several commands: those that finish at once follow each other in the same
// pass. A command whose Step returns false is called again at the next pump with its m_phase kept.
void ScenarioRunner::OnPump(platform::HeadlessBackend& backend, platform::MessageQueue&, platform::InputState&)
{
    if (m_finished)
        return;
    // A script that loops without waiting spends real time on every
    // engine millisecond, so both clocks bound the run.
    const bool engineTimeOut = backend.NowMs() > m_maxMs;
    if (engineTimeOut || platform::RealTimeMs() - m_realStart > m_maxRealMs) {
        Command timeout;
        timeout.line = m_pc < m_commands.size() ? m_commands[m_pc].line : 0;
        timeout.text = m_pc < m_commands.size() ? m_commands[m_pc].text : "(end)";
        Fail(timeout, engineTimeOut ? "time ran out after " + std::to_string(m_maxMs) + " ms"
                                    : "real time ran out after " + std::to_string(m_maxRealMs / 1000) + " s");
        return;
    }
    while (!m_finished && m_pc < m_commands.size()) {
        if (!Step(m_commands[m_pc]))
            return;
        ++m_pc;
        m_phase = 0;
    }
    // Also ends the engine at the first pump when the scenario is empty.
    if (m_pc >= m_commands.size())
        Finish();
}

// Returns true when the command is done, false when it needs another pass or has failed. m_phase
// is 0 on the first pass of a command, which is where deadlines are set and buttons go down.
bool ScenarioRunner::Step(const Command& c)
{
    const uint64_t now = m_backend->NowMs();
    switch (c.kind) {
    case CommandKind::Run:
        // The deadline is fixed once: "run 500" begun at 1200 ends at the first pass at or after
        // 1700. "run 0" is done in the same pass.
        if (m_phase++ == 0)
            m_deadline = now + static_cast<uint64_t>(c.number);
        return now >= m_deadline;
    case CommandKind::Until: {
        if (m_phase++ == 0)
            m_deadline = now + static_cast<uint64_t>(c.number);
        std::string why;
        // Tested before the deadline, so a condition that comes true in the very last pass still
        // counts, and "within 0" gets one check.
        if (Holds(c.condition, why))
            return true;
        if (now >= m_deadline)
            Fail(c, "not met within " + std::to_string(c.number) + " ms: " + why);
        return false;
    }
    case CommandKind::Move:
        m_input->SetPointer({c.x, c.y});
        return true;
    case CommandKind::Click:
    case CommandKind::RightClick: {
        const auto button = c.kind == CommandKind::Click ? platform::MouseButton::Left : platform::MouseButton::Right;
        // Takes three passes: pointer and button down, held, button up. Pressing and releasing in
        // one pass would leave the engine no pump in which the button is down.
        switch (m_phase++) {
        case 0:
            if (c.hasPosition)
                m_input->SetPointer({c.x, c.y});
            m_input->SetButton(button, true);
            return false;
        case 1:
            return false; // held for one more pass
        default:
            m_input->SetButton(button, false);
            return true;
        }
    }
    case CommandKind::Press:
    case CommandKind::Release: {
        const bool down = c.kind == CommandKind::Press;
        if (c.name == "left" || c.name == "right")
            m_input->SetButton(c.name == "left" ? platform::MouseButton::Left : platform::MouseButton::Right, down);
        else
            SetKey(*platform::KeyFromName(c.name), down);
        return true;
    }
    case CommandKind::Key:
        // Down in one pass and up in the next, so the engine runs in between with the key held.
        if (m_phase++ == 0) {
            SetKey(*platform::KeyFromName(c.name), true);
            return false;
        }
        SetKey(*platform::KeyFromName(c.name), false);
        return true;
    case CommandKind::Pad:
    case CommandKind::PadPress:
    case CommandKind::PadRelease:
    case CommandKind::Stick:
        return StepPad(c);
    case CommandKind::Wheel: {
        // The step sits in the upper 16 bits, as in the Windows wheel message. "wheel -3" posts
        // three messages of -120 * 65536, and "wheel 0" posts none.
        const int64_t step = c.number >= 0 ? 120 : -120;
        for (int64_t i = 0; i < (c.number >= 0 ? c.number : -c.number); ++i)
            m_queue->Post({platform::MsgKind::MouseWheel, step * 65536, 0});
        return true;
    }
    case CommandKind::Quit:
        // The request is posted once. If the engine stops while handling it, StepAfterExit
        // completes the command; if it keeps running, the scenario goes on once the queue is
        // empty.
        if (m_phase++ == 0) {
            m_queue->Post({platform::MsgKind::Close, 0, 0});
            return false;
        }
        // Wait until the close request has been handled.
        return m_queue->Empty();
    // Commands that never wait are handled in StepAfterExit for a running engine as well, so they
    // behave the same before and after the exit.
    default:
        return StepAfterExit(c);
    }
}

void ScenarioRunner::SetKey(platform::Key key, bool down)
{
    m_input->SetKey(key, down);
    // A key let go is also a window message, as the window system sends it.
    // Alt and F10 are left out: they are the menu bar's, and a scenario
    // holds Alt for a chord without opening the menu.
    const bool system = key == platform::Key::LeftAlt || key == platform::Key::RightAlt || key == platform::Key::F10;
    // Pressing a key changes the input state alone; letting it go does both.
    if (!down && !system)
        m_queue->Post({platform::MsgKind::KeyUp, static_cast<int64_t>(key), 0});
}

bool ScenarioRunner::StepPad(const Command& c)
{
    // The first controller command plugs the pad in and returns false, so it is repeated at the
    // next pass, after the engine has had a chance to notice the pad. m_phase is untouched, so a
    // "pad" command still starts with the button going down.
    if (!m_pad) {
        m_pad = std::make_unique<platform::VirtualGamepad>();
        if (!m_backend->UseGamepads() || !m_pad->Plug())
            Fail(c, "no virtual controller: SDL's controller support did not start");
        return false;
    }
    // Multiplied before dividing to keep the precision: 50 gives 16383 and 100 gives the full
    // 32767, where dividing first would stop at 32700.
    if (c.kind == CommandKind::Stick) {
        // Percent of the stick's travel.
        m_pad->SetStick(c.x * 32767 / 100, c.y * 32767 / 100);
        return true;
    }
    const platform::PadButton button = *platform::PadButtonFromName(c.name);
    if (c.kind != CommandKind::Pad) {
        m_pad->SetButton(button, c.kind == CommandKind::PadPress);
        return true;
    }
    // Down for one pass, then up.
    m_pad->SetButton(button, m_phase++ == 0);
    // The first pass leaves m_phase at 1 and asks for another; the second releases the button,
    // leaves it at 2 and is done.
    return m_phase > 1;
}

// Finishes in a single pass: true when done, false after Fail. While the engine runs, Step handles
// Until, Quit and the input commands itself, so their cases here are reached only after the exit.
bool ScenarioRunner::StepAfterExit(const Command& c)
{
    switch (c.kind) {
    case CommandKind::Expect: {
        std::string why;
        if (!Holds(c.condition, why)) {
            Fail(c, why);
            return false;
        }
        return true;
    }
    case CommandKind::Answer:
        m_backend->QueueAnswer(AnswerFromName(c.name));
        return true;
    case CommandKind::Type:
        if (!m_input->TextEntryOn()) {
            Fail(c, "no edit box is active");
            return false;
        }
        m_input->AddText(c.argument);
        return true;
    case CommandKind::Shot: {
        const auto& frame = m_backend->PresentedFrame();
        return WriteShot(c, {frame.data(), kScreenWidth, kScreenHeight, kScreenWidth});
    }
    case CommandKind::Layer: {
        // The first reporter that knows the layer supplies it. Engine() is tested because a failed
        // Startup may have left no engine.
        if (m_app && m_app->Engine()) {
            for (const IStateReporter* reporter : m_app->Engine()->Reporters().All()) {
                if (auto layer = reporter->Layer(c.name))
                    return WriteShot(c, *layer);
            }
        }
        Fail(c, "layer " + c.name + " does not exist in this engine");
        return false;
    }
    case CommandKind::Pixel: {
        // Checked here for a clear message; PixelValue would answer nullopt for such a point, and
        // an empty colour would be printed.
        if (c.x < 0 || c.y < 0 || c.x >= kScreenWidth || c.y >= kScreenHeight) {
            Fail(c, "the point lies outside the 1280x720 frame");
            return false;
        }
        const std::string rgb = PixelValue(std::to_string(c.x) + ":" + std::to_string(c.y)).value_or("");
        JsonWriter json;
        json.BeginObject().Key("pixel").BeginArray().Int(c.x).Int(c.y).EndArray().Member("rgb", rgb).EndObject();
        Emit(json.Text());
        return true;
    }
    case CommandKind::Print:
        Print(c);
        return true;
    case CommandKind::Quit:
        return true; // the engine is gone already
    case CommandKind::Until: {
        std::string why;
        // The engine no longer advances, so one check decides and the time limit plays no part.
        if (Holds(c.condition, why))
            return true;
        Fail(c, "the engine has shut down: " + why);
        return false;
    }
    default:
        Fail(c, "the engine has shut down");
        return false;
    }
}

bool ScenarioRunner::WriteShot(const Command& c, const FrameView& frame)
{
    std::string error;
    if (!WritePng(c.argument, frame, error)) {
        Fail(c, "cannot write " + c.argument + ": " + error);
        return false;
    }
    return true;
}

// nullopt means that nobody knows the key, which is different from an empty value. "exited" and
// "pixel:" come before the engine test because they need no engine; otherwise the first reporter
// with an answer wins.
std::optional<std::string> ScenarioRunner::Value(const std::string& key) const
{
    if (key == "exited")
        return m_exited ? "true" : "false";
    if (key.starts_with("pixel:"))
        return PixelValue(key.substr(6));
    if (key == "pointer") {
        if (!m_app || !m_app->InputManager())
            return std::nullopt;
        // The pointer is reported in the engine's logical coordinates, while "move" sets it in
        // client coordinates, so the two can differ.
        const Point at = m_app->InputManager()->ClientToLogical(m_input->Pointer());
        return std::to_string(at.x) + "," + std::to_string(at.y);
    }
    if (!m_app || !m_app->Engine())
        return std::nullopt;
    for (const IStateReporter* reporter : m_app->Engine()->Reporters().All())
        if (auto value = reporter->ConditionValue(key))
            return value;
    return std::nullopt;
}

// Takes "X:Y" and answers such as "#FF0000", always in upper case, so a condition has to spell it
// that way. The start value -1 catches what the pointer comparison misses: in ":5" the empty X
// ends right at the colon, but x stays -1 and is refused.
std::optional<std::string> ScenarioRunner::PixelValue(const std::string& point) const
{
    const size_t colon = point.find(':');
    int x = -1;
    int y = -1;
    if (colon == std::string::npos ||
        std::from_chars(point.data(), point.data() + colon, x).ptr != point.data() + colon ||
        std::from_chars(point.data() + colon + 1, point.data() + point.size(), y).ptr != point.data() + point.size() ||
        x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)
        return std::nullopt;
    const uint32_t p = m_backend->PresentedFrame()[static_cast<size_t>(y) * kScreenWidth + x];
    // Holds '#', six digits and the terminator, exactly 8 bytes. The mask below drops alpha, which
    // would otherwise need two more digits.
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "#%06X", p & 0xFFFFFF);
    return std::string(rgb);
}

// Needs a recorder; Holds checks m_speech first. Texts "A" and "B" give "A|B", and stops are
// counted but leave no mark in the text.
std::string ScenarioRunner::SpeechValue(const std::string& key) const
{
    std::string spoken;
    int stops = 0;
    for (const platform::SpeechEvent& event : m_speech->Events()) {
        if (event.stop)
            ++stops;
        else
            spoken += (spoken.empty() ? "" : "|") + event.text;
    }
    return key == "spoken" ? spoken : std::to_string(stops);
}

// Whenever this returns false, `why` says so. A key without a value fails even with "!=", so a
// negated condition cannot pass merely because the engine does not know the key.
bool ScenarioRunner::Holds(const Condition& c, std::string& why) const
{
    bool holds = false;
    std::string actual;
    if (c.key == "msgbox") {
        // Searches the boxes recorded so far for the value as part of their text, not just the
        // latest one.
        for (const auto& box : m_backend->MessageBoxes())
            holds = holds || box.text.find(c.value) != std::string::npos;
        actual = holds ? "shown" : "no such message box";
    } else if (c.key == "msgbox_count") {
        actual = std::to_string(m_backend->MessageBoxes().size());
        holds = actual == c.value;
    } else if (c.key == "spoken" || c.key == "speech_stops") {
        if (!m_speech) {
            why = c.key + " is not recorded with --system-speech";
            return false;
        }
        actual = SpeechValue(c.key);
        holds = actual == c.value;
    } else {
        const auto value = Value(c.key);
        if (!value) {
            why = c.key + " is not known to this engine";
            return false;
        }
        actual = *value;
        if (c.key == "wait") {
            // Reporters give the wait state as a decimal number, so a wanted name is turned into
            // its number and compared as text. Replacing `actual` with the name afterwards affects
            // just the message.
            const auto wanted = ParseWaitState(c.value);
            holds = wanted && std::to_string(*wanted) == actual;
            if (const char* name = WaitStateName(static_cast<uint32_t>(std::stoul(actual))))
                actual = name;
        } else if (c.key == "page") {
            // An empty value asks for an empty page: every page "contains"
            // the empty text, so that check could never fail.
            holds = c.value.empty() ? actual.empty() : actual.find(c.value) != std::string::npos;
        } else {
            holds = actual == c.value;
        }
    }
    // Applied after the comparison, so the message below always shows the real value beside the
    // condition as written.
    if (c.negated)
        holds = !holds;
    if (!holds)
        why = c.text + " does not hold (" + c.key + " is " + JsonWriter::Quote(actual) + ")";
    return holds;
}

// "state" gathers what every reporter writes into one object; the other listings come from the
// first reporter that accepts the name. All of them share one writer, so a reporter that declines
// must not have written anything to it.
void ScenarioRunner::Print(const Command& c)
{
    JsonWriter json;
    const CZavBase* engine = m_app ? m_app->Engine() : nullptr;
    if (c.name == "state") {
        json.BeginObject().Key("state").BeginObject();
        if (engine) {
            for (const IStateReporter* reporter : engine->Reporters().All())
                reporter->WriteState(json);
        }
        json.EndObject().EndObject();
        Emit(json.Text());
        return;
    }
    if (engine) {
        for (const IStateReporter* reporter : engine->Reporters().All()) {
            if (reporter->WriteListing(c.name, c.argument, json)) {
                Emit(json.Text());
                return;
            }
        }
    }
    // Nothing in this engine keeps such entries yet.
    if (c.name == "var") {
        json.BeginObject().Key("var").BeginObject().Member("name", c.argument);
        json.Key("kind").Null().Key("value").Null().EndObject().EndObject();
    } else {
        json.BeginObject().Key(c.name).BeginArray().EndArray().EndObject();
    }
    Emit(json.Text());
}

} // namespace zav::run
