// What both sound fuzz targets do with a source that opened: decode it
// through a channel's format conversion twice, with a seek between.
#pragma once

#include "audio/FormatConverter.h"

#include <vector>

namespace zav::fuzz {

inline void DrainSource(audio::ISoundSource& source, int channel, uint64_t seekTo)
{
    audio::FormatConverter converter;
    converter.Reset(source.Format(), audio::FormatOfChannel(channel));
    std::vector<int16_t> out(2 * 4096);
    for (int pass = 0; pass < 2; ++pass) {
        size_t total = 0;
        while (total < 200000) {
            const size_t got = converter.Read(source, out.data(), 4096);
            if (got == 0)
                break;
            total += got;
        }
        source.Seek(seekTo);
    }
}

} // namespace zav::fuzz
