/*
 * Works out two paths for each "/"-separated entry: where it is read inside a snapshot and where
 * its copy is written. snapshotPathOf swaps the volume root prefix for the snapshot root.
 * targetPathOf drops as many leading path parts as the source root has and puts the rest under the
 * destination. Both trim trailing slashes from the roots and turn "/" into the requested separator
 * only at the end.
 */
#include "shadowpaths.h"

#include <QStringList>

namespace {

QString withoutTrailingSlash(const QString& path)
{
    QString result = path;
    while (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

// The entry below the volume root, starting with "/"; a null string when the entry lies elsewhere.
QString belowVolume(const QString& entry, const QString& volumeRoot)
{
    const QString root = withoutTrailingSlash(volumeRoot);
    // The check on the character after the root rejects "/mnt/datax/f" for root "/mnt/data", and
    // rejects the root itself. A root of "/" trims to "", so any absolute entry matches. Example:
    // "/mnt/data/a/b" with root "/mnt/data/" gives "/a/b".
    if (!entry.startsWith(root) || entry.size() == root.size() || entry.at(root.size()) != QLatin1Char('/'))
        return {};
    return entry.mid(root.size());
}

QString belowSourceRoot(const QString& entry, const QString& sourceRoot)
{
    // Parts are dropped by count, not compared. For example, root "/home/u/" has 2 parts, so
    // "/home/u/docs/f" becomes "docs/f".
    const qsizetype rootParts = sourceRoot.split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
    return entry.split(QLatin1Char('/'), Qt::SkipEmptyParts).mid(rootParts).join(QLatin1Char('/'));
}

QString withSeparator(QString path, QChar separator)
{
    return path.replace(QLatin1Char('/'), separator);
}

} // namespace

QString snapshotPathOf(const QString& entry, const QString& snapshotRoot, const QString& volumeRoot, QChar separator)
{
    const QString inVolume = belowVolume(entry, volumeRoot);
    if (inVolume.isNull())
        return {};
    return withSeparator(withoutTrailingSlash(snapshotRoot) + inVolume, separator);
}

QString targetPathOf(const QString& entry, const QString& destination, const QString& sourceRoot, QChar separator)
{
    return withSeparator(withoutTrailingSlash(destination) + QLatin1Char('/') + belowSourceRoot(entry, sourceRoot),
                         separator);
}
