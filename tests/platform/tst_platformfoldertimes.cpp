/*
 * Checks that folder access and write times can be read as signed nanoseconds since the epoch and
 * written to another folder without loss, including times before 1970. It also checks that
 * createFolder makes one folder level, keeps an existing folder and its content, and does nothing
 * when the parent is missing. Reading or writing times on a missing folder must fail.
 */
#include "foldertimes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Splits a signed nanosecond count into whole seconds (rounded down) and a nanosecond part in
// 0..999999999, which is the range utimensat accepts. For example, -1000000001 gives rest
// 999999999 and seconds -2.
timespec split(qint64 nanoseconds)
{
    const qint64 rest = ((nanoseconds % 1000000000LL) + 1000000000LL) % 1000000000LL;
    return timespec{static_cast<time_t>((nanoseconds - rest) / 1000000000LL), static_cast<long>(rest)};
}

} // namespace

class TestFolderTimes : public QObject
{
    Q_OBJECT

private slots:
    void carriesAccessAndWriteTimes_data();
    void carriesAccessAndWriteTimes();
    void createFolderMakesOneAndIgnoresAnExistingOne();
    void missingFoldersFail();

private:
    QTemporaryDir dir;
};

void TestFolderTimes::carriesAccessAndWriteTimes_data()
{
    QTest::addColumn<qint64>("access");
    QTest::addColumn<qint64>("write");
    QTest::addRow("nanoseconds kept") << qint64(1600000000123456789LL) << qint64(1700000000987654321LL);
    // -1000000001 ns falls just over one second before the epoch. -31536000000000000 ns is exactly
    // 31536000 seconds, one 365-day year, before it.
    QTest::addRow("before 1970") << qint64(-1000000001LL) << qint64(-31536000000000000LL);
}

void TestFolderTimes::carriesAccessAndWriteTimes()
{
    QFETCH(qint64, access);
    QFETCH(qint64, write);
    const QString source = dir.filePath(QStringLiteral("source-%1").arg(QTest::currentDataTag()));
    const QString target = dir.filePath(QStringLiteral("target-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(source));
    // utimensat takes the access time first and the modification time second.
    const timespec values[2] = {split(access), split(write)};
    QVERIFY(::utimensat(AT_FDCWD, local(source).c_str(), values, 0) == 0);

    platform::FolderTimes times;
    QVERIFY(platform::readFolderTimes(local(source), times));
    QCOMPARE(times.lastAccess, access);
    QCOMPARE(times.lastWrite, write);

    // The target folder is created first, so writeFolderTimes works on an existing folder.
    platform::createFolder(local(target));
    QVERIFY(platform::writeFolderTimes(local(target), times));
    platform::FolderTimes copied;
    QVERIFY(platform::readFolderTimes(local(target), copied));
    QCOMPARE(copied.lastAccess, access);
    QCOMPARE(copied.lastWrite, write);
}

void TestFolderTimes::createFolderMakesOneAndIgnoresAnExistingOne()
{
    const QString folder = dir.filePath(QStringLiteral("made"));
    platform::createFolder(local(folder));
    QVERIFY(QFileInfo(folder).isDir());
    QFile marker(folder + QStringLiteral("/marker"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();

    // A second call on an existing folder must not empty or replace it; the marker file is still
    // there.
    platform::createFolder(local(folder));
    QVERIFY(QFileInfo::exists(marker.fileName()));
    // Only the last path level is created, so a missing parent means nothing appears.
    platform::createFolder(local(dir.filePath(QStringLiteral("no/parent"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no/parent"))));
}

void TestFolderTimes::missingFoldersFail()
{
    platform::FolderTimes times;
    QVERIFY(!platform::readFolderTimes(local(dir.filePath(QStringLiteral("absent"))), times));
    QVERIFY(!platform::writeFolderTimes(local(dir.filePath(QStringLiteral("absent"))), times));
}

QTEST_GUILESS_MAIN(TestFolderTimes)
#include "tst_platformfoldertimes.moc"
