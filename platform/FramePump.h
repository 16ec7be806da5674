// One pass of the message pump, as the frame loop runs it before each pass
// of its activities: the back-end's events, the cursor glide, at most one
// window message, then the pacing sleep. While the window is active the
// sleep is the caller's choice after a short pass (at most 33 ms since the
// last one) and none after a long one; in the background it is 30 ms.
#pragma once

#include "platform/KeyManager.h"
#include "platform/Platform.h"
#include "platform/Window.h"

#include <cstdint>
#include <functional>

namespace zav::platform {

class FramePump {
public:
    // Milliseconds to sleep after a short pass, given the clock.
    using ShortPassSleep = std::function<uint32_t(uint64_t now)>;

    FramePump(Platform& platform, CWindow& window) : m_platform(platform), m_window(window) {}

    // `input` (when there is one) glides the cursor.
    void Pass(CKeyManager* input, const ShortPassSleep& shortPassSleep);

private:
    Platform& m_platform;
    CWindow& m_window;
    uint64_t m_lastPass = 0;
};

} // namespace zav::platform
