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

// Copies up to `length` bytes from the open file `in` at `inOffset` to the open file `out` at `outOffset`
// without passing them through the caller, and advances both offsets. Stops early only at the end of the
// source. Returns the bytes copied (0 at the end), or -1 when this way of copying is not available or failed;
// the caller then copies the same range itself, which also names the failing side. Linux: copy_file_range.
// Windows: always -1.
long long copyRange(int in, long long &inOffset, int out, long long &outOffset, long long length);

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
