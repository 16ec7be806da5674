// The `ud` command as a cut: the scene is composed and replaces the screen
// at the next animation tick. Kind 0 keeps the message windows shown; every
// other kind hides them first, as every transition does.
//
// The cut is a timed action like the animated transitions: `ud` composes the
// SceneLayer, keeps the new scene in WorkLayerB (the after image), queues
// the cut at the head of the ActionQueue and holds the script (PND_BUSY);
// RunCutTick, called by the animation tick, installs the after image on
// every layer, marks the screen dirty and releases the script.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/DirtyRects.h"
#include "platform/Platform.h"
#include "scene/EngineHost.h"
#include "scene/sprites/SceneComposer.h"
#include "scene/sprites/SpriteAnimation.h"
#include "scene/sprites/SpriteTable.h"
#include "script/ArgumentBuffers.h"
#include "script/EngineState.h"

#include <cstdint>

namespace zav::scene {

// Action type of the cut.
inline constexpr int32_t kActionCut = 5;

// The four 1280x720 layers of the screen.
struct SceneLayers {
    CBuffer& scene;   // the composed scene
    CBuffer& display; // what is presented
    CBuffer& workA;   // before image of a transition
    CBuffer& workB;   // after image of a transition
    IDirtyRects& dirty; // the changed rectangles of `display`
};

// What the cut needs of the scene around it: the message windows and the
// effects' held frame.
class ICutHost {
public:
    virtual ~ICutHost() = default;
    // Every message window hidden (state 2) and the windows-hidden flag set.
    virtual void HideWindows() = 0;
    // The shown message windows drawn again onto the DisplayLayer.
    virtual void RedrawWindows() = 0;
    // True while the effects hold the scene (a held transition frame): the
    // SceneLayer then keeps what it has.
    virtual bool SceneHeld() = 0;
};

struct CutContext {
    SpriteTable& sprites;
    SceneLayers layers;
    EngineState& state;
    platform::IMessageSink& sink;
    ICutHost& host;
    // The clock and the pump; in play mode 0 a transition disables saving
    // and loading until the next page prompt.
    IEngineHost& engine;
    ISceneButtons* buttons = nullptr;
};

// ud(kind, ...) as a cut; kind 0 keeps the windows shown.
void CmdUd(CutContext& ctx, const script::ArgumentBuffers& args);

// Starts a cut: composes the scene and queues the cut action.
void StartCut(CutContext& ctx, bool hideWindows);

// The common end of a timed command once its action is queued: the windows
// hidden (when asked), the script held (PND_BUSY, or 0x20000 during a window
// fade), saving and loading disabled in play mode 0.
void HoldForTimedAction(CutContext& ctx, bool hideWindows);

// The end of a timed action: the head popped and the wait released, except
// that a backlog state stays and 0x20000 is left for the window fade.
void CompleteTimedAction(EngineState& state);

// The renderer of the cut action: true when the head of the queue was a cut
// (then finished and removed), false for any other head.
bool RunCutTick(CutContext& ctx);

// The animated sprites' step of the animation tick: advances their frames
// and, unless a transition owns the screen (any queued action but text
// typing), composes the scene again and shows the area that changed, with
// the message windows drawn over it. True when a frame changed.
bool AnimateSprites(CutContext& ctx, const VoiceMouth& voice);

} // namespace zav::scene
