/*
 * Builds the parts of the running game on the engine core, connects them and registers their
 * script commands before Start sets the interpreter going. Afterwards it serves the interpreter's
 * general commands, largely by passing them to the engine, and the save and load calls of the
 * screens. A load takes two steps: QuickLoad and RequestLoad only place a request, and ApplyLoad
 * later replaces the game's state.
 */
#include "engine/GameSession.h"

#include "engine/ZavBase.h"
#include "base/Cp932.h"
#include "scene/effects/EffectCommands.h"
#include "scene/windows/TextAppearance.h"
#include "platform/Files.h"
#include "platform/ShellOpen.h"

namespace zav {

namespace {

// The four screen layers and the presenter their changes go to.
scene::SceneLayers SceneLayersOf(Compositor& layers)
{
    return {layers.SceneLayer(), layers.DisplayLayer(), layers.WorkLayerA(), layers.WorkLayerB(),
            layers.Presentation()};
}

} // namespace

// The parts need each other, so some initialisers pass members that are built later, as
// m_interpreter gets m_windows, m_driver and m_selection. A constructor given such a reference may
// store it but must not use it yet. Members are built in the order the class declares them,
// whatever the order here, and that order must put a part before the calls made on it:
// m_interpreter before each Context(), m_windows before Windows(), m_slots before Subjects().
GameSession::GameSession(CZavBase& engine, uint32_t randomSeed)
    : m_engine(engine),
      m_messages(engine.Platform()),
      m_textSettings(engine.Persistent()->System().Settings().text),
      m_advance(engine.Persistent()->System().Settings().advance),
      m_globals(engine.Persistent()->Globals()),
      m_readRecords(engine.Persistent()->ReadFlags()),
      m_scriptFiles(engine.Files()),
      m_pictures(engine.Files(), engine.Platform()),
      m_interpreter(script::InterpreterPorts{engine.Platform(), m_scriptFiles, engine.State(),
                                             script::TextReceivers{m_windows, m_driver, m_selection}, m_readRecords,
                                             m_globals, *this, randomSeed}),
      m_windows(engine.State(), m_textSettings, engine, m_driver, m_pictures,
                scene::StoryScript{m_interpreter, m_readRecords}, m_messages, engine.Glyphs(),
                scene::WindowLayers{engine.Layers().SceneLayer(), engine.Layers().DisplayLayer(),
                                    engine.Layers().WorkLayerB(), engine.Layers().Presentation()}),
      m_media(engine.Sound().Player(), m_sprites, engine.BacklogShown()),
      m_soundCommands{engine.Sound().Player(), m_windows},
      m_configHost(engine, m_driver),
      m_musicHost(engine),
      m_galleryHost(engine, m_globals, m_interpreter.Context(), m_driver, m_windows, m_rollback),
      m_screens(engine,
                BuiltInScreens(*this, [this] { QuickSave(); },
                               [this](std::function<void()> closed) { QuickLoad(std::move(closed)); },
                               m_configHost, m_interpreter.Context().Variables(), m_globals, m_musicHost,
                               m_galleryHost)),
      m_movieCommands(engine),
      m_selection(engine.State(), m_windows, m_textSettings, engine, m_driver, m_interpreter.Context(), m_messages),
      m_buttons(scene::ButtonParts{engine.State(), m_sprites, engine.Layers().SceneLayer(),
                                   engine.Layers().DisplayLayer(), engine.Layers().Presentation(), m_textSettings,
                                   engine.Glyphs(), engine.Platform(), engine, m_pictures, m_interpreter.Context()}),
      m_driver(scene::SceneParts{engine.State(), m_windows, m_textSettings, m_advance, m_sprites,
                                 SceneLayersOf(engine.Layers()), engine.Platform(), m_messages, engine, m_animation,
                                 m_pictures, m_interpreter, m_media, m_screens, &m_selection, &m_buttons,
                                 &m_buttons, &engine.Platform().Speech()}),
      m_spriteContext{m_sprites, m_pictures, engine.Files(), m_messages, m_globals, engine.State(),
                      engine.SaveFolder(), &m_animation, &engine},
      m_cutContext{m_sprites, SceneLayersOf(engine.Layers()), engine.State(), engine.Platform(), m_animation,
                   engine, &m_buttons},
      m_buttonContext{m_buttons, m_messages, engine.State(), m_pictures},
      m_effects(scene::EffectPorts{m_cutContext, m_spriteContext, m_windows.Windows(), m_textSettings, m_animation}),
      m_animation(scene::AnimationParts{m_cutContext, m_effects, m_buttons, m_windows, m_media, engine}),
      m_slotFiles(engine.SaveFolder()),
      m_slots(persistence::SlotSubjects{m_interpreter, engine.State(), m_windows, m_sprites, m_pictures, m_selection,
                                        m_driver, engine, engine.Platform(), engine.Layers().SceneLayer(),
                                        engine.Layers().DisplayLayer(), engine.Sound().Player(), m_buttons,
                                        m_effects.Continuous(), m_effects},
              m_slotFiles, engine.Persistent()->Globals(), engine.Persistent()->ReadFlags(), engine.Platform()),
      m_rollback(m_slots.Subjects()),
      m_slotsReporter(m_slotFiles),
      m_scriptReporter(m_interpreter, m_globals),
      m_windowReporter(m_windows),
      m_spriteReporter(m_sprites),
      m_sceneReporter(m_driver),
      m_selectionReporter(m_selection),
      m_buttonReporter(m_buttons),
      m_effectReporter(engine.State(), m_effects)
{
    // The table belongs to the interpreter. Filling it in the constructor means that the commands
    // are in place before Start can run a script line. The handler of "wbl" below refers to this
    // session, so the session must stay where it is.
    script::CommandTable& table = m_interpreter.Commands();
    scene::RegisterSpriteCommands(table, m_spriteContext, m_cutContext);
    scene::RegisterWindowCommands(table, m_windows);
    scene::RegisterButtonCommands(table, m_buttonContext);
    scene::RegisterEffectCommands(table, m_effects,
                                  scene::EffectPorts{m_cutContext, m_spriteContext, m_windows.Windows(), m_textSettings,
                                                     m_animation});
    m_effects.PrepareParticles();
    engine.Sound().SetLipSyncHost(&m_media);
    audio::RegisterSoundCommands(table, m_soundCommands);
    m_movieCommands.Register(table);
    table.Register("wbl", [this](script::ScriptContext&, script::LineCursor&, script::ArgumentBuffers& args) {
        m_driver.Wbl(args);
    });
}

GameSession::~GameSession()
{
    // The sound still has the pointer to m_media from the constructor, and m_media is destroyed
    // right after this body.
    m_engine.Sound().SetLipSyncHost(nullptr);
}

void GameSession::Start()
{
    // This must come before SetGame: the game is identified by its folder's name and by the labels
    // of the script that Start loads.
    m_interpreter.Start();
    // The START script is the one loaded now.
    m_slots.SetGame(persistence::IdentifyGame(platform::FolderName(m_engine.GameFolder()),
                                              m_interpreter.Source().Labels()));
}

// --- Engine services of the general commands -------------------------------

uint64_t GameSession::NowMs()
{
    return m_engine.NowMs();
}

void GameSession::SetCaption(std::string_view cp932Caption)
{
    m_engine.SetCaption(cp932Caption);
}

void GameSession::RequestClose()
{
    // Only puts a message in the queue, so the script command that asked returns before the window
    // handles the closing.
    m_engine.Platform().Queue().Post({platform::MsgKind::Close, 0, 0});
}

// The engine keeps the flag. The gate of the save and quick save rows, CommandAvailable and
// QuickSave all read it there, so one call from the script governs the button, the key and `float`
// together.
void GameSession::SetSavingEnabled(bool enabled)
{
    m_engine.SetSavingEnabled(enabled);
}

void GameSession::SetLoadingEnabled(bool enabled)
{
    m_engine.SetLoadingEnabled(enabled);
}

void GameSession::OpenScreen(int floatNumber, int variant)
{
    (void)m_screens.OpenByFloat(floatNumber, variant);
}

void GameSession::OpenDocument(std::string_view cp932Target)
{
    // Script text is CP932, while the desktop call is given UTF-8.
    platform::OpenWithDesktop(cp932::ToUtf8(cp932Target));
}

void GameSession::RecreateFont(const script::FontSettings& font)
{
    scene::ApplyFont(m_textSettings, font, m_messages);
}

void GameSession::StopSoundAndMovie()
{
    for (int channel = 0; channel < audio::kChannelCount; ++channel)
        m_engine.Sound().Player().StopSound(channel);
    m_movieCommands.StopAvi();
}

void GameSession::QuickSave()
{
    // The row's gate has asked this already when the table opens the quick save; the check here
    // covers a direct call. The result of the save is dropped.
    if (m_engine.SavingEnabled())
        (void)m_slots.QuickSave();
}

void GameSession::QuickLoad(std::function<void()> closed)
{
    // No question is asked when there is nothing to load or loading is off, but the callback must
    // still run: without it OpenByFloat would begin a wait that nothing ends.
    if (!m_engine.LoadingEnabled() || !m_slots.HasSave(persistence::kQuickSlot)) {
        closed();
        return;
    }
    m_engine.Modes().Confirm(screens::ConfirmKind::QuickLoad, [this, closed = std::move(closed)](int answer) {
        // This runs inside the question's own handler, where the game beneath must not be
        // replaced, so a yes only places the request. The callback follows for any answer, which
        // also releases a script held by `float` 8.
        if (answer == screens::kConfirmYes)
            m_engine.Request({EngineRequestKind::Load, persistence::kQuickSlot});
        closed();
    });
}

std::string GameSession::CurrentMemo()
{
    return m_interpreter.General().Memo();
}

bool GameSession::Save(int slot, std::span<const uint8_t> thumbnail, std::string_view comment)
{
    // Under the hold of a screen `float` opened, the script runs: that is
    // the wait the save records, so that a load of it goes on.
    if (!m_screens.HoldsScript())
        return m_slots.SaveSlot(slot, thumbnail, comment);
    // The wait is lifted just for the save. Recorded in the slot, it would leave the loaded game
    // waiting for the closing of a screen that is not open there. It is put back whether or not
    // the save worked, because the screen is still open now and its closing ends the wait.
    EngineState& state = m_engine.State();
    state.EndWait(PND_BUSY);
    const bool saved = m_slots.SaveSlot(slot, thumbnail, comment);
    state.BeginWait(PND_BUSY);
    return saved;
}

// The slot is checked now so that the caller learns of a refusal at once. True means that the load
// was requested, not that it has happened.
bool GameSession::RequestLoad(int slot)
{
    if (!m_slots.CanLoad(slot))
        return false;
    m_engine.Request({EngineRequestKind::Load, slot});
    return true;
}

void GameSession::ApplyLoad(int slot)
{
    // When the load fails, the scene tick is not installed and the rollback history is kept.
    if (!m_slots.LoadSlot(slot))
        return;
    m_driver.InstallSceneTick();
    // The loaded game's earlier pages are not the ones kept.
    m_rollback.Clear();
}

void GameSession::ApplyStepBack()
{
    (void)m_rollback.StepBack();
}

// Only starts the return; the backlog, page text and history are cleared in ReturnedToTitle.
void GameSession::ApplyReturnToTitle()
{
    m_interpreter.General().BackTitle();
}

void GameSession::SaveReadFlags()
{
    // The mark is brought up to date before the records are written, so that the file includes the
    // latest reading.
    m_windows.UpdateReadMark();
    (void)m_readRecords.Save();
}

void GameSession::ReturnedToTitle()
{
    // Saving comes first because it updates the read mark through the windows, whose page text is
    // cleared below. The backlog, page and rollback then go together, so that nothing of the ended
    // story can be reached from the next one.
    SaveReadFlags();
    m_driver.ClearBacklog();
    m_windows.ClearPageText();
    m_driver.InstallSceneReset();
    m_rollback.Clear();
}

} // namespace zav
