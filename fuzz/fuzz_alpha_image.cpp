// DecodeAlphaImage on arbitrary bytes: a failure leaves the target as it was.
#include "graphics/PictureDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zav::CBuffer target;
    if (target.CreateBuffer(3, 2) != zav::kBufferOk)
        return 0;
    target.Fill(0x5A5A5A5A);
    if (zav::DecodeAlphaImage({data, size}, target))
        return 0;
    if (target.Width() != 3 || target.Height() != 2 || target.At(2, 1) != 0x5A5A5A5Au)
        std::abort();
    return 0;
}
