// The engine's one random generator for scripts: seeded once at start-up
// (tests and the runner choose the seed), values 0-32767 as the classic C
// library generator gives them.
#pragma once

#include <cstdint>

namespace zav::script {

class ScriptRandom {
public:
    explicit ScriptRandom(uint32_t seed = 1) : m_state(seed) {}
    void Seed(uint32_t seed) { m_state = seed; }
    // Where the sequence stands: seeding with it again repeats what follows.
    uint32_t State() const { return m_state; }
    // The next value, 0-32767.
    int32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int32_t>((m_state >> 16) & 0x7FFFu);
    }

private:
    uint32_t m_state;
};

} // namespace zav::script
