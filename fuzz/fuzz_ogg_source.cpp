// Ogg Vorbis from arbitrary bytes: opening, decoding, seeking and
// converting to a channel's format end without a crash or a hang. A mutated
// page mostly fails its checksum and is skipped before any packet is read,
// so each input is also tried with its page checksums repaired: that copy
// reaches the header and packet decoding behind the page checks.
#include "fuzz/SoundFuzzing.h"
#include "audio/OggSource.h"
#include "tests/support/OggChecksumRepair.h"

#include <vector>

namespace {

void PlayOgg(const std::vector<uint8_t>& bytes, uint64_t seekTo)
{
    using namespace zav::audio;
    SourceOpening opening = OpenOgg(SoundBytes::FromMemory(bytes));
    if (opening.source)
        zav::fuzz::DrainSource(*opening.source, kVoiceChannel, seekTo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    PlayOgg(bytes, size % 1000);
    if (zav::test::RepairOggChecksums(bytes))
        PlayOgg(bytes, size % 1000);
    return 0;
}
