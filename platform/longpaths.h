#pragma once

#include <cstdint>

namespace platform {

enum class LongPathOutcome {
    Enabled,      // the system-wide switch was written
    OpenFailed,   // the registry key could not be opened; `status` holds the code
    WriteFailed,  // the value could not be written; `status` holds the code
    NotApplicable // the system has no such switch (Linux: paths are long already)
};

struct LongPathResult
{
    LongPathOutcome outcome = LongPathOutcome::NotApplicable;
    std::uint32_t status = 0;
};

// Windows: writes LongPathsEnabled = 1 (REG_DWORD) under HKLM\SYSTEM\CurrentControlSet\Control\FileSystem.
LongPathResult enableLongPaths();

} // namespace platform
