// Byte tables for the pixel routines and screens, built once at start-up.
#pragma once

#include <cstdint>
#include <memory>

namespace zav {

// MulTable[a][v] = floor(v * (a + 1) / 256);
// BlendTable[a][s][d] = min(255, MulTable[a][s] + MulTable[255 - a][d]).
// BlendTable follows MulTable in one block, as the screens expect.
class BlendTables {
public:
    BlendTables();

    uint8_t Mul(int a, int v) const { return m_mul[(a << 8) | v]; }
    uint8_t Blend(int a, int s, int d) const { return m_blend[(static_cast<size_t>(a) << 16) | (s << 8) | d]; }
    const uint8_t* MulTable() const { return m_mul; }
    const uint8_t* BlendTable() const { return m_blend; }

private:
    std::unique_ptr<uint8_t[]> m_block;
    uint8_t* m_mul;
    uint8_t* m_blend;
};

// FadeTable[i][j] = floor(i * j / 255).
class FadeTable {
public:
    FadeTable();
    uint8_t At(int i, int j) const { return m_table[(i << 8) | j]; }
    const uint8_t* Data() const { return m_table.get(); }

private:
    std::unique_ptr<uint8_t[]> m_table;
};

} // namespace zav
