// Message hooks of the main window. Every window message goes through the
// hook list in registration order (CAppBase, CZavBase, CKeyManager, then
// screens); the first hook that returns non-zero handles it and its value is
// the result.
#pragma once

#include "platform/CriticalSection.h"
#include "platform/MessageQueue.h"

#include <cstdint>
#include <vector>

namespace zav::platform {

class IWinHook {
public:
    virtual ~IWinHook() = default;
    // 0: not handled; anything else: handled, and the value is the result.
    virtual int64_t HandleMessage(const Message& message) = 0;
};

class CWinHookList {
public:
    void Add(IWinHook* hook);
    // Puts `hook` before every other hook, so it sees each message first
    // (a running menu screen).
    void AddFirst(IWinHook* hook);
    // Removes every entry equal to `hook`.
    void Remove(IWinHook* hook);
    void Clear();
    // Walks a copy of the list taken under the lock, so a hook may add or
    // remove hooks (modal screens do) and other threads are not blocked while
    // hooks run. A hook removed during the walk is not called afterwards.
    int64_t Dispatch(const Message& message);
    size_t Count() const;
    std::vector<IWinHook*> Snapshot() const;

private:
    bool Contains(IWinHook* hook) const;

    mutable CCriticalSection m_lock;
    std::vector<IWinHook*> m_hooks;
};

} // namespace zav::platform
