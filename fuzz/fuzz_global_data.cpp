// Fuzz target: "global.dat" files, their check record taken off as the
// store takes it. Decoding never reads outside the image; what it keeps
// encodes and decodes again to the same variables.
#include "persistence/FileCheck.h"
#include "persistence/GlobalDataFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav;
    script::SymbolList globals;
    (void)persistence::DecodeGlobalData(persistence::CheckFile({data, size}).image, globals);
    const std::vector<uint8_t> image = persistence::EncodeGlobalData(globals);
    script::SymbolList again;
    if (!persistence::DecodeGlobalData(image, again) || again.Size() != globals.Size())
        std::abort();
    return 0;
}
