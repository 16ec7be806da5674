// The configuration screen's pictures made at test time: one colour per page
// background, a parts picture whose every 16x16 cell has its own colour (so
// the presented pixel tells which image a control shows), and a white
// message window for the preview.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/PictureWriter.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zav::screens::test {

inline constexpr uint32_t kPage0Colour = 0x304050;
inline constexpr uint32_t kPage1Colour = 0x506070;

// The colour of the parts picture's cell holding (x, y).
inline uint32_t PartsCellColour(int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>((x / 16) * 8) << 16 | static_cast<uint32_t>((y / 16) * 6) << 8 | 0x20;
}

// The cell (its top-left corner) whose colour `presented` is, within the
// rounding of an opaque blend; {-1, -1} for a colour of no cell.
inline Point PartsCellOf(uint32_t presented)
{
    const int red = static_cast<int>((presented >> 16) & 0xFF);
    const int green = static_cast<int>((presented >> 8) & 0xFF);
    const int blue = static_cast<int>(presented & 0xFF);
    if (blue < 0x1E || blue > 0x20)
        return {-1, -1};
    return {(red + 4) / 8 * 16, (green + 3) / 6 * 16};
}

inline std::vector<uint8_t> ConfigPartsPicture()
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(464, 560), kBufferOk);
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < 464; ++x)
            image.Set(x, y, PartsCellColour(x, y));
    return WriteAlphaImage(image);
}

inline std::vector<uint8_t> MessageWindowPicture()
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(1280, 288), kBufferOk);
    image.Fill(0xFFFFFFFFu);
    return WriteAlphaImage(image);
}

inline void WriteConfigPicture(const std::filesystem::path& grp, const std::string& name,
                               const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(grp);
    std::ofstream(grp / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// All four into `grp`.
inline void WriteConfigPictures(const std::filesystem::path& grp)
{
    WriteConfigPicture(grp, "cfm_bk0.bmp", zav::test::SolidBitmap(1280, 720, kPage0Colour));
    WriteConfigPicture(grp, "cfm_bk1.bmp", zav::test::SolidBitmap(1280, 720, kPage1Colour));
    WriteConfigPicture(grp, "cfm_cp.abm", ConfigPartsPicture());
    WriteConfigPicture(grp, "msgwnd1.abm", MessageWindowPicture());
}

} // namespace zav::screens::test
