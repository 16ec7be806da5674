/*
 * Looks up how open a mouth is at a moment of a voice, and turns such tracks into file bytes and
 * back. The reader checks each header field before it copies a step and reports the first failure
 * as text. The writer clamps the step and cuts off surplus steps, so the reader accepts what it
 * writes.
 */
#include "audio/LipSyncTrack.h"

#include "base/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace zav::audio {

namespace {

constexpr char kMagic[4] = {'Z', 'C', 'O', 'G'};
constexpr uint8_t kVersion = 1;

} // namespace

uint8_t LipSyncTrack::OpennessAt(uint64_t elapsedMs) const
{
    // Division rounds down: with 33 ms steps, 100 ms falls in step 3. The max keeps a stepMs of 0
    // from dividing by zero.
    const uint64_t step = elapsedMs / std::max<uint16_t>(stepMs, 1);
    return step < openness.size() ? openness[static_cast<size_t>(step)] : 0;
}

LipSyncReading ReadLipSyncTrack(std::span<const uint8_t> bytes)
{
    ByteReader reader(bytes);
    uint8_t magic[4] = {};
    for (uint8_t& b : magic)
        b = reader.U8();
    const uint8_t version = reader.U8();
    reader.U8(); // reserved
    const uint16_t stepMs = reader.U16();
    const uint32_t steps = reader.U32();
    if (!reader.Ok())
        return {std::nullopt, "the file is shorter than its 12-byte header"};
    if (std::memcmp(magic, kMagic, sizeof magic) != 0)
        return {std::nullopt, "the file does not begin with ZCOG"};
    if (version != kVersion)
        return {std::nullopt, "version " + std::to_string(version) + " is not known (1 is)"};
    if (stepMs == 0 || stepMs > kLipSyncMaxStepMs)
        return {std::nullopt, "a step of " + std::to_string(stepMs) + " ms lies outside 1 ... 1000"};
    if (steps > kLipSyncMaxSteps)
        return {std::nullopt, std::to_string(steps) + " steps are more than any voice has"};
    // Must come before the copy below, which takes `steps` bytes without looking at the end of
    // `bytes`.
    if (steps > reader.Remaining())
        return {std::nullopt, "the file ends before its " + std::to_string(steps) + " steps"};
    LipSyncTrack track;
    track.stepMs = stepMs;
    track.openness.assign(bytes.begin() + kLipSyncHeaderBytes, bytes.begin() + kLipSyncHeaderBytes + steps);
    return {std::move(track), {}};
}

std::vector<uint8_t> EncodeLipSyncTrack(const LipSyncTrack& track)
{
    const uint16_t step = std::clamp<uint16_t>(track.stepMs, 1, kLipSyncMaxStepMs);
    const size_t steps = std::min<size_t>(track.openness.size(), kLipSyncMaxSteps);
    std::vector<uint8_t> out(kLipSyncHeaderBytes + steps);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    out[4] = kVersion;
    out[5] = 0;
    out[6] = static_cast<uint8_t>(step & 0xFF);
    out[7] = static_cast<uint8_t>(step >> 8);
    // Lowest byte first: 360 steps become 104, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        out[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(steps >> (8 * i));
    std::copy_n(track.openness.begin(), steps, out.begin() + kLipSyncHeaderBytes);
    return out;
}

} // namespace zav::audio
