// What outlives one play, in the save folder: the settings ("system.dat"),
// the global variables ("global.dat") and the read-text records
// ("readal.dat"). The engine core owns it for the whole run; the story reads
// the live records through it.
#pragma once

#include "persistence/GlobalVariableStore.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/SystemDataFile.h"

namespace zav::persistence {

class PersistentData {
public:
    PersistentData(const std::string& saveFolder, platform::IMessageSink& sink)
        : m_system(saveFolder, sink), m_globals(saveFolder, sink), m_readFlags(saveFolder, sink)
    {
    }

    // Loads the three files in their start-up order.
    void Load(const SystemSettings& defaults)
    {
        m_system.Load(defaults);
        m_globals.Load();
        m_readFlags.Load();
    }

    SystemDataFile& System() { return m_system; }
    const SystemDataFile& System() const { return m_system; }
    GlobalVariableStore& Globals() { return m_globals; }
    ReadFlagStore& ReadFlags() { return m_readFlags; }

private:
    SystemDataFile m_system;
    GlobalVariableStore m_globals;
    ReadFlagStore m_readFlags;
};

} // namespace zav::persistence
