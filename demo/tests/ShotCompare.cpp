// demo-shot-compare REFERENCE.png SHOT.png [--ignore X,Y,W,H]: compares a
// screenshot of the demo with its stored reference, allowing the small
// differences of text smoothing and rounding. `--ignore` leaves a rectangle
// out of the comparison (an animated prompt icon, whose phase a screenshot
// of a real window cannot choose). Exit status 0 when they match, 1 when
// they differ, 2 when a picture cannot be read or the arguments are wrong.
#include "graphics/Blit.h"
#include "tests/support/GoldenImage.h"

#include <cstdio>
#include <cstring>

namespace {

bool ParseRect(const char* text, zav::Rect& rect)
{
    int x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || width <= 0 || height <= 0)
        return false;
    rect = zav::Rect::FromSize(x, y, width, height);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    zav::Rect ignored{};
    const bool withIgnore = argc == 5 && std::strcmp(argv[3], "--ignore") == 0;
    if ((argc != 3 && !withIgnore) || (withIgnore && !ParseRect(argv[4], ignored))) {
        std::fprintf(stderr, "usage: demo-shot-compare REFERENCE.png SHOT.png [--ignore X,Y,W,H]\n");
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
    if (withIgnore)
        zav::CopyArea(shot, reference, ignored);
    const zav::testing::GoldenResult result = zav::testing::ComparePictures(reference, shot);
    std::printf("%s against %s: %s, %s\n", argv[2], argv[1], result.matches ? "matches" : "differs",
                result.detail.c_str());
    return result.matches ? 0 : 1;
}
