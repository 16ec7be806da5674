/*
 * Holds the global variables in memory, with PersistentFile doing the reading and writing and
 * GlobalDataFormat the conversion.
 */
#include "persistence/GlobalVariableStore.h"

#include "persistence/GlobalDataFormat.h"

namespace zav::persistence {

GlobalVariableStore::GlobalVariableStore(const std::string& folder, platform::IMessageSink& sink)
    : m_file(folder, "global.dat",
             {"グローバル変数のロードに失敗しました。", "グローバル変数のセーブに失敗しました。"}, sink)
{
}

void GlobalVariableStore::Load()
{
    PersistentFile::ReadResult read = m_file.Read();
    switch (read.status) {
    case PersistentFile::ReadStatus::Missing: Write(); break;
    case PersistentFile::ReadStatus::Read:
    case PersistentFile::ReadStatus::Damaged: {
        script::SymbolList loaded;
        // Decoding must stay on the left: it fills the list even when the check record has failed,
        // and the other order would lose the readable records.
        if (!DecodeGlobalData(read.bytes, loaded) || read.status == PersistentFile::ReadStatus::Damaged)
            m_file.SetAside();
        m_variables = std::move(loaded);
        break;
    }
    // m_file now blocks writes, so the unread file is not replaced.
    case PersistentFile::ReadStatus::Failed: break;
    }
}

void GlobalVariableStore::Save()
{
    (void)Write();
}

bool GlobalVariableStore::Write()
{
    return m_file.Write(EncodeGlobalData(m_variables));
}

} // namespace zav::persistence
