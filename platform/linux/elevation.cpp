/*
 * Treats effective user id 0 as elevated; checkFailed stays false.
 */
#include "elevation.h"

#include <unistd.h>

namespace platform {

ElevationCheck checkElevation()
{
    ElevationCheck check;
    check.member = ::geteuid() == 0;
    return check;
}

} // namespace platform
