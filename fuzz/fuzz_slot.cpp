// Fuzz target: slot files. Checking the seal and parsing never read outside
// the file; what parsing accepts encodes and parses again to the same
// bytes, and once sealed checks as intact.
#include "persistence/SlotFormat.h"
#include "persistence/SlotSeal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::persistence;
    const GameIdentity game;
    (void)CheckSlotSeal({data, size}, game);
    const std::optional<SlotImage> image = DecodeSlot({data, size});
    if (!image)
        return 0;
    std::vector<uint8_t> bytes = EncodeSlot(*image);
    const std::optional<SlotImage> again = DecodeSlot(bytes);
    if (!again || EncodeSlot(*again) != bytes)
        std::abort();
    SealSlot(bytes, game);
    if (CheckSlotSeal(bytes, game) != SlotSeal::Intact || !DecodeSlot(bytes))
        std::abort();
    return 0;
}
