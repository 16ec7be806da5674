/*
 * Builds three constant tables, each on the first call of its function, and hands out references
 * to the same static object from then on. The contents come from formulas, literal digits and a
 * fixed seed, so they are the same in every run.
 */
#include "graphics/transitions/TransitionTables.h"

#include <cmath>
#include <numbers>

namespace zav {

const std::array<int32_t, 65>& SineTable()
{
    static const std::array<int32_t, 65> table = [] {
        std::array<int32_t, 65> t{};
        // Rounded to the nearest integer: k = 8 gives 32 + 22.63, stored as 55.
        for (int k = 0; k < 64; ++k)
            t[k] = static_cast<int32_t>(std::lround(32.0 + 32.0 * std::sin(2.0 * std::numbers::pi * k / 64.0)));
        t[64] = 32;
        return t;
    }();
    return table;
}

const std::array<std::array<uint8_t, 16>, 16>& DitherTable()
{
    // One string of sixteen 0/1 digits per level.
    static constexpr const char* kLevels[16] = {
        "1111111111111111", "1111011111111111", "1111011111111101", "1111010111111101",
        "1111010111110101", "1111010110110101", "1110010110110101", "1010011110100101",
        "1010010100100101", "1000010100100101", "0000010100100101", "0000010100000101",
        "0000010100000001", "0000010000000001", "0000010000000000", "0000000000000000",
    };
    static const std::array<std::array<uint8_t, 16>, 16> table = [] {
        std::array<std::array<uint8_t, 16>, 16> t{};
        for (int level = 0; level < 16; ++level)
            for (int i = 0; i < 16; ++i)
                t[level][i] = kLevels[level][i] == '1' ? 255 : 0;
        return t;
    }();
    return table;
}

const BubbleTable& Bubbles()
{
    static const BubbleTable table = [] {
        BubbleTable t{};
        // The end positions scatter by a fixed linear congruential sequence
        // after the three the table starts with.
        constexpr int32_t kFirstEnds[3][2] = {{391, 21}, {742, 381}, {34, 117}};
        uint32_t seed = 0x2545F491u;
        for (int i = 0; i < BubbleTable::kCount; ++i) {
            t.startX[i] = 12 + 25 * (i % 32);
            // The columns end at x = 787. Multiplying before dividing keeps the rows close to
            // 18.75 apart: y = 9, 27, 46 ... 590.
            t.startY[i] = 9 + (600 * (i / 32)) / 32;
            if (i < 3) {
                t.endX[i] = kFirstEnds[i][0];
                t.endY[i] = kFirstEnds[i][1];
                continue;
            }
            // The arithmetic wraps modulo 2^32, where the low bits repeat after short periods, so
            // the shift drops eight of them. The order matters: x takes one number, y the next.
            seed = seed * 1664525u + 1013904223u;
            t.endX[i] = static_cast<int32_t>((seed >> 8) % 800);
            seed = seed * 1664525u + 1013904223u;
            t.endY[i] = static_cast<int32_t>((seed >> 8) % 600);
        }
        return t;
    }();
    return table;
}

} // namespace zav
