// Writes what the player does as a zav-run scenario (`zav --record`): each
// click, key and wheel step, after an `until` on the story's state at that
// moment (the screen, the wait state, the page text) whenever it differs
// from the state at the input before. Replayed headless, the scenario takes
// the same route and fails at the first `until` the changed game no longer
// reaches. A key or button held longer than a tap becomes `press` ...
// `release`, with `run MS` for the time it was held where the state stood
// still. The file is rewritten after every input, so a crash loses nothing.
#pragma once

#include "base/StateReport.h"
#include "platform/InputObserver.h"
#include "platform/KeyManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zav {

class PlayRecorder final : public platform::IInputObserver {
public:
    // `reporters` answer the runner's conditions; `clock` is the engine's.
    PlayRecorder(std::string path, const StateReporters& reporters, const platform::CKeyManager& keys,
                 std::function<uint64_t()> clock);
    ~PlayRecorder() override;
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    void KeyChanged(platform::Key key, bool down) override;
    void ButtonChanged(platform::MouseButton button, bool down, Point clientPos) override;
    void WheelTurned(int steps) override;
    void WindowCloseAsked() override;

    // Writes what is still held back (a press not yet let go); the file is
    // complete afterwards. Also done by the destructor.
    void Finish();
    // False once a write failed (said once on standard error).
    bool Ok() const { return m_ok; }

private:
    // The story's state as the runner's conditions see it.
    struct Moment {
        std::string screen;
        std::string wait;
        std::string page;
        bool operator==(const Moment&) const = default;
    };
    // A press waiting to be seen whether it is a tap (`click`, `key`).
    struct Press {
        std::string tap;      // "click X Y", "key NAME"
        std::string hold;     // "press NAME"
        std::string release;  // "release NAME"
        std::string move;     // "move X Y" before `hold`, or empty
        Moment moment;
        uint64_t at = 0;
        int id = 0;
    };

    Moment Now() const;
    std::optional<std::string> Condition(const std::string& key) const;
    // Brings the scenario to `moment`: `until`s for what differs from the
    // last input's state, else `run` for the time since it.
    void ArriveAt(const Moment& moment, uint64_t at);
    void Input(const std::string& line, const Moment& moment, uint64_t at);
    void Begin(Press press);
    void End(int id, const Moment& moment);
    void FlushPress();
    void Write();

    std::string m_path;
    const StateReporters& m_reporters;
    const platform::CKeyManager& m_keys;
    std::function<uint64_t()> m_clock;
    std::vector<std::string> m_lines;
    std::optional<Moment> m_last;
    uint64_t m_lastAt = 0;
    std::optional<Press> m_pending;
    std::map<int, std::string> m_held; // the `release` line of each press written as held
    bool m_ok = true;
    bool m_finished = false;
};

} // namespace zav
