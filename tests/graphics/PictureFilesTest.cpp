/*
 * Checks how a picture name is turned into bytes, from loose files under "grp" or from entries of
 * GRP.AOS, with compressed .cmp data unpacked on the way. Each lookup test first writes its
 * archive and loose files, then opens the folder through the fixture and compares what the lookups
 * return. The remaining tests need no folder: they cover extension replacement and the particle
 * strips, which are decoded and examined cell by cell.
 */
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"
#include "graphics/PictureWriter.h"
#include "graphics/ParticlePictures.h"

#include "platform/Files.h"
#include "tests/support/StagedArchive.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zav {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// A game folder with loose pictures in "grp" and a GRP.AOS.
class PictureFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The running test's name is part of the directory name, so the lookup tests do not share
        // files.
        m_dir = zav::test::TestWorkDir(std::string("zav-pictures-") + info->name());
        fs::create_directories(m_dir / "staging");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Loose(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        // A failed ASSERT leaves only this helper: the test is marked failed, but its body runs
        // on.
        ASSERT_TRUE(platform::CreateDirectories((m_dir / relative).parent_path().string()));
        ASSERT_TRUE(platform::AtomicWrite((m_dir / relative).string(), bytes.data(), bytes.size()).ok);
    }

    void Archive(const test::ArchiveEntries& entries)
    {
        test::WriteStagedArchive(m_dir / "staging", m_dir / "GRP.AOS", entries);
    }

    // Opens the folder anew on each call, so tests call it once, after writing their files. The
    // reference is to a fixture member and ends with the test.
    platform::GameFiles& Files()
    {
        m_files.Open(m_dir.string());
        return m_files;
    }

    fs::path m_dir;
    platform::GameFiles m_files;
};

TEST_F(PictureFolder, ReadPictureFileTriesLooseThenArchiveThenArchiveCmp)
{
    const std::vector<uint8_t> hidden = Bytes("contents of b.bmp");
    Archive({{"a.bmp", Bytes("archive a")}, {"b.cmp", CompressPicture(hidden)}, {"c.abm", Bytes("archive c")},
             {"bad.cmp", Bytes("\xff\xff\xff\x7f")}});
    // The upper-case path is looked up as "a.bmp", so this also pins matching without regard to
    // case. The archive's a.bmp has other bytes, which shows the source that won.
    Loose("GRP/A.BMP", Bytes("loose a"));
    auto& files = Files();

    EXPECT_EQ(ReadPictureFile(files, "a.bmp"), Bytes("loose a"));
    EXPECT_EQ(ReadPictureFile(files, "b.bmp"), hidden);
    // The archive holds b only as b.cmp, so the variant without the .cmp fallback finds nothing.
    EXPECT_EQ(ReadPictureFileNoCmp(files, "b.bmp"), std::nullopt);
    EXPECT_EQ(LoadAbm(files, "c"), Bytes("archive c"));
    EXPECT_EQ(ReadPictureFile(files, "bad.bmp"), std::nullopt); // damaged stream
    EXPECT_EQ(ReadPictureFile(files, "none.bmp"), std::nullopt);
}

TEST_F(PictureFolder, SpriteLookupTriesEveryLooseCandidateBeforeTheArchive)
{
    const std::vector<uint8_t> inner = Bytes("a picture file");
    Archive({{"d.abm", Bytes("archive d.abm")}, {"e.bmp", Bytes("archive e.bmp")}, {"e.cmp", CompressPicture(inner)},
             {"f.cmp", CompressPicture(inner)}});
    Loose("grp/d.cmp", CompressPicture(inner));
    // Two bytes that do not unpack: the lookup must report Damaged and still name the candidate,
    // not NotFound.
    Loose("grp/g.cmp", Bytes("no"));
    auto& files = Files();

    struct Case {
        const char* name;
        PictureLookup status;
        const char* candidate;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"d", PictureLookup::Found, "d.cmp", inner},         // loose .cmp beats the archive .abm
        {"e", PictureLookup::Found, "e.bmp", Bytes("archive e.bmp")},
        {"f", PictureLookup::Found, "f.cmp", inner},
        {"e.cmp", PictureLookup::Found, "e.cmp", inner},     // a name with a period is used as it is
        {"g", PictureLookup::Damaged, "g.cmp", {}},
        {"h", PictureLookup::NotFound, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFile found = FindPictureFile(files, c.name);
        EXPECT_EQ(found.status, c.status);
        EXPECT_EQ(found.candidate, c.candidate);
        EXPECT_EQ(found.bytes, c.bytes);
    }
    // Only a picture found loose has a path; one from the archive leaves it empty.
    EXPECT_NE(FindPictureFile(files, "d").path, "");
    EXPECT_EQ(FindPictureFile(files, "e").path, "");
}

TEST(PictureFiles, ReplaceExtensionWorksOnTheBareName)
{
    EXPECT_EQ(ReplaceExtension("a.bmp", ".cmp"), "a.cmp");
    // The period in the directory part is no extension, so .cmp is appended instead of replacing
    // ".x\a".
    EXPECT_EQ(ReplaceExtension("dir.x\\a", ".cmp"), "dir.x\\a.cmp");
    EXPECT_EQ(ReplaceExtension("a.b.abm", ".cmp"), "a.b.cmp");
}

TEST(ParticlePictures, AllSixDecodeAsStripsOfSoftCells)
{
    for (std::string_view name : kParticlePictureNames) {
        SCOPED_TRACE(std::string(name));
        // The sixth character of the name selects the cell size.
        const int size = name[5] == '1' ? kParticleSmallSize : kParticleLargeSize;
        CBuffer strip;
        ASSERT_TRUE(DecodeAlphaImage(ParticlePictureFile(name), strip));
        ASSERT_EQ(strip.Width(), size);
        ASSERT_EQ(strip.Height(), size * kParticleCells);
        for (int cell = 0; cell < kParticleCells; ++cell) {
            int visible = 0;
            uint32_t strongest = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Cells are stacked downwards, so cell 2 starts at row 2 * size; alpha is the
                    // top byte of the pixel.
                    const uint32_t alpha = strip.At(x, cell * size + y) >> 24;
                    visible += alpha > 0;
                    strongest = std::max(strongest, alpha);
                }
            // The whole pixel must be zero, colour as well as alpha.
            EXPECT_EQ(strip.At(0, cell * size), 0u) << "cell " << cell << ": corners are transparent";
            EXPECT_GT(visible, size / 2) << "cell " << cell;
            EXPECT_GT(strongest, 150u) << "cell " << cell;
        }
    }
    EXPECT_TRUE(ParticlePictureFile("HANA03").empty());
}

} // namespace
} // namespace zav
