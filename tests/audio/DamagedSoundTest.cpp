// Damaged sound files: cut short or with bytes flipped, in the header or in
// the data. Each gives at most one message and plays what it can; none may
// crash, hang or keep its channel busy.
#include "tests/audio/SoundRig.h"

#include "audio/OggSource.h"
#include "audio/WavReader.h"
#include "tests/support/OggChecksumRepair.h"
#include "tests/support/OggHeaderLayout.h"

namespace zav::test {
namespace {

struct Damage {
    const char* what;
    size_t cutAt;       // 0: not cut
    size_t flipAt;      // flipped byte (with flipCount following it); 0: none
    size_t flipCount;
    bool playable;      // some sound is still heard
};

// Cuts first and flips afterwards, so the flip range is held to the shortened size. A zero in
// cutAt or flipAt turns that step off, which means byte 0 itself cannot be flipped.
std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes, const Damage& damage)
{
    if (damage.cutAt > 0 && damage.cutAt < bytes.size())
        bytes.resize(damage.cutAt);
    // XOR with a non-zero mask changes every byte it touches, so a flip cannot leave the data as
    // it was.
    for (size_t i = damage.flipAt; damage.flipAt > 0 && i < damage.flipAt + damage.flipCount && i < bytes.size(); ++i)
        bytes[i] ^= 0xA5;
    return bytes;
}

// Plays one damaged file as effect 2 and checks the message boxes, the captured sound and that the
// channel is free again.
void PlayDamaged(const std::string& file, const std::vector<uint8_t>& bytes, const Damage& damage)
{
    SCOPED_TRACE(damage.what);
    SoundRig rig("sound-damaged");
    rig.Put("se/" + file, Damaged(bytes, damage));
    rig.settings.soundEffectAttenuation = 0;
    rig.Start();
    rig.Player().PlaySound(0, "d", "se", 2);
    // Longer than the longest sound used here (2 s), which leaves time for the channel to go idle.
    rig.Run(3500);
    EXPECT_LE(rig.Boxes().size(), 1u);
    if (!damage.playable) {
        // Stops here if there is no box, since the next line reads the first one.
        ASSERT_EQ(rig.Boxes().size(), 1u);
        EXPECT_EQ(rig.Boxes()[0].caption, "エラー");
        EXPECT_EQ(Rms(rig.Left(0, 3500)), 0);
    } else {
        // Only the first 200 ms are measured, because a cut file still has sound there: 5000
        // frames at 22050 Hz last about 227 ms.
        EXPECT_GT(Rms(rig.Left(0, 200)), 1000);
    }
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kFirstEffectChannel + 2));
}

TEST(DamagedSound, WavFilesCutOrFlipped)
{
    const std::vector<uint8_t> wav = WavFile(Tone(440, 22050, 2, 1.0), 22050, 2);
    // Offsets follow a 44-byte header: the format fields from 20, the data tag at 36, its size at
    // 40 and samples from 44. A frame is 4 bytes, so 3 extra bytes leave one incomplete. Flipping
    // bytes 42 and 43 changes the high half of the size, which then claims far more data than the
    // file has.
    const Damage rows[] = {
        {"cut inside RIFF", 6, 0, 0, false},
        {"cut inside fmt", 30, 0, 0, false},
        {"cut inside the data header", 40, 0, 0, false},
        {"cut after a few samples", 44 + 4 * 5000, 0, 0, true},
        {"cut inside a frame", 44 + 4 * 5000 + 3, 0, 0, true},
        {"RIFF tag flipped", 0, 1, 1, false},
        {"format tag flipped", 0, 20, 1, false},
        {"channel count flipped", 0, 22, 2, false},
        {"block size flipped", 0, 32, 1, false},
        {"bit depth flipped", 0, 34, 1, false},
        {"data size huge", 0, 42, 2, true},
        {"data tag flipped", 0, 36, 1, false},
        {"samples flipped", 0, 1000, 400, true},
    };
    for (const Damage& row : rows)
        PlayDamaged("d.wav", wav, row);
}

TEST(DamagedSound, OggFilesCutOrFlipped)
{
    // Noise spreads the data over many pages (a pure tone fits in one).
    std::vector<int16_t> samples = Tone(440, 22050, 2, 2.0, 12000);
    // The fixed seed gives the same noise, and so the same file, on every run.
    uint32_t seed = 1;
    for (int16_t& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        // The top 12 bits are 0 to 4095, so the noise added runs from -2048 to 2047.
        s = static_cast<int16_t>(s + static_cast<int>(seed >> 20) - 2048);
    }
    const std::vector<uint8_t> ogg = OggFile(samples, 22050, 2);
    // The offsets below count on a file of some length: with 20000 bytes the cut at three quarters
    // comes at 15000, far behind the headers.
    ASSERT_GT(ogg.size(), 20000u);
    const Damage rows[] = {
        {"cut in the first page", 20, 0, 0, false},
        {"cut in the headers", 200, 0, 0, false},
        {"cut in the data", ogg.size() * 3 / 4, 0, 0, true},
        {"cut one byte short", ogg.size() - 1, 0, 0, true},
        {"capture pattern flipped", 0, 1, 2, false},
        {"identification header flipped", 0, 30, 8, false},
        {"data pages flipped", 0, ogg.size() * 3 / 4, 200, true},
        {"the last page flipped", 0, ogg.size() - 50, 40, true},
    };
    for (const Damage& row : rows)
        PlayDamaged("d.ogg", ogg, row);
}

struct SetupChange {
    const char* what;
    size_t at;    // byte of the setup header
    uint8_t value; // written there
};

// Changes in the setup header with the page checksums repaired, so that they
// reach the decoder's header decoding. The decoding library divided by zero
// in its residue decoding on both: a codebook it could not build was left
// cleared, and the next read (or seek) used it. Each is refused when opened, with
// the damaged-headers message, and the sound is silent.
TEST(DamagedSound, OggSetupHeaderChangedWithChecksumsRepaired)
{
    const std::vector<uint8_t> ogg = OggFile(Tone(440, 22050, 2, 1.0), 22050, 2);
    const HeaderLayout layout = LayoutOf(ogg);
    ASSERT_GT(layout.setupEnd, layout.setup + 16);
    const SetupChange rows[] = {
        {"first codebook's codeword lengths", 16, 0x00},
        {"a later codebook's codeword lengths", 110, 0x00},
    };
    for (const SetupChange& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> bytes = ogg;
        bytes[layout.setup + row.at] = row.value;
        ASSERT_TRUE(RepairOggChecksums(bytes));
        SoundRig rig("sound-setup");
        rig.Put("se/d.ogg", bytes);
        rig.settings.soundEffectAttenuation = 0;
        rig.Start();
        rig.Player().PlaySound(0, "d", "se", 2);
        rig.Run(1500);
        ASSERT_EQ(rig.Boxes().size(), 1u);
        EXPECT_EQ(rig.Boxes()[0].caption, "エラー");
        EXPECT_EQ(rig.Boxes()[0].text, "PCMデータのオープンに失敗しました。");
        EXPECT_EQ(Rms(rig.Left(0, 1500)), 0);
        EXPECT_FALSE(rig.Channels().IsPlaying(audio::kFirstEffectChannel + 2));
    }
}

// Every byte of the setup header inverted in turn, checksums repaired: the
// sound is refused or decodes to its end and back without a fault.
TEST(DamagedSound, EveryByteOfTheOggSetupHeaderInverted)
{
    const std::vector<uint8_t> ogg = OggFile(Tone(440, 22050, 1, 0.5), 22050, 1);
    const HeaderLayout layout = LayoutOf(ogg);
    ASSERT_GT(layout.setupEnd, layout.setup + 1000);
    size_t refused = 0;
    std::vector<int16_t> out(4096);
    for (size_t at = layout.setup; at < layout.setupEnd; ++at) {
        std::vector<uint8_t> bytes = ogg;
        bytes[at] ^= 0xFF;
        RepairOggChecksums(bytes);
        audio::SourceOpening opening = audio::OpenOgg(audio::SoundBytes::FromMemory(bytes));
        if (!opening.source) {
            ++refused;
            continue;
        }
        for (int pass = 0; pass < 2; ++pass) {
            while (opening.source->Read(out.data(), 4096 / opening.source->Format().channels) > 0) {
            }
            opening.source->Seek(100);
        }
    }
    // Most changes break the codebooks: those are the ones refused.
    EXPECT_GT(refused, (layout.setupEnd - layout.setup) / 2);
}

// Half a second at 22050 Hz is 11025 frames. Seeking to 11025, just behind the last frame, is
// allowed and then reads nothing; 22050 is refused. Going back to 0 shows that reaching the end
// does not use up the source.
TEST(DamagedSound, SeeksBeyondTheEndAreRefused)
{
    for (const bool ogg : {false, true}) {
        SCOPED_TRACE(ogg ? "ogg" : "wav");
        const std::vector<int16_t> tone = Tone(440, 22050, 1, 0.5);
        audio::SourceOpening opening = ogg ? audio::OpenOgg(audio::SoundBytes::FromMemory(OggFile(tone, 22050, 1)))
                                           : audio::OpenWav(audio::SoundBytes::FromMemory(WavFile(tone, 22050, 1)));
        ASSERT_TRUE(opening.source);
        EXPECT_FALSE(opening.source->Seek(22050));
        EXPECT_TRUE(opening.source->Seek(11025));
        // With one channel, four values hold four frames.
        int16_t frame[4];
        EXPECT_EQ(opening.source->Read(frame, 4), 0u);
        EXPECT_TRUE(opening.source->Seek(0));
        EXPECT_EQ(opening.source->Read(frame, 4), 4u);
    }
}

// A source without frames has nothing to give even after a rewind, so a loop that kept rewinding
// would never finish. The channel has to go idle instead.
TEST(DamagedSound, EmptyLoopingSourceStopsInsteadOfRewindingForever)
{
    SoundRig rig("sound-empty-loop");
    rig.Put("bgm/empty.wav", WavFile({}, 44100, 2));
    rig.Start();
    rig.Player().PlaySound(0, "empty", "bgm");
    rig.Run(2500);
    EXPECT_FALSE(rig.Channels().IsPlaying(audio::kMusicChannel));
}

} // namespace
} // namespace zav::test
