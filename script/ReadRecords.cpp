/*
 * Keeps one integer per script section, the highest line reached there. MarkRead raises it through
 * a cached entry, while ReadMark builds the key and searches each time.
 */
#include "script/ReadRecords.h"

namespace zav::script {

std::string MemoryReadRecords::KeyOf(const ScriptPosition& position)
{
    std::string key;
    key.reserve(position.file.size() + position.label.size() + position.blockLabel.size() + 2);
    key.append(position.file).append(",").append(position.label).append(",").append(position.blockLabel);
    return key;
}

void MemoryReadRecords::MarkRead(const ScriptPosition& position)
{
    // The cache is compared piece by piece, so a step in the same section
    // costs no key formatting.
    if (!m_cached || position.file != m_cachedFile || position.label != m_cachedLabel ||
        position.blockLabel != m_cachedBlock) {
        // The position holds views, so the cache copies the three strings to compare them at a
        // later step.
        const std::string key = KeyOf(position);
        m_cached = m_records.Find(key);
        m_cachedFile = position.file;
        m_cachedLabel = position.label;
        m_cachedBlock = position.blockLabel;
        if (!m_cached) {
            m_cached = &m_records.AddInt(key, position.line);
            return;
        }
    }
    if (position.line > m_cached->Int())
        m_cached->SetInt(position.line);
}

int32_t MemoryReadRecords::ReadMark(const ScriptPosition& position) const
{
    const SymbolEntry* entry = m_records.Find(KeyOf(position));
    return entry ? entry->Int() : 0;
}

} // namespace zav::script
