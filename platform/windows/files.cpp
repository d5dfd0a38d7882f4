/*
 * Wraps the Win32 file calls the platform layer needs: copying without overwriting, replacing by
 * move, reading and applying creation and modification times, and flushing a whole volume. Paths
 * arrive as UTF-8 and go through toUtf16. FILETIME ticks are converted to and from nanoseconds
 * since 1970. Failures carry GetLastError's code and the system's text for it.
 */
#include "files.h"

#include "text.h"

#include <windows.h>

namespace platform {
namespace {

// FILETIME counts 100 ns ticks from 1601-01-01; the layer's times count nanoseconds from 1970-01-01.
constexpr std::int64_t ticksFrom1601To1970 = 116444736000000000LL;
constexpr std::int64_t nanosecondsPerTick = 100;

// Must run straight after the failing call, before anything else can overwrite the thread's last
// error.
Status lastError()
{
    const DWORD error = GetLastError();
    return Status{static_cast<std::uint32_t>(error), win32ErrorText(error)};
}

// Ticks equal to ticksFrom1601To1970 give 0, and one tick later gives 100 ns.
std::int64_t toNanoseconds(const FILETIME& time)
{
    const auto ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    return (ticks - ticksFrom1601To1970) * nanosecondsPerTick;
}

FILETIME toFileTime(std::int64_t nanoseconds)
{
    // The division truncates, so anything below 100 ns is dropped: 1234 ns becomes 12 ticks past
    // the epoch.
    const auto ticks = static_cast<std::uint64_t>(nanoseconds / nanosecondsPerTick + ticksFrom1601To1970);
    return FILETIME{static_cast<DWORD>(ticks & 0xffffffffu), static_cast<DWORD>(ticks >> 32)};
}

// FILE_FLAG_BACKUP_SEMANTICS lets folders open as well as files; the wide sharing keeps the open
// from failing while others hold the file.
HANDLE openForAttributes(const std::string& path, DWORD access)
{
    return CreateFileW(toUtf16(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// "\\.\C:" for a path on drive C (or on a folder mounted from it): the device FlushFileBuffers flushes whole.
std::wstring volumeDeviceOf(const std::string& path)
{
    wchar_t root[MAX_PATH];
    if (!GetVolumePathNameW(toUtf16(path).c_str(), root, MAX_PATH))
        return {};
    std::wstring device = root;
    // Trailing backslashes are stripped so that "C:\" becomes "C:" before the device prefix is
    // added; a failed lookup returns empty, which the caller turns into lastError.
    while (!device.empty() && device.back() == L'\\')
        device.pop_back();
    return L"\\\\.\\" + device;
}

} // namespace

Status copyNewFile(const std::string& source, const std::string& destination)
{
    // TRUE makes the copy fail when the destination exists.
    if (!CopyFileW(toUtf16(source).c_str(), toUtf16(destination).c_str(), TRUE))
        return lastError();
    return {};
}

long long copyRange(int, long long&, int, long long&, long long)
{
    // CRT descriptors offer no kernel-side copy of a range; the caller's own buffer does the work.
    return -1;
}

Status replaceFile(const std::string& replacement, const std::string& target)
{
    // MOVEFILE_REPLACE_EXISTING lets the move overwrite the target; without MOVEFILE_COPY_ALLOWED,
    // a move across volumes fails.
    if (!MoveFileExW(toUtf16(replacement).c_str(), toUtf16(target).c_str(), MOVEFILE_REPLACE_EXISTING))
        return lastError();
    return {};
}

bool readFileTimes(const std::string& path, FileTimes& times)
{
    const HANDLE file = openForAttributes(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FILETIME creation{}, lastWrite{};
    const bool read = GetFileTime(file, &creation, nullptr, &lastWrite) != FALSE;
    CloseHandle(file);
    if (!read)
        return false;
    // Last access is not asked for, and both presence flags are set because Windows keeps a
    // creation time for every file.
    times = FileTimes{toNanoseconds(lastWrite), toNanoseconds(creation), true, true};
    return true;
}

bool applyFileTimes(const std::string& path, const FileTimes& times)
{
    // Returns false without opening the file when there is no modification time. A null creation
    // pointer leaves the birth time as it is, and last access is never changed.
    if (!times.hasModified)
        return false;
    const HANDLE file = openForAttributes(path, FILE_WRITE_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const FILETIME creation = toFileTime(times.birth);
    const FILETIME lastWrite = toFileTime(times.modified);
    const bool written = SetFileTime(file, times.hasBirth ? &creation : nullptr, nullptr, &lastWrite) != FALSE;
    CloseHandle(file);
    return written;
}

Status flushFilesystem(const std::string& path)
{
    const std::wstring device = volumeDeviceOf(path);
    if (device.empty())
        return lastError();
    const HANDLE volume = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (volume == INVALID_HANDLE_VALUE)
        return lastError();
    // Starts as success; the handle is closed whichever way the flush went.
    Status status;
    if (!FlushFileBuffers(volume))
        status = lastError();
    CloseHandle(volume);
    return status;
}

} // namespace platform
