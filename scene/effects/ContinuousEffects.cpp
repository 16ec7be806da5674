/*
 * Runs the raster wave, the falling particles and the scrolling filter as three independent state
 * machines kept in one state struct. The start and stop calls only set states and starting values;
 * Advance moves amplitudes, opacities and positions on by one tick, and Draw renders the result
 * without changing it. Draw lays down the swayed scene or a plain copy of it first and then blends
 * the particles and the filter over it. PrepareParticles has to run before a fall can be seen,
 * because empty strips are skipped.
 */
#include "scene/effects/ContinuousEffects.h"

#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"
#include "graphics/transitions/TransitionGeometry.h"
#include "graphics/transitions/TransitionTables.h"
#include "graphics/ParticlePictures.h"

#include <algorithm>
#include <cmath>

namespace zav::scene {

namespace {

constexpr int kRasterMaxAmplitude = 64;
constexpr int kParticleSpeed = 3;

// Where a coordinate of a tiled picture of `size` starts left of 0.
int TileStart(int offset, int size)
{
    // The remainder takes the sign of the offset, so only a positive one is moved back a tile:
    // with size 800, offset 100 gives -700 and offset -100 stays -100. The size must not be 0.
    const int m = offset % size;
    return m > 0 ? m - size : m;
}

} // namespace

int32_t FadeOutStep(int32_t alpha)
{
    // From 255 this runs 192, 144, 108, 81 and so on down to 16, then 0 on the eleventh step.
    // Without the cut-off, integer division would stick at 3 and the fade would never end.
    alpha -= alpha / 4;
    return alpha < 16 ? 0 : alpha;
}

bool ContinuousEffects::PrepareParticles()
{
    bool ok = true;
    // A picture that fails leaves its slot as it was, and the loop goes on so that the other
    // strips still load.
    for (size_t i = 0; i < m_particlePictures.size(); ++i) {
        CBuffer picture;
        if (DecodeAlphaImage(ParticlePictureFile(kParticlePictureNames[i]), picture))
            m_particlePictures[i] = std::move(picture);
        else
            ok = false;
    }
    return ok;
}

void ContinuousEffects::Raster(int mode)
{
    if (mode >= 1 && mode <= kLastRasterVariant + 1) {
        m_state.rasterState = 1;
        m_state.rasterVariant = mode - 1;
    } else if (mode == 0 && m_state.rasterState != 0) {
        // Only asks for the stop: AdvanceRaster shrinks the wave and switches it off.
        m_state.rasterState = 3;
    }
}

void ContinuousEffects::ResetRaster()
{
    m_state.rasterState = 0;
    m_state.rasterAmplitude = 0;
    m_state.rasterPhase = 0;
}

void ContinuousEffects::Fall(int kind)
{
    if (kind == 0) {
        if (m_state.fallState == 1)
            m_state.fallState = 2;
        return;
    }
    if (kind < 1 || kind > 3)
        return;
    m_state.fallKind = kind - 1;
    m_state.fallState = 1;
    m_state.fallAlpha = 255;
    // Eight columns 210 pixels apart, each row 80 pixels further down and 40
    // to the right, starting above the screen so the particles fall in;
    // normal and large particles alternate.
    for (int i = 0; i < kParticleCount; ++i) {
        Particle& p = m_state.particles[static_cast<size_t>(i)];
        const int column = i % 8;
        const int row = i / 8;
        // Particle 9, for example, is column 1 of row 1: it starts at x -153, y -630, with phase
        // 7, frame 9 and the large strip.
        p.startX = -403 + 210 * column + 40 * row;
        p.startY = -720 + 80 * row + 10 * column;
        p.x = p.startX;
        p.y = p.startY;
        p.speed = kParticleSpeed;
        p.phase = (i * 8) % 65;
        p.frame = i % 16;
        p.large = (i % 2) == 1;
    }
}

void ContinuousEffects::EndFall()
{
    m_state.fallState = 0;
    m_state.fallAlpha = 0;
}

void ContinuousEffects::StartFilter(std::string name, CBuffer picture)
{
    m_state.filterName = std::move(name);
    m_filterPicture = std::move(picture);
    m_state.filterState = 1;
    m_state.filterAlpha = 1;
    // Read from the member, as `picture` has been moved from. The size lies just past the range
    // AdvanceFilter keeps, so its first wrap carries the offset round to the other end.
    m_state.filterOffset = {m_filterPicture.Width(), m_filterPicture.Height()};
}

void ContinuousEffects::StopFilter()
{
    // The picture is kept until the fade in AdvanceFilter reaches 0, which releases it.
    if (m_state.filterState == 1)
        m_state.filterState = 2;
}

void ContinuousEffects::EndFilter()
{
    m_state.filterState = 0;
    m_state.filterAlpha = 0;
    m_filterPicture.Release();
}

void ContinuousEffects::Advance()
{
    AdvanceRaster();
    AdvanceFall();
    AdvanceFilter();
}

void ContinuousEffects::AdvanceRaster()
{
    ContinuousEffectState& s = m_state;
    switch (s.rasterState) {
    case 1:
        // The starting state lasts one tick, so a restarted wave grows again from 0; state 2 then
        // adds 2 a tick and reaches 64 after 32 ticks.
        s.rasterAmplitude = 0;
        s.rasterState = 2;
        break;
    case 2:
        s.rasterAmplitude = std::min(kRasterMaxAmplitude, s.rasterAmplitude + 2);
        break;
    case 3:
        // Shrinking by 4 from an amplitude of 2 modulo 4 would pass 0 and
        // stick below it: the wave ends as soon as it reaches 0 or less.
        s.rasterAmplitude -= 4;
        if (s.rasterAmplitude <= 0) {
            ResetRaster();
            return;
        }
        break;
    default:
        return;
    }
    // Variant 1 runs the wave the other way, variant 2 twice as fast.
    const int step = s.rasterVariant == 1 ? 63 : s.rasterVariant == 2 ? 2 : 1;
    // Adding 63 modulo 64 steps back by one without going negative: phase 10 becomes 9 and phase 0
    // becomes 63.
    s.rasterPhase = (s.rasterPhase + step) % 64;
}

void ContinuousEffects::AdvanceFall()
{
    ContinuousEffectState& s = m_state;
    if (s.fallState == 0)
        return;
    if (s.fallState == 2) {
        s.fallAlpha = FadeOutStep(s.fallAlpha);
        if (s.fallAlpha == 0) {
            s.fallState = 0;
            return;
        }
    }
    const auto& sine = zav::SineTable();
    const bool rain = s.fallKind == 1;
    for (Particle& p : s.particles) {
        const int width = p.large ? kParticleLargeSize : kParticleSmallSize;
        if (rain) {
            if (p.y > 0)
                p.x -= 24;
            p.y += 64 * p.speed + 64;
        } else {
            if (p.y > 0)
                p.x += static_cast<int>(std::lround(sine[static_cast<size_t>(p.phase)] / 32.0)) - 1;
            p.phase = p.phase >= 64 ? 0 : p.phase + 1;
            p.y += p.speed + 2;
        }
        p.frame = (p.frame + 1) % kParticleCells;
        // A particle leaving on the right comes back just outside the left edge: x equal to the
        // screen width becomes minus the particle's width.
        if (p.x >= kScreenWidth)
            p.x = p.x - width - kScreenWidth;
        // With speed 3 the limit is 976 for rain, which drops 256 a tick, and 725 otherwise, at 5
        // a tick. From y -720 a particle returns to its start after 7 ticks of rain or 289 of the
        // other kinds.
        if (p.y >= (rain ? 64 * p.speed + 784 : p.speed + 722)) {
            p.x = p.startX;
            p.y = p.startY;
        }
    }
}

void ContinuousEffects::AdvanceFilter()
{
    ContinuousEffectState& s = m_state;
    if (s.filterState == 0)
        return;
    if (s.filterState == 1) {
        // Each tick closes a quarter of the gap to 255: 1, 64, 111, 147 and on to 252, where a
        // quarter of the remaining 3 rounds to 0.
        s.filterAlpha = std::clamp(s.filterAlpha + (255 - s.filterAlpha) / 4, 0, 255);
    } else {
        s.filterAlpha = FadeOutStep(s.filterAlpha);
        if (s.filterAlpha == 0) {
            s.filterState = 0;
            m_filterPicture.Release();
            return;
        }
    }
    const int width = m_filterPicture.Width();
    const int height = m_filterPicture.Height();
    if (width < kScreenWidth || height < kScreenHeight)
        return;
    // The offset stays within -screen .. picture size: wrapped with a
    // modulo, so a velocity of any size never leaves the picture.
    const auto wrap = [](int64_t value, int screen, int size) {
        const int64_t period = int64_t{screen} + size;
        // With a screen of 100 and a size of 150 the period is 250: a value of 155 becomes -95,
        // and -103 becomes 147 once its negative remainder is raised by a period.
        int64_t v = (value + screen) % period;
        if (v < 0)
            v += period;
        return static_cast<int>(v - screen);
    };
    s.filterOffset.x = wrap(int64_t{s.filterOffset.x} + s.filterVelocity.x, kScreenWidth, width);
    s.filterOffset.y = wrap(int64_t{s.filterOffset.y} + s.filterVelocity.y, kScreenHeight, height);
}

bool ContinuousEffects::Draw(CBuffer& out, const CBuffer& scene) const
{
    if (!m_state.AnyOn())
        return false;
    if (m_state.rasterState != 0)
        zav::RasterScroll(out, scene, m_state.rasterAmplitude, m_state.rasterPhase);
    else
        CopyWhole(out, scene);
    if (m_state.fallState != 0)
        DrawParticles(out);
    if (m_state.filterState != 0)
        DrawFilter(out);
    return true;
}

void ContinuousEffects::DrawParticles(CBuffer& out) const
{
    // The clamp keeps the strip index below within 0 to 5.
    const size_t kind = static_cast<size_t>(std::clamp(m_state.fallKind, 0, 2));
    for (const Particle& p : m_state.particles) {
        const CBuffer& strip = m_particlePictures[kind * 2 + (p.large ? 1 : 0)];
        if (strip.IsEmpty() || p.y >= kScreenHeight)
            continue;
        const int size = strip.Width();
        // A strip stacks square cells downwards, so its width is also the cell height: frame 3 of
        // a strip 40 wide is read from y 120.
        AlphaBlendOpacity(out, p.x, p.y, size, size, strip, 0, (p.frame % kParticleCells) * size, m_state.fallAlpha);
    }
}

void ContinuousEffects::DrawFilter(CBuffer& out) const
{
    const int width = m_filterPicture.Width();
    const int height = m_filterPicture.Height();
    // This also keeps out an empty picture, whose size of 0 would divide by zero in TileStart and
    // leave the loops below without a step.
    if (width < kScreenWidth || height < kScreenHeight)
        return;
    for (int y = TileStart(m_state.filterOffset.y, height); y < kScreenHeight; y += height)
        for (int x = TileStart(m_state.filterOffset.x, width); x < kScreenWidth; x += width)
            BlendConstant(out, x, y, width, height, m_filterPicture, 0, 0, m_state.filterAlpha);
}

} // namespace zav::scene
