// The sound channels heard through the headless capture: timing of a
// one-shot's end, levels, seamless loops, pitch after conversion, the
// lookup order, the request records and the settings that silence a kind.
#include "tests/audio/SoundRig.h"

#include <algorithm>

namespace zav::test {
namespace {

TEST(SoundPlayer, OneShotEffectPlaysThenGoesIdleThroughTheEndNotice)
{
    SoundRig rig("sound-oneshot");
    rig.Put("se/beep.wav", WavFile(Tone(441, 22050, 2, 0.3), 22050, 2));
    // Attenuation counts downwards from full level: 0 leaves the sound as it is and 100 silences
    // it.
    rig.settings.soundEffectAttenuation = 0;
    rig.Start();
    // What the first argument means depends on the kind. For effects 0 plays once, 1 is exclusive
    // and 2 loops; for music 0 loops and 1 plays once. The last argument picks the effect, counted
    // from kFirstEffectChannel.
    rig.Player().PlaySound(0, "beep", "se", 0);
    rig.Run(200);
    EXPECT_TRUE(rig.Channels().IsPlaying(audio::kFirstEffectChannel));
    EXPECT_EQ(rig.Channels().Name(audio::kFirstEffectChannel), "beep.wav");
    // A full-level tone of amplitude 16000 has an RMS of about 11314, so 5000 only asks that the
    // beep is clearly heard.
    EXPECT_GT(Rms(rig.Left(100, 100)), 5000);
    // The beep lasts 0.3 s, but the channel goes idle only when the end is noticed, which can be
    // well after the last sample. Hence the long run before the channel is checked.
    rig.Run(900);
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kFirstEffectChannel));
    EXPECT_EQ(rig.Channels().Name(audio::kFirstEffectChannel), "");
    EXPECT_EQ(Rms(rig.Left(400, 600)), 0);
    EXPECT_TRUE(rig.Boxes().empty());
}

TEST(SoundPlayer, AttenuationSetsTheGainOfTheKind)
{
    struct Row {
        int attenuation;
        double gain;
    };
    for (const Row row : {Row{0, 1.0}, Row{50, 0.237}, Row{100, 0.0}}) {
        SCOPED_TRACE(row.attenuation);
        SoundRig rig("sound-level");
        rig.Put("se/tone.wav", WavFile(Tone(441, 22050, 2, 1.5), 22050, 2));
        rig.settings.soundEffectAttenuation = row.attenuation;
        rig.Start();
        rig.Player().PlaySound(0, "tone", "se", 4);
        rig.Run(1000);
        const double rms = Rms(rig.Left(200, 600));
        // A sine's RMS is its amplitude over the square root of two: 11314 at full gain. At
        // attenuation 50 that makes 2681, give or take 80.
        const double expected = 16000 / std::sqrt(2.0) * row.gain;
        // At 100 the mix has to be exact zeros, with no tolerance.
        if (row.gain == 0)
            EXPECT_EQ(rms, 0);
        else
            EXPECT_NEAR(rms, expected, expected * 0.03);
    }
}

TEST(SoundPlayer, LoopingMusicWrapsWithoutGapOrClick)
{
    SoundRig rig("sound-loop");
    // 441 whole periods: the tone's seam is as smooth as its middle.
    rig.Put("bgm/loop.ogg", OggFile(Tone(441, 44100, 2, 1.0), 44100, 2));
    rig.settings.bgmAttenuation = 0;
    rig.Start();
    rig.Player().PlaySound(0, "loop", "bgm");
    // The file lasts one second, so the run crosses its seam three times.
    rig.Run(3500);
    EXPECT_TRUE(rig.Channels().IsPlaying(audio::kMusicChannel));
    const std::vector<int16_t> left = rig.Left(0, 3500);
    // The steepest step of a 441 Hz tone of amplitude 16000 is about 1005.
    int steepest = 0;
    // A click at a seam would be a jump larger than the tone's own steepest step; the limit leaves
    // about a fifth to spare.
    for (size_t i = 1; i < left.size(); ++i)
        steepest = std::max(steepest, std::abs(left[i] - left[i - 1]));
    EXPECT_LT(steepest, 1200);
    // Silence of more than a few samples would be a gap.
    size_t quiet = 0;
    size_t longestQuiet = 0;
    for (const int16_t s : left) {
        // The tone passes through zero by about 1000 a sample, so it stays under 200 for hardly
        // more than one sample at a time. The slice begins at 0, so silence before the first
        // sample counts as a gap too.
        quiet = std::abs(s) < 200 ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    EXPECT_LT(longestQuiet, 8u);
    EXPECT_NEAR(Frequency(rig.Left(500, 2500)), 441, 2);
}

TEST(SoundPlayer, SourcesPlayAtTheirPitchWhateverTheirFormat)
{
    struct Row {
        const char* kind;
        // The ambience row reads from se, the folder it shares with the effects.
        const char* path;
        std::vector<uint8_t> file;
        double frequency;
    };
    // The rates, channel counts and the 8-bit row each need converting in a different way. A 22050
    // Hz source played at 44100 without conversion would sound at 1000 Hz instead of 500, far
    // outside the one percent allowed.
    const Row rows[] = {
        {"bgm", "bgm/t.ogg", OggFile(Tone(1000, 48000, 2, 2.0), 48000, 2), 1000},
        {"cv", "cv/t.ogg", OggFile(Tone(500, 22050, 1, 2.0), 22050, 1), 500},
        {"cv", "cv/t.wav", WavFile(Tone(700, 48000, 2, 2.0), 48000, 2), 700},
        {"se", "se/t.wav", WavFile(Tone(300, 11025, 1, 2.0), 11025, 1, 8), 300},
        {"env", "se/t.wav", WavFile(Tone(400, 44100, 2, 2.0), 44100, 2), 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        SoundRig rig("sound-pitch");
        rig.Put(row.path, row.file);
        // The rows differ in kind, so all three levels are opened.
        rig.settings.bgmAttenuation = rig.settings.soundEffectAttenuation = rig.settings.voiceAttenuation = 0;
        rig.Start();
        rig.Player().PlaySound(1, "t", row.kind);
        rig.Run(1800);
        EXPECT_NEAR(Frequency(rig.Left(200, 1500)), row.frequency, row.frequency * 0.01);
        // Keeps the pitch from being measured on a faint signal, and catches a mono or 8-bit
        // source that comes out too quiet.
        EXPECT_GT(Rms(rig.Left(200, 1500)), 8000);
    }
}

TEST(SoundPlayer, LooseBeatsArchiveAndOggBeatsWav)
{
    struct Row {
        // Each row takes away the winner of the row before, which spells out the full order: loose
        // ogg, loose wav, archived ogg, archived wav.
        bool looseOgg, looseWav, archiveOgg, archiveWav;
        const char* name;
        double frequency;
    };
    const Row rows[] = {
        {true, true, true, true, "m.ogg", 600},
        {false, true, true, true, "m.wav", 700},
        {false, false, true, true, "m.ogg", 800},
        {false, false, false, true, "m.wav", 900},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frequency);
        // The rows use the same rig name, so the results hold only if a new rig does not keep the
        // files of the row before.
        SoundRig rig("sound-lookup");
        if (row.looseOgg)
            rig.Put("bgm/m.ogg", OggFile(Tone(600, 44100, 2, 1.5), 44100, 2));
        if (row.looseWav)
            rig.Put("bgm/m.wav", WavFile(Tone(700, 44100, 2, 1.5), 44100, 2));
        ArchiveEntries entries;
        if (row.archiveOgg)
            entries.push_back({"m.ogg", OggFile(Tone(800, 44100, 2, 1.5), 44100, 2)});
        if (row.archiveWav)
            entries.push_back({"m.wav", WavFile(Tone(900, 44100, 2, 1.5), 44100, 2)});
        rig.PutArchive("BGM.AOS", entries);
        rig.settings.bgmAttenuation = 0;
        rig.Start();
        rig.Player().PlaySound(1, "m", "bgm");
        rig.Run(1000);
        EXPECT_EQ(rig.Channels().Name(audio::kMusicChannel), row.name);
        // The name alone cannot tell a loose file from an archived one, as both may be m.ogg. Each
        // source has its own pitch, and that settles it.
        EXPECT_NEAR(Frequency(rig.Left(100, 800)), row.frequency, row.frequency * 0.01);
    }
}

TEST(SoundPlayer, RequestRecordsKeepWhatCouldNotPlay)
{
    SoundRig rig("sound-records");
    rig.Put("bgm/a.ogg", OggFile(Tone(440, 44100, 2, 1.0), 44100, 2));
    // Music is off before the request, so the request is recorded but nothing starts.
    rig.settings.bgmEnabled = 0;
    rig.Start();
    rig.Player().PlaySound(0, "a", "bgm");
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kMusicChannel));
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).name, "a");
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).mode, audio::kRecordLoop);
    // Enabling music again plays the request.
    rig.settings.bgmEnabled = 1;
    // A copy, because playing the request writes the same record again. The record holds the name
    // as asked for, without an extension, while the channel reports the file it found.
    const audio::SoundRequest request = rig.Player().Request(audio::kMusicChannel);
    rig.Player().PlaySound(request.mode == audio::kRecordLoop ? 0 : 1, request.name, "bgm");
    EXPECT_EQ(rig.Channels().Name(audio::kMusicChannel), "a.ogg");
    EXPECT_TRUE(rig.Channels().Status(audio::kMusicChannel).looping);

    // A missing file warns and keeps its record.
    rig.Player().PlaySound(1, "nothing", "bgm");
    // Guards the indexing below, and shows that the request made with music off raised no message.
    ASSERT_EQ(rig.Boxes().size(), 1u);
    EXPECT_EQ(rig.Boxes()[0].caption, "警告");
    EXPECT_EQ(rig.Boxes()[0].text, "「 nothing 」　サウンドファイルオープンに失敗しました。");
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).name, "nothing");
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kMusicChannel));
}

TEST(SoundPlayer, SwitchingTheMusicRecordToLoopKeepsTheTrackPlayingPastItsEnd)
{
    SoundRig rig("sound-record-mode");
    rig.Put("bgm/t.ogg", OggFile(Tone(440, 44100, 2, 3.0), 44100, 2));
    rig.Start();
    rig.Player().PlaySound(1, "t", "bgm");
    rig.Run(200);
    ASSERT_FALSE(rig.Channels().Status(audio::kMusicChannel).looping);
    // Changed in the middle of a pass: the running sound has to take up the new mode at its next
    // end, without a restart.
    rig.Player().SetRequestMode(audio::kMusicChannel, audio::kRecordLoop);
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).mode, audio::kRecordLoop);
    // Brings the time to 7.2 s, past two ends of the 3 s track. The threshold below is low because
    // the music plays at its default attenuation.
    rig.Run(7000);
    EXPECT_EQ(rig.Channels().Name(audio::kMusicChannel), "t.ogg");
    EXPECT_GT(Rms(rig.Left(6000, 500)), 1000);

    // Back to once: the track ends at its next end.
    rig.Player().SetRequestMode(audio::kMusicChannel, audio::kRecordOnce);
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).mode, audio::kRecordOnce);
    // Longer than two passes, so an end is sure to fall inside it.
    rig.Run(7000);
    EXPECT_EQ(rig.Channels().Name(audio::kMusicChannel), "");
    // The channel is empty, but the record still names the last request.
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).name, "t");

    // Only music and ambience records, and only once or loop, change.
    rig.Player().SetRequestMode(audio::kMusicChannel, audio::kRecordExclusive);
    rig.Player().SetRequestMode(audio::kFirstEffectChannel, audio::kRecordLoop);
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).mode, audio::kRecordOnce);
    EXPECT_EQ(rig.Player().Request(audio::kFirstEffectChannel).mode, 0);
}

TEST(SoundPlayer, NamesKindsAndFiltersThatPlayNothing)
{
    struct Row {
        const char* what;
        const char* name;
        const char* kind;
        // One bit for each class of voice: 3 has both on, 2 leaves class A off and 1 leaves class
        // B off. The class comes from the start of the name.
        int voiceGroups;
        TextMode textMode;
        const char* message; // empty: no message
    };
    // Both long names reach 32 characters once an extension is counted: 28 plus 4 for the first,
    // 32 as written for the second. The message quotes the name as it was given.
    const Row rows[] = {
        {"28 characters without an extension", "abcdefghijklmnopqrstuvwxyz01", "se", 3, TextMode::Normal,
         "ファイル名の指定が長すぎます\n「 abcdefghijklmnopqrstuvwxyz01 」"},
        {"32 characters with an extension", "abcdefghijklmnopqrstuvwxyz01.ogg", "se", 3, TextMode::Normal,
         "ファイル名の指定が長すぎます\n「 abcdefghijklmnopqrstuvwxyz01.ogg 」"},
        {"an unknown kind", "t", "music", 3, TextMode::Normal, "サウンドのディレクトリ指定が間違っています。"},
        {"a class-A voice with its group off", "ha_t", "cv", 2, TextMode::Normal, ""},
        {"a class-B voice with its group off", "vaa_t", "cv", 1, TextMode::Normal, ""},
        {"an effect while skipping", "t", "se", 3, TextMode::SkipAll, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SoundRig rig("sound-refused");
        // The files behind the filtered rows do exist, so silence there comes from the filter and
        // not from a failed lookup.
        rig.Put("se/t.wav", WavFile(Tone(440, 22050, 2, 0.5), 22050, 2));
        rig.Put("cv/ha_t.wav", WavFile(Tone(440, 44100, 1, 0.5), 44100, 1));
        rig.Put("cv/vaa_t.wav", WavFile(Tone(440, 44100, 1, 0.5), 44100, 1));
        rig.settings.voiceGroups = row.voiceGroups;
        rig.state.textMode = row.textMode;
        rig.Start();
        rig.Player().PlaySound(0, row.name, row.kind, 0);
        for (int channel = 0; channel < audio::kChannelCount; ++channel)
            EXPECT_FALSE(rig.Channels().IsPlaying(channel)) << channel;
        if (*row.message) {
            ASSERT_EQ(rig.Boxes().size(), 1u);
            EXPECT_EQ(rig.Boxes()[0].text, row.message);
        } else {
            EXPECT_TRUE(rig.Boxes().empty());
        }
    }
    // While skipping music still plays; the filtered voice plays with its group on.
    SoundRig rig("sound-allowed");
    rig.Put("bgm/t.wav", WavFile(Tone(440, 44100, 2, 0.5), 44100, 2));
    rig.Put("cv/ha_t.wav", WavFile(Tone(440, 44100, 1, 0.5), 44100, 1));
    rig.state.textMode = TextMode::SkipAll;
    rig.settings.voiceAttenuation = 40;
    rig.Start();
    rig.Player().PlaySound(1, "t", "bgm");
    rig.Player().PlaySound(1, "HA_T", "cv");
    EXPECT_EQ(rig.Channels().Name(audio::kMusicChannel), "t.wav");
    // The request's upper case still finds ha_t.wav and its class, and the channel keeps the name
    // as it was asked for.
    EXPECT_EQ(rig.Channels().Name(audio::kVoiceChannel), "HA_T.wav");
    // The class's share: 40 + 60 x 22 / 100.
    EXPECT_EQ(rig.Channels().Attenuation(audio::kVoiceChannel), 53);
}

TEST(SoundPlayer, EffectChannelsKeepTheirOwnRecords)
{
    SoundRig rig("sound-effect-records");
    rig.Put("se/long.wav", WavFile(Tone(440, 22050, 2, 0.4), 22050, 2));
    rig.Put("se/short.wav", WavFile(Tone(660, 22050, 2, 0.1), 22050, 2));
    rig.Start();
    // Effect 0 sits on channel 3, the first effect channel.
    rig.Player().PlaySound(2, "long", "se", 0); // loops on channel 3
    rig.Player().PlaySound(0, "short", "se", 5);
    rig.Run(2500);
    // The one-shot on effect 5 ended without ending the loop on effect 0.
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kFirstEffectChannel + 5));
    EXPECT_TRUE(rig.Channels().IsPlaying(audio::kFirstEffectChannel));
    EXPECT_EQ(rig.Player().Request(audio::kFirstEffectChannel).mode, audio::kRecordLoop);
    EXPECT_EQ(rig.Player().Request(audio::kFirstEffectChannel + 5).name, "short");
    // An exclusive effect stops every other one and takes channel 3.
    rig.Player().PlaySound(1, "short", "se", 7);
    // The requested number 7 is ignored for an exclusive effect.
    EXPECT_EQ(rig.Channels().Name(audio::kFirstEffectChannel), "short.wav");
    EXPECT_EQ(rig.Player().Request(audio::kFirstEffectChannel).mode, audio::kRecordExclusive);
    // Its end releases the script waiting on it.
    rig.state.waitState = PND_TIMER;
    rig.Run(1500);
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kFirstEffectChannel));
    EXPECT_EQ(rig.state.waitState, PND_NONE);
}

TEST(SoundPlayer, WithoutAudioDeviceOneWarningAndNothingStarts)
{
    platform::HeadlessFaults faults;
    // Passed to the rig's constructor, so that the fault is in place when Start opens the sound
    // device.
    faults.noAudioDevice = true;
    SoundRig rig("sound-no-device", faults);
    rig.Put("bgm/a.wav", WavFile(Tone(440, 44100, 2, 0.5), 44100, 2));
    rig.Start();
    // The warning belongs to Start, before any sound is asked for. The count is checked again at
    // the end, because later requests must not repeat it.
    ASSERT_EQ(rig.Boxes().size(), 1u);
    EXPECT_EQ(rig.Boxes()[0].caption, "警告");
    EXPECT_EQ(rig.Boxes()[0].text, "DirectSoundが使用できません。");
    rig.Player().PlaySound(0, "a", "bgm");
    rig.Player().PlaySound(0, "a", "cv");
    rig.Run(100);
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kMusicChannel));
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).name, "a");
    EXPECT_EQ(rig.Boxes().size(), 1u);
}

TEST(SoundPlayer, StoppingTheVoiceClosesItsArchiveWithoutWaiting)
{
    SoundRig rig("sound-voice-archive");
    rig.PutArchive("CV.AOS", {{"v1.ogg", OggFile(Tone(440, 44100, 1, 3.0), 44100, 1)}});
    rig.Start();
    // A voice that is not there opens the archive; stopping must not hang.
    rig.Player().PlaySound(1, "missing", "cv");
    rig.Player().StopChannel(audio::kVoiceChannel);
    rig.Player().PlaySound(1, "v1", "cv");
    rig.Run(500);
    EXPECT_TRUE(rig.Channels().IsPlaying(audio::kVoiceChannel));
    rig.Player().StopChannel(audio::kVoiceChannel);
    // Stopping the voice closes the archive, even though the voice was being read from it.
    EXPECT_EQ(rig.files.Archive(platform::ArchiveId::Cv).State(), platform::ArcState::Closed);
    // The region handed out for the stopped voice is not needed again; a
    // replay reopens the archive.
    rig.Player().PlaySound(1, "v1", "cv");
    rig.Run(300);
    // Listens to the last 200 ms only, so the first playing of the same voice cannot satisfy the
    // check.
    EXPECT_GT(Rms(rig.Left(rig.Now() - 200, 200)), 1000);
}

TEST(SoundPlayer, LevelsAndSwitchesFollowTheSettingsWhileSoundsPlay)
{
    SoundRig rig("sound-live-settings");
    rig.Put("bgm/t.wav", WavFile(Tone(440, 44100, 2, 3.0), 44100, 2));
    rig.Put("se/amb.wav", WavFile(Tone(330, 22050, 2, 3.0), 22050, 2));
    rig.Put("cv/ha_t.wav", WavFile(Tone(440, 44100, 1, 3.0), 44100, 1));
    rig.Start();
    rig.Player().PlaySound(0, "t", "bgm");
    rig.Player().PlaySound(0, "amb", "env");
    rig.Player().PlaySound(1, "HA_T", "cv");
    // Changing a setting does not touch the sounds already playing; the new levels arrive with
    // ApplyLevels.
    rig.settings.bgmAttenuation = 10;
    rig.settings.soundEffectAttenuation = 90;
    rig.settings.voiceAttenuation = 50;
    rig.Player().ApplyLevels();
    EXPECT_EQ(rig.Channels().Attenuation(audio::kMusicChannel), 10);
    EXPECT_EQ(rig.Channels().Attenuation(audio::kAmbienceChannel), 90);
    // The voice keeps its class's share of the new level: 50 + 50 x 22 / 100.
    EXPECT_EQ(rig.Channels().Attenuation(audio::kVoiceChannel), 61);

    // Off stops the kind and keeps its request; on brings a loop back.
    rig.settings.bgmEnabled = 0;
    // Ambience has no switch of its own and follows the one for effects.
    rig.settings.soundEffectsEnabled = 0;
    rig.settings.voiceEnabled = 0;
    rig.Player().ApplyMusicSwitch();
    rig.Player().ApplyEffectsSwitch();
    rig.Player().ApplyVoiceSwitch();
    for (const int channel : {audio::kMusicChannel, audio::kAmbienceChannel, audio::kVoiceChannel})
        EXPECT_FALSE(rig.Channels().IsPlaying(channel)) << channel;
    EXPECT_EQ(rig.Player().Request(audio::kMusicChannel).name, "t");
    rig.settings.bgmEnabled = 1;
    rig.settings.soundEffectsEnabled = 1;
    // Music and ambience were started as loops, so their records are enough to bring them back.
    // The voice switch stays off.
    rig.Player().ApplyMusicSwitch();
    rig.Player().ApplyEffectsSwitch();
    EXPECT_EQ(rig.Channels().Name(audio::kMusicChannel), "t.wav");
    EXPECT_EQ(rig.Channels().Name(audio::kAmbienceChannel), "amb.wav");
    // The music returns at the level set while it was playing earlier, not at the one it first
    // started with.
    EXPECT_EQ(rig.Channels().Attenuation(audio::kMusicChannel), 10);
    EXPECT_TRUE(rig.Boxes().empty());
}

} // namespace
} // namespace zav::test
