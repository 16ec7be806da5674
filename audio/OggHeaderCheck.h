// The check an Ogg Vorbis file passes before the decoding library opens it:
// the three header packets of every Vorbis stream in the file (the first and
// each chained one, wherever a page beginning a stream lies), assembled from
// pages whose checksums hold, go through VorbisHeaderProblem. The library
// reads the headers of chained streams while it opens the file, so all of
// them are checked, not only the first.
#pragma once

#include "audio/SoundBytes.h"

#include <string>

namespace zav::audio {

// Empty when the file may be opened by the decoder; otherwise why not, as
// one English line.
std::string OggHeaderProblem(const SoundBytes& bytes);

} // namespace zav::audio
