/*
 * Moves a window's text cursor in step with its column and line counters, and rebuilds the window
 * table.
 */
#include "scene/windows/MessageWindow.h"

#include <algorithm>

namespace zav::scene {

void MessageWindow::CursorToOrigin()
{
    cursorX = originX;
    cursorY = originY;
    column = 0;
    line = 0;
}

void MessageWindow::Wrap(int lineSpacing)
{
    column = 0;
    cursorX = originX;
    ++line;
    cursorY += LinePitch(lineSpacing);
    if (line > lines - 1) {
        cursorY = originY;
        line = 0;
    }
}

void MessageWindow::EndLine(int lineSpacing)
{
    column = 0;
    cursorX = originX;
    // The index may reach `lines` itself here: with 3 lines EndLine steps 0, 1, 2, 3, 0, while
    // Wrap steps 0, 1, 2, 0.
    if (line < lines) {
        ++line;
        cursorY += LinePitch(lineSpacing);
    } else {
        cursorY = originY;
        line = 0;
    }
}

Point MessageWindow::PromptPosition(int lineSpacing) const
{
    if (column >= charsPerLine)
        return {originX, cursorY + LinePitch(lineSpacing)};
    return {cursorX, cursorY};
}

void WindowTable::Create(int count)
{
    // Clearing first makes every window a default one, since resize alone would keep existing
    // entries.
    m_windows.clear();
    m_windows.resize(static_cast<size_t>(std::max(count, 1)));
    m_current = 0;
}

} // namespace zav::scene
