// Ogg Vorbis from arbitrary bytes: opening, decoding, seeking and
// converting to a channel's format end without a crash or a hang.
#include "fuzz/SoundFuzzing.h"
#include "audio/OggSource.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::audio;
    SourceOpening opening = OpenOgg(SoundBytes::FromMemory(std::vector<uint8_t>(data, data + size)));
    if (!opening.source)
        return 0;
    zav::fuzz::DrainSource(*opening.source, kVoiceChannel, size % 1000);
    return 0;
}
