// Fuzz target: "system.dat" files, their check record taken off as the
// settings file takes it. Decoding never reads outside the image, and
// whatever it keeps lies in the settings' ranges and encodes again to a
// whole 1292-byte image.
#include "persistence/FileCheck.h"
#include "persistence/SystemDataFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::persistence;
    SystemSettings settings = SettingsDefaults();
    (void)DecodeSystemData(CheckFile({data, size}).image, settings);
    if (settings.displayMode < 0 || settings.displayMode > 2 || settings.bgmAttenuation < 0 ||
        settings.bgmAttenuation > 100 || settings.text.fontFace.size() > kFontFaceMax)
        std::abort();
    if (EncodeSystemData(settings).size() != kSystemDataSize)
        std::abort();
    return 0;
}
