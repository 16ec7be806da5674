// A moment of the system clock as the player's calendar shows it: the local
// date and time of the system's time zone, to the second.
#pragma once

#include <cstdint>
#include <optional>

namespace zav::platform {

struct LocalDateTime {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Nanoseconds since the epoch (as file times are given) in local time;
// nullopt when the system cannot convert it.
std::optional<LocalDateTime> LocalTimeOf(int64_t nanoseconds);
// The system clock's present moment in local time.
std::optional<LocalDateTime> LocalTimeNow();

} // namespace zav::platform
