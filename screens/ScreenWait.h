// A wait inside a menu screen (the release of a key, a step of a fade, the
// linger after an answer). Nothing else runs meanwhile: the story stays
// held beneath the screen. `step` runs when the wait begins (`entering`)
// and once a pass after that, and answers true when the wait is over; it is
// over too once the screen has ended (a close request, the window gone).
// `then` runs when it is over.
#pragma once

#include "scene/Activity.h"

#include <functional>

namespace zav::screens {

class ScreenWait final : public scene::IActivity {
public:
    using Step = std::function<bool(bool entering)>;

    ScreenWait(const bool& screenEnded, Step step, std::function<void()> then)
        : m_screenEnded(screenEnded), m_step(std::move(step)), m_then(std::move(then))
    {
    }

    void Enter() override { m_over = m_screenEnded || m_step(true); }
    void Update(uint64_t) override { m_over = m_screenEnded || m_step(false); }
    bool Finished() const override { return m_over; }
    void Exit() override
    {
        if (m_then)
            m_then();
    }

private:
    const bool& m_screenEnded;
    Step m_step;
    std::function<void()> m_then;
    bool m_over = false;
};

} // namespace zav::screens
