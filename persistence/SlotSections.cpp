#include "persistence/SlotSections.h"

#include "persistence/SlotState.h"

namespace zav::persistence {

namespace {

using Capture = void (*)(SlotSubjects&, SlotImage&);
using Restore = void (*)(SlotSubjects&, const SlotImage&);

// A row whose writer and reader take the image member `Member`: a writer or
// reader of another record type does not compile. `Fits`, when given,
// checks the records read against the words read before them (the header
// comes first): a mismatch is damage as much as a record cut short.
template <auto Member, auto Write, auto Read, auto Fits = nullptr>
constexpr SlotSection Section(std::string_view name, Capture capture, Restore restore,
                              RestoreStage stage = RestoreStage::InOrder)
{
    return {name,
            [](ImageWriter& out, const SlotImage& image) { Write(out, image.*Member); },
            [](ImageReader& in, SlotImage& image) -> bool {
                if (!Read(in, image.*Member))
                    return false;
                if constexpr (Fits != nullptr)
                    return Fits(image);
                return true;
            },
            capture,
            restore,
            stage};
}

bool WaitFits(const SlotImage& image)
{
    return ResumableWait(image.header.waitState);
}

// A choice wait has its choices.
bool ChoicesFit(const SlotImage& image)
{
    return image.header.waitState != PND_SLCT || !image.choices.empty();
}

bool WindowsFit(const SlotImage& image)
{
    return scene::PageFits(image.header.page, image.windows.size());
}

// A button wait has a button that can end it.
bool ButtonsFit(const SlotImage& image)
{
    return image.header.waitState != PND_BUTTON ||
           scene::CanEndButtonWait(image.buttons, image.effects.returnButton, image.header.playMode);
}

constexpr SlotSection kSections[] = {
    // The interpreter's words outside its sections (its position and memo
    // here, its read-text flag in BUF), the sound's requests, the play mode
    // and the wait; the header's other owners take their words with their
    // own rows. The sound is restarted once the load's cross-fade has begun;
    // the play mode and the wait come back with the load's reset and redraw.
    Section<&SlotImage::header, WriteHeader, ReadHeader, WaitFits>(
        "header",
        [](SlotSubjects& game, SlotImage& image) {
            static_cast<script::SavedPosition&>(image.header) = script::CapturePosition(game.interpreter);
            image.effects.readTextFlag = game.interpreter.General().ReadTextFlag() ? 1 : 0;
            image.header.sound = audio::CaptureSound(game.sound);
            image.header.playMode = game.state.playMode;
            image.header.waitState = game.state.waitState;
        },
        [](SlotSubjects& game, const SlotImage& image) {
            script::RestorePosition(game.interpreter, image.header);
            game.interpreter.General().SetReadTextFlag(image.effects.readTextFlag != 0);
        }),
    Section<&SlotImage::stack, script::WriteStack, script::ReadStack>(
        "STK",
        [](SlotSubjects& game, SlotImage& image) {
            image.stack = script::CaptureStack(game.interpreter.ControlStack());
        },
        [](SlotSubjects& game, const SlotImage& image) {
            game.interpreter.ControlStack() = script::RebuildStack(image.stack);
        }),
    Section<&SlotImage::variables, script::WriteVariables, script::ReadVariables>(
        "VAR",
        [](SlotSubjects& game, SlotImage& image) {
            image.variables = script::CaptureVariables(game.interpreter.Variables());
        },
        [](SlotSubjects& game, const SlotImage& image) {
            game.interpreter.Variables() = script::RebuildVariables(image.variables);
        },
        RestoreStage::BeforePosition),
    Section<&SlotImage::constants, script::WriteConstants, script::ReadConstants>(
        "DEF",
        [](SlotSubjects& game, SlotImage& image) {
            image.constants = script::CaptureVariables(game.interpreter.Constants());
        },
        [](SlotSubjects& game, const SlotImage& image) {
            game.interpreter.Constants() = script::RebuildVariables(image.constants);
        },
        RestoreStage::BeforePosition),
    Section<&SlotImage::choices, scene::WriteChoices, scene::ReadChoices, ChoicesFit>(
        "SEL", [](SlotSubjects& game, SlotImage& image) { image.choices = scene::CaptureChoices(game.selection); },
        [](SlotSubjects& game, const SlotImage& image) { scene::RestoreChoices(game.selection, image.choices); }),
    Section<&SlotImage::windows, scene::WriteWindows, scene::ReadWindows, WindowsFit>(
        "WND",
        [](SlotSubjects& game, SlotImage& image) {
            image.windows = scene::CaptureWindows(game.windows.Windows());
            image.header.page = scene::CapturePage(game.windows, game.driver.BacklogState().Store());
        },
        [](SlotSubjects& game, const SlotImage& image) {
            scene::RestoreWindows(game.windows.Windows(), game.pictures, image.windows,
                                  game.windows.Settings().windowOpacity);
            scene::RestorePage(game.windows, game.driver, image.header.page, image.header.playMode);
        }),
    Section<&SlotImage::sprites, scene::WriteSprites, scene::ReadSprites>(
        "SPR",
        [](SlotSubjects& game, SlotImage& image) {
            image.sprites = scene::CaptureSprites(game.sprites);
            image.header.colourFilterMode = game.sprites.ColourFilterMode();
            image.effects.fill = game.sprites.FillColour();
        },
        [](SlotSubjects& game, const SlotImage& image) {
            scene::RestoreSprites(game.sprites, game.pictures, image.sprites, image.header.colourFilterMode,
                                  image.effects.fill);
        }),
    Section<&SlotImage::effects, scene::WriteEffects, scene::ReadEffects>(
        "BUF",
        [](SlotSubjects& game, SlotImage& image) {
            scene::CaptureEffects(game.effects, image.effects);
            image.header.filterVelocity = scene::CaptureFilterVelocity(game.effects);
        },
        [](SlotSubjects& game, const SlotImage& image) {
            scene::RestoreEffects(game.effects, game.pictures, image.effects, image.header.filterVelocity);
        }),
    Section<&SlotImage::buttons, scene::WriteButtons, scene::ReadButtons, ButtonsFit>(
        "BTN",
        [](SlotSubjects& game, SlotImage& image) {
            image.buttons = scene::CaptureButtons(game.buttons);
            image.effects.returnButton = game.buttons.CancelValueSet();
        },
        [](SlotSubjects& game, const SlotImage& image) {
            scene::RestoreButtons(game.buttons, game.pictures, image.buttons, image.effects.returnButton);
        }),
    Section<&SlotImage::gauges, scene::WriteGauges, scene::ReadGauges>(
        "GG", [](SlotSubjects& game, SlotImage& image) { image.gauges = scene::CaptureGauges(game.buttons); },
        [](SlotSubjects& game, const SlotImage& image) { scene::RestoreGauges(game.buttons, image.gauges); }),
};

} // namespace

std::span<const SlotSection> SlotSections()
{
    return kSections;
}

} // namespace zav::persistence
