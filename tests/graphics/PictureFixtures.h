// Hand-built picture files for the decoder tests: a header and raw payload
// bytes laid out exactly as given, so tests can feed exact token streams and
// damaged fields.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zav::fixtures {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 54-byte header of `kind` and size, pixels at `pixelOffset`.
inline std::vector<uint8_t> Header(uint16_t kind, int32_t width, int32_t height, uint32_t pixelOffset = 54)
{
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, pixelOffset);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, kind);
    return b;
}

inline void Append(std::vector<uint8_t>& b, std::initializer_list<int> bytes)
{
    for (int v : bytes)
        b.push_back(static_cast<uint8_t>(v));
}

// A kind-32 file of width x height with the given stream.
inline std::vector<uint8_t> AlphaFile(int32_t width, int32_t height, std::initializer_list<int> stream)
{
    auto b = Header(32, width, height);
    Append(b, stream);
    return b;
}

// Entry i of the test colour table (0x00RRGGBB); entry 0 is not black, so
// pixels coloured by it are told apart from zeroed ones.
inline uint32_t RampColour(int i)
{
    return static_cast<uint32_t>((i + 17) & 0xFF) | (static_cast<uint32_t>((2 * i + 33) & 0xFF) << 8) |
           (static_cast<uint32_t>((3 * i + 65) & 0xFF) << 16);
}

inline std::vector<uint8_t> RampTable()
{
    std::vector<uint8_t> t(1024);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            t[4 * i + c] = static_cast<uint8_t>(RampColour(i) >> (8 * c));
    return t;
}

} // namespace zav::fixtures
