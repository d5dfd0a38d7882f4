/*
 * Copies files that failed to copy in place out of a snapshot of their volume. createShadowCopy
 * starts the runtime, creates the backup components, and snapshots the volume holding the list's
 * first entry. Each entry is then copied from its snapshot path to its place under the
 * destination. Scope objects end the runtime and release the components on every return once each
 * was set up. The caller gets true only when the snapshot was taken and the copies ran; through
 * notCopied it gets the entries that still failed, or the whole list after an early return.
 */
#include "shadowcopy.h"

#include "shadowpaths.h"
#include "snapshot.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

QString textOf(const platform::Status& status)
{
    return QString::fromStdString(status.text);
}

QString codeOf(const platform::Status& status)
{
    return QString::fromStdString(platform::hexCode(status.code));
}

// Ends the runtime on every way out, and only when it was started.
class RuntimeScope
{
public:
    explicit RuntimeScope(platform::SnapshotService& service) : service(service)
    {
        const platform::Status status = service.startRuntime();
        // The runtime is ended only if this start succeeded; a failed start is logged and the work
        // goes on.
        started = status.ok();
        if (!started)
            qDebug() << "COM initialization failed:" << textOf(status);
    }
    ~RuntimeScope()
    {
        if (started)
            service.endRuntime();
    }
    RuntimeScope(const RuntimeScope&) = delete;
    RuntimeScope& operator=(const RuntimeScope&) = delete;

private:
    platform::SnapshotService& service;
    bool started = false;
};

// Releases the backup components exactly once, on every way out after they were created.
class ComponentsScope
{
public:
    explicit ComponentsScope(platform::SnapshotService& service) : service(service) {}
    // Needs no flag, because the scope is created only after createComponents succeeded.
    ~ComponentsScope() { service.releaseComponents(); }
    ComponentsScope(const ComponentsScope&) = delete;
    ComponentsScope& operator=(const ComponentsScope&) = delete;

private:
    platform::SnapshotService& service;
};

bool succeeded(const platform::Status& status, const char* failureLine)
{
    // Logs the given line with the status text, so each step of the chains below names the step
    // that stopped it.
    if (!status.ok())
        qDebug() << failureLine << textOf(status);
    return status.ok();
}

bool takeSnapshot(platform::SnapshotService& service, const QString& firstEntry)
{
    // Each call runs only when the one before succeeded, and the first failure ends the sequence.
    if (!succeeded(service.initializeForBackup(), "Failed to initialize VSS:") ||
        !succeeded(service.setBackupState(), "Failed to set backup state:") ||
        !succeeded(service.startSnapshotSet(), "Failed to start snapshot set:"))
        return false;

    // Only the volume holding the first entry joins the snapshot set.
    if (!service.allocateVolumeName(QFileInfo(firstEntry).absoluteFilePath().toStdString())) {
        qDebug() << "Failed to allocate volume path string.";
        return false;
    }
    const platform::Status added = service.addToSnapshotSet();
    if (!added.ok()) {
        qDebug() << "Failed to add volume to snapshot:";
        qDebug() << "HRESULT:" << codeOf(added);
        return false;
    }

    // The remaining steps run in a fixed order: prepare, wait, create, wait, then read the
    // snapshot's properties.
    return succeeded(service.prepareForBackup(), "Failed to prepare for backup:") &&
           succeeded(service.waitForPrepare(), "PrepareForBackup wait failed:") &&
           succeeded(service.doSnapshotSet(), "Failed to create snapshot:") &&
           succeeded(service.waitForSnapshot(), "DoSnapshotSet wait failed:") &&
           succeeded(service.readSnapshotProperties(), "Failed to get snapshot properties:");
}

// The entry as its volume knows it. Linux: the folder may be reached through a symbolic link (a home
// folder that links elsewhere), while the volume root is a real mount point. Windows: the entry as listed.
QString onVolume(const QString& entry)
{
#ifdef Q_OS_WIN
    return entry;
#else
    const QFileInfo info(entry);
    // Only the parent folder is resolved, so an entry that is itself a link stays a link. When the
    // parent cannot be resolved, the entry is used as given.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? entry : QDir(folder).filePath(info.fileName());
#endif
}

// The entries whose last copy failed, once each, in list order (an entry listed twice counts as its last copy).
QList<QString> entriesNotCopied(const QList<QString>& list, const QHash<QString, bool>& lastCopyDone)
{
    QList<QString> notCopied;
    QSet<QString> named;
    for (const QString& entry : list) {
        // The hash keeps each entry's last result. For the list [a, b, a], where a fails and then
        // copies on its second turn, only b can be reported, and at most once.
        if (!lastCopyDone.value(entry) && !named.contains(entry)) {
            named.insert(entry);
            notCopied.append(entry);
        }
    }
    return notCopied;
}

QList<QString> copyEntries(platform::SnapshotService& service, const QList<QString>& list,
                           const QString& destination, const QString& sourceRoot)
{
    // Both roots are read once and used for every entry.
    const QString snapshotRoot = QString::fromStdString(service.snapshotRoot());
    const QString volumeRoot = QString::fromStdString(service.volumeRoot());
    QHash<QString, bool> lastCopyDone;
    qDebug() << "*******";
    for (const QString& entry : list) {
        qDebug() << entry;
        const QString source = snapshotPathOf(onVolume(entry), snapshotRoot, volumeRoot);
        // An entry without a snapshot path is counted as not copied, and the remaining entries
        // still run.
        if (source.isEmpty()) {
            qDebug() << "Not on the snapshot volume:" << entry;
            lastCopyDone.insert(entry, false);
            continue;
        }
        const QString target = targetPathOf(entry, destination, sourceRoot);
        const platform::Status copied = service.copyFile(source.toStdString(), target.toStdString());
        if (!copied.ok())
            qDebug() << "CopyFile failed with error:" << codeOf(copied) << entry;
        lastCopyDone.insert(entry, copied.ok());
    }
    qDebug() << "*******";
    return entriesNotCopied(list, lastCopyDone);
}

} // namespace

bool createShadowCopy(QList<QString>& list, const QString& destination, const QString& sourceRoot,
                      QList<QString>* notCopied)
{
    // Builds the service for the running system; the overload below works with any SnapshotService
    // it is given.
    const std::unique_ptr<platform::SnapshotService> service = platform::makeSystemSnapshotService();
    return createShadowCopy(list, destination, sourceRoot, *service, notCopied);
}

bool createShadowCopy(QList<QString>& list, const QString& destination, const QString& sourceRoot,
                      platform::SnapshotService& service, QList<QString>* notCopied)
{
    // Until the loop has run, every entry counts as not copied.
    if (notCopied)
        *notCopied = list;

    // Started before the checks, so even an empty list starts the runtime and then ends it.
    const RuntimeScope runtime(service);
    // An empty list returns false with notCopied empty.
    if (list.isEmpty())
        return false;
    // Only the first entry is checked for existence, since it decides the snapshot's volume.
    if (!QFileInfo::exists(list.first())) {
        qDebug() << "Error: Source file does not exist:" << list.first();
        return false;
    }
    if (!succeeded(service.createComponents(), "Failed to create VSS components:"))
        return false;

    // From here on, every return releases the components, including when the snapshot fails.
    const ComponentsScope components(service);
    if (!takeSnapshot(service, list.first()))
        return false;
    const QList<QString> failed = copyEntries(service, list, destination, sourceRoot);
    if (notCopied)
        *notCopied = failed;
    // Reached only after the copies; the early returns skip both freeSnapshotProperties and
    // backupComplete.
    service.freeSnapshotProperties();
    service.backupComplete();
    return true;
}
