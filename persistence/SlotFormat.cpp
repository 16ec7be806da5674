#include "persistence/SlotFormat.h"

namespace zav::persistence {

std::vector<uint8_t> EncodeSlot(const SlotImage& image)
{
    ImageWriter out;
    WriteHeader(out, image.header);
    script::WriteStack(out, image.stack);
    script::WriteVariables(out, image.variables);
    script::WriteConstants(out, image.constants);
    scene::WriteChoices(out, image.choices);
    scene::WriteWindows(out, image.windows);
    scene::WriteSprites(out, image.sprites);
    scene::WriteEffects(out, image.effects);
    scene::WriteButtons(out, image.buttons);
    scene::WriteGauges(out, image.gauges);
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
    const bool whole = ReadHeader(in, image.header) && script::ReadStack(in, image.stack) &&
                       script::ReadVariables(in, image.variables) && script::ReadConstants(in, image.constants) &&
                       scene::ReadChoices(in, image.choices) && scene::ReadWindows(in, image.windows) &&
                       scene::ReadSprites(in, image.sprites) && scene::ReadEffects(in, image.effects) &&
                       scene::ReadButtons(in, image.buttons) && scene::ReadGauges(in, image.gauges) && in.Ok();
    if (!whole)
        return std::nullopt;
    return image;
}

} // namespace zav::persistence
