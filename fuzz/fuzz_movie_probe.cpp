// Movie containers from arbitrary bytes: probing, the open's checks and a
// few pictures and sounds decoded and converted, then the rewind, all stay
// in bounds and end; a movie that opens has a frame size.
#include "audio/MovieDecoder.h"

#include <cstdlib>

namespace {

class CountingSink final : public zav::audio::IMovieAudioSink {
public:
    void WriteFrames(const int16_t* frames, size_t frameCount) override
    {
        for (size_t i = 0; i < frameCount * 2; ++i)
            sum += frames[i];
    }
    int64_t sum = 0;
};

// Pictures decoded at most per pass over the movie.
constexpr int kPictures = 6;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::audio;
    MovieDecoder decoder;
    if (decoder.OpenBytes({data, size}) != MovieOpenError::None)
        return 0;
    if (decoder.Width() <= 0 || decoder.Height() <= 0 || decoder.FrameDuration() < 0)
        std::abort();
    CountingSink sink;
    zav::CBuffer picture;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kPictures && decoder.NextFrame(&sink); ++i) {
            if (decoder.ConvertFrame(picture) &&
                (picture.Width() != decoder.Width() || picture.Height() != decoder.Height()))
                std::abort();
        }
        if (!decoder.Rewind())
            break;
    }
    return 0;
}
