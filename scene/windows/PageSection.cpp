/*
 * Copies the story text state into a saved page and puts it back at a load. RestorePage fills the
 * page before the line because RestoreLine times the automatic advance by the size of the page.
 */
#include "scene/windows/PageSection.h"

#include "base/Cp932.h"
#include "base/SlotSection.h"

namespace zav::scene {

namespace {

std::string NewestSpeaker(const Backlog& backlog)
{
    if (backlog.Empty())
        return {};
    const SpeakerSplit split = SplitSpeaker(backlog.At(backlog.Count() - 1).text);
    // The cut leaves one byte of the field free and drops a two-byte character whole when only its
    // first byte would fit.
    return std::string(cp932::CutAtBoundary(split.name, kNameField - 1));
}

} // namespace

SavedPage CapturePage(const StoryWindows& windows, const Backlog& backlog)
{
    return {NewestSpeaker(backlog),
            static_cast<int32_t>(windows.TypePosition()),
            std::string(windows.Page().View()),
            windows.LineText(),
            windows.Windows().CurrentIndex(),
            windows.RedrawOnNextText() ? 1 : 0};
}

bool PageFits(const SavedPage& saved, size_t windowCount)
{
    // Without windows the index is -1, or 0 in files that never had one.
    const bool window = windowCount == 0 ? InRange(saved.currentWindow, -1, 0)
                                         : InRange(saved.currentWindow, 0, static_cast<int32_t>(windowCount) - 1);
    return window && InRange(saved.textFlag, 0, 1);
}

void RestorePage(StoryWindows& windows, script::IBacklogText& backlog, const SavedPage& saved, int32_t playMode)
{
    windows.Windows().SetCurrent(saved.currentWindow);
    windows.NameLabel() = saved.speaker;
    windows.Page().Clear();
    windows.Page().Append(saved.pageText);
    windows.RestoreLine(saved.lineText, static_cast<size_t>(saved.readOffset));
    // The backlog starts again with the page of the save.
    backlog.ClearBacklog();
    const std::string& text = playMode == 2 ? saved.lineText : saved.pageText;
    // Speaker "A" and text "Hi" become "[A]Hi", the form from which NewestSpeaker takes the name
    // at the next save. Without text no entry is made.
    if (!text.empty())
        backlog.AppendBacklog(saved.speaker.empty() ? text : "[" + saved.speaker + "]" + text);
    windows.SetRedrawOnNextText(saved.textFlag != 0);
}

} // namespace zav::scene
