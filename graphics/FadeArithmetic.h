// The arithmetic of the screens' fades, in place of the multiplication
// table (256 x 256) and the 16 MiB blend table (256 x 256 x 256) they were
// once looked up in; the results are the tables' bytes exactly:
//   MulTable[a][v]      = floor(v * (a + 1) / 256)
//   BlendTable[a][s][d] = min(255, MulTable[a][s] + MulTable[255 - a][d])
// The blend's sum never passes 255 (at most 255 * 257 / 256 before the two
// floors), so no clamp is needed.
#pragma once

#include <cstdint>

namespace zav {

constexpr uint8_t FadeMul(int a, int v)
{
    return static_cast<uint8_t>((v * (a + 1)) >> 8);
}

constexpr uint8_t FadeBlend(int a, int s, int d)
{
    return static_cast<uint8_t>(((s * (a + 1)) >> 8) + ((d * (256 - a)) >> 8));
}

} // namespace zav
