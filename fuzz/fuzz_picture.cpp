// Decodes arbitrary bytes as a picture file of any kind: no read or write
// outside the data, and a successful decode is consistent with its header.
#include "graphics/PictureDecoder.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zav::DecodedPicture picture;
    if (!zav::DecodePicture({data, size}, picture))
        return 0;
    const zav::PictureHeader& h = picture.header;
    switch (static_cast<zav::PictureKind>(h.kind)) {
    case zav::PictureKind::StripRawFirst:
    case zav::PictureKind::Strip:
        if (picture.image.Height() != picture.frameHeight * h.imageCount || picture.records.size() != h.frameCount)
            std::abort();
        break;
    case zav::PictureKind::PartSet:
        if (picture.blocks.size() != h.imageCount + (h.frameCount > 0 ? h.frameCount - 1u : 0u) ||
            picture.frames.size() < std::max<size_t>(h.frameCount, 1) || !picture.image.IsEmpty())
            std::abort();
        break;
    default:
        if (picture.image.Width() != h.width || picture.image.Height() != h.Rows())
            std::abort();
        break;
    }
    return 0;
}
