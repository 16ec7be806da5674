/*
 * Builds what the screen shows of a slot from the slot's file and its modification time.
 * ReadSaveSlotRow sorts a slot into missing, damaged or holding data, and takes texts and
 * thumbnail only in the last case, after the size and the leading word have been checked. Nothing
 * is cached, so a caller has to read again after a save.
 */
#include "screens/SaveSlotRows.h"

#include "base/Cp932.h"
#include "platform/Files.h"
#include "platform/LocalTime.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace zav::screens {

namespace {

// The header's leading word, its memo field and its comment field.
constexpr size_t kMemoOffset = 16;
constexpr size_t kMemoField = 64;
constexpr size_t kCommentOffset = 80;
constexpr size_t kCommentField = 32;
// 80 + 32 = 112 bytes, the least a file must have before its texts are taken.
constexpr size_t kHeaderTexts = kCommentOffset + kCommentField;

// A text field of the header: up to its first zero, else cut on a
// character boundary to one byte less than the field.
std::string FieldText(std::span<const uint8_t> bytes, size_t offset, size_t size)
{
    // The caller has to make sure that offset + size lies within the bytes; nothing is checked
    // here.
    const std::string_view field(reinterpret_cast<const char*>(bytes.data() + offset), size);
    const size_t zero = field.find('\0');
    if (zero != std::string_view::npos)
        return std::string(field.substr(0, zero));
    return std::string(cp932::CutAtBoundary(field, size - 1));
}

// The leading word is the number 1 in little-endian order, compared by bytes so that the machine's
// own order does not matter.
bool MarksSave(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 4 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0;
}

std::string DateText(const persistence::SaveSlots& files, int slot)
{
    const std::optional<int64_t> written =
        platform::ModificationTimeNs(files.PathOf(persistence::SlotFileName(slot)));
    // If the time cannot be read or converted, the caption falls back to dashes.
    const std::optional<platform::LocalDateTime> local = written ? platform::LocalTimeOf(*written) : std::nullopt;
    if (!local)
        return "----/--/-- --:--";
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local->year, local->month, local->day, local->hour,
                  local->minute);
    return text;
}

} // namespace

std::string SlotNumberText(int slot)
{
    if (slot == persistence::kQuickSlot)
        return "QSave:";
    char text[16];
    // The remainder keeps the number at two digits: slot 99 would otherwise give No.100.
    std::snprintf(text, sizeof text, "No.%02d", (slot + 1) % 100);
    return text;
}

SaveSlotRow ReadSaveSlotRow(persistence::SaveSlots& files, int slot)
{
    SaveSlotRow row;
    const persistence::SaveSlots::ReadResult read = files.Read(slot);
    if (read.status == persistence::SaveSlots::ReadStatus::Missing) {
        row.caption = SlotNumberText(slot) + " ----/--/-- --:--";
        return row;
    }
    row.dated = true;
    row.caption = SlotNumberText(slot) + " " + DateText(files, slot);
    const std::span<const uint8_t> bytes = read.bytes;
    // The size test comes before the field reads and guards them. A damaged row keeps its date but
    // not hasData, so it cannot be chosen for loading.
    if (read.status != persistence::SaveSlots::ReadStatus::Read || bytes.size() < kHeaderTexts ||
        !MarksSave(bytes)) {
        row.damaged = true;
        return row;
    }
    row.hasData = true;
    row.memo = FieldText(bytes, kMemoOffset, kMemoField);
    row.comment = FieldText(bytes, kCommentOffset, kCommentField);
    row.thumbnail = files.Thumbnail(slot);
    return row;
}

std::optional<int> NewestNumberedSlot(const persistence::SaveSlots& files)
{
    std::optional<int> newest;
    int64_t newestTime = 0;
    for (int slot = 0; slot < persistence::kQuickSlot; ++slot) {
        const std::optional<int64_t> time =
            platform::ModificationTimeNs(files.PathOf(persistence::SlotFileName(slot)));
        // The first file found counts whatever its time, even zero or earlier. After that only a
        // strictly later time wins, so the lowest slot keeps a tie. Contents are not looked at, so
        // a damaged file can be the newest.
        if (time && (!newest || *time > newestTime)) {
            newest = slot;
            newestTime = *time;
        }
    }
    return newest;
}

std::string DamagedRowText()
{
    return cp932::FromUtf8("（データが壊れています）");
}

} // namespace zav::screens
