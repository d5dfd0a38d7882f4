/*
 * Test helpers for the copy engine. JobLog turns each CopyWorker signal into a short text in
 * events. DebugCapture diverts debug messages into a file-level list while it lives, and puts back
 * the handler it replaced when destroyed. The fixture functions build, stamp and compare folder
 * trees, and end the test with qFatal when a file, folder or link cannot be made.
 */
#include "jobfixture.h"

#include "copyworker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>

JobLog::JobLog(CopyWorker& worker)
{
    // This object is the context, so a worker emitting from another thread has its calls queued,
    // and events fills only while this object's thread processes events.
    connect(&worker, &CopyWorker::progressUpdated, this,
            [this](int done, int total) { events << QStringLiteral("progress %1/%2").arg(done).arg(total); });
    connect(&worker, &CopyWorker::fileProgressUpdated, this,
            [this](long long done, long long total) { events << QStringLiteral("file %1/%2").arg(done).arg(total); });
    connect(&worker, &CopyWorker::verifyUpdated, this,
            [this](long long bytes) { events << QStringLiteral("verify %1").arg(bytes); });
    // Delete counts are dropped; only that a delete step happened is logged.
    connect(&worker, &CopyWorker::deleteUpdated, this, [this](int, int) { events << QStringLiteral("delete"); });
    connect(&worker, &CopyWorker::copyFinished, this,
            [this](bool success) { events << (success ? QStringLiteral("finished") : QStringLiteral("failed")); });
    connect(&worker, &CopyWorker::copyOccurred, this,
            [this](const QString& path) { events << QStringLiteral("copy ") + path; });
    connect(&worker, &CopyWorker::errorOccurred, this,
            [this](const QString& text) { events << QStringLiteral("error ") + text; });
    connect(&worker, &CopyWorker::messageOccurred, this,
            [this](const QString& text) { events << QStringLiteral("message ") + text; });
}

QStringList JobLog::of(const QString& kind) const
{
    // The trailing space keeps "file" from matching "files …"; of("copy") on "copy /a" gives "/a".
    const QString prefix = kind + QLatin1Char(' ');
    QStringList found;
    for (const QString& event : events) {
        if (event.startsWith(prefix))
            found << event.mid(prefix.size());
    }
    return found;
}

namespace {

QMutex capturedLock;
QStringList captured;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Only debug messages are kept; warnings and worse still reach the earlier handler, so
    // failures stay visible.
    if (type == QtDebugMsg) {
        // Messages can arrive from other threads, such as a worker's, hence the lock.
        QMutexLocker locker(&capturedLock);
        captured << text;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

std::filesystem::path fsPath(const QString& path)
{
    // encodeName gives the path's local 8-bit bytes, which std::filesystem takes as the native
    // name.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

DebugCapture::DebugCapture()
{
    QMutexLocker locker(&capturedLock);
    captured.clear();
    // Clearing first makes lines() hold only what this capture saw.
    previousHandler = qInstallMessageHandler(captureMessage);
}

DebugCapture::~DebugCapture()
{
    qInstallMessageHandler(previousHandler);
}

QStringList DebugCapture::lines() const
{
    QMutexLocker locker(&capturedLock);
    return captured;
}

namespace fixture {

std::unique_ptr<QTemporaryDir> workFolder()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (memory.isDir() && memory.isWritable())
        return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tessel-engine-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

QByteArray pattern(qint64 size, int seed)
{
    QByteArray data(size, Qt::Uninitialized);
    // Each byte steps by 7, and index/4093 adds one more every 4093 bytes, so the 256-byte cycle
    // does not simply repeat; each seed step adds 13 to every byte.
    for (qint64 index = 0; index < size; ++index)
        data[index] = char((index * 7 + index / 4093 + seed * 13) & 0xff);
    return data;
}

void writeFile(const QString& path, const QByteArray& data)
{
    if (!writeTestFile(path, data))
        qFatal("cannot write the fixture file %s", qPrintable(path));
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        qFatal("cannot create the fixture folder %s", qPrintable(path));
}

void makeLink(const QString& target, const QString& linkPath)
{
    if (!QFile::link(target, linkPath))
        qFatal("cannot create the fixture link %s", qPrintable(linkPath));
}

std::int64_t modified(const QString& path)
{
    const auto time = std::filesystem::last_write_time(fsPath(path));
    // The count is taken from the file clock's own epoch, the same one setModified converts back
    // to, so a value read here can be written back exactly.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

void setModified(const QString& path, std::int64_t nanoseconds)
{
    const std::filesystem::file_time_type time{
        std::chrono::duration_cast<std::filesystem::file_time_type::duration>(std::chrono::nanoseconds(nanoseconds))};
    std::filesystem::last_write_time(fsPath(path), time);
}

QStringList treeDifferences(const QString& source, const QString& destination)
{
    QStringList differences;
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir root(source);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // Links are skipped, so a link's copy, or its absence, is never reported.
        if (file.isSymLink())
            continue;
        const QString relative = root.relativeFilePath(file.filePath());
        const QString copy = destination + QLatin1Char('/') + relative;
        // Checks stop at the first difference: missing, then content, then time, so each file
        // gives at most one entry.
        if (!QFileInfo(copy).isFile())
            differences << QStringLiteral("missing ") + relative;
        else if (readTestFile(copy) != readTestFile(file.filePath()))
            differences << QStringLiteral("content ") + relative;
        else if (modified(copy) != modified(file.filePath()))
            differences << QStringLiteral("time ") + relative;
    }
    return differences;
}

QStringList treeEntries(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir rootFolder(root);
    while (it.hasNext())
        entries << rootFolder.relativeFilePath(it.next());
    // Sorting makes two listings comparable, since QDirIterator gives no set order.
    entries.sort();
    return entries;
}

} // namespace fixture
