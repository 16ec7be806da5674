// Between the running game and a slot image: capturing everything a save
// holds, checking an image against the game before a load changes anything,
// and applying a checked image (the commit), each section through its
// owner's capture and restore. The engine hands in the live parts.
#pragma once

#include "audio/SoundPlayer.h"
#include "persistence/SlotImage.h"
#include "scene/windows/StoryWindows.h"
#include "scene/pictures/PictureLoader.h"
#include "scene/SceneDriver.h"
#include "scene/buttons/ScreenButtons.h"
#include "scene/effects/ContinuousEffects.h"
#include "scene/effects/ScreenEffects.h"
#include "scene/selection/SelectionMenu.h"
#include "scene/sprites/SpriteTable.h"
#include "scene/EngineHost.h"
#include "script/EngineState.h"
#include "script/Interpreter.h"

#include <optional>
#include <string>

namespace zav::persistence {

struct SlotSubjects {
    script::Interpreter& interpreter;
    EngineState& state;
    scene::StoryWindows& windows;
    scene::SpriteTable& sprites;
    scene::PictureLoader& pictures;
    scene::SelectionMenu& selection;
    scene::SceneDriver& driver;
    // Saving and loading allowed again after a load.
    scene::IEngineHost& engine;
    // Messages of the scene's composition.
    platform::IMessageSink& sink;
    CBuffer& sceneLayer;
    // The presented picture: the thumbnail's source.
    CBuffer& displayLayer;
    // The channels' requests: what plays, and how.
    audio::SoundPlayer& sound;
    // The system buttons, their cancel value and the gauges.
    scene::ScreenButtons& buttons;
    // The raster wave, the falling particles and the filter overlay.
    scene::ContinuousEffects& effects;
    // The transitions: the cross-fade into a loaded game.
    scene::ScreenEffects& transitions;
};

// The running game as a slot image, with the comment typed for it.
SlotImage CaptureSlot(SlotSubjects& game, std::string_view comment);

// Whether the image can be applied: its script loads at its label and has
// its line, and so does the place each return frame goes back to. A text
// for the player when it cannot.
std::optional<std::string> CheckSlot(const SlotSubjects& game, const SlotImage& image);

// Whether a slot's saved wait is one the loaded game can go on from.
bool ResumableWait(WaitState wait);

// What an applied image leaves of the sound that plays: a load stops every
// channel; a step back leaves the music and the ambience to ResumeSound,
// which lets them play on when the image asks for what plays.
enum class SoundOnRestore { StopAll, KeepMusicAndAmbience };

// Applies a checked image: the scene is reset, then the interpreter's
// frames, variables and position, the windows, pictures, effects, system
// buttons, gauges, choices, page and backlog come back.
void RestoreSlot(SlotSubjects& game, const SlotImage& image, SoundOnRestore sound = SoundOnRestore::StopAll);

// Draws a restored game afresh: the scene composed, the shown windows with
// the page, an open menu's choices; the whole screen marked for
// presentation, and the saved wait state in force.
void RedrawRestored(SlotSubjects& game, const SlotImage& image);

} // namespace zav::persistence
