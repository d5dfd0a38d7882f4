#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A folder's times in the platform's own units, carried over without conversion
// (Windows: FILETIME ticks; Linux: nanoseconds since the epoch). Linux has no settable creation time.
struct FolderTimes
{
    std::int64_t creation = 0;
    std::int64_t lastAccess = 0;
    std::int64_t lastWrite = 0;
};

// Paths are UTF-8. Windows: the folder is opened with backup semantics to read or write its times.
bool readFolderTimes(const std::string &path, FolderTimes &times);
// Creates the folder when missing; a failure (such as an existing folder) is ignored.
void createFolder(const std::string &path);
bool writeFolderTimes(const std::string &path, const FolderTimes &times);

} // namespace platform
