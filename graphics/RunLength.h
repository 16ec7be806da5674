// The two run-length codecs of the engine's alpha pictures.
//
// Byte runs (kinds 32, 1, 2, 3) produce colour bytes blue, green, red, blue,
// ... and write an alpha byte after every third; the position inside the
// pixel carries across tokens, and the token that completes a pixel decides
// its alpha:
//   0, n              n colour bytes 0        alpha 0
//   255, n, n bytes   the n literal bytes     alpha 255
//   a, v (1..254)     one colour byte v       alpha a
// Index runs (kind 248) count pixels, coloured through a 256-entry table:
//   0, n              n pixels of entry 0     alpha 0
//   255, n, n indices n pixels                alpha 255
//   a, i (1..254)     one pixel of entry i    alpha a
// A count of 0 produces nothing. Decoding stops as soon as the image is
// complete; a token that runs past the end is cut there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zav {

// Decodes into `pixels` (4 bytes per pixel, blue, green, red, alpha; its size
// a multiple of 4). False when the stream ends before the image is complete;
// the pixels decoded up to there are written, the rest untouched.
bool DecodeByteRuns(std::span<const uint8_t> stream, std::span<uint8_t> pixels);

// As DecodeByteRuns, with colours from `colourTable` (256 entries of blue,
// green, red, reserved; 1024 bytes).
bool DecodeIndexRuns(std::span<const uint8_t> stream, std::span<const uint8_t> colourTable,
                     std::span<uint8_t> pixels);

// A byte-run stream that decodes to `pixels` (0xAARRGGBB). The format can
// only give a fully transparent pixel a red byte of 0, so pixels with alpha 0
// are stored as transparent black; every other pixel round-trips exactly.
std::vector<uint8_t> EncodeByteRuns(std::span<const uint32_t> pixels);

// An index-run stream for pixels given as table indices and alphas (same
// length). Pixels with alpha 0 decode with the colour of entry 0.
std::vector<uint8_t> EncodeIndexRuns(std::span<const uint8_t> indices, std::span<const uint8_t> alphas);

} // namespace zav
