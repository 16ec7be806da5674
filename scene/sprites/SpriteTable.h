// The sprite table: the pictures of the scene, addressed by the script by
// index. Entry 0 is the background slot (`bgon`, `cgon`, `bg`), entries 1 on
// are sprites (`chon`, `ch`); index -1 (`ALL`) means every sprite from 1 on.
// The table is made by `spr` and lives until the next `spr`; before the
// first one it has no entries and every index is out of range.
//
// Beside the table live the two scene values the sprite commands set: the
// fill colour shown when the background slot is hidden, and the colour
// filter applied to sprites as they load.
#pragma once

#include "scene/pictures/Picture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zav::scene {

inline constexpr int kAllSprites = -1;
// Most entries `spr` makes; a larger count is refused with a message.
inline constexpr int kMaxSpriteEntries = 256;

// Which animated formats an animation query asks about.
enum class AnimatedQuery { Any, StripRawFirst, PartSet, Strip };

class SpriteTable {
public:
    // Replaces the table with `count` entries, the background slot included;
    // every entry starts empty and hidden. The fill colour and the colour
    // filter stay.
    void Create(int count);

    bool Exists() const { return !m_entries.empty(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }

    // The caller checks Has(index) first.
    Picture& At(int index) { return m_entries[static_cast<size_t>(index)]; }
    const Picture& At(int index) const { return m_entries[static_cast<size_t>(index)]; }
    std::span<Picture> Entries() { return m_entries; }
    std::span<const Picture> Entries() const { return m_entries; }
    // The sprites from 1 on (what `ALL` addresses); empty without a table.
    std::span<Picture> Sprites();
    std::span<const Picture> Sprites() const;

    // 0xRRGGBB; 0 at start and after every `bgon`.
    uint32_t FillColour() const { return m_fillColour; }
    void SetFillColour(uint32_t rgb) { m_fillColour = rgb & 0xFFFFFF; }
    // 0 = none, else the filter number (`mono` n sets n + 1).
    int ColourFilterMode() const { return m_filterMode; }
    void SetColourFilterMode(int mode) { m_filterMode = mode; }

    // Whether a shown sprite (the background slot included) is animated in
    // one of the formats asked for.
    bool AnyShownAnimated(AnimatedQuery query = AnimatedQuery::Any) const;

    // The scene reset: every entry hidden, buffers kept.
    void HideAll();
    // The return to the title: every sprite (not the background slot) back
    // to drawing mode 0, a normal sprite, anchored left.
    void ResetSpriteSettings();

    // Whether the composer has already warned that sprite `index` is a
    // normal sprite after a system one (once per sprite and table).
    bool OrderWarned(int index) const { return Has(index) && m_orderWarned[static_cast<size_t>(index)]; }
    void SetOrderWarned(int index) { m_orderWarned.at(static_cast<size_t>(index)) = true; }

private:
    std::vector<Picture> m_entries;
    std::vector<bool> m_orderWarned;
    uint32_t m_fillColour = 0;
    int m_filterMode = 0;
};

} // namespace zav::scene
