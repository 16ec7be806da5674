// Checking a slot image against the running game and applying it, section
// by section.
#include "persistence/SlotState.h"

#include "graphics/Blit.h"
#include "scene/sprites/SceneComposer.h"

namespace zav::persistence {

namespace {

void RestorePage(SlotSubjects& game, const SlotHeader& h)
{
    scene::StoryWindows& windows = game.windows;
    windows.Windows().SetCurrent(h.currentWindow);
    windows.NameLabel() = h.speaker;
    windows.Page().Clear();
    windows.Page().Append(h.pageText);
    windows.RestoreLine(h.lineText, static_cast<size_t>(h.readOffset));
    // The backlog starts again with the page of the save.
    game.driver.ClearBacklog();
    const std::string& text = h.playMode == 2 ? h.lineText : h.pageText;
    if (!text.empty())
        game.driver.AppendBacklog(h.speaker.empty() ? text : "[" + h.speaker + "]" + text);
}

// The wait in force when the slot was saved comes back; an open selection
// always waits for its choice.
void RestoreWait(SlotSubjects& game, WaitState saved)
{
    game.state.BeginWait(game.selection.IsOpen() ? PND_SLCT : saved);
}

} // namespace

std::optional<std::string> CheckSlot(const SlotSubjects& game, const SlotImage& image)
{
    const SlotHeader& h = image.header;
    if (!game.interpreter.CanReposition(h.file, h.label, h.line))
        return std::string("ロードできませんでした。");
    return std::nullopt;
}

void RestoreSlot(SlotSubjects& game, const SlotImage& image)
{
    const SlotHeader& h = image.header;
    for (int channel = 0; channel < audio::kChannelCount; ++channel)
        game.sound.StopSound(channel);
    game.windows.ResetCurrentWindow();
    // No wait while the slot is applied; RedrawRestored brings the saved one back.
    game.state.EndWait();
    game.state.textMode = TextMode::Normal;
    game.state.actionQueue.Clear();
    game.state.playMode = h.playMode;

    script::Interpreter& in = game.interpreter;
    in.Variables() = script::RebuildVariables(image.variables);
    in.Constants() = script::RebuildVariables(image.constants);
    (void)in.Reposition(h.file, h.label, h.blockLabel, h.line);
    in.ControlStack() = script::RebuildStack(image.stack);
    in.General().RestoreMemo(h.memo);
    in.General().SetReadTextFlag(image.effects.readTextFlag != 0);

    game.sprites.SetColourFilterMode(h.colourFilterMode);
    scene::RestoreWindows(game.windows.Windows(), game.pictures, image.windows,
                          game.windows.Settings().windowOpacity);
    scene::RestoreSprites(game.sprites, game.pictures, image.sprites);
    game.sprites.SetFillColour(image.effects.fill);
    scene::RestoreEffects(game.effects, game.pictures, image.effects, {h.filterVelocityX, h.filterVelocityY});
    game.buttons.SetCancelValue(image.effects.returnButton);
    scene::RestoreButtons(game.buttons, game.pictures, image.buttons);
    scene::RestoreGauges(game.buttons, image.gauges);
    scene::RestoreChoices(game.selection, image.choices);
    RestorePage(game, h);
    game.windows.SetRedrawOnNextText(h.textFlag != 0);
}

void RedrawRestored(SlotSubjects& game, const SlotImage& image)
{
    scene::ComposeScene(game.sceneLayer, game.sprites, game.sink, &game.buttons);
    CopyWhole(game.displayLayer, game.sceneLayer);
    scene::WindowTable& table = game.windows.Windows();
    for (int i = 0; i < table.Count(); ++i) {
        scene::MessageWindow& w = table.At(i);
        if (!w.Shown())
            continue;
        if (i == table.CurrentIndex())
            game.windows.RedrawRestoredPage(w);
        else
            game.windows.DrawWindow(w, game.sceneLayer, game.displayLayer);
    }
    RestoreWait(game, image.header.waitState);
    if (game.selection.IsOpen())
        game.selection.Redraw();
    game.windows.MarkDirty(Rect::FromSize(0, 0, game.displayLayer.Width(), game.displayLayer.Height()));
}

} // namespace zav::persistence
