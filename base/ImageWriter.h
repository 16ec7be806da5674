// Builds a persistent file's image: little-endian 32-bit words, padded
// strings (zero-terminated, zero-filled to a word boundary) and fixed name
// fields. The image grows as needed, so no amount of data overruns it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zav {

class ImageWriter {
public:
    void Word(uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<uint8_t>(v >> shift));
    }
    void Int(int32_t v) { Word(static_cast<uint32_t>(v)); }
    void Byte(uint8_t v) { m_bytes.push_back(v); }
    void Real(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Word(bits);
    }
    // The text, its zero and zero bytes up to the next word boundary:
    // ceil((n+1)/4) words.
    void PaddedString(std::string_view text)
    {
        Bytes(text);
        Zeros(4 - text.size() % 4);
    }
    // A field of `size` bytes holding the text cut to size-1 bytes on a
    // character boundary, always zero-terminated.
    void NameField(std::string_view text, size_t size);
    void Bytes(std::string_view bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }

    size_t Size() const { return m_bytes.size(); }
    std::vector<uint8_t>& Image() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// The word holding a tag's two or three ASCII letters, the rest zero.
constexpr uint32_t TagWord(std::string_view tag)
{
    uint32_t v = 0;
    for (size_t i = 0; i < tag.size() && i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(tag[i])) << (8 * i);
    return v;
}

} // namespace zav
