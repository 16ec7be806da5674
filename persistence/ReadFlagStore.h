// The read-text records kept in "readal.dat": loaded at start-up, written at
// shutdown, on a return to the title and with every slot save and load.
#pragma once

#include "persistence/PersistentFile.h"
#include "script/ReadRecords.h"

namespace zav::persistence {

class ReadFlagStore final : public script::MemoryReadRecords {
public:
    ReadFlagStore(const std::string& folder, platform::IMessageSink& sink);

    // Rebuilds the records from the file. A missing file is created empty.
    // Of a damaged one (cut short, or not matching its check record) the
    // records that still read are kept, and the file is set aside with a
    // word to the player.
    void Load();
    // Writes the records (the caller marks the current line first); a
    // failure shows the message, keeps the old file and returns false.
    bool Save();

private:
    PersistentFile m_file;
};

} // namespace zav::persistence
