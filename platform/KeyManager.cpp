/*
 * Turns raw input into polls for one logical input at a time, with the cursor in logical screen
 * coordinates. Poll refreshes the cursor, then combines keys and mouse button through InputState,
 * whose latches it consumes. Pointer moves run the other way, from logical to client pixels and on
 * to the back-end. A glide is begun by Glide and advanced by repeated GlideTick calls. Keys,
 * buttons and pointer moves do nothing without the focus.
 */
#include "platform/KeyManager.h"

#include "platform/InputState.h"
#include "platform/Keys.h"
#include "platform/Platform.h"

#include <array>
#include <optional>

namespace zav::platform {

namespace {

struct InputKeys {
    uint32_t mask;
    std::array<std::optional<Key>, 2> keys;
};

// Each logical input and its keys, the first listed tested first.
constexpr std::array kInputTable{
    InputKeys{InputDecide, {Key::Return, Key::KeypadEnter}},
    InputKeys{InputCancel, {Key::Space, std::nullopt}},
    InputKeys{InputUp, {Key::Up, Key::Keypad8}},
    InputKeys{InputDown, {Key::Down, Key::Keypad2}},
    InputKeys{InputLeft, {Key::Left, Key::Keypad4}},
    InputKeys{InputRight, {Key::Right, Key::Keypad6}},
    InputKeys{InputShift, {Key::RightShift, Key::LeftShift}},
    InputKeys{InputSkip, {Key::RightCtrl, Key::LeftCtrl}},
    InputKeys{InputPageUp, {Key::PageUp, std::nullopt}},
    InputKeys{InputPageDown, {Key::PageDown, std::nullopt}},
    InputKeys{InputHome, {Key::Home, std::nullopt}},
    InputKeys{InputEnd, {Key::End, std::nullopt}},
    InputKeys{InputZ, {Key::Z, std::nullopt}},
    InputKeys{InputX, {Key::X, std::nullopt}},
    InputKeys{InputC, {Key::C, std::nullopt}},
    InputKeys{InputV, {Key::V, std::nullopt}},
};

} // namespace

CKeyManager::CKeyManager(IBackend& backend, InputState& input) : m_backend(backend), m_input(input) {}

void CKeyManager::Initialise()
{
    m_decideHeld = false;
    m_cancelHeld = false;
    m_wheel = 0;
    m_mouse.Cancel();
    ReadCursor();
}

void CKeyManager::ReadCursor()
{
    // While this holds, both stored positions stay as they were, so polls go on reporting the
    // earlier cursor.
    if (ButtonLatched())
        return;
    m_cursorClient = m_input.Pointer();
    m_cursor = ClientToLogical(m_cursorClient);
}

bool CKeyManager::Poll(uint32_t mask, Point* position)
{
    // Comes first because ButtonPressed tests the client position stored here.
    ReadCursor();
    bool pressed = false;
    switch (mask) {
    case InputDecide:
        pressed = KeysPressed(mask);
        // The call stands left of ||, so the button's latch is taken even when a key already
        // answered; otherwise the same click could be reported again later.
        pressed = ButtonPressed(MouseButton::Left) || pressed;
        m_decideHeld = pressed;
        break;
    case InputCancel:
        pressed = KeysPressed(mask);
        pressed = ButtonPressed(MouseButton::Right) || pressed;
        m_cancelHeld = pressed;
        break;
    case InputWheel:
        // Testing does not use the value up; m_wheel stays as it is.
        pressed = m_wheel != 0;
        break;
    default:
        pressed = KeysPressed(mask);
        break;
    }
    if (position)
        *position = m_cursor;
    return pressed;
}

bool CKeyManager::KeysPressed(uint32_t mask)
{
    if (!m_input.HasFocus())
        return false;
    for (const InputKeys& entry : kInputTable) {
        // Compared as a whole, so a poll takes one input: InputUp | InputDown is 12, matches no
        // entry and answers false.
        if (entry.mask != mask)
            continue;
        // Every key of the input is taken, so a tap on the second key is not
        // reported again later while the first one is held.
        bool pressed = false;
        for (const auto& key : entry.keys)
            if (key)
                pressed = m_input.TakeKey(*key) || pressed;
        return pressed;
    }
    return false;
}

bool CKeyManager::ButtonPressed(MouseButton button)
{
    if (!m_input.HasFocus())
        return false;
    // The latch is taken even outside the area, so a click elsewhere is
    // dropped instead of firing later.
    const bool down = m_input.TakeButton(button);
    return down && ButtonAreaContains(m_cursorClient);
}

bool CKeyManager::ButtonAreaContains(Point client) const
{
    return client.x >= 0 && client.x <= m_clientWidth && client.y >= 0 && client.y <= m_clientHeight;
}

int64_t CKeyManager::HandleMessage(const Message& message)
{
    // A new wheel value replaces the waiting one; they are not added up.
    if (message.kind == MsgKind::MouseWheel && m_input.HasFocus())
        m_wheel = message.first;
    return 0;
}

void CKeyManager::SetClientExtent(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
}

void CKeyManager::SetPictureRect(const Rect& clientRect)
{
    // An empty rectangle is ignored and the last usable one kept, since there would be no size to
    // scale by.
    if (!clientRect.IsEmpty())
        m_picture = clientRect;
}

// With a 1920 pixel wide picture at left 0, logical x 100 maps to 201 * 1920 / 2560 = 150, and
// ClientToLogical brings 150 back to 100.
Point CKeyManager::LogicalToClient(Point logical) const
{
    return LogicalToPicture(m_picture, logical);
}

Point CKeyManager::ClientToLogical(Point client) const
{
    return PictureToLogical(m_picture, client);
}

void CKeyManager::MovePointer(Point logical)
{
    if (!m_input.HasFocus())
        return;
    const Point client = LogicalToClient(logical);
    m_backend.WarpPointer(client);
    // Stored at once, so ReadCursor below sees the new place without waiting for a pointer event.
    m_input.SetPointer(client);
    ReadCursor();
}

void CKeyManager::Glide(Point logical)
{
    if (!m_glideEnabled || !m_input.HasFocus())
        return;
    m_mouse.Start(m_input.Pointer(), LogicalToClient(logical));
    // Counting from now makes the first step wait a full pass.
    m_lastGlidePass = m_backend.NowMs();
}

void CKeyManager::GlideTick()
{
    if (!m_mouse.IsActive())
        return;
    // Losing the focus ends the glide for good; it does not resume when the focus returns.
    if (!m_input.HasFocus()) {
        m_mouse.Cancel();
        return;
    }
    const uint64_t now = m_backend.NowMs();
    // At most one step is taken per call, so late calls slow the glide rather than making it jump.
    if (now - m_lastGlidePass < CMouse::kPassMs)
        return;
    m_lastGlidePass = now;
    const Point position = m_mouse.Step();
    // InputState follows only when the back-end reports success, so a refused move leaves the
    // recorded pointer alone.
    if (m_backend.WarpPointer(position))
        m_input.SetPointer(position);
}

} // namespace zav::platform
