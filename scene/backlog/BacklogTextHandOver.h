// Where the backlog takes its part of the interpreter's text hand-over: the
// entries of text lines and clrbacklog go to the scene driver; selection
// lines go on to `others` until the selection menus take them.
#pragma once

#include "scene/SceneDriver.h"
#include "script/TextHandOver.h"

namespace zav::scene {

class BacklogTextHandOver final : public script::ITextHandOver {
public:
    BacklogTextHandOver(SceneDriver& driver, script::ITextHandOver& others) : m_driver(driver), m_others(others) {}

    void AppendBacklog(std::string_view text) override { m_driver.AppendBacklog(text); }
    void BeginText(std::string_view text, int charCount) override { m_others.BeginText(text, charCount); }
    void OpenSelection(std::string_view line) override { m_others.OpenSelection(line); }
    bool BeginNameLabel() override { return m_others.BeginNameLabel(); }
    void EndNameLabel(std::string_view speaker) override { m_others.EndNameLabel(speaker); }
    void CountLineBreak() override { m_others.CountLineBreak(); }
    bool CanBreakPageLine() const override { return m_others.CanBreakPageLine(); }
    void BreakPageLine() override { m_others.BreakPageLine(); }
    void ClearBacklogAndPage() override
    {
        m_driver.ClearBacklog();
        m_others.ClearBacklogAndPage();
    }

private:
    SceneDriver& m_driver;
    script::ITextHandOver& m_others;
};

} // namespace zav::scene
