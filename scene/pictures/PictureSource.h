// Pictures from GRP as the scene parts load them: paletted pictures made
// true colour, the pixels and the name set, the position left alone. The
// picture loader implements it.
#pragma once

#include "scene/pictures/Picture.h"

#include <string_view>

namespace zav::scene {

class IPictureSource {
public:
    virtual ~IPictureSource() = default;
    // On failure the loader has told the player and `picture` is unchanged.
    virtual bool LoadPicture(std::string_view name, Picture& picture) = 0;
};

} // namespace zav::scene
