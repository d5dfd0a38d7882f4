/*
 * Carries out one copy job on the worker's thread. startCopy counts the source tree and, for a
 * backup, checks the free space passed in and deletes archives beyond the kept number. It then
 * copies the tree file by file, retries the files that failed in place from a volume snapshot,
 * copies the folders' times and flushes the destination. Every walk restarts folderVisits with the
 * job's destination excluded, so counting, copying and time copying pass over the same folders.
 * Progress counts processedSteps against totalSteps, and a mutex-guarded stop flag is polled
 * between entries and between chunks.
 */
#include "copyworker.h"

#include "files.h"
#include "foldertimes.h"
#include "shadowcopy.h"
#include "sizetext.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 chunkSize = qint64(1) << 20;
// Pause before the single retry of a folder creation that failed.
constexpr unsigned long retryDelayMs = 500;
// At most this many missing files are named one by one; the rest are summed up in one line.
constexpr qsizetype missingFilesListed = 20;
// Fixed pairs of fileProgressUpdated: the window shows them as a busy bar and as an empty bar.
constexpr long long busyBarTotal = 100;
constexpr long long emptyBarTotal = 2097152;

const QString crossDeviceFolder = QStringLiteral("CrossDevice");
const QString recordSuffix = QStringLiteral(".ini");
// Base name of the temporary file that a copy over an existing file goes to; freePartialPath
// appends -1, -2 and so on when it is taken.
const QString partialCopyName = QStringLiteral(".tessel-copy");

// The platform layer takes UTF-8 paths everywhere (on Windows the local 8-bit encoding would not be).
std::string nativePath(const QString& path)
{
    return path.toUtf8().toStdString();
}

QString childPath(const QString& folder, const QString& name)
{
    // Avoids a doubled separator, so "/a/" with "b" gives "/a/b", as does "/a" with "b".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString nativeChildPath(const QString& folder, const QString& name)
{
    const QChar separator = QDir::separator();
    // Used for paths handed to the folder-time functions; a folder ending in '/' is also accepted
    // so that no second separator is added.
    return folder.endsWith(separator) || folder.endsWith(QLatin1Char('/')) ? folder + name : folder + separator + name;
}

QDir::Filters listingFilters(bool hidden)
{
    // Hidden entries are listed only on request: the copy and count walks ask for them when
    // appData is set, and deletion always does.
    const QDir::Filters filters = QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot;
    return hidden ? filters | QDir::Hidden : filters;
}

QDir::Filters folderFilters(bool hidden)
{
    // Same as listingFilters without Files, for the walk that copies only folder times.
    const QDir::Filters filters = QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot;
    return hidden ? filters | QDir::Hidden : filters;
}

QString englishNumber(long long number)
{
    // The English locale is fixed, so 1234567 always shows as 1,234,567 whatever the system
    // locale.
    return QLocale(QLocale::English).toString(number);
}

QString elapsedMinutes(const QDateTime& start, const QDateTime& end)
{
    // The division keeps whole seconds only, so 90.9 s count as 90 and give "1.50" minutes.
    const qint64 seconds = (end.toMSecsSinceEpoch() - start.toMSecsSinceEpoch()) / 1000;
    return QString::number(double(seconds) / 60.0, 'f', 2);
}

void applyTimes(const std::string& path, const platform::FileTimes& times)
{
    // When no modification time was read from the source, nothing is applied.
    if (times.hasModified)
        platform::applyFileTimes(path, times);
}

// Something is at `path`, a link to nowhere included.
bool pathTaken(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a broken one, so isSymLink is what catches the link
    // itself.
    return info.exists() || info.isSymLink();
}

// A hidden name beside `target` that nothing uses yet, for a copy that replaces `target` once complete.
QString freePartialPath(const QString& target)
{
    // Keeps everything up to and including the last '/', so "/d/x.txt" gives "/d/".
    const QString folder = target.left(target.lastIndexOf(QLatin1Char('/')) + 1);
    QString candidate = folder + partialCopyName;
    // Tries ".tessel-copy", then ".tessel-copy-1", ".tessel-copy-2" and so on, until nothing
    // stands at the name.
    for (int attempt = 1; pathTaken(candidate); ++attempt)
        candidate = folder + partialCopyName + QLatin1Char('-') + QString::number(attempt);
    return candidate;
}

// The archives' records, newest first; a record named ".ini" has no archive name and is no archive.
QFileInfoList archiveRecords(const QString& archivesFolder)
{
    QFileInfoList records =
        QDir(archivesFolder).entryInfoList({QStringLiteral("*") + recordSuffix}, QDir::Files, QDir::NoSort);
    records.removeIf([](const QFileInfo& record) { return record.baseName().isEmpty(); });
    std::sort(records.begin(), records.end(), [](const QFileInfo& left, const QFileInfo& right) {
        // Sorts in descending order of lowercased file name. This order is all that "newest first"
        // rests on: positions below keep are the archives kept.
        return left.fileName().toLower() > right.fileName().toLower();
    });
    return records;
}

int recordedFileCount(const QString& recordPath)
{
    // A record without the key, or a record file that is missing, reads as 0.
    return QSettings(recordPath, QSettings::IniFormat).value(QStringLiteral("General/filesCopied")).toInt();
}

// Copies a file chunk by chunk inside the kernel where it can (no trip through a buffer of ours), and
// through one buffer otherwise; the chunks, and so the progress reports, are the same either way.
class ChunkCopier
{
public:
    ChunkCopier(QFile& in, QFile& out) : in(in), out(out) {}

    // The chunk starting at `offset`: its length (a full chunk unless the source ends sooner), 0 at the end
    // of the source, -1 after a failure written to the debug log.
    qint64 copyNext(qint64 offset)
    {
        // Once a chunk has fallen back to the buffer, every later chunk of this file uses the
        // buffer too.
        if (inKernel) {
            long long from = offset;
            long long to = offset;
            const long long copied = platform::copyRange(in.handle(), from, out.handle(), to, chunkSize);
            // Nothing copied before the known end may be a filesystem the kernel cannot copy from.
            if (copied > 0 || (copied == 0 && offset >= in.size()))
                return copied;
            // The buffer redoes the whole chunk; on a real failure it names the side that failed.
            inKernel = false;
        }
        return copyThroughBuffer(offset);
    }

private:
    qint64 copyThroughBuffer(qint64 offset)
    {
        // The buffer is allocated on first use, so a file the kernel copies whole never needs one.
        if (buffer.isEmpty())
            buffer.resize(chunkSize);
        // Both files stand at `offset` already unless the kernel copied before; then they are moved there.
        if (!moveTo(in, offset)) {
            qDebug() << "Error reading source file:" << in.errorString();
            return -1;
        }
        if (!moveTo(out, offset)) {
            qDebug() << "Error writing to destination file:" << out.errorString();
            return -1;
        }
        // At the end of the source this returns 0, which ends the caller's loop.
        if (in.atEnd())
            return 0;
        const qint64 read = in.read(buffer.data(), chunkSize);
        if (read < 0) {
            qDebug() << "Error reading source file:" << in.errorString();
            return -1;
        }
        // A short write counts as a failure; otherwise the caller would advance past bytes that
        // were never written.
        if (out.write(buffer.constData(), read) < read) {
            qDebug() << "Error writing to destination file:" << out.errorString();
            return -1;
        }
        return read;
    }

    // Skips the seek when the position already matches. After each buffered chunk it does match,
    // because the read and the write advanced both files by the same count.
    static bool moveTo(QFile& file, qint64 offset) { return file.pos() == offset || file.seek(offset); }

    QFile& in;
    QFile& out;
    QByteArray buffer;
    // Only ever goes from true to false, so a source the kernel could not copy from is not tried
    // again for each chunk.
    bool inKernel = true;
};

} // namespace

CopyWorker::CopyWorker(const QString& source, const QString& destination, long long freeSpace, bool overwrite,
                       bool backup, bool appData, int keep, QObject* parent)
    : QObject(parent), source(source), destination(destination), overwrite(overwrite), backup(backup), appData(appData),
      keep(keep), freeSpace(freeSpace)
{
}

CopyWorker::~CopyWorker() = default;

// Only sets the flag under the mutex; the running job picks it up through isStopRequested and ends
// with "Terminated by User".
void CopyWorker::requestStop()
{
    QMutexLocker locker(&mutex);
    stopRequested = true;
}

bool CopyWorker::isStopRequested()
{
    QMutexLocker locker(&mutex);
    return stopRequested;
}

QString CopyWorker::sizeToText(long long bytes) const
{
    return sizeText(bytes);
}

void CopyWorker::startCopy()
{
    resetJob();
    emit fileProgressUpdated(0, 0);

    // A stop during the count ends the job with the busy-bar pair and no further message, since
    // countFolder has already reported the stop.
    countFiles(source);
    if (isStopRequested()) {
        emit fileProgressUpdated(0, busyBarTotal);
        return;
    }
    const QDateTime start = QDateTime::currentDateTime();
    emit messageOccurred(summaryText());

    // Only a backup checks space. It compares the whole source size with the free space given at
    // construction, before any old archive is deleted.
    if (backup && totalBytes > freeSpace) {
        const QString noSpace = tr("Not enought free space on destination drive");
        emit messageOccurred(noSpace);
        emit errorOccurred(noSpace);
        return;
    }
    // One step per file and one per folder; keepNewestArchives raises the total by the files it
    // will delete.
    totalSteps = totalFiles + totalDirectories;
    if (backup && !keepNewestArchives())
        return;

    // The record is written before the copy and again after it. A job that never completes leaves
    // a record with firstOpened but without lastOpened.
    std::optional<QSettings> record;
    if (backup) {
        record.emplace(destination + recordSuffix, QSettings::IniFormat);
        beginRecord(*record);
    }
    const bool copied = copyDirectoryRecursively(source, destination);
    if (record)
        completeRecord(*record, copied);

    // The snapshot pass also runs after a failed or stopped tree copy, for whatever files were
    // listed before the copy ended.
    const QList<QString> missing = copyFromSnapshot();
    if (!missing.isEmpty())
        reportMissingFiles(missing, record ? &*record : nullptr);

    emit fileProgressUpdated(0, emptyBarTotal);
    emit copyOccurred(QString());
    // A failed copy skips the folder times and the flush; copyFinished is emitted only on success.
    if (!copied) {
        emit errorOccurred(tr("Unknown error"));
        return;
    }
    emit copyOccurred(QString());
    // Folder times are set after every file is written, because creating entries in a folder
    // changes its modification time.
    copyDateTimeRecursively(source, destination);
    flushDestination();
    emit copyFinished(true);
    emit messageOccurred(tr("Elapsed time: %1 minutes").arg(elapsedMinutes(start, QDateTime::currentDateTime())));
}

void CopyWorker::resetJob()
{
    filesCopied = 0;
    totalFiles = 0;
    totalDirectories = 0;
    processedSteps = 0;
    totalBytes = 0;
    // The only place the flag is cleared: a stop asked for at any later moment must end this job.
    QMutexLocker locker(&mutex);
    stopRequested = false;
}

QString CopyWorker::summaryText() const
{
    return tr("Files: %1 (%2) in %3 directories")
        .arg(englishNumber(totalFiles), sizeToText(totalBytes), englishNumber(totalDirectories));
}

void CopyWorker::countFiles(const QString& path)
{
    // Excluding the destination means a destination inside the source is neither counted nor
    // copied into itself.
    folderVisits.begin(path, destination);
    countFolder(path, folderVisits.rootRealPath());
}

void CopyWorker::countFolder(const QString& path, const QString& realPath)
{
    const QDir folder(path);
    if (!folder.exists())
        return;
    const QFileInfoList entries = folder.entryInfoList(listingFilters(appData), QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // An empty real path marks a folder passed over: a repeat visit, the destination, or a
            // folder above the root. Such a folder adds neither a count nor a step.
            const QString entryRealPath = folderVisits.enter(entry, realPath);
            if (!entryRealPath.isEmpty()) {
                // Reports the running byte total each time a folder is entered.
                emit verifyUpdated(totalBytes);
                ++totalDirectories;
                countFolder(entry.absoluteFilePath(), entryRealPath);
            }
        } else if (entry.isFile()) {
            totalBytes += entry.size();
            ++totalFiles;
        }
        // Checked after every entry, including after returning from a subfolder, so a stop unwinds
        // each level of the walk.
        if (isStopRequested()) {
            emit errorOccurred(tr("Terminated by User"));
            break;
        }
    }
}

bool CopyWorker::keepNewestArchives()
{
    // Archives are the destination's siblings: each record "<name>.ini" in the parent folder
    // stands beside a folder named "<name>".
    const QString archivesFolder = QFileInfo(destination).absolutePath();
    const QFileInfoList records = archiveRecords(archivesFolder);
    // A negative keep counts as 0, and every archive goes. With keep 2 and five records, positions
    // 2 to 4 (the three oldest by name) are deleted.
    const qsizetype kept = std::max(keep, 0);

    // filesCopied is used here to sum the file counts recorded for the archives about to be
    // deleted, so each deleted file is one progress step. It is cleared again before returning.
    filesCopied = 0;
    for (qsizetype position = kept; position < records.size(); ++position)
        filesCopied +=
            recordedFileCount(archivesFolder + QLatin1Char('/') + records[position].baseName() + recordSuffix);
    totalSteps = totalFiles + filesCopied + totalDirectories;

    for (qsizetype position = 0; position < records.size(); ++position) {
        const QString name = records[position].baseName();
        if (position < kept) {
            qDebug() << name;
            continue;
        }
        const QString archivePath = archivesFolder + QLatin1Char('/') + name;
        QDir archive(archivePath);
        // A stop during the deletion returns before the record is removed, so a partly deleted
        // archive keeps its record.
        deleteRecursively(archive);
        if (isStopRequested()) {
            emit fileProgressUpdated(0, emptyBarTotal);
            return false;
        }
        QFile::remove(archivePath + recordSuffix);
        qDebug() << QString(QStringLiteral("delete ") + archivePath);
    }
    filesCopied = 0;
    return true;
}

bool CopyWorker::deleteRecursively(QDir& folder)
{
    const QString path = folder.absolutePath();
    // A link is removed itself: what it leads to lies outside the archive.
    if (QFileInfo(path).isSymLink())
        return QFile::remove(path);

    bool deleted = true;
    const QFileInfoList entries = folder.entryInfoList(listingFilters(true), QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        // A link to a folder is removed like a file and never entered.
        if (entry.isDir() && !entry.isSymLink()) {
            QDir subfolder(entryPath);
            if (!deleteRecursively(subfolder)) {
                deleted = false;
                break;
            }
        } else {
            QFile file(entryPath);
            if (!file.remove())
                qDebug() << QString(entryPath + QStringLiteral(" - ") + file.errorString());
            // Each file counts one step, whether it was removed or not, matching the per-file
            // steps budgeted from the records.
            ++processedSteps;
            emit progressUpdated(processedSteps, totalSteps);
        }
        if (isStopRequested()) {
            emit errorOccurred(tr("Terminated by User"));
            break;
        }
    }
    // True only when both the entry loop and removeRecursively succeeded.
    return folder.removeRecursively() && deleted;
}

void CopyWorker::beginRecord(QSettings& record)
{
    record.setValue(QStringLiteral("General/version"), QStringLiteral("1.0"));
    record.setValue(QStringLiteral("General/firstOpened"), QDateTime::currentDateTime());
    record.sync();
}

void CopyWorker::completeRecord(QSettings& record, bool copied)
{
    if (copied)
        record.setValue(QStringLiteral("General/lastOpened"), QDateTime::currentDateTime());
    // filesCopied counts every file the tree copy handled after the existing-file check, including
    // those left to the snapshot pass and those under CrossDevice.
    record.setValue(QStringLiteral("General/filesCopied"), filesCopied);
    record.sync();
}

QList<QString> CopyWorker::copyFromSnapshot()
{
    // Every file copied in place, so no snapshot is taken.
    if (shadowCopyList.isEmpty())
        return {};
    emit messageOccurred(QStringLiteral("ShadowCopy list: %1").arg(shadowCopyList.size()));
    QList<QString> notCopied;
    // When the snapshot cannot be made at all, every listed file counts as missing.
    if (!createShadowCopy(shadowCopyList, destination, source, &notCopied))
        return shadowCopyList;
    return notCopied;
}

void CopyWorker::reportMissingFiles(const QList<QString>& missing, QSettings* record)
{
    // With 25 missing files, the first 20 are named and "and 5 more" follows.
    const qsizetype listed = std::min(missing.size(), missingFilesListed);
    for (qsizetype index = 0; index < listed; ++index)
        emit messageOccurred(missing[index]);
    if (missing.size() > listed)
        emit messageOccurred(tr("and %1 more").arg(missing.size() - listed));
    emit errorOccurred(tr("Files that could not be copied: %1").arg(englishNumber(missing.size())));
    // An archive with files missing must not look complete.
    if (record) {
        record->remove(QStringLiteral("General/lastOpened"));
        record->sync();
    }
}

void CopyWorker::flushDestination()
{
    const platform::Status status = platform::flushFilesystem(nativePath(destination));
    if (!status.ok())
        emit errorOccurred(tr("Failed to flush the destination drive:") + QLatin1Char(' ') +
                           QString::fromStdString(status.text));
}

bool CopyWorker::copyDirectoryRecursively(const QString& source, const QString& destination)
{
    // this->destination, the job's destination, is excluded from the walk, while the destination
    // parameter is where this walk writes.
    folderVisits.begin(source, this->destination);
    return copyFolder(source, destination, folderVisits.rootRealPath(), Zone::Root);
}

bool CopyWorker::copyFolder(const QString& from, const QString& to, const QString& realPath, Zone zone)
{
    const QDir folder(from);
    if (!folder.exists()) {
        emit errorOccurred(tr("Source directory does not exist:") + QLatin1Char(' ') + from);
        return false;
    }
    const FolderState state = createDestinationFolder(to);
    if (state != FolderState::Ready)
        return state == FolderState::Skipped;

    const QFileInfoList entries = folder.entryInfoList(listingFilters(appData), QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QString entryTo = childPath(to, name);
        if (entry.isDir()) {
            const QString entryRealPath = folderVisits.enter(entry, realPath);
            if (entryRealPath.isEmpty())
                continue;
            // Only a folder named CrossDevice directly below the root changes zone, and everything
            // under it inherits CrossDevice. Deeper folders with that name are copied as usual.
            const Zone below =
                zone == Zone::Root ? (name == crossDeviceFolder ? Zone::CrossDevice : Zone::Inside) : zone;
            // The first failure below ends the copy of every folder above it.
            if (!copyFolder(entry.absoluteFilePath(), entryTo, entryRealPath, below))
                return false;
        } else if (entry.isFile()) {
            // A file named CrossDevice in the root is treated like that folder's contents: it
            // counts but is not written.
            const bool crossDevice = zone == Zone::CrossDevice || (zone == Zone::Root && name == crossDeviceFolder);
            if (!copyListedFile(entry, entryTo, crossDevice))
                return false;
        }
    }
    return true;
}

CopyWorker::FolderState CopyWorker::createDestinationFolder(const QString& path)
{
    // mkpath also succeeds on a folder that exists, which spares a look-up before every folder.
    if (QDir().mkpath(path))
        return FolderState::Ready;
    // A path ending in ".lnk" that cannot be made as a folder is passed over, with no retry and no
    // error.
    if (path.endsWith(QStringLiteral(".lnk")))
        return FolderState::Skipped;
    // Retried once after a pause.
    QThread::msleep(retryDelayMs);
    if (QDir().mkpath(path))
        return FolderState::Ready;
    emit errorOccurred(path);
    return FolderState::Failed;
}

bool CopyWorker::copyListedFile(const QFileInfo& entry, const QString& to, bool skippedByCrossDevice)
{
    // exists() follows links, so a link to nowhere at the target reads as free and is handled by
    // copyToFreePath.
    const bool taken = QFileInfo::exists(to);
    // Without overwrite an existing file is left alone. It still counts a progress step, but not
    // in filesCopied.
    if (taken && !overwrite) {
        ++processedSteps;
        emit progressUpdated(processedSteps, totalSteps);
        return true;
    }
    // In the CrossDevice zone nothing is written, yet the file still counts as copied.
    if (!skippedByCrossDevice) {
        if (!taken)
            copyToFreePath(entry, to);
        else if (!copyOverExisting(entry, to))
            return false;
    }
    ++filesCopied;
    ++processedSteps;
    emit progressUpdated(processedSteps, totalSteps);
    if (isStopRequested()) {
        emit errorOccurred(tr("Terminated by User"));
        return false;
    }
    return true;
}

void CopyWorker::copyToFreePath(const QFileInfo& entry, const QString& to)
{
    const QString from = entry.absoluteFilePath();
    const std::string nativeFrom = nativePath(from);
    const std::string nativeTo = nativePath(to);
    platform::FileTimes times;
    platform::readFileTimes(nativeFrom, times);
    emit copyOccurred(to);
    if (!copyFile(entry, nativeFrom, to, nativeTo)) {
        shadowCopyList.append(from);
        qDebug() << from;
        // The placeholder keeps the file's place and times until the snapshot copy fills it; a link to nowhere
        // is left alone rather than followed out of the destination.
        if (!pathTaken(to))
            QFile(to).open(QIODevice::WriteOnly | QIODevice::Append);
    }
    // Times read from the source are applied even when the copy failed and only the placeholder
    // stands at the target.
    applyTimes(nativeTo, times);
}

bool CopyWorker::copyOverExisting(const QFileInfo& entry, const QString& to)
{
    // The existing file is replaced only by a complete copy, so a failed copy leaves it as it was.
    const QString from = entry.absoluteFilePath();
    const std::string nativeFrom = nativePath(from);
    // Replacing "/d/a.txt" writes "/d/.tessel-copy" first, or "/d/.tessel-copy-1" if that name is
    // taken.
    const QString partial = freePartialPath(to);
    const std::string nativePartial = nativePath(partial);
    platform::FileTimes times;
    platform::readFileTimes(nativeFrom, times);
    emit copyOccurred(to);
    if (!copyFile(entry, nativeFrom, partial, nativePartial)) {
        // The partial file is removed and the existing file stays for the snapshot pass; returning
        // true keeps the tree copy going.
        QFile::remove(partial);
        shadowCopyList.append(from);
        qDebug() << from;
        return true;
    }
    // Times go onto the partial file, so the finished file already has them when it takes the
    // target's place.
    applyTimes(nativePartial, times);
    // A failed replacement is the only failure here that ends the whole tree copy.
    if (!platform::replaceFile(nativePartial, nativePath(to)).ok()) {
        QFile::remove(partial);
        emit errorOccurred(tr("Failed to remove existing file:") + QLatin1Char(' ') + to);
        return false;
    }
    return true;
}

bool CopyWorker::copyFileByChunks(const QString& source, const QString& destination)
{
    return copyFile(QFileInfo(source), nativePath(source), destination, nativePath(destination));
}

bool CopyWorker::copyFile(const QFileInfo& source, const std::string& nativeSource, const QString& destination,
                          const std::string& nativeDestination)
{
    const qint64 size = source.size();
    if (!source.isReadable()) {
        qDebug() << "Not Readable:";
        return false;
    }
    // Files under 1 MiB and links are copied by copyNewFile in one call. Only larger files that
    // are not links get per-chunk progress and stop checks.
    if (size < chunkSize || source.isSymLink()) {
        const platform::Status status = platform::copyNewFile(nativeSource, nativeDestination);
        if (!status.ok())
            qDebug() << "Failed to copy:" << QString::fromStdString(status.text);
        return status.ok();
    }
    // The chunked path opens the source by its absolute path; the native strings serve only the
    // one-call path.
    return copyInChunks(source.absoluteFilePath(), destination, size);
}

bool CopyWorker::copyInChunks(const QString& source, const QString& destination, qint64 size)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qDebug() << "Failed to open source file:" << in.errorString();
        return false;
    }
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qDebug() << "Failed to open destination file:" << out.errorString();
        return false;
    }
    ChunkCopier chunks(in, out);
    qint64 written = 0;
    for (;;) {
        // The bytes written so far are the next chunk's offset; a return of 0 ends the loop.
        const qint64 copied = chunks.copyNext(written);
        if (copied < 0)
            return false;
        if (copied == 0)
            break;
        written += copied;
        // For a 3 MiB file the pairs are (1 MiB, 3 MiB), (2 MiB, 3 MiB) and (3 MiB, 3 MiB), in
        // bytes.
        emit fileProgressUpdated(written, size);
        if (isStopRequested()) {
            in.close();
            out.close();
            emit errorOccurred(tr("Terminated by User"));
            return false;
        }
    }
    in.close();
    out.close();
    // A source whose size changed after it was read fails here, and the caller lists it for the
    // snapshot pass like any other failed copy.
    if (written != size) {
        qDebug() << "Copy incomplete: wrote" << written << "of" << size << "bytes";
        return false;
    }
    return true;
}

bool CopyWorker::copyDateTimeRecursively(const QString& source, const QString& destination)
{
    folderVisits.begin(source, this->destination);
    return copyFolderTimes(source, destination, folderVisits.rootRealPath());
}

bool CopyWorker::copyFolderTimes(const QString& source, const QString& destination, const QString& realPath)
{
    const QDir folder(source);
    if (!folder.exists()) {
        emit errorOccurred(QStringLiteral("Source directory does not exist: ") + source);
        return false;
    }
    // A destination folder missing at this point is created again.
    if (!QDir(destination).exists() && !QDir().mkpath(destination)) {
        emit errorOccurred(QStringLiteral("Failed to create destination directory: ") + destination);
        return false;
    }
    // Only folders are listed, since files got their times when they were copied.
    const QFileInfoList entries = folder.entryInfoList(folderFilters(appData), QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        // The same visit rules as the copy walk apply, so the folders that were copied are the
        // ones that get times.
        const QString entryRealPath = folderVisits.enter(entry, realPath);
        if (entryRealPath.isEmpty())
            continue;
        const QString from = entry.absoluteFilePath();
        const QString to = nativeChildPath(destination, entry.fileName());
        const std::string nativeTo = nativePath(to);
        platform::FolderTimes times;
        const bool timesRead = platform::readFolderTimes(nativePath(from), times);
        // createFolder is called for every folder, existing or not, before its times are written.
        platform::createFolder(nativeTo);
        ++processedSteps;
        emit progressUpdated(processedSteps, totalSteps);
        // Times are written only when they could be read from the source.
        if (timesRead)
            platform::writeFolderTimes(nativeTo, times);
        // A failure below ends the walk, and each level on the way up adds its own error naming
        // its folder.
        if (!copyFolderTimes(from, to, entryRealPath)) {
            emit errorOccurred(tr("Failed to create destination directory:") + QLatin1Char(' ') + to);
            return false;
        }
    }
    return true;
}
