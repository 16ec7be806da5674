// Capturing the running game into a slot image: each owner's section and
// words as its owner takes them.
#include "persistence/SlotState.h"

namespace zav::persistence {

SlotImage CaptureSlot(SlotSubjects& game, std::string_view comment)
{
    SlotImage image;
    SlotHeader& h = image.header;
    static_cast<script::SavedPosition&>(h) = script::CapturePosition(game.interpreter);
    h.comment = comment;
    h.page = scene::CapturePage(game.windows);
    h.sound = audio::CaptureSound(game.sound);
    h.colourFilterMode = game.sprites.ColourFilterMode();
    h.playMode = game.state.playMode;
    h.waitState = game.state.waitState;
    h.filterVelocity = scene::CaptureFilterVelocity(game.effects);

    image.stack = script::CaptureStack(game.interpreter.ControlStack());
    image.variables = script::CaptureVariables(game.interpreter.Variables());
    image.constants = script::CaptureVariables(game.interpreter.Constants());
    image.choices = scene::CaptureChoices(game.selection);
    image.windows = scene::CaptureWindows(game.windows.Windows());
    image.sprites = scene::CaptureSprites(game.sprites);
    scene::CaptureEffects(game.effects, image.effects);
    image.effects.fill = game.sprites.FillColour();
    image.effects.readTextFlag = game.interpreter.General().ReadTextFlag() ? 1 : 0;
    image.effects.returnButton = game.buttons.CancelValueSet();
    image.buttons = scene::CaptureButtons(game.buttons);
    image.gauges = scene::CaptureGauges(game.buttons);
    return image;
}

} // namespace zav::persistence
