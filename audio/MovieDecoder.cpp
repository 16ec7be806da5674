/*
 * Opens a movie from a path or from bytes in memory, gives out its pictures one at a time and
 * sends its sound, resampled to 44100 Hz 16-bit stereo, to a sink. Both ways of opening end in
 * OpenContext, which sets up the decoders and decodes the first picture as proof that the movie
 * plays. NextFrame returns that picture first, then reads packets until the next one is complete,
 * passing sound on as it meets it; ConvertFrame turns the current picture into BGRA pixels. Rewind
 * clears the decoders and the queues for another pass.
 */
#include "audio/MovieDecoder.h"

#include "audio/FFmpegCalls.h"

#include <algorithm>
#include <cstring>

namespace zav::audio {

namespace {

constexpr int kMixRate = 44100;
constexpr int kIoBufferBytes = 32 * 1024;
// Decoder threads per stream: enough for a 1280x720 picture in time.
constexpr int kDecoderThreads = 2;
// Packets read at most while the open looks for the first picture; a file
// that gives none by then is not played.
constexpr int kFirstPictureReads = 4096;
// Frame times and durations are counted in ten-millionths of a second, so one second is
// 10,000,000.
constexpr AVRational kUnits{1, 10'000'000};

// FFmpeg's functions, once an open has loaded them: nothing FFmpeg made
// exists before.
const FFmpegCalls& Ff()
{
    // Dereferenced without a test: both opens return early when the table is null. The table is
    // loaded once, so later calls only fetch the pointer.
    return *LoadFFmpeg();
}

} // namespace

void FFmpegFreer::operator()(AVFormatContext* context) const
{
    Ff().avformat_close_input(&context);
}
void FFmpegFreer::operator()(AVCodecContext* context) const
{
    Ff().avcodec_free_context(&context);
}
void FFmpegFreer::operator()(AVIOContext* context) const
{
    // avio_context_free leaves the buffer alone, so it goes first. It is taken from the context
    // because FFmpeg may have replaced the one passed in at the start.
    if (context)
        Ff().av_freep(&context->buffer);
    Ff().avio_context_free(&context);
}
void FFmpegFreer::operator()(AVFrame* frame) const
{
    Ff().av_frame_free(&frame);
}
void FFmpegFreer::operator()(AVPacket* packet) const
{
    Ff().av_packet_free(&packet);
}
void FFmpegFreer::operator()(SwsContext* context) const
{
    Ff().sws_freeContext(context);
}
void FFmpegFreer::operator()(SwrContext* context) const
{
    Ff().swr_free(&context);
}

MovieDecoder::MovieDecoder() = default;

MovieDecoder::~MovieDecoder()
{
    Close();
}

void MovieDecoder::Close()
{
    m_videoPackets.clear();
    m_heldAudio.clear();
    m_scaler.reset();
    m_resampler.reset();
    m_picture.reset();
    m_incoming.reset();
    m_sound.reset();
    m_packet.reset();
    m_video.reset();
    m_audio.reset();
    // Closed before m_io, because a movie opened from bytes reads through that context.
    m_format.reset();
    m_io.reset();
    m_bytes = {};
    m_bytePosition = 0;
    m_videoStream = -1;
    m_audioStream = -1;
    m_width = 0;
    m_height = 0;
    m_frameDuration = 0;
    m_duration = 0;
    Reset();
}

// Clears only what belongs to one pass through the movie, so Rewind can use it and keep the
// streams and sizes. A last frame time of -1 means that no picture has come yet.
void MovieDecoder::Reset()
{
    m_frameTime = 0;
    m_lastFrameTime = -1;
    m_readEnded = false;
    m_flushed = false;
    m_pictureWaiting = false;
    m_opening = false;
}

MovieOpenError MovieDecoder::Open(const std::string& path)
{
    Close();
    if (!LoadFFmpeg())
        return MovieOpenError::Unreadable;
    AVFormatContext* raw = nullptr;
    // On failure avformat_open_input frees the context itself, so `raw` needs no release here.
    if (Ff().avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0)
        return MovieOpenError::Unreadable;
    return OpenContext(FFmpegPtr<AVFormatContext>(raw));
}

MovieOpenError MovieDecoder::OpenBytes(std::span<const uint8_t> bytes)
{
    Close();
    if (!LoadFFmpeg())
        return MovieOpenError::Unreadable;
    m_bytes = bytes;
    auto* buffer = static_cast<unsigned char*>(Ff().av_malloc(kIoBufferBytes));
    if (!buffer)
        return MovieOpenError::Unreadable;
    // Gives as much as is left: at position 98304 of 100000 bytes, a request for 32768 returns
    // 1696. The end is reported as AVERROR_EOF, since FFmpeg does not take 0 for it.
    const auto read = [](void* opaque, uint8_t* out, int size) -> int {
        auto& self = *static_cast<MovieDecoder*>(opaque);
        const int64_t left = static_cast<int64_t>(self.m_bytes.size()) - self.m_bytePosition;
        if (left <= 0)
            return AVERROR_EOF;
        const int count = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(out, self.m_bytes.data() + self.m_bytePosition, static_cast<size_t>(count));
        self.m_bytePosition += count;
        return count;
    };
    const auto seek = [](void* opaque, int64_t offset, int whence) -> int64_t {
        auto& self = *static_cast<MovieDecoder*>(opaque);
        const auto size = static_cast<int64_t>(self.m_bytes.size());
        // FFmpeg asks for the size this way, and the position must not move.
        if (whence & AVSEEK_SIZE)
            return size;
        int64_t target = offset;
        // The mask drops flag bits such as AVSEEK_FORCE and leaves the plain SEEK_ value.
        if ((whence & 3) == SEEK_CUR)
            target += self.m_bytePosition;
        else if ((whence & 3) == SEEK_END)
            target += size;
        // The position just past the last byte is allowed; the next read there reports the end.
        if (target < 0 || target > size)
            return -1;
        self.m_bytePosition = target;
        return target;
    };
    // The context keeps `this` for its callbacks, so the decoder must stay at the same address
    // while the movie is open. The 0 makes it read-only, hence no write callback.
    m_io.reset(Ff().avio_alloc_context(buffer, kIoBufferBytes, 0, this, read, nullptr, seek));
    if (!m_io) {
        // A failed allocation has not taken over the buffer.
        Ff().av_free(buffer);
        return MovieOpenError::Unreadable;
    }
    AVFormatContext* raw = Ff().avformat_alloc_context();
    if (!raw)
        return MovieOpenError::Unreadable;
    raw->pb = m_io.get();
    // Tells FFmpeg that the I/O context is the caller's, so closing the format leaves it for m_io
    // to free.
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (Ff().avformat_open_input(&raw, nullptr, nullptr, nullptr) < 0) {
        m_io.reset();
        return MovieOpenError::Unreadable;
    }
    return OpenContext(FFmpegPtr<AVFormatContext>(raw));
}

MovieOpenError MovieDecoder::OpenContext(FFmpegPtr<AVFormatContext> format)
{
    m_format = std::move(format);
    // Each failure from here on goes through Close, so no half-open movie is left behind.
    const auto fail = [this](MovieOpenError error) {
        Close();
        return error;
    };
    if (Ff().avformat_find_stream_info(m_format.get(), nullptr) < 0)
        return fail(MovieOpenError::Unreadable);
    m_videoStream = Ff().av_find_best_stream(m_format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoStream < 0)
        return fail(MovieOpenError::NoVideo);
    AVStream* video = m_format->streams[m_videoStream];
    if (video->codecpar->width <= 0 || video->codecpar->height <= 0)
        return fail(MovieOpenError::NoFrameSize);
    m_width = video->codecpar->width;
    m_height = video->codecpar->height;
    const AVCodec* codec = Ff().avcodec_find_decoder(video->codecpar->codec_id);
    if (!codec)
        return fail(MovieOpenError::NoDecoder);
    m_video.reset(Ff().avcodec_alloc_context3(codec));
    if (!m_video || Ff().avcodec_parameters_to_context(m_video.get(), video->codecpar) < 0)
        return fail(MovieOpenError::NoDecoder);
    m_video->thread_count = kDecoderThreads;
    m_video->pkt_timebase = video->time_base;
    if (Ff().avcodec_open2(m_video.get(), codec, nullptr) < 0)
        return fail(MovieOpenError::NoDecoder);

    // A rate of 25 pictures a second is inverted to 1/25 s, which gives 400,000 units. Without a
    // known rate the duration stays 0.
    const AVRational rate = Ff().av_guess_frame_rate(m_format.get(), video, nullptr);
    if (rate.num > 0 && rate.den > 0)
        m_frameDuration = Ff().av_rescale_q(1, av_inv_q(rate), kUnits);
    // FFmpeg counts this duration in microseconds, so 90,000,000 becomes 900,000,000 units.
    if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        m_duration = Ff().av_rescale_q(m_format->duration, AVRational{1, AV_TIME_BASE}, kUnits);

    // A sound stream that cannot be decoded leaves the movie silent.
    m_audioStream = Ff().av_find_best_stream(m_format.get(), AVMEDIA_TYPE_AUDIO, -1, m_videoStream, nullptr, 0);
    if (m_audioStream >= 0) {
        AVStream* sound = m_format->streams[m_audioStream];
        const AVCodec* soundCodec = Ff().avcodec_find_decoder(sound->codecpar->codec_id);
        m_audio.reset(soundCodec ? Ff().avcodec_alloc_context3(soundCodec) : nullptr);
        bool ready = m_audio && Ff().avcodec_parameters_to_context(m_audio.get(), sound->codecpar) >= 0;
        if (ready) {
            m_audio->pkt_timebase = sound->time_base;
            ready = Ff().avcodec_open2(m_audio.get(), soundCodec, nullptr) >= 0 && m_audio->sample_rate > 0 &&
                    m_audio->ch_layout.nb_channels > 0;
        }
        if (ready) {
            // A layout of unspecified order tells only how many channels there are, so the default
            // layout for that number takes its place.
            AVChannelLayout in{};
            if (m_audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                Ff().av_channel_layout_default(&in, m_audio->ch_layout.nb_channels);
            else
                Ff().av_channel_layout_copy(&in, &m_audio->ch_layout);
            AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
            SwrContext* resampler = nullptr;
            ready = Ff().swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, kMixRate, &in, m_audio->sample_fmt,
                                        m_audio->sample_rate, 0, nullptr) >= 0;
            m_resampler.reset(resampler);
            Ff().av_channel_layout_uninit(&in);
            ready = ready && Ff().swr_init(m_resampler.get()) >= 0;
        }
        // With the stream index at -1, ReadPacket matches no packet as sound and drops them.
        if (!ready) {
            m_audio.reset();
            m_resampler.reset();
            m_audioStream = -1;
        }
    }

    m_picture.reset(Ff().av_frame_alloc());
    m_incoming.reset(Ff().av_frame_alloc());
    m_sound.reset(Ff().av_frame_alloc());
    m_packet.reset(Ff().av_packet_alloc());
    if (!m_picture || !m_incoming || !m_sound || !m_packet)
        return fail(MovieOpenError::NoPicture);

    // The first picture proves the stream plays; the sound read on the way
    // is held for the player.
    bool found = false;
    // Makes ReadPacket queue sound packets although it is given no sink.
    m_opening = true;
    for (int reads = 0; reads < kFirstPictureReads && !found; ++reads) {
        if (ReceivePicture()) {
            found = true;
            break;
        }
        // Each pass takes one step: receive a picture, send a queued packet, or read a new one. On
        // EAGAIN the packet stays queued, because the decoder wants its finished pictures fetched
        // first.
        if (!m_videoPackets.empty()) {
            if (Ff().avcodec_send_packet(m_video.get(), m_videoPackets.front().get()) != AVERROR(EAGAIN))
                m_videoPackets.pop_front();
            continue;
        }
        if (m_readEnded) {
            if (m_flushed)
                break;
            // A null packet tells the decoder that no more input follows, so it gives out the
            // pictures it still holds. It is sent once; when nothing comes after it, the search
            // ends.
            Ff().avcodec_send_packet(m_video.get(), nullptr);
            m_flushed = true;
            continue;
        }
        ReadPacket(nullptr);
    }
    m_opening = false;
    if (!found)
        return fail(MovieOpenError::NoPicture);
    m_pictureWaiting = true;
    return MovieOpenError::None;
}

bool MovieDecoder::ReadPacket(IMovieAudioSink* audio)
{
    // Held sound goes out before newer sound, and before the end test, so it is still heard when
    // the open has already read the whole file.
    if (audio) {
        while (!m_heldAudio.empty()) {
            DecodeAudio(*m_heldAudio.front(), *audio);
            m_heldAudio.pop_front();
        }
    }
    if (m_readEnded || !m_format)
        return false;
    // A read error counts as the end of the movie, just like the real end.
    if (Ff().av_read_frame(m_format.get(), m_packet.get()) < 0) {
        m_readEnded = true;
        return false;
    }
    if (m_packet->stream_index == m_videoStream) {
        // The queue needs a reference of its own, since m_packet is emptied below and used for the
        // next read.
        m_videoPackets.emplace_back(Ff().av_packet_clone(m_packet.get()));
        if (!m_videoPackets.back())
            m_videoPackets.pop_back();
    } else if (m_packet->stream_index == m_audioStream) {
        // After the open, sound read without a sink is dropped.
        if (audio)
            DecodeAudio(*m_packet, *audio);
        else if (m_opening)
            m_heldAudio.emplace_back(Ff().av_packet_clone(m_packet.get()));
    }
    Ff().av_packet_unref(m_packet.get());
    return true;
}

void MovieDecoder::DecodeAudio(const AVPacket& packet, IMovieAudioSink& audio)
{
    if (!m_audio || Ff().avcodec_send_packet(m_audio.get(), &packet) < 0)
        return;
    // One packet can hold several sound frames, so frames are fetched until the decoder has none
    // left.
    while (Ff().avcodec_receive_frame(m_audio.get(), m_sound.get()) == 0) {
        // An upper bound that includes samples the resampler still holds. It counts frames, so the
        // buffer gets twice as many 16-bit values for stereo.
        const int capacity = Ff().swr_get_out_samples(m_resampler.get(), m_sound->nb_samples);
        if (capacity > 0) {
            m_resampled.resize(static_cast<size_t>(capacity) * 2);
            uint8_t* out = reinterpret_cast<uint8_t*>(m_resampled.data());
            const int made = Ff().swr_convert(m_resampler.get(), &out, capacity,
                                         const_cast<const uint8_t**>(m_sound->extended_data), m_sound->nb_samples);
            if (made > 0)
                audio.WriteFrames(m_resampled.data(), static_cast<size_t>(made));
        }
        Ff().av_frame_unref(m_sound.get());
    }
}

bool MovieDecoder::ReceivePicture()
{
    if (Ff().avcodec_receive_frame(m_video.get(), m_incoming.get()) != 0)
        return false;
    // Decoding into m_incoming and swapping only on success keeps the last picture usable when no
    // new one is ready.
    std::swap(m_picture, m_incoming);
    Ff().av_frame_unref(m_incoming.get());
    const AVStream* video = m_format->streams[m_videoStream];
    int64_t time = m_picture->best_effort_timestamp;
    // Times count from the stream's start: in a 1/90000 time base, a stamp of 12600 with a start
    // of 9000 leaves 3600, or 400,000 units. A picture without a stamp follows the previous one by
    // one frame duration, and a time before the start becomes 0.
    if (time != AV_NOPTS_VALUE) {
        if (video->start_time != AV_NOPTS_VALUE)
            time -= video->start_time;
        time = Ff().av_rescale_q(time, video->time_base, kUnits);
    } else {
        time = m_lastFrameTime < 0 ? 0 : m_lastFrameTime + m_frameDuration;
    }
    m_frameTime = std::max<int64_t>(time, 0);
    m_lastFrameTime = m_frameTime;
    return true;
}

bool MovieDecoder::NextFrame(IMovieAudioSink* audio)
{
    if (!m_format)
        return false;
    // The picture decoded during the open is already in m_picture.
    if (m_pictureWaiting) {
        m_pictureWaiting = false;
        return true;
    }
    while (true) {
        if (ReceivePicture())
            return true;
        // ReadPacket also returns true for sound and other streams, so this goes on until a video
        // packet is queued or the file ends.
        while (m_videoPackets.empty() && ReadPacket(audio)) {
        }
        if (!m_videoPackets.empty()) {
            // A damaged packet is passed over; the decoder goes on with the
            // next one.
            if (Ff().avcodec_send_packet(m_video.get(), m_videoPackets.front().get()) != AVERROR(EAGAIN))
                m_videoPackets.pop_front();
            continue;
        }
        // The decoder has been told of the end and has no picture left, so the movie is over.
        if (m_flushed)
            return false;
        Ff().avcodec_send_packet(m_video.get(), nullptr);
        m_flushed = true;
    }
}

bool MovieDecoder::ConvertFrame(CBuffer& into)
{
    if (!m_format || !m_picture || m_picture->width <= 0 || m_picture->height <= 0 || m_picture->format < 0)
        return false;
    // The buffer is made anew only when its size or pixel format differs, so repeated calls with
    // the same buffer reuse it.
    if (into.Width() != m_width || into.Height() != m_height || into.BytesPerPixel() != 4) {
        into.Release();
        if (into.CreateBuffer(m_width, m_height) != kBufferOk)
            return false;
    }
    // Ownership passes to sws_getCachedContext, which reuses the old scaler or frees it and makes
    // another; keeping it in m_scaler as well would free it twice. The target is the size found at
    // the open, so pictures that change size midway are scaled to fit.
    m_scaler.reset(Ff().sws_getCachedContext(m_scaler.release(), m_picture->width, m_picture->height,
                                        static_cast<AVPixelFormat>(m_picture->format), m_width, m_height,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return false;
    uint8_t* planes[4] = {into.Pixels(), nullptr, nullptr, nullptr};
    int strides[4] = {into.Stride(), 0, 0, 0};
    return Ff().sws_scale(m_scaler.get(), m_picture->data, m_picture->linesize, 0, m_picture->height, planes, strides) > 0;
}

bool MovieDecoder::Rewind()
{
    if (!m_format)
        return false;
    // Tries the key frame at or before 0 in the video stream first, then a seek that lets FFmpeg
    // choose the stream.
    if (Ff().av_seek_frame(m_format.get(), m_videoStream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        Ff().avformat_seek_file(m_format.get(), -1, INT64_MIN, 0, 0, 0) < 0)
        return false;
    // Besides dropping old pictures, this lets a decoder that has been sent the null packet accept
    // input again.
    Ff().avcodec_flush_buffers(m_video.get());
    if (m_audio)
        Ff().avcodec_flush_buffers(m_audio.get());
    if (m_resampler) {
        // Closing and starting the resampler again discards samples left from the previous pass,
        // which would otherwise sound at the new start.
        Ff().swr_close(m_resampler.get());
        Ff().swr_init(m_resampler.get());
    }
    m_videoPackets.clear();
    m_heldAudio.clear();
    Reset();
    return true;
}

} // namespace zav::audio
