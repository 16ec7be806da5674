// The sound channels' part of the runner's state: "channels", all nineteen
// in index order; and the conditions "channel:N" (the channel's name,
// UTF-8, empty when idle) and "attenuation:N".
#pragma once

#include "audio/Mixer.h"
#include "base/StateReport.h"

namespace zav::audio {

class SoundStateReporter : public IStateReporter {
public:
    explicit SoundStateReporter(const Mixer& mixer) : m_mixer(mixer) {}
    void WriteState(JsonWriter& json) const override;
    std::optional<std::string> ConditionValue(std::string_view key) const override;

private:
    const Mixer& m_mixer;
};

} // namespace zav::audio
