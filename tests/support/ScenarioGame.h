// One-colour pictures for tests that play a generated game folder through
// zav-run (tests/RunnerHarness.h writes the files and the script).
#pragma once

#include "graphics/Buffer.h"
#include "graphics/PictureWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zav::test {

// A 24-bit bitmap of one colour (0xRRGGBB).
inline std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb)
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(width, height), 0);
    image.Fill(0xFF000000u | rgb);
    return WriteBitmap24(image);
}

} // namespace zav::test
