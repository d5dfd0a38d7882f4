#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

constexpr std::int64_t nanosecondsPerSecond = 1000000000LL;

inline std::int64_t toNanoseconds(std::int64_t seconds, std::int64_t nanoseconds)
{
    return seconds * nanosecondsPerSecond + nanoseconds;
}

// Rounds towards the past, so times before 1970 keep a nanosecond part in [0, 1e9) as the kernel expects.
inline timespec toTimespec(std::int64_t nanoseconds)
{
    std::int64_t seconds = nanoseconds / nanosecondsPerSecond;
    std::int64_t rest = nanoseconds % nanosecondsPerSecond;
    if (rest < 0) {
        rest += nanosecondsPerSecond;
        --seconds;
    }
    return timespec{static_cast<time_t>(seconds), static_cast<long>(rest)};
}

} // namespace platform
