/*
 * Drives the system SnapshotService through its phases against loop-mounted test volumes.
 * snapshotUpTo calls the setup steps in order and stops at the first failure. finish runs the
 * teardown steps in reverse order. On btrfs a successful session shows a read-only, point-in-time
 * copy of the volume in ".tessel-harbor-snapshot" at the mount point, and finish removes it. A
 * leftover snapshot from an earlier session is replaced, while an ordinary folder of that name is
 * kept with EEXIST. Volumes without snapshots fail with EOPNOTSUPP. copyFile is checked on its
 * own, outside any session.
 */
#include "snapshot.h"
#include "testvolume.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include "testfiles.h"

namespace {

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}


// Runs the service up to a readable snapshot of the volume holding `file`.
platform::Status snapshotUpTo(platform::SnapshotService& service, const QString& file)
{
    // The steps are member-function pointers called through .*, in this fixed order. The first
    // status that is not ok is returned, and the later steps never run.
    for (auto step : {&platform::SnapshotService::startRuntime, &platform::SnapshotService::createComponents,
                      &platform::SnapshotService::initializeForBackup, &platform::SnapshotService::setBackupState,
                      &platform::SnapshotService::startSnapshotSet}) {
        const platform::Status status = (service.*step)();
        if (!status.ok())
            return status;
    }
    // allocateVolumeName reports only true or false, so its failure is turned into an EINVAL
    // status with the text "no volume".
    if (!service.allocateVolumeName(local(file)))
        return platform::Status{EINVAL, "no volume"};
    for (auto step :
         {&platform::SnapshotService::addToSnapshotSet, &platform::SnapshotService::prepareForBackup,
          &platform::SnapshotService::waitForPrepare, &platform::SnapshotService::doSnapshotSet,
          &platform::SnapshotService::waitForSnapshot, &platform::SnapshotService::readSnapshotProperties}) {
        const platform::Status status = (service.*step)();
        if (!status.ok())
            return status;
    }
    // A default-constructed Status is what ok() accepts as success.
    return {};
}

// The steps run in the reverse order of setup. The tests call it only after snapshotUpTo
// succeeded. On failure they call only releaseComponents.
void finish(platform::SnapshotService& service)
{
    service.freeSnapshotProperties();
    service.backupComplete();
    service.releaseComponents();
    service.endRuntime();
}

QString snapshotFolder(const TestVolume& volume)
{
    // The snapshot always appears under this fixed name at the root of the volume.
    return volume.mountPoint() + QStringLiteral("/.tessel-harbor-snapshot");
}

} // namespace

class TestSnapshotService : public QObject
{
    Q_OBJECT

private slots:
    void btrfsSnapshotIsReadOnlyAndGoesAway();
    void leftoverSnapshotIsRemovedByTheNextSession();
    void foreignFolderOfTheSnapshotNameIsKept();
    void volumeWithoutSnapshotsFails_data();
    void volumeWithoutSnapshotsFails();
    void copyFileReplacesTheTargetOrLeavesIt();
};

void TestSnapshotService::btrfsSnapshotIsReadOnlyAndGoesAway()
{
    TestVolume volume(TestVolume::Kind::Btrfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString file = volume.mountPoint() + QStringLiteral("/data/file.txt");
    QVERIFY(QDir().mkpath(volume.mountPoint() + QStringLiteral("/data")));
    QVERIFY(writeTestFile(file, "before"));

    const std::unique_ptr<platform::SnapshotService> service = platform::makeSystemSnapshotService();
    const platform::Status status = snapshotUpTo(*service, file);
    QVERIFY2(status.ok(), status.text.c_str());
    QCOMPARE(QString::fromStdString(service->volumeRoot()), volume.mountPoint());
    QCOMPARE(QString::fromStdString(service->snapshotRoot()), snapshotFolder(volume));

    // The live file is changed after the snapshot was taken, so the snapshot must still show
    // "before".
    QVERIFY(writeTestFile(file, "after"));
    const QString inSnapshot = snapshotFolder(volume) + QStringLiteral("/data/file.txt");
    QCOMPARE(readTestFile(inSnapshot), QByteArray("before"));
    QFile readOnly(inSnapshot);
    // Opening for append must fail, which shows the snapshot is read-only.
    QVERIFY(!readOnly.open(QIODevice::WriteOnly | QIODevice::Append));

    finish(*service);
    // After finish, the snapshot folder is gone and the live file keeps its later content.
    QVERIFY(!QFileInfo::exists(snapshotFolder(volume)));
    QCOMPARE(readTestFile(file), QByteArray("after"));
}

void TestSnapshotService::leftoverSnapshotIsRemovedByTheNextSession()
{
    TestVolume volume(TestVolume::Kind::Btrfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString file = volume.mountPoint() + QStringLiteral("/file");
    QVERIFY(writeTestFile(file, "old"));
    // A session that ends without releasing its snapshot, as a crash would leave it.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child process runs a full session and leaves with _exit, which skips destructors and
        // exit handlers, so the snapshot is never released.
        const std::unique_ptr<platform::SnapshotService> crashed = platform::makeSystemSnapshotService();
        ::_exit(snapshotUpTo(*crashed, file).ok() ? 0 : 1);
    }
    int childStatus = 0;
    // waitpid returns the child's id on success. The child must have exited normally with status
    // 0, meaning its snapshot was made.
    QCOMPARE(::waitpid(child, &childStatus, 0), child);
    QVERIFY(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    QCOMPARE(readTestFile(snapshotFolder(volume) + QStringLiteral("/file")), QByteArray("old"));
    QVERIFY(writeTestFile(file, "new"));

    const std::unique_ptr<platform::SnapshotService> service = platform::makeSystemSnapshotService();
    const platform::Status status = snapshotUpTo(*service, file);
    QVERIFY2(status.ok(), status.text.c_str());
    // The new session removed the leftover and made a fresh snapshot, which now shows "new".
    QCOMPARE(readTestFile(snapshotFolder(volume) + QStringLiteral("/file")), QByteArray("new"));
    finish(*service);
    QVERIFY(!QFileInfo::exists(snapshotFolder(volume)));
}

void TestSnapshotService::foreignFolderOfTheSnapshotNameIsKept()
{
    TestVolume volume(TestVolume::Kind::Btrfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString file = volume.mountPoint() + QStringLiteral("/file");
    const QString foreign = snapshotFolder(volume) + QStringLiteral("/someone's");
    QVERIFY(writeTestFile(file, "x"));
    QVERIFY(QDir().mkpath(snapshotFolder(volume)));
    QVERIFY(writeTestFile(foreign, "keep me"));

    const std::unique_ptr<platform::SnapshotService> service = platform::makeSystemSnapshotService();
    const platform::Status status = snapshotUpTo(*service, file);
    // A folder of the snapshot name that is not a snapshot stops the session with EEXIST, and the
    // file inside it is kept.
    QCOMPARE(status.code, std::uint32_t(EEXIST));
    QVERIFY(QString::fromStdString(status.text).contains(QStringLiteral("is not a snapshot")));
    service->releaseComponents();
    QCOMPARE(readTestFile(foreign), QByteArray("keep me"));
}

void TestSnapshotService::volumeWithoutSnapshotsFails_data()
{
    QTest::addColumn<TestVolume::Kind>("kind");
    QTest::addRow("ext4") << TestVolume::Kind::Ext4;
    QTest::addRow("tmpfs") << TestVolume::Kind::Tmpfs;
}

void TestSnapshotService::volumeWithoutSnapshotsFails()
{
    QFETCH(TestVolume::Kind, kind);
    TestVolume volume(kind, 16);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString file = volume.mountPoint() + QStringLiteral("/file");
    QVERIFY(writeTestFile(file, "x"));

    const std::unique_ptr<platform::SnapshotService> service = platform::makeSystemSnapshotService();
    const platform::Status status = snapshotUpTo(*service, file);
    // Both ext4 and tmpfs must fail with EOPNOTSUPP and a message that names the mount point.
    QCOMPARE(status.code, std::uint32_t(EOPNOTSUPP));
    QCOMPARE(QString::fromStdString(status.text),
             QStringLiteral("The filesystem of %1 has no snapshots").arg(volume.mountPoint()));
    service->releaseComponents();
    // A failed session must not leave a snapshot folder behind.
    QVERIFY(!QFileInfo::exists(snapshotFolder(volume)));
}

void TestSnapshotService::copyFileReplacesTheTargetOrLeavesIt()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString target = dir.filePath(QStringLiteral("target"));
    QVERIFY(writeTestFile(source, "from the snapshot"));
    QVERIFY(writeTestFile(target, "placeholder"));
    const std::unique_ptr<platform::SnapshotService> service = platform::makeSystemSnapshotService();

    // Unlike copyNewFile, copyFile replaces an existing target.
    const platform::Status copied = service->copyFile(local(source), local(target));
    QVERIFY2(copied.ok(), copied.text.c_str());
    QCOMPARE(readTestFile(target), QByteArray("from the snapshot"));

    const platform::Status missing = service->copyFile(local(dir.filePath("absent")), local(target));
    QCOMPARE(missing.code, std::uint32_t(ENOENT));
    QCOMPARE(readTestFile(target), QByteArray("from the snapshot"));
    // Counting hidden files too shows that the failed copy left only the source and the target,
    // with no temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A target folder that does not exist also gives ENOENT.
    const platform::Status noFolder = service->copyFile(local(source), local(dir.filePath("absent/target")));
    QCOMPARE(noFolder.code, std::uint32_t(ENOENT));
}

QTEST_GUILESS_MAIN(TestSnapshotService)
#include "tst_snapshotservice.moc"
