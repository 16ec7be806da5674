// A save killed at any moment leaves the slot loadable as the old or the
// new save, with the thumbnail that belongs to it: a child process saves
// one slot again and again and is killed with SIGKILL after a random
// delay, fifty times.
#include "persistence/SaveSlots.h"
#include "persistence/SlotFormat.h"
#include "tests/persistence/SaveFolderFixture.h"

#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace zav::persistence {
namespace {

class KillWhileSaving : public test::SaveFolderTest {};

// The save of round `round`: its variables and thumbnail differ by round.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> SaveOfRound(int32_t round)
{
    std::vector<uint8_t> thumbnail(kThumbnailBytes, static_cast<uint8_t>(round));
    SlotImage image;
    image.header.file = "START";
    image.header.thumbnailHash = ThumbnailHash(thumbnail);
    image.variables.push_back({"reg"});
    for (int32_t i = 0; i <= round % 40; ++i) {
        SavedVariable v;
        v.name = "v" + std::to_string(i);
        v.value = script::Value::Int(round);
        image.variables.push_back(v);
    }
    return {EncodeSlot(image), thumbnail};
}

[[noreturn]] void SaveForever(const std::string& folder, int32_t first)
{
    SaveSlots slots(folder);
    for (int32_t round = first;; ++round) {
        const auto [save, thumbnail] = SaveOfRound(round);
        (void)slots.Write(7, save, thumbnail);
    }
}

TEST_F(KillWhileSaving, TheSlotAlwaysLoadsWithItsOwnThumbnail)
{
    SaveSlots slots(Folder());
    {
        const auto [save, thumbnail] = SaveOfRound(0);
        ASSERT_TRUE(slots.Write(7, save, thumbnail));
    }
    std::mt19937 random(2027);
    std::uniform_int_distribution<long> delayUs(500, 30'000);
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(Folder(), kill * 1000 + 1);
        const timespec pause{0, delayUs(random) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const SaveSlots::ReadResult read = slots.Read(7);
        ASSERT_EQ(read.status, SaveSlots::ReadStatus::Read);
        const std::optional<SlotImage> image = DecodeSlot(read.bytes);
        ASSERT_TRUE(image);
        const std::optional<std::vector<uint8_t>> thumbnail = slots.Thumbnail(7);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(ThumbnailHash(*thumbnail), image->header.thumbnailHash);
        // The thumbnail is the one of the round the save holds.
        const int32_t round = image->variables.size() > 1 ? image->variables[1].value.integer : 0;
        EXPECT_EQ((*thumbnail)[0], static_cast<uint8_t>(round));
    }
}

} // namespace
} // namespace zav::persistence
