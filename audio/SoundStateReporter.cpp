/*
 * Lists each mixer channel as a JSON object for the state report and answers single conditions,
 * whose text key is parsed into a channel number before the mixer is asked.
 */
#include "audio/SoundStateReporter.h"

#include "base/Cp932.h"

#include <charconv>

namespace zav::audio {

namespace {

// The channel number after `prefix` in `key`, when it names a channel.
std::optional<int> ChannelOfKey(std::string_view key, std::string_view prefix)
{
    if (!key.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    int channel = -1;
    // The whole rest must be a number: "3" passes, while "3x" stops early, an empty rest is an
    // error and "-1" or "19" fails the range check.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), channel);
    if (error != std::errc() || end != digits.data() + digits.size() || channel < 0 || channel >= kChannelCount)
        return std::nullopt;
    return channel;
}

} // namespace

void SoundStateReporter::WriteState(JsonWriter& json) const
{
    json.Key("channels").BeginArray();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // Read once, so the members below come from the same status value.
        const ChannelStatus status = m_mixer.Status(channel);
        json.BeginObject()
            .Member("index", channel)
            .Member("kind", KindOfChannel(channel))
            .Member("name", cp932::ToUtf8(status.name))
            .Member("playing", status.playing)
            .Member("looping", status.looping)
            .Member("attenuation", status.attenuation)
            .Member("position_ms", static_cast<int64_t>(status.positionMs))
            .EndObject();
    }
    json.EndArray();
}

std::optional<std::string> SoundStateReporter::ConditionValue(std::string_view key) const
{
    if (const auto channel = ChannelOfKey(key, "channel:"))
        return cp932::ToUtf8(m_mixer.Name(*channel));
    if (const auto channel = ChannelOfKey(key, "attenuation:"))
        return std::to_string(m_mixer.Attenuation(*channel));
    // Unknown prefixes and bad channel numbers both end here as no value, which differs from the
    // empty name of an idle channel.
    return std::nullopt;
}

} // namespace zav::audio
