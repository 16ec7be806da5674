// Our own RIFF WAVE reader: PCM 8-bit (unsigned) and 16-bit (signed), any
// rate from 1000 to 192000 Hz and 1 to 16 channels. Chunk headers are read
// with positioned reads and checked against the file's size; a data chunk
// that claims more bytes than the file holds plays what is there.
#pragma once

#include "audio/SoundBytes.h"
#include "audio/SoundSource.h"

#include <optional>
#include <string>

namespace zav::audio {

struct WavLayout {
    SourceFormat format;
    int bitsPerSample = 16;
    uint64_t dataOffset = 0; // absolute offset of the first sample byte
    uint64_t dataFrames = 0; // whole frames inside the file
};

// The layout of a WAV file, or nullopt when it is not a PCM WAV file this
// reader plays (not RIFF/WAVE, no or short "fmt ", another format tag, a
// bad sample size, rate or channel count, no "data" chunk).
std::optional<WavLayout> ReadWavLayout(const SoundBytes& bytes);

// Opens a WAV source; on failure the message "WAVデータのオープンに失敗しました。"
// (caption "エラー").
SourceOpening OpenWav(SoundBytes bytes);

} // namespace zav::audio
