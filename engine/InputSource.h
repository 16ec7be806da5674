// The input manager as the frame loop uses it: one logical input per poll.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace zav {

// Logical input masks; callers test one bit per poll.
inline constexpr uint32_t InputDecide = 1;
inline constexpr uint32_t InputCancel = 2;
inline constexpr uint32_t InputUp = 4;
inline constexpr uint32_t InputDown = 8;
inline constexpr uint32_t InputLeft = 16;
inline constexpr uint32_t InputRight = 32;
inline constexpr uint32_t InputShift = 64;
inline constexpr uint32_t InputSkip = 128;
inline constexpr uint32_t InputPageUp = 256;
inline constexpr uint32_t InputPageDown = 512;
inline constexpr uint32_t InputHome = 1024;
inline constexpr uint32_t InputEnd = 2048;
inline constexpr uint32_t InputWheel = 4096;
inline constexpr uint32_t InputZ = 0x10000;
inline constexpr uint32_t InputX = 0x20000;
inline constexpr uint32_t InputC = 0x40000;
inline constexpr uint32_t InputV = 0x80000;

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // 1 when the logical input is pressed; stores the cursor position.
    virtual bool Poll(uint32_t mask, Point* position) = 0;
    // True while the button behind decide or cancel is held (the cursor is
    // frozen meanwhile).
    virtual bool ButtonLatched() const = 0;
    // Reads the cursor position (logical coordinates) into the manager.
    virtual void ReadCursor() = 0;
    virtual Point Cursor() const = 0;
    // The first parameter of the last wheel message, 0 when none.
    virtual int64_t WheelValue() const = 0;
    virtual void ClearWheel() = 0;
};

} // namespace zav
