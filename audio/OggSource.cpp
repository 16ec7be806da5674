#include "audio/OggSource.h"

#include "audio/OggHeaderCheck.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <limits>

namespace zav::audio {

namespace {

// Holes (damaged pages vorbisfile skips) in a row before the data counts
// as ended: a file of nothing but damage must not keep a refill spinning.
constexpr int kMaxHolesInARow = 64;

// Stands in for the decoder's file handle. vorbisfile keeps its address for the callbacks, so it
// has to stay in place while the decoder is open.
struct StreamPosition {
    SoundBytes bytes;
    uint64_t position = 0;
};

size_t ReadCallback(void* dst, size_t size, size_t count, void* user)
{
    auto* stream = static_cast<StreamPosition*>(user);
    if (size == 0 || count == 0)
        return 0;
    const uint64_t total = stream->bytes.Size();
    if (stream->position >= total)
        return 0;
    // Whole items, as fread counts them: with 10 bytes left and items of 4, two items or 8 bytes
    // are read. Dividing what is left also keeps size times count from overflowing.
    const uint64_t items = std::min<uint64_t>(count, (total - stream->position) / size);
    const int64_t got = stream->bytes.ReadAt(stream->position, dst, static_cast<size_t>(items * size));
    if (got <= 0)
        return 0;
    stream->position += static_cast<uint64_t>(got);
    return static_cast<size_t>(got) / size;
}

int SeekCallback(void* user, ogg_int64_t offset, int whence)
{
    auto* stream = static_cast<StreamPosition*>(user);
    const int64_t total = static_cast<int64_t>(stream->bytes.Size());
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(stream->position); break;
    case SEEK_END: base = total; break;
    default: return -1;
    }
    // base is not negative, so the sum can overflow only with a positive offset.
    if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset))
        return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > total)
        return -1;
    stream->position = static_cast<uint64_t>(target);
    return 0;
}

int CloseCallback(void*)
{
    return 0;
}

long TellCallback(void* user)
{
    return static_cast<long>(static_cast<StreamPosition*>(user)->position);
}

class OggSource final : public ISoundSource {
public:
    explicit OggSource(SoundBytes bytes) { m_stream.bytes = std::move(bytes); }
    ~OggSource() override
    {
        // A failed open leaves nothing to clear, while a decoder that opened but gave unusable
        // stream information still has to be cleared.
        if (m_open)
            ov_clear(&m_file);
    }
    OggSource(const OggSource&) = delete;
    OggSource& operator=(const OggSource&) = delete;

    // Opens the decoder; false with `message` set when the source cannot
    // play. A playable source may still come with a message.
    bool Open(std::string& message)
    {
        // The decoding library trusts parts of the setup header (a damaged
        // one can make it divide by zero); it only sees headers that pass.
        if (!OggHeaderProblem(m_stream.bytes).empty()) {
            message = "PCMデータのオープンに失敗しました。";
            return false;
        }
        const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
        if (ov_open_callbacks(&m_stream, &m_file, nullptr, 0, callbacks) != 0) {
            message = "PCMデータのオープンに失敗しました。";
            return false;
        }
        m_open = true;
        const vorbis_info* info = ov_info(&m_file, -1);
        if (!info || info->channels < 1 || info->channels > 16 || info->rate < 1000 || info->rate > 192000) {
            message = "PCM情報が取得できませんでした。";
            return false;
        }
        m_format = SourceFormat{static_cast<int>(info->rate), info->channels};
        if (!ov_seekable(&m_file))
            message = "seekableではありませんでした。";
        return true;
    }

    SourceFormat Format() const override { return m_format; }

    size_t Read(int16_t* dst, size_t frameCount) override
    {
        if (m_ended)
            return 0;
        const size_t frameBytes = static_cast<size_t>(m_format.channels) * 2;
        char* out = reinterpret_cast<char*>(dst);
        size_t wanted = frameCount * frameBytes;
        size_t produced = 0;
        int holes = 0;
        while (wanted > 0) {
            int section = 0;
            // ov_read takes its length as an int, so large requests go in pieces of at most 65536
            // bytes.
            const int chunk = static_cast<int>(std::min<size_t>(wanted, 1 << 16));
            const long got = ov_read(&m_file, out + produced, chunk, 0, 2, 1, &section);
            // A hole is skipped and the count starts again after good data; the 64th in a row
            // falls through and ends the stream with a fault.
            if (got == OV_HOLE && ++holes < kMaxHolesInARow)
                continue;
            if (got <= 0) {
                if (got < 0)
                    m_fault = "oggデータのデコードに失敗しました。";
                m_ended = true;
                break;
            }
            // A chained stream whose later link changes the layout is not
            // ours to play: stop at the change rather than mix it up.
            const vorbis_info* info = ov_info(&m_file, section);
            // The piece just decoded is left out of produced, so the caller does not count samples
            // of the other layout.
            if (!info || info->channels != m_format.channels) {
                m_ended = true;
                break;
            }
            holes = 0;
            produced += static_cast<size_t>(got);
            wanted -= static_cast<size_t>(got);
        }
        // vorbisfile hands out whole frames.
        return produced / frameBytes;
    }

    bool Seek(uint64_t frame) override
    {
        // Negative for a stream that cannot seek, so a looping channel gets false here and gives
        // up the rewind.
        const ogg_int64_t total = ov_pcm_total(&m_file, -1);
        if (total < 0 || frame > static_cast<uint64_t>(total))
            return false;
        if (ov_pcm_seek(&m_file, static_cast<ogg_int64_t>(frame)) != 0)
            return false;
        // Cleared once the seek has succeeded; after a failed one an ended stream keeps returning
        // 0 from Read.
        m_ended = false;
        return true;
    }

    std::string Fault() const override { return m_fault; }

private:
    StreamPosition m_stream;
    OggVorbis_File m_file{};
    bool m_open = false;
    bool m_ended = false;
    SourceFormat m_format;
    std::string m_fault;
};

} // namespace

SourceOpening OpenOgg(SoundBytes bytes)
{
    auto source = std::make_unique<OggSource>(std::move(bytes));
    SourceOpening opening;
    opening.caption = kSoundErrorCaption;
    // On failure the decoder is destroyed on return, and opening carries just the caption and the
    // message.
    if (source->Open(opening.message))
        opening.source = std::move(source);
    return opening;
}

} // namespace zav::audio
