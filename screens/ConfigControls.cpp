/*
 * Holds the layout table of the configuration screen and the arithmetic between setting values and
 * knob positions. Small builders supply the size and image positions that controls of a kind
 * share, so most rows give little more than coordinates. A row's index is the control's identity:
 * the screen looks controls up by it, and the constants in the config namespace must name the same
 * rows. The conversions keep no state and use integer division.
 */
#include "screens/ConfigControls.h"

#include <algorithm>
#include <array>

namespace zav::screens {

namespace {

using K = ConfigKind;

// The images of each kind in the parts picture: normal, hovered, and the
// marked state (a radio's choice, a switch turned off, a held knob).
constexpr Point kRadioNormal{0, 192}, kRadioHovered{48, 192}, kRadioMarked{96, 192};
constexpr Point kSwitchNormal{0, 240}, kSwitchHovered{48, 240}, kSwitchMarked{96, 240};
// The three knob images stand side by side, one knob width of 16 pixels apart.
constexpr Point kKnobNormal{192, 192}, kKnobHovered{208, 192}, kKnobHeld{224, 192};

constexpr ConfigControl Radio(int page, int x, int y)
{
    return {K::Radio, page, {x, y, 48, 48, kRadioNormal, kRadioHovered, kRadioMarked}};
}
constexpr ConfigControl Switch(int x, int y)
{
    return {K::Switch, 1, {x, y, 48, 48, kSwitchNormal, kSwitchHovered, kSwitchMarked}};
}
constexpr ConfigControl Slider(int page, int x, int y, bool reversed)
{
    // The width is 306 + 16 = 322, so the knob still lies inside the rectangle at its largest
    // offset.
    return {K::Slider, page, {x, y, kTrackLength + kKnobWidth, kKnobHeight, kKnobNormal, kKnobHovered, kKnobHeld},
            reversed};
}
constexpr ConfigControl Tab(int x, int sourceX)
{
    // The three images of a tab lie below one another, 64 pixels apart, which is the tab's height.
    return {K::Tab, kBothPages, {x, 27, 232, 64, {sourceX, 0}, {sourceX, 64}, {sourceX, 128}}};
}
constexpr ConfigControl FontButton(int x, int sourceY)
{
    return {K::FontButton, 0, {x, 532, 40, 40, {0, sourceY}, {40, sourceY}, {80, sourceY}}};
}
constexpr ConfigControl Reset(int page)
{
    return {K::Reset, page, {329, 652, 248, 64, {128, 368}, {128, 432}, {128, 496}}};
}
constexpr ConfigControl Back(int page)
{
    return {K::Back, page, {790, 652, 128, 64, {0, 368}, {0, 432}, {0, 496}}};
}

// Inserting or moving a row shifts the indices after it, so the config constants must change along
// with it. A surplus row fails to compile, but a missing one silently leaves a default control at
// the end.
constexpr std::array<ConfigControl, config::kCount> kControls{{
    Tab(32, 0), Tab(1016, 232),
    Radio(0, 128, 154), Radio(0, 338, 154),
    Radio(0, 175, 249), Radio(0, 385, 249),
    Radio(0, 788, 249), Radio(0, 998, 249),
    Radio(0, 97, 342), Radio(0, 236, 342), Radio(0, 368, 342), Radio(0, 482, 342),
    Slider(0, 174, 442, true),
    {K::FontName, 0, {182, 538, 330, 40, {}, {}, {}}},
    FontButton(109, 288), FontButton(533, 328),
    Radio(0, 998, 342), Radio(0, 788, 342),
    Radio(0, 765, 154), Radio(0, 975, 154),
    {K::Preview, 0, {754, 448, 372, 80, {}, {}, {}}},
    Slider(0, 787, 539, false),
    Reset(0), Back(0),
    Slider(1, 196, 154, true), Switch(93, 148),
    Slider(1, 196, 249, true), Switch(93, 245),
    Slider(1, 196, 343, true), Switch(93, 340),
    Radio(1, 119, 437), Radio(1, 347, 437),
    Radio(1, 56, 531), Radio(1, 147, 531), Radio(1, 329, 531), Radio(1, 420, 531),
    Slider(1, 883, 154, true), Switch(808, 148),
    Slider(1, 883, 249, true), Switch(808, 245),
    Slider(1, 883, 343, true), Switch(808, 340),
    Reset(1), Back(1),
}};

} // namespace

std::span<const ConfigControl> ConfigControls()
{
    return kControls;
}

int SliderOffset(int value, bool reversed)
{
    const int shown = std::clamp(value, 0, 100);
    const int percentage = reversed ? 100 - shown : shown;
    // Multiplying before dividing keeps the precision: value 30 reversed is 70 percent, and 70 *
    // 306 / 100 gives offset 214.
    return percentage * kTrackLength / 100;
}

int SliderValueAt(int pointerX, int trackX, bool reversed)
{
    // Half the knob's width is taken off because the pointer holds its centre. A pointer 161
    // pixels right of trackX gives 153 * 100 / 306 = 50; positions past either end clamp to 0 or
    // 100.
    const int percentage = std::clamp((pointerX - kKnobWidth / 2 - trackX) * 100 / kTrackLength, 0, 100);
    return reversed ? 100 - percentage : percentage;
}

int AutoSliderValue(int autoCharMs)
{
    return std::clamp(autoCharMs, 0, 200) / 2;
}

AutoTimings AutoTimingsOf(int value)
{
    // Value 45 gives 90 ms per character and 1 second; value 100 gives 200 ms and 4 seconds.
    return {std::min(2 * value, 200), std::min(value / 25, 4)};
}

} // namespace zav::screens
