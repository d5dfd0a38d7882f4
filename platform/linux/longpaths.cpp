#include "longpaths.h"

namespace platform {

LongPathResult enableLongPaths()
{
    // Linux paths have no short limit to lift.
    return LongPathResult{LongPathOutcome::NotApplicable, 0};
}

} // namespace platform
