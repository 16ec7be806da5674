/*
 * Keeps an owner and an entry count beside a recursive mutex, so Leave can ignore a thread that
 * does not hold it.
 */
#include "platform/CriticalSection.h"

namespace zav::platform {

CCriticalSection::~CCriticalSection()
{
    while (IsOwner() && m_count.load() > 0)
        Leave();
}

void CCriticalSection::Enter()
{
    m_mutex.lock();
    m_owner.store(std::this_thread::get_id());
    m_count.fetch_add(1);
}

void CCriticalSection::Leave()
{
    if (!IsOwner() || m_count.load() == 0)
        return;
    // The owner is cleared before the unlock; afterwards it could erase the id of the next thread
    // to enter.
    if (m_count.fetch_sub(1) == 1)
        m_owner.store(std::thread::id{});
    m_mutex.unlock();
}

bool CCriticalSection::IsOwner() const
{
    return m_count.load() > 0 && m_owner.load() == std::this_thread::get_id();
}

} // namespace zav::platform
