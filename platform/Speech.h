// Speech synthesis as the engine uses it to read the story aloud: texts
// are spoken one after another in the order given, and Stop cuts the one
// being spoken and drops those waiting. A machine without a speech service
// speaks nothing and says so once (Available).
#pragma once

#include <memory>
#include <string_view>

namespace zav::platform {

class ISpeech {
public:
    virtual ~ISpeech() = default;
    // Queues a text (UTF-8) after those still being spoken.
    virtual void Speak(std::string_view utf8) = 0;
    virtual void Stop() = 0;
    // False when no text can be spoken on this machine.
    virtual bool Available() const = 0;
};

// The system's speech service (speech-dispatcher), connected on the first
// text; a build without it gives a speech that is never available.
std::unique_ptr<ISpeech> OpenSystemSpeech();
// A speech that is never available (runs without the system's).
std::unique_ptr<ISpeech> SilentSpeech();

} // namespace zav::platform
