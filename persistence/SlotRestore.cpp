// Checking a slot image against the running game and applying it, section
// by section.
#include "persistence/SlotSections.h"
#include "persistence/SlotState.h"

#include "graphics/Blit.h"
#include "scene/sprites/SceneComposer.h"

namespace zav::persistence {

namespace {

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

    for (const RestoreStage stage : {RestoreStage::BeforePosition, RestoreStage::InOrder}) {
        for (const SlotSection& section : SlotSections()) {
            if (section.stage == stage)
                section.restore(game, image);
        }
    }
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
