// Decodes arbitrary bytes with the table decoder and the bit-by-bit decoder:
// neither may read or write out of bounds, and both must agree exactly.
#include "base/Huffman.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> stream(data, size);
    // The destination size comes from the input too, so short and exact
    // destinations are both reached; kept small so the fuzzer stays fast.
    const size_t capacity = size > 4 ? (data[size - 1] | (data[size - 2] << 8)) % 65536 : 16;
    std::vector<uint8_t> fast(capacity);
    std::vector<uint8_t> slow(capacity);
    const auto a = zav::huffman::Decode(stream, fast);
    const auto b = zav::huffman::DecodeBitwise(stream, slow);
    if (a.status != b.status || a.written != b.written || a.written > capacity || fast != slow)
        std::abort();
    const auto whole = zav::huffman::DecodeToVector(stream, 65536);
    if (whole.bytes.size() > 65536)
        std::abort();
    return 0;
}
