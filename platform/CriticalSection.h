// A recursive lock that knows its owner thread and how often the owner has
// entered it. A Leave by a thread that does not own the lock is ignored.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace zav::platform {

class CCriticalSection {
public:
    CCriticalSection() = default;
    ~CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Enter();
    void Leave();
    bool IsOwner() const;
    int EntryCount() const { return m_count.load(); }

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    std::atomic<int> m_count{0};
};

// Leaves the lock as many times as it entered it when it goes out of scope.
class CLockGuard {
public:
    explicit CLockGuard(CCriticalSection& lock) : m_lock(lock) { Enter(); }
    ~CLockGuard()
    {
        while (m_count > 0) {
            m_lock.Leave();
            --m_count;
        }
    }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;

    void Enter()
    {
        m_lock.Enter();
        ++m_count;
    }

private:
    CCriticalSection& m_lock;
    int m_count = 0;
};

} // namespace zav::platform
