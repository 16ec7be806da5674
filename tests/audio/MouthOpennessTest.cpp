// The scene's side of lip-sync: the mouth's openness comes from the voice's
// companion at the voice channel's play position, and there is none once
// the voice has ended or when it has no companion.
#include "audio/LipSyncTrack.h"
#include "scene/SceneSound.h"
#include "tests/audio/SoundRig.h"
#include "tests/scene/sprites/SpriteFixtures.h"

#include <gtest/gtest.h>

namespace zav::test {
namespace {

TEST(MouthOpenness, FollowsTheCompanionAsTheVoicePlays)
{
    SoundRig rig("mouth");
    rig.Put("cv/line.ogg", OggFile(Tone(441, 44100, 1, 0.4), 44100, 1));
    rig.Put("cv/quiet.ogg", OggFile(Tone(441, 44100, 1, 0.4), 44100, 1));
    audio::LipSyncTrack mouth;
    mouth.stepMs = 100;
    mouth.openness = {10, 250, 120};
    const std::vector<uint8_t> cog = audio::EncodeLipSyncTrack(mouth);
    rig.Put("cv/line.cog", cog);

    scene::SpriteTable sprites;
    sprites.Create(2);
    sprites.At(1) = scene::test::SolidPicture(4, 4, scene::test::kRed, scene::PictureFormat::Strip, 10, 10);
    sprites.At(1).frameCount = 2;
    sprites.At(1).groups = {{0x0200, {0, 1}}};
    const bool backlogShown = false;
    rig.Start();
    scene::SceneSound media(rig.Player(), sprites, backlogShown);
    rig.Player().SetLipSyncHost(&media);

    EXPECT_FALSE(media.MouthOpenness());
    rig.Player().PlaySound(1, "line", "cv");
    const std::pair<uint32_t, uint8_t> rows[] = {{50, 10}, {100, 250}, {100, 120}};
    for (const auto& [ms, open] : rows) {
        rig.Run(ms);
        SCOPED_TRACE(rig.Now());
        ASSERT_TRUE(media.MouthOpenness());
        EXPECT_EQ(*media.MouthOpenness(), open);
    }
    rig.Run(2000);
    EXPECT_FALSE(media.VoicePlaying());
    EXPECT_FALSE(media.MouthOpenness()) << "the voice has ended";

    rig.Player().PlaySound(1, "quiet", "cv");
    rig.Run(50);
    EXPECT_TRUE(media.VoicePlaying());
    EXPECT_FALSE(media.MouthOpenness()) << "no companion: the mouth moves in turn";
    rig.Player().SetLipSyncHost(nullptr);
}

} // namespace
} // namespace zav::test
