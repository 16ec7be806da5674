// A fresh save folder per test, a recording message sink, and whole-file
// helpers for the persistence tests.
#pragma once

#include "persistence/FileCheck.h"
#include "tests/support/RecordingSink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zav::test {

// Gives each test a directory of its own under the system's temporary path, emptied before the
// test and deleted after it. The helpers take names relative to that directory, and Folder() hands
// its path to the code under test. A derived fixture with its own SetUp must call this one first,
// since the helpers all build on m_folder.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps concurrent runs of the same test apart.
        m_folder = std::filesystem::temp_directory_path() /
                   ("zav-save-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                    std::to_string(::getpid()));
        // A run that was killed never reached TearDown, so its files may still be here.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Folder() const { return m_folder.string(); }
    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_folder / name); }

    std::vector<uint8_t> ReadBytes(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty vector, not as a failure.
        std::ifstream in(m_folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The image of a file the engine wrote: its check record verified and
    // taken off.
    std::vector<uint8_t> ReadImage(const std::string& name) const
    {
        const std::vector<uint8_t> bytes = ReadBytes(name);
        const persistence::CheckedFile checked = persistence::CheckFile(bytes);
        EXPECT_EQ(checked.check, persistence::FileCheck::Intact) << name;
        return {checked.image.begin(), checked.image.end()};
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path m_folder;
    RecordingSink m_sink;
};

// Reads a little-endian signed word; offset + 3 must lie inside bytes. FE FF FF FF gives -2.
inline int32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The top byte is widened to unsigned first, as shifting 0x80 or more by 24 would not fit an
    // int.
    return static_cast<int32_t>(bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                                (static_cast<uint32_t>(bytes[offset + 3]) << 24));
}

} // namespace zav::test
