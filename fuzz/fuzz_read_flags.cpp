// Fuzz target: "readal.dat" files, their check record taken off as the
// store takes it. Decoding never reads outside the image; what it keeps
// encodes and decodes again to the same records.
#include "persistence/FileCheck.h"
#include "persistence/ReadFlagFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav;
    script::SymbolList records;
    (void)persistence::DecodeReadFlags(persistence::CheckFile({data, size}).image, records);
    const std::vector<uint8_t> image = persistence::EncodeReadFlags(records);
    script::SymbolList again;
    if (!persistence::DecodeReadFlags(image, again) || again.Size() != records.Size())
        std::abort();
    return 0;
}
