/*
 * Reads the system's monotonic clock in whole milliseconds: 2 s and 1,999,999 ns give 2001.
 */
#include "platform/RealClock.h"

#include <time.h>

namespace zav::platform {

uint64_t RealTimeMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1'000'000;
}

} // namespace zav::platform
