/*
 * Turns a slot image into the bytes of a slot file and back by running the section writers or
 * readers one after another. Both directions must name the sections in the same order, since a
 * reader starts where the one before it stopped. Decoding hands out an image only when the whole
 * chain succeeds.
 */
#include "persistence/SlotFormat.h"

#include "persistence/SlotSections.h"

namespace zav::persistence {

bool ReadTag(ImageReader& in, std::string_view tag)
{
    // The length test makes a match count only when four bytes are really left.
    if (in.PeekWord() != TagWord(tag) || !in.Has(4))
        return false;
    in.Word();
    return true;
}

std::vector<uint8_t> EncodeSlot(const SlotImage& image)
{
    ImageWriter out;
    WriteHeader(out, image.header);
    WriteStack(out, image.stack);
    out.Word(TagWord("VAR"));
    WriteVariables(out, image.variables);
    out.Word(TagWord("DEF"));
    WriteVariables(out, image.constants);
    WriteChoices(out, image.choices);
    WriteWindows(out, image.windows);
    WriteSprites(out, image.sprites);
    WriteEffects(out, image.effects);
    WriteButtons(out, image.buttons);
    WriteGauges(out, image.gauges);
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
    // The chain stops at the first failure. ReadVariables leaves its end tag unread, so the
    // ReadTag after it can take "DEF".
    const bool whole = ReadHeader(in, image.header) && ReadStack(in, image.stack) && ReadTag(in, "VAR") &&
                       ReadVariables(in, TagWord("DEF"), image.variables) && ReadTag(in, "DEF") &&
                       ReadVariables(in, TagWord("SEL"), image.constants) && ReadChoices(in, image.choices) &&
                       ReadWindows(in, image.windows) && ReadSprites(in, image.sprites) &&
                       ReadEffects(in, image.effects) && ReadButtons(in, image.buttons) &&
                       ReadGauges(in, image.gauges) && in.Ok();
    // The variable list always starts with `reg`.
    if (!whole || image.variables.empty() || image.variables.front().name != "reg")
        return std::nullopt;
    return image;
}

} // namespace zav::persistence
