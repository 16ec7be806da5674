// Bounds-checked little-endian reader over a byte span. Every parser of game
// data reads through it: a read past the end yields zeros and sets a sticky
// failure flag instead of touching memory outside the span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace zav {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> data) : m_data(data) {}
    ByteReader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data), size) {}

    size_t Size() const { return m_data.size(); }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_pos <= m_data.size() ? m_data.size() - m_pos : 0; }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return Remaining() == 0; }

    // Moves to an absolute offset; an offset past the end fails.
    bool Seek(size_t pos)
    {
        if (pos > m_data.size())
            return Fail();
        m_pos = pos;
        return true;
    }

    bool Skip(size_t count)
    {
        if (count > Remaining())
            return Fail();
        m_pos += count;
        return true;
    }

    // True when `count` more bytes can be read; does not fail the reader.
    bool Has(size_t count) const { return m_ok && count <= Remaining(); }

    uint8_t U8()
    {
        uint8_t v = 0;
        Read(&v, 1);
        return v;
    }
    uint16_t U16()
    {
        uint8_t b[2] = {};
        Read(b, 2);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    uint32_t U32()
    {
        uint8_t b[4] = {};
        Read(b, 4);
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
               (static_cast<uint32_t>(b[3]) << 24);
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint64_t U64()
    {
        const uint64_t lo = U32();
        return lo | (static_cast<uint64_t>(U32()) << 32);
    }

    // Copies `count` bytes; on failure the destination is zero-filled.
    bool Read(void* out, size_t count)
    {
        if (!Has(count)) {
            std::memset(out, 0, count);
            return Fail();
        }
        std::memcpy(out, m_data.data() + m_pos, count);
        m_pos += count;
        return true;
    }

    // A view of the next `count` bytes; empty (and failed) when they are not there.
    std::span<const uint8_t> Bytes(size_t count)
    {
        if (!Has(count)) {
            Fail();
            return {};
        }
        auto view = m_data.subspan(m_pos, count);
        m_pos += count;
        return view;
    }

    std::span<const uint8_t> Rest() const { return m_data.subspan(std::min(m_pos, m_data.size())); }

private:
    bool Fail()
    {
        m_ok = false;
        return false;
    }

    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace zav
