// Checking a slot image against the running game and applying it, section
// by section.
#include "persistence/SlotSections.h"
#include "persistence/SlotState.h"

#include "graphics/Blit.h"
#include "scene/sprites/SceneComposer.h"

namespace zav::persistence {

namespace {

// The wait in force when the slot was saved comes back; an open selection
// always waits for its choice. A save screen the script opened held the
// script while it saved: the loaded script goes on, as when it closes.
void RestoreWait(SlotSubjects& game, WaitState saved)
{
    game.state.BeginWait(game.selection.IsOpen() ? PND_SLCT : saved == PND_BUSY ? PND_NONE : saved);
}

} // namespace

bool ResumableWait(WaitState wait)
{
    // A save is made at a prompt, at a choice, at a button wait or from a
    // screen the script opened; the timer and the pause go on by themselves
    // or with a click. The others (typing, fades, movies, the backlog) need
    // what a load does not bring back, and no input would end them.
    switch (wait) {
    case PND_NONE:
    case PND_BUSY:
    case PND_TIMER:
    case PND_PAUSE:
    case PND_PPROMPT:
    case PND_FPROMPT:
    case PND_SLCT:
    case PND_BUTTON: return true;
    default: return false;
    }
}

std::optional<std::string> CheckSlot(const SlotSubjects& game, const SlotImage& image)
{
    if (!game.interpreter.CanReposition(script::ResumePlaces(image.header, image.stack)))
        return std::string("ロードできませんでした。");
    return std::nullopt;
}

void RestoreSlot(SlotSubjects& game, const SlotImage& image, SoundOnRestore sound)
{
    const SlotHeader& h = image.header;
    for (int channel = 0; channel < audio::kChannelCount; ++channel) {
        const bool kept = channel == audio::kMusicChannel || channel == audio::kAmbienceChannel;
        if (!kept || sound == SoundOnRestore::StopAll)
            game.sound.StopSound(channel);
    }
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
