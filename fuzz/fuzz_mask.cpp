// Wipe masks from arbitrary bytes: always a full screen of levels on success.
#include "graphics/PictureDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zav::MaskImage mask;
    if (zav::DecodeMask({data, size}, mask) &&
        (mask.width != 1280 || mask.height != 720 || mask.levels.size() != 1280u * 720u))
        std::abort();
    return 0;
}
