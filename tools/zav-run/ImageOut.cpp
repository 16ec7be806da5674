/*
 * Saves a frame as a PNG file and 16-bit samples as a WAV file, building all the bytes in memory
 * first. Both end in WriteBytes, which passes them to AtomicWrite and, on failure, returns false
 * with the reason in error. The Put helpers write the low byte first, as RIFF requires, whatever
 * the host's byte order.
 */
#include "ImageOut.h"

#include "graphics/PngFile.h"
#include "platform/Files.h"

namespace zav::run {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    const auto result = platform::AtomicWrite(path, bytes.data(), bytes.size());
    if (!result.ok)
        error = result.error;
    return result.ok;
}

} // namespace

bool WritePng(const std::string& path, const FrameView& frame, std::string& error)
{
    const auto bytes = EncodePng(frame, PngChannels::Rgb, error);
    return bytes && WriteBytes(path, *bytes, error);
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, std::string& error)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size omits its own 8-byte start, so 44 - 8 = 36: four samples make 8 data bytes and
    // a size of 44.
    PutU32(bytes, 36 + dataBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(bytes, 16);
    PutU16(bytes, 1); // PCM
    PutU16(bytes, 2);
    PutU32(bytes, platform::kAudioRate);
    // Two channels of 2 bytes make 4 bytes per sample frame, so samples must be interleaved left,
    // right.
    PutU32(bytes, platform::kAudioRate * 4);
    PutU16(bytes, 4);
    PutU16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutU32(bytes, dataBytes);
    for (const int16_t s : samples)
        PutU16(bytes, static_cast<uint16_t>(s));
    return WriteBytes(path, bytes, error);
}

} // namespace zav::run
