#include "persistence/GameIdentity.h"

namespace zav::persistence {

namespace {

// FNV-1a, folded to 16 bits; never 0, which a slot's seal reserves for "no
// identity recorded".
class Hash16 {
public:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes)
            m_hash = (m_hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    // Ends a name, so that "ab","c" and "a","bc" differ.
    void EndName() { Add(std::string_view("\0", 1)); }
    uint16_t Value() const
    {
        const auto folded = static_cast<uint16_t>(m_hash ^ (m_hash >> 16));
        return folded == 0 ? 1 : folded;
    }

private:
    uint32_t m_hash = 2166136261u;
};

} // namespace

GameIdentity IdentifyGame(std::string_view folderName, const script::LabelIndex& startLabels)
{
    Hash16 folder;
    folder.Add(folderName);
    Hash16 start;
    for (const script::LabelIndex::Label& label : startLabels.All()) {
        start.Add(label.name);
        start.EndName();
    }
    return {folder.Value(), start.Value()};
}

} // namespace zav::persistence
