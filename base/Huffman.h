// The Huffman codec of compressed scripts (.scr) and compressed pictures
// (.cmp). A stream is:
//   bytes 0-3   output length L, unsigned little-endian
//   byte 4 on   a bit stream, most significant bit of each byte first:
//               the code tree in pre-order (bit 0: a leaf followed by its
//               8-bit value; bit 1: an inner node followed by its "0" and
//               "1" subtrees), then the code of each of the L output bytes.
// Inner nodes are numbered from 256 in the order they are read; at most 255
// fit (256-510), and an inner-node bit read when no number is left stands
// for the leaf value 0 without reading a value. A tree that is a single leaf
// means L copies of its value and no code bits at all.
//
// Decoding is bounded: it never writes past the destination and never reads
// past the source; a stream that runs out is reported, with what was
// decoded before that point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zav::huffman {

inline constexpr size_t kHeaderSize = 4;
inline constexpr int kFirstInnerNode = 256;
inline constexpr int kNodeLimit = 511; // node numbers are below this
inline constexpr int kMaxInnerNodes = kNodeLimit - kFirstInnerNode;

enum class DecodeStatus {
    Ok,               // all L bytes written
    NoHeader,         // fewer than 4 bytes: nothing written
    StreamEnded,      // the bits ran out in the tree or before byte L
    DestinationFull,  // L is larger than the destination: it was filled
};

struct DecodeResult {
    DecodeStatus status = DecodeStatus::NoHeader;
    uint32_t length = 0; // L as stored (0 without a header)
    size_t written = 0;  // bytes written to the destination

    bool Ok() const { return status == DecodeStatus::Ok; }
};

// The output length L stored in the header, or nullopt without a header.
std::optional<uint32_t> StoredLength(std::span<const uint8_t> source);

// Table-driven decoder: several code bits per lookup. Writes at most
// min(L, destination size) bytes and no terminating zero.
DecodeResult Decode(std::span<const uint8_t> source, std::span<uint8_t> destination);

// The same decode one bit at a time, kept as the reference the fast decoder
// is tested against. Same results, same bytes written on every input.
DecodeResult DecodeBitwise(std::span<const uint8_t> source, std::span<uint8_t> destination);

// Decodes into a new buffer of min(L, maxLength) bytes. A stream that cannot
// hold L codes is refused before anything is allocated. `bytes` holds what
// was decoded (all of it when the status is Ok or DestinationFull).
struct DecodedBytes {
    DecodeResult result;
    std::vector<uint8_t> bytes;
};
DecodedBytes DecodeToVector(std::span<const uint8_t> source, size_t maxLength);

// Encodes `data` as a stream the decoders accept: an optimal code for the
// byte frequencies (a single leaf when at most one distinct value occurs).
std::vector<uint8_t> Encode(std::span<const uint8_t> data);

} // namespace zav::huffman
