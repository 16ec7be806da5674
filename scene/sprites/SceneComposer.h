// Composition of the SceneLayer from the sprite table: the background slot
// (or the fill colour), the normal sprites in index order, the system
// sprites above them, then the screen buttons. The whole 1280x720 layer is
// redrawn; callers present only what changed.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"
#include "platform/Platform.h"
#include "scene/sprites/SpriteTable.h"

namespace zav::scene {

// The screen buttons, drawn last. Implemented by the buttons of the scene.
class ISceneButtons {
public:
    virtual ~ISceneButtons() = default;
    // Draws every shown and enabled button in its normal state with its
    // caption; true when one was drawn.
    virtual bool DrawButtons(CBuffer& layer) = 0;
};

// Draws one picture at `at` with the given opacity (255 = as it is): its
// current cell, or the frame its animation shows, through its drawing mode:
//   0  alpha blend
//   1  alpha blend, the target cleared first when the picture covers it
//   2  added to the target (saturating)
//   3  subtracted from the target (saturating)
//   4  copied opaque
//   5  alpha blend at half the opacity
void DrawPicture(CBuffer& target, const Picture& picture, Point at, int opacity = 255);

// Redraws `layer` (the SceneLayer): a normal sprite after a system sprite
// shows the order warning once per sprite and table, and the scene is
// composed anyway.
void ComposeScene(CBuffer& layer, SpriteTable& sprites, platform::IMessageSink& sink,
                  ISceneButtons* buttons = nullptr);

} // namespace zav::scene
