#include "files.h"

#include "nanoseconds.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr size_t kernelChunk = 1 << 30;
constexpr size_t bufferSize = 1 << 20;

Status failure(int error, const std::string& what, const std::string& path)
{
    return Status{static_cast<std::uint32_t>(error), what + " " + path + ": " + std::strerror(error)};
}

// Closes the descriptor when the scope ends, so every early return stays tidy.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    int release()
    {
        const int released = fd;
        fd = -1;
        return released;
    }

private:
    int fd;
};

bool fallbackAllowed(int error)
{
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL || error == EBADF ||
           error == EPERM || error == ETXTBSY;
}

enum class Copied { Done, Unsupported, Failed };

// Repeats one kernel transfer until the source ends. When the very first call cannot copy, the next method
// is left to try.
template <typename Transfer>
Copied copyInKernel(Transfer transfer, off_t size, int& error)
{
    bool first = true;
    for (;;) {
        const ssize_t copied = transfer();
        if (copied < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return first && fallbackAllowed(error) ? Copied::Unsupported : Copied::Failed;
        }
        // Some filesystems report an empty file here although it has data; let the next method try.
        if (copied == 0)
            return first && size > 0 ? Copied::Unsupported : Copied::Done;
        first = false;
    }
}

bool writeAll(int out, const char* data, size_t length, int& error)
{
    while (length > 0) {
        const ssize_t written = ::write(out, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

Copied copyWithReadWrite(int in, int out, int& error)
{
    std::string buffer(bufferSize, '\0');
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return Copied::Failed;
        }
        if (got == 0)
            return Copied::Done;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(got), error))
            return Copied::Failed;
    }
}

// The three methods continue from the descriptors' current offsets, so a fallback resumes where the last one
// stopped.
Copied copyContent(int in, int out, off_t size, int& error)
{
    Copied result =
        copyInKernel([&] { return ::copy_file_range(in, nullptr, out, nullptr, kernelChunk, 0); }, size, error);
    if (result == Copied::Unsupported)
        result = copyInKernel([&] { return ::sendfile(out, in, nullptr, kernelChunk); }, size, error);
    if (result == Copied::Unsupported)
        result = copyWithReadWrite(in, out, error);
    return result;
}

void copyOwnerAndMode(int out, const struct stat& source)
{
    // As cp -a does: as root the copy keeps its owner (a restored file stays the user's); otherwise silently
    // the caller's. The mode is set afterwards because a change of owner clears the set-id bits.
    if (::geteuid() == 0) {
        [[maybe_unused]] const int ownerCopied = ::fchown(out, source.st_uid, source.st_gid);
    }
    [[maybe_unused]] const int modeCopied = ::fchmod(out, source.st_mode & 07777);
}

} // namespace

Status copyNewFile(const std::string& source, const std::string& destination)
{
    // Non-blocking, so that a named pipe cannot stall the job; regular files are not affected by the flag.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid())
        return failure(errno, "Cannot open", source);
    struct stat info = {};
    if (::fstat(in.get(), &info) != 0)
        return failure(errno, "Cannot read", source);
    if (!S_ISREG(info.st_mode))
        return Status{EINVAL, "Cannot copy " + source + ": not a regular file"};

    FileDescriptor out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.valid())
        return failure(errno, "Cannot create", destination);

    int error = 0;
    Status status;
    if (copyContent(in.get(), out.get(), info.st_size, error) != Copied::Done)
        status = failure(error, "Cannot copy to", destination);
    else
        copyOwnerAndMode(out.get(), info);
    if (::close(out.release()) != 0 && status.ok())
        status = failure(errno, "Cannot write", destination);
    // The file was created by this call (O_EXCL), so a half-written copy is ours to remove.
    if (!status.ok())
        ::unlink(destination.c_str());
    return status;
}

long long copyRange(int in, long long& inOffset, int out, long long& outOffset, long long length)
{
    long long copied = 0;
    while (copied < length) {
        loff_t from = inOffset;
        loff_t to = outOffset;
        const ssize_t done = ::copy_file_range(in, &from, out, &to, static_cast<size_t>(length - copied), 0);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (done == 0)
            break;
        inOffset = from;
        outOffset = to;
        copied += done;
    }
    return copied;
}

Status replaceFile(const std::string& replacement, const std::string& target)
{
    if (::rename(replacement.c_str(), target.c_str()) != 0)
        return failure(errno, "Cannot replace", target);
    return {};
}

bool readFileTimes(const std::string& path, FileTimes& times)
{
    struct statx info = {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_MTIME | STATX_BTIME, &info) != 0)
        return false;
    times = FileTimes{};
    if (info.stx_mask & STATX_MTIME) {
        times.modified = toNanoseconds(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
        times.hasModified = true;
    }
    if (info.stx_mask & STATX_BTIME) {
        times.birth = toNanoseconds(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
        times.hasBirth = true;
    }
    return true;
}

bool applyFileTimes(const std::string& path, const FileTimes& times)
{
    // Linux offers no way to set a birth time; only the modification time is carried, the access time stays.
    if (!times.hasModified)
        return false;
    const timespec values[2] = {timespec{0, UTIME_OMIT}, toTimespec(times.modified)};
    return ::utimensat(AT_FDCWD, path.c_str(), values, 0) == 0;
}

namespace {

// syncfs needs a descriptor of something on the filesystem: the folder itself, or a file's parent folder.
int openFolderOf(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOTDIR)
        return fd;
    const std::string::size_type slash = path.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

Status flushFilesystem(const std::string& path)
{
    const FileDescriptor folder(openFolderOf(path));
    if (!folder.valid())
        return failure(errno, "Cannot open", path);
    if (::syncfs(folder.get()) != 0)
        return failure(errno, "Cannot flush the filesystem of", path);
    return {};
}

} // namespace platform
