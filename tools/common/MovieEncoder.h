// Movie encoding through libavformat and libavcodec, for the tools that make
// a game's movies and for test fixtures (the engine itself only decodes).
// The pictures are drawn by the caller in the engine's 32-bit pixels; the
// sound is a soft tone, so that a test can hear whether it plays.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zav::tools {

struct MovieClip {
    // A container name FFmpeg knows: "avi", "asf", "mp4", ...
    std::string container = "avi";
    AVCodecID video = AV_CODEC_ID_MPEG4;
    // AV_CODEC_ID_NONE for a movie without sound.
    AVCodecID audio = AV_CODEC_ID_NONE;
    int width = 320;
    int height = 240;
    // This is a divisor in the time base and in the sound arithmetic, so it must not be zero.
    int fps = 30;
    int frames = 30;
    // The tone's pitch (Hz).
    double tone = 440.0;
};

// Draws picture `index` into 32-bit pixels (blue, green, red, alpha) with
// `stride` bytes per row.
using DrawPicture = std::function<void(int index, uint8_t* pixels, int stride)>;

namespace detail {

// The FFmpeg objects behind one stream of the output. The codec context, frame and packet are
// owned here; their free functions accept null, so an Encoding opened halfway or not at all can
// still be destroyed. The stream belongs to the AVFormatContext and is not freed here.
struct Encoding {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Encoding()
    {
        avcodec_free_context(&codec);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

// Hands one frame to the encoder and writes the packets that are ready, which may be none, since
// an encoder can hold frames back. A null frame ends the stream and brings out what was held; the
// encoder takes no more frames after that.
inline bool Drain(AVFormatContext* output, Encoding& encoding, const AVFrame* frame)
{
    if (avcodec_send_frame(encoding.codec, frame) < 0)
        return false;
    while (avcodec_receive_packet(encoding.codec, encoding.packet) == 0) {
        // The muxer may replace the stream's time base when the header is written, so timestamps
        // are converted from the encoder's ticks. From 1/30 to 1/15360, for example, a pts of 2
        // becomes 1024.
        av_packet_rescale_ts(encoding.packet, encoding.codec->time_base, encoding.stream->time_base);
        encoding.packet->stream_index = encoding.stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the loop can
        // reuse it without an unref.
        if (av_interleaved_write_frame(output, encoding.packet) < 0)
            return false;
    }
    return true;
}

// Adds a stream to the output and opens an encoder for it. `setUp` runs between allocation and
// opening, because the encoder reads its size, rate and format when it opens. After a failure the
// pieces already made are left to the Encoding and the output to free.
inline bool OpenEncoder(AVFormatContext* output, Encoding& encoding, AVCodecID id,
                        const std::function<void(AVCodecContext&)>& setUp)
{
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        return false;
    encoding.codec = avcodec_alloc_context3(codec);
    encoding.stream = avformat_new_stream(output, nullptr);
    encoding.frame = av_frame_alloc();
    encoding.packet = av_packet_alloc();
    if (!encoding.codec || !encoding.stream || !encoding.frame || !encoding.packet)
        return false;
    setUp(*encoding.codec);
    // Containers such as MP4 store the codec's headers once, outside the packets. The encoder has
    // to know this before it is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoding.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoding.codec, codec, nullptr) < 0)
        return false;
    encoding.stream->time_base = encoding.codec->time_base;
    // Copied after opening, so that the stream also receives the header data the encoder produced.
    return avcodec_parameters_from_context(encoding.stream->codecpar, encoding.codec) >= 0;
}

} // namespace detail

// Writes the clip to `path`; false when FFmpeg refuses any step.
inline bool EncodeMovie(const std::string& path, const MovieClip& clip, const DrawPicture& draw)
{
    // The encoders' progress notes are not wanted; errors still show.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, clip.container.c_str(), path.c_str()) < 0 || !output)
        return false;
    // Cleans up on each return below. It is declared before the two Encodings and so destroyed
    // after them, when their pointers into the output's streams are no longer used. The file is
    // open only once `pb` is set.
    struct Closer {
        AVFormatContext* output;
        ~Closer()
        {
            if (output->pb)
                avio_closep(&output->pb);
            avformat_free_context(output);
        }
    } closer{output};

    detail::Encoding video;
    const bool videoOpen = detail::OpenEncoder(output, video, clip.video, [&clip](AVCodecContext& codec) {
        codec.width = clip.width;
        codec.height = clip.height;
        // One tick per picture, so a picture's index serves as its pts.
        codec.time_base = AVRational{1, clip.fps};
        codec.framerate = AVRational{clip.fps, 1};
        codec.pix_fmt = AV_PIX_FMT_YUV420P;
        codec.gop_size = 12;
        // Four bits per pixel each second, whatever the frame rate: 320x240 gives 307200 bits per
        // second. The cast keeps the product out of int.
        codec.bit_rate = static_cast<int64_t>(clip.width) * clip.height * 4;
        if (codec.codec_id == AV_CODEC_ID_H264)
            av_opt_set(codec.priv_data, "preset", "ultrafast", 0);
    });
    if (!videoOpen)
        return false;

    detail::Encoding audio;
    if (clip.audio != AV_CODEC_ID_NONE) {
        const bool audioOpen = detail::OpenEncoder(output, audio, clip.audio, [](AVCodecContext& codec) {
            codec.sample_rate = 44100;
            codec.time_base = AVRational{1, 44100};
            av_channel_layout_default(&codec.ch_layout, 2);
            // Takes the encoder's first listed sample format, or 16-bit interleaved if it lists
            // none. The sample loop below must know the format, or encoding stops with false.
            const enum AVSampleFormat* formats = codec.codec->sample_fmts;
            codec.sample_fmt = formats ? formats[0] : AV_SAMPLE_FMT_S16;
            codec.bit_rate = 128000;
        });
        if (!audioOpen)
            return false;
    }

    // The header describes the streams, so both encoders must be open before it is written.
    if (avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(output, nullptr) < 0)
        return false;

    // Tightly packed rows of four bytes per pixel. The buffer is reused, so `draw` finds the
    // previous picture in it.
    std::vector<uint8_t> picture(static_cast<size_t>(clip.width) * clip.height * 4);
    SwsContext* scaler = sws_getContext(clip.width, clip.height, AV_PIX_FMT_BGRA, clip.width, clip.height,
                                        AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return false;
    struct ScalerFree {
        SwsContext* scaler;
        ~ScalerFree() { sws_freeContext(scaler); }
    } scalerFree{scaler};

    // Format and size must be set first, as av_frame_get_buffer works out the planes from them.
    video.frame->format = AV_PIX_FMT_YUV420P;
    video.frame->width = clip.width;
    video.frame->height = clip.height;
    if (av_frame_get_buffer(video.frame, 0) < 0)
        return false;

    // Encoders with a fixed frame size state it here; those that take any size, such as PCM,
    // report 0 and get 1024 samples. Without sound it stays 0 and is not used.
    const int audioFrame = audio.codec ? (audio.codec->frame_size > 0 ? audio.codec->frame_size : 1024) : 0;
    if (audio.codec) {
        audio.frame->format = audio.codec->sample_fmt;
        audio.frame->sample_rate = 44100;
        audio.frame->nb_samples = audioFrame;
        av_channel_layout_copy(&audio.frame->ch_layout, &audio.codec->ch_layout);
        if (av_frame_get_buffer(audio.frame, 0) < 0)
            return false;
    }

    const int64_t totalSamples = static_cast<int64_t>(clip.frames) * 44100 / clip.fps;
    int64_t samples = 0;
    for (int index = 0; index < clip.frames; ++index) {
        draw(index, picture.data(), clip.width * 4);
        // The encoder may still hold a reference to the last frame's buffer; this gives the frame
        // a fresh one in that case, so that queued pictures are not overwritten.
        if (av_frame_make_writable(video.frame) < 0)
            return false;
        const uint8_t* planes[1] = {picture.data()};
        const int strides[1] = {clip.width * 4};
        sws_scale(scaler, planes, strides, 0, clip.height, video.frame->data, video.frame->linesize);
        video.frame->pts = index;
        if (!detail::Drain(output, video, video.frame))
            return false;
        // The sound up to the end of this picture.
        const int64_t until = static_cast<int64_t>(index + 1) * 44100 / clip.fps;
        // Sound is written in whole frames just far enough to cover the picture, which keeps the
        // streams interleaved. At 30 fps and 1024 samples, picture 0 ends at sample 1470 and takes
        // two frames; picture 1 ends at 2940 and takes one more. The last frame is not cut, so the
        // sound can outlast the pictures slightly.
        while (audio.codec && samples < until && samples < totalSamples) {
            if (av_frame_make_writable(audio.frame) < 0)
                return false;
            for (int i = 0; i < audioFrame; ++i) {
                // Counted from the start of the clip, not of the frame, so the tone runs on
                // without a click between frames.
                const double phase = 2.0 * M_PI * clip.tone * static_cast<double>(samples + i) / 44100.0;
                const double value = 0.3 * std::sin(phase);
                for (int channel = 0; channel < 2; ++channel) {
                    // Planar formats keep each channel in its own plane; S16 alternates left and
                    // right in plane 0.
                    switch (audio.codec->sample_fmt) {
                    case AV_SAMPLE_FMT_FLTP:
                        reinterpret_cast<float*>(audio.frame->data[channel])[i] = static_cast<float>(value);
                        break;
                    case AV_SAMPLE_FMT_S16:
                        reinterpret_cast<int16_t*>(audio.frame->data[0])[i * 2 + channel] =
                            static_cast<int16_t>(value * 32767);
                        break;
                    case AV_SAMPLE_FMT_S16P:
                        reinterpret_cast<int16_t*>(audio.frame->data[channel])[i] = static_cast<int16_t>(value * 32767);
                        break;
                    default: return false;
                    }
                }
            }
            audio.frame->pts = samples;
            samples += audioFrame;
            if (!detail::Drain(output, audio, audio.frame))
                return false;
        }
    }
    // Both encoders must give up their held packets before the trailer closes the container.
    if (!detail::Drain(output, video, nullptr) || (audio.codec && !detail::Drain(output, audio, nullptr)))
        return false;
    return av_write_trailer(output) >= 0;
}

} // namespace zav::tools
