/*
 * Reads and writes all three FILETIME stamps of a folder as raw 100 ns ticks, with no epoch
 * conversion. Values therefore pass unchanged from readFolderTimes into writeFolderTimes.
 * createFolder makes the folder those times are written to.
 */
#include "foldertimes.h"

#include "text.h"

#include <windows.h>

namespace platform {
namespace {

// Any other program may hold the folder open, for reading (a file manager watching it) or writing;
// sharing all three ways keeps such a folder from silently keeping the wrong times.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openFolder(const std::string& path, DWORD access)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW return a handle to a directory.
    return CreateFileW(toUtf16(path).c_str(), access, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                       nullptr);
}

FILETIME toFileTime(std::int64_t ticks)
{
    const auto value = static_cast<std::uint64_t>(ticks);
    // Splits the 64-bit value into FILETIME's low and high 32-bit halves; toTicks below joins them
    // again.
    return FILETIME{static_cast<DWORD>(value & 0xffffffffu), static_cast<DWORD>(value >> 32)};
}

std::int64_t toTicks(const FILETIME& time)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

} // namespace

bool readFolderTimes(const std::string& path, FolderTimes& times)
{
    const HANDLE folder = openFolder(path, GENERIC_READ);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    FILETIME creation{}, lastAccess{}, lastWrite{};
    const bool read = GetFileTime(folder, &creation, &lastAccess, &lastWrite) != FALSE;
    CloseHandle(folder);
    if (!read)
        return false;
    times.creation = toTicks(creation);
    times.lastAccess = toTicks(lastAccess);
    times.lastWrite = toTicks(lastWrite);
    return true;
}

void createFolder(const std::string& path)
{
    // The result is ignored: an existing folder or a failure goes unreported, and writeFolderTimes
    // then fails to open a folder that is missing.
    CreateDirectoryW(toUtf16(path).c_str(), nullptr);
}

bool writeFolderTimes(const std::string& path, const FolderTimes& times)
{
    const HANDLE folder = openFolder(path, GENERIC_WRITE);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    const FILETIME creation = toFileTime(times.creation);
    const FILETIME lastAccess = toFileTime(times.lastAccess);
    const FILETIME lastWrite = toFileTime(times.lastWrite);
    // All three stamps are written; none is passed as null to leave it unchanged.
    const bool written = SetFileTime(folder, &creation, &lastAccess, &lastWrite) != FALSE;
    CloseHandle(folder);
    return written;
}

} // namespace platform
