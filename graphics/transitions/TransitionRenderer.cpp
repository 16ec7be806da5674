/*
 * Runs a screen transition one tick at a time. Tick recognises a new action and resets the
 * per-transition state, then either advances a stepped type by one stripe pattern through DrawStep
 * or turns the clock into a progress value for DrawFrame. Both draw into the display layer from
 * the other layers, and several effects repaint just what changed, so they rely on the display
 * still holding the previous frame. When the effect is over or skipped, Finish installs the
 * closing picture in the layers, sets the flags for the caller and resets the state.
 */
#include "graphics/transitions/TransitionRenderer.h"

#include "graphics/Blit.h"
#include "graphics/transitions/TransitionBlends.h"
#include "graphics/transitions/TransitionGeometry.h"

#include <algorithm>
#include <numbers>

namespace zav {

namespace {

using namespace transition;

// This and the next two tests compare ranges, so they depend on the numbering of the types staying
// contiguous.
bool Stepped(int32_t type)
{
    return type >= kBlindsLeft && type <= kCombBottom;
}

bool ColourFade(int32_t type)
{
    return type >= kFadeToBlack && type <= kFadeFromWhite;
}

// These types run to 512 because most of them have two phases of 256. Type 31, the dissolve, lies
// between the blur and the wave but uses the 256 scale.
bool HalfScale(int32_t type)
{
    return type == kMaskWipe || type == kMosaic || type == kBlur || (type >= kWave && type <= kSmearHorizontal);
}


// Progress of a timed type on its scale (256, or 512 for the half-scale
// types); the end value or more means the effect is over.
int Progress(const TransitionAction& action, uint64_t now)
{
    const bool fade = ColourFade(action.type);
    int64_t duration = fade ? action.params[0] : action.params[4];
    if (duration <= 0)
        duration = kDefaultDurationMs;
    const uint32_t start = static_cast<uint32_t>(fade ? action.params[1] : action.params[5]);
    // Unsigned 32-bit subtraction survives a wrap of the clock: a start of 0xFFFFFF00 and a now of
    // 0x100 give 512 ms.
    const int64_t elapsed = std::min<int64_t>(static_cast<uint32_t>(static_cast<uint32_t>(now) - start), duration);
    // With a duration of 1000 and 250 ms elapsed this gives 2 * 128 = 256, the turning point; at
    // 500 ms it reaches 512 and the effect ends. The 256 scale gives 64 at the same 250 ms.
    if (HalfScale(action.type))
        return static_cast<int>(2 * ((elapsed * 512) / duration));
    return static_cast<int>((elapsed * 256) / duration);
}

// Copies the listed columns (or rows) of the after image; returns their
// bounding rectangle.
template <typename Positions>
Rect CopyLines(CBuffer& out, const CBuffer& after, bool columns, Positions positions)
{
    const int width = out.Width();
    const int height = out.Height();
    const int limit = columns ? width : height;
    int first = limit;
    int last = -1;
    // `positions` is handed a copy function and calls it once per line. Lines outside the image
    // are dropped here, which the combs rely on: they can ask for a position equal to the size.
    positions([&](int at) {
        if (at < 0 || at >= limit)
            return;
        first = std::min(first, at);
        last = std::max(last, at);
        if (columns) {
            for (int y = 0; y < height; ++y)
                out.Row32(y)[at] = after.Row32(y)[at];
        } else {
            CopyRect(out, 0, at, width, 1, after, 0, at);
        }
    });
    if (last < 0)
        return {};
    return columns ? Rect{first, 0, last + 1, height} : Rect{0, first, width, last + 1};
}

} // namespace

// Type 8 lies inside the range but has no drawing code, so it is left to the caller.
bool TransitionRenderer::Handles(int32_t type)
{
    return (type >= kCut && type <= kBubbles && type != 8) || ColourFade(type) || type == kTextCrossFade;
}

// Clearing m_current sets its type to 0, which Handles rejects, so the next handled action starts
// afresh even if it equals the last one. The wave phase is left alone, and the smear generator is
// seeded again on its first frame.
void TransitionRenderer::Reset()
{
    m_step = 0;
    m_previousRadius = -1;
    m_previousShrink = {};
    m_lastLevel = -1;
    m_current = {};
}

TransitionTick TransitionRenderer::Tick(const TransitionAction& action, TransitionLayers layers,
                                        const TransitionInput& input)
{
    const int32_t type = action.type;
    if (!Handles(type))
        return {};
    // The parameters include the start time, so a second action of the same type with another
    // start also counts as new.
    if (type != m_current.type || action.params != m_current.params) {
        Reset();
        m_current = action;
    }
    if (input.skip || type == kCut)
        return Finish(type, layers, input);

    TransitionTick tick;
    tick.handled = true;
    if (Stepped(type)) {
        const int pitch = action.params[4] > 0 ? action.params[4] : kDefaultPitch;
        // The steps copy just their own stripes of the after image, so the before image has to be
        // on the display first.
        if (m_step == 0) {
            CopyWhole(layers.display, layers.workA);
            tick.dirty = layers.display.Bounds();
        }
        bool done = false;
        tick.dirty = tick.dirty.Union(DrawStep(type, layers, pitch, done));
        ++m_step;
        // The last step ends the transition in the same tick. Finish reports the whole display as
        // dirty, so the rectangle gathered here is not needed. With pitch 12, blinds take 12 ticks
        // and combs over 1280 columns 107.
        if (done)
            return Finish(type, layers, input);
        return tick;
    }

    const int p = Progress(action, input.now);
    if (p >= (HalfScale(type) ? 512 : 256))
        return Finish(type, layers, input);
    tick.dirty = DrawFrame(action, layers, input, p);
    // DrawFrame takes step 0 as the first frame, so the count goes up after drawing.
    ++m_step;
    return tick;
}

Rect TransitionRenderer::DrawStep(int32_t type, TransitionLayers layers, int pitch, bool& done)
{
    CBuffer& out = layers.display;
    const CBuffer& after = layers.workB;
    const int k = m_step;
    const bool columns = type == kBlindsLeft || type == kBlindsRight || type == kCombLeft || type == kCombRight;
    const int size = columns ? out.Width() : out.Height();
    if (type <= kBlindsBottom) {
        // Blinds: every position of one residue per step.
        done = k + 1 >= pitch;
        const bool forward = type == kBlindsLeft || type == kBlindsTop;
        // With pitch 12 the forward blinds take residues 0, 1, 2 and so on, the backward ones 0,
        // 11, 10 down to 1. Both cover the 12 residues once; the outer modulo turns the 12 of step
        // 0 into 0.
        const int residue = forward ? k % pitch : (pitch - k % pitch) % pitch;
        return CopyLines(out, after, columns, [&](auto copy) {
            for (int at = residue; at < size; at += pitch)
                copy(at);
        });
    }
    // Combs: step d copies d + h * pitch for h = 0 .. d + pitch - 1, from
    // the far edge for the right and bottom combs.
    done = int64_t{k + 1} * pitch >= size;
    const bool forward = type == kCombLeft || type == kCombTop;
    return CopyLines(out, after, columns, [&](auto copy) {
        for (int64_t h = 0; h <= int64_t{k} + pitch - 1; ++h) {
            const int64_t offset = k + h * pitch;
            if (offset > size)
                break;
            copy(static_cast<int>(forward ? offset : size - offset));
        }
    });
}

Rect TransitionRenderer::DrawFrame(const TransitionAction& action, TransitionLayers layers,
                                   const TransitionInput& input, int p)
{
    CBuffer& out = layers.display;
    const CBuffer& before = layers.workA;
    const CBuffer& after = layers.workB;
    const bool first = m_step == 0;
    // Progress kept off the ends where a division by it or by 256 - P follows.
    const int inner = std::clamp(p, 1, 255);
    // The two-phase types: strength rising over the before image, then
    // falling over the after image.
    const bool secondPhase = p >= 256;
    const CBuffer& phaseSource = secondPhase ? after : before;
    // Rises from 0 to 1 while P goes from 0 to 256, then falls again: P = 128 and P = 384 both
    // give 0.5. The source image changes at full strength, where the distortion hides the switch
    // best.
    const double strength = (secondPhase ? 512 - p : p) / 256.0;

    switch (action.type) {
    case kCrossFade:
    case kTextCrossFade:
        return CrossFade(out, before, after, p);
    case kMaskWipe:
        if (input.mask)
            return MaskWipe(out, before, after, input.mask, p);
        // Without a mask the 0 to 511 range is halved to fit the 256 scale of the cross-fade.
        return CrossFade(out, before, after, p / 2);
    case kZoomIn:
        // Runs from 1 to 255. At P = 0 an unclamped 255 / 256 would be below 1, and Zoom would
        // then leave the border undrawn.
        return Zoom(out, before, 255.0 / (256 - inner));
    case kZoomOut:
        return Zoom(out, after, 255.0 / inner);
    case kShrink: {
        Rect dirty;
        if (first) {
            CopyWhole(out, after);
            dirty = out.Bounds();
        } else {
            // `old` refers to m_previousShrink, so it is restored from the after image and copied
            // to `dirty` before the new rectangle overwrites it.
            const Rect& old = m_previousShrink;
            CopyArea(out, after, old);
            dirty = old;
        }
        m_previousShrink = Zoom(out, before, (255 - inner) / 255.0);
        return dirty.Union(m_previousShrink);
    }
    case kGrow: {
        Rect dirty;
        if (first) {
            CopyWhole(out, before);
            dirty = out.Bounds();
        }
        // The growing picture covers its own earlier frame, so nothing needs restoring between
        // frames.
        return dirty.Union(Zoom(out, after, inner / 255.0));
    }
    case kSpinIn:
        return SpinZoom(out, before, 255.0 / (256 - inner), p * 360.0 / 255.0);
    case kSpinOut:
        return SpinZoom(out, after, 255.0 / inner, p * 360.0 / 255.0);
    case kIrisClose:
    case kIrisOpen: {
        const bool closing = action.type == kIrisClose;
        // Opening at P = 128 gives radius 368. Closing uses the same circle with the before image
        // inside and the radius shrinking. The radius is remembered so that the next frame draws
        // just the ring between the two.
        const int radius = static_cast<int>((closing ? 255 - p : p) * kIrisStep);
        const Rect dirty = closing ? Circle(out, before, after, radius, first ? -1 : m_previousRadius)
                                   : Circle(out, after, before, radius, first ? -1 : m_previousRadius);
        m_previousRadius = radius;
        return dirty;
    }
    case kFans: {
        const double angle = p * 90.0 / 256.0;
        return SweepQuadrants(out, before, after, {angle, angle, angle, angle});
    }
    case kClock: {
        const double angle = p * 360.0 / 256.0;
        std::array<double, 4> quadrants{};
        // The hand passes the quadrants in turn: P = 160 is 225 degrees, which gives 90, 90, 45
        // and 0.
        for (int q = 0; q < 4; ++q)
            quadrants[q] = std::clamp(angle - 90.0 * q, 0.0, 90.0);
        return SweepQuadrants(out, before, after, quadrants);
    }
    case kShutterVertical:
    case kShutterHorizontal:
        return Shutter(out, before, after, p, action.type == kShutterVertical);
    case kMosaic:
        return Mosaic(out, phaseSource, strength);
    case kBlur:
        return HorizontalBlur(out, phaseSource, strength);
    case kDissolve: {
        const int level = std::min(15, p * 16 / 256);
        // A level lasts 16 units of P, so P = 40 and P = 47 are both level 2. A repeated level
        // leaves the display as it is and reports nothing dirty.
        if (level == m_lastLevel)
            return {};
        m_lastLevel = level;
        return Dissolve(out, before, after, level);
    }
    case kWave: {
        const Rect dirty = Wave(out, phaseSource, strength, m_wavePhase);
        // The phase moves per drawn frame, not by the clock; from 0 it passes 2 pi after 63 frames
        // and starts again.
        m_wavePhase += 0.1;
        if (m_wavePhase > 2 * std::numbers::pi)
            m_wavePhase = 0.0;
        return dirty;
    }
    case kSqueezeVertical:
    case kSqueezeHorizontal:
        return Squeeze(out, phaseSource, strength, action.type == kSqueezeVertical);
    case kSmearVertical:
    case kSmearHorizontal:
        // Seeded from the start time; setting the lowest bit keeps the seed from being zero. Later
        // frames continue the same sequence, so the runs change from frame to frame.
        if (first)
            m_random = SmearRandom(static_cast<uint32_t>(action.params[5]) | 1u);
        return Smear(out, phaseSource, strength, action.type == kSmearVertical, m_random);
    case kBubbles:
        return BubbleFrame(out, before, after, p / 256.0);
    case kFadeToBlack:
        // The four fades offset the scene layer, which stays unchanged until Finish, so the
        // offsets do not add up over the frames. Fading to a colour moves away from 0, fading from
        // it starts at 256 or -256 and returns towards 0.
        return ColourOffset(out, layers.scene, out.Bounds(), -p, -p, -p);
    case kFadeFromBlack:
        return ColourOffset(out, layers.scene, out.Bounds(), p - 256, p - 256, p - 256);
    case kFadeToWhite:
        return ColourOffset(out, layers.scene, out.Bounds(), p, p, p);
    case kFadeFromWhite:
        return ColourOffset(out, layers.scene, out.Bounds(), 256 - p, 256 - p, 256 - p);
    default:
        return {};
    }
}

TransitionTick TransitionRenderer::Finish(int32_t type, TransitionLayers layers, const TransitionInput& input)
{
    TransitionTick tick;
    tick.handled = true;
    tick.finished = true;
    tick.dirty = layers.display.Bounds();
    switch (type) {
    case kZoomIn:
    case kShrink:
    case kSpinIn:
        // The last frame stays: extreme zoom, or the old picture shrunk to
        // nothing. The scene itself is left as it is.
        if (type == kZoomIn)
            Zoom(layers.display, layers.workA, 255.0);
        else if (type == kSpinIn)
            SpinZoom(layers.display, layers.workA, 255.0, 360.0);
        else
            CopyWhole(layers.display, layers.workB);
        // Must follow the drawing above, which still reads the old before image from workA. The
        // held frame then serves as the next before image.
        CopyWhole(layers.workA, layers.display);
        tick.holdFrame = true;
        break;
    case kFadeToBlack:
    case kFadeToWhite:
        // The scene itself becomes the plain colour, so the display and the next before image
        // agree with it.
        layers.scene.Fill(type == kFadeToBlack ? 0u : 0x00FFFFFFu);
        CopyWhole(layers.display, layers.scene);
        CopyWhole(layers.workA, layers.scene);
        tick.blackOut = type == kFadeToBlack ? BlackOut::Black : BlackOut::White;
        break;
    case kFadeFromBlack:
    case kFadeFromWhite:
        CopyWhole(layers.display, layers.scene);
        CopyWhole(layers.workA, layers.scene);
        tick.blackOut = BlackOut::Normal;
        break;
    case kTextCrossFade:
        // The after image is the screen with its windows, page and choices
        // drawn over the scene, which SceneLayer already holds without them.
        CopyWhole(layers.workA, layers.workB);
        CopyWhole(layers.display, layers.workB);
        break;
    default:
        // With the scene held, the after image still goes to the display and to workA, but the
        // scene layer keeps its content.
        if (!input.sceneHeld)
            CopyWhole(layers.scene, layers.workB);
        CopyWhole(layers.workA, layers.workB);
        CopyWhole(layers.display, layers.workB);
        break;
    }
    Reset();
    return tick;
}

} // namespace zav
