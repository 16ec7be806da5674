// Loading a script: where it comes from, numbering, labels, local labels,
// macros and the fallback script.
#include "tests/script/ScriptSourceFakes.h"
#include "platform/Arc.h"
#include "platform/GameFiles.h"
#include "base/Huffman.h"
#include "script/ScriptSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace zav;
using namespace zav::test;
using script::ScriptOrigin;

namespace {

// Builds the content of a compressed script with the project's own encoder, as a string because
// the fake files hold strings.
std::string Compressed(const std::string& text)
{
    const auto bytes = huffman::Encode(BytesOf(text));
    return std::string(bytes.begin(), bytes.end());
}

// Everything one load needs, kept together. The source is built from the sink, the files and the
// host, so these are declared before it: members are created in this order and destroyed in
// reverse. Tests may change files and host between loads.
struct Loader {
    RecordingSink sink;
    MemoryScriptFiles files;
    FakeHost host;
    script::ScriptSource source{sink, files, host};

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int32_t n = 1; n <= source.LineCount(); ++n)
            lines.emplace_back(source.Line(n));
        return lines;
    }
};

// The fallback looks the same whether a script is missing or damaged, so the tests tell the two
// apart by these texts.
const Box kMissingMain{"エラー", "「 MAIN 」スクリプトファイルは存在しません。"};
const Box kDamagedMain{"エラー", "「 MAIN 」スクリプトファイルが壊れています。"};

} // namespace

TEST(ScriptSource, NumbersLinesAndStopsAtEnd)
{
    Loader l;
    l.files.loose["txt\\MAIN.TXT"] = "::START\r\n# comment\r\n$a = 1\r\n\r\n::NEXT\r\n::END\r\nwait\r\n::LATE\r\n";
    // An empty label name stands for START, as the result shows.
    const auto result = l.source.Load("MAIN", "");
    EXPECT_EQ(result.origin, ScriptOrigin::TextFile);
    EXPECT_EQ(result.label, "START");
    EXPECT_EQ(result.labelLine, 1);
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", "$a=1", "", "::NEXT", "::END"}));
    EXPECT_EQ(l.source.FindLabel("NEXT"), 4);
    EXPECT_EQ(l.source.FindLabel("END"), 5);
    EXPECT_EQ(l.source.FindLabel("LATE"), std::nullopt);
    EXPECT_EQ(l.source.FindLabel("next"), std::nullopt); // case-sensitive
    EXPECT_TRUE(l.sink.boxes.empty());
}

TEST(ScriptSource, FirstOfTwoLabelsWinsAndLocalLabelsFollowTheSection)
{
    Loader l;
    l.files.loose["txt\\MAIN.TXT"] =
        "::START\r\n:a\r\n:b\r\n:a\r\n::SECOND\r\n:c\r\n:a\r\n::SECOND\r\n:late\r\n::END\r\n";
    // Load also enters the section it starts in, which is why local labels can be looked up
    // without a call to EnterSection.
    const auto result = l.source.Load("MAIN", "SECOND");
    EXPECT_EQ(result.labelLine, 5);
    EXPECT_EQ(l.source.FindLocalLabel("c"), 6);
    EXPECT_EQ(l.source.FindLocalLabel("a"), 7);
    EXPECT_EQ(l.source.FindLocalLabel("b"), std::nullopt); // another section's
    EXPECT_EQ(l.source.FindLocalLabel("late"), std::nullopt);

    // Takes the line number of the section's label and replaces the local labels of the section
    // before, so c is no longer found afterwards.
    l.source.EnterSection(1);
    EXPECT_EQ(l.source.FindLocalLabel("a"), 2); // first of the two
    EXPECT_EQ(l.source.FindLocalLabel("b"), 3);
    EXPECT_EQ(l.source.FindLocalLabel("c"), std::nullopt);
    // Both :a labels are counted, although a lookup gives only the first.
    EXPECT_EQ(l.source.LocalLabels().Count(), 3u);

    l.source.EnterSection(l.source.LineCount()); // nothing after the last line
    EXPECT_EQ(l.source.LocalLabels().Count(), 0u);
}

TEST(ScriptSource, SourcesAreTriedInOrder)
{
    struct Row {
        const char* name;
        std::map<std::string, std::string> loose;
        std::map<std::string, std::string> archive;
        ScriptOrigin origin;
        std::string firstLine;
        std::vector<Box> messages;
    };
    const std::string text = "::START\r\ntext\r\n::END\r\n";
    const std::string packed = "::START\r\npacked\r\n::END\r\n";
    const std::string archived = "::START\r\narchived\r\n::END\r\n";
    // The order is text file, compressed file, archive. The search ends at the first source that
    // exists, even if it cannot be decoded: the cut .scr file leads to the fallback script
    // although the archive holds a good copy.
    const std::vector<Row> rows = {
        {"text file beats everything",
         {{"txt\\MAIN.TXT", text}, {"SCR\\MAIN.scr", Compressed(packed)}},
         {{"MAIN.SCR", Compressed(archived)}},
         ScriptOrigin::TextFile, "text", {}},
        {"compressed file beats the archive",
         {{"SCR\\MAIN.scr", Compressed(packed)}},
         {{"MAIN.SCR", Compressed(archived)}},
         ScriptOrigin::CompressedFile, "packed", {}},
        {"archive entry", {}, {{"MAIN.SCR", Compressed(archived)}}, ScriptOrigin::Archive, "archived", {}},
        {"missing everywhere", {}, {}, ScriptOrigin::Fallback, "^ret", {kMissingMain}},
        {"damaged compressed file hides the archive",
         {{"SCR\\MAIN.scr", Compressed(packed).substr(0, 12)}},
         {{"MAIN.SCR", Compressed(archived)}},
         ScriptOrigin::Fallback, "^ret", {kDamagedMain}},
        {"damaged archive entry", {}, {{"MAIN.SCR", "\x10\0\0"}}, ScriptOrigin::Fallback, "^ret", {kDamagedMain}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new source for each row, because macros and recorded messages outlive a single load.
        Loader l;
        l.files.loose = row.loose;
        l.files.archive = row.archive;
        const auto result = l.source.Load("MAIN");
        EXPECT_EQ(result.origin, row.origin);
        EXPECT_EQ(result.label, "START");
        EXPECT_EQ(result.labelLine, 1);
        EXPECT_EQ(l.source.Line(2), row.firstLine);
        EXPECT_EQ(l.sink.boxes, row.messages);
    }
}

// A compressed script whose stored length is larger than the limit is not
// damaged: its first bytes decode exactly as from a shorter file, and a
// text file over the limit is cut to it in the same way. Only a stream that
// ends early is damaged. The loader and the checker read scripts by this.
TEST(ScriptSource, AScriptOverTheLimitIsCutNotDamaged)
{
    const std::string text = "::START\r\nlong enough to pass the limit\r\n::END\r\n";
    // The first line takes 9 bytes with its line end, so a limit of 16 leaves 7 bytes of the
    // second, "long en". The text has to be longer than the limit for the rows to test a cut.
    constexpr size_t kLimit = 16;
    struct Row {
        const char* name;
        std::map<std::string, std::string> loose;
        std::map<std::string, std::string> archive;
        ScriptOrigin origin;
        bool damaged;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"text file over the limit", {{"txt\\MAIN.TXT", text}}, {}, ScriptOrigin::TextFile, false,
         text.substr(0, kLimit)},
        {"compressed file over the limit", {{"SCR\\MAIN.scr", Compressed(text)}}, {}, ScriptOrigin::CompressedFile,
         false, text.substr(0, kLimit)},
        {"archive entry over the limit", {}, {{"MAIN.SCR", Compressed(text)}}, ScriptOrigin::Archive, false,
         text.substr(0, kLimit)},
        {"compressed file within the limit", {{"SCR\\MAIN.scr", Compressed("::START\r\n")}}, {},
         ScriptOrigin::CompressedFile, false, "::START\r\n"},
        {"compressed stream that ends early", {{"SCR\\MAIN.scr", Compressed(text).substr(0, 12)}}, {},
         ScriptOrigin::CompressedFile, true, ""},
        {"missing everywhere", {}, {}, ScriptOrigin::Fallback, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryScriptFiles files;
        files.loose = row.loose;
        files.archive = row.archive;
        // Called directly, without a ScriptSource, so the row sees the raw bytes before lines and
        // labels are read from them.
        const script::ScriptText found = script::ReadScriptText(files, "MAIN", kLimit);
        EXPECT_EQ(found.origin, row.origin);
        EXPECT_EQ(found.Damaged(), row.damaged);
        // A script without bytes compares as an empty string. Missing and damaged look alike in
        // this value, so the origin and the damaged flag above have to tell them apart.
        const std::string bytes = found.bytes ? std::string(found.bytes->begin(), found.bytes->end()) : "";
        EXPECT_EQ(bytes, row.bytes);
    }
}

// An unknown label discards the whole load although the file was read: the fallback script takes
// its place, and the start moves to the START of that script, not of MAIN.
TEST(ScriptSource, MissingLabelFallsBackToTheFallbackStart)
{
    Loader l;
    l.files.loose["txt\\MAIN.TXT"] = "::START\r\nwait\r\n::END\r\n";
    const auto result = l.source.Load("MAIN", "NOWHERE");
    EXPECT_EQ(result.origin, ScriptOrigin::Fallback);
    EXPECT_EQ(result.label, "START");
    EXPECT_EQ(result.labelLine, 1);
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", "^ret", "::END"}));
    EXPECT_EQ(l.sink.boxes, (std::vector<Box>{
                                   {"エラー", "「 NOWHERE 」ラベルは存在しません。\n「 MAIN 」ファイルを無効化します。"}}));
    // The stored text is replaced along with the lines, so nothing of MAIN can be read after the
    // fallback.
    EXPECT_EQ(std::string(l.source.Text().begin(), l.source.Text().end()), script::kFallbackScript);
}

TEST(ScriptSource, MessagesNameScriptsInTheirOwnCharacters)
{
    Loader l;
    // The script name is passed in CP932, the encoding that the scripts themselves use.
    l.source.Load(Sjis("序章"));
    // The name goes into the file path with its bytes unchanged, while the message box below has
    // it converted to UTF-8.
    EXPECT_EQ(l.files.requests.front(), "txt\\" + Sjis("序章") + ".TXT");
    ASSERT_EQ(l.sink.boxes.size(), 1u);
    EXPECT_EQ(l.sink.boxes[0].text, "「 序章 」スクリプトファイルは存在しません。");
}

TEST(ScriptSource, NoStaleBytesOfALongerEarlierScript)
{
    Loader l;
    l.files.loose["txt\\LONG.TXT"] = "::START\r\none\r\ntwo\r\nthree\r\nfour\r\n::END\r\n";
    l.files.loose["txt\\SHORT.TXT"] = "::START\r\nx"; // no "::END", no last line end
    // The longer script has to be loaded first. If its text stayed behind the shorter one, lines
    // such as "two" or the label END would turn up after "x".
    l.source.Load("LONG");
    l.source.Load("SHORT");
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", "x"}));
    EXPECT_EQ(l.source.FindLabel("END"), std::nullopt);
}

TEST(ScriptSource, TextIsCutAtTheTextLimit)
{
    RecordingSink sink;
    MemoryScriptFiles files;
    FakeHost host;
    // The last argument is the text limit in bytes. Nine of the 16 go to ::START and its line end,
    // which leaves "abcdefg" of the second line.
    script::ScriptSource source(sink, files, host, 16);
    files.loose["txt\\A.TXT"] = "::START\r\nabcdefghijklmnop\r\n::END\r\n";
    files.loose["SCR\\B.scr"] = Compressed("::START\r\nabcdefghijklmnop\r\n::END\r\n");
    // A is a plain text file and B a compressed one; both must be cut at the same byte of the
    // decoded text.
    for (const char* name : {"A", "B"}) {
        SCOPED_TRACE(name);
        source.Load(name);
        EXPECT_EQ(source.Text().size(), 16u);
        EXPECT_EQ(source.Line(2), "abcdefg");
    }
}

TEST(ScriptSource, StoredLinesEndAtAZeroByte)
{
    Loader l;
    l.files.loose["txt\\MAIN.TXT"] = [] {
        // An array and its size are used because a string made from the bare literal would end at
        // the first zero byte. The 1 taken off is the terminating zero that the compiler adds.
        const char bytes[] = "::START\r\nwait(1)\0junk\r\n\0hidden\r\n::END\r\n";
        return std::string(bytes, sizeof bytes - 1);
    }();
    l.source.Load("MAIN");
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", "wait(1)", "", "::END"}));
}

TEST(ScriptSource, MacrosAreDefinedAndNotNumbered)
{
    Loader l;
    // Set before Load, because a macro name that starts with $ is looked up in the host's string
    // variables while the script is being read.
    l.host.strings["mname"] = "fromvar";
    l.files.loose["txt\\MAIN.TXT"] = "::START\r\n"
                                    "^macro(\"greet\")\r\n"
                                    + Sjis("  あ\r\n") +
                                    "  wait ( 1 )\r\n"
                                    "^endm\r\n"
                                    "after\r\n"
                                    "^macro(\"$mname\")\r\n"
                                    "^endm\r\n"
                                    "^macro(\"x\r\n" // name up to the line end
                                    "^endm\r\n"
                                    "^macro\r\n" // too short to name a macro: an ordinary line
                                    "::END\r\n";
    l.source.Load("MAIN");
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", "after", "^macro", "::END"}));
    const script::Macro* greet = l.source.FindMacro("greet");
    ASSERT_NE(greet, nullptr);
    // The body is stored as logical lines, with indentation and the spaces inside a statement
    // removed, and ^endm is kept as its last line.
    EXPECT_EQ(greet->lines, (std::vector<std::string>{Sjis("あ"), "wait(1)", "^endm"}));
    ASSERT_NE(l.source.FindMacro("fromvar"), nullptr);
    // A macro with an empty body still holds its ^endm.
    EXPECT_EQ(l.source.FindMacro("fromvar")->lines, std::vector<std::string>{"^endm"});
    EXPECT_NE(l.source.FindMacro("x"), nullptr);
    // The macro is stored under the value of the variable, not under the name as written.
    EXPECT_EQ(l.source.FindMacro("$mname"), nullptr);
    EXPECT_TRUE(l.sink.boxes.empty());
}

TEST(ScriptSource, RefusedMacrosLeaveTheirLinesAsOrdinaryLines)
{
    struct Row {
        const char* name;
        std::string definition;
        Box message;
    };
    const std::vector<Row> rows = {
        {"command name", "^macro(\"wait\")", {"マクロ名設定エラー", "マクロ名にキーワード wait は使用できません。"}},
        {"dummy is a command name too", "^macro(\"dummy\")",
         {"マクロ名設定エラー", "マクロ名にキーワード dummy は使用できません。"}},
        {"name already used", "^macro(\"old\")", {"マクロ名設定エラー", "マクロ名 old は既に使用されています。"}},
        {"name from a missing variable", "^macro(\"$none\")", {"デバッグ", "変数 none が宣言されていません。"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Loader l;
        l.files.loose["txt\\DEF.TXT"] = "::START\r\n^macro(\"old\")\r\nfirst\r\n^endm\r\n::END\r\n";
        // Loaded first so that the name old is taken when MAIN tries to define it again; macros
        // are kept from one load to the next.
        l.source.Load("DEF");
        l.files.loose["txt\\MAIN.TXT"] = "::START\r\n" + row.definition + "\r\nbody\r\n^endm\r\n::END\r\n";
        l.source.Load("MAIN");
        // Only the ^macro line disappears. The body and its ^endm become numbered lines of the
        // script, and no macro is created from them.
        EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", "body", "^endm", "::END"}));
        EXPECT_EQ(l.sink.boxes, std::vector<Box>{row.message});
        // A refused second definition leaves the first one unchanged.
        EXPECT_EQ(l.source.FindMacro("old")->lines, (std::vector<std::string>{"first", "^endm"}));
    }
}

TEST(ScriptSource, MacrosOutliveLoadsAndTheSameDefinitionAgainIsQuiet)
{
    Loader l;
    // The x after the full-width character is not allowed in a text line, so reading this macro
    // body causes exactly one message. Counting messages then shows whether the body was read
    // again.
    l.files.loose["txt\\MAIN.TXT"] = Sjis("::START\r\n^macro(\"m\")\r\nあ x\r\n^endm\r\nline\r\n::END\r\n");
    l.files.loose["txt\\OTHER.TXT"] = "::START\r\n::END\r\n";
    l.source.Load("MAIN");
    const script::Macro* first = l.source.FindMacro("m");
    ASSERT_NE(first, nullptr);
    const size_t reports = l.sink.boxes.size(); // the malformed text line inside
    EXPECT_EQ(reports, 1u);
    l.source.Load("OTHER");
    // The same address, not just equal content: loading another script neither replaces nor moves
    // the stored macro.
    EXPECT_EQ(l.source.FindMacro("m"), first);
    l.source.Load("MAIN");
    EXPECT_EQ(l.source.FindMacro("m"), first);
    EXPECT_EQ(l.sink.boxes.size(), reports); // no clash, no repeated report
    EXPECT_EQ(l.source.Line(2), "line");

    // The same text in another script is a second definition: a clash, and
    // its lines are read as ordinary lines (reporting the bad text again).
    l.files.loose["txt\\COPY.TXT"] = l.files.loose["txt\\MAIN.TXT"];
    l.source.Load("COPY");
    // Two new messages, in this order: the name clash, then the bad text line, which is now read
    // as part of the script.
    ASSERT_EQ(l.sink.boxes.size(), reports + 2);
    EXPECT_EQ(l.sink.boxes[reports], (Box{"マクロ名設定エラー", "マクロ名 m は既に使用されています。"}));
    EXPECT_EQ(l.source.FindMacro("m"), first);
}

TEST(ScriptSource, UnclosedMacroEndsAtTheScriptEnd)
{
    Loader l;
    l.files.loose["txt\\MAIN.TXT"] = "::START\r\n^macro(\"open\")\r\nbody\r\n::END\r\n";
    const auto result = l.source.Load("MAIN");
    EXPECT_EQ(result.origin, ScriptOrigin::TextFile);
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", "::END"}));
    ASSERT_NE(l.source.FindMacro("open"), nullptr);
    // The missing ^endm is added, so the stored macro ends like one that was closed. The problem
    // is reported, but the script still loads from its text file.
    EXPECT_EQ(l.source.FindMacro("open")->lines, (std::vector<std::string>{"body", "^endm"}));
    EXPECT_EQ(l.sink.boxes,
              (std::vector<Box>{{"マクロ名設定エラー", "マクロ open を閉じる ^endm がありません。"}}));
}

// The play mode is taken from the host at each load. In mode 2 the two text lines stay separate
// and make 4 lines with the labels; in mode 0 they are joined into one, which makes 3.
TEST(ScriptSource, PlayModeTwoKeepsTextLinesApart)
{
    Loader l;
    l.host.playMode = 2;
    l.files.loose["txt\\MAIN.TXT"] = Sjis("::START\r\nあ\r\nい\r\n::END\r\n");
    l.source.Load("MAIN");
    EXPECT_EQ(l.source.LineCount(), 4);
    l.host.playMode = 0;
    l.source.Load("MAIN");
    EXPECT_EQ(l.source.LineCount(), 3);
}

namespace {

// Writes the value with its lowest byte first, whatever the byte order of the machine: 0x1234
// becomes 34 12 00 00. It overwrites existing bytes, so the string must already reach at least to
// at + 4.
void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An archive with one entry, laid out as the archive reader expects.
std::string OneEntryArchive(const std::string& name, const std::string& data)
{
    // Header and index are filled with zeros first, so the fields that are not set below read as
    // zero.
    std::string bytes(platform::kArcHeaderSize + platform::kArcEntrySize, '\0');
    // At this point the string holds just the header and the one index entry; the data is appended
    // at the end.
    PutU32(bytes, 4, static_cast<uint32_t>(bytes.size()));
    PutU32(bytes, 8, static_cast<uint32_t>(platform::kArcEntrySize));
    // Copied without a terminator, which the zero fill behind it provides. The name must be
    // shorter than 32 bytes, since the next field begins there.
    std::memcpy(&bytes[platform::kArcHeaderSize], name.data(), name.size());
    PutU32(bytes, platform::kArcHeaderSize + 32, 0);
    // Records the full data size, which lets a test cut the end off the archive and have the entry
    // claim more bytes than the file holds.
    PutU32(bytes, platform::kArcHeaderSize + 36, static_cast<uint32_t>(data.size()));
    return bytes + data;
}

} // namespace

TEST(ScriptSource, GameFolderTextFileBeatsTheArchiveEntry)
{
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's folder, and the removal below
    // clears what a stopped run with the same id may have left.
    const fs::path dir = fs::path(::testing::TempDir()) / ("zav-scriptsource-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "txt");
    // The stream lives only for this statement, so the file is written and closed before the game
    // folder is opened.
    auto write = [&](const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    write(dir / "SCR.AOS", OneEntryArchive("START.SCR", Compressed("::START\r\narchived\r\n::END\r\n")));
    // Written in lower case although the loader asks for START.TXT, so this also needs a lookup
    // that ignores case.
    write(dir / "txt" / "start.txt", "::START\r\nloose\r\n::END\r\n");

    platform::GameFiles game;
    game.Open(dir.string());
    script::GameScriptFiles files(game);
    RecordingSink sink;
    FakeHost host;
    script::ScriptSource source(sink, files, host);

    auto result = source.Load("START");
    EXPECT_EQ(result.origin, ScriptOrigin::TextFile);
    EXPECT_EQ(source.Line(2), "loose");

    // Removed while the game stays open: the next Load has to notice that the file is gone and
    // turn to the archive, without a second Open.
    fs::remove(dir / "txt" / "start.txt");
    result = source.Load("START");
    EXPECT_EQ(result.origin, ScriptOrigin::Archive);
    EXPECT_EQ(source.Line(2), "archived");
    EXPECT_TRUE(sink.boxes.empty());
    fs::remove_all(dir);
}

TEST(ScriptSource, ATruncatedScriptArchiveIsReportedAsDamaged)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("zav-scriptsource-cut-" + std::to_string(::getpid()));
    // A complete archive, from which the first two rows take their shortened copies.
    const std::string archive = OneEntryArchive("START.SCR", Compressed("::START\r\narchived\r\n::END\r\n"));
    // Four bytes less cuts into the data of the entry, and stopping 8 bytes after the header cuts
    // into the index. The third archive is whole but has no START entry, so it must be reported as
    // missing, not damaged.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } rows[] = {
        {"entry cut short", archive.substr(0, archive.size() - 4), "「 START 」スクリプトファイルが壊れています。"},
        {"index cut short", archive.substr(0, platform::kArcHeaderSize + 8), "「 START 」スクリプトファイルが壊れています。"},
        {"entry not there", OneEntryArchive("OTHER.SCR", ""), "「 START 」スクリプトファイルは存在しません。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the folder for each row, so that the archive of the row before cannot be picked
        // up.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "SCR.AOS", std::ios::binary)
            .write(row.bytes.data(), static_cast<std::streamsize>(row.bytes.size()));
        platform::GameFiles game;
        game.Open(dir.string());
        script::GameScriptFiles files(game);
        RecordingSink sink;
        FakeHost host;
        script::ScriptSource source(sink, files, host);
        // The origin is the fallback in all three rows, so only the message text shows whether
        // damage was recognised.
        EXPECT_EQ(source.Load("START").origin, ScriptOrigin::Fallback);
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].text, row.message);
    }
    // Runs after the loop, once the last row's GameFiles is gone.
    fs::remove_all(dir);
}

TEST(ScriptSource, AUtf8ScriptIsReadConvertedAndTheAuthorToldOnce)
{
    Loader l;
    // "こんにちは" in UTF-8, as an editor saves it by default.
    l.files.loose["txt\\MAIN.TXT"] = "::START\r\n\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\r\n::END\r\n";
    l.source.Load("MAIN", "");
    // The stored lines are in CP932, so the rest of the engine gets the same bytes as from a
    // Shift-JIS file.
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"::START", Sjis("こんにちは"), "::END"}));
    ASSERT_EQ(l.sink.boxes.size(), 1u);
    EXPECT_EQ(l.sink.boxes[0].caption, "デバッグ");
    EXPECT_NE(l.sink.boxes[0].text.find("UTF-8"), std::string::npos);
    // The advice has to contain a command the author can run for this very script, with its name
    // in both paths.
    EXPECT_NE(l.sink.boxes[0].text.find("zav-scr compile txt/MAIN.TXT -o SCR/MAIN.scr --from utf-8"), std::string::npos);
    // The second load of the same script converts it again but must not repeat the message.
    l.source.Load("MAIN", "");
    EXPECT_EQ(l.sink.boxes.size(), 1u);
    // Shift-JIS text is left as it is.
    l.files.loose["txt\\MAIN.TXT"] = "::START\r\n" + Sjis("こんにちは") + "\r\n::END\r\n";
    l.source.Load("MAIN", "");
    EXPECT_EQ(l.Lines()[1], Sjis("こんにちは"));
    EXPECT_EQ(l.sink.boxes.size(), 1u);
}
