#include "platform/Thread.h"

#include <chrono>
#include <system_error>

namespace zav::platform {

void CEvent::Set()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_cv.notify_all();
}

void CEvent::Reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool CEvent::IsSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

bool CEvent::Wait(uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_set; });
}

CThread::~CThread()
{
    // A subclass must stop its thread in its own destructor, while Run's
    // data still exists; this only catches the case where it did not.
    Stop();
}

int CThread::Start()
{
    if (m_thread.joinable())
        return 1;
    m_stop.Reset();
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return 1;
    }
    return 0;
}

void CThread::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stop.Set();
    m_thread.join();
}

} // namespace zav::platform
