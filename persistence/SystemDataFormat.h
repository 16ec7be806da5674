// The image of "system.dat": 1292 bytes (323 little-endian words). The
// eleven words before the font name, the font name zero-terminated and
// padded to L = ceil((n+1)/4) words, thirteen more words, the 128 voice-class
// levels and the 128 voice-class switches, then zeros, up to the last word:
// 1 when read-aloud is on. The used part ends by byte 1120 whatever the
// font name, so the last word was zero in every file before read-aloud,
// which reads as off.
#pragma once

#include "persistence/SystemSettings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zav::persistence {

inline constexpr size_t kSystemDataSize = 1292;
// The longest font face name the file holds, in bytes.
inline constexpr size_t kFontFaceMax = 31;
// Where the read-aloud switch lies: the file's last word.
inline constexpr size_t kReadAloudOffset = kSystemDataSize - 4;

std::vector<uint8_t> EncodeSystemData(const SystemSettings& settings);

// Reads an image into `settings`, which holds the defaults on entry: every
// field the image holds replaces its default, and out-of-range values are
// clamped. Returns false when the image is damaged (shorter than its fields,
// or a font name without its zero); the fields that could not be read keep
// their defaults. Bytes past 1292 are ignored.
[[nodiscard]] bool DecodeSystemData(std::span<const uint8_t> image, SystemSettings& settings);

} // namespace zav::persistence
