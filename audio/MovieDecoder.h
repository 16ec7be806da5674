// One movie file read through FFmpeg: any container and codec it knows. The
// best video stream is decoded and converted to the engine's 32-bit pixels;
// the best audio stream, when there is one, is resampled to the mix format
// (44100 Hz, 16-bit stereo) and handed to a sink. Times are in 100 ns units,
// as the movie player counts them. Used by one thread at a time.
#pragma once

#include "graphics/Buffer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVIOContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

namespace zav::audio {

// 100 ns units per millisecond.
inline constexpr int64_t kUnitsPerMs = 10000;

// Why a movie did not open.
enum class MovieOpenError {
    None,
    // The file is missing, or no container could be read from it.
    Unreadable,
    // A container without a video stream (an audio-only file).
    NoVideo,
    // A video stream whose frame has no width or no height.
    NoFrameSize,
    // No decoder for the video codec, or it refused the stream.
    NoDecoder,
    // The stream gave no picture, or the picture could not be converted.
    NoPicture,
};

// Receives the movie's sound: interleaved stereo at 44100 Hz.
class IMovieAudioSink {
public:
    virtual ~IMovieAudioSink() = default;
    virtual void WriteFrames(const int16_t* frames, size_t frameCount) = 0;
};

struct FFmpegFreer {
    void operator()(AVFormatContext* context) const;
    void operator()(AVCodecContext* context) const;
    void operator()(AVIOContext* context) const;
    void operator()(AVFrame* frame) const;
    void operator()(AVPacket* packet) const;
    void operator()(SwsContext* context) const;
    void operator()(SwrContext* context) const;
};
template <class T>
using FFmpegPtr = std::unique_ptr<T, FFmpegFreer>;

class MovieDecoder {
public:
    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Opens a file on disk (UTF-8 path), or bytes in memory that outlive the
    // decoder. The open reads on to the first picture, so a file that gives
    // none fails here rather than while it plays.
    MovieOpenError Open(const std::string& path);
    MovieOpenError OpenBytes(std::span<const uint8_t> bytes);
    void Close();
    bool IsOpen() const { return m_format != nullptr; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasAudio() const { return m_audioStream >= 0; }
    // The time of one frame; 0 when the stream does not say.
    int64_t FrameDuration() const { return m_frameDuration; }
    // The stream's length; 0 when the container does not say.
    int64_t Duration() const { return m_duration; }

    // Reads one packet: sound is decoded into `audio` (when given), a
    // picture's packet is kept for NextFrame. False at the end of the file
    // (a read error ends it too).
    bool ReadPacket(IMovieAudioSink* audio);
    // Picture packets read but not decoded yet.
    size_t QueuedPictures() const { return m_videoPackets.size(); }
    // Decodes the next picture, reading packets as needed; false once the
    // stream has no more (the last picture stays). Its time is
    // `FrameTime()`; it is converted only by ConvertFrame, so late pictures
    // can be passed over cheaply.
    bool NextFrame(IMovieAudioSink* audio);
    int64_t FrameTime() const { return m_frameTime; }
    // Converts the last decoded picture into `into` (made Width x Height).
    bool ConvertFrame(CBuffer& into);

    // Back to the start of the stream; false when the container cannot seek.
    bool Rewind();

private:
    MovieOpenError OpenContext(FFmpegPtr<AVFormatContext> format);
    void DecodeAudio(const AVPacket& packet, IMovieAudioSink& audio);
    bool ReceivePicture();
    void Reset();

    FFmpegPtr<AVIOContext> m_io;
    FFmpegPtr<AVFormatContext> m_format;
    FFmpegPtr<AVCodecContext> m_video;
    FFmpegPtr<AVCodecContext> m_audio;
    // The last picture decoded; a failed decode leaves it as it was.
    FFmpegPtr<AVFrame> m_picture;
    FFmpegPtr<AVFrame> m_incoming;
    FFmpegPtr<AVFrame> m_sound;
    FFmpegPtr<AVPacket> m_packet;
    FFmpegPtr<SwsContext> m_scaler;
    FFmpegPtr<SwrContext> m_resampler;
    std::deque<FFmpegPtr<AVPacket>> m_videoPackets;
    // Sound read while the open looked for the first picture, decoded once
    // a sink asks for sound.
    std::deque<FFmpegPtr<AVPacket>> m_heldAudio;
    std::span<const uint8_t> m_bytes;
    int64_t m_bytePosition = 0;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int m_width = 0;
    int m_height = 0;
    int64_t m_frameDuration = 0;
    int64_t m_duration = 0;
    int64_t m_frameTime = 0;
    int64_t m_lastFrameTime = -1;
    bool m_readEnded = false;
    // The open's first picture, not handed out yet.
    bool m_pictureWaiting = false;
    bool m_opening = false;
    bool m_flushed = false;
    std::vector<int16_t> m_resampled;
};

} // namespace zav::audio
