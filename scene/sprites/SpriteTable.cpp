/*
 * Holds the scene's pictures and the operations that touch many of them at once. Create sizes the
 * entries and the warning flags together, and the bulk methods then work on either the full list
 * or the part after the background slot.
 */
#include "scene/sprites/SpriteTable.h"

#include <algorithm>

namespace zav::scene {

void SpriteTable::Create(int count)
{
    // Clearing first makes the resize build fresh entries; resizing alone would keep old pictures.
    m_entries.clear();
    m_entries.resize(static_cast<size_t>(std::clamp(count, 0, kMaxSpriteEntries)));
    m_orderWarned.assign(m_entries.size(), false);
}

std::span<Picture> SpriteTable::Sprites()
{
    // Taking subspan(1) of an empty span is undefined, so a missing table is handled apart.
    return m_entries.empty() ? std::span<Picture>{} : std::span<Picture>(m_entries).subspan(1);
}

std::span<const Picture> SpriteTable::Sprites() const
{
    return m_entries.empty() ? std::span<const Picture>{} : std::span<const Picture>(m_entries).subspan(1);
}

bool SpriteTable::AnyShownAnimated(AnimatedQuery query) const
{
    return std::ranges::any_of(m_entries, [query](const Picture& p) {
        if (!p.Shown())
            return false;
        switch (query) {
        case AnimatedQuery::Any:
            return p.Animated();
        case AnimatedQuery::StripRawFirst:
            return p.format == PictureFormat::StripRawFirst;
        case AnimatedQuery::PartSet:
            return p.format == PictureFormat::PartSet;
        case AnimatedQuery::Strip:
            return p.format == PictureFormat::Strip;
        }
        return false;
    });
}

void SpriteTable::HideAll()
{
    for (Picture& p : m_entries)
        p.name.clear();
}

void SpriteTable::ResetSpriteSettings()
{
    // Sprites() leaves entry 0 out, so the background keeps its settings.
    for (Picture& p : Sprites()) {
        p.drawMode = 0;
        p.kind = kKindNormal;
        p.anchor = Anchor::Left;
    }
}

} // namespace zav::scene
