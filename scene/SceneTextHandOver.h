// The scene's side of the interpreter's text hand-over: text lines, speaker
// names and the page's line breaks go to the message windows; backlog
// entries and selection lines go on to `others` — the backlog and the
// selection menus, or the interpreter's headless stand-in for those that
// are not wired yet.
#pragma once

#include "scene/windows/StoryWindows.h"
#include "script/TextHandOver.h"

namespace zav::scene {

class SceneTextHandOver final : public script::ITextHandOver {
public:
    SceneTextHandOver(StoryWindows& windows, script::ITextHandOver& others) : m_windows(windows), m_others(others) {}

    void AppendBacklog(std::string_view text) override { m_others.AppendBacklog(text); }
    void BeginText(std::string_view text, int charCount) override { m_windows.BeginText(text, charCount); }
    void OpenSelection(std::string_view line) override { m_others.OpenSelection(line); }
    bool BeginNameLabel() override { return m_windows.BeginNameLabel(); }
    void EndNameLabel(std::string_view speaker) override { m_windows.EndNameLabel(speaker); }
    void CountLineBreak() override { m_windows.CountLineBreak(); }
    bool CanBreakPageLine() const override { return m_windows.CanBreakPageLine(); }
    void BreakPageLine() override { m_windows.BreakPageLine(); }
    void ClearBacklogAndPage() override
    {
        m_others.ClearBacklogAndPage();
        m_windows.ClearPageText();
    }

private:
    StoryWindows& m_windows;
    script::ITextHandOver& m_others;
};

} // namespace zav::scene
