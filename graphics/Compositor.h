// The engine's four 1280x720 layers and the presentation of the one the
// window shows:
//   SceneLayer    the composed scene: background, sprites, screen buttons
//   DisplayLayer  the presented frame: the scene plus message windows, text
//                 and icons; the only layer ever copied to the window
//   WorkLayerA/B  full-screen work images of fades and transitions
// All four are 32-bit, top-down, and start transparent black. They are made
// once at start-up and live until shutdown; drawing happens on the main
// thread only.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/Presenter.h"
#include "platform/Platform.h"

#include <string_view>

namespace zav {

// A view of a 32-bit buffer for presentation and screenshots.
FrameView ViewOf(const CBuffer& buffer);

class Compositor {
public:
    Compositor() = default;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Makes the four layers in their fixed order (a work layer, SceneLayer,
    // the other work layer, DisplayLayer). When one cannot be made, shows
    // "VirtualScreen生成エラー" (caption "vsライブラリエラー") and returns
    // false; the layers made so far stay, the rest are empty.
    bool Create(platform::IMessageSink& messages);
    bool IsReady() const;

    CBuffer& SceneLayer() { return m_scene; }
    CBuffer& DisplayLayer() { return m_display; }
    CBuffer& WorkLayerA() { return m_workA; }
    CBuffer& WorkLayerB() { return m_workB; }
    const CBuffer& DisplayLayer() const { return m_display; }

    // A layer by its name ("SceneLayer", "DisplayLayer", "WorkLayerA",
    // "WorkLayerB"), for the runner's screenshots; null for other names.
    const CBuffer* FindLayer(std::string_view name) const;

    // The dirty list, the display layout and the presentation lock.
    Presenter& Presentation() { return m_presenter; }

    // The frame loop's last step, once per pump pass: presents the part of
    // DisplayLayer that changed since the last present, if any. False when
    // nothing was presented.
    bool Present(platform::IBackend& backend);

private:
    CBuffer m_scene;
    CBuffer m_display;
    CBuffer m_workA;
    CBuffer m_workB;
    Presenter m_presenter;
};

} // namespace zav
