// zav-demo-sound: makes the demo game's sounds at build time.
//   zav-demo-sound OUT_DIR            music in OUT_DIR/bgm, ambience,
//                                     effects and the screens' sounds in
//                                     OUT_DIR/se, as Ogg Vorbis
//   zav-demo-sound encode IN.wav OUT.ogg
//                                     re-encodes a WAV file (the spoken
//                                     lines espeak-ng makes) as Ogg Vorbis,
//                                     with its lip-sync companion OUT.cog
// The music is written below as note lists for the synthesizer in Synth.cpp.
#include "MouthTrack.h"
#include "Synth.h"
#include "SystemSounds.h"
#include "audio/WavReader.h"
#include "engine/ProgramInfo.h"
#include "platform/Files.h"
#include "tools/common/OggEncoder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kHelp =
    "usage: zav-demo-sound OUT_DIR\n"
    "       zav-demo-sound encode IN.wav OUT.ogg\n"
    "\n"
    "Makes the demo game's music (OUT_DIR/bgm) and its ambience, effects and\n"
    "the screens' own sounds aa_sys00 ... aa_sys07 (OUT_DIR/se) as Ogg Vorbis\n"
    "files, from the note lists in its source; or re-encodes a PCM WAV file\n"
    "(a spoken line) as Ogg Vorbis and writes beside it the line's lip-sync\n"
    "companion (OUT.cog: the mouth's openness every 33 ms from the voice's\n"
    "loudness; docs/lip-sync.md). Every run writes the same files.\n"
    "\n"
    "Options:\n"
    "  -h, --help   this text\n"
    "  --version    the engine's version\n"
    "\n"
    "Example:\n"
    "  zav-demo-sound work/sound\n";

using namespace zav;
using synth::Instrument;
using synth::Part;

// One instrument's line of a piece, its notes as Synth.h writes them.
struct Voice {
    Instrument instrument;
    float level;
    float pan;
    // Tokens parted by spaces: pitches joined by +, then a colon and the length in beats, with r
    // for a rest. "C4+E4+G4:4" is a three-note chord held for four beats.
    std::string notes;
};

// A whole piece, ready for MakeAll to render. Short phrases are written in this form directly,
// while longer ones are put together by InForm.
struct Piece {
    // Also the file's name under bgm, without the extension. The pointer is kept as it is, so it
    // has to refer to text that lasts, such as a literal.
    const char* name;
    float tempo;
    float beats; // the piece loops after this many beats
    std::vector<Voice> voices;
};

// A voice of a longer piece: sixteen-beat sections A, B, C ... played in
// the piece's form, so that a scene's music takes a minute or more to come
// round again without writing every bar out.
struct SectionVoice {
    Instrument instrument;
    float level;
    float pan;
    // Entry 0 is section A, entry 1 is B and so on. A voice needs an entry for each letter its
    // piece's form uses, even where it only rests.
    std::vector<std::string_view> sections;
};

// The note lengths of each section have to add up to this in every voice, or the voices drift
// apart at the next section. The title's bass in section C, for example, has 4 + 4 + 4 + 2 + 2 =
// 16.
constexpr float kSectionBeats = 16;

// Writes a form out into plain note lists by joining, for each voice, its sections in the order of
// the form's letters. The result owns its notes, so the section lists may be temporaries.
Piece InForm(const char* name, float tempo, std::string_view form, const std::vector<SectionVoice>& voices)
{
    // The length follows from the form: "ABACBA" has six sections, so 96 beats, which at tempo 72
    // last 80 seconds.
    Piece piece{name, tempo, kSectionBeats * static_cast<float>(form.size()), {}};
    for (const SectionVoice& voice : voices) {
        std::string notes;
        // A letter becomes an index by its distance from A, so C picks entry 2. A letter without a
        // section makes at() throw instead of reading past the list. The added space keeps the
        // last note of one section from running into the first note of the next.
        for (const char section : form)
            notes.append(voice.sections.at(static_cast<size_t>(section - 'A'))).append(" ");
        piece.voices.push_back({voice.instrument, voice.level, voice.pan, std::move(notes)});
    }
    return piece;
}

// The list is built on the first call and then shared. To add a piece, add an entry here: MakeAll
// writes a file for each one, so the names have to differ.
const std::vector<Piece>& Pieces()
{
    static const std::vector<Piece> pieces = {
        InForm("title", 72, "ABACBA",
               {{Instrument::Pad, 0.35f, 0.0f,
                 {"C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4", "F3+A3+C4:4 G3+B3+D4:4 E3+G3+B3:4 A3+C4+E4:4",
                  "D3+F3+A3:4 G3+B3+D4:4 C4+E4+G4:4 C4+F4+G4:2 C4+E4+G4:2"}},
                {Instrument::Piano, 0.5f, 0.2f,
                 {"E5:1 D5:1 C5:2 C5:1 B4:1 A4:2 A4:1 G4:1 F4:1 A4:1 B4:2 G4:2",
                  "A4:1 C5:1 F5:2 G5:1 F5:1 D5:2 B4:1 D5:1 G5:1 E5:1 E5:2 C5:2",
                  "F5:1 E5:1 D5:1 C5:1 B4:2 G4:2 C5:1 E5:1 G5:2 F5:1 E5:1 D5:1 C5:1"}},
                {Instrument::Bass, 0.45f, -0.1f, {"C3:4 A2:4 F2:4 G2:4", "F2:4 G2:4 E2:4 A2:4", "D2:4 G2:4 C3:4 C3:2 G2:2"}}}),
        InForm("town", 96, "ABACABCA",
               {{Instrument::Piano, 0.45f, 0.3f,
                 {"G4:0.5 A4:0.5 B4:1 D5:1 B4:1 A4:0.5 G4:0.5 E4:1 G4:2 C5:1 B4:0.5 A4:0.5 G4:1 E4:1 D4:1 E4:1 G4:2",
                  "E5:1 D5:0.5 C5:0.5 D5:1 B4:1 A4:1 B4:0.5 A4:0.5 F#4:2 D5:1 B4:1 G4:1 B4:1 E4:2 r:2",
                  "B4:1 r:1 G4:1 B4:1 C5:2 E5:2 D5:1 r:1 B4:1 G4:1 A4:3 r:1"}},
                {Instrument::Pad, 0.25f, -0.2f,
                 {"G3+B3+D4:4 E3+G3+B3:4 C3+E3+G3:4 D3+F#3+A3:4", "C3+E3+G3:4 D3+F#3+A3:4 B2+D3+F#3:4 E3+G3+B3:4",
                  "E3+G3+B3:4 C3+E3+G3:4 G3+B3+D4:4 D3+F#3+A3:4"}},
                {Instrument::Bass, 0.45f, 0.0f,
                 {"G2:2 D3:2 E2:2 B2:2 C3:2 G2:2 D3:2 A2:2", "C3:2 G2:2 D3:2 A2:2 B2:2 F#2:2 E2:2 B2:2",
                  "E2:2 B2:2 C3:2 G2:2 G2:2 D3:2 D3:2 A2:2"}}}),
        InForm("sea", 66, "ABACAB",
               {{Instrument::Pad, 0.4f, 0.0f,
                 {"D4+F#4+A4:4 B3+D4+F#4:4 G3+B3+D4:4 A3+C#4+E4:4", "G3+B3+D4:4 A3+C#4+E4:4 F#3+A3+C#4:4 B3+D4+F#4:4",
                  "E3+G3+B3:4 G3+B3+D4:4 D4+F#4+A4:4 A3+C#4+E4:4"}},
                {Instrument::Piano, 0.35f, -0.3f,
                 {"A4:2 F#4:2 D5:3 C#5:1 B4:2 A4:2 E4:4", "B4:2 D5:2 E5:3 D5:1 C#5:2 A4:2 F#4:4",
                  "G4:2 B4:2 D5:2 r:2 F#5:2 E5:1 D5:1 C#5:4"}},
                {Instrument::Bass, 0.35f, 0.0f, {"D2:4 B1:4 G1:4 A1:4", "G1:4 A1:4 F#1:4 B1:4", "E2:4 G1:4 D2:4 A1:4"}}}),
        InForm("memory", 60, "ABACAB",
               {{Instrument::Piano, 0.45f, 0.0f,
                 {"A4:1 C5:1 E5:2 D5:1 C5:1 B4:2 C5:1 A4:1 F4:2 E4:4", "F4:1 A4:1 D5:2 C5:1 B4:1 A4:2 Bb4:1 A4:1 G4:2 G#4:4",
                  "C5:2 A4:2 D5:2 B4:2 G4:1 B4:1 E5:2 A4:4"}},
                {Instrument::Pad, 0.3f, 0.0f,
                 {"A3+C4+E4:4 G3+B3+D4:4 F3+A3+C4:4 E3+G#3+B3:4", "D3+F3+A3:4 A3+C4+E4:4 Bb2+D3+F3:4 E3+G#3+B3:4",
                  "F3+A3+C4:4 G3+B3+D4:4 E3+G3+B3:4 A3+C4+E4:4"}},
                {Instrument::Bass, 0.35f, 0.0f, {"A2:4 G2:4 F2:4 E2:4", "D2:4 A2:4 Bb1:4 E2:4", "F2:4 G2:4 E2:4 A2:4"}}}),
        InForm("night", 54, "ABAB",
               {{Instrument::Pad, 0.4f, 0.0f,
                 {"F3+A3+C4+E4:4 D3+F3+A3+C4:4 Bb2+D3+F3+A3:4 C3+E3+G3+Bb3:4",
                  "Bb2+D3+F3+A3:4 A2+C3+E3+G3:4 G2+Bb2+D3+F3:4 C3+E3+G3+Bb3:4"}},
                {Instrument::Bell, 0.18f, 0.4f, {"C6:4 A5:4 F5:4 G5:4", "D6:4 C6:4 Bb5:4 C6:4"}},
                {Instrument::Piano, 0.3f, -0.3f,
                 {"r:2 C5:2 r:2 A4:2 r:2 F4:2 r:2 E4:2", "r:2 D5:2 r:2 C5:2 r:2 Bb4:2 r:1 G4:1 C5:2"}}}),
        // The music room's eight tracks: short phrases (about two seconds),
        // so that the room's continuous play is heard going round quickly.
        {"bgm01", 120, 4,
         {{Instrument::Piano, 0.5f, 0.2f, "E5:1 D5:1 C5:2"}, {Instrument::Bass, 0.4f, 0.0f, "C3:4"}}},
        {"bgm02", 126, 4,
         {{Instrument::Piano, 0.45f, 0.3f, "G4:0.5 A4:0.5 B4:1 D5:2"}, {Instrument::Bass, 0.4f, 0.0f, "G2:2 D3:2"}}},
        {"bgm03", 110, 4,
         {{Instrument::Pad, 0.35f, 0.0f, "D4+F#4+A4:4"}, {Instrument::Piano, 0.35f, -0.3f, "A4:2 F#4:2"}}},
        {"bgm04", 100, 4,
         {{Instrument::Piano, 0.45f, 0.0f, "A4:1 C5:1 E5:2"}, {Instrument::Pad, 0.3f, 0.0f, "A3+C4+E4:4"}}},
        {"bgm05", 116, 4,
         {{Instrument::Piano, 0.45f, 0.2f, "C5:1 B4:0.5 A4:0.5 G4:2"}, {Instrument::Bass, 0.4f, 0.0f, "C3:2 G2:2"}}},
        {"bgm06", 104, 4,
         {{Instrument::Pad, 0.35f, 0.0f, "B3+D4+F#4:4"}, {Instrument::Bell, 0.18f, 0.4f, "F#5:2 D5:2"}}},
        {"bgm07", 96, 4,
         {{Instrument::Bell, 0.2f, 0.4f, "C6:2 A5:2"}, {Instrument::Pad, 0.35f, 0.0f, "F3+A3+C4+E4:4"}}},
        {"bgm08", 120, 4,
         {{Instrument::Piano, 0.5f, 0.0f, "G4:1 E4:1 C5:2"}, {Instrument::Bass, 0.4f, 0.0f, "C3:2 C2:2"}}},
    };
    return pieces;
}

// Encodes as two channels at the synthesizer's rate, so the samples have to be interleaved stereo
// made at that rate. A failed write is reported here, and callers only need to pass the failure
// on.
bool Write(const std::filesystem::path& path, const std::vector<int16_t>& samples)
{
    const std::vector<uint8_t> ogg = tools::EncodeOgg(samples, synth::kRate, 2, 0.3f);
    // Makes bgm or se when the first file for it arrives, so MakeAll need not prepare the folders.
    std::filesystem::create_directories(path.parent_path());
    const auto result = platform::AtomicWrite(path.string(), ogg.data(), ogg.size());
    if (!result.ok)
        std::fprintf(stderr, "zav-demo-sound: cannot write %s\n", path.string().c_str());
    return result.ok;
}

// Makes the music, then the ambience and effects, then the screens' sounds. It stops at the first
// file that cannot be written and returns 1; files written before that stay in place.
int MakeAll(const std::filesystem::path& out)
{
    for (const Piece& piece : Pieces()) {
        std::vector<Part> parts;
        for (const Voice& voice : piece.voices)
            parts.push_back({voice.instrument, voice.level, voice.pan, voice.notes});
        if (!Write(out / "bgm" / (std::string(piece.name) + ".ogg"),
                   synth::ToSamples(synth::RenderLoop(piece.tempo, piece.beats, parts), 0.8f)))
            return 1;
    }
    // The && chain skips the remaining sounds once one write has failed.
    const bool ok = Write(out / "se" / "waves.ogg", synth::ToSamples(synth::Waves(12.0f), 0.7f)) &&
                    Write(out / "se" / "door.ogg", synth::ToSamples(synth::Door(), 0.9f)) &&
                    Write(out / "se" / "bell.ogg", synth::ToSamples(synth::Bell(), 0.8f));
    if (!ok)
        return 1;
    for (const demosound::SystemSound& sound : demosound::SystemSounds())
        if (!Write(out / "se" / (std::string(sound.name) + ".ogg"), synth::ToSamples(sound.mix, 0.6f)))
            return 1;
    return 0;
}

// Decodes the whole WAV into memory, because both the encoder and the mouth track need all the
// samples. The sound is written first, so a failure at the companion leaves the .ogg without its
// .cog.
int Encode(const std::string& in, const std::string& out)
{
    const std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(in);
    if (!bytes) {
        std::fprintf(stderr, "zav-demo-sound: cannot read %s\n", in.c_str());
        return 1;
    }
    audio::SourceOpening opening = audio::OpenWav(audio::SoundBytes::FromMemory(*bytes));
    if (!opening.source) {
        std::fprintf(stderr, "zav-demo-sound: %s is not a PCM WAV file\n", in.c_str());
        return 1;
    }
    const audio::SourceFormat format = opening.source->Format();
    std::vector<int16_t> samples;
    // Room for 4096 frames, not 4096 samples: a stereo file needs 8192 values.
    std::vector<int16_t> block(4096 * static_cast<size_t>(format.channels));
    // Read counts in frames and ends the loop by returning 0. Only the part it filled is copied,
    // since the last block is usually short: 1000 stereo frames add 2000 values, and the rest of
    // the block still holds older sound.
    while (const size_t frames = opening.source->Read(block.data(), 4096))
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<ptrdiff_t>(frames * format.channels));
    // The file's own rate and channel count are kept here, unlike in Write, so a mono line stays
    // mono.
    const std::vector<uint8_t> ogg = tools::EncodeOgg(samples, format.rate, format.channels, 0.3f);
    if (!platform::AtomicWrite(out, ogg.data(), ogg.size()).ok) {
        std::fprintf(stderr, "zav-demo-sound: cannot write %s\n", out.c_str());
        return 1;
    }
    // The extension is replaced, not added to: voice/line1.ogg gets voice/line1.cog beside it.
    const std::string cog = std::filesystem::path(out).replace_extension(".cog").string();
    // Measured from the same decoded samples the encoder was given, so the steps count from the
    // same first frame as the sound.
    const std::vector<uint8_t> mouth =
        audio::EncodeLipSyncTrack(demosound::MouthTrack(samples, format.rate, format.channels));
    if (!platform::AtomicWrite(cog, mouth.data(), mouth.size()).ok) {
        std::fprintf(stderr, "zav-demo-sound: cannot write %s\n", cog.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the argument count is looked at, since a lone --help would otherwise be taken
    // for the output folder.
    if (const auto answered = AnswerInfoRequest(argc, argv, "zav-demo-sound", kHelp))
        return *answered;
    // The two modes are told apart by the number of arguments. A single argument is always the
    // folder, even if it is the word encode.
    if (argc == 2)
        return MakeAll(argv[1]);
    // Made into a std::string so that == compares the text and not two pointers.
    if (argc == 4 && std::string(argv[1]) == "encode")
        return Encode(argv[2], argv[3]);
    // Exit code 2 means a wrong command line, while 1 from MakeAll or Encode means that a file
    // could not be read or written.
    std::fprintf(stderr, "usage: zav-demo-sound OUT_DIR\n       zav-demo-sound encode IN.wav OUT.ogg\n");
    return 2;
}
