#pragma once

#include <cstdint>

namespace platform {

struct ElevationCheck
{
    bool member = false;      // the caller runs with administrator rights
    bool checkFailed = false; // the membership query itself failed; `error` holds the system code
    std::uint32_t error = 0;
};

// Windows: membership of the calling thread's token in the built-in Administrators group.
// Linux: the effective user id is 0.
ElevationCheck checkElevation();

} // namespace platform
