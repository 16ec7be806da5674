// Keeps the system's text input (input method) in a defined state. The game
// window takes no text: with text input on, an input method would swallow
// Space and Z/X/C/V. Only an edit box (the save comment) turns it on while
// it has the focus. As a window hook it re-applies the state whenever the
// window is activated, since the system may have changed it meanwhile.
#pragma once

#include "platform/WinHook.h"

namespace zav::platform {

class IBackend;

class CIMEObj : public IWinHook {
public:
    explicit CIMEObj(IBackend& backend) : m_backend(backend) {}

    // Text input on: the edit box has gained the focus.
    void Enable();
    // Text input off: the edit box lost the focus, or the game window starts.
    void Disable();
    bool IsEnabled() const { return m_enabled; }

    int64_t HandleMessage(const Message& message) override;

private:
    IBackend& m_backend;
    bool m_enabled = false;
};

} // namespace zav::platform
