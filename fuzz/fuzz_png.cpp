// PNG pictures from arbitrary bytes, as zav-img and the runner read them: a
// picture read is as large as it says, and a refusal costs no more memory
// than the file could hold.
#include "graphics/PngFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const std::optional<zav::CBuffer> picture = zav::DecodePng({data, size}, error);
    if (!picture && error.empty())
        std::abort();
    return 0;
}
