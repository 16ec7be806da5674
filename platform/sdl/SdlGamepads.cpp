/*
 * Keeps one record per open SDL controller and folds them all into a single set of pad buttons in
 * the input state. Events come in through HandleEvent, either handed over by a caller or taken
 * from SDL's queue by Pump. They are matched to a record by joystick instance id, and button and
 * stick changes then both go through Set. Set stores the controller's own state first and passes
 * on only changes in the combined state.
 */
#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace zav::platform {

namespace {

// Buttons without a counterpart here, such as X and Y, give nullopt, and Button then ignores them.
std::optional<PadButton> MapButton(uint8_t button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
    }
}

} // namespace

SdlGamepads::SdlGamepads(Devices devices) : m_devices(devices)
{
    // Controllers already present arrive as "added" events, as later ones do.
    m_ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepads::~SdlGamepads()
{
    for (Pad& pad : m_pads)
        SDL_GameControllerClose(pad.controller);
    // SDL counts subsystem starts, so only a start that succeeded is matched by a quit, after the
    // controllers are closed.
    if (m_ready)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::HandleEvent(const SDL_Event& event, InputState& input)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added controller `which` is a device index; in the other events handled here it
        // is the instance id that Find looks for.
        Add(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Remove(event.cdevice.which, input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        Button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, input);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        Axis(event.caxis.which, event.caxis.axis, event.caxis.value, input);
        return true;
    default:
        // The remaining controller events, such as touchpad and sensor ones, are claimed as
        // handled though they change nothing.
        return event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERSENSORUPDATE;
    }
}

void SdlGamepads::Pump(InputState& input)
{
    if (!m_ready)
        return;
    // SDL_PeepEvents does not gather new events itself, so they are pumped into the queue first.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
        HandleEvent(event, input);
    // The joysticks' own events say the same again.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

void SdlGamepads::Add(int deviceIndex)
{
    if (m_devices == Devices::VirtualOnly && !SDL_JoystickIsVirtual(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {
        // Opened twice (present at start and announced again): one handle is enough.
        SDL_GameControllerClose(controller);
        return;
    }
    // Adding or erasing a record can move the others, so a pointer from Find must not be kept
    // across either.
    m_pads.push_back({controller, id, {}});
}

void SdlGamepads::Remove(int32_t id, InputState& input)
{
    Pad* pad = Find(id);
    if (!pad)
        return;
    // Released while the record is still in the list, because Set works out the combined state
    // from m_pads. A button that another controller also holds stays down.
    for (int b = 0; b < kPadButtonCount; ++b)
        Set(*pad, static_cast<PadButton>(b), false, input);
    SDL_GameControllerClose(pad->controller);
    m_pads.erase(m_pads.begin() + (pad - m_pads.data()));
}

void SdlGamepads::Button(int32_t id, uint8_t sdlButton, bool down, InputState& input)
{
    Pad* pad = Find(id);
    const std::optional<PadButton> button = MapButton(sdlButton);
    if (pad && button)
        Set(*pad, *button, down, input);
}

void SdlGamepads::Axis(int32_t id, uint8_t axis, int16_t value, InputState& input)
{
    Pad* pad = Find(id);
    if (!pad || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY))
        return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    const PadButton negative = horizontal ? PadButton::StickLeft : PadButton::StickUp;
    const PadButton positive = horizontal ? PadButton::StickRight : PadButton::StickDown;
    const auto update = [&](PadButton button, int travel) {
        // The threshold depends on the direction's present state. From rest, a travel of 12000
        // presses nothing and 17000 presses; falling back to 12000 then keeps it pressed, and 9000
        // lets it go.
        const bool wasDown = pad->down[static_cast<size_t>(button)];
        Set(*pad, button, wasDown ? travel > kStickRelease : travel > kStickPress, input);
    };
    // Both directions are updated on each motion, so a jump from one side to the other releases
    // the first. Negating as int turns -32768 into 32768, which int16_t could not hold.
    update(negative, -static_cast<int>(value));
    update(positive, value);
}

void SdlGamepads::Set(Pad& pad, PadButton button, bool down, InputState& input)
{
    pad.down[static_cast<size_t>(button)] = down;
    // A button is down while any controller holds it.
    const bool anyDown = std::any_of(m_pads.begin(), m_pads.end(),
                                     [button](const Pad& p) { return p.down[static_cast<size_t>(button)]; });
    // With A held on two controllers, letting go of one leaves anyDown true and the input state is
    // not touched; the second release is the one passed on.
    if (anyDown != input.IsPadButtonDown(button))
        input.SetPadButton(button, anyDown);
}

SdlGamepads::Pad* SdlGamepads::Find(int32_t id)
{
    const auto it = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& pad) { return pad.id == id; });
    return it == m_pads.end() ? nullptr : &*it;
}

} // namespace zav::platform
