/*
 * Checks how the program maps paths onto the host system: finding the user directory from a
 * settings folder, listing mounted volumes that can hold backups, finding the volume root of a
 * path, and naming a volume for display. The data-driven cases feed userDirectory and displayName
 * through QTest columns. The volume tests read the live mount table, and one of them mounts a
 * tmpfs of its own, skipping when the host does not allow it. userDirectoryOfThisSettingsFile
 * changes the process-wide QSettings user path, so later tests in this process see that change.
 */
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QStorageInfo>
#include <QTest>

#include "testvolume.h"
#include "userprofile.h"
#include "volumes.h"

// The places where the program maps its Windows-shaped idea of the system onto the one it runs on.
class TestPlatformMappings : public QObject
{
    Q_OBJECT

private slots:
    void userDirectory_data();
    void userDirectory();
    void userDirectoryOfThisSettingsFile();
    void volumesCanHoldBackups();
    void mountedTestVolumeIsOffered();
    void displayName_data();
    void displayName();
};

void TestPlatformMappings::userDirectory_data()
{
    // Fallback expected when the settings folder is too shallow to hold a user directory; like
    // every expected value, it ends in a slash.
    const QString home = QDir::homePath() + QLatin1Char('/');
    QTest::addColumn<QString>("settingsFolder");
    QTest::addColumn<QString>("userDirectory");
    // Windows layout: the user directory is whatever comes before the AppData/Roaming/<program>
    // tail, whichever drive it is on.
    QTest::addRow("windows roaming") << QStringLiteral("C:/Users/name/AppData/Roaming/tessel-harbor")
                                     << QStringLiteral("C:/Users/name/");
    QTest::addRow("windows other drive") << QStringLiteral("D:/Users/ana/AppData/Roaming/tessel-harbor")
                                         << QStringLiteral("D:/Users/ana/");
    // Linux layout: the .config/<program> tail is removed at any depth, so
    // "/srv/users/ana/.config/…" gives "/srv/users/ana/".
    QTest::addRow("linux home") << QStringLiteral("/home/name/.config/tessel-harbor") << QStringLiteral("/home/name/");
    QTest::addRow("linux root") << QStringLiteral("/root/.config/tessel-harbor") << QStringLiteral("/root/");
    QTest::addRow("linux deep home") << QStringLiteral("/srv/users/ana/.config/tessel-harbor")
                                     << QStringLiteral("/srv/users/ana/");
    // Paths with no room for the tail fall back to the home directory rather than giving an empty
    // path or a bare root.
    QTest::addRow("windows too short") << QStringLiteral("C:/tessel-harbor") << home;
    QTest::addRow("linux too short") << QStringLiteral("/tessel-harbor") << home;
}

void TestPlatformMappings::userDirectory()
{
    QFETCH(QString, settingsFolder);
    QFETCH(QString, userDirectory);
    QCOMPARE(UserProfile::userDirectoryForSettingsFolder(settingsFolder), userDirectory);
}

void TestPlatformMappings::userDirectoryOfThisSettingsFile()
{
    QTemporaryDir root;
    // Moves INI user-scope settings into the temporary dir so the settings file sits under
    // root/ana/.config; the user directory must then come out as root/ana/.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/ana/.config"));
    QCOMPARE(UserProfile::userDirectory(), root.path() + QStringLiteral("/ana/"));
}

void TestPlatformMappings::volumesCanHoldBackups()
{
    // Runs against whatever the host has mounted, so the loop checks rules per volume rather than
    // a fixed list.
    const QList<Volume> volumes = Volumes::mounted();
    for (const Volume& volume : volumes) {
        QVERIFY2(volume.rootPath.endsWith(QLatin1Char('/')), qPrintable(volume.rootPath));
        const QStorageInfo storage(volume.rootPath);
        QVERIFY2(!storage.isReadOnly(), qPrintable(volume.rootPath));
        // Kernel pseudo file systems and squashfs images must be filtered out, because no backup
        // can be written there.
        QVERIFY2(!QList<QByteArray>({"proc", "sysfs", "devtmpfs", "cgroup2", "squashfs", "devpts"})
                      .contains(storage.fileSystemType()),
                 qPrintable(volume.rootPath));
    }
    QCOMPARE(Volumes::systemRoot(), QStringLiteral("/"));
    QCOMPARE(Volumes::rootOf(QDir::rootPath()), QStringLiteral("/"));
}

void TestPlatformMappings::mountedTestVolumeIsOffered()
{
    // Mounting needs privileges; without them the test is skipped with TestVolume's stated reason.
    TestVolume volume(TestVolume::Kind::Tmpfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString root = volume.mountPoint() + QLatin1Char('/');
    const QList<Volume> volumes = Volumes::mounted();
    const auto offered = std::find_if(volumes.cbegin(), volumes.cend(),
                                      [&root](const Volume& candidate) { return candidate.rootPath == root; });
    QVERIFY(offered != volumes.cend());
    QVERIFY(offered->isValid && offered->isReady);
    // The test expects a total of 64 MiB: 64 << 20 = 67,108,864 bytes.
    QCOMPARE(offered->bytesTotal, qint64(64) << 20);
    QVERIFY(QDir().mkpath(root + QStringLiteral("Backups")));
    // A folder inside the test volume must map back to that volume's root, not to "/".
    QCOMPARE(Volumes::rootOf(root + QStringLiteral("Backups")), root);
}

void TestPlatformMappings::displayName_data()
{
    QTest::addColumn<QString>("rootPath");
    QTest::addColumn<QString>("name");
    // Drive letters and mount points lose their trailing slash; the system root and an empty path
    // both give an empty name.
    QTest::addRow("drive letter") << QStringLiteral("E:/") << QStringLiteral("E:");
    QTest::addRow("mount point") << QStringLiteral("/media/ana/usb/") << QStringLiteral("/media/ana/usb");
    QTest::addRow("system root") << QStringLiteral("/") << QString();
    QTest::addRow("empty") << QString() << QString();
}

void TestPlatformMappings::displayName()
{
    QFETCH(QString, rootPath);
    QFETCH(QString, name);
    QCOMPARE(Volumes::displayName(rootPath), name);
}

QTEST_MAIN(TestPlatformMappings)
#include "tst_platformmappings.moc"
