/*
 * Parses a RIFF WAVE byte source into a layout, then plays its PCM data as interleaved signed
 * 16-bit frames. OpenWav first runs ReadWavLayout, which walks the chunks until it has a format
 * and then the sample data, and hands the bytes and that layout to a WavSource. The source works
 * from the layout's numbers without checking them again. Its one playing state is a frame position
 * that Read advances and Seek sets; it must stay within 0 to dataFrames, or the count of frames
 * left would wrap.
 */
#include "audio/WavReader.h"

#include "base/ByteReader.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zav::audio {

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;
// A file with more chunks than this before its data is not a sound file.
constexpr int kMaxChunks = 1024;

struct ChunkHeader {
    std::array<char, 4> id{};
    uint32_t size = 0;
};

std::optional<ChunkHeader> ReadChunkHeader(const SoundBytes& bytes, uint64_t offset)
{
    std::array<uint8_t, 8> raw{};
    if (bytes.ReadAt(offset, raw.data(), raw.size()) != static_cast<int64_t>(raw.size()))
        return std::nullopt;
    ByteReader reader(raw.data(), raw.size());
    ChunkHeader header;
    for (char& c : header.id)
        c = static_cast<char>(reader.U8());
    header.size = reader.U32();
    return header;
}

// Compares four characters, so `name` must have at least four; hence the trailing space in "fmt ".
bool Is(const std::array<char, 4>& id, const char* name)
{
    return std::equal(id.begin(), id.end(), name);
}

class WavSource final : public ISoundSource {
public:
    WavSource(SoundBytes bytes, const WavLayout& layout) : m_bytes(std::move(bytes)), m_layout(layout) {}

    SourceFormat Format() const override { return m_layout.format; }

    // `dst` must have room for frameCount * channels samples. Near the end fewer frames come back,
    // and 0 once none are left.
    size_t Read(int16_t* dst, size_t frameCount) override
    {
        const size_t channels = static_cast<size_t>(m_layout.format.channels);
        const size_t frameBytes = channels * static_cast<size_t>(m_layout.bitsPerSample / 8);
        const uint64_t left = m_layout.dataFrames - m_frame;
        const size_t frames = static_cast<size_t>(std::min<uint64_t>(frameCount, left));
        if (frames == 0)
            return 0;
        m_raw.resize(frames * frameBytes);
        const int64_t got = m_bytes.ReadAt(m_layout.dataOffset + m_frame * frameBytes, m_raw.data(), m_raw.size());
        if (got <= 0) {
            m_frame = m_layout.dataFrames;
            return 0;
        }
        // Bytes of an incomplete frame are dropped: with 4-byte frames, 10 bytes read give 2
        // frames.
        const size_t whole = static_cast<size_t>(got) / frameBytes;
        const size_t samples = whole * channels;
        if (m_layout.bitsPerSample == 8) {
            // 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
            // 32512.
            for (size_t i = 0; i < samples; ++i)
                dst[i] = static_cast<int16_t>((static_cast<int>(m_raw[i]) - 128) << 8);
        } else {
            // The low byte comes first, so bytes 00 80 form 0x8000, which is -32768.
            for (size_t i = 0; i < samples; ++i)
                dst[i] = static_cast<int16_t>(m_raw[2 * i] | (m_raw[2 * i + 1] << 8));
        }
        m_frame += whole;
        if (whole < frames)
            m_frame = m_layout.dataFrames; // a short read ends the data
        return whole;
    }

    bool Seek(uint64_t frame) override
    {
        // dataFrames itself is accepted as the end position, where the next Read returns 0. A
        // refused seek leaves the position alone.
        if (frame > m_layout.dataFrames)
            return false;
        m_frame = frame;
        return true;
    }

private:
    SoundBytes m_bytes;
    WavLayout m_layout;
    uint64_t m_frame = 0;
    std::vector<uint8_t> m_raw;
};

} // namespace

std::optional<WavLayout> ReadWavLayout(const SoundBytes& bytes)
{
    const uint64_t size = bytes.Size();
    std::array<uint8_t, 12> riff{};
    if (bytes.ReadAt(0, riff.data(), riff.size()) != static_cast<int64_t>(riff.size()))
        return std::nullopt;
    if (!std::equal(riff.begin(), riff.begin() + 4, "RIFF") || !std::equal(riff.begin() + 8, riff.end(), "WAVE"))
        return std::nullopt;

    std::optional<WavLayout> layout;
    bool haveFormat = false;
    uint64_t offset = 12;
    for (int chunk = 0; chunk < kMaxChunks && offset + 8 <= size; ++chunk) {
        const std::optional<ChunkHeader> header = ReadChunkHeader(bytes, offset);
        if (!header)
            return std::nullopt;
        const uint64_t body = offset + 8;
        if (Is(header->id, "fmt ")) {
            if (header->size < 16)
                return std::nullopt;
            std::array<uint8_t, 40> raw{};
            // A longer chunk is read only up to 40 bytes; the step to the next chunk still uses
            // its full size.
            const size_t want = std::min<size_t>(header->size, raw.size());
            if (bytes.ReadAt(body, raw.data(), want) != static_cast<int64_t>(want))
                return std::nullopt;
            ByteReader reader(raw.data(), want);
            uint16_t tag = reader.U16();
            const uint16_t channels = reader.U16();
            const uint32_t rate = reader.U32();
            reader.U32(); // bytes per second: derived, not trusted
            const uint16_t blockAlign = reader.U16();
            const uint16_t bits = reader.U16();
            // The sub-format starts at byte 24, so 26 bytes are needed. With fewer, the tag stays
            // kTagExtensible and is refused below.
            if (tag == kTagExtensible && want >= 26) {
                reader.Skip(8); // extra size, valid bits, channel mask
                tag = reader.U16(); // the sub-format's first two bytes
            }
            // blockAlign must equal the frame size that Read works out itself, such as 4 for
            // 16-bit stereo.
            if (tag != kTagPcm || (bits != 8 && bits != 16) || channels < 1 || channels > 16 || rate < 1000 ||
                rate > 192000 || blockAlign != channels * (bits / 8))
                return std::nullopt;
            layout = WavLayout{};
            layout->format = SourceFormat{static_cast<int>(rate), channels};
            layout->bitsPerSample = bits;
            haveFormat = true;
        } else if (Is(header->id, "data")) {
            // `layout` is still empty here and must not be dereferenced.
            if (!haveFormat)
                return std::nullopt;
            // The loop condition keeps body <= size, so this cannot wrap. If 1003 bytes remain of
            // 16-bit stereo, dataFrames becomes 250.
            const uint64_t inFile = std::min<uint64_t>(header->size, size - body);
            layout->dataOffset = body;
            layout->dataFrames = inFile / static_cast<uint64_t>(layout->format.channels * (layout->bitsPerSample / 8));
            return layout;
        }
        // Odd-sized chunks are followed by a pad byte that their size leaves out: a 17-byte body
        // at 20 puts the next header at 38. The sum is 64-bit, so a huge size cannot wrap it.
        offset = body + header->size + (header->size & 1u);
    }
    return std::nullopt;
}

SourceOpening OpenWav(SoundBytes bytes)
{
    SourceOpening opening;
    // Must run before `bytes` is moved into the source.
    const std::optional<WavLayout> layout = ReadWavLayout(bytes);
    if (!layout) {
        opening.caption = kSoundErrorCaption;
        opening.message = "WAVデータのオープンに失敗しました。";
        return opening;
    }
    opening.source = std::make_unique<WavSource>(std::move(bytes), *layout);
    return opening;
}

} // namespace zav::audio
