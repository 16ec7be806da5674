/*
 * Keeps the read-text records in step with one file: loading decodes it into a fresh list that
 * replaces the records in memory, and saving encodes them all again.
 */
#include "persistence/ReadFlagStore.h"

#include "persistence/ReadFlagFormat.h"

namespace zav::persistence {

ReadFlagStore::ReadFlagStore(const std::string& folder, platform::IMessageSink& sink)
    : m_file(folder, "readal.dat", {"既読情報のロードに失敗しました。", "既読情報のセーブに失敗しました。"}, sink)
{
}

void ReadFlagStore::Load()
{
    PersistentFile::ReadResult read = m_file.Read();
    switch (read.status) {
    case PersistentFile::ReadStatus::Missing: (void)m_file.Write({}); break;
    case PersistentFile::ReadStatus::Read:
    case PersistentFile::ReadStatus::Damaged: {
        script::SymbolList loaded;
        // Decoding stands first in the test so that a damaged file still fills the list.
        if (!DecodeReadFlags(read.bytes, loaded) || read.status == PersistentFile::ReadStatus::Damaged)
            m_file.SetAside();
        Replace(std::move(loaded));
        break;
    }
    case PersistentFile::ReadStatus::Failed: break;
    }
}

bool ReadFlagStore::Save()
{
    return m_file.Write(EncodeReadFlags(Records()));
}

} // namespace zav::persistence
