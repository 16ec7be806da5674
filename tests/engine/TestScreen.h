// A menu screen made for the tests of the table of screens: it covers the
// game picture with one colour and closes with result 7 once cancel has
// been let go.
#pragma once

#include "screens/ProgMode.h"

namespace zav::test {

inline constexpr uint32_t kTestScreenColour = 0xFF3060A0;
inline constexpr int kTestScreenResult = 7;

class TestScreen final : public screens::IProgMode {
public:
    explicit TestScreen(int& openings) : m_openings(openings) {}

private:
    void Begin() override;
    void Cancel() override;
    void Tidy() override;

    int& m_openings;
};

} // namespace zav::test
