// A .cmp from arbitrary bytes: expanded (with a small limit so the fuzzer
// stays fast), then decoded as the picture file it holds.
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto file = zav::ExpandCmp({data, size}, 1 << 20);
    if (!file)
        return 0;
    zav::DecodedPicture picture;
    (void)zav::DecodePicture(*file, picture);
    return 0;
}
