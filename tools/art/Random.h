// The painters' own random numbers: a fixed generator with a fixed seed, so
// that every run draws the same stars, waves and grass.
#pragma once

#include <cstdint>

namespace zav::art {

class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}

    // splitmix64: small, fast and the same on every platform.
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint64_t m_state;
};

} // namespace zav::art
