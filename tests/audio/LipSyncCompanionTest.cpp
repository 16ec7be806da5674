/*
 * Plays a voice with different .cog files beside it and checks what the sound player hands to its
 * lip-sync host. The host here answers LipSyncPossible from a flag and records the name and
 * optional track of each StartLipSync call. In the four cases the voice plays and the host is
 * called once, but a track comes only with an intact companion and a host that can use it.
 */
#include "audio/LipSyncTrack.h"
#include "tests/audio/SoundRig.h"

#include <gtest/gtest.h>

namespace zav::test {
namespace {

class RecordingLipSync final : public audio::ILipSyncHost {
public:
    bool LipSyncPossible() const override { return possible; }
    void StartLipSync(std::string_view voiceName, std::optional<audio::LipSyncTrack> track, uint64_t) override
    {
        names.emplace_back(voiceName);
        tracks.push_back(std::move(track));
    }
    bool possible = true;
    std::vector<std::string> names;
    std::vector<std::optional<audio::LipSyncTrack>> tracks;
};

struct CompanionCase {
    const char* name;
    bool possible;                 // an animated sprite is shown, the backlog is not
    std::vector<uint8_t> companion; // cv/voice.cog; empty: none
    bool track;
    size_t boxes;
};

TEST(LipSyncCompanion, AVoiceHandsItsCompanionToTheScene)
{
    audio::LipSyncTrack mouth;
    mouth.stepMs = 33;
    mouth.openness = {0, 200, 90};
    // The damaged file has the right tag but ends after 5 bytes, inside the 12-byte header. It
    // costs one message box, not the voice.
    const CompanionCase cases[] = {
        {"a companion", true, audio::EncodeLipSyncTrack(mouth), true, 0},
        {"no companion", true, {}, false, 0},
        {"a damaged companion is reported", true, {'Z', 'C', 'O', 'G', 9}, false, 1},
        {"no sprite to move", false, audio::EncodeLipSyncTrack(mouth), false, 0},
    };
    for (const CompanionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's index gives each rig its own name, cog-0 to cog-3.
        SoundRig rig("cog-" + std::to_string(&c - cases));
        rig.Put("cv/voice.ogg", OggFile(Tone(441, 44100, 1, 0.3), 44100, 1));
        if (!c.companion.empty())
            rig.Put("cv/voice.cog", c.companion);
        RecordingLipSync host;
        host.possible = c.possible;
        rig.Start();
        rig.Player().SetLipSyncHost(&host);
        rig.Player().PlaySound(1, "voice", "cv");
        rig.Run(10);
        EXPECT_TRUE(rig.Channels().IsPlaying(audio::kVoiceChannel));
        ASSERT_EQ(host.tracks.size(), 1u);
        EXPECT_EQ(host.names[0], "voice");
        EXPECT_EQ(host.tracks[0].has_value(), c.track);
        if (c.track)
            EXPECT_EQ(host.tracks[0]->openness, mouth.openness);
        ASSERT_EQ(rig.Boxes().size(), c.boxes);
        if (c.boxes)
            EXPECT_NE(rig.Boxes()[0].text.find("voice.cog"), std::string::npos) << rig.Boxes()[0].text;
        // The host is declared after the rig and so is destroyed before it; the player has to drop
        // its pointer first.
        rig.Player().SetLipSyncHost(nullptr);
    }
}

} // namespace
} // namespace zav::test
