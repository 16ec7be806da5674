// The stack of activities the frame loop runs: the story at the bottom
// (not owned; it never ends), and above it what holds the story for a
// while. One pass runs the top activity's input and then its update; an
// activity pushed by an input handler postpones the rest of that pass of
// the activity below until it has been popped. Finished activities are
// popped at once, top first, each with its Exit; one that finishes as it
// enters never stays.
#pragma once

#include "scene/Activity.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zav::scene {

class ActivityStack final : public IActivityStack {
public:
    // Polls the actions of `order` in turn: the first one down, with the
    // pointer as read with it; nullopt when none is.
    using InputPoll = std::function<std::optional<std::pair<platform::InputAction, Point>>(
        std::span<const platform::InputAction> order)>;

    ActivityStack(IActivity& story, InputPoll poll);
    ActivityStack(const ActivityStack&) = delete;
    ActivityStack& operator=(const ActivityStack&) = delete;
    ~ActivityStack() override;

    void Push(std::unique_ptr<IActivity> activity) override;
    size_t Depth() const override { return m_entries.size() - 1; }

    // One pass of the frame loop: the top activity's input, then its update
    // (the story's first when it runs beneath), then whatever finished is
    // popped and postponed passes below it are finished.
    void RunPass(uint64_t now);
    // Pops what has finished, top first, and runs the updates that were
    // postponed below it; every pass begins and ends with it.
    void Settle(uint64_t now);
    IActivity& Top() const { return *m_entries.back().activity; }
    // The runner's name of the topmost menu screen; "none" without one.
    std::string_view ScreenName() const;
    // Pops every activity above the story, top first, each with its Exit.
    void PopAll();
    // The program ends: PopAll, and nothing more can be pushed.
    void CloseAll();

private:
    struct Entry {
        std::unique_ptr<IActivity> owned;
        IActivity* activity = nullptr;
        // Its input pushed an activity: its update is still due.
        bool updateOwed = false;
    };

    void RunUpdate(size_t index, uint64_t now);

    InputPoll m_poll;
    std::vector<Entry> m_entries;
    bool m_closed = false;
};

} // namespace zav::scene
