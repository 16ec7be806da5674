// Fuzz target: the save and load screen's reading of a slot file for its
// row. The input is the slot file; whatever it holds, the row's memo and
// comment stay within their header fields and a row without a whole header
// is shown as damaged, never read past the file's end.
#include "persistence/SaveSlots.h"
#include "screens/SaveSlotRows.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("zav-fuzz-rows-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    std::ofstream(folder / zav::persistence::SlotFileName(0), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    zav::persistence::SaveSlots files(folder.string());
    const zav::screens::SaveSlotRow row = zav::screens::ReadSaveSlotRow(files, 0);
    if (row.memo.size() >= 64 || row.comment.size() >= 32 || (row.hasData && row.damaged))
        std::abort();
    if (row.hasData && size < 112)
        std::abort();
    return 0;
}
