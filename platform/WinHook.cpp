/*
 * Offers each message to the registered hooks in turn until one returns non-zero. The lock covers
 * each access to the list but is not held while a hook runs. The list holds plain pointers and
 * deletes none of them.
 */
#include "platform/WinHook.h"

#include <algorithm>

namespace zav::platform {

void CWinHookList::Add(IWinHook* hook)
{
    CLockGuard guard(m_lock);
    m_hooks.push_back(hook);
}

void CWinHookList::AddFirst(IWinHook* hook)
{
    CLockGuard guard(m_lock);
    m_hooks.insert(m_hooks.begin(), hook);
}

void CWinHookList::Remove(IWinHook* hook)
{
    CLockGuard guard(m_lock);
    std::erase(m_hooks, hook);
}

void CWinHookList::Clear()
{
    CLockGuard guard(m_lock);
    m_hooks.clear();
}

size_t CWinHookList::Count() const
{
    CLockGuard guard(m_lock);
    return m_hooks.size();
}

std::vector<IWinHook*> CWinHookList::Snapshot() const
{
    CLockGuard guard(m_lock);
    return m_hooks;
}

bool CWinHookList::Contains(IWinHook* hook) const
{
    CLockGuard guard(m_lock);
    return std::find(m_hooks.begin(), m_hooks.end(), hook) != m_hooks.end();
}

int64_t CWinHookList::Dispatch(const Message& message)
{
    // A hook added during the walk is not in this copy, so it does not get the current message.
    const std::vector<IWinHook*> snapshot = Snapshot();
    for (IWinHook* hook : snapshot) {
        // An earlier hook may have removed this one; the check compares pointers only and does not
        // touch the object.
        if (!Contains(hook))
            continue;
        if (const int64_t result = hook->HandleMessage(message))
            return result;
    }
    return 0;
}

} // namespace zav::platform
