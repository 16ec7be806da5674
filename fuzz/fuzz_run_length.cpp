// The two run-length decoders on arbitrary streams; the first two bytes give
// the pixel count, so images shorter and longer than the stream are reached.
#include "graphics/RunLength.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t pixels = (data[0] | (data[1] << 8)) % 4096;
    const std::span<const uint8_t> stream(data + 2, size - 2);
    std::vector<uint8_t> out(pixels * 4);
    (void)zav::DecodeByteRuns(stream, out);
    std::vector<uint8_t> table(1024);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i * 7);
    (void)zav::DecodeIndexRuns(stream, table, out);
    return 0;
}
