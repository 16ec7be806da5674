// SDL's game controllers as the input state's pad buttons: controllers are
// opened as they are plugged in and closed as they go (a button held on a
// controller that goes is let go). The left stick presses its direction
// buttons past a dead zone and lets them go again only nearer the centre,
// so a stick resting near the edge of the zone does not flicker.
#pragma once

#include "platform/InputState.h"
#include "platform/PadButtons.h"

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace zav::platform {

class SdlGamepads {
public:
    // Which controllers are taken: every one, or only virtual ones (a
    // headless run must not depend on what is plugged into the machine).
    enum class Devices { All, VirtualOnly };

    // The stick's travel (of 32767) past which a direction is pressed, and
    // within which it is let go again.
    static constexpr int kStickPress = 16384;
    static constexpr int kStickRelease = 10000;

    explicit SdlGamepads(Devices devices);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // False when SDL's controller support could not start.
    bool Ready() const { return m_ready; }

    // Takes one of SDL's events; true when it was a controller's.
    bool HandleEvent(const SDL_Event& event, InputState& input);
    // Reads SDL's controller events alone, for a run without SDL's window
    // (the other events stay queued).
    void Pump(InputState& input);

    size_t Connected() const { return m_pads.size(); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t id = -1; // SDL's joystick instance id
        std::array<bool, kPadButtonCount> down{};
    };

    void Add(int deviceIndex);
    void Remove(int32_t id, InputState& input);
    void Button(int32_t id, uint8_t sdlButton, bool down, InputState& input);
    void Axis(int32_t id, uint8_t axis, int16_t value, InputState& input);
    void Set(Pad& pad, PadButton button, bool down, InputState& input);
    Pad* Find(int32_t id);

    Devices m_devices;
    bool m_ready = false;
    std::vector<Pad> m_pads;
};

} // namespace zav::platform
