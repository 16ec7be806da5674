// Lip-sync companions from arbitrary bytes: the reader keeps to the file,
// and a track it accepts holds exactly the steps its header counts.
#include "audio/LipSyncTrack.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::audio;
    const LipSyncReading reading = ReadLipSyncTrack({data, size});
    if (!reading.track) {
        if (reading.fault.empty())
            std::abort();
        return 0;
    }
    const LipSyncTrack& track = *reading.track;
    if (track.stepMs == 0 || track.stepMs > kLipSyncMaxStepMs || kLipSyncHeaderBytes + track.openness.size() > size)
        std::abort();
    for (uint64_t ms = 0; ms < static_cast<uint64_t>(track.stepMs) * (track.openness.size() + 2); ms += track.stepMs)
        (void)track.OpennessAt(ms);
    // Written again it is the same file, but for the reserved byte.
    std::vector<uint8_t> read(data, data + kLipSyncHeaderBytes + track.openness.size());
    read[5] = 0;
    if (EncodeLipSyncTrack(track) != read)
        std::abort();
    return 0;
}
