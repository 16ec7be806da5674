// The global variables of the `global` command kept in "global.dat": loaded
// at start-up, written after every store, after a picture is unlocked and
// with every slot save.
#pragma once

#include "persistence/PersistentFile.h"
#include "script/GlobalStore.h"

namespace zav::persistence {

class GlobalVariableStore final : public script::IGlobalStore {
public:
    GlobalVariableStore(const std::string& folder, platform::IMessageSink& sink);

    // Rebuilds the list from the file. A missing file is created holding no
    // variables. Of a damaged one (cut short, or not matching its check
    // record) the records that still read are kept, and the file is set
    // aside with a word to the player.
    void Load();

    script::SymbolList& Variables() override { return m_variables; }
    // Writes the list; a failure shows the message and keeps the old file.
    void Save() override;
    // The same, telling whether the write succeeded.
    bool Write();

private:
    PersistentFile m_file;
    script::SymbolList m_variables;
};

} // namespace zav::persistence
