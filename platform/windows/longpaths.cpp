/*
 * Sets LongPathsEnabled to 1 in the FileSystem key, opened with set-value access only. The result
 * reports which step failed, with the registry's status code.
 */
#include "longpaths.h"

#include <windows.h>

namespace platform {

LongPathResult enableLongPaths()
{
    HKEY key = nullptr;
    const LSTATUS opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", 0, KEY_SET_VALUE, &key);
    if (opened != ERROR_SUCCESS)
        return LongPathResult{LongPathOutcome::OpenFailed, static_cast<std::uint32_t>(opened)};
    const DWORD enabled = 1;
    const LSTATUS written =
        RegSetValueExW(key, L"LongPathsEnabled", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enabled), sizeof enabled);
    // The key is closed before the write result is checked, so it is closed on both paths.
    RegCloseKey(key);
    if (written != ERROR_SUCCESS)
        return LongPathResult{LongPathOutcome::WriteFailed, static_cast<std::uint32_t>(written)};
    return LongPathResult{LongPathOutcome::Enabled, 0};
}

} // namespace platform
