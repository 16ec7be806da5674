// Capturing the running game into a slot image: each owner's section as
// its owner takes it, and the header and the words of shared blocks here.
#include "persistence/SlotState.h"

#include <algorithm>
#include <cstdint>

namespace zav::persistence {

namespace {

void CaptureHeader(SlotSubjects& game, std::string_view comment, SlotHeader& h)
{
    const script::Interpreter& in = game.interpreter;
    h.memo = in.General().Memo();
    h.comment = comment;
    h.speaker = game.windows.NameLabel();
    h.file = in.FileName();
    h.label = in.Label();
    h.blockLabel = in.BlockLabel();
    h.line = in.Line();
    h.pageText = game.windows.Page().View();
    h.lineText = game.windows.LineText();
    h.readOffset = static_cast<int32_t>(game.windows.TypePosition());
    h.sound = audio::CaptureSound(game.sound);
    h.colourFilterMode = game.sprites.ColourFilterMode();
    h.currentWindow = game.windows.Windows().CurrentIndex();
    h.playMode = game.state.playMode;
    h.waitState = game.state.waitState;
    h.textFlag = game.windows.RedrawOnNextText() ? 1 : 0;
    const Point velocity = game.effects.State().filterVelocity;
    h.filterVelocityX = static_cast<int16_t>(std::clamp<int32_t>(velocity.x, INT16_MIN, INT16_MAX));
    h.filterVelocityY = static_cast<int16_t>(std::clamp<int32_t>(velocity.y, INT16_MIN, INT16_MAX));
}

SavedEffects CaptureEffects(SlotSubjects& game)
{
    SavedEffects e = scene::CaptureEffects(game.effects);
    e.fill = game.sprites.FillColour();
    e.readTextFlag = game.interpreter.General().ReadTextFlag() ? 1 : 0;
    e.returnButton = game.buttons.CancelValueSet();
    return e;
}

} // namespace

SlotImage CaptureSlot(SlotSubjects& game, std::string_view comment)
{
    SlotImage image;
    CaptureHeader(game, comment, image.header);
    image.stack = script::CaptureStack(game.interpreter.ControlStack());
    image.variables = script::CaptureVariables(game.interpreter.Variables());
    image.constants = script::CaptureVariables(game.interpreter.Constants());
    image.choices = scene::CaptureChoices(game.selection);
    image.windows = scene::CaptureWindows(game.windows.Windows());
    image.sprites = scene::CaptureSprites(game.sprites);
    image.effects = CaptureEffects(game);
    image.buttons = scene::CaptureButtons(game.buttons);
    image.gauges = scene::CaptureGauges(game.buttons);
    return image;
}

} // namespace zav::persistence
