/*
 * Turns a slot image into bytes and back by running the same table of sections in order both ways.
 */
#include "persistence/SlotFormat.h"

#include "persistence/SlotSections.h"

namespace zav::persistence {

std::vector<uint8_t> EncodeSlot(const SlotImage& image)
{
    ImageWriter out;
    for (const SlotSection& section : SlotSections())
        section.write(out, image);
    return std::move(out.Image());
}

bool MarksSave(std::span<const uint8_t> bytes)
{
    ImageReader in(bytes);
    return in.Has(4) && in.Word() == 1;
}

std::optional<SlotImage> DecodeSlot(std::span<const uint8_t> bytes)
{
    ImageReader in(bytes);
    SlotImage image;
    for (const SlotSection& section : SlotSections()) {
        // The first failure ends the parse, since each section starts where the one before it
        // stopped.
        if (!section.read(in, image))
            return std::nullopt;
    }
    if (!in.Ok())
        return std::nullopt;
    return image;
}

} // namespace zav::persistence
