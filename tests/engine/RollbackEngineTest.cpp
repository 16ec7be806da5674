// Rollback in the running engine, played through zav-run: Backspace at a
// page steps back one page, the whole game as it was there (the screen,
// the state, the variables with a random number, the backlog), and
// advancing plays the same pages again; a choice stepped back past can be
// answered the other way; a step back across a ^gsb and a change of music
// brings back both, the music of the page playing on; and nothing steps
// back before the first page, over the backlog or hidden windows, or where
// loading is forbidden.
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Stepping back from page 12 ten times ends at page 2, so page 1 is not reached and each step has
// a page to go to. PageText has twelve numbers: raising kPages needs more of them.
constexpr int kPages = 12;
constexpr int kStepsBack = 10;

// Saving, loading and one 1280x220 window at the bottom; two pictures for
// the background.
fs::path MakeGameFiles(const std::string& work)
{
    // Scripts name these pictures without folder or extension, as in bgon("red").
    const fs::path game = fs::path(work) / "game";
    WriteGameFile(game / "GRP" / "red.bmp", SolidBitmap(1280, 720, 0xC03020));
    WriteGameFile(game / "GRP" / "blue.bmp", SolidBitmap(1280, 720, 0x2040C0));
    WriteGameFile(game / "GRP" / "ch.bmp", SolidBitmap(200, 300, 0x40C080));
    return game;
}

// %n and %r are the counter and the random number of the twelve-page game. The last test finds the
// word "loadenable" in this text and replaces it, so it has to stay here.
constexpr const char* kSetUp = "saveenable\n"
                               "loadenable\n"
                               "mode(1)\n"
                               "spr(3)\n"
                               "var(%n, %r)\n"
                               "wnd(1)\n"
                               "wnd(0, SIZE, 1280, 220)\n"
                               "wnd(0, POS, 0, 500)\n"
                               "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n";
// Put after the last page, so that the script keeps running and does not fall through to ::END or
// to a label that follows.
constexpr const char* kIdle = ":IDLE\nwait(1000)\n^jp(IDLE)\n";

// Text lines are full-width: the page numbers are written in kanji.
std::string PageText(int page)
{
    // Pages count from 1: page 11 takes element 10. The page must be from 1 to 12, as the index is
    // not checked.
    static const char* const kNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
    return std::string("ページ") + kNumbers[page - 1] + "です。";
}

// Twelve pages, each with its own background, a sprite moved, a counter
// and a random number.
std::string MakePagesGame(const std::string& work)
{
    const fs::path game = MakeGameFiles(work);
    std::string script = std::string("::START\n") + kSetUp;
    for (int page = 1; page <= kPages; ++page) {
        // Odd pages are red and even ones blue, so a step of one page that left the old background
        // would show in the shot.
        script += std::string("bgon(\"") + (page % 2 ? "red" : "blue") + "\", 0, 0)\n";
        // The sprite moves 60 pixels a page, from x = 60 on page 1 to x = 720 on page 12, so that
        // no two pages look alike.
        script += "chon(1, \"ch\", " + std::to_string(page * 60) + ", 100, 0, 0)\n";
        // %n equals the page number once the page is up. rand leaves its number in %reg and it is
        // copied to %r at once. A page played again draws anew, so %r can match only if the random
        // generator was put back too.
        script += "ud(0)\n%n = %n + 1\nrand(1000)\n%r = %reg\n";
        // The empty line ends the page, which is what the scenario's PND_FPROMPT waits for.
        script += PageText(page) + "\n\n";
    }
    WriteGameScript(game, script + kIdle + "::END\n");
    return game.string();
}

std::string ReadAll(const std::string& path)
{
    // Binary mode leaves the bytes of a PNG as they are, so that comparing two strings compares
    // two files.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The state, variable and backlog lines of the output, without the clock
// and how far into its file a sound plays.
std::vector<std::string> StateLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 looks only at the start of the line, so a line that merely
        // contains one of these words further on is skipped.
        if (line.rfind("{\"state\"", 0) != 0 && line.rfind("{\"vars\"", 0) != 0 &&
            line.rfind("{\"backlog\"", 0) != 0)
            continue;
        // The clock runs on through all the passes, so it would differ even between equal pages.
        // Each of the two patterns takes one comma with it, so the rest of the line stays well
        // formed.
        line = std::regex_replace(line, std::regex("\"clock\":[0-9]+,"), "");
        line = std::regex_replace(line, std::regex(",\"position_ms\":[0-9]+"), "");
        lines.push_back(line);
    }
    return lines;
}

// What a page is compared by, with the pointer away from the window.
std::string Look(const std::string& shot)
{
    // Each call prints exactly three lines that StateLines keeps, in the order state, vars,
    // backlog; the tests' index sums rely on that. The pointer goes to y = 100, well above the
    // window at 500, and the 200 ms let the picture settle before the shot.
    return "move 640 100\nrun 200\nprint state\nprint vars\nprint backlog\nshot " + shot + "\n";
}

// Pass and page make the name, as in "back-7.png", so that no pass overwrites the shots of
// another.
std::string Shot(const char* pass, int page)
{
    return std::string(pass) + "-" + std::to_string(page) + ".png";
}

// Every page is looked at on the first pass, and each later look is compared with the first one of
// the same page, both as printed lines and as a picture.
TEST(RollbackEngine, TenPagesBackAndForwardAgainAreTheSamePages)
{
    const std::string work = TestWorkDir("rollback-pages");
    const std::string game = MakePagesGame(work);
    std::string scenario;
    // Forward through every page, then ten pages back, then forward again.
    for (int page = 1; page <= kPages; ++page) {
        // Both waits are needed: the text may be on the page before the prompt has come, and the
        // prompt alone could still be that of the page before.
        scenario += "until page=" + PageText(page) + " within 3000\nuntil wait=PND_FPROMPT within 3000\n";
        scenario += Look(Shot("first", page));
        // No click after the last page, since it would lead into the IDLE loop and there would be
        // no page to step back from.
        if (page < kPages)
            scenario += "click 640 300\n";
    }
    // Runs from page 11 down to page 2. Each step is one Backspace, and the shorter limit of 1000
    // ms reflects that the page comes back without being played through.
    for (int page = kPages - 1; page >= kPages - kStepsBack; --page) {
        scenario += "key Backspace\nuntil page=" + PageText(page) + " within 1000\n";
        // Each page adds one backlog entry, so page 7 must have 7: the entries of the pages
        // stepped over have to be gone. The prompt is expected at once, not waited for.
        scenario += "expect wait=PND_FPROMPT\nexpect backlog_entries=" + std::to_string(page) + "\n";
        scenario += Look(Shot("back", page));
    }
    // Starts at page 3, the one after the last page stepped back to, and ends at page 12 again.
    for (int page = kPages - kStepsBack + 1; page <= kPages; ++page) {
        scenario += "click 640 300\nuntil page=" + PageText(page) + " within 3000\n";
        scenario += "until wait=PND_FPROMPT within 3000\n" + Look(Shot("again", page));
    }
    const RunResult run = RunScenario(game, scenario, work);
    // Written before the check of the exit code, so that the output is also there, beside the
    // shots, when the run has failed.
    std::ofstream(work + "/output.txt") << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;

    // Three lines a page: the first pass's twelve pages, the ten pages
    // stepped back to, and the ten played again.
    const std::vector<std::string> lines = StateLines(run.output);
    // 3 * (12 + 2 * 10) = 96 lines. It must be an ASSERT, because everything below works out
    // indexes from this layout.
    ASSERT_EQ(lines.size(), 3u * (kPages + 2 * kStepsBack)) << run.output;
    const auto first = [&](int page, int k) { return lines[3 * (page - 1) + k]; };
    for (int step = 0; step < kStepsBack; ++step) {
        const int page = kPages - 1 - step;
        SCOPED_TRACE("back to page " + std::to_string(page));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(lines[3 * (kPages + step) + k], first(page, k));
        // Compared inside EXPECT_TRUE, so that a difference does not print the bytes of two
        // pictures.
        EXPECT_TRUE(ReadAll(work + "/" + Shot("back", page)) == ReadAll(work + "/" + Shot("first", page)));
    }
    for (int step = 0; step < kStepsBack; ++step) {
        const int page = kPages - kStepsBack + 1 + step;
        SCOPED_TRACE("again page " + std::to_string(page));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(lines[3 * (kPages + kStepsBack + step) + k], first(page, k));
        EXPECT_TRUE(ReadAll(work + "/" + Shot("again", page)) == ReadAll(work + "/" + Shot("first", page)));
    }
}

// The same menu is answered twice in one run, with a step back in between; the labels SEA and
// MOUNTAIN lead to different pages, so the page shows which answer counted.
TEST(RollbackEngine, AChoiceSteppedBackPastCanBeAnsweredTheOtherWay)
{
    const std::string work = TestWorkDir("rollback-choice");
    const fs::path game = MakeGameFiles(work);
    // The choice leaves the index of the answer in %reg, 0 for the first and 1 for the second. The
    // sea route jumps to IDLE so that it does not run on into the mountain route.
    WriteGameScript(game, std::string("::START\n") + kSetUp +
                              "最初のページです。\n"
                              "\n"
                              "どちらにする？\n"
                              "/海/山//\n"
                              "^if(%reg==0)\n"
                              "^jp(SEA)\n"
                              "^endi\n"
                              "^jp(MOUNTAIN)\n"
                              ":SEA\n"
                              "海の道です。\n"
                              "^jp(IDLE)\n"
                              ":MOUNTAIN\n"
                              "山の道です。\n" +
                              kIdle + "::END\n");
    // The first answer makes four backlog entries: the first page, the question, the answer and
    // the page of the route. Backspace must leave two of them, with both choices open again; the
    // second answer then makes four once more, and not six. The highlight is awaited before each
    // Enter, so that the key answers the entry meant.
    const RunResult run = RunScenario(game.string(),
                                      "until wait=PND_FPROMPT within 3000\n"
                                      "click 640 300\n"
                                      "until page=どちらにする？ within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "click 640 300\n"
                                      "until wait=PND_SLCT within 3000\n"
                                      "until highlight=0 within 1000\n"
                                      "key Enter\n"
                                      "until page=海の道です。 within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "expect backlog_entries=4\n"
                                      // Back to the open menu: the answer and its line leave the backlog.
                                      "key Backspace\n"
                                      "until wait=PND_SLCT within 1000\n"
                                      "expect choices=2\n"
                                      "expect backlog_entries=2\n"
                                      "expect page!=海の道です。\n"
                                      "until highlight=0 within 1000\n"
                                      "key Down\n"
                                      "until highlight=1 within 1000\n"
                                      "key Enter\n"
                                      "until page=山の道です。 within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "expect var:reg=1\n"
                                      "expect backlog_entries=4\n"
                                      "print backlog\n",
                                      work);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;
    // The backlog lists the pages of the route taken, the other answer in it.
    EXPECT_NE(run.output.find("{\"backlog\":[{\"name\":\"1\",\"text\":\"最初のページです。\",\"voice\":\"\"},"
                              "{\"name\":\"2\",\"text\":\"どちらにする？\",\"voice\":\"\"},"
                              "{\"name\":\"3\",\"text\":\"山\",\"voice\":\"\"},"
                              "{\"name\":\"4\",\"text\":\"山の道です。\",\"voice\":\"\"}]}"),
              std::string::npos)
        << run.output;
}

// Three pages, the middle one inside ^gsb with its own music. Stepping back twice first enters the
// call again, then leaves it backwards, so both the place to return to and the music have to be
// restored.
TEST(RollbackEngine, AStepBackAcrossACallAndAMusicChangeBringsBackBoth)
{
    const std::string work = TestWorkDir("rollback-call");
    const fs::path game = MakeGameFiles(work);
    // Two files of different names, so that the channel condition can tell which one plays. Ten
    // seconds is long compared with the time between the two position readings below, so the
    // position should not start over from 0 in between.
    WriteGameFile(game / "bgm" / "town.wav", WavFile(Tone(441, 22050, 1, 10.0), 22050, 1));
    WriteGameFile(game / "bgm" / "sea.wav", WavFile(Tone(660, 22050, 1, 10.0), 22050, 1));
    // SUB changes the music and does not change it back, so the third page also plays sea.wav.
    // That makes the first step back one without a change of music, and the second one with it.
    WriteGameScript(game, std::string("::START\n") + kSetUp +
                              "bgmon(\"town\", 0)\n"
                              "町のページです。\n"
                              "\n"
                              "^gsb(.SUB)\n"
                              "戻ってきました。\n"
                              "\n" +
                              kIdle +
                              "::SUB\n"
                              "bgmon(\"sea\", 0)\n"
                              "海のページです。\n"
                              "\n"
                              "^ret\n"
                              "::END\n");
    // The two `print state` lines are the source of the positions checked below: one on the third
    // page after a further 1000 ms, one just after the step back. Replaying forward checks that
    // ^ret still finds its way to START after the call was restored.
    const RunResult run = RunScenario(game.string(),
                                      "until page=町のページです。 within 3000\n"
                                      "until wait=PND_FPROMPT within 3000\n"
                                      "expect channel:0=town.wav\n"
                                      "click 640 300\n"
                                      "until page=海のページです。 within 3000\n"
                                      "until wait=PND_FPROMPT within 3000\n"
                                      "expect channel:0=sea.wav\n"
                                      "expect label=SUB\n"
                                      "click 640 300\n"
                                      "until page=戻ってきました。 within 3000\n"
                                      "until wait=PND_FPROMPT within 3000\n"
                                      "expect label=START\n"
                                      "run 1000\n"
                                      "print state\n"
                                      // Back into the call, then back before it.
                                      "key Backspace\n"
                                      "until page=海のページです。 within 1000\n"
                                      "expect label=SUB\n"
                                      "expect channel:0=sea.wav\n"
                                      "print state\n"
                                      "key Backspace\n"
                                      "until page=町のページです。 within 1000\n"
                                      "expect label=START\n"
                                      "expect channel:0=town.wav\n"
                                      // Forward again: the call and its ^ret run as before.
                                      "click 640 300\n"
                                      "until page=海のページです。 within 3000\n"
                                      "until wait=PND_FPROMPT within 3000\n"
                                      "expect channel:0=sea.wav\n"
                                      "click 640 300\n"
                                      "until page=戻ってきました。 within 3000\n"
                                      "until wait=PND_FPROMPT within 3000\n"
                                      "expect label=START\n"
                                      "expect channel:0=sea.wav\n"
                                      "expect msgbox_count=0\n",
                                      work);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;

    // The page stepped back to had the music that plays: it plays on.
    std::vector<int> positions;
    // [^}]* keeps the match within one sound's entry, so the position found belongs to sea.wav and
    // not to another channel.
    const std::regex music("\"name\":\"sea.wav\",\"playing\":true,[^}]*\"position_ms\":([0-9]+)");
    std::istringstream out(run.output);
    for (std::string line; std::getline(out, line);) {
        std::smatch m;
        // At most one position is taken from a line, so two printed states give two positions.
        if (std::regex_search(line, m, music))
            positions.push_back(std::stoi(m[1]));
    }
    // Also guards the indexing below; fewer would mean that sea.wav was not playing in one of the
    // states.
    ASSERT_EQ(positions.size(), 2u) << run.output;
    // The scenario ran 1000 ms with the music on before printing, so 900 leaves a little slack.
    EXPECT_GE(positions[0], 900);
    // Music started anew by the step back would be near 0, below the first reading.
    EXPECT_GE(positions[1], positions[0]);
}

// A refused Backspace has no event to wait for, so each is followed by a run of 100 ms and a check
// that nothing has changed.
TEST(RollbackEngine, NothingStepsBackWhereARestoreWouldNotBeSound)
{
    const std::string work = TestWorkDir("rollback-refused");
    const fs::path game = MakeGameFiles(work);
    // Two pages are enough: the first has nothing before it, and the second has a page that a step
    // back would reach if it were not refused.
    WriteGameScript(game, std::string("::START\n") + kSetUp +
                              "最初のページです。\n"
                              "\n"
                              "二つ目のページです。\n"
                              "\n" +
                              kIdle + "::END\n");
    // After each refusal the scenario undoes the cause, closing the backlog with Escape and
    // showing the windows with a second right click, so that the next case starts from the plain
    // prompt. The final count of message boxes checks that a refusal is silent.
    const RunResult run = RunScenario(game.string(),
                                      "until wait=PND_FPROMPT within 3000\n"
                                      // Nothing before the first page.
                                      "key Backspace\n"
                                      "run 100\n"
                                      "expect page=最初のページです。\n"
                                      "click 640 300\n"
                                      "until page=二つ目のページです。 within 3000\n"
                                      "until wait=PND_FPROMPT within 3000\n"
                                      // The backlog is open.
                                      "wheel 1\n"
                                      "run 50\n"
                                      "expect wait=PND_BACKLOG\n"
                                      "key Backspace\n"
                                      "run 100\n"
                                      "expect wait=PND_BACKLOG\n"
                                      "expect backlog_entries=2\n"
                                      "key Escape\n"
                                      "until wait=PND_FPROMPT within 1000\n"
                                      // The windows are hidden.
                                      "rclick 640 300\n"
                                      "until hidden_windows=true within 1000\n"
                                      "key Backspace\n"
                                      "run 100\n"
                                      "expect page=二つ目のページです。\n"
                                      "rclick 640 300\n"
                                      "until hidden_windows=false within 1000\n"
                                      "expect msgbox_count=0\n",
                                      work);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;

    // Where loading is forbidden, stepping back is too.
    std::string noLoading = std::string("::START\n") + kSetUp;
    // One word of the shared set-up is swapped and the rest stays the same, so the ban on loading
    // is the only difference in set-up from the script above.
    noLoading.replace(noLoading.find("loadenable"), std::string_view("loadenable").size(), "loaddisable");
    // Overwrites the script of the first half in the same game folder, so this must come after
    // that run has finished.
    WriteGameScript(game, noLoading + "最初のページです。\n\n二つ目のページです。\n\n" + kIdle + "::END\n");
    const RunResult locked = RunScenario(game.string(),
                                         "until wait=PND_FPROMPT within 3000\n"
                                         "click 640 300\n"
                                         "until page=二つ目のページです。 within 3000\n"
                                         "until wait=PND_FPROMPT within 3000\n"
                                         "key Backspace\n"
                                         "run 100\n"
                                         "expect page=二つ目のページです。\n",
                                         work);
    // The expectations are inside the scenario: if Backspace had gone back, its last line would
    // fail and the exit code would not be 0.
    ASSERT_EQ(locked.exitCode, 0) << locked.output << locked.error;
}

} // namespace
} // namespace zav::test
