/*
 * Keeps the settings in memory and moves them to and from their file through PersistentFile, which
 * reports how a read went. Load decides from that status whether to create the file, decode it or
 * set it aside.
 */
#include "persistence/SystemDataFile.h"

#include "persistence/SystemDataFormat.h"

namespace zav::persistence {

SystemDataFile::SystemDataFile(const std::string& folder, platform::IMessageSink& sink)
    : m_file(folder, "system.dat", {"システム情報のロードに失敗しました。", "システム情報のセーブに失敗しました。"},
             sink)
{
}

void SystemDataFile::Load(const SystemSettings& defaults)
{
    // Decoding replaces only the fields it reaches, so the defaults must be in place first.
    m_settings = defaults;
    PersistentFile::ReadResult read = m_file.Read();
    switch (read.status) {
    case PersistentFile::ReadStatus::Missing:
        // A first start writes these five whatever the defaults record holds.
        m_settings.antiAliasedText = 1;
        m_settings.text.lineSpacing = 20;
        m_settings.advance.autoMode = false;
        m_settings.advance.autoIgnoreTimer = false;
        m_settings.contentOption = 1;
        Save();
        break;
    case PersistentFile::ReadStatus::Read:
    case PersistentFile::ReadStatus::Damaged:
        // Decoding stands first in the condition so that it runs for a Damaged read too; swapped,
        // the short circuit would drop the fields still readable.
        if (!DecodeSystemData(read.bytes, m_settings) || read.status == PersistentFile::ReadStatus::Damaged)
            m_file.SetAside();
        break;
    case PersistentFile::ReadStatus::Failed: break;
    }
}

bool SystemDataFile::Save()
{
    return m_file.Write(EncodeSystemData(m_settings));
}

} // namespace zav::persistence
