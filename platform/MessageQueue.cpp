/*
 * A first-in, first-out queue whose one mutex guards the deque in every operation, while the wake
 * callback runs outside that lock.
 */
#include "platform/MessageQueue.h"

namespace zav::platform {

void MessageQueue::Post(const Message& message)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(message);
    }
    // Called with the lock released, so a callback that uses this queue does not deadlock, and the
    // message is already in place.
    if (m_wake)
        m_wake();
}

bool MessageQueue::Take(Message& out)
{
    std::lock_guard lock(m_mutex);
    if (m_messages.empty())
        return false;
    out = m_messages.front();
    m_messages.pop_front();
    return true;
}

bool MessageQueue::Empty() const
{
    std::lock_guard lock(m_mutex);
    return m_messages.empty();
}

size_t MessageQueue::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

void MessageQueue::Clear()
{
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

} // namespace zav::platform
