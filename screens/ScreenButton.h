// The common button model of the menu screens: each screen keeps a static
// table of its buttons, with the rectangle on the screen and where the
// normal, hovered and pressed images lie in the screen's parts picture.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <span>

namespace zav::screens {

// The hover index of no button.
inline constexpr int kNoButton = 255;

enum class ButtonImage { Normal, Hovered, Pressed };

struct ScreenButton {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Point normal;
    Point hovered;
    Point pressed;

    // The rectangle with its right and bottom edges included, as the hover
    // test counts them.
    bool Contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Point Centre() const { return {x + width / 2, y + height / 2}; }
    Rect Area() const { return Rect::FromSize(x, y, width, height); }
    Point Source(ButtonImage image) const
    {
        return image == ButtonImage::Hovered ? hovered : image == ButtonImage::Pressed ? pressed : normal;
    }
};

// The index of the first button containing `pointer`, or kNoButton.
inline int HoverIndex(std::span<const ScreenButton> buttons, Point pointer)
{
    for (size_t i = 0; i < buttons.size() && i < kNoButton; ++i)
        if (buttons[i].Contains(pointer))
            return static_cast<int>(i);
    return kNoButton;
}

} // namespace zav::screens
