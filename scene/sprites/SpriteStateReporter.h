// The sprites' part of the runner's state: every entry of the sprite table
// (the background slot as index 0) and the fill colour.
#pragma once

#include "base/StateReport.h"
#include "scene/sprites/SpriteTable.h"

namespace zav::scene {

class SpriteStateReporter : public IStateReporter {
public:
    explicit SpriteStateReporter(const SpriteTable& sprites) : m_sprites(sprites) {}
    // "sprites": [{"index", "name", "x", "y", "cell", "kind", "shown"}, ...],
    // "fill": "#RRGGBB".
    void WriteState(JsonWriter& json) const override;
    // "fill", and "sprite:N" (the name of sprite N, empty when hidden).
    std::optional<std::string> ConditionValue(std::string_view key) const override;

private:
    const SpriteTable& m_sprites;
};

} // namespace zav::scene
