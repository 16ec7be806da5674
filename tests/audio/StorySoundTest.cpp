// The story's music and ambience kept by a screen and brought back: what
// played plays again with its mode, what did not is only recorded, an
// empty request plays nothing, and a channel the screen left alone or that
// still plays what was kept goes on untouched.
#include "audio/StorySound.h"
#include "tests/audio/SoundRig.h"

#include <functional>

namespace zav::test {
namespace {

using audio::kAmbienceChannel;
using audio::kMusicChannel;
using audio::SoundPlayer;
using audio::SoundRequest;

// The request and the channel are checked apart, because a request can stay recorded while nothing
// sounds. The two strings are file names as the mixer reports them, with extension, and empty for
// a silent channel.
struct Expected {
    SoundRequest music;
    std::string musicPlaying;
    std::string ambiencePlaying;
};

// `story` runs before Keep, and `screen` between Keep and BringBack. A screen has to report each
// channel it wants restored through Changed.
struct Row {
    const char* name;
    std::function<void(SoundRig&)> story;
    std::function<void(SoundRig&, audio::StorySound&)> screen;
    Expected expected;
};

// Music mode 0 loops and is recorded as kRecordLoop; mode 1 plays once and is recorded as
// kRecordOnce. The 50 ms leave both three-second tones still sounding when Keep is called.
void Story(SoundRig& rig, int musicMode)
{
    rig.Player().PlaySound(musicMode, "story", "bgm");
    // The "env" kind plays on the ambience channel, and its file lies in the se folder.
    rig.Player().PlaySound(0, "waves", "env");
    rig.Run(50);
}

// The music room's way: the music changed, a track of its own.
void PlaysATrack(SoundRig& rig, audio::StorySound& kept, bool loop)
{
    // Without this report BringBack would leave the screen's track playing, as the last row shows
    // with an ambience stopped unreported.
    kept.Changed(kMusicChannel);
    rig.Player().StopChannel(kMusicChannel);
    rig.Player().PlaySound(loop ? 0 : 1, "track", "bgm");
    rig.Run(50);
}

TEST(StorySound, BringsBackWhatTheScreenChangedAsItWas)
{
    const std::vector<Row> rows{
        {"looping music after a looping track", [](SoundRig& rig) { Story(rig, 0); },
         [](SoundRig& rig, audio::StorySound& kept) { PlaysATrack(rig, kept, true); },
         {{audio::kRecordLoop, "story"}, "story.wav", "waves.wav"}},
        {"music played once after a track", [](SoundRig& rig) { Story(rig, 1); },
         [](SoundRig& rig, audio::StorySound& kept) { PlaysATrack(rig, kept, false); },
         {{audio::kRecordOnce, "story"}, "story.wav", "waves.wav"}},
        {"no story music: nothing is looked up", [](SoundRig& rig) { rig.Player().PlaySound(0, "waves", "env"); },
         [](SoundRig& rig, audio::StorySound& kept) { PlaysATrack(rig, kept, true); }, {{}, "", "waves.wav"}},
        {"music that had ended is recorded again, silent",
         [](SoundRig& rig) {
             // The tone lasts 0.2 s, so it ends well within the 2500 ms and Run hands its end
             // notice to the player before Keep looks at the channel.
             rig.Player().PlaySound(1, "short", "bgm");
             rig.Run(2500);
         },
         [](SoundRig& rig, audio::StorySound& kept) { PlaysATrack(rig, kept, true); },
         {{audio::kRecordOnce, "short"}, "", ""}},
        {"music switched off meanwhile stays silent, its request kept", [](SoundRig& rig) { Story(rig, 0); },
         [](SoundRig& rig, audio::StorySound& kept) {
             kept.Changed(kMusicChannel);
             // The rig's sound settings wrap this object, so the player sees the new value once
             // the switch is applied.
             rig.settings.bgmEnabled = 0;
             rig.Player().ApplyMusicSwitch();
         },
         {{audio::kRecordLoop, "story"}, "", "waves.wav"}},
        {"music played once, switched off and on, plays again", [](SoundRig& rig) { Story(rig, 1); },
         [](SoundRig& rig, audio::StorySound& kept) {
             kept.Changed(kMusicChannel);
             // No Run separates off from on, so both switches fall in the same virtual
             // millisecond, 50 ms into the track.
             for (const int on : {0, 1}) {
                 rig.settings.bgmEnabled = on;
                 rig.Player().ApplyMusicSwitch();
             }
         },
         {{audio::kRecordOnce, "story"}, "story.wav", "waves.wav"}},
        {"ambience switched off and on plays on", [](SoundRig& rig) { Story(rig, 0); },
         [](SoundRig& rig, audio::StorySound& kept) {
             kept.Changed(kAmbienceChannel);
             for (const int on : {0, 1}) {
                 // The ambience follows the sound effects switch, not the music switch.
                 rig.settings.soundEffectsEnabled = on;
                 rig.Player().ApplyEffectsSwitch();
             }
         },
         {{audio::kRecordLoop, "story"}, "story.wav", "waves.wav"}},
        {"a channel the screen did not change is left alone", [](SoundRig& rig) { Story(rig, 0); },
         [](SoundRig& rig, audio::StorySound&) { rig.Player().StopChannel(kAmbienceChannel); },
         {{audio::kRecordLoop, "story"}, "story.wav", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows run one after another, so they can share a folder name; each still gets its own
        // sound system and settings.
        SoundRig rig("story-sound");
        rig.Put("bgm/story.wav", WavFile(Tone(330, 44100, 2, 3.0), 44100, 2));
        rig.Put("bgm/short.wav", WavFile(Tone(330, 44100, 2, 0.2), 44100, 2));
        rig.Put("bgm/track.wav", WavFile(Tone(440, 44100, 2, 3.0), 44100, 2));
        rig.Put("se/waves.wav", WavFile(Tone(110, 22050, 2, 3.0), 22050, 2));
        // Start creates the sound system, so Player and Channels can be used only after it.
        rig.Start();
        row.story(rig);
        audio::StorySound kept;
        kept.Keep(rig.Player());
        row.screen(rig, kept);
        // The checks follow with no Run between, so they see the channels exactly as BringBack
        // leaves them.
        kept.BringBack(rig.Player());
        EXPECT_EQ(rig.Player().Request(kMusicChannel).mode, row.expected.music.mode);
        EXPECT_EQ(rig.Player().Request(kMusicChannel).name, row.expected.music.name);
        EXPECT_EQ(rig.Channels().Name(kMusicChannel), row.expected.musicPlaying);
        EXPECT_EQ(rig.Channels().Name(kAmbienceChannel), row.expected.ambiencePlaying);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(rig.Boxes().empty()) << rig.Boxes().front().text;
    }
}

TEST(StorySound, MusicStillPlayingWhatWasKeptGoesOnAtItsLevel)
{
    SoundRig rig("story-sound-on");
    rig.Put("bgm/story.wav", WavFile(Tone(330, 44100, 2, 3.0), 44100, 2));
    rig.settings.bgmAttenuation = 10;
    rig.Start();
    rig.Player().PlaySound(0, "story", "bgm");
    rig.Run(500);
    audio::StorySound kept;
    kept.Keep(rig.Player());
    // Marks the channel for BringBack; unmarked, it would keep the attenuation of 80 set below.
    kept.Changed(kMusicChannel);
    // A fade's step lowered it; the switches left it playing.
    rig.Channels().SetAttenuation(kMusicChannel, 80);
    kept.BringBack(rig.Player());
    EXPECT_EQ(rig.Channels().Name(kMusicChannel), "story.wav");
    // The track had played 500 ms before Keep and no time passes after it; a restarted track would
    // stand near 0.
    EXPECT_GE(rig.Channels().Status(kMusicChannel).positionMs, 400u) << "not started again";
    EXPECT_EQ(rig.Channels().Attenuation(kMusicChannel), 10);
}

} // namespace
} // namespace zav::test
