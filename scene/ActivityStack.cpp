/*
 * Runs the frame loop's activities as a stack, with the story as entry 0 and input going to the
 * entry at the back. RunPass settles, polls input for the top entry, then updates it or marks the
 * update as owed, and settles again. An activity may push another from inside its own calls, so
 * the code keeps indices and references to activities, not to entries, which a growing vector
 * would invalidate.
 */
#include "scene/ActivityStack.h"

namespace zav::scene {

ActivityStack::ActivityStack(IActivity& story, InputPoll poll) : m_poll(std::move(poll))
{
    m_entries.push_back({nullptr, &story, false});
}

ActivityStack::~ActivityStack()
{
    CloseAll();
}

void ActivityStack::Push(std::unique_ptr<IActivity> activity)
{
    if (m_closed || !activity)
        return;
    IActivity& entered = *activity;
    m_entries.push_back({std::move(activity), &entered, false});
    entered.Enter();
    // One that finished as it entered (nothing to wait for) is gone at once,
    // so that what follows it happens where it was pushed.
    if (entered.Finished() && m_entries.back().activity == &entered) {
        // The entry leaves the stack before Exit runs, so whatever Exit pushes lands on the entry
        // below; the local pointer keeps the activity alive until Exit returns.
        std::unique_ptr<IActivity> done = std::move(m_entries.back().owned);
        m_entries.pop_back();
        done->Exit();
    }
}

void ActivityStack::RunPass(uint64_t now)
{
    Settle(now);
    const size_t top = m_entries.size() - 1;
    IActivity& activity = *m_entries[top].activity;
    if (const auto input = m_poll(activity.InputOrder()))
        activity.Input(input->first, input->second);
    // An activity that finished inside Push is already gone here, so the sizes match and the
    // update runs in this pass.
    if (m_entries.size() - 1 > top)
        m_entries[top].updateOwed = true;
    else
        RunUpdate(top, now);
    Settle(now);
}

void ActivityStack::RunUpdate(size_t index, uint64_t now)
{
    IActivity& activity = *m_entries[index].activity;
    if (index > 0 && activity.StoryRunsBeneath())
        m_entries.front().activity->Update(now);
    activity.Update(now);
}

void ActivityStack::Settle(uint64_t now)
{
    for (;;) {
        const size_t top = m_entries.size() - 1;
        if (top > 0 && m_entries[top].activity->Finished()) {
            std::unique_ptr<IActivity> done = std::move(m_entries[top].owned);
            m_entries.pop_back();
            done->Exit();
            continue;
        }
        if (m_entries[top].updateOwed) {
            // Cleared before the update, so the loop does not run it a second time when it comes
            // round.
            m_entries[top].updateOwed = false;
            RunUpdate(top, now);
            continue;
        }
        return;
    }
}

std::string_view ActivityStack::ScreenName() const
{
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        const std::string_view name = entry->activity->ScreenName();
        if (!name.empty())
            return name;
    }
    return "none";
}

void ActivityStack::CloseAll()
{
    // Set first, so that an Exit run by PopAll cannot push and keep its loop going.
    m_closed = true;
    PopAll();
}

void ActivityStack::PopAll()
{
    while (m_entries.size() > 1) {
        std::unique_ptr<IActivity> done = std::move(m_entries.back().owned);
        m_entries.pop_back();
        done->Exit();
    }
}

} // namespace zav::scene
