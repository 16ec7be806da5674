// Fuzzes a picture file on its way into a sprite: decoding into the record
// (frame tables, part places, palettes, masks) and drawing every frame of
// every group, and every cell, onto a small layer.
#include "scene/pictures/PictureLoader.h"
#include "scene/sprites/SceneComposer.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

constexpr size_t kMaxGroupsDrawn = 8;
constexpr size_t kMaxFramesDrawn = 16;

void DrawEveryFrame(zav::scene::Picture& picture, zav::CBuffer& layer)
{
    for (size_t g = 0; g < picture.groups.size() && g < kMaxGroupsDrawn; ++g) {
        picture.currentGroup = static_cast<uint16_t>(g);
        for (size_t f = 0; f < picture.groups[g].frames.size() && f < kMaxFramesDrawn; ++f) {
            picture.currentFrame = static_cast<uint16_t>(f);
            zav::scene::DrawPicture(layer, picture, {-3, -2});
        }
    }
    picture.lastCell = picture.height > 1 ? 1 : 0;
    for (picture.cell = 0; picture.cell <= picture.lastCell; ++picture.cell)
        zav::scene::DrawPicture(layer, picture, {5, 7});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> file(data, size);
    static zav::CBuffer layer = [] {
        zav::CBuffer buffer;
        (void)buffer.CreateBuffer(64, 48);
        return buffer;
    }();
    using zav::scene::PicturePurpose;
    for (const bool convert : {true, false}) {
        if (auto picture = zav::scene::PictureFromFile(file, {PicturePurpose::Picture, convert, true, 1}))
            DrawEveryFrame(*picture, layer);
    }
    (void)zav::scene::PictureFromFile(file, {PicturePurpose::Mask, false, false, 0});
    return 0;
}
