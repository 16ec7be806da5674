// The plain-bitmap decoders on arbitrary bytes: into an existing target
// (clipped to it) and as indices with their colour table.
#include "graphics/PictureDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zav::CBuffer target;
    if (target.CreateBuffer(7, 5) != zav::kBufferOk)
        return 0;
    (void)zav::DecodeBitmapInto({data, size}, target);
    zav::IndexedImage indexed;
    if (zav::DecodeIndexed({data, size}, indexed) &&
        indexed.indices.size() != static_cast<size_t>(indexed.width) * indexed.height)
        std::abort();
    return 0;
}
