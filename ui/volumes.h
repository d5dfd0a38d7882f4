#pragma once

#include <QList>
#include <QString>

// A mounted volume that could hold a backup, with its root path ending in "/" (the code appends
// "Backups/" to it) on every platform.
struct Volume
{
    QString rootPath;
    qint64 bytesFree = 0;  // free on the volume, not only what this user may use
    qint64 bytesTotal = 0;
    bool isValid = false;
    bool isReady = false;
};

namespace Volumes {

// The mounted volumes in the system's order, leaving out pseudo and system filesystems and read-only
// volumes, which cannot hold a backup.
QList<Volume> mounted();

// The system volume, never chosen as a backup drive by default: "C:/" on Windows, "/" on Linux.
QString systemRoot();

// The root path (ending in "/") of the volume that holds `path`.
QString rootOf(const QString& path);

// The root path without its last character, as volumes are named to the user: E:/ gives E:.
QString displayName(const QString& rootPath);

} // namespace Volumes
