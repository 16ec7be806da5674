// WAV files from arbitrary bytes: the layout stays inside the file, and
// reading, seeking and converting to a channel's format stay in bounds.
#include "fuzz/SoundFuzzing.h"
#include "audio/WavReader.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::audio;
    SoundBytes bytes = SoundBytes::FromMemory(std::vector<uint8_t>(data, data + size));
    if (const auto layout = ReadWavLayout(bytes)) {
        const uint64_t frameBytes = static_cast<uint64_t>(layout->format.channels) * (layout->bitsPerSample / 8);
        if (layout->dataOffset + layout->dataFrames * frameBytes > size)
            std::abort();
    }
    SourceOpening opening = OpenWav(bytes);
    if (!opening.source)
        return 0;
    zav::fuzz::DrainSource(*opening.source, kAmbienceChannel, size % 97);
    return 0;
}
