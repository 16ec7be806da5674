// Reference pictures for golden tests: RGB PNG files under tests/golden/,
// made once by the code under test and checked by eye. A missing reference
// is written beside the build (and into tests/golden/ when ZAV_UPDATE_GOLDEN
// is set) and the test fails, so that it can be looked at before it is kept.
#pragma once

#include "graphics/Buffer.h"

#include <string>

namespace zav::testing {

// Writes the colour channels of a 32-bit buffer as an RGB PNG.
bool WritePng(const std::string& path, const CBuffer& buffer);
// Reads an RGB or RGBA PNG into a 32-bit buffer (alpha 255).
bool ReadPng(const std::string& path, CBuffer& out);

struct GoldenResult {
    bool matches = false;
    std::string detail;
};

// Compares two pictures: matching sizes, a mean channel difference of at
// most `meanTolerance`, no more than 0.5 % of the channel values off by
// more than `valueTolerance`, and in every 16x16 block a mean channel
// difference of at most kBlockTolerance. The whole-picture figures let
// anti-aliasing noise through; the blocks catch a small thing that is
// missing or changed (a glyph, a name, a highlight), which the whole
// picture's figures would average away.
inline constexpr int kBlockSize = 16;
inline constexpr double kBlockTolerance = 3.0;
GoldenResult ComparePictures(const CBuffer& expected, const CBuffer& actual, double meanTolerance = 1.5,
                             int valueTolerance = 24);

// Compares `actual` with tests/golden/<name>.png as ComparePictures does.
GoldenResult CompareWithGolden(const std::string& name, const CBuffer& actual, double meanTolerance = 1.5,
                               int valueTolerance = 24);

} // namespace zav::testing
