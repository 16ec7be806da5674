// Scripted input for headless tests: steps run at pump boundaries, one step
// at a time, each until it answers true, so a test can drive the engine from
// inside any nested loop (modal screens, fades, waits for release).
#pragma once

#include "platform/headless/HeadlessBackend.h"

#include <deque>
#include <functional>
#include <memory>

namespace zav::test {

class StepDriver : public platform::IHeadlessDriver {
public:
    // After this many pumps the window is asked to close, so a screen left
    // waiting for input that never comes fails its test instead of hanging.
    static constexpr int kPumpLimit = 100000;

    explicit StepDriver(platform::MessageQueue& queue) : m_queue(queue) {}

    // The next step, run once the previous ones are done; it answers true
    // when it is done.
    void Then(std::function<bool()> step) { m_steps.push_back(std::move(step)); }
    void ThenOnce(std::function<void()> action)
    {
        Then([action] {
            action();
            return true;
        });
    }
    void ThenWait(int pumps)
    {
        auto left = std::make_shared<int>(pumps);
        Then([left] { return --*left <= 0; });
    }
    bool Done() const { return m_steps.empty(); }
    size_t Left() const { return m_steps.size(); }

    void OnPump(platform::HeadlessBackend&, platform::MessageQueue&, platform::InputState&) override
    {
        ++pumps;
        if (onEveryPump)
            onEveryPump();
        if (!m_steps.empty() && m_steps.front()())
            m_steps.pop_front();
        if (pumps == kPumpLimit)
            m_queue.Post({platform::MsgKind::Close, 0, 0});
    }

    int pumps = 0;
    std::function<void()> onEveryPump;

private:
    platform::MessageQueue& m_queue;
    std::deque<std::function<bool()>> m_steps;
};

} // namespace zav::test
