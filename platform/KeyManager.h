// The input manager: answers "is this action pressed?" for one action per
// call, from the raw key and button state the back-end keeps (InputState,
// fed by SDL events or by the runner) through the bindings of InputMap. Keys
// are identified by position, so the bindings hold on any keyboard layout.
// It is a hook of the main window for the mouse wheel only, and drives the
// cursor glide.
//
// Focus: without the window's focus nothing is pressed, wheel messages are
// dropped and the cursor never glides.
#pragma once

#include "platform/Geometry.h"
#include "platform/InputAction.h"
#include "platform/InputMap.h"
#include "platform/Keys.h"
#include "platform/Mouse.h"
#include "platform/WinHook.h"

#include <bitset>
#include <cstdint>
#include <optional>

namespace zav::platform {

class IBackend;
class InputState;

class CKeyManager : public IWinHook {
public:
    CKeyManager(IBackend& backend, InputState& input);

    // Takes the cursor position and forgets any held or glide state.
    void Initialise();

    // True when a source bound to `action` is down now or was tapped since
    // it was last polled (a tap is reported once). An action without a
    // binding reports false. Stores the cursor position (logical
    // coordinates) in `position` when given. A press of a binding that is
    // not Alt's (Enter) which began while Alt was held reports nothing until
    // that key is up.
    bool Poll(InputAction action, Point* position = nullptr);

    // Records the wheel value of a wheel message; never consumes a message.
    int64_t HandleMessage(const Message& message) override;
    // The first parameter of the last wheel message (delta in the high 16
    // bits), 0 when none; it stays until the frame loop clears it.
    int64_t WheelValue() const { return m_wheel; }
    void ClearWheel() { m_wheel = 0; }

    // True while the button or key behind decide or cancel is held; the
    // cursor position is frozen meanwhile, so a click is hit-tested where it
    // started.
    bool ButtonLatched() const { return m_decideHeld || m_cancelHeld; }
    // Reads the pointer into the cursor position unless it is frozen.
    void ReadCursor();
    // Last read cursor position, logical coordinates.
    Point Cursor() const { return m_cursor; }
    // The pointer where it is now, also while the cursor position is frozen
    // (a knob dragged with the button held follows it).
    Point LivePointer() const;

    // Mouse buttons count only while the pointer lies within 0..width and
    // 0..height of the client area (inclusive). Start-up and the display
    // modes set it.
    void SetClientExtent(int width, int height);
    // Where the 1280x720 picture lies in the client area (the display mode's
    // scale and offset); maps between logical and client coordinates.
    void SetPictureRect(const Rect& clientRect);
    Point LogicalToClient(Point logical) const;
    Point ClientToLogical(Point client) const;

    // Puts the pointer on a logical point at once while the window has the
    // focus. When the player lets the engine move the pointer (glide
    // enabled) the system pointer is warped and the new position is read at
    // once, also where the system cannot warp (the headless runner).
    // Otherwise the pointer stays where the player left it and only the
    // engine's cursor position goes to the point, so that the keys still
    // pick what they moved to; it stays there until the player moves the
    // pointer or presses a mouse button. The pointer of a player busy in
    // another window stays where it is.
    void MovePointer(Point logical);

    // The player's setting that lets the engine move the pointer.
    void SetGlideEnabled(bool enabled) { m_glideEnabled = enabled; }
    bool GlideEnabled() const { return m_glideEnabled; }
    // The cursor is on its way to a glide's target.
    bool Gliding() const { return m_mouse.IsActive(); }
    // Starts gliding the pointer to a logical point, when gliding is enabled
    // and the window has the focus.
    void Glide(Point logical);
    // Runs the glide's pass when 33 ms of engine clock have passed since the
    // last one; called on every pump pass of the main thread. Where the
    // system cannot warp the pointer the passes change nothing visible.
    void GlideTick();
    const CMouse& Mouse() const { return m_mouse; }

private:
    bool SourcePressed(const InputBinding& binding);
    bool KeyPressed(Key key, bool notWithAlt);
    bool ButtonPressed(MouseButton button);
    bool ButtonAreaContains(Point client) const;

    IBackend& m_backend;
    InputState& m_input;
    CMouse m_mouse;
    uint64_t m_lastGlidePass = 0;
    // Where MovePointer put the cursor position without moving the pointer,
    // and where the pointer was then (client pixels).
    std::optional<Point> m_placedCursor;
    Point m_pointerWhenPlaced;
    bool m_glideEnabled = false;
    bool m_decideHeld = false;
    bool m_cancelHeld = false;
    // Keys whose press began with Alt held (bindings that are not Alt's).
    std::bitset<kKeyCount> m_pressedWithAlt;
    Point m_cursorClient{};
    Point m_cursor{};
    int m_clientWidth = kScreenWidth;
    int m_clientHeight = kScreenHeight;
    Rect m_picture = kScreenRect;
    int64_t m_wheel = 0;
};

} // namespace zav::platform
