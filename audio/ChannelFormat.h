// The nineteen channels and the fixed format of each one's buffer: music
// 44100 Hz stereo, ambience 22050 Hz stereo, voice 44100 Hz mono, sixteen
// sound effects 22050 Hz stereo, all signed 16-bit.
#pragma once

#include <cstddef>

namespace zav::audio {

inline constexpr int kChannelCount = 19;
inline constexpr int kMusicChannel = 0;
inline constexpr int kAmbienceChannel = 1;
inline constexpr int kVoiceChannel = 2;
inline constexpr int kFirstEffectChannel = 3;
inline constexpr int kEffectChannelCount = 16;

struct ChannelFormat {
    int rate = 0;
    int channels = 0;
};

constexpr ChannelFormat FormatOfChannel(int channel)
{
    if (channel == kMusicChannel)
        return {44100, 2};
    if (channel == kVoiceChannel)
        return {44100, 1};
    return {22050, 2};
}

// "bgm", "env", "cv" or "se": the kind a channel serves.
constexpr const char* KindOfChannel(int channel)
{
    if (channel == kMusicChannel)
        return "bgm";
    if (channel == kAmbienceChannel)
        return "env";
    if (channel == kVoiceChannel)
        return "cv";
    return "se";
}

} // namespace zav::audio
