// The picture comparison behind the golden tests and the demo's screenshot
// checks: each stored reference, edited the way a real fault would change
// it, must fail; the reference itself and the reference under
// anti-aliasing-sized noise must pass.
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace zav::testing {
namespace {

// Paints `r` with the colour at `from`: whatever was drawn there is gone.
void Erase(CBuffer& picture, const Rect& r, Point from)
{
    const uint32_t colour = picture.At(from.x, from.y);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            picture.Set(x, y, colour);
}

// Moves every pixel of `r` away from (or towards) the background colour at
// `from` by `num`/`den`: white text over it becomes grey text, or grey
// text white.
void Recolour(CBuffer& picture, const Rect& r, Point from, int num, int den)
{
    const uint32_t background = picture.At(from.x, from.y);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t out = 0xFF000000u;
            for (const int shift : {0, 8, 16}) {
                const int b = static_cast<int>(background >> shift & 0xFF);
                const int p = static_cast<int>(picture.At(x, y) >> shift & 0xFF);
                out |= static_cast<uint32_t>(std::clamp(b + (p - b) * num / den, 0, 255)) << shift;
            }
            picture.Set(x, y, out);
        }
}

const std::string kTitle = std::string(ZAV_TEST_DATA_DIR) + "/../demo/tests/title.png";
const std::string kPage = std::string(ZAV_TEST_DATA_DIR) + "/golden/message-window-page.png";
const std::string kLine = std::string(ZAV_TEST_DATA_DIR) + "/golden/antifont-line.png";

// Where the references show their texts, measured on the pictures.
const Rect kStartChoice = Rect::FromSize(200, 580, 104, 28);   // はじめる, highlighted (white)
const Rect kQuitChoice = Rect::FromSize(200, 624, 80, 28);     // おわる, grey
const Rect kSpeakerName = Rect::FromSize(244, 540, 56, 32);    // 太郎 on the name plate
const Rect kCommaGlyph = Rect::FromSize(598, 16, 18, 18);      // 、 in the glyph line

CBuffer Load(const std::string& path)
{
    CBuffer picture;
    EXPECT_TRUE(ReadPng(path, picture)) << path;
    return picture;
}

TEST(GoldenImage, EditedReferencesFailAndTheReferencesPass)
{
    struct Row {
        const char* name;
        std::string reference;
        std::function<void(CBuffer&)> edit;
    };
    const Row rows[] = {
        {"title without its choices", kTitle,
         [](CBuffer& p) {
             Erase(p, kStartChoice, {190, 590});
             Erase(p, kQuitChoice, {190, 634});
         }},
        {"title with the highlight on the other choice", kTitle,
         [](CBuffer& p) {
             Recolour(p, kStartChoice, {190, 590}, 0xC0, 0xFF);
             Recolour(p, kQuitChoice, {190, 634}, 0xFF, 0xC0);
         }},
        {"page without the speaker's name", kPage, [](CBuffer& p) { Erase(p, kSpeakerName, {240, 540}); }},
        {"glyph line without one glyph", kLine, [](CBuffer& p) { Erase(p, kCommaGlyph, {598, 5}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CBuffer reference = Load(row.reference);
        ASSERT_FALSE(reference.IsEmpty());
        CBuffer edited = Load(row.reference);
        row.edit(edited);
        EXPECT_FALSE(ComparePictures(reference, edited).matches) << ComparePictures(reference, edited).detail;
        EXPECT_TRUE(ComparePictures(reference, reference).matches);
    }
}

TEST(GoldenImage, AntiAliasingNoisePasses)
{
    // Every channel value off by up to 2, and a few edge pixels far off,
    // as another rasteriser's rounding gives.
    std::mt19937 rng(7);
    for (const std::string& path : {kTitle, kPage, kLine}) {
        SCOPED_TRACE(path);
        const CBuffer reference = Load(path);
        CBuffer noisy = Load(path);
        for (int y = 0; y < noisy.Height(); ++y)
            for (int x = 0; x < noisy.Width(); ++x) {
                uint32_t out = 0xFF000000u;
                for (const int shift : {0, 8, 16}) {
                    const int v = static_cast<int>(noisy.At(x, y) >> shift & 0xFF) + static_cast<int>(rng() % 5) - 2;
                    out |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
                }
                noisy.Set(x, y, out);
            }
        for (int i = 0; i < 20; ++i)
            noisy.Set(static_cast<int>(rng() % noisy.Width()), static_cast<int>(rng() % noisy.Height()), 0xFF808080u);
        const GoldenResult result = ComparePictures(reference, noisy);
        EXPECT_TRUE(result.matches) << result.detail;
    }
}

} // namespace
} // namespace zav::testing
