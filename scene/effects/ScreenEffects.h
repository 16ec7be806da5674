// The scene's effect controller: the transitions and colour fades of `ud`,
// `bout`, `bin`, `wout` and `win` (drawn by graphics/transitions), the timed
// sprite effects of `ef` and `efex`, and the continuous effects `raster`,
// `fall` and `filter`. The commands prepare the images and queue one action
// at the head of the ActionQueue; every animation tick, Tick renders one
// step of the head action until it is complete, then releases the script.
//
// The after image of a transition is the new scene: the command composes
// the scene first and then copies it to WorkLayerB, while WorkLayerA keeps
// the screen as it was presented.
#pragma once

#include "graphics/transitions/TransitionRenderer.h"
#include "scene/windows/MessageWindow.h"
#include "scene/sprites/SceneCut.h"
#include "scene/sprites/SpriteCommands.h"
#include "scene/windows/TextSettings.h"
#include "scene/effects/ContinuousEffects.h"
#include "scene/effects/SpriteEffects.h"

#include <string_view>
#include <vector>

namespace zav::scene {

struct EffectPorts {
    CutContext& cut;
    // The loader and messages of the sprite commands, for masks, overlay
    // pictures and the sprites some effects show first.
    SpriteContext& sprites;
    const WindowTable& windows;
    const TextSettings& settings;
    ISceneLoop& loop;
};

// The black-out flag the colour fades leave: 0 normal, 1 black, 2 white.
inline constexpr int32_t kBlackOutNone = 0;
inline constexpr int32_t kBlackOutBlack = 1;
inline constexpr int32_t kBlackOutWhite = 2;

class ScreenEffects {
public:
    explicit ScreenEffects(EffectPorts ports);

    // Decodes the particle pictures once at start-up; a failure shows
    // "m_pcPix の作成に失敗しました。" and the particles stay undrawn.
    void PrepareParticles();

    // ud with a kind other than 0: the before and after images and the
    // transition action. Kind 2 loads `maskName` + ".msk" first.
    void StartTransition(int32_t kind, std::string_view maskName, int32_t durationOrPitch);
    // bout, bin, wout, win (types 71-74).
    void StartFade(int32_t type, int32_t duration);
    // The screen as it is presented now becomes the picture the next text
    // cross-fade starts from.
    void KeepScreenForTextCrossFade();
    // The text cross-fade (type 80) from the kept picture into the screen as
    // it is drawn now, windows, page and choices included, over `duration`
    // ms: the kept picture stays on show until the first frame, the queued
    // actions make way for the fade and the script is held (PND_BUSY). At
    // its end `carriedWait` is the wait state again and the text typing that
    // was at the head of the queue is put back, so a prompt answers a click,
    // a line cut short types on and a choice can be taken.
    void StartTextCrossFade(WaitState carriedWait, int32_t duration);
    // A sprite effect action (types 39-67) at the head, the script held.
    void StartSpriteEffect(const Action& action, bool hideWindows);
    // An ef kind outside the table: the script is held and released at the
    // next tick.
    void HoldWithoutAction();
    // efex 11-13; false when seven moves already wait.
    bool QueueMove(const QueuedMove& move);
    // raster 0: asks the wave to stop and waits in place until it has (at
    // most 150 animation ticks), or resets it at once while skipping or
    // without a background.
    void StopRaster();

    ContinuousEffects& Continuous() { return m_continuous; }
    const ContinuousEffects& Continuous() const { return m_continuous; }
    const std::vector<QueuedMove>& Moves() const { return m_moves; }
    // Types 17, 19 and 21 end on a held frame, kept until the next effect.
    bool HeldFrame() const { return m_heldFrame; }
    int32_t BlackOut() const { return m_blackOut; }
    // The renderer's wave phase (kept across transitions).
    const zav::TransitionRenderer& Renderer() const { return m_renderer; }

    // The effect step of the animation tick; true when it drew.
    bool Tick();

private:
    bool Skipping() const;
    uint64_t Now() { return m_ports.cut.engine.NowMs(); }
    void Queue(const Action& action, bool hideWindows);
    bool TransitionTick();
    void EndTextCrossFade(WaitState carriedWait);
    bool SpriteEffectTick();
    bool ContinuousTick();
    void DrawSpriteFrame(const SpriteEffectFrame& frame);
    void ShowFrame(const CBuffer& frame);
    // The mask's levels when it covers the screen, else null.
    static const uint8_t* UsableMask(const Picture& mask);

    EffectPorts m_ports;
    zav::TransitionRenderer m_renderer;
    ContinuousEffects m_continuous;
    Picture m_mask;
    std::vector<QueuedMove> m_moves;
    // Ticks of the running sprite effect.
    int m_spriteStep = 0;
    bool m_releasePending = false;
    // The head a text cross-fade made way for: the typing of the page.
    Action m_afterTextCrossFade;
    bool m_heldFrame = false;
    int32_t m_blackOut = kBlackOutNone;
    // The continuous effects drew last tick: once they stop, the plain
    // scene is shown again.
    bool m_continuousShown = false;
    CBuffer m_frame;
};

// Copies `frame` to `display` except under the shown message windows,
// which stay as they are drawn.
void PresentOutsideWindows(CBuffer& display, const CBuffer& frame, const WindowTable& windows);

} // namespace zav::scene
