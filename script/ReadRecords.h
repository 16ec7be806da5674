// The read-text records: how far the player has read in each part of each
// script. The interpreter reports its position at the start of every step,
// after every load and after every return; the skip logic asks whether a
// line was read.
#pragma once

#include "script/SymbolList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zav::script {

// Where the interpreter stands: the record key (file, global label, block
// label) and the line number.
struct ScriptPosition {
    std::string_view file;
    std::string_view label;
    std::string_view blockLabel;
    int32_t line = 0;
};

class IReadRecords {
public:
    virtual ~IReadRecords() = default;
    // Raises the record of the position's key to its line.
    virtual void MarkRead(const ScriptPosition& position) = 0;
};

// The records of this run, kept in memory: one integer entry per key
// "file,label,block" holding the highest line reached. The persistence
// layer's store derives from it and keeps the list in "readal.dat".
class MemoryReadRecords : public IReadRecords {
public:
    void MarkRead(const ScriptPosition& position) override;
    // The highest line recorded under the position's key, or 0.
    int32_t ReadMark(const ScriptPosition& position) const;
    const SymbolList& Records() const { return m_records; }
    void Clear() { Replace(SymbolList()); }
    // Takes the records read back from a file in place of the current ones.
    void Replace(SymbolList records)
    {
        m_cached = nullptr;
        m_records = std::move(records);
    }

    static std::string KeyOf(const ScriptPosition& position);

private:
    SymbolList m_records;
    // The entry of the last key used, with the key it was found by.
    SymbolEntry* m_cached = nullptr;
    std::string m_cachedFile;
    std::string m_cachedLabel;
    std::string m_cachedBlock;
};

} // namespace zav::script
