#pragma once

#include <cstdint>
#include <string>

#include "status.h"

namespace platform {

// Copies a whole file to a path where nothing exists yet: never replaces an existing file, copies the
// permission bits, and does not force the data to disk (the job flushes the volume once at its end).
// Linux: the kernel's own copy (copy_file_range, then sendfile, then read/write). Windows: CopyFileW.
// As root (Linux) the copy keeps the source's owner and group, as cp -a does; a symbolic link is followed.
// Anything but a regular file is refused. On failure nothing is left at `destination` (a partly written
// copy, which this call created, is removed); `status.text` says why, with the system's words.
Status copyNewFile(const std::string &source, const std::string &destination);

// Replaces `target` by `replacement` in one step (rename over it); used to swap in a completed copy.
Status replaceFile(const std::string &replacement, const std::string &target);

// Modification and birth times in nanoseconds since the epoch; a flag says whether each is known.
struct FileTimes
{
    std::int64_t modified = 0;
    std::int64_t birth = 0;
    bool hasModified = false;
    bool hasBirth = false;
};

bool readFileTimes(const std::string &path, FileTimes &times);
// Sets the modification time (and the birth time where the platform allows it) on an existing path,
// without opening the file's data. Returns false when the modification time could not be set.
bool applyFileTimes(const std::string &path, const FileTimes &times);

// Writes everything cached for the filesystem holding `path` to its device before a job reports success.
// Linux: syncfs. Windows: FlushFileBuffers on the volume.
Status flushFilesystem(const std::string &path);

} // namespace platform
