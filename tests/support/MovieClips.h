// Movies made at test time through libavcodec: each picture is one flat
// colour that tells its index (red = 8 x index, green 200, blue 40), so a
// test reads which picture is on screen from one pixel.
#pragma once

#include "tools/common/MovieEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zav::test {

inline constexpr uint8_t kClipGreen = 200;
inline constexpr uint8_t kClipBlue = 40;

inline uint8_t ClipRed(int index)
{
    return static_cast<uint8_t>(std::min(index * 8, 255));
}

// The picture index a pixel of such a clip shows (the nearest, since the
// codecs change colours a little).
inline int ClipIndexOf(uint32_t pixel)
{
    return (static_cast<int>((pixel >> 16) & 0xFF) + 4) / 8;
}

// A 320x240 AVI (MPEG-4 video with PCM sound).
inline tools::MovieClip AviClip(int frames = 30)
{
    return {"avi", AV_CODEC_ID_MPEG4, AV_CODEC_ID_PCM_S16LE, 320, 240, 30, frames};
}
// A 320x240 ASF with WMV2 video and WMA2 sound, as .wmv files are.
inline tools::MovieClip WmvClip(int frames = 30)
{
    return {"asf", AV_CODEC_ID_WMV2, AV_CODEC_ID_WMAV2, 320, 240, 30, frames};
}
// A 320x240 H.264 and AAC clip in MP4.
inline tools::MovieClip Mp4Clip(int frames = 30)
{
    return {"mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, 320, 240, 30, frames};
}

inline void WriteClip(const std::filesystem::path& path, const tools::MovieClip& clip)
{
    std::filesystem::create_directories(path.parent_path());
    const bool written = tools::EncodeMovie(path.string(), clip, [&clip](int index, uint8_t* pixels, int stride) {
        for (int y = 0; y < clip.height; ++y) {
            uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
            for (int x = 0; x < clip.width; ++x) {
                row[x * 4] = kClipBlue;
                row[x * 4 + 1] = kClipGreen;
                row[x * 4 + 2] = ClipRed(index);
                row[x * 4 + 3] = 255;
            }
        }
    });
    ASSERT_TRUE(written) << path;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace zav::test
