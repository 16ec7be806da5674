// The three continuous screen effects, which run across any number of
// script lines until stopped and are saved with a game:
//   raster  the rows of the scene swaying sideways (states 0 off,
//           1 starting, 2 running, 3 stopping; three variants);
//   fall    64 falling particles (petals, rain, snow; 0 off, 1 running,
//           2 fading out);
//   filter  a picture of at least the screen's size scrolling over the
//           scene (0 off, 1 fading in and running, 2 fading out).
// Each animation tick advances every running effect and, when one is on,
// draws the scene with them into a frame the caller shows.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <string>

namespace zav::scene {

inline constexpr int kParticleCount = 64;

struct Particle {
    int x = 0;
    int y = 0;
    int startX = 0;
    int startY = 0;
    int speed = 3;
    int phase = 0; // sway, 0 .. 64
    int frame = 0; // 0 .. 15
    bool large = false;
};

// raster(1) ... raster(3) run the wave's variants 0 ... 2.
inline constexpr int32_t kLastRasterVariant = 2;

struct ContinuousEffectState {
    int32_t rasterState = 0;
    int32_t rasterVariant = 0; // 0 ... kLastRasterVariant
    int32_t rasterAmplitude = 0;
    int32_t rasterPhase = 0;

    int32_t fallState = 0;
    int32_t fallKind = 0; // 0 petals, 1 rain, 2 snow
    int32_t fallAlpha = 0;
    std::array<Particle, kParticleCount> particles{};

    int32_t filterState = 0;
    int32_t filterAlpha = 0;
    std::string filterName; // CP932
    Point filterOffset{};
    Point filterVelocity{};

    bool AnyOn() const { return rasterState != 0 || fallState != 0 || filterState != 0; }
};

class ContinuousEffects {
public:
    // Decodes the six built-in particle pictures; false (and the effect
    // draws no particles) when one cannot be decoded.
    bool PrepareParticles();

    ContinuousEffectState& State() { return m_state; }
    const ContinuousEffectState& State() const { return m_state; }

    // raster(mode): 1, 2, 3 start variant 0, 1, 2; 0 asks the wave to stop.
    void Raster(int mode);
    // The wave put straight back to rest (a skipped stop).
    void ResetRaster();
    // fall(kind): 1, 2, 3 start petals, rain, snow; 0 fades them out.
    void Fall(int kind);
    // The particles gone at once, without fading.
    void EndFall();
    // filter: a non-zero mode sets the velocity; mode 1 starts `picture`
    // scrolling by it per tick (the caller loads the picture; an empty one
    // runs undrawn), mode 0 fades the picture out.
    void SetFilterVelocity(Point velocity) { m_state.filterVelocity = velocity; }
    void StartFilter(std::string name, CBuffer picture);
    void StopFilter();
    // The overlay gone at once, its picture released.
    void EndFilter();

    // One animation tick of every running effect.
    void Advance();
    // The scene with the effects over it, into `out`; false when no effect
    // is on (nothing drawn).
    bool Draw(CBuffer& out, const CBuffer& scene) const;

private:
    void AdvanceRaster();
    void AdvanceFall();
    void AdvanceFilter();
    void DrawParticles(CBuffer& out) const;
    void DrawFilter(CBuffer& out) const;

    ContinuousEffectState m_state;
    CBuffer m_filterPicture;
    // Per kind: the normal and the large particle strips.
    std::array<CBuffer, 6> m_particlePictures;
};

// Shrinks an opacity by a quarter; below 16 it is 0.
int32_t FadeOutStep(int32_t alpha);

} // namespace zav::scene
