// Selection menus. A selection line of the script ("/はい/いいえ//") opens a
// menu in the current message window: the choices stand one under the
// other from the window's text cursor, and the scene waits (PND_SLCT). The
// highlight follows the pointer and the cursor keys; the choices other than
// the highlighted one are drawn in grey. A press on the highlighted choice
// stores its index (from 0) in `reg`, adds its text to the backlog and lets
// the script go on, which then branches on `reg`.
//
// The scene driver reaches the menu through ISelectionMenu while WaitState
// is PND_SLCT; everything runs on the main thread.
#pragma once

#include "platform/InputAction.h"
#include "scene/selection/ChoiceList.h"
#include "scene/windows/StoryWindows.h"
#include "scene/ScenePorts.h"
#include "scene/selection/SelectionHost.h"
#include "scene/EngineHost.h"
#include "scene/windows/TextSettings.h"
#include "script/EngineState.h"
#include "script/ScriptContext.h"
#include "script/ScriptMessages.h"
#include "script/SelectionText.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zav::scene {

// The colour of the choices that are not highlighted (a colour reference).
inline constexpr uint32_t kChoiceGrey = 0xC0C0C0;

class SelectionMenu final : public ISelectionMenu, public script::ISelectionText {
public:
    // `settings` is the live record the message windows draw with: the menu
    // draws its grey choices by changing the text colour for the time of
    // the drawing.
    // The chosen index goes to the result register of `script`.
    SelectionMenu(EngineState& state, StoryWindows& windows, TextSettings& settings, IEngineHost& engine,
                  ISelectionHost& host, script::ScriptContext& script, script::ScriptMessages& messages);

    // A selection line from the interpreter: shows the current window if
    // needed, lays out and draws the choices, puts the pointer on the first
    // one and waits (PND_SLCT); a skip toggled on ends here. Without a
    // current window, with no choice or with more than fifteen, no menu
    // opens and the script goes on.
    void OpenSelection(std::string_view line) override;

    // A press released at `pointer` (screen): takes the highlighted choice
    // when the pointer is on it. The driver has offered the press to the
    // window buttons first.
    void ChoicePress(Point pointer);
    // Every frame: the highlight follows the pointer.
    void ChoiceHover(Point pointer);
    // Menu up and down move the highlight, and the pointer follows it; other
    // actions do nothing.
    void ChoiceKey(platform::InputAction action);
    // The pointer on the first choice: after the save and load screens and
    // the backlog return to the menu.
    void PointAtFirstChoice();
    // Draws the choices again, after a screen or the backlog covered them.
    void Redraw() override;

    // --- ISelectionMenu: the scene driver's names for the above -------------
    void TakeChoiceAt(Point pointer) override { ChoicePress(pointer); }
    void HoverAt(Point pointer) override { ChoiceHover(pointer); }
    void MoveHighlight(int step) override
    {
        ChoiceKey(step < 0 ? platform::InputAction::MenuUp : platform::InputAction::MenuDown);
    }
    void PointerToFirstChoice() override { PointAtFirstChoice(); }
    // The save screen returns to the menu as the load screen does.
    void PointerBackOnMenu() override { PointAtFirstChoice(); }

    // A game saved at a menu: its choices come back with no highlight (the
    // loader sets PND_SLCT and draws the scene, then calls Redraw).
    void Restore(std::span<const Choice> choices);

    bool IsOpen() const { return m_choices.Count() > 0; }
    const ChoiceList& Choices() const { return m_choices; }
    // The highlighted choice, or -1.
    int Highlight() const { return m_highlight; }
    // Whether the choices other than the highlighted one are grey (on
    // unless a game turns it off).
    bool GreyOthers() const { return m_greyOthers; }
    void SetGreyOthers(bool on) { m_greyOthers = on; }

private:
    // The current window while it is shown and a menu is open; null
    // otherwise, after the message when there is no current window.
    MessageWindow* MenuWindow();
    void DrawChoices(MessageWindow& window);
    void DrawChoice(MessageWindow& window, const Choice& choice, bool highlighted);
    void SetHighlight(MessageWindow& window, int oldIndex, int newIndex);
    void TakeChoice(MessageWindow& window, int index);
    void MovePointerInto(const MessageWindow& window, const Choice& choice, int aboveBottom);
    Rect MenuRect(const MessageWindow& window) const;

    EngineState& m_state;
    StoryWindows& m_windows;
    TextSettings& m_settings;
    IEngineHost& m_engine;
    ISelectionHost& m_host;
    script::ScriptContext& m_script;
    script::ScriptMessages& m_messages;

    ChoiceList m_choices;
    int m_highlight = -1;
    bool m_greyOthers = true;
};

} // namespace zav::scene
