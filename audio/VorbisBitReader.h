// Bounds-checked reader of the bit fields of a Vorbis header packet. Vorbis
// packs its fields least significant bit first; a read past the end of the
// packet yields zeros and sets a sticky failure flag, as ByteReader does for
// bytes, so a parser can read a whole structure and test Ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zav::audio {

class VorbisBitReader {
public:
    explicit VorbisBitReader(std::span<const uint8_t> packet) : m_packet(packet) {}

    bool Ok() const { return m_ok; }
    uint64_t RemainingBits() const { return m_packet.size() * uint64_t{8} - m_bit; }

    // The next `count` bits (0 to 32) as an unsigned value.
    uint32_t Bits(int count)
    {
        if (count <= 0)
            return 0;
        if (!Has(static_cast<uint64_t>(count))) {
            m_ok = false;
            m_bit = m_packet.size() * uint64_t{8};
            return 0;
        }
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++m_bit)
            value |= static_cast<uint32_t>((m_packet[m_bit >> 3] >> (m_bit & 7)) & 1u) << i;
        return value;
    }

    bool Flag() { return Bits(1) != 0; }

    // Passes over `count` bits without reading them.
    bool Skip(uint64_t count)
    {
        if (!Has(count)) {
            m_ok = false;
            m_bit = m_packet.size() * uint64_t{8};
            return false;
        }
        m_bit += count;
        return true;
    }

    // True when `count` more bits are there; does not fail the reader.
    bool Has(uint64_t count) const { return m_ok && count <= RemainingBits(); }

private:
    std::span<const uint8_t> m_packet;
    uint64_t m_bit = 0;
    bool m_ok = true;
};

} // namespace zav::audio
