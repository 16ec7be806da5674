// demo-shot-compare REFERENCE.png SHOT.png: compares a screenshot of the demo
// with its stored reference, allowing the small differences of text
// smoothing and rounding. Exit status 0 when they match, 1 when they differ,
// 2 when a picture cannot be read.
#include "tests/support/GoldenImage.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo-shot-compare REFERENCE.png SHOT.png\n");
        return 2;
    }
    zav::CBuffer reference;
    zav::CBuffer shot;
    if (!zav::testing::ReadPng(argv[1], reference)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    if (!zav::testing::ReadPng(argv[2], shot)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    const zav::testing::GoldenResult result = zav::testing::ComparePictures(reference, shot);
    std::printf("%s against %s: %s, %s\n", argv[2], argv[1], result.matches ? "matches" : "differs",
                result.detail.c_str());
    return result.matches ? 0 : 1;
}
