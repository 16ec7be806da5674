/*
 * Answers polls for actions by running through the binding table and taking each matching source
 * from InputState. Poll first refreshes the cursor, then records whether decide or cancel is
 * pressed, and that record freezes the cursor for later reads. The cursor comes from the real
 * pointer or from a point set by MovePointer. Glides run apart from the polls, one step per
 * GlideTick, and move the real pointer.
 */
#include "platform/KeyManager.h"

#include "platform/InputState.h"
#include "platform/Keys.h"
#include "platform/Platform.h"

#include <variant>

namespace zav::platform {

CKeyManager::CKeyManager(IBackend& backend, InputState& input) : m_backend(backend), m_input(input) {}

void CKeyManager::Initialise()
{
    m_decideHeld = false;
    m_cancelHeld = false;
    m_pressedWithAlt.reset();
    m_wheel = 0;
    m_mouse.Cancel();
    m_placedCursor.reset();
    // Has to come after the held flags are cleared, since ReadCursor returns early while either is
    // set.
    ReadCursor();
}

void CKeyManager::ReadCursor()
{
    if (ButtonLatched())
        return;
    m_cursorClient = m_input.Pointer();
    // A placed point gives way as soon as the pointer differs from where it was at placing, or a
    // mouse button is active.
    if (m_placedCursor && (m_cursorClient != m_pointerWhenPlaced || m_input.AnyButtonActive()))
        m_placedCursor.reset();
    m_cursor = m_placedCursor ? *m_placedCursor : ClientToLogical(m_cursorClient);
}

Point CKeyManager::LivePointer() const
{
    return ClientToLogical(m_input.Pointer());
}

bool CKeyManager::Poll(InputAction action, Point* position)
{
    ReadCursor();
    // Every source of the action is taken, so a tap on its second key is not
    // reported again later while the first one is held.
    bool pressed = false;
    // The call stands left of the || on purpose: the other way round, a first hit would skip the
    // remaining sources and leave their latches set.
    for (const InputBinding& binding : InputBindings())
        if (binding.action == action)
            pressed = SourcePressed(binding) || pressed;
    // Set after the cursor was read, so the first pressed poll reports a fresh position and later
    // ones repeat it. The poll that finds the release still reports the old position; the next
    // read follows the pointer again.
    if (action == InputAction::Decide)
        m_decideHeld = pressed;
    else if (action == InputAction::Cancel)
        m_cancelHeld = pressed;
    if (position)
        *position = m_cursor;
    return pressed;
}

bool CKeyManager::SourcePressed(const InputBinding& binding)
{
    const InputSource& source = binding.source;
    if (const Key* key = std::get_if<Key>(&source))
        return KeyPressed(*key, binding.notWithAlt);
    if (const MouseButton* button = std::get_if<MouseButton>(&source))
        return ButtonPressed(*button);
    if (const PadButton* padButton = std::get_if<PadButton>(&source))
        return m_input.HasFocus() && m_input.TakePadButton(*padButton);
    // Wheel messages are only recorded while the window has the focus.
    return m_wheel != 0;
}

bool CKeyManager::KeyPressed(Key key, bool notWithAlt)
{
    if (!m_input.HasFocus())
        return false;
    const auto index = static_cast<size_t>(key) % kKeyCount;
    // The Alt mark is dropped only by a poll that finds the key neither down nor latched. With Alt
    // and Enter down the mark is set; if Alt goes up first, Enter stays silent until it is
    // released and polled once more.
    if (!m_input.TakeKey(key)) {
        m_pressedWithAlt.reset(index);
        return false;
    }
    // The press stays Alt's until the key is up, whichever is let go first.
    if (notWithAlt && (m_input.IsKeyDown(Key::LeftAlt) || m_input.IsKeyDown(Key::RightAlt)))
        m_pressedWithAlt.set(index);
    return !m_pressedWithAlt.test(index);
}

bool CKeyManager::ButtonPressed(MouseButton button)
{
    if (!m_input.HasFocus())
        return false;
    // The latch is taken even outside the area, so a click elsewhere is
    // dropped instead of firing later.
    const bool down = m_input.TakeButton(button);
    // Tests the position last read, which is frozen during a held click, so dragging out of the
    // area does not end the press.
    return down && ButtonAreaContains(m_cursorClient);
}

bool CKeyManager::ButtonAreaContains(Point client) const
{
    return client.x >= 0 && client.x <= m_clientWidth && client.y >= 0 && client.y <= m_clientHeight;
}

int64_t CKeyManager::HandleMessage(const Message& message)
{
    // A newer wheel message replaces a waiting value; the two are not added up.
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
    if (!clientRect.IsEmpty())
        m_picture = clientRect;
}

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
    if (!m_glideEnabled) {
        m_placedCursor = logical;
        m_pointerWhenPlaced = m_input.Pointer();
        ReadCursor();
        return;
    }
    m_placedCursor.reset();
    const Point client = LogicalToClient(logical);
    m_backend.WarpPointer(client);
    // Stored here as well, so that the ReadCursor below sees the target without waiting for a
    // pointer event.
    m_input.SetPointer(client);
    ReadCursor();
}

void CKeyManager::Glide(Point logical)
{
    if (!m_glideEnabled || !m_input.HasFocus())
        return;
    m_mouse.Start(m_input.Pointer(), LogicalToClient(logical));
    // Starts the clock now, so the first step comes a full pass later.
    m_lastGlidePass = m_backend.NowMs();
}

void CKeyManager::GlideTick()
{
    if (!m_mouse.IsActive())
        return;
    if (!m_input.HasFocus()) {
        m_mouse.Cancel();
        return;
    }
    const uint64_t now = m_backend.NowMs();
    // At most one step per call, and late passes are not made up. With the last pass at 1000 ms, a
    // call at 1032 does nothing; one at 1100 makes a single step, and the next is due at 1133.
    if (now - m_lastGlidePass < CMouse::kPassMs)
        return;
    m_lastGlidePass = now;
    const Point position = m_mouse.Step();
    if (m_backend.WarpPointer(position))
        m_input.SetPointer(position);
}

} // namespace zav::platform
