// Checks of the three header packets of a Vorbis stream (identification,
// comment, setup), made before the decoding library is handed the stream.
// The library trusts some of what the setup header says: codeword lengths
// that form no prefix code leave its codebooks unbuilt yet in use after a
// retry, and a codebook of zero dimensions read as vectors divides by zero
// in the residue decoding or never ends a lookup loop. The check reads the
// whole setup header with bounds-checked reads and refuses those, along with
// every index that points past what the header declares.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zav::audio {

// Empty when the packets may go to the decoder; otherwise why not, as one
// English line naming the header and the part at fault.
std::string VorbisHeaderProblem(std::span<const uint8_t> identification, std::span<const uint8_t> comment,
                                std::span<const uint8_t> setup);

} // namespace zav::audio
