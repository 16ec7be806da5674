// zav-img run as a program: conversions that the formats hold exactly come
// back as the same PNG.
#include "graphics/PictureWriter.h"

#include "platform/Files.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zav {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays -1 when the pipe or the fork fails or the tool is killed, so such a run cannot pass
    // for a real exit code.
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Starts the tool directly, with no shell between, so paths and values such as "0,1,2;2:2,1"
// arrive exactly as given.
ToolRun RunZavImg(const std::vector<std::string>& args)
{
    const std::string tool = ZAV_BINARY_DIR "/zav-img";
    // The pointers refer to the text held by `tool` and `args`, which must both stay unchanged
    // until execv has run. The list ends with a null pointer because execv finds its length that
    // way.
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    // In the child both output streams go into the pipe. If execv returns it has failed, and _exit
    // leaves without running the exit handlers or flushing the buffers copied from the test
    // process.
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ToolRun run;
    char buffer[4096];
    ssize_t n;
    // The read ends only when every write end is closed, hence the parent's close just above.
    // Reading comes before waitpid, because a tool with more output than the pipe holds would
    // block while we wait for it.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

class ZavImg : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = zav::test::TestWorkDir(std::string("zav-img-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        // A fatal check in a helper leaves only the helper; the test itself carries on.
        ASSERT_TRUE(platform::AtomicWrite(Path(name), bytes.data(), bytes.size()).ok);
    }

    std::vector<uint8_t> Read(const std::string& name) const { return platform::ReadFile(Path(name)).value_or(std::vector<uint8_t>{}); }

    // A PNG of `image` made by the tool from a file the engine's writer made.
    void MakePng(const std::string& name, const std::vector<uint8_t>& pictureFile) const
    {
        // The source file stays beside the PNG, and RefusesWhatItCannotDo uses it as a ready
        // picture with a single frame. As the tool writes the reference PNG itself, later exports
        // can be compared byte by byte.
        Write(name + ".src.abm", pictureFile);
        const ToolRun run = RunZavImg({"export", Path(name + ".src.abm"), Path(name)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    fs::path m_dir;
};

CBuffer TestPicture(int w, int h, bool opaque)
{
    CBuffer b;
    EXPECT_EQ(b.CreateBuffer(w, h), kBufferOk);
    // Covers alpha 0, 1, 7F, 80, FE and FF, where rounding or a wrong test for opaque would show.
    // Seven colours also fit easily in the palette of an 8-bit BMP.
    const uint32_t colours[] = {0x00000000, 0xFF102030, 0x80405060, 0xFFFFFFFF, 0x01000001, 0xFE00FF00, 0x7F7F7F7F};
    // The square makes neighbouring columns differ unevenly, so shifted or swapped pixels are
    // noticed. For example x = 2, y = 1 gives (4 + 3) % 7 = 0, the transparent entry.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Set(x, y, colours[(x * x + 3 * y) % 7] | (opaque ? 0xFF000000u : 0));
    return b;
}

TEST_F(ZavImg, ConvertThenExportGivesThePngBack)
{
    MakePng("alpha.png", WriteAlphaImage(TestPicture(19, 12, false)));
    MakePng("opaque.png", WriteAlphaImage(TestPicture(19, 12, true)));
    CBuffer grey;
    ASSERT_EQ(grey.CreateBuffer(9, 5), kBufferOk);
    // The largest value is 8 * 29 + 4 = 236, so a grey level fits in one byte and the
    // multiplication cannot carry into the next channel. At x = 2, y = 1 it is 59, giving
    // 0xFF3B3B3B.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            grey.Set(x, y, 0xFF000000u | (0x010101u * static_cast<uint32_t>(x * 29 + y)));
    MakePng("grey-rgb.png", WriteAlphaImage(grey));
    // The tool writes masks as grey PNGs; make the reference that way too.
    ASSERT_EQ(RunZavImg({"convert", Path("grey-rgb.png"), Path("ref.msk")}).exitCode, 0);
    ASSERT_EQ(RunZavImg({"export", Path("ref.msk"), Path("grey.png")}).exitCode, 0);

    struct Case {
        const char* name;
        const char* png;
        const char* output;
        std::vector<std::string> options;
    };
    // The 24-bit and 8-bit rows use the opaque picture, since alpha would not survive them. At 24
    // bits a width of 19 makes 57-byte rows, which BMP pads to 60, so padding is tested too.
    const Case cases[] = {
        {"kind 32", "alpha.png", "a.abm", {}},
        {"kind 248", "alpha.png", "b.abm", {"--kind", "248"}},
        {"compressed kind 32", "alpha.png", "c.cmp", {}},
        {"compressed kind 248", "alpha.png", "d.cmp", {"--kind", "248"}},
        {"bmp 24", "opaque.png", "e.bmp", {}},
        {"bmp 8", "opaque.png", "f.bmp", {"--kind", "8"}},
        {"abm 24", "opaque.png", "g.abm", {"--kind", "24"}},
        {"mask", "grey.png", "h.msk", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"convert", Path(c.png), Path(c.output)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun convert = RunZavImg(args);
        ASSERT_EQ(convert.exitCode, 0) << convert.output;
        // Every case writes the same out.png; the fatal exit check keeps a file left by the case
        // before from being compared.
        const ToolRun exported = RunZavImg({"export", Path(c.output), Path("out.png")});
        ASSERT_EQ(exported.exitCode, 0) << exported.output;
        EXPECT_EQ(Read("out.png"), Read(c.png));
    }
}

TEST_F(ZavImg, StripsKeepTheirFramesAndGroups)
{
    // Three frames of 8 x 6 stacked from top to bottom, so frame 1 is rows 6 to 11, which the loop
    // below copies out as the reference.
    const CBuffer frames = TestPicture(8, 18, false);
    MakePng("strip.png", WriteAlphaImage(frames));
    CBuffer second;
    ASSERT_EQ(second.CreateBuffer(8, 6), kBufferOk);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            second.Set(x, y, frames.At(x, 6 + y));
    MakePng("frame1.png", WriteAlphaImage(second));

    // A semicolon separates the groups, and a number before a colon is the mode: "2:2,1" is mode 2
    // with frames 2 and 1, which info later lists as group 1.
    ASSERT_EQ(RunZavImg({"convert", Path("strip.png"), Path("s.abm"), "--kind", "3", "--frames", "3", "--groups",
                         "0,1,2;2:2,1"})
                  .exitCode,
              0);
    const ToolRun exported = RunZavImg({"export", Path("s.abm"), Path("out.png"), "--frame", "1"});
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    EXPECT_EQ(Read("out.png"), Read("frame1.png"));

    const ToolRun info = RunZavImg({"info", Path("s.abm")});
    ASSERT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("kind: 3 (frame strip)"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("size: 8 x 6 per frame"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("frames: 3"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("group 1 (mode 2, word 0x0200): 2 1"), std::string::npos) << info.output;

    // Kind 1 (by its name) keeps frame 0 raw and, asked for details, says
    // that its alpha goes.
    const ToolRun raw =
        RunZavImg({"convert", Path("strip.png"), Path("r.abm"), "--kind", "frames-raw", "--frames", "3", "-v"});
    // Losing alpha is only a notice, so the exit code stays 0.
    ASSERT_EQ(raw.exitCode, 0) << raw.output;
    EXPECT_NE(raw.output.find("alpha is dropped"), std::string::npos) << raw.output;
}

TEST_F(ZavImg, RefusesWhatItCannotDo)
{
    // A common start of two file names; the cases append ".png" and "-interlaced.png".
    const std::string kHugePng = ZAV_TEST_DATA_DIR "/smoke/huge-png/16000x16000";
    MakePng("alpha.png", WriteAlphaImage(TestPicture(4, 4, false)));
    Write("broken.abm", std::vector<uint8_t>(60, 7));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // As the codes show, 2 is for arguments that make no sense in themselves and 1 for a request
    // that fails on the actual file or format. For example, 4 rows cannot be split into 3 equal
    // frames.
    const Case cases[] = {
        {"no command", {}, 2, "usage"},
        {"unknown option", {"info", Path("alpha.png"), "--what"}, 2, "unknown option"},
        {"kind not for bmp", {"convert", Path("alpha.png"), Path("x.bmp"), "--kind", "32"}, 1, "cannot be written"},
        {"frames not dividing", {"convert", Path("alpha.png"), Path("x.abm"), "--kind", "3", "--frames", "3"}, 1,
         "equal frames"},
        {"damaged picture", {"info", Path("broken.abm")}, 1, "damaged"},
        {"not a png", {"convert", Path("broken.abm"), Path("x.abm")}, 1, "not a PNG"},
        {"missing frame", {"export", Path("alpha.png.src.abm"), Path("x.png"), "--frame", "1"}, 1, "does not exist"},
        {"bad groups", {"convert", Path("alpha.png"), Path("x.abm"), "--groups", "1,x"}, 2, "--groups"},
        // 16000 x 16000 declared in a few hundred bytes: refused before any
        // pixel memory is taken.
        {"huge png", {"convert", kHugePng + ".png", Path("x.abm")}, 1, "truncated"},
        {"huge interlaced png", {"convert", kHugePng + "-interlaced.png", Path("x.abm")}, 1, "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunZavImg(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace zav
