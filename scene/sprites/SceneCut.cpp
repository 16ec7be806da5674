/*
 * Swaps the screen to a newly composed scene in two steps and keeps animated pictures moving
 * between transitions. StartCut composes the scene, saves it in WorkLayerB and queues a cut, which
 * holds the script; a later RunCutTick copies WorkLayerB to the screen and lets the script go on.
 * AnimateSprites works on the same layers and draws nothing while a cut or another transition is
 * at the head of the queue.
 */
#include "scene/sprites/SceneCut.h"

#include "graphics/Blit.h"
#include "scene/sprites/SpriteAnimation.h"

#include <vector>

namespace zav::scene {

void CmdUd(CutContext& ctx, const script::ArgumentBuffers& args)
{
    StartCut(ctx, args.Int(0) != 0);
}

void StartCut(CutContext& ctx, bool hideWindows)
{
    ComposeScene(ctx.layers.scene, ctx.sprites, ctx.sink, ctx.buttons);
    CopyWhole(ctx.layers.workB, ctx.layers.scene);

    Action cut;
    cut.type = kActionCut;
    cut.params = {0, 0, kScreenWidth, kScreenHeight};
    ctx.state.actionQueue.SetHead(cut);
    HoldForTimedAction(ctx, hideWindows);
}

void HoldForTimedAction(CutContext& ctx, bool hideWindows)
{
    if (hideWindows)
        ctx.host.HideWindows();
    ctx.state.HoldForTimedAction();
    if (ctx.state.playMode == 0)
        ctx.engine.SetSaveLoadEnabled(false);
}

void CompleteTimedAction(EngineState& state)
{
    // Pops whatever stands at the head, so the caller must know that its own action is there, as
    // RunCutTick checks.
    state.actionQueue.Pop();
    state.ReleaseScript();
}

bool RunCutTick(CutContext& ctx)
{
    if (ctx.state.actionQueue.Head().type != kActionCut)
        return false;
    if (!ctx.host.SceneHeld())
        CopyWhole(ctx.layers.scene, ctx.layers.workB);
    // Copied before the windows are drawn, so WorkLayerA holds the scene without them;
    // AnimateSprites restores from it while the scene is held.
    CopyWhole(ctx.layers.workA, ctx.layers.workB);
    CopyWhole(ctx.layers.display, ctx.layers.workB);
    ctx.host.RedrawWindows();
    ctx.layers.dirty.MarkDirty(kScreenRect);
    CompleteTimedAction(ctx.state);
    return true;
}

bool AnimateSprites(CutContext& ctx, const VoiceMouth& voice)
{
    std::vector<const Picture*> moved;
    Rect changed;
    for (Picture& picture : ctx.sprites.Entries()) {
        if (AdvanceAnimation(picture, voice)) {
            moved.push_back(&picture);
            changed = changed.Union(picture.ScreenBounds());
        }
    }
    changed = changed.Intersect(kScreenRect);
    if (changed.IsEmpty())
        return false;
    // The frames have advanced already, so the result is true although nothing is drawn; the next
    // composition shows them.
    const int32_t head = ctx.state.actionQueue.Head().type;
    if (head != ACT_NONE && head != ACT_TEXT)
        return true;
    if (ctx.host.SceneHeld()) {
        // The held frame stays on the screen: the pictures that moved are
        // drawn over it (kept in WorkLayerA), not over the composed scene,
        // which would cut their rectangle out of the frame.
        CopyArea(ctx.layers.display, ctx.layers.workA, changed);
        for (const Picture* picture : moved)
            if (!picture->HiddenByWindows())
                DrawPicture(ctx.layers.display, *picture, {picture->x, picture->y});
    } else {
        ComposeScene(ctx.layers.scene, ctx.sprites, ctx.sink, ctx.buttons);
        CopyArea(ctx.layers.display, ctx.layers.scene, changed);
    }
    ctx.host.RedrawWindows();
    ctx.layers.dirty.MarkDirty(changed);
    return true;
}

} // namespace zav::scene
