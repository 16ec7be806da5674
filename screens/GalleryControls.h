// The 30 controls the picture and scene galleries share: ten category tabs,
// ten page buttons, the back button and the nine cells of a page (3 x 3).
// Which of them the pointer may hover and where the arrow keys lead depend
// only on the gallery's shape: the categories whose list exists, the page
// count, the shown page and the entry count.
#pragma once

#include "platform/InputAction.h"
#include "screens/ScreenButton.h"

#include <array>
#include <span>

namespace zav::screens {

namespace gallery {
inline constexpr int kFirstTab = 0;
inline constexpr int kFirstPageButton = 10;
inline constexpr int kBack = 20;
inline constexpr int kFirstCell = 21;
inline constexpr int kControlCount = 30;
inline constexpr int kCategories = 10;
inline constexpr int kCellsPerPage = 9;
inline constexpr int kMaxPages = 10;
} // namespace gallery

std::span<const ScreenButton> GalleryControls();

struct GalleryShape {
    // The categories whose list file exists.
    std::array<bool, gallery::kCategories> present{};
    int pages = 0;
    int page = 0;
    int entries = 0;

    int CategoryCount() const;
    // Tabs show when more than one category exists, and only for those.
    bool TabShown(int category) const;
    // Page buttons show when there is more than one page, up to the tenth.
    bool PageButtonShown(int page) const;
    // The cell holds an entry of the shown page.
    bool CellFilled(int cell) const;
    // The control can be hovered (and is where the arrow keys may lead).
    bool Enabled(int control) const;
};

// The first enabled control under the pointer, edges included; kNoButton
// when none.
int GalleryHoverAt(const GalleryShape& shape, Point pointer);

// Where an arrow key leads from the hovered control (kNoButton: nowhere).
int GalleryKeyTarget(const GalleryShape& shape, int hovered, platform::InputAction key);

} // namespace zav::screens
