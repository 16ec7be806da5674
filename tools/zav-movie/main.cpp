// zav-movie: makes a movie file from pictures at build time, for a game's
// opening or its clips. Each picture stays for a while and cross-fades
// into the next; the container and codecs follow the output's extension.
#include "engine/ProgramInfo.h"
#include "graphics/PngFile.h"
#include "platform/Files.h"
#include "tools/common/MovieEncoder.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Turns PNG pictures into a video by decoding them all first and then giving the encoder a
// callback that can compute a frame from its index alone. main sorts the arguments into options
// and operands, picks container and codecs from the output's extension, checks that the pictures
// share one size and works out the frame counts. Failures found here go through Fail, which prints
// to stderr and supplies exit code 1.
constexpr std::string_view kHelp =
    "usage: zav-movie [--seconds S] [--fps N] [--tone HZ] OUT PICTURE.png...\n"
    "\n"
    "Writes a movie of the pictures (all of one size), each shown for S\n"
    "seconds (default 1.5) and cross-fading into the next over its last half\n"
    "second, at N pictures a second (default 30). OUT's extension chooses the\n"
    "file: .wmv (ASF, WMV2 video, WMA2 sound), .avi (MPEG-4, PCM sound) or\n"
    ".mp4 (H.264, AAC sound). The movie is silent unless --tone gives a soft\n"
    "tone of that pitch. Every run writes the same pictures.\n"
    "\n"
    "Options:\n"
    "  -h, --help   this text\n"
    "  --version    the engine's version\n"
    "\n"
    "Example:\n"
    "  zav-movie --seconds 2 game/movie/op.wmv art/bg_title.png art/bg_beach.png\n";

constexpr double kFadeSeconds = 0.5;

int Fail(const std::string& text)
{
    std::fprintf(stderr, "zav-movie: %s\n", text.c_str());
    return 1;
}

// The whole text has to be one number above zero: `2s` fails because parsing stops before the end,
// and 0, negative numbers and NaN fail the last test.
bool ParseNumber(std::string_view text, double& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zav;
    if (const auto answered = AnswerInfoRequest(argc, argv, "zav-movie", kHelp))
        return *answered;
    double seconds = 1.5;
    double fps = 30;
    double tone = 0;
    std::vector<std::string> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Points at the variable the option sets, so the three options share one parsing path;
        // null marks an operand. A repeated option keeps its last value.
        double* option = arg == "--seconds" ? &seconds : arg == "--fps" ? &fps : arg == "--tone" ? &tone : nullptr;
        if (option) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], *option))
                return Fail(std::string(arg) + " needs a number above 0");
            ++i;
        } else {
            operands.emplace_back(arg);
        }
    }
    if (operands.size() < 2)
        return Fail("give the output file and at least one picture (--help)");

    tools::MovieClip clip;
    // The comparison is exact, so `.WMV` in capitals is refused.
    const std::string extension = std::filesystem::path(operands[0]).extension().string();
    if (extension == ".wmv")
        clip = {"asf", AV_CODEC_ID_WMV2, AV_CODEC_ID_WMAV2};
    else if (extension == ".avi")
        clip = {"avi", AV_CODEC_ID_MPEG4, AV_CODEC_ID_PCM_S16LE};
    else if (extension == ".mp4")
        clip = {"mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC};
    else
        return Fail("the output must end in .wmv, .avi or .mp4");
    // Has to follow the assignments above, which replace the whole clip, sound codec included.
    if (tone <= 0)
        clip.audio = AV_CODEC_ID_NONE;
    clip.tone = tone;

    std::vector<CBuffer> pictures;
    for (size_t i = 1; i < operands.size(); ++i) {
        const auto bytes = platform::ReadFile(operands[i]);
        if (!bytes)
            return Fail("cannot read " + operands[i]);
        std::string error;
        auto picture = DecodePng(*bytes, error);
        if (!picture)
            return Fail(operands[i] + ": " + error);
        // The blend in draw reads two pictures at the same row and column, so a smaller one would
        // be read past its end.
        if (!pictures.empty() &&
            (picture->Width() != pictures[0].Width() || picture->Height() != pictures[0].Height()))
            return Fail(operands[i] + " is not the size of the first picture");
        pictures.push_back(std::move(*picture));
    }
    // Clearing the lowest bit makes both sizes even, as 4:2:0 video needs: a width of 1281 becomes
    // 1280 and the last column is dropped.
    clip.width = pictures[0].Width() & ~1;
    clip.height = pictures[0].Height() & ~1;
    clip.fps = static_cast<int>(fps);
    // At least one frame, because draw divides by this count. The defaults give 1.5 * 30 = 45
    // frames a picture, the last 15 of them fading.
    const int perPicture = std::max(1, static_cast<int>(seconds * fps));
    const int fadeFrames = std::min(perPicture, static_cast<int>(kFadeSeconds * fps));
    clip.frames = perPicture * static_cast<int>(pictures.size());

    const auto draw = [&](int index, uint8_t* pixels, int stride) {
        const size_t current = static_cast<size_t>(index / perPicture);
        const int into = index % perPicture;
        const bool fading = current + 1 < pictures.size() && into >= perPicture - fadeFrames;
        // Weight of the next picture out of 256. With 45 frames and a fade of 15, frame 30 gets 1
        // * 256 / 16 = 16 and frame 44 gets 240; the next frame is then the new picture alone. The
        // last picture has no successor and stays at 0.
        const int level = fading ? (into - (perPicture - fadeFrames) + 1) * 256 / (fadeFrames + 1) : 0;
        const CBuffer& from = pictures[current];
        const CBuffer& to = pictures[fading ? current + 1 : current];
        for (int y = 0; y < clip.height; ++y) {
            const uint8_t* a = from.Row(y);
            const uint8_t* b = to.Row(y);
            uint8_t* out = pixels + static_cast<ptrdiff_t>(y) * stride;
            // Level 0 gives back the source byte exactly, and two bytes of 255 sum to 65280, which
            // shifts down to 255, so the result fits a byte.
            for (int x = 0; x < clip.width * 4; ++x)
                out[x] = static_cast<uint8_t>((a[x] * (256 - level) + b[x] * level) >> 8);
        }
    };
    std::filesystem::create_directories(std::filesystem::path(operands[0]).parent_path());
    if (!tools::EncodeMovie(operands[0], clip, draw))
        return Fail("FFmpeg could not write " + operands[0]);
    return 0;
}
