#include "persistence/PersistentFile.h"

#include "persistence/FileCheck.h"
#include "platform/FileLock.h"
#include "platform/Files.h"

#include <algorithm>

namespace zav::persistence {

namespace {

// Far above the largest image of any of these files (the read records of
// every line of a large game), and far below what would stall the start-up.
constexpr uint64_t kFileSizeMax = 64u << 20;

} // namespace

std::string WriteLockPath(const std::string& folder)
{
    return platform::JoinPath(folder, "save.lock");
}

bool WriteLocked(const std::string& folder, const std::string& path, std::span<const uint8_t> image)
{
    const platform::FileLockScope lock(WriteLockPath(folder));
    if (!lock.Held())
        return false;
    // Every writer of the folder holds the lock, so any temporary of this
    // file found now is one that a crash left behind.
    platform::RemoveLeftoverTemporaries(path);
    return platform::AtomicWrite(path, image.data(), image.size()).ok;
}

// m_path is built from the members, not the moved-from parameters, which relies on m_folder and
// m_name being declared before it.
PersistentFile::PersistentFile(std::string folder, std::string name, FileMessages messages,
                               platform::IMessageSink& sink)
    : m_folder(std::move(folder)),
      m_name(std::move(name)),
      m_path(platform::JoinPath(m_folder, m_name)),
      m_messages(messages),
      m_sink(sink)
{
}

PersistentFile::ReadResult PersistentFile::Read()
{
    if (!platform::FileExists(m_path))
        return {};
    if (platform::FileSize(m_path).value_or(0) > kFileSizeMax)
        return {ReadStatus::Damaged, {}};
    std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(m_path);
    if (!bytes) {
        m_writesBlocked = true;
        m_sink.Show("エラー", m_messages.loadFailed, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Error);
        return {ReadStatus::Failed, {}};
    }
    const CheckedFile checked = CheckFile(*bytes);
    if (checked.check == FileCheck::Damaged)
        return {ReadStatus::Damaged, {checked.image.begin(), checked.image.end()}};
    ReadResult result{ReadStatus::Read, {checked.image.begin(), checked.image.end()}};
    Remember(std::move(*bytes));
    return result;
}

std::string DamagedCopyName(const std::string& name, int age)
{
    return age == 0 ? name + ".bad" : name + ".bad." + std::to_string(age);
}

bool PersistentFile::MakeRoomForDamagedCopy() const
{
    // Each copy moves one age on, the oldest replaced by the one before it.
    // A copy that cannot move stops the round, since the next move would
    // write over it.
    for (int age = kKeptDamagedCopies - 1; age > 0; --age) {
        const std::string younger = platform::JoinPath(m_folder, DamagedCopyName(m_name, age - 1));
        if (platform::EntryExists(younger) &&
            !platform::RenameFile(younger, platform::JoinPath(m_folder, DamagedCopyName(m_name, age))).ok)
            return false;
    }
    return true;
}

void PersistentFile::SetAside()
{
    const std::string aside = DamagedCopyName(m_name, 0);
    if (!MakeRoomForDamagedCopy() || !platform::MoveFile(m_path, platform::JoinPath(m_folder, aside)).ok) {
        m_writesBlocked = true;
        m_sink.Show("エラー", m_messages.loadFailed, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Error);
        return;
    }
    const std::string text = m_name + " が壊れていたため、読めた分だけを使います。\n元のファイルは " + aside +
                             " として残しました。";
    m_sink.Show("確認", text, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Warning);
}

bool PersistentFile::Holds(std::span<const uint8_t> bytes) const
{
    return m_knownTime && std::equal(bytes.begin(), bytes.end(), m_known.begin(), m_known.end()) &&
           platform::FileSize(m_path) == m_known.size() && platform::ModificationTimeNs(m_path) == m_knownTime;
}

void PersistentFile::Remember(std::vector<uint8_t> bytes)
{
    m_known = std::move(bytes);
    m_knownTime = platform::ModificationTimeNs(m_path);
}

bool PersistentFile::Write(std::span<const uint8_t> image)
{
    std::vector<uint8_t> bytes = WithFileCheck(image);
    if (!m_writesBlocked && Holds(bytes))
        return true;
    if (!m_writesBlocked && WriteLocked(m_folder, m_path, bytes)) {
        Remember(std::move(bytes));
        return true;
    }
    m_knownTime.reset();
    m_sink.Show("確認", m_messages.saveFailed, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Warning);
    return false;
}

} // namespace zav::persistence
