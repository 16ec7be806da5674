/*
 * Attaches a virtual joystick to SDL, laid out like a game controller, and feeds it button and
 * stick values. Plug must succeed before SetButton and SetStick have an effect, as both need the
 * open joystick handle. The values come out as events once SDL next updates its joysticks, not
 * within the call.
 */
#include "platform/sdl/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace zav::platform {

namespace {

// The stick directions have no SDL button and give nullopt, so SetButton ignores them.
std::optional<SDL_GameControllerButton> SdlButton(PadButton button)
{
    switch (button) {
    case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case PadButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    default: return std::nullopt;
    }
}

} // namespace

VirtualGamepad::VirtualGamepad()
{
    m_subsystem = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

VirtualGamepad::~VirtualGamepad()
{
    // The joystick is closed and detached while the subsystem that owns it is still running.
    Unplug();
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool VirtualGamepad::Plug()
{
    if (Plugged())
        return true;
    if (!m_subsystem)
        return false;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Every button and axis in SDL's own order: the controller mapping
    // follows from the masks.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    // One bit for each axis: with six axes, (1 << 6) - 1 is 63, which sets bits 0 to 5.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "ZAV virtual controller";
    m_index = SDL_JoystickAttachVirtualEx(&desc);
    if (m_index < 0)
        return false;
    // Open so that the values set reach SDL's joystick state.
    m_joystick = SDL_JoystickOpen(m_index);
    // Without a handle no value could be set, so the device is detached again and the index reset.
    // Plugged() reads the index, and a later Plug can then try afresh.
    if (!m_joystick) {
        SDL_JoystickDetachVirtual(m_index);
        m_index = -1;
        return false;
    }
    return true;
}

void VirtualGamepad::Unplug()
{
    if (!Plugged())
        return;
    SDL_JoystickClose(m_joystick);
    SDL_JoystickDetachVirtual(m_index);
    m_joystick = nullptr;
    m_index = -1;
}

void VirtualGamepad::SetButton(PadButton button, bool down)
{
    if (const auto sdl = SdlButton(button); sdl && m_joystick)
        SDL_JoystickSetVirtualButton(m_joystick, *sdl, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualGamepad::SetStick(int x, int y)
{
    if (!m_joystick)
        return;
    // Clamped before the cast, as 40000 would otherwise wrap to -25536 and push the stick the
    // opposite way; it becomes 32767 instead.
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<int16_t>(std::clamp(x, -32768, 32767)));
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<int16_t>(std::clamp(y, -32768, 32767)));
}

} // namespace zav::platform
