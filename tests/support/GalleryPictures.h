// The pictures of a gallery screen for the tests that open one: plain
// colours, so a test tells by a pixel which of them is showing.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/PictureWriter.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zav::test {

// A picture of one colour (0xAARRGGBB).
inline CBuffer PlainPicture(int width, int height, uint32_t colour)
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(width, height), kBufferOk);
    image.Fill(colour);
    return image;
}

// The gallery named `prefix` ("cgm", "hm") into `grp`: its first page
// (0xFF102030), the thumbnail of its first entry (0xFFC0C0C0), its parts
// (0xFF00C000) and the mark of a locked entry (0xFF404040).
inline void WriteGalleryPictures(const std::filesystem::path& grp, const std::string& prefix)
{
    WriteGameFile(grp / (prefix + "_bk0.bmp"), WriteBitmap24(PlainPicture(1280, 720, 0xFF102030)));
    WriteGameFile(grp / (prefix + "000.bmp"), WriteBitmap24(PlainPicture(768, 432, 0xFFC0C0C0)));
    WriteGameFile(grp / (prefix + "_cp.abm"), WriteAlphaImage(PlainPicture(696, 528, 0xFF00C000)));
    WriteGameFile(grp / (prefix + "_no.abm"), WriteAlphaImage(PlainPicture(256, 144, 0xFF404040)));
}

} // namespace zav::test
