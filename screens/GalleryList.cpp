/*
 * Turns the bytes of a list file into records and entries, and tests record names against the
 * names of the global variables. Both decoders take their counts from the end of the file, limit
 * them to the records that fit before it, and then read 48-byte slots from the start. A fault is
 * only noted beside the result, so the caller can still use what was decoded. UnlockNames folds
 * both sides of the comparison with the same function, which is what makes them match.
 */
#include "screens/GalleryList.h"

#include "base/ByteReader.h"
#include "base/Cp932.h"

#include <algorithm>

namespace zav::screens {
namespace {

// The name without a lead byte whose trail byte the field lost.
std::string_view WholeCharacters(std::string_view name)
{
    // The walk has to start at the front: a CP932 trail byte can have the value of a lead byte, so
    // the last byte alone does not tell whether a character was cut.
    size_t end = 0;
    while (end < name.size() && !(cp932::IsLeadByte(name[end]) && end + 1 == name.size()))
        end += cp932::CharLength(name, end);
    return name.substr(0, end);
}

// The index must be below what RecordRoom allows, or the subspans would reach past the file.
GalleryRecord ReadRecord(std::span<const uint8_t> file, size_t index, size_t numberOffset)
{
    const size_t at = index * kGalleryRecordBytes;
    const auto field = file.subspan(at, kGalleryNameBytes);
    // A name that fills its field has no zero byte; the search then stops at the field's end and
    // all 32 bytes are taken.
    const auto zero = std::find(field.begin(), field.end(), uint8_t{0});
    const std::string_view raw(reinterpret_cast<const char*>(field.data()),
                               static_cast<size_t>(zero - field.begin()));
    ByteReader number(file.subspan(at + numberOffset, 4));
    return {std::string(WholeCharacters(raw)), number.I32()};
}

// The records a file of `size` bytes can hold before its `trailer` bytes.
size_t RecordRoom(size_t size, size_t trailer)
{
    // The size is compared first because the unsigned subtraction would wrap. A file of 104 bytes
    // with a trailer of 8 has room for 96 / 48 = 2 records.
    return size < trailer ? 0 : (size - trailer) / kGalleryRecordBytes;
}

std::string Folded(std::string_view name)
{
    std::string out(name);
    // Steps by whole characters, since a trail byte can lie between 'A' and 'Z' and changing it
    // would make a different character.
    for (size_t i = 0; i < out.size(); i += cp932::CharLength(out, i)) {
        const char c = out[i];
        if (c >= 'A' && c <= 'Z')
            out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace

PictureList DecodePictureList(std::span<const uint8_t> file)
{
    PictureList list;
    if (file.size() < 8) {
        list.fault = "shorter than its two counts";
        return list;
    }
    ByteReader counts(file.subspan(file.size() - 8));
    const uint32_t recordCount = counts.U32();
    const uint32_t entryCount = counts.U32();
    const size_t records = std::min<size_t>(recordCount, RecordRoom(file.size(), 8));
    if (records < recordCount)
        list.fault = "record count past the end of the file";
    for (size_t i = 0; i < records; ++i)
        list.records.push_back(ReadRecord(file, i, 36));
    // Group numbers 5, 5, 7, 7, 7 give the entries {0, 2} and {2, 3}; with an entry count of 1 the
    // loop stops at the third record. Record 0 either opens an entry or ends the loop, so back()
    // is not reached on an empty vector.
    for (size_t i = 0; i < records; ++i) {
        if (i > 0 && list.records[i].number == list.records[i - 1].number)
            ++list.entries.back().count;
        else if (list.entries.size() < entryCount)
            list.entries.push_back({i, 1});
        else
            break;
    }
    // An earlier fault is kept, as it is the likelier cause of the missing groups.
    if (list.entries.size() < entryCount && list.fault.empty())
        list.fault = "entry count above its groups";
    // Records after the last counted entry belong to no cell.
    if (!list.entries.empty())
        list.records.resize(list.entries.back().first + list.entries.back().count);
    else
        list.records.clear();
    return list;
}

SceneList DecodeSceneList(std::span<const uint8_t> file)
{
    SceneList list;
    if (file.size() < 4) {
        list.fault = "shorter than its count";
        return list;
    }
    ByteReader count(file.subspan(file.size() - 4));
    const uint32_t sceneCount = count.U32();
    const size_t scenes = std::min<size_t>(sceneCount, RecordRoom(file.size(), 4));
    if (scenes < sceneCount)
        list.fault = "scene count past the end of the file";
    for (size_t i = 0; i < scenes; ++i)
        list.scenes.push_back(ReadRecord(file, i, 44));
    return list;
}

UnlockNames::UnlockNames(const script::SymbolList& globals)
{
    for (const script::SymbolEntry& entry : globals)
        m_folded.insert(Folded(entry.Name()));
}

bool UnlockNames::Unlocks(std::string_view recordName) const
{
    // A record without a name stays locked, even if a global variable had an empty name too.
    return !recordName.empty() && m_folded.contains(Folded(recordName));
}

} // namespace zav::screens
