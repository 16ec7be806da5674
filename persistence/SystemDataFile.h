// The live settings and their file "system.dat": loaded once at start-up,
// written at shutdown (the configuration screen changes them in memory).
#pragma once

#include "persistence/PersistentFile.h"
#include "persistence/SystemSettings.h"

namespace zav::persistence {

class SystemDataFile {
public:
    SystemDataFile(const std::string& folder, platform::IMessageSink& sink);

    // Fills the settings from the file. A missing file is created with the
    // defaults; a damaged one gives the defaults for what cannot be read and
    // is set aside; an unreadable one leaves the defaults.
    void Load(const SystemSettings& defaults);
    // Writes the settings; false (with the message) when that failed.
    bool Save();

    SystemSettings& Settings() { return m_settings; }
    const SystemSettings& Settings() const { return m_settings; }
    const std::string& Path() const { return m_file.Path(); }

private:
    PersistentFile m_file;
    SystemSettings m_settings;
};

} // namespace zav::persistence
