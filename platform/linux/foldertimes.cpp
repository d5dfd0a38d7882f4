/*
 * Carries a folder's access and modification times as nanosecond counts, read with stat and
 * written back with utimensat; both follow a symbolic link at the last path part.
 */
#include "foldertimes.h"

#include "nanoseconds.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

bool readFolderTimes(const std::string& path, FolderTimes& times)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    // Linux has no settable creation time, so `creation` stays as it is.
    times.lastAccess = toNanoseconds(info.st_atim.tv_sec, info.st_atim.tv_nsec);
    times.lastWrite = toNanoseconds(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    return true;
}

// The 0777 mode is narrowed by the process umask, and the result of mkdir is dropped.
void createFolder(const std::string& path)
{
    ::mkdir(path.c_str(), 0777);
}

bool writeFolderTimes(const std::string& path, const FolderTimes& times)
{
    const timespec values[2] = {toTimespec(times.lastAccess), toTimespec(times.lastWrite)};
    return ::utimensat(AT_FDCWD, path.c_str(), values, 0) == 0;
}

} // namespace platform
