// The screen-transition renderer: one frame of the transition or colour
// fade at the head of the scene's action queue per animation tick, drawn
// from the before image (WorkLayerA) and the after image (WorkLayerB) into
// the DisplayLayer, until the effect ends and installs its final picture.
//
// Progress is recomputed from the engine clock on every tick, so a slow
// frame skips frames instead of slowing the effect:
//   scale 256  P = elapsed * 256 / duration, the effect ends at P >= 256;
//   scale 512  (types 7, 29, 30, 32-36) P = 2 * (elapsed * 512 / duration),
//              ending at P >= 512, after half of the stated duration;
//   stepped    (types 9-16) one step per tick whatever the clock.
// Elapsed time is taken modulo 2^32 (the action keeps a 32-bit start), held
// to 0 .. duration and multiplied in 64 bits, so a late tick never
// overshoots and no product overflows. A duration <= 0 counts as 1000 ms and
// a stripe pitch <= 0 as 12, so every transition ends.
//
// The renderer knows pixels only: the caller pops the action, redraws the
// message windows, marks the dirty area and releases the script.
//
// Type 80 is the cross-fade into a screen whose message windows, page and
// choices are already drawn (the after image is the whole presented
// picture): its end installs the after image on the display and as the next
// before image, and leaves SceneLayer as it is.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/transitions/TransitionFilters.h"
#include "platform/Geometry.h"

#include <array>
#include <cstdint>

namespace zav {

// Action types handled here.
namespace transition {
inline constexpr int32_t kCut = 5;
inline constexpr int32_t kCrossFade = 6;
inline constexpr int32_t kMaskWipe = 7;
inline constexpr int32_t kBlindsLeft = 9;
inline constexpr int32_t kBlindsRight = 10;
inline constexpr int32_t kBlindsTop = 11;
inline constexpr int32_t kBlindsBottom = 12;
inline constexpr int32_t kCombLeft = 13;
inline constexpr int32_t kCombRight = 14;
inline constexpr int32_t kCombTop = 15;
inline constexpr int32_t kCombBottom = 16;
inline constexpr int32_t kZoomIn = 17;
inline constexpr int32_t kZoomOut = 18;
inline constexpr int32_t kShrink = 19;
inline constexpr int32_t kGrow = 20;
inline constexpr int32_t kSpinIn = 21;
inline constexpr int32_t kSpinOut = 22;
inline constexpr int32_t kIrisClose = 23;
inline constexpr int32_t kIrisOpen = 24;
inline constexpr int32_t kFans = 25;
inline constexpr int32_t kClock = 26;
inline constexpr int32_t kShutterVertical = 27;
inline constexpr int32_t kShutterHorizontal = 28;
inline constexpr int32_t kMosaic = 29;
inline constexpr int32_t kBlur = 30;
inline constexpr int32_t kDissolve = 31;
inline constexpr int32_t kWave = 32;
inline constexpr int32_t kSqueezeVertical = 33;
inline constexpr int32_t kSqueezeHorizontal = 34;
inline constexpr int32_t kSmearVertical = 35;
inline constexpr int32_t kSmearHorizontal = 36;
inline constexpr int32_t kBubbles = 37;
inline constexpr int32_t kFadeToBlack = 71;
inline constexpr int32_t kFadeFromBlack = 72;
inline constexpr int32_t kFadeToWhite = 73;
inline constexpr int32_t kFadeFromWhite = 74;
inline constexpr int32_t kTextCrossFade = 80;

inline constexpr int32_t kDefaultDurationMs = 1000;
inline constexpr int32_t kDefaultPitch = 12;
// Iris radius per unit of progress: the half-diagonal of the screen / 255.
inline constexpr double kIrisStep = 2.8784313;
} // namespace transition

// The action record as the queue holds it: type and ten parameters. The
// transitions keep duration or pitch in params[4] and the start in
// params[5]; the colour fades the duration in params[0], the start in
// params[1].
struct TransitionAction {
    int32_t type = 0;
    std::array<int32_t, 10> params{};
};

struct TransitionLayers {
    CBuffer& scene;
    CBuffer& display;
    CBuffer& workA; // before image
    CBuffer& workB; // after image
};

struct TransitionInput {
    uint64_t now = 0;
    // Skip modes and the effects-skipped setting: the effect ends at once.
    bool skip = false;
    // The engine core holds the scene: the end leaves SceneLayer alone.
    bool sceneHeld = false;
    // The wipe mask (one level per pixel of the display); null: cross-fade.
    const uint8_t* mask = nullptr;
};

// Black-out flag values a colour fade leaves.
enum class BlackOut { Unchanged, Normal, Black, White };

struct TransitionTick {
    bool handled = false;  // the action is one of this renderer's
    bool finished = false; // its end has been installed
    // Types 17, 19 and 21 end on their last frame: the core holds it.
    bool holdFrame = false;
    BlackOut blackOut = BlackOut::Unchanged;
    Rect dirty;
};

class TransitionRenderer {
public:
    static bool Handles(int32_t type);

    // One tick of `action`; draws into layers.display (and at the end the
    // other layers as the type's end says).
    TransitionTick Tick(const TransitionAction& action, TransitionLayers layers, const TransitionInput& input);

    // The wave's phase, kept across transitions.
    double WavePhase() const { return m_wavePhase; }

private:
    Rect DrawFrame(const TransitionAction& action, TransitionLayers layers, const TransitionInput& input, int p);
    Rect DrawStep(int32_t type, TransitionLayers layers, int pitch, bool& done);
    TransitionTick Finish(int32_t type, TransitionLayers layers, const TransitionInput& input);
    void Reset();

    // The action being drawn; another one starts afresh.
    TransitionAction m_current;
    // Counts ticks of the running transition (the step of stepped types).
    int m_step = 0;
    int m_previousRadius = -1;
    Rect m_previousShrink;
    // The dissolve level last drawn; -1 before the first frame.
    int m_lastLevel = -1;
    double m_wavePhase = 0.0;
    SmearRandom m_random;
};

} // namespace zav
