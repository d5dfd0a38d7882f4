/*
 * Checks what a backup job does with earlier archives in the Backups folder and how it writes the
 * new archive's .ini record. An archive is a folder named by its time plus a record of the same
 * name ending in .ini. makeArchive builds one, entriesOf lists what is left, and deletedArchives
 * reads the deletion order from debug lines captured during the job. The last constructor argument
 * is the number of earlier archives to keep, and the third is ample free space.
 */
#include "copyworker.h"
#include "jobfixture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Later than every earlier archive used below, so the new archive is always the newest.
const QString newArchive = QStringLiteral("2024-06-01-12-00-00");

// An earlier archive: its folder with `files` files (one of them in a subfolder) and its record.
void makeArchive(const QString& archives, const QString& name, int files, int recordedFiles)
{
    // File 0 goes into sub, so every archive with files has a nested folder; with files of 0 only
    // the record is made. recordedFiles may differ from files, since the expected step totals
    // follow the record rather than the real content.
    for (int file = 0; file < files; ++file)
        fixture::writeFile(archives + '/' + name + (file == 0 ? "/sub/" : "/") + QString::number(file), "x");
    QSettings record(archives + '/' + name + ".ini", QSettings::IniFormat);
    record.setValue("General/version", "1.0");
    record.setValue("General/filesCopied", recordedFiles);
}

QStringList entriesOf(const QString& folder)
{
    // Hidden and system entries are listed too, sorted by name, so stray records such as .ini show
    // up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList deletedArchives(const QStringList& debugLines)
{
    QStringList deleted;
    for (const QString& line : debugLines) {
        // A matching line ends in the quoted archive path, so the part after the last slash, less
        // its closing quote, is the name. For example, "delete /w/Backups/2024-01-01-00-00-00"
        // gives 2024-01-01-00-00-00, and the list keeps the order of deletion.
        const qsizetype at = line.indexOf(QStringLiteral("\"delete "));
        if (at >= 0)
            deleted << line.section('/', -1).chopped(1);
    }
    return deleted;
}

} // namespace

// Retention of earlier archives and the new archive's record.
class TestRetention : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keepsNewestArchives_data();
    void keepsNewestArchives();
    void recordWithoutFolderIsCountedAndRemoved();
    void folderWithoutRecordIsNeverTouched();
    void recordIsReadBackAsDateTimes();
    void stopDuringDeletionEndsJob();
    void stopBeforeRetentionIsNotLost();
    void recordNamedOnlyIniIsNoArchive();
    void linksInsideArchivesAreRemovedNotFollowed();

private:
    QString path(const QString& name) const { return work->filePath(name); }
    QString makeSource();

    std::unique_ptr<QTemporaryDir> work;
};

void TestRetention::init()
{
    work = fixture::workFolder();
    QVERIFY(work->isValid());
}

QString TestRetention::makeSource()
{
    const QString source = path("profile");
    fixture::writeFile(source + "/a.txt", "a");
    fixture::writeFile(source + "/docs/b.txt", "b");
    return source;
}

void TestRetention::keepsNewestArchives_data()
{
    QTest::addColumn<QStringList>("archives");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<int>("totalSteps");

    // These are listed out of time order. Keeping 3 of the five deletes 2024-01-02 and 2024-01-01,
    // newer first, and adds their 10 recorded files each to the 3 copy steps, 23 in all.
    const QStringList five = {"2024-01-03-00-00-00", "2024-01-01-00-00-00", "2024-01-05-00-00-00",
                              "2024-01-02-00-00-00", "2024-01-04-00-00-00"};
    // Each earlier archive records 10 files; the new one has 2 files and 1 folder.
    QTest::addRow("five archives, keep 3")
        << five << 3 << QStringList({"2024-01-02-00-00-00", "2024-01-01-00-00-00"}) << 3 + 20;
    QTest::addRow("keep as many as there are") << five.mid(0, 2) << 2 << QStringList() << 3;
    QTest::addRow("keep more than there are") << five.mid(0, 2) << 7 << QStringList() << 3;
    // A keep of 0 or below deletes every earlier archive.
    QTest::addRow("keep 0 deletes every earlier archive")
        << five.mid(0, 2) << 0 << QStringList({"2024-01-03-00-00-00", "2024-01-01-00-00-00"}) << 3 + 20;
    QTest::addRow("negative keep deletes every earlier archive")
        << five.mid(0, 1) << -2 << QStringList({"2024-01-03-00-00-00"}) << 3 + 10;
    // No Backups folder exists yet, so only the job's own 3 steps count.
    QTest::addRow("first backup, no archives folder yet") << QStringList() << 3 << QStringList() << 3;
    // Names compare across the year change: 2023-12-31 is older than 2024-01-02 and is the one
    // deleted.
    QTest::addRow("newest first across a year") << QStringList({"2023-12-31-23-59-59", "2024-01-02-03-04-05"}) << 1
                                                << QStringList({"2023-12-31-23-59-59"}) << 3 + 10;
}

void TestRetention::keepsNewestArchives()
{
    QFETCH(QStringList, archives);
    QFETCH(int, keep);
    QFETCH(QStringList, deleted);
    QFETCH(int, totalSteps);
    const QString backups = path("Backups");
    // Three real files against ten recorded ones, so the step total and the number of progress
    // events differ.
    for (const QString& name : archives)
        makeArchive(backups, name, 3, 10);
    const QString destination = backups + '/' + newArchive;
    CopyWorker worker(makeSource(), destination, 1 << 20, false, true, false, keep);
    JobLog log(worker);
    // Captures debug output during the job, where each deletion is logged.
    DebugCapture debug;
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    QCOMPARE(deletedArchives(debug.lines()), deleted);
    QStringList expected = {newArchive, newArchive + ".ini"};
    for (const QString& name : archives) {
        if (!deleted.contains(name))
            expected << name << name + ".ini";
    }
    expected.sort();
    // Only the new pair and the kept pairs remain.
    QCOMPARE(entriesOf(backups), expected);
    const QStringList progress = log.of("progress");
    // section('/', 1) takes the total from the first n/total progress event.
    QCOMPARE(progress.first().section('/', 1), QString::number(totalSteps));
    // Each deleted archive's three real files are steps too.
    QCOMPARE(progress.size(), int(deleted.size()) * 3 + 3);
}

void TestRetention::recordWithoutFolderIsCountedAndRemoved()
{
    const QString backups = path("Backups");
    // A record with 5 files and no folder.
    makeArchive(backups, "2023-01-01-00-00-00", 0, 5);
    QVERIFY(!QFileInfo::exists(backups + "/2023-01-01-00-00-00"));
    CopyWorker worker(makeSource(), backups + '/' + newArchive, 1 << 20, false, true, false, 0);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    // Its 5 recorded files join the 3 copy steps, 8 in all, and keep 0 removes the record.
    QCOMPARE(log.of("progress").first(), QStringLiteral("1/8"));
    QCOMPARE(entriesOf(backups), QStringList({newArchive, newArchive + ".ini"}));
}

void TestRetention::folderWithoutRecordIsNeverTouched()
{
    const QString backups = path("Backups");
    // A folder with no record, checked with keep 0.
    fixture::writeFile(backups + "/2020-01-01-00-00-00/kept.txt", "kept");
    CopyWorker worker(makeSource(), backups + '/' + newArchive, 1 << 20, false, true, false, 0);
    worker.startCopy();

    // Only folders with a record count as archives, so this one keeps its content.
    QCOMPARE(readTestFile(backups + "/2020-01-01-00-00-00/kept.txt"), QByteArray("kept"));
}

void TestRetention::recordIsReadBackAsDateTimes()
{
    const QString destination = path("Backups/") + newArchive;
    CopyWorker worker(makeSource(), destination, 1 << 20, false, true, false, 3);
    // Both bounds are widened by a millisecond around the job.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    worker.startCopy();
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);

    QSettings record(destination + ".ini", QSettings::IniFormat);
    QCOMPARE(record.value("General/version"), QVariant(QStringLiteral("1.0")));
    const QVariant first = record.value("General/firstOpened");
    const QVariant last = record.value("General/lastOpened");
    // Both times are stored so that QSettings reads them back as QDateTime, not as text.
    QCOMPARE(first.metaType(), QMetaType::fromType<QDateTime>());
    QCOMPARE(last.metaType(), QMetaType::fromType<QDateTime>());
    QVERIFY(before <= first.toDateTime());
    QVERIFY(first.toDateTime() <= last.toDateTime());
    QVERIFY(last.toDateTime() <= after);
    // filesCopied is 2: a.txt and docs/b.txt.
    QCOMPARE(record.value("General/filesCopied").toInt(), 2);
}

void TestRetention::stopDuringDeletionEndsJob()
{
    const QString backups = path("Backups");
    fixture::writeFile(backups + "/2024-01-02-00-00-00/one", "1");
    fixture::writeFile(backups + "/2024-01-02-00-00-00/two", "2");
    // This archive has two real files and a record of 2.
    QSettings(backups + "/2024-01-02-00-00-00.ini", QSettings::IniFormat).setValue("General/filesCopied", 2);
    makeArchive(backups, "2024-01-01-00-00-00", 3, 3);
    CopyWorker worker(makeSource(), backups + '/' + newArchive, 1 << 20, false, true, false, 0);
    JobLog log(worker);
    // The first progress event comes from deleting 2024-01-02, which goes first as the newer
    // archive. The stop is requested inside that emit.
    connect(&worker, &CopyWorker::progressUpdated, &worker, &CopyWorker::requestStop);
    worker.startCopy();

    // The stop is the only error, the last event is file 0/2097152, the job never finishes, and no
    // new archive is made.
    QCOMPARE(log.of("error"), QStringList({"Terminated by User"}));
    QCOMPARE(log.events.last(), QStringLiteral("file 0/2097152"));
    QVERIFY(!log.events.contains("finished"));
    // The archive is gone at once, its record stays for the next backup to remove.
    QCOMPARE(entriesOf(backups),
             QStringList({"2024-01-01-00-00-00", "2024-01-01-00-00-00.ini", "2024-01-02-00-00-00.ini"}));
}

void TestRetention::stopBeforeRetentionIsNotLost()
{
    const QString backups = path("Backups");
    makeArchive(backups, "2024-01-02-00-00-00", 2, 2);
    makeArchive(backups, "2024-01-01-00-00-00", 2, 2);
    CopyWorker worker(makeSource(), backups + '/' + newArchive, 1 << 20, false, true, false, 0);
    JobLog log(worker);
    // The stop is requested at the first message, the summary, before any earlier archive is
    // touched.
    connect(&worker, &CopyWorker::messageOccurred, &worker, &CopyWorker::requestStop);
    worker.startCopy();

    QCOMPARE(log.events.last(), QStringLiteral("file 0/2097152"));
    QVERIFY(!log.events.contains("finished"));
    // There is no copy event, the oldest archive's content is still there, and no record for the
    // new archive is written.
    QCOMPARE(log.of("copy"), QStringList());
    QVERIFY(QFileInfo::exists(backups + "/2024-01-01-00-00-00/sub/0"));
    QVERIFY(!QFileInfo::exists(backups + '/' + newArchive + ".ini"));
}

void TestRetention::recordNamedOnlyIniIsNoArchive()
{
    const QString backups = path("Backups");
    makeArchive(backups, "2024-01-01-00-00-00", 1, 1);
    // One record has an empty base name and one has a name starting with a dot. With keep 0 both
    // stay while the 2024-01-01 pair is removed, so neither counts as an archive.
    QSettings(backups + "/.ini", QSettings::IniFormat).setValue("General/filesCopied", 1);
    QSettings(backups + "/.hidden.ini", QSettings::IniFormat).setValue("General/filesCopied", 1);
    CopyWorker worker(makeSource(), backups + '/' + newArchive, 1 << 20, false, true, false, 0);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    QCOMPARE(entriesOf(backups), QStringList({".hidden.ini", ".ini", newArchive, newArchive + ".ini"}));
}

void TestRetention::linksInsideArchivesAreRemovedNotFollowed()
{
    const QString backups = path("Backups");
    const QString elsewhere = path("elsewhere");
    fixture::writeFile(elsewhere + "/first/precious.txt", "precious");
    fixture::writeFile(elsewhere + "/second/precious.txt", "precious");
    makeArchive(backups, "2024-01-02-00-00-00", 1, 1);
    // A link inside an archive, pointing at a folder outside Backups.
    fixture::makeLink(elsewhere + "/first", backups + "/2024-01-02-00-00-00/escape");
    // An archive that is itself a link, given a record so that it counts.
    fixture::makeLink(elsewhere + "/second", backups + "/2024-01-01-00-00-00");
    QSettings(backups + "/2024-01-01-00-00-00.ini", QSettings::IniFormat).setValue("General/filesCopied", 1);
    CopyWorker worker(makeSource(), backups + '/' + newArchive, 1 << 20, false, true, false, 0);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    // With keep 0 both archives and their records are gone, while the files the links pointed to
    // are unchanged.
    QCOMPARE(entriesOf(backups), QStringList({newArchive, newArchive + ".ini"}));
    QCOMPARE(readTestFile(elsewhere + "/first/precious.txt"), QByteArray("precious"));
    QCOMPARE(readTestFile(elsewhere + "/second/precious.txt"), QByteArray("precious"));
}

QTEST_GUILESS_MAIN(TestRetention)
#include "tst_retention.moc"
