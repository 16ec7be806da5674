/*
 * Joins the script interpreter to the message windows, the sprites and the engine core. The
 * constructor wires them to the engine's shared state and layers and fills the command table, and
 * Start then sets the interpreter going. Control comes back through the host methods: text calls
 * go to the message windows, general services go to the engine, and waits pump messages and step
 * the effects. Pictures are drawn into layers, and PresentNow passes the result to the backend.
 */
#include "engine/GameScene.h"

#include "engine/ZavBase.h"
#include "platform/Cp932.h"
#include "platform/ShellOpen.h"

namespace zav {

namespace {

// Registers `handler` for the command of that name; the table knows every
// name, so a miss is a programming error caught by the tests.
void RegisterByName(script::CommandTable& table, std::string_view name, script::CommandHandler handler)
{
    const int number = table.Find(name);
    if (number >= 0)
        table.Register(number, std::move(handler));
}

} // namespace

GameScene::GameScene(CZavBase& engine, uint32_t randomSeed)
    : m_engine(engine),
      m_messages(engine.Platform()),
      m_scriptFiles(engine.Files()),
      m_windows(engine.State(), m_textSettings, *this, m_messages, engine.Glyphs(),
                scene::WindowLayers{engine.Layers().SceneLayer(), engine.Layers().DisplayLayer(),
                                    engine.Layers().WorkLayerB()}),
      m_pictures(engine.Files(), engine.Platform()),
      m_spriteContext{m_sprites, m_pictures, engine.Files(), m_messages, m_globals, engine.State(),
                      engine.SaveFolder(), this},
      m_cutContext{m_sprites,
                   scene::SceneLayers{engine.Layers().SceneLayer(), engine.Layers().DisplayLayer(),
                                      engine.Layers().WorkLayerA(), engine.Layers().WorkLayerB()},
                   engine.State(), engine.Platform(), *this, nullptr},
      m_interpreter(script::InterpreterPorts{engine.Platform(), m_scriptFiles, engine.State(), *this, m_readRecords,
                                             m_globals, *this, randomSeed}),
      m_scriptReporter(m_interpreter, m_globals),
      m_windowReporter(m_windows),
      m_spriteReporter(m_sprites)
{
    // The handlers below capture this object, so it must stay at one address for as long as the
    // table can call them.
    script::CommandTable& table = m_interpreter.Commands();
    scene::RegisterSpriteCommands(table, m_spriteContext, m_cutContext);
    RegisterByName(table, "wnd", [this](script::ScriptContext&, script::LineCursor&, script::ArgumentBuffers& args) {
        m_windows.Wnd(args);
    });
    RegisterByName(table, "wndon", [this](script::ScriptContext&, script::LineCursor&, script::ArgumentBuffers& args) {
        m_windows.WndOn(args.Int(0));
    });
    RegisterByName(table, "wndoff",
                   [this](script::ScriptContext&, script::LineCursor&, script::ArgumentBuffers& args) {
                       m_windows.WndOff(args.Int(0));
                   });
    RegisterByName(table, "cls", [this](script::ScriptContext&, script::LineCursor&, script::ArgumentBuffers& args) {
        m_windows.Cls(args.Int(0));
    });
}

GameScene::~GameScene() = default;

void GameScene::Start()
{
    m_interpreter.Start();
}

bool GameScene::RunEffectStep()
{
    // The cut's tick runs before the sprites are animated, so both can add to one frame.
    bool drew = scene::RunCutTick(m_cutContext);
    // AnimateSprites stands left of the || on purpose: with the operands swapped, a frame in which
    // the cut drew would skip the sprite animation.
    drew = scene::AnimateSprites(m_cutContext, false) || drew;
    return drew;
}

void GameScene::ReportMissingOnce(const std::string& what)
{
    // The insert succeeds just the first time a text is seen, so a script that repeats a request
    // in a loop gives one message. The comparison is on the whole text.
    if (m_reportedMissing.insert(what).second)
        m_messages.Debug(what);
}

// --- The text hand-over ---------------------------------------------------

void GameScene::AppendBacklog(std::string_view)
{
    // The backlog keeps its entries once the scene driver owns it.
}

void GameScene::BeginText(std::string_view text, int charCount)
{
    m_windows.BeginText(text, charCount);
}

void GameScene::OpenSelection(std::string_view)
{
    ReportMissingOnce("選択肢の表示はまだ実装されていません。");
}

bool GameScene::BeginNameLabel()
{
    return m_windows.StartNameLine();
}

void GameScene::EndNameLabel(std::string_view speaker)
{
    m_windows.NameLabel() = std::string(speaker);
}

void GameScene::CountLineBreak()
{
    if (scene::MessageWindow* window = m_windows.Windows().Current()) {
        ++window->line;
        window->column = 0;
    }
}

bool GameScene::CanBreakPageLine() const
{
    // A break needs text on the page already. While a redraw waits for the next text it is refused
    // too, so no blank line is added to a page about to be replaced.
    return !m_windows.Page().Empty() && !m_windows.RedrawOnNextText();
}

void GameScene::BreakPageLine()
{
    m_windows.EmptyLine();
}

void GameScene::ClearBacklogAndPage()
{
    m_windows.ClearPage();
}

// --- Engine services of the general commands -------------------------------

uint64_t GameScene::NowMs()
{
    return m_engine.Platform().NowMs();
}

void GameScene::SetCaption(std::string_view cp932Caption)
{
    m_engine.SetCaption(cp932Caption);
}

void GameScene::RequestClose()
{
    // Closing is posted as a message, so the calling command returns first and the close is
    // handled when the queue is next read.
    m_engine.Platform().Queue().Post({platform::MsgKind::Close, 0, 0});
}

void GameScene::SetSavingEnabled(bool enabled)
{
    m_engine.SetSavingEnabled(enabled);
}

void GameScene::SetLoadingEnabled(bool enabled)
{
    m_engine.SetLoadingEnabled(enabled);
}

void GameScene::OpenScreen(script::ScreenRequest screen, int)
{
    // The number is part of the text, so two requests for screen 3 give one message and a request
    // for screen 4 gives another.
    ReportMissingOnce("画面 " + std::to_string(static_cast<int>(screen)) + " はまだ実装されていません。");
}

void GameScene::OpenDocument(std::string_view cp932Target)
{
    // Script text is in code page 932, while the desktop call is given UTF-8.
    platform::OpenWithDesktop(cp932::ToUtf8(cp932Target));
}

void GameScene::RecreateFont(const script::FontSettings& font)
{
    // A height of zero or less keeps the current one. The height is the one font setting taken
    // over here.
    if (font.height > 0)
        m_textSettings.fontHeight = font.height;
}

void GameScene::StopSoundAndMovie()
{
    // Nothing plays until the sound system and the movie player exist.
}

void GameScene::ReturnedToTitle()
{
    // The page is emptied before the engine installs its scene reset.
    m_windows.ClearPage();
    m_engine.InstallSceneReset();
}

// --- Host of the message windows --------------------------------------------

void GameScene::MarkDirty(const Rect& rect)
{
    m_engine.Layers().Presentation().UpdateRect(rect);
}

void GameScene::PresentNow()
{
    m_engine.Layers().Present(m_engine.Platform().Backend());
}

bool GameScene::PumpOnce()
{
    return m_engine.Pump();
}

bool GameScene::SkipKeyDown()
{
    return m_engine.SkipKeyDown();
}

void GameScene::SetSaveLoadEnabled(bool enabled)
{
    // Saving and loading are switched together here, while the two separate setters above change
    // one without the other.
    m_engine.SetSavingEnabled(enabled);
    m_engine.SetLoadingEnabled(enabled);
}

bool GameScene::WindowsHiddenByPlayer() const
{
    return m_engine.WindowsHidden();
}

void GameScene::RestoreHiddenWindows()
{
    // Clears the flag that WindowsHiddenByPlayer reports, then draws again the windows whose state
    // is shown.
    m_engine.SetWindowsHidden(false);
    RedrawWindows();
}

bool GameScene::AutoModeOn() const
{
    return false;
}

std::optional<std::string> GameScene::VoicePrefix()
{
    // A missing variable and one that is not a string both give no value. A string variable gives
    // its text even when that is empty, so callers can tell the two cases apart.
    if (const script::SymbolEntry* cv = m_interpreter.Variables().Find("cv"))
        if (cv->Kind() == script::SymbolKind::String)
            return cv->Text();
    return std::nullopt;
}

void GameScene::PlayVoice(std::string_view)
{
    // Voices play once the sound system exists.
}

void GameScene::UpdateReadMark()
{
    m_readRecords.MarkRead(m_interpreter.Position());
}

bool GameScene::AtUnreadText()
{
    const script::ScriptPosition position = m_interpreter.Position();
    return m_readRecords.ReadMark(position) <= position.line;
}

bool GameScene::LoadPicture(std::string_view name, scene::Picture& picture)
{
    return m_pictures.LoadPicture(picture, name, scene::PictureLoadOptions{});
}

// --- Host of the cut -----------------------------------------------------------

void GameScene::HideWindows()
{
    // This changes the state of the windows and draws nothing, so their pixels stay in the layers
    // until something redraws the scene.
    for (scene::MessageWindow& window : m_windows.Windows().All())
        window.state = scene::kWindowHidden;
    m_engine.SetWindowsHidden(true);
}

void GameScene::RedrawWindows()
{
    for (scene::MessageWindow& window : m_windows.Windows().All()) {
        // Windows in another state are skipped, so a redraw does not bring back one that
        // HideWindows has put away.
        if (window.state == scene::kWindowShown)
            m_windows.DrawWindow(window, m_engine.Layers().SceneLayer(), m_engine.Layers().DisplayLayer());
    }
}

bool GameScene::SceneHeld()
{
    return false;
}

void GameScene::DisableSaveAndLoad()
{
    // In another play mode the two switches keep their present setting.
    if (m_engine.State().playMode == 0)
        SetSaveLoadEnabled(false);
}

// --- In-place waits ----------------------------------------------------------------

bool GameScene::Pump()
{
    return m_engine.Pump();
}

void GameScene::AnimationTickAndPresent()
{
    // The result is ignored, so the frame is presented even when neither the cut nor the sprites
    // drew.
    RunEffectStep();
    PresentNow();
}

bool GameScene::NoWait()
{
    return false;
}

} // namespace zav
