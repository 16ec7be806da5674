// The engine's own window-message queue. Any thread may post (sound threads
// post the end of a sound); the main thread takes one message per pump pass.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace zav::platform {

// The message kinds the engine handles, after the window messages they stand for.
enum class MsgKind : uint32_t {
    Destroy,
    Activate,        // first: 1 activated, 0 deactivated
    AppActivate,     // first: 1 activated, 0 deactivated
    Paint,
    EraseBackground,
    Close,           // a close request: the quit confirmation decides
    EndSession,      // the session ends the program: it closes without asking
    KeyUp,           // first: the Key
    SysKeyUp,        // first: the Key
    Command,         // first: the menu command number
    SysCommand,      // first: the system command
    MouseWheel,      // first: the wheel delta in the high 16 bits (120 per notch)
    SoundEnd,        // the private message 1025; first: the channel in the low 16 bits
    Quit,            // the loop's quit message
    Size,            // the window's client area changed size
};

// The system commands a SysCommand message carries (the window system's own
// numbers).
inline constexpr int64_t kSysCommandMaximise = 0xF030;
inline constexpr int64_t kSysCommandRestore = 0xF120;

struct Message {
    MsgKind kind = MsgKind::Paint;
    int64_t first = 0;
    int64_t second = 0;
};

class MessageQueue {
public:
    // Called after every post, from the posting thread: ends the main
    // thread's sleep, so that a message from a sound thread is not kept
    // waiting until the sleep is over.
    void SetWake(std::function<void()> wake) { m_wake = std::move(wake); }
    void Post(const Message& message);
    // Removes the oldest message; false when none is waiting.
    bool Take(Message& out);
    bool Empty() const;
    size_t Size() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<Message> m_messages;
    std::function<void()> m_wake;
};

} // namespace zav::platform
