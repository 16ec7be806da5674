/*
 * Packs and unpacks pictures as two-byte tokens, with literal runs carrying their data behind the
 * token. The byte-run decoder feeds each token to a writer that tracks the position inside the
 * pixel, while the index-run decoder works on whole pixels and looks colours up in a table. Both
 * decoders check the stream length before each read and cut output at the end of the image. The
 * byte-run encoder picks, for each position, a token that yields the right alpha on the byte that
 * completes a pixel.
 */
#include "graphics/RunLength.h"

#include <algorithm>
#include <cstring>

namespace zav {

namespace {

// Writes colour bytes one at a time, completing pixels with an alpha byte.
class PixelWriter {
public:
    // A trailing group of fewer than four bytes is not counted, so the writer never starts a pixel
    // it cannot finish.
    explicit PixelWriter(std::span<uint8_t> pixels)
        : m_out(pixels.data()), m_remaining(pixels.size() / 4 * 3)
    {
    }

    size_t Remaining() const { return m_remaining; }

    // The alpha is stored only when the third colour byte arrives; for the first two it is
    // ignored. The caller must make sure Remaining() is above 0, since nothing is checked here.
    void Put(uint8_t value, uint8_t alpha)
    {
        m_out[m_phase] = value;
        if (++m_phase == 3) {
            m_out[3] = alpha;
            m_out += 4;
            m_phase = 0;
        }
        --m_remaining;
    }

    // Finishes the current pixel, clears whole pixels in one go, then starts the last partial one.
    // With one byte of a pixel already written, Zeros(8) puts two bytes to complete it and clears
    // two whole pixels (8 bytes of memory for 6 colour bytes).
    void Zeros(size_t n)
    {
        n = std::min(n, m_remaining);
        while (n > 0 && m_phase != 0) {
            Put(0, 0);
            --n;
        }
        const size_t whole = n / 3;
        std::memset(m_out, 0, whole * 4);
        m_out += whole * 4;
        m_remaining -= whole * 3;
        for (n -= whole * 3; n > 0; --n)
            Put(0, 0);
    }

    void Literal(const uint8_t* bytes, size_t n)
    {
        // Cutting the run here protects the pixel buffer; the caller still skips the full run in
        // the stream.
        n = std::min(n, m_remaining);
        while (n > 0 && m_phase != 0) {
            Put(*bytes++, 255);
            --n;
        }
        for (; n >= 3; n -= 3, bytes += 3, m_out += 4) {
            m_out[0] = bytes[0];
            m_out[1] = bytes[1];
            m_out[2] = bytes[2];
            m_out[3] = 255;
            m_remaining -= 3;
        }
        for (; n > 0; --n)
            Put(*bytes++, 255);
    }

private:
    uint8_t* m_out;
    size_t m_remaining; // colour bytes still to produce
    int m_phase = 0;
};

inline void PutEntry(uint8_t* out, const uint8_t* table, uint8_t index, uint8_t alpha)
{
    const uint8_t* entry = table + 4 * size_t{index};
    out[0] = entry[0];
    out[1] = entry[1];
    out[2] = entry[2];
    out[3] = alpha;
}

} // namespace

bool DecodeByteRuns(std::span<const uint8_t> stream, std::span<uint8_t> pixels)
{
    PixelWriter out(pixels);
    size_t pos = 0;
    const size_t size = stream.size();
    while (out.Remaining() > 0) {
        // pos never exceeds size, so the subtraction cannot wrap. Even a token with count 0 moves
        // pos on by two, so the loop ends on any input.
        if (size - pos < 2)
            return false;
        const uint8_t a = stream[pos];
        const uint8_t b = stream[pos + 1];
        pos += 2;
        if (a == 0) {
            out.Zeros(b);
        } else if (a == 255) {
            // The whole run must be present, even if the image needs only part of it; otherwise
            // none of it is written.
            if (size - pos < b)
                return false;
            out.Literal(stream.data() + pos, b);
            pos += b;
        } else {
            out.Put(b, a);
        }
    }
    return true;
}

bool DecodeIndexRuns(std::span<const uint8_t> stream, std::span<const uint8_t> colourTable,
                     std::span<uint8_t> pixels)
{
    // An index reaches 255, so an entry's last byte can be at offset 1023. Checking once here lets
    // PutEntry read without a test for every pixel.
    if (colourTable.size() < 1024)
        return false;
    const uint8_t* table = colourTable.data();
    uint8_t* out = pixels.data();
    size_t remaining = pixels.size() / 4;
    size_t pos = 0;
    const size_t size = stream.size();
    while (remaining > 0) {
        if (size - pos < 2)
            return false;
        const uint8_t a = stream[pos];
        const uint8_t b = stream[pos + 1];
        pos += 2;
        if (a == 0) {
            const size_t n = std::min<size_t>(b, remaining);
            for (size_t i = 0; i < n; ++i, out += 4)
                PutEntry(out, table, 0, 0);
            remaining -= n;
        } else if (a == 255) {
            if (size - pos < b)
                return false;
            const size_t n = std::min<size_t>(b, remaining);
            for (size_t i = 0; i < n; ++i, out += 4)
                PutEntry(out, table, stream[pos + i], 255);
            // Moves past all b indices, including those cut off by the end of the image.
            pos += b;
            remaining -= n;
        } else {
            PutEntry(out, table, b, a);
            out += 4;
            --remaining;
        }
    }
    return true;
}

namespace {

// Run lengths are stored in a single byte.
constexpr size_t kMaxRun = 255;
// A literal run is broken off for a zero run at least this long.
constexpr size_t kWorthwhileZeroRun = 6;

// Walks the picture as a sequence of colour bytes, three to a pixel, where byte i belongs to pixel
// i / 3. Pixels 0xFF102030 and 0x80000005 encode as 255, 5, 0x30, 0x20, 0x10, 0x05, 0x00, then
// 0x80, 0x00: the literal run crosses into the second pixel and stops before its red byte, which
// needs alpha 0x80. An encoder serves for one Encode call, because the result is moved out.
class ByteRunEncoder {
public:
    explicit ByteRunEncoder(std::span<const uint32_t> pixels) : m_pixels(pixels), m_total(pixels.size() * 3) {}

    std::vector<uint8_t> Encode()
    {
        size_t i = 0;
        while (i < m_total) {
            const size_t zeros = ZeroRun(i);
            // One or two zeros are cheaper inside a literal run, so a short zero run is used only
            // where a literal would give the wrong alpha.
            if (zeros >= 3 || (zeros >= 1 && !AllowsLiteral(i))) {
                Token(0, static_cast<uint8_t>(zeros));
                i += zeros;
            } else if (AllowsLiteral(i)) {
                // Six zeros cost six bytes as literals, but two as a zero token plus two to open
                // the next literal run, so breaking off pays.
                size_t j = i + 1;
                while (j < m_total && j - i < kMaxRun && AllowsLiteral(j) &&
                       ZeroRun(j, kWorthwhileZeroRun) < kWorthwhileZeroRun)
                    ++j;
                Token(255, static_cast<uint8_t>(j - i));
                for (size_t k = i; k < j; ++k)
                    m_out.push_back(Byte(k));
                i = j;
            } else {
                // The red byte of a partly transparent pixel.
                Token(static_cast<uint8_t>(Alpha(i)), Byte(i));
                ++i;
            }
        }
        return std::move(m_out);
    }

private:
    uint32_t Pixel(size_t i) const
    {
        // Clearing the colour of a transparent pixel lets all three of its bytes join a zero run.
        const uint32_t p = m_pixels[i / 3];
        return (p >> 24) == 0 ? 0 : p;
    }
    uint8_t Byte(size_t i) const { return static_cast<uint8_t>(Pixel(i) >> (8 * (i % 3))); }
    uint32_t Alpha(size_t i) const { return Pixel(i) >> 24; }
    bool Completes(size_t i) const { return i % 3 == 2; }

    // Which tokens may produce byte i: a completing byte needs the token of its
    // pixel's alpha; the others only need a zero value for a zero run.
    bool AllowsZero(size_t i) const { return Byte(i) == 0 && (!Completes(i) || Alpha(i) == 0); }
    bool AllowsLiteral(size_t i) const { return !Completes(i) || Alpha(i) == 255; }

    size_t ZeroRun(size_t i, size_t limit = kMaxRun) const
    {
        // The limit lets the literal scan stop counting once the run is long enough to matter.
        size_t n = 0;
        while (i + n < m_total && n < limit && AllowsZero(i + n))
            ++n;
        return n;
    }

    void Token(uint8_t a, uint8_t b)
    {
        m_out.push_back(a);
        m_out.push_back(b);
    }

    std::span<const uint32_t> m_pixels;
    size_t m_total;
    std::vector<uint8_t> m_out;
};

} // namespace

std::vector<uint8_t> EncodeByteRuns(std::span<const uint32_t> pixels)
{
    return ByteRunEncoder(pixels).Encode();
}

// Groups neighbours of equal alpha when that alpha is 0 or 255, and writes other pixels singly.
// Indices 7, 8, 9, 9, 4 with alphas 255, 255, 0, 0, 128 give 255, 2, 7, 8, then 0, 2, then 128, 4;
// the indices of transparent pixels are dropped.
std::vector<uint8_t> EncodeIndexRuns(std::span<const uint8_t> indices, std::span<const uint8_t> alphas)
{
    std::vector<uint8_t> out;
    const size_t total = std::min(indices.size(), alphas.size());
    size_t i = 0;
    while (i < total) {
        size_t j = i + 1;
        if (alphas[i] == 0 || alphas[i] == 255) {
            while (j < total && j - i < kMaxRun && alphas[j] == alphas[i])
                ++j;
            out.push_back(alphas[i]);
            out.push_back(static_cast<uint8_t>(j - i));
            if (alphas[i] == 255)
                out.insert(out.end(), indices.begin() + static_cast<ptrdiff_t>(i),
                           indices.begin() + static_cast<ptrdiff_t>(j));
        } else {
            out.push_back(alphas[i]);
            out.push_back(indices[i]);
        }
        i = j;
    }
    return out;
}

} // namespace zav
