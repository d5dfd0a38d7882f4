#pragma once

#include "foldervisits.h"

#include <QDir>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <string>

class QFileInfo;
class QSettings;

// Runs one backup or restore job on the thread it was moved to: counts the source tree, checks the
// free space, keeps the newest archives, copies the tree, copies what could not be read in place out
// of a volume snapshot, and carries the folders' times over. It reports only through its signals.
class CopyWorker : public QObject
{
    Q_OBJECT

public:
    CopyWorker(const QString& source, const QString& destination, long long freeSpace, bool overwrite, bool backup,
               bool appData, int keep, QObject* parent = nullptr);
    ~CopyWorker() override;

    // Safe from any thread; the job notices it at its next stop check.
    void requestStop();

    QString sizeToText(long long bytes) const;
    void countFiles(const QString& path);
    bool copyDirectoryRecursively(const QString& source, const QString& destination);
    bool copyFileByChunks(const QString& source, const QString& destination);
    bool deleteRecursively(QDir& folder);
    bool copyDateTimeRecursively(const QString& source, const QString& destination);

public slots:
    void startCopy();

signals:
    void progressUpdated(int filesCopied, int totalFiles);
    void fileProgressUpdated(long long filesCopied, long long totalFiles);
    void verifyUpdated(long long filesVerified);
    void deleteUpdated(int deletedFiles, int filesCopied);
    void copyFinished(bool success);
    void copyOccurred(const QString& error);
    void errorOccurred(const QString& error);
    void messageOccurred(const QString& message);

private:
    // Where a folder lies relative to the walk's root: the "CrossDevice" folder right below it is not copied.
    enum class Zone { Root, Inside, CrossDevice };
    enum class FolderState { Ready, Skipped, Failed };

    bool isStopRequested();
    void resetJob();
    QString summaryText() const;
    // False when a stop during a deletion ends the job.
    bool keepNewestArchives();
    void beginRecord(QSettings& record);
    void completeRecord(QSettings& record, bool copied);
    // The listed files that are still not copied afterwards.
    QList<QString> copyFromSnapshot();
    void reportMissingFiles(const QList<QString>& missing, QSettings* record);
    void flushDestination();

    void countFolder(const QString& path, const QString& realPath);
    bool copyFolder(const QString& from, const QString& to, const QString& realPath, Zone zone);
    FolderState createDestinationFolder(const QString& path);
    // False when the tree copy must end (an error it reported, or a stop).
    bool copyListedFile(const QFileInfo& entry, const QString& to, bool skippedByCrossDevice);
    void copyToFreePath(const QFileInfo& entry, const QString& to);
    bool copyOverExisting(const QFileInfo& entry, const QString& to);
    bool copyFile(const QFileInfo& source, const std::string& nativeSource, const QString& destination,
                  const std::string& nativeDestination);
    bool copyInChunks(const QString& source, const QString& destination, qint64 size);
    bool copyFolderTimes(const QString& source, const QString& destination, const QString& realPath);

    QString source;
    QString destination;
    bool overwrite;
    bool backup;
    bool appData;
    int keep;
    int filesCopied = 0;
    int totalFiles = 0;
    int totalDirectories = 0;
    int totalSteps = 0;
    int processedSteps = 0;
    long long totalBytes = 0;
    long long freeSpace;
    QList<QString> shadowCopyList;
    bool stopRequested = false;
    QMutex mutex;
    FolderVisits folderVisits;
};
