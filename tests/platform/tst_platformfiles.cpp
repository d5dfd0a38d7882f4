/*
 * Exercises the POSIX file helpers. copyNewFile must copy content, permission bits and, for root,
 * ownership. It must refuse an existing target with EEXIST and refuse a source that is not a
 * regular file. After any failure it must leave no target behind. replaceFile, reading and
 * applying file times at nanosecond precision, and flushFilesystem are also checked. All tests
 * share one QTemporaryDir that lives as long as the test object, so each test uses its own file
 * names. Data-driven tests add the data tag to their names.
 */
#include "files.h"
#include "testvolume.h"
#include "unprivileged.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testfiles.h"

namespace {


// QFile::encodeName gives the local 8-bit form of the path that the POSIX calls and the platform
// functions take.
std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Masks to 07777 so the set-user-ID, set-group-ID and sticky bits are compared along with rwx.
// Returns 0 when stat fails.
mode_t modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(local(path).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Byte i is (7*i + i/4096) & 0xff. For example, i = 4097 gives (28679 + 1) & 0xff = 8. The i/4096
// term shifts the pattern in each 4 KiB block, so a chunk copied to the wrong offset changes the
// data.
QByteArray patterned(qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 4096) & 0xff);
    return data;
}

// Flags 0 makes utimensat follow a symbolic link. A UTIME_OMIT field leaves that time as it is.
void setTimes(const QString& path, timespec access, timespec modified)
{
    const timespec values[2] = {access, modified};
    QVERIFY(::utimensat(AT_FDCWD, local(path).c_str(), values, 0) == 0);
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void copiesContentAndPermissions_data();
    void copiesContentAndPermissions();
    void neverReplacesAnExistingFile();
    void followsASymbolicLink();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void keepsTheOwnerWhenRoot();
    void reportsAnUnreadableSource();
    void reportsAFullVolumeAndLeavesNothing();
    void replaceFileSwapsInTheReplacement();
    void replaceFileReportsAMissingReplacement();
    void fileTimesRoundTrip_data();
    void fileTimesRoundTrip();
    void fileTimesOfAMissingPath();
    void flushesAMountedVolume();
    void flushReportsAMissingPath();

private:
    QTemporaryDir dir;
};

void TestFiles::copiesContentAndPermissions_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("mode");
    QTest::addRow("empty") << qint64(0) << 0644;
    QTest::addRow("small, private") << qint64(5000) << 0600;
    QTest::addRow("executable") << qint64(70000) << 0755;
    // 3 MiB plus 17 bytes is not a multiple of any common block size, so the last partial chunk is
    // exercised. 0444 makes the source read-only.
    QTest::addRow("read-only, several MiB") << qint64(3 * 1024 * 1024 + 17) << 0444;
}

void TestFiles::copiesContentAndPermissions()
{
    QFETCH(qint64, size);
    QFETCH(int, mode);
    const QString source = dir.filePath(QStringLiteral("source-%1").arg(QTest::currentDataTag()));
    const QString target = dir.filePath(QStringLiteral("target-%1").arg(QTest::currentDataTag()));
    const QByteArray content = patterned(size);
    QVERIFY(writeTestFile(source, content));
    // The mode is set after the content is written, so even the 0444 row can be written first.
    QVERIFY(::chmod(local(source).c_str(), static_cast<mode_t>(mode)) == 0);

    const platform::Status status = platform::copyNewFile(local(source), local(target));
    QVERIFY2(status.ok(), status.text.c_str());
    QCOMPARE(readTestFile(target), content);
    QCOMPARE(modeOf(target), static_cast<mode_t>(mode));
}

// copyNewFile must fail with EEXIST, put the system error text in its message and leave the
// existing target untouched.
void TestFiles::neverReplacesAnExistingFile()
{
    const QString source = dir.filePath(QStringLiteral("new"));
    const QString target = dir.filePath(QStringLiteral("existing"));
    QVERIFY(writeTestFile(source, "new content"));
    QVERIFY(writeTestFile(target, "old content"));

    const platform::Status status = platform::copyNewFile(local(source), local(target));
    QCOMPARE(status.code, std::uint32_t(EEXIST));
    QVERIFY(QString::fromStdString(status.text).contains(QString::fromUtf8(std::strerror(EEXIST))));
    QCOMPARE(readTestFile(target), QByteArray("old content"));
}

void TestFiles::followsASymbolicLink()
{
    const QString real = dir.filePath(QStringLiteral("real"));
    const QString link = dir.filePath(QStringLiteral("link"));
    const QString target = dir.filePath(QStringLiteral("from-link"));
    QVERIFY(writeTestFile(real, "behind the link"));
    QVERIFY(QFile::link(real, link));

    // The copy follows the link: the target must be a regular file holding the content of the file
    // the link points to.
    QVERIFY(platform::copyNewFile(local(link), local(target)).ok());
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(readTestFile(target), QByteArray("behind the link"));
}

void TestFiles::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("folder") << QStringLiteral("folder");
    QTest::addRow("named pipe, nobody writing") << QStringLiteral("fifo");
    QTest::addRow("missing") << QStringLiteral("missing");
    QTest::addRow("symbolic link loop") << QStringLiteral("loop");
}

void TestFiles::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    const QString source = dir.filePath(QStringLiteral("odd-") + kind);
    const QString target = dir.filePath(QStringLiteral("odd-target-") + kind);
    // For "missing" nothing is created. "loop" is a link that points to itself, so resolving it
    // never reaches a file.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(source));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(local(source).c_str(), 0600) == 0);
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(source, source));

    const platform::Status status = platform::copyNewFile(local(source), local(target));
    QVERIFY(!status.ok());
    QVERIFY(!status.text.empty());
    // For every kind the copy fails with a message and creates no target file.
    QVERIFY(!QFileInfo::exists(target));
}

void TestFiles::keepsTheOwnerWhenRoot()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("no user nobody");
    const QString source = dir.filePath(QStringLiteral("owned"));
    const QString target = dir.filePath(QStringLiteral("owned-copy"));
    QVERIFY(writeTestFile(source, "mine"));
    QVERIFY(::chown(local(source).c_str(), nobody->pw_uid, nobody->pw_gid) == 0);
    // chmod comes after chown because changing ownership can clear the set-user-ID bit. 04750
    // checks that this bit and the owner survive the copy.
    QVERIFY(::chmod(local(source).c_str(), 04750) == 0);

    QVERIFY(platform::copyNewFile(local(source), local(target)).ok());
    struct stat info = {};
    QVERIFY(::stat(local(target).c_str(), &info) == 0);
    QCOMPARE(info.st_uid, nobody->pw_uid);
    QCOMPARE(info.st_gid, nobody->pw_gid);
    QCOMPARE(info.st_mode & 07777, mode_t(04750));
}

void TestFiles::reportsAnUnreadableSource()
{
    if (!canDropPrivileges())
        QSKIP("needs root to run a check as user nobody");
    QTemporaryDir shared;
    // The folder is opened to everyone, so nobody could create the target there and the failure
    // comes only from reading the 0600 source.
    QVERIFY(::chmod(local(shared.path()).c_str(), 0777) == 0);
    const QString source = shared.filePath(QStringLiteral("secret"));
    const QString target = shared.filePath(QStringLiteral("secret-copy"));
    QVERIFY(writeTestFile(source, "root only"));
    QVERIFY(::chmod(local(source).c_str(), 0600) == 0);

    // Runs in a process as user nobody. It returns 1 for a wrong code or message, 2 if a target
    // was created, and 0 otherwise.
    const int result = runUnprivileged([&] {
        const platform::Status status = platform::copyNewFile(local(source), local(target));
        if (status.code != EACCES || status.text.find(std::strerror(EACCES)) == std::string::npos)
            return 1;
        return ::access(local(target).c_str(), F_OK) == 0 ? 2 : 0;
    });
    QCOMPARE(result, 0);
    QCOMPARE(readTestFile(source), QByteArray("root only"));
}

void TestFiles::reportsAFullVolumeAndLeavesNothing()
{
    // A small tmpfs volume, skipped when it cannot be mounted. The 4 MiB source is expected not to
    // fit, so the copy must end with ENOSPC.
    TestVolume volume(TestVolume::Kind::Tmpfs, 1);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString source = dir.filePath(QStringLiteral("too-big"));
    const QString target = volume.mountPoint() + QStringLiteral("/too-big");
    QVERIFY(writeTestFile(source, patterned(4 * 1024 * 1024)));

    const platform::Status status = platform::copyNewFile(local(source), local(target));
    QCOMPARE(status.code, std::uint32_t(ENOSPC));
    QVERIFY(QString::fromStdString(status.text).contains(QString::fromUtf8(std::strerror(ENOSPC))));
    // The partly written target must be removed after the write fails.
    QVERIFY(!QFileInfo::exists(target));
}

void TestFiles::replaceFileSwapsInTheReplacement()
{
    const QString replacement = dir.filePath(QStringLiteral("replacement"));
    const QString target = dir.filePath(QStringLiteral("replaced"));
    QVERIFY(writeTestFile(replacement, "fresh"));
    QVERIFY(writeTestFile(target, "stale"));

    // The replacement takes the target's name, so afterwards the target holds the new content and
    // the replacement path is gone.
    QVERIFY(platform::replaceFile(local(replacement), local(target)).ok());
    QCOMPARE(readTestFile(target), QByteArray("fresh"));
    QVERIFY(!QFileInfo::exists(replacement));
}

void TestFiles::replaceFileReportsAMissingReplacement()
{
    const QString target = dir.filePath(QStringLiteral("kept"));
    QVERIFY(writeTestFile(target, "kept"));
    // With no replacement file the call fails with ENOENT and the existing target keeps its
    // content.
    const platform::Status status = platform::replaceFile(local(dir.filePath("absent")), local(target));
    QCOMPARE(status.code, std::uint32_t(ENOENT));
    QCOMPARE(readTestFile(target), QByteArray("kept"));
}

void TestFiles::fileTimesRoundTrip_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("nanoseconds");
    QTest::addRow("recent, odd nanoseconds") << qint64(1714557600) << qint64(123456789);
    // 999999999 is the largest valid nanosecond value. A mistake in carrying it into seconds would
    // show up here.
    QTest::addRow("last nanosecond of a second") << qint64(1000000000) << qint64(999999999);
    // A negative second count one year before the epoch, with a nonzero nanosecond part, tests
    // sign handling in the combined value.
    QTest::addRow("before 1970") << qint64(-86400 * 365) << qint64(500000001);
}

void TestFiles::fileTimesRoundTrip()
{
    QFETCH(qint64, seconds);
    QFETCH(qint64, nanoseconds);
    const QString source = dir.filePath(QStringLiteral("timed-%1").arg(QTest::currentDataTag()));
    const QString target = dir.filePath(QStringLiteral("retimed-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeTestFile(source, "a"));
    QVERIFY(writeTestFile(target, "b"));
    // Only the source's modification time is set; its access time is omitted.
    setTimes(source, timespec{0, UTIME_OMIT}, timespec{static_cast<time_t>(seconds), static_cast<long>(nanoseconds)});
    const timespec targetAccess{1600000000, 42};
    // Gives the target a distinct access time, so the later checks show that applyFileTimes leaves
    // the access time as it was.
    setTimes(target, targetAccess, timespec{0, UTIME_OMIT});

    platform::FileTimes times;
    QVERIFY(platform::readFileTimes(local(source), times));
    QVERIFY(times.hasModified);
    // modified is nanoseconds since the epoch. For example, the "before 1970" row gives -31536000
    // * 1e9 + 500000001 = -31535999499999999.
    QCOMPARE(times.modified, seconds * 1000000000LL + nanoseconds);
    QVERIFY(platform::applyFileTimes(local(target), times));

    struct stat info = {};
    QVERIFY(::stat(local(target).c_str(), &info) == 0);
    QCOMPARE(qint64(info.st_mtim.tv_sec), seconds);
    QCOMPARE(qint64(info.st_mtim.tv_nsec), nanoseconds);
    QCOMPARE(info.st_atim.tv_sec, targetAccess.tv_sec);
    QCOMPARE(info.st_atim.tv_nsec, targetAccess.tv_nsec);
}

void TestFiles::fileTimesOfAMissingPath()
{
    platform::FileTimes times;
    QVERIFY(!platform::readFileTimes(local(dir.filePath("nowhere")), times));
    times.modified = 1;
    times.hasModified = true;
    QVERIFY(!platform::applyFileTimes(local(dir.filePath("nowhere")), times));
    const QString present = dir.filePath(QStringLiteral("present"));
    QVERIFY(writeTestFile(present, "x"));
    // A default-constructed FileTimes has nothing to apply, and applying it fails even on an
    // existing file.
    QVERIFY(!platform::applyFileTimes(local(present), platform::FileTimes{}));
}

void TestFiles::flushesAMountedVolume()
{
    // An ext4 volume that is skipped when it cannot be mounted. The flush must work when given
    // either a file inside the volume or its mount folder.
    TestVolume volume(TestVolume::Kind::Ext4, 16);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString file = volume.mountPoint() + QStringLiteral("/written");
    QVERIFY(writeTestFile(file, patterned(1024 * 1024)));

    const platform::Status fromFile = platform::flushFilesystem(local(file));
    QVERIFY2(fromFile.ok(), fromFile.text.c_str());
    const platform::Status fromFolder = platform::flushFilesystem(local(volume.mountPoint()));
    QVERIFY2(fromFolder.ok(), fromFolder.text.c_str());
}

void TestFiles::flushReportsAMissingPath()
{
    // A path whose folder does not exist gives ENOENT with a message.
    const platform::Status status = platform::flushFilesystem(local(dir.filePath("absent/folder")));
    QCOMPARE(status.code, std::uint32_t(ENOENT));
    QVERIFY(!status.text.empty());
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_platformfiles.moc"
