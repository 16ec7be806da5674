// The galleries' controls: which can be hovered for a given shape (tabs,
// page buttons, filled cells) and where the arrow keys lead.
#include "screens/GalleryControls.h"

#include <gtest/gtest.h>

#include <vector>

namespace zav::screens::test {
namespace {

using namespace gallery;
using platform::InputAction;

// Builds a shape from category numbers, an entry count and a page index. A category number is used
// directly as an index into present, so it must be a slot that array has.
GalleryShape Shape(std::vector<int> categories, int entries, int page = 0)
{
    GalleryShape shape;
    for (int c : categories)
        shape.present[c] = true;
    shape.entries = entries;
    // Rounds up: with nine cells to a page, 9 entries give 17 / 9 = 1 page and 10 give 18 / 9 = 2.
    // No entries give 0 pages.
    shape.pages = (entries + kCellsPerPage - 1) / kCellsPerPage;
    shape.page = page;
    return shape;
}

// Takes the point from the production table, so the rows below need no coordinates of their own.
// The number indexes that table and must belong to a real control; kNoButton does not.
Point CentreOf(int control)
{
    return GalleryControls()[control].Centre();
}

TEST(GalleryControls, WhatThePointerCanHover)
{
    // The control serves twice: its centre is where the pointer goes, and its number is what the
    // hover is compared with.
    struct Row {
        const char* name;
        GalleryShape shape;
        int control;
        bool hoverable;
    };
    // The last two rows share one shape: 14 entries on page 1 leave 14 - 9 = 5 filled cells, so
    // cell 4 holds the last entry and cell 5 is empty.
    const std::vector<Row> rows = {
        {"nine entries: no page buttons", Shape({0, 1}, 9), kFirstPageButton, false},
        {"ten entries: page button 1", Shape({0, 1}, 10), kFirstPageButton + 1, true},
        {"ten entries: no page button 2", Shape({0, 1}, 10), kFirstPageButton + 2, false},
        {"one list: no tabs", Shape({0}, 5), kFirstTab, false},
        {"two lists: tab 1", Shape({0, 1}, 5), kFirstTab + 1, true},
        {"a missing list: no tab of its number", Shape({0, 2}, 5), kFirstTab + 1, false},
        {"back always", Shape({0}, 0), kBack, true},
        {"cell of the last entry", Shape({0}, 14, 1), kFirstCell + 4, true},
        {"cell past the last entry", Shape({0}, 14, 1), kFirstCell + 5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int hovered = GalleryHoverAt(row.shape, CentreOf(row.control));
        // A row that is not hoverable passes on any other result, not just kNoButton; the number
        // printed on failure tells which control was hit instead.
        EXPECT_EQ(hovered == row.control, row.hoverable) << hovered;
    }
}

TEST(GalleryControls, EdgesCountAsInside)
{
    // The first cell starts at 240,132 and is 256 by 144, so its far corner 496,276 still counts
    // and x = 497 is the first column outside.
    const GalleryShape shape = Shape({0}, 9);
    EXPECT_EQ(GalleryHoverAt(shape, {240, 132}), kFirstCell);
    EXPECT_EQ(GalleryHoverAt(shape, {496, 276}), kFirstCell);
    EXPECT_EQ(GalleryHoverAt(shape, {497, 276}), kNoButton);
}

TEST(GalleryControls, ArrowKeysLeadToTheirTargets)
{
    struct Row {
        const char* name;
        GalleryShape shape;
        int from;
        InputAction key;
        int to;
    };
    // 20 entries make three pages, and page 1 holds entries 9 to 17, so all nine cells are filled
    // and three page buttons exist.
    const GalleryShape full = Shape({0, 1, 2}, 20, 1);
    // Four entries make one page: cells 0 to 2 fill the top row and cell 3 starts the second, with
    // no page button above them.
    const GalleryShape four = Shape({0}, 4);
    // Cells lie three to a row, so up subtracts 3 and down adds 3. With four entries, down from
    // cell 0 reaches the filled cell 3, while down from cell 1 would reach the empty cell 4 and
    // goes to back instead.
    const std::vector<Row> rows = {
        {"nothing hovered", full, kNoButton, InputAction::MenuUp, kFirstCell},
        {"up from tab 1", full, kFirstTab + 1, InputAction::MenuUp, kFirstTab},
        {"up from tab 0", full, kFirstTab, InputAction::MenuUp, kNoButton},
        {"up from back: lowest filled left cell", full, kBack, InputAction::MenuUp, kFirstCell + 6},
        {"up from back, four entries", four, kBack, InputAction::MenuUp, kFirstCell + 3},
        {"up from the top row: the current page's button", full, kFirstCell + 1, InputAction::MenuUp, kFirstPageButton + 1},
        {"up from the top row, one page", four, kFirstCell + 1, InputAction::MenuUp, kNoButton},
        {"up from cell 4", full, kFirstCell + 4, InputAction::MenuUp, kFirstCell + 1},
        {"down from the last tab", full, kFirstTab + 2, InputAction::MenuDown, kBack},
        {"down from tab 0", full, kFirstTab, InputAction::MenuDown, kFirstTab + 1},
        {"down from a page button", full, kFirstPageButton + 2, InputAction::MenuDown, kFirstCell},
        {"down from back", full, kBack, InputAction::MenuDown, kNoButton},
        {"down from the bottom row", full, kFirstCell + 7, InputAction::MenuDown, kBack},
        {"down onto an empty cell", four, kFirstCell + 1, InputAction::MenuDown, kBack},
        {"down onto a filled cell", four, kFirstCell, InputAction::MenuDown, kFirstCell + 3},
        {"left from page button 0", full, kFirstPageButton, InputAction::MenuLeft, kNoButton},
        {"left from page button 2", full, kFirstPageButton + 2, InputAction::MenuLeft, kFirstPageButton + 1},
        {"left from the left column", full, kFirstCell + 3, InputAction::MenuLeft, kNoButton},
        {"left from cell 5", full, kFirstCell + 5, InputAction::MenuLeft, kFirstCell + 4},
        {"right from back", full, kBack, InputAction::MenuRight, kFirstCell},
        {"right from a tab", full, kFirstTab + 1, InputAction::MenuRight, kFirstCell},
        {"right from the last page's button", full, kFirstPageButton + 2, InputAction::MenuRight, kNoButton},
        {"right from page button 0", full, kFirstPageButton, InputAction::MenuRight, kFirstPageButton + 1},
        {"right from the right column", full, kFirstCell + 2, InputAction::MenuRight, kNoButton},
        {"right from cell 0", full, kFirstCell, InputAction::MenuRight, kFirstCell + 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GalleryKeyTarget(row.shape, row.from, row.key), row.to);
    }
}

} // namespace
} // namespace zav::screens::test
