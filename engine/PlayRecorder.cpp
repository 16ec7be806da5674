/*
 * Turns input events into scenario lines and rewrites the whole file after each one. A press is
 * first held in m_pending, until its release or the next input settles whether it was a tap or a
 * hold. Each line then passes through Input, where ArriveAt first adds the waiting lines, judged
 * against the state and time of the line before (m_last, m_lastAt). Holds already written stay in
 * m_held until their release comes.
 */
#include "engine/PlayRecorder.h"

#include "platform/Files.h"
#include "script/EngineState.h"

#include <cstdio>
#include <string_view>

namespace zav {

namespace {

// A press let go within this is a tap: `click` or `key`.
constexpr uint64_t kTapMs = 250;
// How long a replay waits for the state the player saw; the virtual clock
// makes a long wait cheap.
constexpr std::string_view kWithin = " within 60000";
// Keeps mouse buttons apart from keys, since both share the ids of m_pending and m_held; key
// values have to stay below it.
constexpr int kButtonIds = 1000;

std::string PointText(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The page text as a `page=` value: the runner's words are split at
// double quotes and conditions at "!=", so only the text after the last of
// either is kept (it still has to appear on the page).
std::string PageValue(std::string page)
{
    // The quote is cut first, then "!=" in what remains: `"no" a!=b` becomes ` a!=b` and then `b`.
    for (const std::string_view cut : {std::string_view("\""), std::string_view("!=")}) {
        const size_t at = page.rfind(cut);
        if (at != std::string::npos)
            page.erase(0, at + cut.size());
    }
    return page;
}

} // namespace

PlayRecorder::PlayRecorder(std::string path, const StateReporters& reporters, const platform::CKeyManager& keys,
                           std::function<uint64_t()> clock)
    : m_path(std::move(path)), m_reporters(reporters), m_keys(keys), m_clock(std::move(clock))
{
    // Written before any input, so that Ok() already tells whether the path can be written.
    Write();
}

PlayRecorder::~PlayRecorder() { Finish(); }

void PlayRecorder::Finish()
{
    if (m_finished)
        return;
    // A press still down at the end is written as a hold and gets no release line.
    FlushPress();
    Write();
    m_finished = true;
}

std::optional<std::string> PlayRecorder::Condition(const std::string& key) const
{
    // The first reporter that knows the key answers, so their order decides between two that do.
    for (const IStateReporter* reporter : m_reporters.All())
        if (auto value = reporter->ConditionValue(key))
            return value;
    return std::nullopt;
}

PlayRecorder::Moment PlayRecorder::Now() const
{
    Moment moment;
    moment.screen = Condition("screen").value_or("none");
    moment.wait = Condition("wait").value_or("");
    // The wait state comes as a number and is replaced by its name; a number without a name stays
    // in digits.
    if (!moment.wait.empty()) {
        const auto state = static_cast<WaitState>(std::stoul(moment.wait));
        if (const char* name = WaitStateName(state))
            moment.wait = name;
    }
    moment.page = Condition("page").value_or("");
    return moment;
}

void PlayRecorder::KeyChanged(platform::Key key, bool down)
{
    const auto name = platform::NameOfKey(key);
    if (m_finished || !name)
        return;
    const int id = static_cast<int>(key);
    if (!down) {
        End(id, Now());
        return;
    }
    const std::string text(*name);
    // The state and time are taken now, at the press, because the line may be written only after
    // the game has moved on.
    Begin({"key " + text, "press " + text, "release " + text, "", Now(), m_clock(), id});
}

void PlayRecorder::ButtonChanged(platform::MouseButton button, bool down, Point clientPos)
{
    if (m_finished || button == platform::MouseButton::Middle)
        return;
    const int id = kButtonIds + static_cast<int>(button);
    if (!down) {
        End(id, Now());
        return;
    }
    const bool left = button == platform::MouseButton::Left;
    const std::string at = PointText(m_keys.ClientToLogical(clientPos));
    const std::string name = left ? "left" : "right";
    // `click` carries its own point but `press` does not, so a hold needs the `move` line before
    // it.
    Begin({(left ? "click " : "rclick ") + at, "press " + name, "release " + name, "move " + at, Now(), m_clock(),
           id});
}

void PlayRecorder::WheelTurned(int steps)
{
    if (m_finished)
        return;
    // The waiting press is older than the wheel step and has to stand before it, so it becomes a
    // hold even if it is let go within the tap time.
    FlushPress();
    Input("wheel " + std::to_string(steps), Now(), m_clock());
}

void PlayRecorder::WindowCloseAsked()
{
    if (m_finished)
        return;
    FlushPress();
    Input("quit", Now(), m_clock());
}

void PlayRecorder::Begin(Press press)
{
    FlushPress();
    m_pending = std::move(press);
}

void PlayRecorder::End(int id, const Moment& moment)
{
    // Pressed at 1000 and let go at 1250 is a tap, at 1251 a hold. The id must match too: with a
    // second key pressed in between, the first has already been flushed as a hold.
    if (m_pending && m_pending->id == id && m_clock() - m_pending->at <= kTapMs) {
        const Press tap = std::move(*m_pending);
        m_pending.reset();
        Input(tap.tap, tap.moment, tap.at);
        return;
    }
    // Writes this press as a hold if it is still waiting, which also enters its release line in
    // m_held for the lookup below. If another press is waiting, that one goes out first and the
    // order of events is kept.
    FlushPress();
    const auto held = m_held.find(id);
    if (held == m_held.end())
        return; // held down since before the recording began
    const std::string release = held->second;
    m_held.erase(held);
    Input(release, moment, m_clock());
}

void PlayRecorder::FlushPress()
{
    if (!m_pending)
        return;
    const Press press = std::move(*m_pending);
    m_pending.reset();
    if (!press.move.empty())
        Input(press.move, press.moment, press.at);
    Input(press.hold, press.moment, press.at);
    // Entered only after the press line is written. Earlier, ArriveAt would take the idle time
    // before the press for time it was held and add a `run` for it.
    m_held[press.id] = press.release;
}

void PlayRecorder::ArriveAt(const Moment& moment, uint64_t at)
{
    // A button pressed at 1000 and released at 3000 in an unchanged state gives `run 2000`; if the
    // page changed meanwhile, an `until` for the page stands there instead. The time test leaves
    // out a zero run, as between a `move` and its `press`, and keeps the unsigned difference from
    // wrapping.
    if (!m_last || moment != *m_last) {
        if (!m_last || moment.screen != m_last->screen)
            m_lines.push_back("until screen=" + moment.screen + std::string(kWithin));
        if (!moment.wait.empty() && (!m_last || moment.wait != m_last->wait))
            m_lines.push_back("until wait=" + moment.wait + std::string(kWithin));
        if (!m_last || moment.page != m_last->page)
            m_lines.push_back("until \"page=" + PageValue(moment.page) + "\"" + std::string(kWithin));
    } else if (!m_held.empty() && at > m_lastAt) {
        // Something is held while the story stands still: keep it as long.
        m_lines.push_back("run " + std::to_string(at - m_lastAt));
    }
    m_last = moment;
    m_lastAt = at;
}

void PlayRecorder::Input(const std::string& line, const Moment& moment, uint64_t at)
{
    ArriveAt(moment, at);
    m_lines.push_back(line);
    Write();
}

void PlayRecorder::Write()
{
    std::string text = "# Recorded by zav --record; replay with: zav-run GAME_DIR THIS_FILE\n";
    for (const std::string& line : m_lines)
        text += line + "\n";
    const platform::WriteResult result = platform::AtomicWrite(m_path, text.data(), text.size());
    // m_ok never turns true again, so later failures are silent, though each further input still
    // tries to write.
    if (!result.ok && m_ok)
        std::fprintf(stderr, "zav: cannot write the recording %s: %s\n", m_path.c_str(), result.error.c_str());
    m_ok = m_ok && result.ok;
}

} // namespace zav
