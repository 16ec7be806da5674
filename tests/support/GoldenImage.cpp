/*
 * Encodes, decodes and compares pictures for tests that check rendered output against stored PNGs.
 * CompareWithGolden saves the current picture, loads the reference and passes both to
 * ComparePictures. That function gathers whole-picture and per-block differences in one pass over
 * the pixels, then derives its verdict and a readable summary from them. File and codec failures
 * come back as false, without the codec's error text.
 */
#include "tests/support/GoldenImage.h"

#include "graphics/PngFile.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace zav::testing {

bool WritePng(const std::string& path, const CBuffer& buffer)
{
    std::string error;
    const auto bytes = EncodePng(buffer, PngChannels::Rgb, error);
    return bytes && platform::AtomicWrite(path, bytes->data(), bytes->size()).ok;
}

bool ReadPng(const std::string& path, CBuffer& out)
{
    const auto bytes = platform::ReadFile(path);
    if (!bytes)
        return false;
    std::string error;
    std::optional<CBuffer> picture = DecodePng(*bytes, error);
    if (!picture)
        return false;
    // Assigned only after a successful decode, so a failed read leaves the caller's buffer as it
    // was.
    out = std::move(*picture);
    return true;
}

GoldenResult ComparePictures(const CBuffer& expected, const CBuffer& actual, double meanTolerance, int valueTolerance)
{
    // Must come first: the loops below index both pictures with the bounds of `actual`.
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
        return {false, "the sizes differ"};
    // Rounds up so that a partial block at the edge gets its own sum: a width of 40 gives 3
    // blocks, the last 8 pixels wide.
    const int blocksAcross = (actual.Width() + kBlockSize - 1) / kBlockSize;
    const int blocksDown = (actual.Height() + kBlockSize - 1) / kBlockSize;
    std::vector<double> blockSums(static_cast<size_t>(blocksAcross) * blocksDown, 0.0);
    double sum = 0;
    size_t far = 0;
    size_t count = 0;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            for (int shift : {0, 8, 16}) {
                // The shifts cover the three low bytes only, so a difference in alpha never
                // counts.
                const int a = static_cast<int>((actual.At(x, y) >> shift) & 0xFF);
                const int e = static_cast<int>((expected.At(x, y) >> shift) & 0xFF);
                sum += std::abs(a - e);
                blockSums[static_cast<size_t>(y / kBlockSize) * blocksAcross + x / kBlockSize] += std::abs(a - e);
                far += std::abs(a - e) > valueTolerance ? 1 : 0;
                ++count;
            }
    // The block that differs most; blocks at the right and bottom edges
    // may be cut short.
    double worstBlock = 0;
    int worstX = 0;
    int worstY = 0;
    for (int by = 0; by < blocksDown; ++by)
        for (int bx = 0; bx < blocksAcross; ++bx) {
            const int w = std::min(kBlockSize, actual.Width() - bx * kBlockSize);
            const int h = std::min(kBlockSize, actual.Height() - by * kBlockSize);
            // Divides by the values the block really holds: an 8x16 edge block by 384, a full one
            // by 768.
            const double mean = blockSums[static_cast<size_t>(by) * blocksAcross + bx] / (w * h * 3.0);
            if (mean > worstBlock) {
                worstBlock = mean;
                worstX = bx * kBlockSize;
                worstY = by * kBlockSize;
            }
        }
    const double mean = sum / static_cast<double>(count);
    // The 0.5 % limit in whole numbers: 1280x720 has 2764800 values, so up to 13824 may be far
    // off.
    const bool matches = mean <= meanTolerance && far * 200 <= count && worstBlock <= kBlockTolerance;
    return {matches, "mean difference " + std::to_string(mean) + ", " + std::to_string(far) + " of " +
                         std::to_string(count) + " values far off, worst 16x16 block at (" + std::to_string(worstX) +
                         ", " + std::to_string(worstY) + ") with mean difference " + std::to_string(worstBlock)};
}

GoldenResult CompareWithGolden(const std::string& name, const CBuffer& actual, double meanTolerance,
                               int valueTolerance)
{
    const std::string reference = std::string(ZAV_TEST_DATA_DIR) + "/golden/" + name + ".png";
    const std::string written = std::string(ZAV_BINARY_DIR) + "/" + name + ".actual.png";
    // Written before the reference is read, so passing runs leave their picture too.
    WritePng(written, actual);
    CBuffer expected;
    if (!ReadPng(reference, expected)) {
        // Reached only when the reference can't be read or decoded; a readable one is never
        // replaced here.
        if (std::getenv("ZAV_UPDATE_GOLDEN"))
            WritePng(reference, actual);
        return {false, "no reference " + reference + "; this run's picture is " + written};
    }
    GoldenResult result = ComparePictures(expected, actual, meanTolerance, valueTolerance);
    result.detail += " (" + reference + "); this run's picture is " + written;
    return result;
}

} // namespace zav::testing
