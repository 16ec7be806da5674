// An engine host for the screen buttons that keeps the pointer and loads
// every picture as one half-transparent plate of three 60-pixel cells, for
// the benchmarks and fuzz targets.
#pragma once

#include "scene/pictures/PictureSource.h"
#include "tests/support/NullEngineHost.h"

namespace zav::test {

class NullButtonHost : public NullEngineHost, public scene::IPictureSource {
public:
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
};

} // namespace zav::test
