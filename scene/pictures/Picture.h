// The record every engine picture is loaded into: sprites and the
// background slot, window frames, icons, buttons, transition masks. It holds
// the decoded pixels, where and how the picture is shown (position, cells,
// drawing mode, kind, anchor) and, for the animated formats, the animation
// groups with the frame being shown.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zav::scene {

// The picture's format as the record keeps it: the animated formats 1, 2, 3,
// 8 for paletted pictures kept unconverted (and masks), 24 and 32 for true
// colour (an alpha picture, paletted or not, is decoded to 32).
enum class PictureFormat : uint8_t {
    None = 0,
    StripRawFirst = 1, // frame strip whose first frame is raw
    PartSet = 2,       // separately placed parts grouped into frames
    Strip = 3,         // frame strip
    Paletted = 8,
    TrueColour = 24,
    Alpha = 32,
};

constexpr bool IsAnimated(PictureFormat format)
{
    return format == PictureFormat::StripRawFirst || format == PictureFormat::PartSet ||
           format == PictureFormat::Strip;
}

// Sprite kinds: 0 normal, 1-3 system sprites (drawn above every normal one);
// bit 7 is set while ShowWindows hides the system sprites.
inline constexpr uint8_t kKindNormal = 0;
inline constexpr uint8_t kKindNeverShown = 3; // `chon` hides a sprite of this kind instead
inline constexpr uint8_t kKindHiddenBit = 0x80;

// The last drawing mode of `ch` sub-command 5.
inline constexpr uint8_t kMaxDrawMode = 5;

// How `chon` interprets x.
enum class Anchor : uint8_t { Left = 0, Centre = 1, Right = 2 };

// Names are stored in a 32-byte field: at most 31 bytes with the extension.
inline constexpr size_t kPictureNameMax = 31;

// One animation group of the frame table: a reserved word and the frame
// numbers it shows in turn (strips: frame indexes; part sets: frames).
struct AnimationGroup {
    uint16_t reserved = 0;
    std::vector<uint16_t> frames;

    // Mode 2 groups follow voice playback (the high byte of the word).
    bool FollowsVoice() const { return (reserved >> 8) == 2; }
};

// A decoded part set (format 2): the frame area's first block is the base
// picture, the rest are the images of the other frames, each drawn at its
// rectangle inside the frame area.
struct PartFrame {
    Rect area;         // where the frame's image lies within the picture
    size_t block = 0;  // index into Picture::frameImages
};

struct Picture {
    bool background = false; // loaded by bgon/cgon into the background slot
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;  // of one frame for strips
    int16_t height = 0; // of the whole strip of cells (one frame for strips)
    int lastCell = 0;   // the picture is lastCell + 1 cells of equal height, stacked
    bool sprite = false; // shown by chon
    PictureFormat format = PictureFormat::None;
    uint8_t drawMode = 0; // 0-5, `ch` sub-command 5
    int cell = 0;         // cell shown; for buttons also the button state

    std::vector<uint8_t> palette; // 256 x {blue, green, red, reserved}, paletted pictures kept as such
    CBuffer pixels;               // 32-bit pixels (strips: every frame stacked)
    std::vector<uint8_t> indexPlane; // width x height indexes of paletted pictures and masks

    std::string name; // CP932, with its extension; empty = not shown
    uint8_t kind = kKindNormal;
    Anchor anchor = Anchor::Left;

    // Animated formats only.
    std::vector<AnimationGroup> groups;
    uint16_t frameCount = 0;
    uint16_t currentGroup = 0;
    uint16_t currentFrame = 0; // index within the current group
    uint8_t frameTicks = 0;    // animation ticks the current frame has been shown
    std::vector<PartFrame> parts;      // format 2: one entry per frame
    std::vector<CBuffer> frameImages;  // format 2: the decoded blocks

    bool Shown() const { return !name.empty(); }
    bool Animated() const { return IsAnimated(format); }
    bool IsSystem() const { return (kind & ~kKindHiddenBit) != kKindNormal; }
    bool HiddenByWindows() const { return (kind & kKindHiddenBit) != 0; }
    int Cells() const { return lastCell + 1; }
    // Height of one cell (the whole picture when it has one cell).
    int CellHeight() const { return height / Cells(); }

    // The frame number the current group shows now (0 without groups).
    uint16_t ShownFrame() const;
    // Where the picture covers the screen when drawn at its position.
    Rect ScreenBounds() const;

    // Forgets the animation (a load of a still picture, a blank buffer).
    void ClearAnimation();
};

// Largest side of a blank picture made by a SIZE sub-command (`ch`, `bg`, `btn`).
inline constexpr int32_t kMaxBlankSide = 4096;

// Whether width x height is a size a SIZE sub-command may make.
bool ValidBlankSize(int32_t width, int32_t height);
// Makes the picture a blank (transparent) 32-bit picture of one cell;
// false, the picture unchanged, when the pixels cannot be allocated.
bool MakeBlank(Picture& picture, int32_t width, int32_t height);

// Applies colour filter `filter` (graphics/ColourFilter.h) to every pixel
// of the picture, every frame image included.
void ApplyColourFilter(Picture& picture, int filter);

} // namespace zav::scene
