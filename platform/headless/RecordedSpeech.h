// The speech of headless runs: nothing is heard; every text spoken and
// every stop is kept in order, for the tests and the runner to look at.
#pragma once

#include "platform/Speech.h"

#include <string>
#include <vector>

namespace zav::platform {

struct SpeechEvent {
    bool stop = false; // a stop; else `text` was spoken
    std::string text;  // UTF-8
    friend bool operator==(const SpeechEvent&, const SpeechEvent&) = default;
};

class RecordedSpeech final : public ISpeech {
public:
    void Speak(std::string_view utf8) override { m_events.push_back({false, std::string(utf8)}); }
    void Stop() override { m_events.push_back({true, {}}); }
    bool Available() const override { return true; }

    const std::vector<SpeechEvent>& Events() const { return m_events; }

private:
    std::vector<SpeechEvent> m_events;
};

} // namespace zav::platform
