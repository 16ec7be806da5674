// Files the runner writes: screenshots as PNG, captured sound as WAV.
#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace zav::run {

// Writes the frame (blue, green, red, alpha pixels) as an 8-bit RGB PNG.
bool WritePng(const std::string& path, const FrameView& frame, std::string& error);

// Writes interleaved 16-bit stereo samples at the mixer's rate as a WAV file.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, std::string& error);

} // namespace zav::run
