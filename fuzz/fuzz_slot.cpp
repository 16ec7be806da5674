// Fuzz target: slot files. Parsing never reads outside the file; what it
// accepts encodes and parses again to the same bytes.
#include "persistence/SlotFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::persistence;
    const std::optional<SlotImage> image = DecodeSlot({data, size});
    if (!image)
        return 0;
    const std::vector<uint8_t> bytes = EncodeSlot(*image);
    const std::optional<SlotImage> again = DecodeSlot(bytes);
    if (!again || EncodeSlot(*again) != bytes)
        std::abort();
    return 0;
}
