#include "foldervisits.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString joinPath(const QString& folder, const QString& rest)
{
    if (folder.endsWith(QLatin1Char('/')) && rest.startsWith(QLatin1Char('/')))
        return folder + rest.mid(1);
    return folder + rest;
}

QString childOf(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The canonical path `path` will have, also when its last parts do not exist yet.
QString realPathOf(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString missing;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return existing;
        missing.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    return joinPath(QFileInfo(existing).canonicalFilePath(), missing);
}

} // namespace

void FolderVisits::begin(const QString& rootPath, const QString& excluded)
{
    visited.clear();
    root = QFileInfo(rootPath).canonicalFilePath();
    excludedRealPath = excluded.isEmpty() ? QString() : realPathOf(excluded);
    if (!root.isEmpty())
        visited.insert(root);
}

QString FolderVisits::enter(const QFileInfo& folder, const QString& parentRealPath)
{
    // Only a link can lead elsewhere; a plain folder's real path follows from its parent's without a lookup.
    const QString realPath =
        folder.isSymLink() ? folder.canonicalFilePath() : childOf(parentRealPath, folder.fileName());
    if (realPath.isEmpty() || realPath == excludedRealPath || leadsAboveRoot(realPath))
        return {};
    const qsizetype before = visited.size();
    visited.insert(realPath);
    return visited.size() == before ? QString() : realPath;
}

bool FolderVisits::leadsAboveRoot(const QString& realPath) const
{
    // A folder holding the root leads back into the tree from above.
    if (root.isEmpty() || root.size() <= realPath.size())
        return false;
    return root.startsWith(realPath) &&
           (realPath.endsWith(QLatin1Char('/')) || root.at(realPath.size()) == QLatin1Char('/'));
}
