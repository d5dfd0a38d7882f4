#pragma once

#include <QSet>
#include <QString>

class QFileInfo;

// Remembers the real folders one walk over a tree has entered. Folder links may lead back into the tree
// (to a parent, to "/") or into the job's own destination; such folders are passed over, so a walk ends
// and every real folder is visited at most once. Every walk of a job decides alike, so its totals agree.
class FolderVisits
{
public:
    // Starts a walk at `root`; the folder `excluded` (which need not exist yet) is never entered.
    void begin(const QString& root, const QString& excluded);
    // The real path of the walk's root; empty when the root does not exist.
    const QString& rootRealPath() const { return root; }
    // The real path of `folder`, listed in the folder whose real path is `parentRealPath`, now marked as
    // visited; empty when the folder must be passed over.
    QString enter(const QFileInfo& folder, const QString& parentRealPath);

private:
    bool leadsAboveRoot(const QString& realPath) const;

    QSet<QString> visited;
    QString root;
    QString excludedRealPath;
};
