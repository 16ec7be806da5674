// Fuzz target: gallery list files, read both as a picture list and as a
// scene list. Decoding never reads outside the file, every name fits its
// field and every entry lies inside the records kept.
#include "screens/GalleryList.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::screens;
    const PictureList pictures = DecodePictureList({data, size});
    size_t next = 0;
    for (const PictureEntry& entry : pictures.entries) {
        if (entry.first != next || entry.count == 0 || entry.first + entry.count > pictures.records.size())
            std::abort();
        next = entry.first + entry.count;
    }
    for (const GalleryRecord& record : pictures.records) {
        if (record.name.size() > kGalleryNameBytes)
            std::abort();
    }
    const SceneList scenes = DecodeSceneList({data, size});
    if (scenes.scenes.size() * kGalleryRecordBytes + 4 > std::max<size_t>(size, 4))
        std::abort();
    for (const GalleryRecord& record : scenes.scenes) {
        if (record.name.size() > kGalleryNameBytes)
            std::abort();
    }
    return 0;
}
