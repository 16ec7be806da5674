// zav-scr end to end: compile, decompile and the lines view of a script.
#include "base/Cp932.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ScrTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tool = fs::path(ZAV_BINARY_DIR) / "zav-scr";
        // Skipping here also skips the test body, so a build without the tool does not count as a
        // failure.
        if (!fs::exists(m_tool))
            GTEST_SKIP() << "zav-scr is not built";
        // One folder per test and process: tests run in parallel.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(::testing::TempDir()) /
                ("zav-scr-tool-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // A process number can come round again, so leftovers of an earlier run are cleared before
        // the folder is made.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = m_dir / name;
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // file before the tool is started.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Runs the tool with `args` (paths are inside the temporary folder);
    // returns its exit code and keeps its standard output.
    int Run(const std::string& args, std::string* output = nullptr) const
    {
        // Changing into the folder first lets `args` use bare file names. Standard error is thrown
        // away, so only the exit code and standard output can be tested.
        const std::string command = "cd '" + m_dir.string() + "' && '" + m_tool.string() + "' " + args + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        std::array<char, 4096> buffer{};
        std::string text;
        size_t got = 0;
        // Reads to the end of the output before closing; closing the pipe early could end the tool
        // while it is still writing.
        while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), got);
        const int status = ::pclose(pipe);
        if (output)
            *output = text;
        // A tool killed by a signal gives -1, which matches none of the expected codes 0, 1 and 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_tool;
    fs::path m_dir;
};

} // namespace

TEST_F(ScrTool, CompilesDecompilesAndListsAsTheLoaderIndexes)
{
    const std::string source = "::START\r\n# note\r\n$a = 1\r\nこんにちは\r\n続き\r\n^macro(\"m\")\r\nwait(1)\r\n^endm\r\n"
                               ":loop\r\n::END\r\nafter\r\n";
    Write("s.txt", source);
    // $a is never declared: the check stops the compile unless forced.
    EXPECT_EQ(Run("compile s.txt -o refused.scr --from utf-8"), 1);
    EXPECT_FALSE(fs::exists(m_dir / "refused.scr"));
    ASSERT_EQ(Run("compile s.txt -o s.scr --from utf-8 --force"), 0);
    ASSERT_EQ(Run("decompile s.scr -o back.txt --to utf-8"), 0);
    // The comment line, the spacing and the CR LF ends all come back, so the compiled script holds
    // the full text; only the mark is added.
    EXPECT_EQ(Read(m_dir / "back.txt"), "\xEF\xBB\xBF" + source);
    // UTF-8 with the mark is the default; the marked source compiles as it is.
    ASSERT_EQ(Run("decompile s.scr -o default.txt"), 0);
    EXPECT_EQ(Read(m_dir / "default.txt"), "\xEF\xBB\xBF" + source);
    ASSERT_EQ(Run("compile default.txt -o again.scr --force"), 0);
    EXPECT_EQ(Read(m_dir / "again.scr"), Read(m_dir / "s.scr"));
    ASSERT_EQ(Run("decompile s.scr -o sjis.txt --to cp932"), 0);
    EXPECT_EQ(Read(m_dir / "sjis.txt"), zav::cp932::FromUtf8(source));

    std::string listing;
    ASSERT_EQ(Run("lines s.scr", &listing), 0);
    // The listing is not the source: the comment is gone, `$a = 1` loses its spaces, and the two
    // text lines become one entry joined by a literal \n. The macro moves to its own section, so
    // :loop is entry 4, and the text after ::END is not listed.
    EXPECT_EQ(listing, "# lines\n"
                       "1\t::START\n"
                       "2\t$a=1\n"
                       "3\tこんにちは\\n続き\n"
                       "4\t:loop\n"
                       "5\t::END\n"
                       "# labels\n"
                       "START\t1\n"
                       "END\t5\n"
                       "# local labels\n"
                       "START\tloop\t4\n"
                       "# macros\n"
                       "m\t2 lines\n"
                       "\t1\twait(1)\n"
                       "\t2\t^endm\n");
}

TEST_F(ScrTool, RefusesBadInput)
{
    struct Row {
        const char* name;
        std::string args;
        int exitCode;
    };
    // The length is given because the bytes include zeros, at the first of which a string built
    // from the bare literal would end.
    Write("bad.scr", std::string("\x40\0\0\0\x98", 5));
    // In UTF-8 the byte E9 must be followed by continuation bytes, and `t` is not one.
    Write("latin1.txt", "\xE9t\xE9\r\n");
    // Code 1 is for input that cannot be read or converted, 2 for a wrong command line. The last
    // row names a file that would fail with 1, so its 2 shows that the encoding name is judged
    // first.
    const std::vector<Row> rows = {
        {"damaged compressed script", "lines bad.scr", 1},
        {"damaged script to decompile", "decompile bad.scr -o out.txt", 1},
        {"missing input", "lines none.txt", 1},
        {"not UTF-8", "compile latin1.txt -o out.scr --from utf-8", 1},
        {"unknown command", "pack x", 2},
        {"no output", "compile latin1.txt", 2},
        {"unknown encoding", "compile latin1.txt -o out.scr --from latin-1", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Run(row.args), row.exitCode);
    }
    // A refused run must not leave an output file behind, not even a partial one.
    EXPECT_FALSE(fs::exists(m_dir / "out.txt"));
    EXPECT_FALSE(fs::exists(m_dir / "out.scr"));
}
