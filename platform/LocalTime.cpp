/*
 * Splits a count of nanoseconds since the epoch into local calendar fields; the present moment
 * takes the same path, so both give nullopt on failure.
 */
#include "platform/LocalTime.h"

#include <chrono>
#include <ctime>

namespace zav::platform {

std::optional<LocalDateTime> LocalTimeOf(int64_t nanoseconds)
{
    const std::time_t seconds = static_cast<std::time_t>(nanoseconds / 1'000'000'000);
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr)
        return std::nullopt;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec};
}

std::optional<LocalDateTime> LocalTimeNow()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return LocalTimeOf(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

} // namespace zav::platform
