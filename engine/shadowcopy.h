#pragma once

#include <QList>
#include <QString>

namespace platform {
class SnapshotService;
}

// Copies every listed file (absolute, "/"-separated, all below `sourceRoot`) out of one snapshot of the
// volume holding the first of them, to the same place relative to `sourceRoot` under `destination`.
// Returns false when the list is empty, its first file is missing, or the snapshot could not be made.
// `notCopied`, when given, receives the entries that are still not copied when the call returns.
bool createShadowCopy(QList<QString>& list, const QString& destination, const QString& sourceRoot,
                      QList<QString>* notCopied = nullptr);
// The same against a given snapshot service (the system's one above).
bool createShadowCopy(QList<QString>& list, const QString& destination, const QString& sourceRoot,
                      platform::SnapshotService& service, QList<QString>* notCopied = nullptr);
