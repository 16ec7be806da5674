/*
 * Works out a glide pass by pass: Start stores both ends, and Step moves each axis on its own
 * until both have arrived.
 */
#include "platform/Mouse.h"

#include <cmath>

namespace zav::platform {

namespace {

constexpr float kGlideFactor = 0.466f;

int StepAxis(int current, int target)
{
    const float step = static_cast<float>(target - current) * kGlideFactor;
    // With 3 pixels left the step is 1.398, cut to 1; with 2 left it is 0.932, so the axis jumps
    // to the target instead of stalling.
    if (std::fabs(step) >= 1.0f)
        return current + static_cast<int>(step); // truncated toward zero
    return target;
}

bool Near(int current, int target)
{
    return std::fabs(static_cast<float>(target - current)) <= kGlideFactor;
}

} // namespace

void CMouse::Start(Point from, Point to)
{
    m_current = from;
    m_target = to;
    m_active = true;
}

Point CMouse::Step()
{
    if (!m_active)
        return m_current;
    m_current.x = StepAxis(m_current.x, m_target.x);
    m_current.y = StepAxis(m_current.y, m_target.y);
    if (Near(m_current.x, m_target.x) && Near(m_current.y, m_target.y)) {
        m_current = m_target;
        m_active = false;
    }
    return m_current;
}

} // namespace zav::platform
