// Where the selection menus take their part of the interpreter's text
// hand-over: a selection line opens a menu; everything else goes on to
// `others`.
#pragma once

#include "scene/selection/SelectionMenu.h"
#include "script/TextHandOver.h"

namespace zav::scene {

class SelectionTextHandOver final : public script::ITextHandOver {
public:
    SelectionTextHandOver(SelectionMenu& menu, script::ITextHandOver& others) : m_menu(menu), m_others(others) {}

    void OpenSelection(std::string_view line) override { m_menu.OpenSelection(line); }
    void AppendBacklog(std::string_view text) override { m_others.AppendBacklog(text); }
    void BeginText(std::string_view text, int charCount) override { m_others.BeginText(text, charCount); }
    bool BeginNameLabel() override { return m_others.BeginNameLabel(); }
    void EndNameLabel(std::string_view speaker) override { m_others.EndNameLabel(speaker); }
    void CountLineBreak() override { m_others.CountLineBreak(); }
    bool CanBreakPageLine() const override { return m_others.CanBreakPageLine(); }
    void BreakPageLine() override { m_others.BreakPageLine(); }
    void ClearBacklogAndPage() override { m_others.ClearBacklogAndPage(); }

private:
    SelectionMenu& m_menu;
    script::ITextHandOver& m_others;
};

} // namespace zav::scene
