/*
 * Exercises the cursor arithmetic of a message window and the rebuilding of the window table,
 * without a script or a screen. The cursor is kept both in pixels and as line and column, and
 * wrapping or ending a line has to move the two together.
 */
#include "scene/windows/MessageWindow.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

MessageWindow ThreeLineWindow()
{
    MessageWindow w;
    w.originX = 10;
    w.originY = 20;
    w.lineHeight = 24;
    w.charWidth = 24;
    w.lines = 3;
    w.charsPerLine = 5;
    // Comes after the origin is set, because the cursor is taken from it: here (10, 20).
    w.CursorToOrigin();
    return w;
}

TEST(MessageWindow, WrappingPastTheLastLineReturnsToTheFirst)
{
    MessageWindow w = ThreeLineWindow();
    const int pitch = w.LinePitch(6);
    w.cursorX = 100;
    w.column = 5;
    w.Wrap(6);
    EXPECT_EQ((Point{w.cursorX, w.cursorY}), (Point{10, 20 + pitch}));
    EXPECT_EQ(w.line, 1);
    EXPECT_EQ(w.column, 0);
    w.Wrap(6);
    EXPECT_EQ(w.line, 2);
    w.Wrap(6);
    EXPECT_EQ((Point{w.cursorX, w.cursorY}), (Point{10, 20}));
    EXPECT_EQ(w.line, 0);
}

TEST(MessageWindow, EndOfTextLineGoesDownWhileTheIndexIsBelowTheLineCount)
{
    MessageWindow w = ThreeLineWindow();
    const int pitch = w.LinePitch(0);
    for (int expected = 1; expected <= 3; ++expected) {
        w.EndLine(0);
        EXPECT_EQ(w.line, expected);
        EXPECT_EQ(w.cursorY, 20 + expected * pitch);
    }
    w.EndLine(0);
    EXPECT_EQ(w.line, 0);
    EXPECT_EQ(w.cursorY, 20);
}

TEST(MessageWindow, PromptFollowsTheCursorOrStartsTheNextLineWhenFull)
{
    MessageWindow w = ThreeLineWindow();
    w.cursorX = 58;
    w.column = 2;
    EXPECT_EQ(w.PromptPosition(4), (Point{58, 20}));
    // Five cells of 24 from x 10 give 130, a full line, so the prompt goes to x 10 one pitch
    // lower: 20 + 24 + 4 = 48.
    w.cursorX = 130;
    w.column = 5;
    EXPECT_EQ(w.PromptPosition(4), (Point{10, 48}));
}

TEST(WindowTable, CreateReplacesTheTableWithAtLeastOneWindow)
{
    WindowTable table;
    EXPECT_EQ(table.CurrentIndex(), -1);
    EXPECT_EQ(table.Current(), nullptr);
    table.Create(3);
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.CurrentIndex(), 0);
    EXPECT_EQ(table.At(2).state, kWindowHidden);
    // A mark that shows the second Create builds new windows: x is 0 again afterwards.
    table.At(0).x = 7;
    table.Create(0);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.At(0).x, 0);
    EXPECT_FALSE(table.Has(1));
    EXPECT_FALSE(table.Has(-1));
}

} // namespace
} // namespace zav::scene
