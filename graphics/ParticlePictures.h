// The six particle pictures of the falling-particle effect, drawn by the
// engine itself: petals (HANA), rain (RAIN) and snow (SNOW), each as a normal
// ("01", 16 pixels wide) and a large ("02", 24 pixels wide) picture. Each is
// a kind-32 alpha image file (graphics/PictureDecoder.h: DecodeAlphaImage)
// holding a vertical strip of kParticleCells square cells, one per step of
// the particle's frame counter.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zav {

inline constexpr int kParticleCells = 16;
inline constexpr int kParticleSmallSize = 16;
inline constexpr int kParticleLargeSize = 24;

// "HANA01", "HANA02", "RAIN01", "RAIN02", "SNOW01", "SNOW02".
constexpr std::string_view kParticlePictureNames[] = {"HANA01", "HANA02", "RAIN01",
                                                             "RAIN02", "SNOW01", "SNOW02"};

// The file bytes of the named picture (drawn once, on first use, then kept
// for the run); empty for an unknown name.
std::span<const uint8_t> ParticlePictureFile(std::string_view name);

} // namespace zav
