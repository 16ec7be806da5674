#include "scene/selection/SelectionMenu.h"

#include <algorithm>
#include <string>

namespace zav::scene {

namespace {

constexpr std::string_view kNoWindowForMenu = "名前ラベルを表示するカレントウィンドウが設定されていません。";
constexpr std::string_view kNoWindowAtMenu = "PND_SLCT がアクティブなウィンドウのない状態で発行されました。";
// The page escape added to a chosen text in the novel play mode, where the
// backlog's pages follow the story's.
constexpr std::string_view kPageEscape = "\\f";
constexpr int32_t kPlayModeNovel = 2;

// The pointer goes this far into a choice from its left edge, and this far
// above its bottom edge when the menu opens or a key moved the highlight.
constexpr int kPointerInset = 4;
constexpr int kFirstChoiceAboveBottom = 5;
constexpr int kKeyChoiceAboveBottom = 4;

// The text colour for the time of one drawing; the colour in force before
// comes back afterwards.
class TextColourScope {
public:
    TextColourScope(TextSettings& settings, uint32_t colour) : m_settings(settings), m_saved(settings.textColor)
    {
        settings.textColor = colour;
    }
    ~TextColourScope() { m_settings.textColor = m_saved; }
    TextColourScope(const TextColourScope&) = delete;
    TextColourScope& operator=(const TextColourScope&) = delete;

private:
    TextSettings& m_settings;
    uint32_t m_saved;
};

} // namespace

SelectionMenu::SelectionMenu(EngineState& state, StoryWindows& windows, TextSettings& settings,
                             IEngineHost& engine, ISelectionHost& host, script::ScriptContext& script,
                             script::ScriptMessages& messages)
    : m_state(state), m_windows(windows), m_settings(settings), m_engine(engine), m_host(host), m_script(script),
      m_messages(messages)
{
}

void SelectionMenu::OpenSelection(std::string_view line)
{
    MessageWindow* window = m_windows.Windows().Current();
    if (!window) {
        m_messages.Debug(kNoWindowForMenu);
        return;
    }
    if (!window->Shown())
        m_windows.ShowWindow(*window);

    const ChoiceLayout layout{{window->cursorX, window->cursorY},
                              window->CharPitch(m_settings.charSpacing),
                              window->LinePitch(m_settings.lineSpacing),
                              window->charsPerLine};
    if (m_choices.Parse(line, layout) != ChoiceParse::Open)
        return;
    m_state.BeginWait(PND_SLCT);
    m_windows.UpdateReadMark();

    m_highlight = -1;
    DrawChoices(*window);
    m_windows.MarkDirty(MenuRect(*window));
    PointAtFirstChoice();
    // A skip toggled on stops at a menu; the held skip key waits here too.
    if (m_state.textMode == TextMode::SkipAll)
        m_state.textMode = TextMode::Normal;
}

MessageWindow* SelectionMenu::MenuWindow()
{
    MessageWindow* window = m_windows.Windows().Current();
    if (!window) {
        m_messages.Debug(kNoWindowAtMenu);
        return nullptr;
    }
    if (!window->Shown() || !IsOpen())
        return nullptr;
    return window;
}

void SelectionMenu::ChoicePress(Point pointer)
{
    MessageWindow* window = MenuWindow();
    if (!window || m_highlight < 0 || m_highlight >= m_choices.Count())
        return;
    if (m_choices.At(m_highlight).ScreenRect(*window).Contains(pointer))
        TakeChoice(*window, m_highlight);
}

void SelectionMenu::ChoiceHover(Point pointer)
{
    MessageWindow* window = m_windows.Windows().Current();
    if (!window || !window->Shown() || !IsOpen())
        return;
    int target = -1;
    for (int i = 0; i < m_choices.Count(); ++i) {
        if (m_choices.At(i).ScreenRect(*window).Contains(pointer)) {
            target = i;
            break;
        }
    }
    if (target != m_highlight)
        SetHighlight(*window, m_highlight, target);
}

void SelectionMenu::ChoiceKey(platform::InputAction action)
{
    MessageWindow* window = MenuWindow();
    if (!window)
        return;
    int next = m_highlight;
    if (action == platform::InputAction::MenuUp)
        next = m_highlight < 0 ? 0 : std::max(m_highlight - 1, 0);
    else if (action == platform::InputAction::MenuDown)
        next = m_highlight < 0 ? 0 : std::min(m_highlight + 1, m_choices.Count() - 1);
    if (next == m_highlight)
        return;
    SetHighlight(*window, m_highlight, next);
    // The pointer goes onto the new highlight, so that hover keeps it and
    // the next press takes it.
    MovePointerInto(*window, m_choices.At(next), kKeyChoiceAboveBottom);
}

void SelectionMenu::PointAtFirstChoice()
{
    const MessageWindow* window = m_windows.Windows().Current();
    if (window && IsOpen())
        MovePointerInto(*window, m_choices.At(0), kFirstChoiceAboveBottom);
}

void SelectionMenu::Redraw()
{
    MessageWindow* window = m_windows.Windows().Current();
    if (!window || !window->Shown() || !IsOpen())
        return;
    DrawChoices(*window);
    m_windows.MarkDirty(MenuRect(*window));
}

void SelectionMenu::Restore(std::span<const Choice> choices)
{
    m_choices.Restore(choices);
    m_highlight = -1;
}

void SelectionMenu::DrawChoices(MessageWindow& window)
{
    // Each choice's area is cleared first, so that drawing the menu again
    // over itself leaves the same picture.
    for (int i = 0; i < m_choices.Count(); ++i) {
        const Choice& choice = m_choices.At(i);
        m_windows.RestoreBackground(window, choice.ScreenRect(window));
        DrawChoice(window, choice, i == m_highlight);
    }
}

void SelectionMenu::DrawChoice(MessageWindow& window, const Choice& choice, bool highlighted)
{
    const uint32_t colour = highlighted || !m_greyOthers ? m_settings.textColor : kChoiceGrey;
    const TextColourScope scope(m_settings, colour);
    // The glyphs are placed through the window's cursor, which keeps
    // marking where the menu starts.
    const Point cursor{window.cursorX, window.cursorY};
    const int column = window.column;
    const int charPitch = window.CharPitch(m_settings.charSpacing);
    const int linePitch = window.LinePitch(m_settings.lineSpacing);
    // Wrapped lines start again at the choice's own left edge, inside its
    // rectangle.
    for (const ChoiceCell& cell : ChoiceCells(choice.text, window.charsPerLine)) {
        window.cursorX = choice.x + cell.column * charPitch;
        window.cursorY = choice.y + cell.line * linePitch;
        window.column = cell.column;
        m_windows.DrawGlyph(window, cell.character);
    }
    window.cursorX = cursor.x;
    window.cursorY = cursor.y;
    window.column = column;
}

void SelectionMenu::SetHighlight(MessageWindow& window, int oldIndex, int newIndex)
{
    Rect dirty;
    for (const int index : {oldIndex, newIndex}) {
        if (index < 0 || index >= m_choices.Count())
            continue;
        const Choice& choice = m_choices.At(index);
        const Rect rect = choice.ScreenRect(window);
        m_windows.RestoreBackground(window, rect);
        DrawChoice(window, choice, index == newIndex);
        dirty = dirty.Union(rect);
    }
    m_highlight = newIndex;
    m_windows.MarkDirty(dirty.Intersect(kScreenRect));
}

void SelectionMenu::TakeChoice(MessageWindow& window, int index)
{
    std::string entry = m_choices.At(index).text;
    if (m_state.playMode == kPlayModeNovel)
        entry += kPageEscape;
    m_host.AppendBacklog(entry);

    m_state.EndWait();
    m_windows.SetRedrawOnNextText(false);
    m_script.Reg().SetInt(index);

    // Choices may reach below the window: their area is cleared before the
    // window is drawn empty.
    const Rect menu = MenuRect(window);
    m_windows.RestoreBackground(window, menu);
    m_windows.MarkDirty(menu);
    m_choices.Close();
    m_highlight = -1;
    window.CursorToOrigin();
    m_windows.ShowWindow(window);

    // The page is cleared before the script's next text.
    Action skipPage;
    skipPage.type = ACT_SKIPPAGE;
    skipPage.params[0] = m_windows.Windows().CurrentIndex();
    m_state.actionQueue.SetHead(skipPage);

    m_windows.NameLabel().clear();
    if (m_state.textMode != TextMode::NoSkip) {
        m_host.StopVoiceOnAdvance();
        if (m_state.textMode != TextMode::SkipRead)
            m_state.textMode = TextMode::Normal;
    }
}

void SelectionMenu::MovePointerInto(const MessageWindow& window, const Choice& choice, int aboveBottom)
{
    m_engine.MovePointer(
        {window.x + choice.x + kPointerInset, window.y + choice.y + choice.height - aboveBottom});
}

Rect SelectionMenu::MenuRect(const MessageWindow& window) const
{
    Rect rect = window.Bounds();
    for (const Choice& choice : m_choices.Open())
        rect = rect.Union(choice.ScreenRect(window));
    return rect.Intersect(kScreenRect);
}

} // namespace zav::scene
