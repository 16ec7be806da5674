// Full-screen pictures of random pixels for the pixel benchmarks.
#pragma once

#include "graphics/Buffer.h"

#include <cstdlib>
#include <random>

namespace zav::bench {

// A 1280x720 buffer of random pixels (random alpha too), the same for a seed.
inline CBuffer RandomScreen(uint32_t seed)
{
    CBuffer b;
    if (b.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk)
        std::abort();
    std::mt19937 rng(seed);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            b.Set(x, y, rng());
    return b;
}

} // namespace zav::bench
