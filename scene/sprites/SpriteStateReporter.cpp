/*
 * Reports the sprite table as JSON and answers single condition keys from the same table.
 * WriteState walks each entry, hidden ones included, while ConditionValue looks up one value; both
 * share FillText, so the colour reads the same in either. Names are converted from CP932 to UTF-8
 * on the way out.
 */
#include "scene/sprites/SpriteStateReporter.h"

#include "base/Cp932.h"

#include <charconv>
#include <cstdio>

namespace zav::scene {

namespace {

std::string FillText(uint32_t rgb)
{
    // Eight bytes hold "#", six digits and the terminator; the mask keeps the number to six
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

} // namespace

void SpriteStateReporter::WriteState(JsonWriter& json) const
{
    json.Key("sprites").BeginArray();
    for (int i = 0; i < m_sprites.Count(); ++i) {
        const Picture& p = m_sprites.At(i);
        json.BeginObject()
            .Member("index", i)
            .Member("name", cp932::ToUtf8(p.name))
            .Member("x", int{p.x})
            .Member("y", int{p.y})
            .Member("cell", p.cell)
            .Member("kind", int{p.kind})
            .Member("shown", p.Shown())
            .EndObject();
    }
    json.EndArray();
    json.Member("fill", FillText(m_sprites.FillColour()));
}

std::optional<std::string> SpriteStateReporter::ConditionValue(std::string_view key) const
{
    if (key == "fill")
        return FillText(m_sprites.FillColour());
    constexpr std::string_view kSpritePrefix = "sprite:";
    if (!key.starts_with(kSpritePrefix))
        return std::nullopt;
    const std::string_view number = key.substr(kSpritePrefix.size());
    int index = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The whole rest must be a valid index: "sprite:", "sprite:2x" and an index outside the table
    // give an empty string, whereas an unknown key gives no value.
    if (error != std::errc{} || end != number.data() + number.size() || !m_sprites.Has(index))
        return std::string();
    return cp932::ToUtf8(m_sprites.At(index).name);
}

} // namespace zav::scene
