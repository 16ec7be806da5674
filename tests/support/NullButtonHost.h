// A host for the screen buttons that keeps the pointer and
// loads every picture as one half-transparent plate of three 60-pixel
// cells, for the benchmarks and fuzz targets.
#pragma once

#include "scene/buttons/ButtonHost.h"

#include <optional>

namespace zav::test {

class NullButtonHost : public scene::IButtonHost {
public:
    uint64_t NowMs() override { return clock; }
    Point Pointer() const override { return pointer; }
    void MovePointer(Point screen) override { pointer = screen; }
    void MarkDirty(const Rect&) override {}
    bool LoadPicture(std::string_view name, scene::Picture& picture) override
    {
        if (picture.pixels.CreateBuffer(240, 180) != kBufferOk)
            return false;
        picture.pixels.Fill(0xC0305070);
        picture.width = 240;
        picture.height = 180;
        picture.format = scene::PictureFormat::Alpha;
        picture.name = name;
        return true;
    }

    uint64_t clock = 0;
    Point pointer;
};

} // namespace zav::test
