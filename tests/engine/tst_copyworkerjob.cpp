/*
 * Drives whole CopyWorker jobs and checks the events that JobLog records from its signals: their
 * order for backup and restore, the summary line, the free-space check, a missing source, a stop
 * during counting, a job on its own thread, a failed flush and the size text. init replaces the
 * work folder before each test function, path() names entries inside it, and makeSmallTree builds
 * the shared two-file source. Except in the thread test, startCopy runs the job to its end on the
 * calling thread, so the log is complete when it returns.
 */
#include "copyworker.h"
#include "jobfixture.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

// The job sequence as a whole: its signals and their order, the summary, the space check, the stops
// around counting, the end of a job and the size text.
class TestCopyWorkerJob : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function, so each one starts with an empty work folder
    // of its own.
    void init();
    void successfulJobSignalsInOrder_data();
    void successfulJobSignalsInOrder();
    void summaryGroupsNumbersTheEnglishWay();
    void spaceCheck_data();
    void spaceCheck();
    void missingSourceEndsWithUnknownError();
    void stopWhileCountingReportsEachLevelOnce();
    void jobRunsOnItsOwnThread();
    void failedFlushIsReportedBeforeSuccess();
    void sizeToText_data();
    void sizeToText();

private:
    // Two files of 10 and 5 bytes and the folders a and b, which the summary reports as 2 files,
    // 15 bytes, 2 directories.
    QString makeSmallTree();
    QString path(const QString& name) const { return work->filePath(name); }

    std::unique_ptr<QTemporaryDir> work;
};

void TestCopyWorkerJob::init()
{
    work = fixture::workFolder();
    QVERIFY(work->isValid());
}

QString TestCopyWorkerJob::makeSmallTree()
{
    const QString source = path("source");
    fixture::writeFile(source + "/a/one.txt", fixture::pattern(10));
    fixture::writeFile(source + "/two.txt", fixture::pattern(5, 1));
    fixture::makeFolder(source + "/b");
    return source;
}

void TestCopyWorkerJob::successfulJobSignalsInOrder_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addRow("restore") << false;
    QTest::addRow("backup") << true;
}

void TestCopyWorkerJob::successfulJobSignalsInOrder()
{
    QFETCH(bool, backup);
    const QString source = makeSmallTree();
    const QString destination = path("Backups/2024-05-01-10-00-00");
    // Free space of 1 << 20 bytes is ample for 15 bytes. The row decides backup or restore, and
    // the last argument is the keep count.
    CopyWorker worker(source, destination, 1 << 20, false, backup, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QStringList events = log.events;
    // takeFirst consumes the log from the front, so each check also fixes the event's position.
    QCOMPARE(events.takeFirst(), QStringLiteral("file 0/0"));
    QCOMPARE(events.takeFirst().left(7), QStringLiteral("verify "));
    QCOMPARE(events.takeFirst().left(7), QStringLiteral("verify "));
    QCOMPARE(events.takeFirst(), QStringLiteral("message Files: 2 (15 bytes) in 2 directories"));

    // The two file copies may come in either order, so their events are sorted before the check.
    // The progress counts between them must still rise 1 then 2.
    QStringList copied;
    for (int file = 1; file <= 2; ++file) {
        copied << events.takeFirst();
        // The total of 4 is both files plus both folders; the folder pass later sends 3/4 and 4/4.
        QCOMPARE(events.takeFirst(), QStringLiteral("progress %1/4").arg(file));
    }
    copied.sort();
    QCOMPARE(copied, QStringList({"copy " + destination + "/a/one.txt", "copy " + destination + "/two.txt"}));

    // The elapsed time varies, so the last event is matched by a pattern: digits, a point, two
    // decimals, then minutes.
    const QString elapsed = events.takeLast();
    QVERIFY2(
        QRegularExpression(QStringLiteral("^message Elapsed time: \\d+\\.\\d\\d minutes$")).match(elapsed).hasMatch(),
        qPrintable(elapsed));
    QCOMPARE(events, QStringList({"file 0/2097152", "copy ", "copy ", "progress 3/4", "progress 4/4", "finished"}));
    QCOMPARE(fixture::treeDifferences(source, destination), QStringList());
}

void TestCopyWorkerJob::summaryGroupsNumbersTheEnglishWay()
{
    const QString source = path("many");
    // The 1,000 numbered folders under files, plus files itself, make 1,001 directories. The 1,233
    // empty files plus big.txt make 1,234 files, and big.txt's 1536 bytes give 1.50 KB.
    for (int folder = 0; folder < 1000; ++folder)
        fixture::makeFolder(source + QStringLiteral("/files/%1").arg(folder));
    for (int file = 0; file < 1233; ++file)
        fixture::writeFile(source + QStringLiteral("/files/%1.txt").arg(file), {});
    fixture::writeFile(source + "/files/big.txt", fixture::pattern(1536));

    // A restore with 0 bytes free still runs, because spaceCheck's rows show the space check
    // applies only to backups.
    CopyWorker worker(source, path("many-copy"), 0, false, false, false, 3);
    JobLog log(worker);
    // Only the summary matters here; the stop ends the job at its first copied file.
    connect(&worker, &CopyWorker::messageOccurred, &worker, &CopyWorker::requestStop);
    worker.startCopy();

    // value(0) yields an empty string when no message came, so a missing summary fails the compare
    // instead of indexing past the end.
    QCOMPARE(log.of(QStringLiteral("message")).value(0), QStringLiteral("Files: 1,234 (1.50 KB) in 1,001 directories"));
}

void TestCopyWorkerJob::spaceCheck_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<long long>("spare");
    QTest::addColumn<bool>("passes");
    // spare is added to the tree's 15 bytes: equal free space passes, 14 bytes fail, and a restore
    // passes even with -1.
    QTest::addRow("backup, free space equal to the total") << true << 0LL << true;
    QTest::addRow("backup, one byte short") << true << -1LL << false;
    QTest::addRow("restore, no space at all") << false << -16LL << true;
}

void TestCopyWorkerJob::spaceCheck()
{
    QFETCH(bool, backup);
    QFETCH(long long, spare);
    QFETCH(bool, passes);
    const QString source = makeSmallTree();
    const QString destination = path("space/Backups/2024-05-01-10-00-00");
    CopyWorker worker(source, destination, 15 + spare, false, backup, false, 3);
    JobLog log(worker);
    worker.startCopy();

    if (passes) {
        QVERIFY(log.events.contains(QStringLiteral("finished")));
        QVERIFY(QFileInfo::exists(destination + "/two.txt"));
        return;
    }
    const QString noSpace = QStringLiteral("Not enought free space on destination drive");
    // After the summary the job sends exactly the message and the error with the same text and
    // stops, with no copy and no finished.
    QCOMPARE(log.events.mid(log.events.indexOf("message Files: 2 (15 bytes) in 2 directories") + 1),
             QStringList({"message " + noSpace, "error " + noSpace}));
    // A failed check creates neither the archive folder nor its record.
    QVERIFY(!QFileInfo::exists(destination));
    QVERIFY(!QFileInfo::exists(destination + ".ini"));
}

void TestCopyWorkerJob::missingSourceEndsWithUnknownError()
{
    const QString source = path("nowhere");
    const QString destination = path("missing/Backups/2024-05-01-10-00-00");
    // This is a backup, so the record is written even though the source is missing.
    CopyWorker worker(source, destination, 0, false, true, false, 3);
    JobLog log(worker);
    worker.startCopy();

    // The counts are zero and the source error comes first. The job still reaches its later stages
    // before ending with Unknown error.
    QCOMPARE(log.events, QStringList({"file 0/0", "message Files: 0 (0 bytes) in 0 directories",
                                      "error Source directory does not exist: " + source, "file 0/2097152", "copy ",
                                      "error Unknown error"}));
    // The record exists with its version and firstOpened, but lastOpened is absent and filesCopied
    // is 0, since the job did not succeed.
    QSettings record(destination + ".ini", QSettings::IniFormat);
    QCOMPARE(record.value("General/version").toString(), QStringLiteral("1.0"));
    QVERIFY(record.value("General/firstOpened").toDateTime().isValid());
    QVERIFY(!record.contains("General/lastOpened"));
    QCOMPARE(record.value("General/filesCopied").toInt(), 0);
}

void TestCopyWorkerJob::stopWhileCountingReportsEachLevelOnce()
{
    const QString source = path("deep");
    fixture::writeFile(source + "/a/b/c/file.txt", fixture::pattern(3));
    CopyWorker worker(source, path("deep-copy"), 0, false, false, false, 3);
    JobLog log(worker);
    int entered = 0;
    // Worker and receiver share the thread, so this runs directly inside the emit, and the stop is
    // requested before counting goes on from the third verify.
    connect(&worker, &CopyWorker::verifyUpdated, &worker, [&] {
        if (++entered == 3)
            worker.requestStop();
    });
    worker.startCopy();

    const QString stop = QStringLiteral("error Terminated by User");
    // There are four stop errors, one for each of the levels source, a, b and c, and nothing is
    // created at the destination.
    QCOMPARE(log.events,
             QStringList({"file 0/0", "verify 0", "verify 0", "verify 0", stop, stop, stop, stop, "file 0/100"}));
    QVERIFY(!QFileInfo::exists(path("deep-copy")));
}

void TestCopyWorkerJob::jobRunsOnItsOwnThread()
{
    const QString source = makeSmallTree();
    const QString destination = path("threaded");
    QThread thread;
    // Heap-allocated because deleteLater frees it once the worker thread has finished.
    auto* worker = new CopyWorker(source, destination, 0, false, false, false, 3);
    worker->moveToThread(&thread);
    // startCopy runs on the new thread. copyFinished quits that thread's loop, and the thread's
    // end schedules the worker's deletion.
    connect(&thread, &QThread::started, worker, &CopyWorker::startCopy);
    connect(worker, &CopyWorker::copyFinished, &thread, &QThread::quit);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy finished(worker, &CopyWorker::copyFinished);
    QSignalSpy progress(worker, &CopyWorker::progressUpdated);
    QSignalSpy errors(worker, &CopyWorker::errorOccurred);
    thread.start();

    // QTRY_COMPARE keeps the event loop turning until the signal arrives or its timeout passes.
    QTRY_COMPARE(finished.count(), 1);
    // Waits for the thread to end before the spies are read and before the QThread goes out of
    // scope, which must not happen while it still runs.
    QVERIFY(thread.wait(5000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(errors.count(), 0);
    // The last progress is 4 of 4: two files and two folders.
    QCOMPARE(progress.last(), QVariantList({4, 4}));
    QCOMPARE(fixture::treeDifferences(source, destination), QStringList());
}

void TestCopyWorkerJob::failedFlushIsReportedBeforeSuccess()
{
    const QString source = path("flat");
    fixture::writeFile(source + "/only.txt", fixture::pattern(7));
    const QString destination = path("flat-copy");
    CopyWorker worker(source, destination, 0, false, false, false, 3);
    JobLog log(worker);
    // Right before the timestamp pass the destination turns into a link to nowhere, so nothing can flush it.
    int emptyCopies = 0;
    connect(&worker, &CopyWorker::copyOccurred, &worker, [&](const QString& copied) {
        // Empty copyOccurred signals are the "copy " events. The handler runs inside the emit, so
        // the link is in place before the worker goes on.
        if (copied.isEmpty() && ++emptyCopies == 2) {
            QDir(destination).removeRecursively();
            fixture::makeLink(path("no/such/folder"), destination);
        }
    });
    worker.startCopy();

    const QStringList errors = log.of(QStringLiteral("error"));
    // One error is for the destination folder the timestamp pass can no longer create, and one is
    // for the flush.
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.first(), QStringLiteral("Failed to create destination directory: ") + destination);
    QVERIFY2(errors.last().startsWith(QStringLiteral("Failed to flush the destination drive: ")),
             qPrintable(errors.last()));
    const qsizetype flushError = log.events.indexOf(QStringLiteral("error ") + errors.last());
    // finished follows the flush error at once: a failed flush is reported, but the job still ends
    // as finished.
    QCOMPARE(log.events.indexOf(QStringLiteral("finished")), flushError + 1);
}

void TestCopyWorkerJob::sizeToText_data()
{
    QTest::addColumn<long long>("bytes");
    QTest::addColumn<QString>("text");
    // Below 1024 the value is printed whole with bytes, negatives included. From 1024 on it is
    // divided by 1024 per unit and shown with two decimals.
    QTest::addRow("negative") << -5LL << "-5 bytes";
    QTest::addRow("zero") << 0LL << "0 bytes";
    QTest::addRow("1023") << 1023LL << "1023 bytes";
    QTest::addRow("1024") << 1024LL << "1.00 KB";
    QTest::addRow("1536") << 1536LL << "1.50 KB";
    // 1048575 / 1024 = 1023.999, which rounds to 1024.00 KB rather than moving up to MB; the same
    // holds at 2^30 - 1 for MB.
    QTest::addRow("2^20 - 1") << 1048575LL << "1024.00 KB";
    QTest::addRow("2^20") << 1048576LL << "1.00 MB";
    QTest::addRow("2^30 - 1") << 1073741823LL << "1024.00 MB";
    QTest::addRow("2^30") << 1073741824LL << "1.00 GB";
    QTest::addRow("2^40") << 1099511627776LL << "1.00 TB";
    // TB is the largest unit, so 2^50 stays at 1024.00 TB.
    QTest::addRow("2^50") << 1125899906842624LL << "1024.00 TB";
}

void TestCopyWorkerJob::sizeToText()
{
    QFETCH(long long, bytes);
    QFETCH(QString, text);
    // sizeToText needs no job, so empty paths and a keep count of 0 are enough, and it is called
    // on a const worker.
    const CopyWorker worker(QString(), QString(), 0, false, false, false, 0);
    QCOMPARE(worker.sizeToText(bytes), text);
}

QTEST_GUILESS_MAIN(TestCopyWorkerJob)
#include "tst_copyworkerjob.moc"
