// A decoded sound: interleaved signed 16-bit frames in the file's own rate
// and channel count. The Ogg Vorbis and WAV readers implement it; a channel
// converts what it reads to its own format (FormatConverter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zav::audio {

struct SourceFormat {
    int rate = 0;     // frames per second
    int channels = 0; // interleaved samples per frame
};

class ISoundSource {
public:
    virtual ~ISoundSource() = default;
    virtual SourceFormat Format() const = 0;
    // Reads up to `frameCount` frames into `dst` (room for frameCount x
    // channels samples). Returns the frames read: fewer only at the end of
    // the data or after a decoding fault, after which it returns 0.
    virtual size_t Read(int16_t* dst, size_t frameCount) = 0;
    // Moves to `frame`; false (and nothing moves) when it lies past the end
    // or the data cannot be repositioned.
    virtual bool Seek(uint64_t frame) = 0;
    // Why the data ended early (UTF-8), empty when it did not: a decoding
    // fault met while reading.
    virtual std::string Fault() const { return {}; }
};

// What opening a source gives: the source, or the message and caption that
// say why there is none.
struct SourceOpening {
    std::unique_ptr<ISoundSource> source;
    std::string caption; // UTF-8
    std::string message; // UTF-8
};

// Captions of the sound messages.
constexpr const char* kSoundErrorCaption = "エラー";
constexpr const char* kSoundWarningCaption = "警告";

} // namespace zav::audio
