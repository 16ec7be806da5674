// The FFmpeg functions the movie decoder calls, found in FFmpeg's shared
// libraries the first time a movie is opened. Linked into the program, those
// libraries and the hundred-odd they need took 22 MB and 20 ms at every
// start, movie or none.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace zav::audio {

// The list takes the name of a macro and expands it once per function, so the declarations and the
// lookups cannot drift apart. FFmpegCalls uses it to declare a pointer for each name, and Load in
// FFmpegCalls.cpp uses it to search the opened libraries for the same name as a string. To call
// another FFmpeg function, add its name here. It must be declared by the headers included above
// and exported by one of the opened libraries, since a single name that is not found makes Load
// give up the whole table. Helpers that the headers define inline, such as av_inv_q, need no
// entry.
#define ZAV_FFMPEG_CALLS(X)                                                                                           \
    X(av_log_set_level)                                                                                                \
    X(av_malloc)                                                                                                       \
    X(av_free)                                                                                                         \
    X(av_freep)                                                                                                        \
    X(av_rescale_q)                                                                                                    \
    X(av_frame_alloc)                                                                                                  \
    X(av_frame_free)                                                                                                   \
    X(av_frame_unref)                                                                                                  \
    X(av_channel_layout_default)                                                                                       \
    X(av_channel_layout_copy)                                                                                          \
    X(av_channel_layout_uninit)                                                                                        \
    X(av_packet_alloc)                                                                                                 \
    X(av_packet_free)                                                                                                  \
    X(av_packet_clone)                                                                                                 \
    X(av_packet_unref)                                                                                                 \
    X(avcodec_find_decoder)                                                                                            \
    X(avcodec_alloc_context3)                                                                                          \
    X(avcodec_free_context)                                                                                            \
    X(avcodec_parameters_to_context)                                                                                   \
    X(avcodec_open2)                                                                                                   \
    X(avcodec_send_packet)                                                                                             \
    X(avcodec_receive_frame)                                                                                           \
    X(avcodec_flush_buffers)                                                                                           \
    X(avio_alloc_context)                                                                                              \
    X(avio_context_free)                                                                                               \
    X(avformat_alloc_context)                                                                                          \
    X(avformat_open_input)                                                                                             \
    X(avformat_close_input)                                                                                            \
    X(avformat_find_stream_info)                                                                                       \
    X(avformat_seek_file)                                                                                              \
    X(av_find_best_stream)                                                                                             \
    X(av_guess_frame_rate)                                                                                             \
    X(av_read_frame)                                                                                                   \
    X(av_seek_frame)                                                                                                   \
    X(sws_getCachedContext)                                                                                            \
    X(sws_scale)                                                                                                       \
    X(sws_freeContext)                                                                                                 \
    X(swr_alloc_set_opts2)                                                                                             \
    X(swr_init)                                                                                                        \
    X(swr_close)                                                                                                       \
    X(swr_free)                                                                                                        \
    X(swr_get_out_samples)                                                                                             \
    X(swr_convert)

// Each pointer bears the name of its function, so a call through the table reads like the plain
// FFmpeg call. The pointers start null and Load fills them in; LoadFFmpeg hands the table out only
// when none is left null, so a caller tests the table once and not each member. The addresses
// belong to the opened libraries, which is why LoadedFFmpeg holds the library objects and this
// table together in one static object.
struct FFmpegCalls {
// decltype takes the pointer's type from the FFmpeg header, so a call with the wrong arguments
// fails to compile. Its operand is not evaluated, so naming the function here does not make the
// program link against the library. The leading :: means the global function and not the member of
// the same name. For av_read_frame this gives a member av_read_frame of type int
// (*)(AVFormatContext*, AVPacket*), set to nullptr.
#define ZAV_FFMPEG_DECLARE(name) decltype(&::name) name = nullptr;
    // One member per entry, in the order of the list; the semicolon comes from the macro, so the
    // list itself has no separators. The helper macro is undefined straight afterwards to keep it
    // out of the files that include this header, while ZAV_FFMPEG_CALLS stays defined because Load
    // expands it again.
    ZAV_FFMPEG_CALLS(ZAV_FFMPEG_DECLARE)
#undef ZAV_FFMPEG_DECLARE
};

// The calls, loaded by the first request and kept for the run (FFmpeg's
// own log silenced); null, for the whole run, when a library or one of the
// functions is missing.
const FFmpegCalls* LoadFFmpeg();

} // namespace zav::audio
