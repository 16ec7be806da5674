// A writer killed at any moment leaves each file as one complete image: a
// child process rewrites "global.dat" and "system.dat" in a loop and is
// killed with SIGKILL after a random delay, fifty times.
#include "persistence/GlobalDataFormat.h"
#include "persistence/GlobalVariableStore.h"
#include "persistence/SystemDataFile.h"
#include "persistence/SystemDataFormat.h"
#include "tests/persistence/SaveFolderFixture.h"

#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace zav::persistence {
namespace {

class KillWhileWriting : public test::SaveFolderTest {};

// Runs in the child and ends only by the signal. Returning would let the child go on through the
// parent's test loop.
[[noreturn]] void WriteForever(const std::string& folder)
{
    test::RecordingSink sink;
    GlobalVariableStore globals(folder, sink);
    SystemDataFile system(folder, sink);
    system.Settings() = SettingsDefaults();
    // Round 0 writes one variable, round 49 fifty, and round 50 one again. Every variable holds
    // its round's number, so the contents change as well as the length.
    for (int32_t round = 0;; ++round) {
        globals.Variables().Clear();
        // Images of different lengths, so a torn write would show.
        for (int32_t i = 0; i <= round % 50; ++i)
            globals.Variables().AddInt("var" + std::to_string(i), round);
        (void)globals.Write();
        // Cycles through 0 to 100, and the font name below through 0 to 30 letters.
        system.Settings().bgmAttenuation = round % 101;
        system.Settings().text.fontFace = std::string(static_cast<size_t>(round % 31), 'f');
        (void)system.Save();
    }
}

TEST_F(KillWhileWriting, EveryKillLeavesACompleteOldOrNewImage)
{
    {
        // Both files must exist before the first kill, since a child may die before its first
        // write has finished.
        test::RecordingSink sink;
        GlobalVariableStore globals(Folder(), sink);
        ASSERT_TRUE(globals.Write());
        SystemDataFile system(Folder(), sink);
        system.Settings() = SettingsDefaults();
        ASSERT_TRUE(system.Save());
    }
    // A fixed seed draws the same delays on each run with the same library, though the point the
    // child has reached still varies.
    std::mt19937 random(2026);
    std::uniform_int_distribution<long> delayUs(200, 20'000);
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            WriteForever(Folder());
        const long us = delayUs(random);
        // The seconds can stay 0: the longest delay, 20000 us, is 20000000 ns, well below one
        // second.
        const timespec pause{0, us * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing writes to the files while they are read below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::vector<uint8_t> global = ReadImage("global.dat");
        script::SymbolList variables;
        ASSERT_TRUE(DecodeGlobalData(global, variables));
        // Decoding alone accepts bytes after the end tag. Encoding the result again and comparing
        // shows leftovers of a longer image as well.
        EXPECT_EQ(EncodeGlobalData(variables), global);

        const std::vector<uint8_t> systemImage = ReadImage("system.dat");
        ASSERT_EQ(systemImage.size(), kSystemDataSize);
        SystemSettings settings = SettingsDefaults();
        ASSERT_TRUE(DecodeSystemData(systemImage, settings));
        // The settings image has one fixed size, so its length says little; the bytes must also
        // survive decoding and encoding.
        EXPECT_EQ(EncodeSystemData(settings), systemImage);
    }
}

} // namespace
} // namespace zav::persistence
