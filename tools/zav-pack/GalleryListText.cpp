/*
 * Turns the text of a gallery list into its binary form: one fixed-size record per line, then the
 * record count and, for pictures, the cell count. The text is read in one pass that stops at the
 * first bad line. Callers must test the error before using the bytes, since records made before
 * that line are still in them.
 */
#include "tools/zav-pack/GalleryListText.h"

#include "base/Cp932.h"

#include <charconv>
#include <set>

namespace zav::tools {

namespace {

// A record is 48 bytes: the name in 32 (zero-terminated), the flag word, the
// group number (pictures), a free word, the scene number (scenes).
constexpr size_t kRecordBytes = 48;
constexpr size_t kNameBytes = 32;
constexpr size_t kGroupOffset = 36;
constexpr size_t kSceneOffset = 44;
// Ten pages of nine cells can be reached.
constexpr size_t kReachableEntries = 90;

// Stores the low byte first whatever the machine's own order: 258 becomes 02 01 00 00. The four
// bytes must already exist in the vector.
void PutWord(std::vector<uint8_t>& out, size_t at, uint32_t word)
{
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

void AppendWord(std::vector<uint8_t>& out, uint32_t word)
{
    out.resize(out.size() + 4);
    PutWord(out, out.size() - 4, word);
}

// Dropping the carriage return lets files with Windows line ends parse alike. The result points
// into the caller's text.
std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

GalleryListBytes WriteGalleryList(GalleryListKind kind, std::string_view text)
{
    // Editors that save UTF-8 with a byte-order mark put it before line 1.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    GalleryListBytes list;
    std::set<int32_t> finishedGroups;
    size_t records = 0, entries = 0;
    int32_t lastGroup = 0;
    size_t lineNumber = 0;
    // The <= gives a last line without a newline its turn; start then becomes size + 1 and the
    // loop ends.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        int32_t number = 0;
        const auto [rest, problem] = std::from_chars(line.data(), line.data() + line.size(), number);
        // The end test must come before *rest is read. As the line is trimmed, white space after
        // the number means that a name follows.
        if (problem != std::errc() || rest == line.data() + line.size() || (*rest != ' ' && *rest != '\t')) {
            list.error = where + "expected a number, white space and a name";
            return list;
        }
        const std::string_view utf8Name = Trimmed(std::string_view(rest, line.data() + line.size() - rest));
        std::string name;
        if (!cp932::TryFromUtf8(utf8Name, name)) {
            list.error = where + "the name \"" + std::string(utf8Name) + "\" cannot be written in CP932";
            return list;
        }
        // The limit leaves the 32nd byte zero as the terminator.
        if (name.size() >= kNameBytes) {
            list.error = where + "the name \"" + std::string(utf8Name) + "\" is longer than 31 bytes in CP932";
            return list;
        }
        // Testing records lets a first group numbered 0 open a cell, although lastGroup also
        // starts at 0. For groups 1, 1, 2, 1 the third line closes group 1 and the fourth is
        // refused.
        if (kind == GalleryListKind::Pictures && (records == 0 || number != lastGroup)) {
            if (finishedGroups.contains(number)) {
                list.error = where + "group " + std::to_string(number) +
                             " comes back after another group; the pictures of one group must be consecutive";
                return list;
            }
            if (records > 0)
                finishedGroups.insert(lastGroup);
            ++entries;
            lastGroup = number;
        }
        std::vector<uint8_t>& out = list.bytes;
        const size_t at = out.size();
        // The zero fill supplies the name's terminator and the words not written below.
        out.resize(at + kRecordBytes, 0);
        std::copy(name.begin(), name.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        PutWord(out, at + (kind == GalleryListKind::Pictures ? kGroupOffset : kSceneOffset),
                static_cast<uint32_t>(number));
        ++records;
    }
    // Each scene has a cell of its own.
    if (kind == GalleryListKind::Scenes)
        entries = records;
    AppendWord(list.bytes, static_cast<uint32_t>(records));
    if (kind == GalleryListKind::Pictures)
        AppendWord(list.bytes, static_cast<uint32_t>(entries));
    list.records = records;
    list.entries = entries;
    if (entries > kReachableEntries)
        list.warning = std::to_string(entries) + " entries: only the first 90 (ten pages) can be reached";
    return list;
}

} // namespace zav::tools
