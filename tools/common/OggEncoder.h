// Ogg Vorbis encoding through libvorbisenc, for the tools that make sound
// files and for test fixtures (the engine itself only decodes).
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace zav::tools {

// An Ogg Vorbis file of interleaved 16-bit samples, variable bit rate at
// `quality` (-0.1 ... 1).
inline std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int rate, int channels, float quality = 0.5f)
{
    // The encoder keeps its state in C structs, and pages are collected here in the order libogg
    // releases them.
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder rejects end the program, so a caller never receives an empty or broken
    // file.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
        std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    ogg_packet packet;
    auto writePage = [&out](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the three header packets out before any sound is queued, because Vorbis
    // audio has to start on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);
    // A frame is one sample for each channel; samples left over after the last whole frame are
    // dropped.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool eos = false;
    bool finished = false;
    while (!eos) {
        const size_t chunk = std::min<size_t>(1024, frames - done);
        if (chunk == 0) {
            if (finished)
                break;
            // Writing zero frames tells the encoder that the input has ended, which makes it mark
            // its last packet. 2500 frames go in as 1024, 1024, 452 and then 0; empty input goes
            // straight to the 0.
            vorbis_analysis_wrote(&dsp, 0);
            finished = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            // The encoder wants one float array per channel, so the interleaved samples are split
            // and scaled to -1 ... 1.
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup, since the block refers to the dsp state and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace zav::tools
