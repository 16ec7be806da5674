// Everything of the story the engine core runs: the interpreter, the message
// windows, the sprites and the scene's cut, the slots and the state
// reporters, constructed and connected to each other and to the engine core
// (the scene's engine host). It implements the engine services of the
// general commands, so that no layer reaches up by a global.
#pragma once

#include "engine/ConfigScreenHost.h"
#include "engine/GalleryScreenHost.h"
#include "engine/GameScreens.h"
#include "engine/MusicRoomHost.h"
#include "engine/MovieCommands.h"
#include "engine/ScriptStateReporter.h"
#include "engine/SlotsStateReporter.h"
#include "persistence/GameSlots.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/RollbackHistory.h"
#include "scene/AdvanceSettings.h"
#include "scene/windows/StoryWindows.h"
#include "scene/pictures/PictureLoader.h"
#include "scene/selection/SelectionMenu.h"
#include "scene/selection/SelectionStateReporter.h"
#include "scene/sprites/SceneCut.h"
#include "scene/SceneAnimation.h"
#include "scene/SceneDriver.h"
#include "scene/ScenePorts.h"
#include "scene/SceneStateReporter.h"
#include "audio/SoundCommands.h"
#include "scene/SceneSound.h"
#include "scene/sprites/SpriteCommands.h"
#include "scene/sprites/SpriteStateReporter.h"
#include "scene/sprites/SpriteTable.h"
#include "scene/windows/WindowCommands.h"
#include "scene/windows/TextSettings.h"
#include "scene/windows/WindowStateReporter.h"
#include "scene/buttons/ButtonCommands.h"
#include "scene/buttons/ButtonStateReporter.h"
#include "scene/buttons/ScreenButtons.h"
#include "scene/effects/EffectStateReporter.h"
#include "scene/effects/ScreenEffects.h"
#include "script/EngineServices.h"
#include "script/GlobalStore.h"
#include "script/Interpreter.h"
#include "script/ReadRecords.h"
#include "script/ScriptFiles.h"
#include "script/ScriptMessages.h"
#include "screens/SaveHost.h"

#include <set>
#include <string>

namespace zav {

class CZavBase;

class GameSession final : private script::IEngineServices, private screens::ISaveHost {
public:
    GameSession(CZavBase& engine, uint32_t randomSeed);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() override;

    // Loads "START" at its label "START".
    void Start();

    script::Interpreter& Interpreter() { return m_interpreter; }
    scene::StoryWindows& Windows() { return m_windows; }
    scene::SpriteTable& Sprites() { return m_sprites; }
    scene::TextSettings& TextSettings() { return m_textSettings; }
    scene::ScreenButtons& Buttons() { return m_buttons; }
    scene::ScreenEffects& Effects() { return m_effects; }
    // The table of screens the keys, window buttons and `float` open.
    GameScreens& Screens() { return m_screens; }
    script::MemoryReadRecords& ReadRecords() { return m_readRecords; }
    // Records the current line and writes the read-text records.
    void SaveReadFlags();
    // What the frame loop drives: clicks, keys, auto mode, skip, the backlog.
    scene::SceneDriver& Driver() { return m_driver; }

    // The runner's views of the script, the windows and the sprites.
    const IStateReporter& ScriptReporter() const { return m_scriptReporter; }
    const IStateReporter& WindowReporter() const { return m_windowReporter; }
    const IStateReporter& SpriteReporter() const { return m_spriteReporter; }
    const IStateReporter& SelectionReporter() const { return m_selectionReporter; }
    const IStateReporter& SceneReporter() const { return m_sceneReporter; }
    const IStateReporter& ButtonReporter() const { return m_buttonReporter; }
    const IStateReporter& EffectReporter() const { return m_effectReporter; }
    const IStateReporter& SlotsReporter() const { return m_slotsReporter; }
    const IStateReporter& MovieReporter() const { return m_movieCommands; }

    // Saving and loading the game in its slots.
    persistence::GameSlots& Slots() { return m_slots; }
    // Quick save and quick load, while saving or loading is enabled; the
    // quick load asks first and is carried out as the engine's request.
    void QuickSave();
    // `closed` runs once the question has been answered.
    void QuickLoad(std::function<void()> closed);
    // The engine's requests: the load of `slot` (the question has been
    // answered), the return to the title.
    void ApplyLoad(int slot);
    void ApplyReturnToTitle();
    // Rollback: the pages kept (recorded between frames by the engine
    // core) and the player's step back, the engine's request.
    persistence::RollbackHistory& Rollback() { return m_rollback; }
    void ApplyStepBack();

private:
    // script::IEngineServices
    uint64_t NowMs() override;
    void SetCaption(std::string_view cp932Caption) override;
    void RequestClose() override;
    void SetSavingEnabled(bool enabled) override;
    void SetLoadingEnabled(bool enabled) override;
    void OpenScreen(int floatNumber, int variant) override;
    void OpenDocument(std::string_view cp932Target) override;
    void RecreateFont(const script::FontSettings& font) override;
    void StopSoundAndMovie() override;
    void ReturnedToTitle() override;

    // screens::ISaveHost: the save and load screen's slots.
    persistence::SaveSlots& SlotFiles() override { return m_slotFiles; }
    std::string CurrentMemo() override;
    bool Save(int slot, std::span<const uint8_t> thumbnail, std::string_view comment) override;
    bool RequestLoad(int slot) override;

    CZavBase& m_engine;
    script::ScriptMessages m_messages;
    // The engine core's persistent records: the live settings' text and
    // advance parts, the global variables and the read-text records.
    scene::TextSettings& m_textSettings;
    scene::AdvanceSettings& m_advance;
    script::IGlobalStore& m_globals;
    persistence::ReadFlagStore& m_readRecords;
    script::GameScriptFiles m_scriptFiles;
    scene::PictureLoader m_pictures;
    // Before the scene parts, which hold its context; it holds them only by
    // reference until it runs.
    script::Interpreter m_interpreter;
    scene::StoryWindows m_windows;
    scene::SpriteTable m_sprites;
    scene::SceneSound m_media;
    audio::SoundCommandContext m_soundCommands;
    ConfigScreenHost m_configHost;
    MusicRoomHost m_musicHost;
    GalleryScreenHost m_galleryHost;
    GameScreens m_screens;
    MovieCommands m_movieCommands;
    scene::SelectionMenu m_selection;
    scene::ScreenButtons m_buttons;
    scene::SceneDriver m_driver;
    scene::SpriteContext m_spriteContext;
    scene::CutContext m_cutContext;
    scene::ButtonContext m_buttonContext;
    scene::ScreenEffects m_effects;
    scene::SceneAnimation m_animation;
    persistence::SaveSlots m_slotFiles;
    persistence::GameSlots m_slots;
    persistence::RollbackHistory m_rollback;
    SlotsStateReporter m_slotsReporter;
    ScriptStateReporter m_scriptReporter;
    scene::WindowStateReporter m_windowReporter;
    scene::SpriteStateReporter m_spriteReporter;
    scene::SceneStateReporter m_sceneReporter;
    scene::SelectionStateReporter m_selectionReporter;
    scene::ButtonStateReporter m_buttonReporter;
    scene::EffectStateReporter m_effectReporter;
};

} // namespace zav
