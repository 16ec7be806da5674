#include "StarterSounds.h"

#include "Synth.h"
#include "tools/common/OggEncoder.h"

namespace zav::newgame {

const std::vector<StarterSound>& StarterSounds()
{
    // System sounds end on rests, so that their ring fades out before the
    // synthesizer's loop would bring it round to the start.
    static const std::vector<StarterSound> sounds = {
        {"sound/se/aa_sys00.ogg", 120, 6, "C5:0.5 E5:0.5 G5:1 C6:2 r:2", "", true},   // the logo
        {"sound/se/aa_sys01.ogg", 240, 2, "A5:0.5 r:1.5", "", true},                   // a spare click
        {"sound/se/aa_sys02.ogg", 240, 2, "E5:0.5 r:1.5", "", true},                   // a spare click
        {"sound/se/aa_sys03.ogg", 180, 4, "G5:0.5 E5:0.5 C5:1 r:2", "", true},         // quitting
        {"sound/se/aa_sys04.ogg", 180, 4, "C5:0.5 G4:0.5 C4:1 r:2", "", true},         // back to the title
        {"sound/se/aa_sys05.ogg", 240, 2, "D6:0.5 r:1.5", "", true},                   // a save slot chosen
        {"sound/se/aa_sys06.ogg", 200, 3, "D5:0.5 A5:0.5 r:2", "", true},              // saved
        {"sound/se/aa_sys07.ogg", 240, 2, "A5:0.5 r:1.5", "", true},                   // a slot to load chosen
        {"sound/bgm/title.ogg", 76, 16, "E5:1 D5:1 C5:2 C5:1 B4:1 A4:2 A4:1 G4:1 F4:1 A4:1 B4:2 G4:2",
         "C3:4 A2:4 F2:4 G2:4", false},
        // The music room's eight tracks, short phrases.
        {"sound/bgm/bgm01.ogg", 120, 4, "E5:1 D5:1 C5:2", "C3:4", false},
        {"sound/bgm/bgm02.ogg", 126, 4, "G4:0.5 A4:0.5 B4:1 D5:2", "G2:2 D3:2", false},
        {"sound/bgm/bgm03.ogg", 110, 4, "A4:2 F#4:2", "D3:4", false},
        {"sound/bgm/bgm04.ogg", 100, 4, "A4:1 C5:1 E5:2", "A2:4", false},
        {"sound/bgm/bgm05.ogg", 116, 4, "C5:1 B4:0.5 A4:0.5 G4:2", "C3:2 G2:2", false},
        {"sound/bgm/bgm06.ogg", 104, 4, "F#5:2 D5:2", "B2:4", false},
        {"sound/bgm/bgm07.ogg", 96, 4, "C6:2 A5:2", "F2:4", false},
        {"sound/bgm/bgm08.ogg", 120, 4, "G4:1 E4:1 C5:2", "C3:2 C2:2", false},
    };
    return sounds;
}

std::vector<uint8_t> EncodeStarterSound(const StarterSound& sound)
{
    using synth::Instrument;
    std::vector<synth::Part> parts = {
        {sound.bell ? Instrument::Bell : Instrument::Piano, 0.5f, 0.1f, sound.lead}};
    if (!sound.bass.empty())
        parts.push_back({Instrument::Bass, 0.4f, 0.0f, sound.bass});
    const synth::Mix mix = synth::RenderLoop(sound.tempo, sound.beats, parts);
    return tools::EncodeOgg(synth::ToSamples(mix, 0.8f), synth::kRate, 2, 0.3f);
}

} // namespace zav::newgame
