// A worker thread with a stop event. Start runs Run() on a new thread; Stop
// signals the stop event and joins. Stopping a thread never started does
// nothing. Subclasses protect what they share with the main thread with
// their own CCriticalSection.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace zav::platform {

// A manual-reset event.
class CEvent {
public:
    void Set();
    void Reset();
    bool IsSet() const;
    // Waits up to `ms` milliseconds of real time; true when the event is set.
    bool Wait(uint32_t ms);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_set = false;
};

class CThread {
public:
    CThread() = default;
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // 0 on success, 1 when the thread could not start.
    int Start();
    void Stop();
    bool Running() const { return m_thread.joinable(); }

protected:
    // The thread body: loops waiting on StopEvent() with a time-out and
    // returns when it is set. Returns the exit code.
    virtual int Run() = 0;
    CEvent& StopEvent() { return m_stop; }

private:
    std::thread m_thread;
    CEvent m_stop;
};

} // namespace zav::platform
