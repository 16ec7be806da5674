// The configuration screen's controls: where each of the 44 lies, on which
// page, what kind it is and where its images are in the parts picture; and
// the slider rule that turns a knob's place into a value and back.
//
// A slider's track is 306 pixels long; the knob's left edge lies at the
// track's x plus an offset 0 ... 306, and its top at the track's y. The
// percentage is offset x 100 / 306; a reversed slider's value is 100 minus
// the percentage (its right end is the loudest, the fastest), an ordinary
// one's the percentage.
#pragma once

#include "screens/ScreenButton.h"

#include <cstdint>
#include <span>

namespace zav::screens {

enum class ConfigKind { Tab, Radio, Switch, Slider, FontName, FontButton, Preview, Reset, Back };

// A control shown on both pages.
inline constexpr int kBothPages = -1;

struct ConfigControl {
    ConfigKind kind = ConfigKind::Radio;
    int page = 0;
    // Its rectangle and images. A slider's rectangle is its whole track with
    // the knob at either end; its images are the knob's.
    ScreenButton button;
    bool reversed = false; // sliders
};

// Indexed by the hover index, 0 ... 43.
std::span<const ConfigControl> ConfigControls();

// Controls by their indices.
namespace config {
inline constexpr int kTab0 = 0, kTab1 = 1;
inline constexpr int kWindowed = 2, kFullScreen = 3;
inline constexpr int kEffectsShown = 4, kEffectsSkipped = 5;
inline constexpr int kGlideOn = 6, kGlideOff = 7;
inline constexpr int kTextSpeed0 = 8; // ... 11
inline constexpr int kAutoSlider = 12;
inline constexpr int kFontName = 13, kFontPrevious = 14, kFontNext = 15;
inline constexpr int kSkipReadOn = 16, kSkipReadOff = 17;
inline constexpr int kVoiceCutOn = 18, kVoiceCutOff = 19;
inline constexpr int kPreview = 20, kOpacitySlider = 21;
inline constexpr int kReset0 = 22, kBack0 = 23;
inline constexpr int kBgmSlider = 24, kBgmSwitch = 25;
inline constexpr int kVoiceSlider = 26, kVoiceSwitch = 27;
inline constexpr int kEffectSlider = 28, kEffectSwitch = 29;
inline constexpr int kDuckingOn = 30, kDuckingOff = 31;
inline constexpr int kGroupBit0Set = 32, kGroupBit0Clear = 33, kGroupBit1Set = 34, kGroupBit1Clear = 35;
inline constexpr int kGroupSlider0 = 36; // 36, 38, 40; their switches 37, 39, 41
inline constexpr int kReset1 = 42, kBack1 = 43;
inline constexpr int kCount = 44;
} // namespace config

inline constexpr int kTrackLength = 306;
inline constexpr int kKnobWidth = 16;
inline constexpr int kKnobHeight = 40;

// The knob's offset for `value` (taken into 0 ... 100 first, so a stored
// value outside the range puts the knob at an end).
int SliderOffset(int value, bool reversed);
// The value under a pointer held on the knob's centre at `pointerX`.
int SliderValueAt(int pointerX, int trackX, bool reversed);

// The automatic advance slider: its value is half the milliseconds per
// character; setting it gives min(2 x value, 200) ms per character and
// min(value / 25, 4) seconds per page.
struct AutoTimings {
    int charMs = 0;
    int baseSeconds = 0;
};
int AutoSliderValue(int autoCharMs);
AutoTimings AutoTimingsOf(int value);

} // namespace zav::screens
