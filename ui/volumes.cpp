/*
 * Turns QStorageInfo's mounted volumes into Volume records for the drive picker. Read-only mounts
 * are dropped, as are those whose filesystem type or mount point marks them as pseudo or system
 * ones. Every root path passes through withSlash, so callers can compare roots and append folder
 * names directly.
 */
#include "volumes.h"

#include <QStorageInfo>

namespace Volumes {
namespace {

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

bool isSystemOrPseudo(const QStorageInfo& storage)
{
    static const QList<QByteArray> pseudoTypes = {
        "proc",  "sysfs",      "cgroup",   "cgroup2",    "devtmpfs", "devpts", "squashfs", "securityfs",
        "debugfs", "tracefs",  "pstore",   "bpf",        "mqueue",   "hugetlbfs", "configfs", "fusectl",
        "autofs", "binfmt_misc", "efivarfs", "ramfs",    "nsfs",     "overlay", "rpc_pipefs", "nfsd"};
    // fileSystemType returns a QByteArray, so the list holds byte arrays. This type check applies
    // on every platform.
    if (pseudoTypes.contains(storage.fileSystemType()))
        return true;
#ifndef Q_OS_WIN
    static const QStringList systemTrees = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                            QStringLiteral("/run"), QStringLiteral("/snap")};
    const QString root = storage.rootPath();
    for (const QString& tree : systemTrees) {
        // Matches the tree itself or anything under it: /run/media/usb is excluded, while /runner
        // is not.
        if (root == tree || root.startsWith(tree + QLatin1Char('/')))
            return true;
    }
#endif
    return false;
}

} // namespace

QList<Volume> mounted()
{
    QList<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (storage.isReadOnly() || isSystemOrPseudo(storage))
            continue;
        Volume volume;
        volume.rootPath = withSlash(storage.rootPath());
        volume.bytesFree = storage.bytesFree();
        volume.bytesTotal = storage.bytesTotal();
        volume.isValid = storage.isValid();
        volume.isReady = storage.isReady();
        volumes.append(volume);
    }
    return volumes;
}

QString systemRoot()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return QStringLiteral("/");
#endif
}

QString rootOf(const QString& path)
{
    const QStorageInfo storage(path);
    // An invalid path gives an empty string rather than a root.
    return storage.isValid() ? withSlash(storage.rootPath()) : QString();
}

QString displayName(const QString& rootPath)
{
    QString name = rootPath;
    // Relies on the trailing slash that withSlash adds, so "/" gives an empty name.
    name.chop(1);
    return name;
}

} // namespace Volumes
