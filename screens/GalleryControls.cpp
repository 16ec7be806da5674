/*
 * Places the galleries' fixed controls on the screen and works out, from a GalleryShape alone,
 * which one lies under the pointer and where an arrow key leads. A control is an index everywhere:
 * its position in the table is also its place in the ranges of the header's constants, so the two
 * must change together. The key functions return a candidate that may be an empty cell, and
 * GalleryShape::Enabled is the test that tells whether it can be hovered. Nothing here keeps state
 * between calls.
 */
#include "screens/GalleryControls.h"

#include <algorithm>

namespace zav::screens {
namespace {

using namespace gallery;
using platform::InputAction;

// The three images of a tab lie in one column of the parts picture, at sx, and differ only in
// their row.
constexpr ScreenButton Tab(int x, int y, int w, int h, int sx, int sy0, int sy1, int sy2)
{
    return {x, y, w, h, {sx, sy0}, {sx, sy1}, {sx, sy2}};
}

// The images stand side by side 48 pixels apart, so index 3 reads from x 144 in each of the three
// rows.
constexpr ScreenButton PageButton(int index, int x, int y)
{
    const int sx = 48 * index;
    return {x, y, 48, 48, {sx, 384}, {sx, 432}, {sx, 480}};
}

// Cell 5 is column 2 of row 1: it sits at 820, 329 on the screen and reads the thumbnail at 512,
// 144. The three states share one source because DrawCell shows them by darkening it.
constexpr ScreenButton Cell(int cell)
{
    constexpr int kColumnX[] = {240, 530, 820};
    constexpr int kRowY[] = {132, 329, 528};
    const Point thumbnail{256 * (cell % 3), 144 * (cell / 3)};
    return {kColumnX[cell % 3], kRowY[cell / 3], 256, 144, thumbnail, thumbnail, thumbnail};
}

// The order is the numbering: ten tabs, ten page buttons, the back button, nine cells. Some
// rectangles overlap, such as the third and fourth tabs between y 424 and 484, so the order also
// decides which of them the pointer gets.
constexpr std::array<ScreenButton, kControlCount> kControls = {
    Tab(0, 104, 232, 128, 0, 0, 128, 256),
    Tab(0, 264, 232, 128, 232, 0, 128, 256),
    Tab(0, 424, 232, 128, 464, 0, 128, 256),
    Tab(0, 364, 208, 120, 624, 0, 120, 240),
    Tab(0, 484, 208, 120, 832, 0, 120, 240),
    Tab(130, 463, 184, 80, 768, 0, 128, 256),
    Tab(1, 533, 184, 80, 512, 0, 128, 256),
    Tab(577, 465, 184, 80, 504, 0, 104, 208),
    Tab(655, 465, 184, 80, 576, 0, 104, 208),
    Tab(733, 465, 184, 80, 648, 0, 104, 208),
    PageButton(0, 790, 41),
    PageButton(1, 838, 41),
    PageButton(2, 886, 41),
    PageButton(3, 934, 41),
    PageButton(4, 982, 41),
    PageButton(5, 1030, 41),
    PageButton(6, 673, 85),
    PageButton(7, 729, 85),
    PageButton(8, 784, 85),
    PageButton(9, 840, 85),
    ScreenButton{31, 614, 128, 48, {480, 384}, {480, 432}, {480, 480}},
    Cell(0), Cell(1), Cell(2), Cell(3), Cell(4), Cell(5), Cell(6), Cell(7), Cell(8),
};

bool IsTab(int c) { return c >= kFirstTab && c < kFirstPageButton; }
bool IsPageButton(int c) { return c >= kFirstPageButton && c < kBack; }
bool IsCell(int c) { return c >= kFirstCell && c < kControlCount; }

int UpFrom(const GalleryShape& shape, int hovered)
{
    if (IsTab(hovered))
        return hovered > kFirstTab ? hovered - 1 : kNoButton;
    if (hovered == kBack) {
        // Tries the left column from the bottom up. With five entries on the page, cell 6 is
        // empty, so the back button leads to cell 3.
        for (int cell : {6, 3, 0})
            if (shape.CellFilled(cell))
                return kFirstCell + cell;
        return kNoButton;
    }
    if (IsCell(hovered)) {
        const int cell = hovered - kFirstCell;
        if (cell >= 3)
            return hovered - 3;
        // The top row leads to the button of the page being shown, which exists only when there
        // are several pages.
        return shape.pages > 1 ? kFirstPageButton + shape.page : kNoButton;
    }
    return kNoButton;
}

int DownFrom(const GalleryShape& shape, int hovered)
{
    // The tab's index is compared with the number of categories: with three of them, tab 2 leads
    // on to the back button.
    if (IsTab(hovered))
        return hovered - kFirstTab >= shape.CategoryCount() - 1 ? kBack : hovered + 1;
    if (IsPageButton(hovered))
        return kFirstCell;
    if (IsCell(hovered)) {
        const int cell = hovered - kFirstCell;
        // The bottom row and a cell with nothing beneath it both lead to the back button. With
        // four entries, cell 0 leads to cell 3 but cell 1 to the back button.
        if (cell >= 6 || !shape.CellFilled(cell + 3))
            return kBack;
        return hovered + 3;
    }
    return kNoButton;
}

int LeftFrom(int hovered)
{
    if (IsPageButton(hovered))
        return hovered > kFirstPageButton ? hovered - 1 : kNoButton;
    if (IsCell(hovered))
        return (hovered - kFirstCell) % 3 == 0 ? kNoButton : hovered - 1;
    return kNoButton;
}

int RightFrom(const GalleryShape& shape, int hovered)
{
    if (IsTab(hovered) || hovered == kBack)
        return kFirstCell;
    if (IsPageButton(hovered))
        return hovered - kFirstPageButton + 1 < shape.pages ? hovered + 1 : kNoButton;
    // Only the column is tested here. With two entries, cell 1 leads to the empty cell 2, which
    // the caller's Enabled test then refuses.
    if (IsCell(hovered))
        return (hovered - kFirstCell) % 3 == 2 ? kNoButton : hovered + 1;
    return kNoButton;
}

} // namespace

std::span<const ScreenButton> GalleryControls()
{
    return kControls;
}

int GalleryShape::CategoryCount() const
{
    return static_cast<int>(std::count(present.begin(), present.end(), true));
}

bool GalleryShape::TabShown(int category) const
{
    return category >= 0 && category < kCategories && present[category] && CategoryCount() > 1;
}

bool GalleryShape::PageButtonShown(int pageIndex) const
{
    return pages > 1 && pageIndex >= 0 && pageIndex < std::min(pages, kMaxPages);
}

bool GalleryShape::CellFilled(int cell) const
{
    // With 20 entries, page 2 starts at entry 18, so its cells 0 and 1 are filled and cell 2 is
    // not.
    return cell >= 0 && cell < kCellsPerPage && page * kCellsPerPage + cell < entries;
}

bool GalleryShape::Enabled(int control) const
{
    if (IsTab(control))
        return TabShown(control - kFirstTab);
    if (IsPageButton(control))
        return PageButtonShown(control - kFirstPageButton);
    if (IsCell(control))
        return CellFilled(control - kFirstCell);
    return control == kBack;
}

int GalleryHoverAt(const GalleryShape& shape, Point pointer)
{
    // The scan goes upwards, so where enabled controls overlap the lowest index wins, and a tab
    // wins over a cell.
    for (int i = 0; i < kControlCount; ++i)
        if (shape.Enabled(i) && kControls[i].Contains(pointer))
            return i;
    return kNoButton;
}

int GalleryKeyTarget(const GalleryShape& shape, int hovered, InputAction key)
{
    // With nothing hovered there is no place to start from, so the key enters the page at its
    // first cell, whichever key it is.
    if (hovered == kNoButton)
        return kFirstCell;
    switch (key) {
    case InputAction::MenuUp: return UpFrom(shape, hovered);
    case InputAction::MenuDown: return DownFrom(shape, hovered);
    case InputAction::MenuLeft: return LeftFrom(hovered);
    case InputAction::MenuRight: return RightFrom(shape, hovered);
    default: return kNoButton;
    }
}

} // namespace zav::screens
