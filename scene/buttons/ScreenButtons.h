// Screen buttons and gauges. A script makes a table of buttons (`btn`),
// gives each a picture of three stacked cells and a caption (`btnset`) and
// waits until the player picks one (`btnenable 0`, WaitState PND_BUTTON):
// the button under the pointer shows its hover cell, a press its pressed
// cell, and the release stores the button's index in `reg`. Gauges are
// coloured bars showing value out of maximum; `ggon` shows one at once or
// grows it over a duration (action 76, run by the animation tick).
//
// Both are part of the composed scene: ComposeScene draws the shown gauges
// and then the shown, enabled buttons in their normal cell with their
// captions, so a later `ud` keeps them. Main thread only.
#pragma once

#include "graphics/AntiFont.h"
#include "graphics/Buffer.h"
#include "graphics/DirtyRects.h"
#include "platform/Platform.h"
#include "scene/sprites/SceneComposer.h"
#include "scene/EngineHost.h"
#include "scene/ScenePorts.h"
#include "scene/pictures/PictureSource.h"
#include "scene/sprites/SpriteTable.h"
#include "scene/windows/TextSettings.h"
#include "scene/buttons/Gauge.h"
#include "scene/buttons/ScreenButton.h"
#include "script/EngineState.h"
#include "script/ScriptContext.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zav::scene {

// The action that grows a gauge: p1-p4 its rectangle, p5 the duration
// (ms), p6 the start time, p7 the gauge's index.
inline constexpr int32_t kActionGaugeFill = 76;
// The cancel value that makes a cancel do nothing.
inline constexpr int32_t kNoCancelValue = -1;
// Most buttons `btn` and gauges `gg` make; a larger count is refused.
inline constexpr int kMaxButtons = 256;
inline constexpr int kMaxGauges = 256;

// What the buttons work with; every reference outlives them.
struct ButtonParts {
    EngineState& state;
    SpriteTable& sprites;
    CBuffer& scene;   // the composed scene
    CBuffer& display; // what is presented
    IDirtyRects& dirty; // the changed rectangles of `display`
    const TextSettings& text;
    CAntiFont& glyphs;
    platform::IMessageSink& sink;
    IEngineHost& host;
    IPictureSource& pictures;
    // The taken button's index, or a cancel value, goes to its `reg`.
    script::ScriptContext& script;
};

class ScreenButtons final : public IScreenButtons, public ISceneButtons {
public:
    explicit ScreenButtons(const ButtonParts& parts);

    // --- Tables ----------------------------------------------------------------
    // A new button table of `count` hidden, disabled buttons.
    void CreateButtons(int count);
    bool ButtonsExist() const { return m_buttonsMade; }
    bool HasButton(int index) const { return index >= 0 && index < static_cast<int>(m_buttons.size()); }
    ScreenButton& Button(int index) { return m_buttons[static_cast<size_t>(index)]; }
    std::span<ScreenButton> Buttons() { return m_buttons; }
    std::span<const ScreenButton> Buttons() const { return m_buttons; }

    // A new gauge table of `count` gauges with every field 0.
    void CreateGauges(int count);
    bool GaugesExist() const { return m_gaugesMade; }
    bool HasGauge(int index) const { return index >= 0 && index < static_cast<int>(m_gauges.size()); }
    Gauge& GaugeAt(int index) { return m_gauges[static_cast<size_t>(index)]; }
    std::span<Gauge> Gauges() { return m_gauges; }
    std::span<const Gauge> Gauges() const { return m_gauges; }

    // rbtn: the index a cancelled wait stores in `reg`; kNoCancelValue
    // makes a cancel do nothing.
    void SetCancelValue(int32_t value) { m_cancelValue = value; }
    int32_t CancelValueSet() const { return m_cancelValue; }
    // A wait that cannot be waited for ends as if cancelled: `reg` takes
    // the value rbtn set, whatever it is.
    void StoreCancelValueSet() { m_parts.script.Reg().SetInt(m_cancelValue); }

    // --- Commands that draw ---------------------------------------------------
    // The scene composed again and the area shown at once: after buttons or
    // gauges went away (btnoff, ggoff).
    void ShowChangedArea(const Rect& area);
    // ggon (direction 0): the gauge shown, at once or, with a duration,
    // growing from the left while the script waits (PND_BUSY).
    void ShowGauge(int index, int32_t duration);
    // The growing gauge's step of the animation tick; true when it drew.
    // The bar reaches its full length at the end of the duration, at once
    // while skipping or with instant effects.
    bool RunGaugeTick();

    // Where a button and its caption cover the screen.
    Rect ButtonBounds(const ScreenButton& button);

    // --- The button wait ---------------------------------------------------------
    // Whether some button can be picked (shown, enabled, with an area).
    bool AnySelectable() const;
    // The button under the pointer that can be picked, or -1.
    int SelectableAt(Point pointer) const;

    // IScreenButtons
    void HoverAt(Point pointer) override;
    void PressAt(Point pointer) override;
    void TakeAt(Point pointer) override;
    std::optional<int32_t> CancelValue() const override;
    void MovePointer(int step) override;
    void ResetScene() override;

    // ISceneButtons: the shown gauges, then every shown, enabled button in
    // its normal state and cell with its caption.
    bool DrawButtons(CBuffer& layer) override;

private:
    // Drawing (ButtonDrawing.cpp).
    void DrawGauges(CBuffer& layer) const;
    void KeepButtonFreeScene(const CBuffer& layer);
    bool DrawButtonCells(CBuffer& layer);
    void DrawCaption(CBuffer& layer, const ScreenButton& button);
    Rect CaptionBounds(const ScreenButton& button);
    // The buttons drawn again in their states' cells; `area` is presented.
    void RedrawButtons(const Rect& area);
    // The area of the SceneLayer copied to the DisplayLayer and presented.
    void PresentArea(const Rect& area);

    // Gauges (GaugeGrowth.cpp).
    void FinishGrowth();

    ButtonParts m_parts;
    std::vector<ScreenButton> m_buttons;
    std::vector<Gauge> m_gauges;
    bool m_buttonsMade = false;
    bool m_gaugesMade = false;
    int32_t m_cancelValue = kNoCancelValue;
    // The gauge action 76 grows, left out of the composed scene until it
    // has grown; -1 for none.
    int m_growingGauge = -1;
    // The composed scene as it was before the buttons were drawn on it, so
    // that hover and press can draw them again in other cells.
    CBuffer m_buttonFreeScene;
    bool m_haveButtonFreeScene = false;
};

} // namespace zav::scene
