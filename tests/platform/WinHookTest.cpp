#include "platform/CriticalSection.h"
#include "platform/Thread.h"
#include "platform/WinHook.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

namespace zav::platform {
namespace {

class RecordingHook : public IWinHook {
public:
    RecordingHook(std::string name, std::string& log, int64_t result = 0) : m_name(std::move(name)), m_log(log), m_result(result) {}
    int64_t HandleMessage(const Message&) override
    {
        m_log += m_name;
        if (onMessage)
            onMessage();
        return m_result;
    }
    std::function<void()> onMessage;

private:
    std::string m_name;
    std::string& m_log;
    int64_t m_result;
};

TEST(CWinHookList, FirstNonZeroResultStopsTheWalk)
{
    std::string log;
    RecordingHook a("a", log), b("b", log, 7), c("c", log);
    CWinHookList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.Dispatch({MsgKind::Paint}), 7);
    EXPECT_EQ(log, "ab");
}

TEST(CWinHookList, RemoveDropsEveryEntryAndHooksMayRemoveThemselves)
{
    std::string log;
    RecordingHook a("a", log), b("b", log), c("c", log);
    CWinHookList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&b);
    list.Add(&c);
    list.Remove(&b);
    EXPECT_EQ(list.Count(), 2u);

    // A hook that removes itself and the next hook during the walk.
    list.Clear();
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    a.onMessage = [&] {
        list.Remove(&a);
        list.Remove(&b);
    };
    log.clear();
    EXPECT_EQ(list.Dispatch({MsgKind::Paint}), 0);
    EXPECT_EQ(log, "ac");
    log.clear();
    list.Dispatch({MsgKind::Paint});
    EXPECT_EQ(log, "c");
}

TEST(CCriticalSection, RecursiveAcrossTwoThreads)
{
    CCriticalSection lock;
    lock.Enter();
    lock.Enter();
    EXPECT_TRUE(lock.IsOwner());
    EXPECT_EQ(lock.EntryCount(), 2);

    std::atomic<bool> entered{false};
    CEvent started;
    std::thread other([&] {
        lock.Leave(); // not the owner: ignored
        started.Set();
        lock.Enter();
        entered = true;
        EXPECT_TRUE(lock.IsOwner());
        lock.Leave();
    });
    ASSERT_TRUE(started.Wait(5000));
    EXPECT_TRUE(lock.IsOwner());
    EXPECT_EQ(lock.EntryCount(), 2);
    lock.Leave();
    EXPECT_TRUE(lock.IsOwner()); // still entered once
    EXPECT_FALSE(entered.load());
    lock.Leave();
    other.join();
    EXPECT_TRUE(entered.load());
    EXPECT_FALSE(lock.IsOwner());
    lock.Leave(); // count 0: ignored
    EXPECT_EQ(lock.EntryCount(), 0);
}

class CountingThread : public CThread {
public:
    ~CountingThread() override { Stop(); }
    std::atomic<int> passes{0};

protected:
    int Run() override
    {
        while (!StopEvent().Wait(1))
            ++passes;
        return 0;
    }
};

TEST(CThread, StartStopAndStopWithoutStart)
{
    CountingThread never;
    never.Stop();
    EXPECT_FALSE(never.Running());

    CountingThread t;
    EXPECT_EQ(t.Start(), 0);
    EXPECT_EQ(t.Start(), 1); // already running
    t.Stop();
    EXPECT_FALSE(t.Running());
}

} // namespace
} // namespace zav::platform
