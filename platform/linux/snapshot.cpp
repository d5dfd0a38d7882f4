#include "snapshot.h"

#include "files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <linux/btrfs.h>
#include <linux/magic.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform {
namespace {

// The snapshot sits at the top of the volume it was taken of, hidden, so it stays on the same filesystem.
constexpr const char* snapshotName = ".tessel-harbor-snapshot";
// The inode number btrfs gives the root folder of every subvolume.
constexpr ino_t subvolumeRootInode = 256;

Status failure(int error, const std::string& text)
{
    return Status{static_cast<std::uint32_t>(error), text + ": " + std::strerror(error)};
}

// Mount points in /proc/self/mountinfo write blanks, tabs, newlines and backslashes as octal escapes.
std::string unescapeMountPoint(const std::string& field)
{
    std::string result;
    for (std::string::size_type i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            result += static_cast<char>(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            result += field[i];
        }
    }
    return result;
}

bool isBelow(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The mount point that holds `path`: the longest mount point that is a prefix of its resolved form.
std::string mountPointOf(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return {};
    std::ifstream mounts("/proc/self/mountinfo");
    std::string best;
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        mountPoint = unescapeMountPoint(mountPoint);
        if (isBelow(resolved, mountPoint) && mountPoint.size() >= best.size())
            best = mountPoint;
    }
    return best;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

class BtrfsSnapshotService : public SnapshotService
{
public:
    ~BtrfsSnapshotService() override { releaseComponents(); }

    Status startRuntime() override { return {}; }
    void endRuntime() override {}
    Status createComponents() override { return {}; }
    Status initializeForBackup() override { return {}; }
    Status setBackupState() override { return {}; }
    Status startSnapshotSet() override { return {}; }

    bool allocateVolumeName(const std::string& path) override
    {
        volume = mountPointOf(path);
        return !volume.empty();
    }

    Status addToSnapshotSet() override
    {
        struct statfs info = {};
        if (::statfs(volume.c_str(), &info) != 0)
            return failure(errno, "Cannot examine " + volume);
        if (info.f_type != BTRFS_SUPER_MAGIC)
            return Status{EOPNOTSUPP, "The filesystem of " + volume + " has no snapshots"};
        volumeFd = ::open(volume.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (volumeFd < 0)
            return failure(errno, "Cannot open " + volume);
        // A snapshot left behind by an earlier session that ended without releasing it.
        return removeSnapshot();
    }

    Status prepareForBackup() override { return {}; }
    Status waitForPrepare() override { return {}; }

    Status doSnapshotSet() override
    {
        btrfs_ioctl_vol_args_v2 arguments{};
        arguments.fd = volumeFd;
        arguments.flags = BTRFS_SUBVOL_RDONLY;
        std::strncpy(arguments.name, snapshotName, sizeof arguments.name - 1);
        // Btrfs writes the volume's cached data out before it takes the snapshot, so the snapshot is complete.
        if (::ioctl(volumeFd, BTRFS_IOC_SNAP_CREATE_V2, &arguments) != 0)
            return failure(errno, "Cannot take a snapshot of " + volume);
        snapshotMade = true;
        return {};
    }

    Status waitForSnapshot() override { return {}; }

    Status readSnapshotProperties() override
    {
        struct stat info = {};
        if (::stat(snapshotRoot().c_str(), &info) != 0)
            return failure(errno, "Cannot find the snapshot " + snapshotRoot());
        return {};
    }

    std::string snapshotRoot() const override { return joinPath(volume, snapshotName); }
    std::string volumeRoot() const override { return volume; }

    Status copyFile(const std::string& source, const std::string& target) override
    {
        // The copy is made beside the target and then swapped in, so a failed copy leaves the target as it was.
        const std::string::size_type slash = target.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        const std::string stem = folder + "." + name + ".tessel-" + std::to_string(::getpid()) + "-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string temporary = stem + std::to_string(attempt);
            const Status copied = copyNewFile(source, temporary);
            if (copied.code == EEXIST)
                continue;
            if (!copied.ok())
                return copied;
            const Status replaced = replaceFile(temporary, target);
            if (!replaced.ok())
                ::unlink(temporary.c_str());
            return replaced;
        }
        return Status{EEXIST, "Cannot find a free temporary name beside " + target};
    }

    void freeSnapshotProperties() override {}
    void backupComplete() override {}

    void releaseComponents() override
    {
        if (snapshotMade)
            removeSnapshot();
        snapshotMade = false;
        if (volumeFd >= 0)
            ::close(volumeFd);
        volumeFd = -1;
    }

private:
    Status removeSnapshot()
    {
        struct stat info = {};
        if (::fstatat(volumeFd, snapshotName, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Status{} : failure(errno, "Cannot examine " + snapshotRoot());
        // Only a subvolume is ours to destroy; anything else of that name belongs to someone.
        if (!S_ISDIR(info.st_mode) || info.st_ino != subvolumeRootInode)
            return Status{EEXIST, snapshotRoot() + " exists and is not a snapshot"};
        btrfs_ioctl_vol_args arguments{};
        std::strncpy(arguments.name, snapshotName, sizeof arguments.name - 1);
        if (::ioctl(volumeFd, BTRFS_IOC_SNAP_DESTROY, &arguments) != 0)
            return failure(errno, "Cannot remove the snapshot " + snapshotRoot());
        return {};
    }

    std::string volume;
    int volumeFd = -1;
    bool snapshotMade = false;
};

} // namespace

std::unique_ptr<SnapshotService> makeSystemSnapshotService()
{
    return std::make_unique<BtrfsSnapshotService>();
}

} // namespace platform
