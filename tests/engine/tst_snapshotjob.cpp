#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include "copyworker.h"
#include "jobfixture.h"
#include "testvolume.h"

// A whole backup on a volume that offers snapshots: a file that cannot be copied whole in place
// reaches the archive complete, read from the snapshot taken after the tree copy.
class TestSnapshotJob : public QObject
{
    Q_OBJECT

private slots:
    void fileChangingDuringCopyComesFromSnapshot();
};

void TestSnapshotJob::fileChangingDuringCopyComesFromSnapshot()
{
    TestVolume volume(TestVolume::Kind::Btrfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString profile = volume.mountPoint() + QStringLiteral("/home/user");
    const QString archive = volume.mountPoint() + QStringLiteral("/Backups/2026-01-02-03-04-05");
    const QString growing = profile + QStringLiteral("/Videos/growing.bin");
    fixture::writeFile(growing, fixture::pattern(3 << 20, 1));
    fixture::writeFile(profile + QStringLiteral("/Documents/steady.txt"), "steady");

    CopyWorker worker(profile, archive, qint64(1) << 40, false, true, false, 10);
    JobLog log(worker);
    // The file grows while its first chunk is copied, so the copy in place comes out short of the
    // new size and the file goes to the snapshot phase.
    bool grown = false;
    connect(&worker, &CopyWorker::fileProgressUpdated, this, [&](long long written, long long) {
        if (grown || written == 0)
            return;
        QFile file(growing);
        QVERIFY(file.open(QIODevice::Append));
        file.write(fixture::pattern(1 << 20, 2));
        grown = true;
    }, Qt::DirectConnection);
    worker.startCopy();

    QVERIFY(grown);
    QVERIFY(log.of(QStringLiteral("message")).contains(QStringLiteral("ShadowCopy list: 1")));
    QCOMPARE(log.of(QStringLiteral("error")), QStringList());
    QVERIFY(log.events.contains(QStringLiteral("finished")));
    const QString archived = archive + QStringLiteral("/Videos/growing.bin");
    QCOMPARE(readTestFile(archived), readTestFile(growing));
    QCOMPARE(QFileInfo(archived).size(), qint64(4 << 20));
    QCOMPARE(readTestFile(archive + QStringLiteral("/Documents/steady.txt")), QByteArray("steady"));
    const QSettings record(archive + QStringLiteral(".ini"), QSettings::IniFormat);
    QVERIFY(record.value(QStringLiteral("General/lastOpened")).toDateTime().isValid());
    QVERIFY(!QFileInfo::exists(volume.mountPoint() + QStringLiteral("/.tessel-harbor-snapshot")));
}

QTEST_GUILESS_MAIN(TestSnapshotJob)
#include "tst_snapshotjob.moc"
