#pragma once

#include <QChar>
#include <QDir>
#include <QString>

// Paths in and out use "/" separators and come back with `separator` in place of "/".

// Where `entry` is read inside a snapshot: the snapshot root plus the entry's path below its volume root;
// empty when the entry does not lie on that volume.
QString snapshotPathOf(const QString& entry, const QString& snapshotRoot, const QString& volumeRoot,
                       QChar separator = QDir::separator());

// Where the copy of `entry` goes: the destination plus the entry's path below the job's source root, which
// loses as many leading parts as the source root has.
QString targetPathOf(const QString& entry, const QString& destination, const QString& sourceRoot,
                     QChar separator = QDir::separator());
