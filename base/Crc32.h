// CRC-32 (the polynomial of zlib and PNG, reflected, 0xEDB88320) over bytes.
// It finds every change of up to 32 bits in a row, so every byte changed
// alone, which is what the save folder's files check themselves with.
#pragma once

#include <cstdint>
#include <span>

namespace zav {

// The CRC of `bytes`; pass the CRC of the bytes before them to go on, so
// that Crc32(b, Crc32(a)) is the CRC of a followed by b.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

} // namespace zav
