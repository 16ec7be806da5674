// The lip-sync companion of a voice (NAME.cog beside NAME.ogg): how far the
// speaker's mouth is open at each step of the voice, from its loudness.
// docs/lip-sync.md describes the file; the engine reads it through
// ReadLipSyncTrack, and tools write it with EncodeLipSyncTrack.
//
// Layout, little-endian: "ZCOG", a version byte (1), a reserved byte (0), the
// step in milliseconds (uint16, 1 ... 1000), the number of steps (uint32),
// then one byte per step: 0 the mouth closed ... 255 wide open. Bytes after
// the steps are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zav::audio {

inline constexpr size_t kLipSyncHeaderBytes = 12;
inline constexpr uint16_t kLipSyncMaxStepMs = 1000;
// An hour of 10 ms steps: no voice is longer.
inline constexpr uint32_t kLipSyncMaxSteps = 360000;

struct LipSyncTrack {
    uint16_t stepMs = 33;
    std::vector<uint8_t> openness;

    // The mouth at `elapsedMs` into the voice; closed after the last step.
    uint8_t OpennessAt(uint64_t elapsedMs) const;
};

struct LipSyncReading {
    std::optional<LipSyncTrack> track;
    std::string fault; // UTF-8, why there is no track
};

// Reads a companion file; anything outside the layout gives no track and a
// fault naming what is wrong.
LipSyncReading ReadLipSyncTrack(std::span<const uint8_t> bytes);

// The file of `track` (its step clamped to 1 ... 1000 ms).
std::vector<uint8_t> EncodeLipSyncTrack(const LipSyncTrack& track);

} // namespace zav::audio
