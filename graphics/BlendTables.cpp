/*
 * Fills the lookup tables in their constructors, so lookups need no further set-up. The blend
 * table is derived from the multiply table, which therefore has to be filled first.
 */
#include "graphics/BlendTables.h"

#include <algorithm>

namespace zav {

// The initialisers of m_mul and m_blend read m_block, so it must stay declared before them.
BlendTables::BlendTables()
    : m_block(new uint8_t[256 * 256 + 256 * 256 * 256]), m_mul(m_block.get()), m_blend(m_block.get() + 256 * 256)
{
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v)
            m_mul[(a << 8) | v] = static_cast<uint8_t>(v * (a + 1) / 256);
    for (int a = 0; a < 256; ++a) {
        const uint8_t* ms = m_mul + (a << 8);
        const uint8_t* md = m_mul + ((255 - a) << 8);
        uint8_t* row = m_blend + (static_cast<size_t>(a) << 16);
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d)
                row[(s << 8) | d] = static_cast<uint8_t>(std::min(255, ms[s] + md[d]));
    }
}

FadeTable::FadeTable() : m_table(new uint8_t[256 * 256])
{
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; ++j)
            m_table[(i << 8) | j] = static_cast<uint8_t>(i * j / 255);
}

} // namespace zav
