/*
 * Runs three backups in a row from a generated profile onto a scratch ext4 volume from TestVolume,
 * and skips when no such volume can be mounted. Each run rewrites one file, stamps fixed
 * modification times on files and folders, and runs a CopyWorker with startCopy, which returns
 * once the job is over. It then checks the JobLog events, the copied tree, the folder times and
 * the archive's .ini record. With a keep count of 1, only the two newest archives are left at the
 * end.
 */
#include "copyworker.h"
#include "jobfixture.h"
#include "testvolume.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Backups in a row to a real mounted volume, as the window runs them.
class TestBackupVolume : public QObject
{
    Q_OBJECT

private slots:
    void threeBackupsKeepingOne();
};

void TestBackupVolume::threeBackupsKeepingOne()
{
    TestVolume volume(TestVolume::Kind::Ext4, 64);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const std::unique_ptr<QTemporaryDir> work = fixture::workFolder();
    const QString source = work->filePath("profile");
    const QStringList folders = {"Documents", "Documents/Letters", "Pictures", "Pictures/2023/Summer"};
    for (const QString& folder : folders)
        fixture::writeFile(source + '/' + folder + "/file.txt", folder.toUtf8());
    // 3 << 20 is 3,145,728 bytes, so one file in the tree is far larger than the small text files.
    fixture::writeFile(source + "/Videos/clip.bin", fixture::pattern(3 << 20, 4));
    const QString backups = volume.mountPoint() + "/Backups";
    const QStringList names = {"2024-05-01-10-00-01", "2024-05-01-10-00-02", "2024-05-01-10-00-03"};

    for (int run = 0; run < names.size(); ++run) {
        // Each run sees a slightly changed profile, with fixed times on every file and folder.
        fixture::writeFile(source + "/Documents/changing.txt", QByteArray::number(run));
        // Each run starts 1,000,000,000,000 above the last, and every setModified call below adds
        // its step first, so no two stamps repeat within a run or across runs.
        std::int64_t time = 1500000000000000000LL + run * 1000000000000LL;
        for (const char* file : {"Documents/changing.txt", "Videos/clip.bin"})
            fixture::setModified(source + '/' + QString::fromUtf8(file), time += 1234567);
        // Folders are stamped in reverse list order, so children are stamped before their parents.
        for (qsizetype folder = folders.size() - 1; folder >= 0; --folder)
            fixture::setModified(source + '/' + folders.at(folder), time += 7654321);

        const QString destination = backups + '/' + names.at(run);
        // The third argument is the volume's real free space, the fifth marks a backup, and the
        // last keeps one earlier archive besides the new one.
        CopyWorker worker(source, destination, QStorageInfo(volume.mountPoint()).bytesAvailable(), false, true, false,
                          1);
        JobLog log(worker);
        // Taken a millisecond early so that a lastOpened written in the same instant still
        // compares as later or equal.
        const QDateTime started = QDateTime::currentDateTime().addMSecs(-1);
        worker.startCopy();

        // On failure the whole event log is printed.
        QVERIFY2(log.events.contains("finished"), qPrintable(log.events.join('\n')));
        QCOMPARE(log.of("error"), QStringList());
        QCOMPARE(fixture::treeDifferences(source, destination), QStringList());
        for (const QString& folder : folders)
            QCOMPARE(fixture::modified(destination + '/' + folder), fixture::modified(source + '/' + folder));
        QSettings record(destination + ".ini", QSettings::IniFormat);
        QVERIFY(record.value("General/lastOpened").toDateTime() >= started);
        // Six files: the four file.txt copies, clip.bin and changing.txt.
        QCOMPARE(record.value("General/filesCopied").toInt(), 6);
    }

    // On the third run the earlier archives are the first two, and keeping one removes the oldest
    // folder together with its .ini.
    QCOMPARE(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({names.at(1), names.at(1) + ".ini", names.at(2), names.at(2) + ".ini"}));
    // changing.txt holds the run number, so each kept archive shows its own run's content.
    QCOMPARE(readTestFile(backups + '/' + names.at(1) + "/Documents/changing.txt"), QByteArray("1"));
    QCOMPARE(readTestFile(backups + '/' + names.at(2) + "/Documents/changing.txt"), QByteArray("2"));
}

QTEST_GUILESS_MAIN(TestBackupVolume)
#include "tst_backupvolume.moc"
