/*
 * Plays the timed screen effects and the continuous ones, one tick at a time. A start call
 * prepares the picture layers, puts an action at the head of the engine's queue and holds the
 * script; Tick then passes that action to the transition or the sprite effect code, which draws a
 * frame or, at the end, completes the action. Continuous effects get their turn only when neither
 * of those has handled the tick. Sprite and continuous frames reach the display through
 * PresentOutsideWindows, which leaves shown message windows untouched, and m_frame is a scratch
 * buffer shared by both.
 */
#include "scene/effects/ScreenEffects.h"

#include "graphics/Blit.h"
#include "scene/AnimationWait.h"
#include "scene/sprites/SceneComposer.h"

#include <algorithm>
#include <memory>
#include <cstring>

namespace zav::scene {

namespace {

using namespace zav::transition;

constexpr int kRasterStopTicks = 150;

// The action type of a ud kind other than 0.
int32_t TransitionTypeOf(int32_t kind)
{
    if (kind == 1)
        return kCrossFade;
    if (kind == 2)
        return kMaskWipe;
    // Kind 14 does not exist, so the types close the gap: 13 becomes 12 and 15 becomes 13. Any
    // kind without a type of its own ends as a plain cut.
    if (kind >= 10 && kind <= 13)
        return kind - 1;
    if (kind >= 15 && kind <= 18)
        return kind - 2;
    if (kind >= 19 && kind <= 39)
        return kind - 2;
    return kCut;
}

bool Stepped(int32_t type)
{
    // For these types the command's number is a pitch, not a duration in milliseconds.
    return type >= kBlindsLeft && type <= kCombBottom;
}

int32_t ClockParam(uint64_t now)
{
    return static_cast<int32_t>(static_cast<uint32_t>(now));
}


// Hides some sprites while the scene is composed without them, and shows
// them again afterwards.
class HiddenWhileComposing {
public:
    HiddenWhileComposing(SpriteTable& sprites, const std::vector<SpriteDraw>& draws) : m_sprites(sprites)
    {
        for (const SpriteDraw& draw : draws) {
            if (!sprites.Has(draw.index) || !sprites.At(draw.index).Shown())
                continue;
            m_names.emplace_back(draw.index, std::move(sprites.At(draw.index).name));
            // A moved-from string has no specified content, so it is cleared explicitly; the empty
            // name is what hides the sprite.
            sprites.At(draw.index).name.clear();
        }
    }
    ~HiddenWhileComposing()
    {
        // The destructor puts the names back on every way out of the scope. Until then the sprites
        // must stay in the table and keep their names unchanged.
        for (auto& [index, name] : m_names)
            m_sprites.At(index).name = std::move(name);
    }
    HiddenWhileComposing(const HiddenWhileComposing&) = delete;
    HiddenWhileComposing& operator=(const HiddenWhileComposing&) = delete;

private:
    SpriteTable& m_sprites;
    std::vector<std::pair<int, std::string>> m_names;
};

} // namespace

void PresentOutsideWindows(CBuffer& display, const CBuffer& frame, const WindowTable& windows)
{
    std::vector<Rect> covered;
    for (const MessageWindow& window : windows.All()) {
        const Rect r = window.Bounds().Intersect(kScreenRect);
        if (window.Shown() && !r.IsEmpty())
            covered.push_back(r);
    }
    if (covered.empty()) {
        CopyWhole(display, frame);
        return;
    }
    // Sorting by left edge lets each row be filled in a single pass from left to right.
    std::sort(covered.begin(), covered.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
    for (int y = 0; y < kScreenHeight; ++y) {
        int x = 0;
        for (const Rect& r : covered) {
            if (y < r.top || y >= r.bottom)
                continue;
            if (r.left > x)
                CopyRect(display, x, y, r.left - x, 1, frame, x, y);
            // The maximum handles overlapping windows: with 100 to 300 and 200 to 250 on one row,
            // x stays at 300 after the second, so only 0 to 100 and 300 onwards are copied.
            x = std::max(x, r.right);
        }
        if (x < kScreenWidth)
            CopyRect(display, x, y, kScreenWidth - x, 1, frame, x, y);
    }
}

ScreenEffects::ScreenEffects(EffectPorts ports) : m_ports(ports) {}

void ScreenEffects::PrepareParticles()
{
    if (!m_continuous.PrepareParticles())
        m_ports.sprites.messages.Show("メッセージ", "m_pcPix の作成に失敗しました。");
}

bool ScreenEffects::Skipping() const
{
    return zav::Skipping(m_ports.cut.state) || m_ports.settings.instantEffects;
}

void ScreenEffects::Queue(const Action& action, bool hideWindows)
{
    // A frame held by an earlier transition must not carry over into the new action.
    m_heldFrame = false;
    m_ports.cut.state.actionQueue.SetHead(action);
    HoldForTimedAction(m_ports.cut, hideWindows);
}

void ScreenEffects::StartTransition(int32_t kind, std::string_view maskName, int32_t durationOrPitch)
{
    CutContext& cut = m_ports.cut;
    const int32_t type = TransitionTypeOf(kind);
    // workA takes the picture before the change and workB the newly composed scene; the renderer
    // gets both. The display has to be copied before anything draws on it.
    CopyWhole(cut.layers.workA, cut.layers.display);
    ComposeScene(cut.layers.scene, cut.sprites, cut.sink, cut.buttons);
    CopyWhole(cut.layers.workB, cut.layers.scene);
    Action action;
    action.type = type;
    action.params = {0, 0, kScreenWidth, kScreenHeight};
    if (type != kCut) {
        const int32_t fallback = Stepped(type) ? kDefaultPitch : kDefaultDurationMs;
        // Slots 0 to 3 hold the area, 4 the duration or pitch and 5 the start time. A cut needs
        // neither of the last two.
        action.params[4] = durationOrPitch > 0 ? durationOrPitch : fallback;
        action.params[5] = ClockParam(Now());
    }
    if (type == kMaskWipe) {
        // A mask that is missing or damaged has been reported by the
        // loader; the wipe then uses the mask loaded before, and runs as a
        // cross-fade when there never was one.
        Picture mask;
        const std::string name = std::string(maskName) + ".msk";
        if (m_ports.sprites.loader.LoadPicture(mask, name, {PicturePurpose::Mask, false, false, 0}) &&
            UsableMask(mask))
            m_mask = std::move(mask);
    }
    Queue(action, true);
}

void ScreenEffects::StartFade(int32_t type, int32_t duration)
{
    CutContext& cut = m_ports.cut;
    ComposeScene(cut.layers.scene, cut.sprites, cut.sink, cut.buttons);
    for (const MessageWindow& window : m_ports.windows.All()) {
        if (!window.Shown())
            continue;
        const Rect r = window.Bounds();
        // Paints the scene over each shown window, so that the fade works on a picture without
        // windows.
        CopyArea(cut.layers.display, cut.layers.scene, r);
        cut.layers.dirty.MarkDirty(r);
    }
    if (type == kFadeFromWhite) {
        // A fade from white needs a white screen to start from.
        cut.layers.display.Fill(0x00FFFFFFu);
        cut.layers.dirty.MarkDirty(kScreenRect);
    }
    Action action;
    action.type = type;
    // Fades keep their duration and start time in slots 0 and 1, unlike the transitions above.
    action.params[0] = duration > 0 ? duration : kDefaultDurationMs;
    action.params[1] = ClockParam(Now());
    Queue(action, true);
}

void ScreenEffects::KeepScreenForTextCrossFade()
{
    // To be called before the new text is drawn. workA must then stay unchanged until
    // StartTextCrossFade reads it.
    CopyWhole(m_ports.cut.layers.workA, m_ports.cut.layers.display);
}

void ScreenEffects::StartTextCrossFade(WaitState carriedWait, int32_t duration)
{
    CutContext& cut = m_ports.cut;
    // The display already shows the finished page: it is kept as the after image, and the earlier
    // screen is put back for the fade to start from.
    CopyWhole(cut.layers.workB, cut.layers.display);
    CopyWhole(cut.layers.display, cut.layers.workA);
    cut.layers.dirty.MarkDirty(kScreenRect);
    Action action;
    action.type = kTextCrossFade;
    action.params = {0, 0, kScreenWidth, kScreenHeight, duration > 0 ? duration : kDefaultDurationMs,
                     ClockParam(Now()), static_cast<int32_t>(carriedWait)};
    m_heldFrame = false;
    // The action at the head is set aside and the carried wait travels in slot 6; EndTextCrossFade
    // puts both back.
    m_afterTextCrossFade = cut.state.actionQueue.Head();
    cut.state.actionQueue.SetHead(action);
    cut.state.BeginWait(PND_BUSY);
}

void ScreenEffects::StartSpriteEffect(const Action& action, bool hideWindows)
{
    m_spriteStep = 0;
    Action stamped = action;
    Queue(stamped, hideWindows);
}

void ScreenEffects::HoldWithoutAction()
{
    HoldForTimedAction(m_ports.cut, true);
    // The next Tick lets the script go again, unless an action has been queued in the meantime.
    m_releasePending = true;
}

bool ScreenEffects::QueueMove(const QueuedMove& move)
{
    // A full list refuses the move and stays as it is; it is emptied once an action that runs the
    // moves has finished.
    if (m_moves.size() >= kMaxQueuedMoves)
        return false;
    m_moves.push_back(move);
    return true;
}

void ScreenEffects::StopRaster()
{
    m_continuous.Raster(0);
    if (m_continuous.State().rasterState == 0)
        return;
    const SpriteTable& sprites = m_ports.cut.sprites;
    // When effects are being skipped, or sprite 0 is not shown, the wave ends at once instead of
    // making the script wait.
    if (Skipping() || !sprites.Has(0) || !sprites.At(0).Shown()) {
        m_continuous.ResetRaster();
        return;
    }
    // The waves calm down over the next ticks while the script waits.
    const AnimationWaitRule rule{32, kRasterStopTicks, false};
    // The wait runs the animation ticks itself until the wave is at rest: a full amplitude of 64
    // shrinks by 4 a tick and is gone after 16. The lambdas keep `this`, so the controller must
    // outlive the wait.
    m_ports.cut.engine.Activities().Push(std::make_unique<AnimationWait>(
        m_ports.cut.engine, m_ports.cut.state, rule, [this] { return m_continuous.State().rasterState == 0; },
        [this] { m_ports.loop.AnimationTickInPlace(); }, nullptr));
}

bool ScreenEffects::Tick()
{
    EngineState& state = m_ports.cut.state;
    if (m_releasePending) {
        m_releasePending = false;
        // With another action at the head, the script is left held for that action.
        if (state.actionQueue.Head().type == ACT_NONE)
            state.ReleaseScript();
    }
    // The order sets the priority: while a transition or sprite effect is running, the continuous
    // effects do not advance.
    if (TransitionTick() || SpriteEffectTick())
        return true;
    return ContinuousTick();
}

const uint8_t* ScreenEffects::UsableMask(const Picture& mask)
{
    const size_t size = static_cast<size_t>(kScreenWidth) * kScreenHeight;
    // The plane must hold exactly one byte for each screen pixel. The pointer refers into `mask`
    // and is valid only while that picture is unchanged.
    return mask.indexPlane.size() == size ? mask.indexPlane.data() : nullptr;
}

bool ScreenEffects::TransitionTick()
{
    CutContext& cut = m_ports.cut;
    const Action& head = cut.state.actionQueue.Head();
    // The cut is finished by the scene's own cut step.
    if (!zav::TransitionRenderer::Handles(head.type) || head.type == kCut)
        return false;
    zav::TransitionInput input;
    input.now = Now();
    input.skip = Skipping();
    input.sceneHeld = m_heldFrame;
    input.mask = head.type == kMaskWipe ? UsableMask(m_mask) : nullptr;
    const SceneLayers& l = cut.layers;
    const zav::TransitionTick tick =
        m_renderer.Tick({head.type, head.params}, {l.scene, l.display, l.workA, l.workB}, input);
    if (!tick.finished) {
        if (!tick.dirty.IsEmpty())
            cut.layers.dirty.MarkDirty(tick.dirty);
        return true;
    }
    // Handed back to the renderer as sceneHeld at the next transition tick, unless Queue or
    // StartTextCrossFade clears it first.
    m_heldFrame = tick.holdFrame;
    switch (tick.blackOut) {
    case zav::BlackOut::Black: m_blackOut = kBlackOutBlack; break;
    case zav::BlackOut::White: m_blackOut = kBlackOutWhite; break;
    case zav::BlackOut::Normal: m_blackOut = kBlackOutNone; break;
    case zav::BlackOut::Unchanged: break;
    }
    if (head.type == kTextCrossFade) {
        // Slot 6 is passed by value, so it is read before completing the action can change the
        // queue's head.
        EndTextCrossFade(static_cast<WaitState>(head.params[6]));
        return true;
    }
    cut.host.RedrawWindows();
    cut.layers.dirty.MarkDirty(kScreenRect);
    CompleteTimedAction(cut.state);
    return true;
}

void ScreenEffects::EndTextCrossFade(WaitState carriedWait)
{
    EngineState& state = m_ports.cut.state;
    // The windows, page and choices are on the screen already: the after
    // image was drawn with them.
    m_ports.cut.layers.dirty.MarkDirty(kScreenRect);
    // The fade is completed first, so that its completion acts on its own action and wait; only
    // then are the carried wait and the action set aside put in place.
    CompleteTimedAction(state);
    state.BeginWait(carriedWait);
    if (m_afterTextCrossFade.type != ACT_NONE)
        state.actionQueue.SetHead(m_afterTextCrossFade);
    m_afterTextCrossFade = {};
}

bool ScreenEffects::SpriteEffectTick()
{
    CutContext& cut = m_ports.cut;
    // A copy, because the type and parameters are still needed while the effect is being finished.
    const Action head = cut.state.actionQueue.Head();
    if (!IsSpriteEffect(head.type))
        return false;
    SpriteEffectFrame frame;
    // Done is the default, so a skipped effect goes straight to its end without an intermediate
    // frame.
    frame.done = true;
    if (!Skipping())
        frame = SpriteEffectFrameAt(head, m_spriteStep, Now(), cut.sprites, m_moves);
    if (!frame.done) {
        DrawSpriteFrame(frame);
        ++m_spriteStep;
        return true;
    }
    // Puts the sprites into their final state, also after a skip. The queued moves are cleared
    // only afterwards, as this call still reads them.
    FinishSpriteEffect(head, cut.sprites, m_moves);
    if (head.type >= kActionRunMoves)
        m_moves.clear();
    m_spriteStep = 0;
    ComposeScene(cut.layers.scene, cut.sprites, cut.sink, cut.buttons);
    ShowFrame(cut.layers.scene);
    CompleteTimedAction(cut.state);
    return true;
}

void ScreenEffects::DrawSpriteFrame(const SpriteEffectFrame& frame)
{
    CutContext& cut = m_ports.cut;
    CBuffer& scene = cut.layers.scene;
    if (m_frame.IsEmpty() && m_frame.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk)
        return;
    if (frame.shiftScene) {
        ComposeScene(m_frame, cut.sprites, cut.sink, cut.buttons);
        // The scene is cleared first, so the strip a shift uncovers is black: with a shift of 10
        // to the right, the leftmost 10 columns.
        scene.Fill(0);
        CopyRect(scene, frame.shift.x, frame.shift.y, kScreenWidth, kScreenHeight, m_frame, 0, 0);
    } else {
        {
            // The moving sprites are left out of the composition and drawn separately below. The
            // inner scope ends before that, so they have their names back by then.
            HiddenWhileComposing hidden(cut.sprites, frame.draws);
            ComposeScene(scene, cut.sprites, cut.sink, cut.buttons);
        }
        for (const SpriteDraw& draw : frame.draws) {
            const Picture& picture = cut.sprites.At(draw.index);
            // An empty visible area with some opacity means the whole sprite; with opacity 0 the
            // sprite is not drawn at all.
            if (draw.visible.IsEmpty() && draw.opacity > 0) {
                DrawPicture(scene, picture, draw.at, draw.opacity);
                continue;
            }
            const Rect visible = draw.visible.Intersect(kScreenRect);
            if (visible.IsEmpty())
                continue;
            // Clips the sprite to its visible area: it is drawn whole on a copy of the scene, and
            // only that area is copied back.
            CopyWhole(m_frame, scene);
            DrawPicture(m_frame, picture, draw.at, draw.opacity);
            CopyArea(scene, m_frame, visible);
        }
    }
    ShowFrame(scene);
}

void ScreenEffects::ShowFrame(const CBuffer& frame)
{
    PresentOutsideWindows(m_ports.cut.layers.display, frame, m_ports.windows);
    m_ports.cut.layers.dirty.MarkDirty(kScreenRect);
}

bool ScreenEffects::ContinuousTick()
{
    // Advances even when the check below forbids drawing, so the effects keep their pace behind
    // another action.
    m_continuous.Advance();
    const int32_t head = m_ports.cut.state.actionQueue.Head().type;
    if (head != ACT_NONE && head != ACT_TEXT)
        return false;
    const CBuffer& scene = m_ports.cut.layers.scene;
    if (m_frame.IsEmpty() && m_frame.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk)
        return false;
    if (m_continuous.Draw(m_frame, scene)) {
        ShowFrame(m_frame);
        m_continuousShown = true;
        return true;
    }
    if (!m_continuousShown)
        return false;
    // Nothing is on any more, but the last effect frame is still displayed: the plain scene is
    // shown once to clear it.
    m_continuousShown = false;
    ShowFrame(scene);
    return true;
}

} // namespace zav::scene
