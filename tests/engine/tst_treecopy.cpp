/*
 * Runs CopyWorker over trees built in a new temporary folder for each test, then checks what
 * JobLog recorded from its signals, the files that land and the ".ini" record written beside the
 * destination. Each test builds a worker, calls startCopy and reads every result only after it
 * returns, so the job is over by then. Handlers that must act during the copy, such as a stop
 * request after the first chunk, are connected before startCopy. Each data-driven row runs its
 * test body once, with init giving it a fresh work folder.
 */
#include "copyworker.h"
#include "jobfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Given to source files as their modification time, so comparing fixture::modified on the copy
// shows whether the time came across unchanged.
constexpr std::int64_t oldTime = 1000000000123456789LL; // 2001-09-09, with nanoseconds
// Marks a destination file that already exists, so a test can tell a replaced file (which would
// carry oldTime) from one left alone.
constexpr std::int64_t olderTime = 900000000987654321LL;
// The step the expected "file" progress entries move by in chunkBoundary.
constexpr qint64 mebibyte = 1048576;

// Matches hidden and system entries too, so the overwrite tests can show that no partial copy is
// left in the folder after either success or failure.
QStringList partialCopiesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".tessel-copy*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

// The copy phase: single files and chunks, existing files, the "CrossDevice" folder, stops, links that lead
// back into the tree, a destination inside the source, and a whole fixture tree copied exactly.
class TestTreeCopy : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so no tree or log carries over between cases.
    void init();
    void chunkBoundary_data();
    void chunkBoundary();
    void existingFilesAreKeptWithoutOverwrite();
    void crossDeviceFolderBelowTheRootIsNotCopied();
    void stopDuringChunkedCopy();
    void linksBackIntoTheTreeAreVisitedOnce();
    void destinationInsideSourceIsNotEntered_data();
    void destinationInsideSourceIsNotEntered();
    void overwriteReplacesWithCompleteCopy();
    void overwriteKeepsExistingFileWhenCopyFails();
    void overwriteReportsFileThatCannotBeReplaced();
    void fixtureTreeIsCopiedExactly_data();
    void fixtureTreeIsCopiedExactly();
    void destinationFolderThatCannotBeCreated_data();
    void destinationFolderThatCannotBeCreated();
    void emptySourceCreatesDestination();

private:
    QString path(const QString& name) const { return work->filePath(name); }

    std::unique_ptr<QTemporaryDir> work;
};

void TestTreeCopy::init()
{
    work = fixture::workFolder();
    QVERIFY(work->isValid());
}

// Each "file" entry reads written/total. Below one mebibyte no chunk entries are expected, and
// exactly one mebibyte gives one entry. For 3 * 1048576 + 5 = 3145733 bytes, entries fall at
// 1048576, 2097152 and 3145728, and a last one at 3145733 covers the five-byte tail.
void TestTreeCopy::chunkBoundary_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QStringList>("chunks");
    QTest::addRow("empty") << qint64(0) << QStringList();
    QTest::addRow("one byte below a mebibyte: one call") << mebibyte - 1 << QStringList();
    QTest::addRow("one mebibyte: one chunk") << mebibyte << QStringList({"1048576/1048576"});
    QTest::addRow("three mebibytes and a bit")
        << 3 * mebibyte + 5
        << QStringList({"1048576/3145733", "2097152/3145733", "3145728/3145733", "3145733/3145733"});
}

void TestTreeCopy::chunkBoundary()
{
    QFETCH(qint64, size);
    QFETCH(QStringList, chunks);
    const QString source = path("source");
    fixture::writeFile(source + "/data.bin", fixture::pattern(size, 3));
    fixture::setModified(source + "/data.bin", oldTime);
    CopyWorker worker(source, path("copy"), 0, false, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    // The chunk entries sit between the same first and last entries in every row, so the rows
    // differ only in the middle.
    QCOMPARE(log.of("file"), QStringList() << "0/0" << chunks << "0/2097152");
    QVERIFY(log.events.contains("finished"));
    QCOMPARE(fixture::treeDifferences(source, path("copy")), QStringList());
}

// The destination already holds all three files with other content, and the fourth argument is
// false, which is the value the overwrite tests set to true.
void TestTreeCopy::existingFilesAreKeptWithoutOverwrite()
{
    const QString source = path("source");
    const QString destination = path("Backups/2024-05-01-10-00-00");
    for (const QString name : {"a.txt", "sub/b.txt", "sub/deeper/c.txt"}) {
        fixture::writeFile(source + '/' + name, fixture::pattern(20, 1));
        fixture::writeFile(destination + '/' + name, "kept");
    }
    CopyWorker worker(source, destination, 1 << 20, false, true, false, 3);
    JobLog log(worker);
    worker.startCopy();

    // The two empty entries show up in every complete run in these tests, so no entry here names a
    // file.
    QCOMPARE(log.of("copy"), QStringList({"", ""}));
    // The total of 5 counts the three files plus the folders sub and sub/deeper; crossDevice
    // reaches 8 the same way.
    QCOMPARE(log.of("progress"), QStringList({"1/5", "2/5", "3/5", "4/5", "5/5"}));
    for (const QString name : {"a.txt", "sub/b.txt", "sub/deeper/c.txt"})
        QCOMPARE(readTestFile(destination + '/' + name), QByteArray("kept"));
    // The record counts 0 because every file was kept.
    QCOMPARE(QSettings(destination + ".ini", QSettings::IniFormat).value("General/filesCopied").toInt(), 0);
}

// Only the CrossDevice folder directly under the root has its files left behind; its folders are
// still created, and normal/CrossDevice is copied as usual.
void TestTreeCopy::crossDeviceFolderBelowTheRootIsNotCopied()
{
    // The root is deeper than three parts: the rule is relative to it.
    const QString source = path("home/users/someone/profile");
    const QString destination = path("Backups/2024-05-01-10-00-00");
    fixture::writeFile(source + "/CrossDevice/a.txt", "a");
    fixture::writeFile(source + "/CrossDevice/sub/b.txt", "b");
    fixture::writeFile(source + "/normal/CrossDevice/c.txt", "c");
    fixture::writeFile(source + "/d.txt", "d");
    CopyWorker worker(source, destination, 1 << 20, false, true, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    QStringList copied = log.of("copy");
    copied.sort();
    QCOMPARE(copied, QStringList({"", "", destination + "/d.txt", destination + "/normal/CrossDevice/c.txt"}));
    QCOMPARE(fixture::treeEntries(destination), QStringList({"CrossDevice", "CrossDevice/sub", "d.txt", "normal",
                                                             "normal/CrossDevice", "normal/CrossDevice/c.txt"}));
    // The record counts all 4 source files and progress reaches 8 (four files, four folders),
    // though only two files land.
    QCOMPARE(QSettings(destination + ".ini", QSettings::IniFormat).value("General/filesCopied").toInt(), 4);
    QCOMPARE(log.of("progress").last(), QStringLiteral("8/8"));
}

// The handler asks for a stop as soon as any bytes are written, so the copy halts after the first
// mebibyte of three.
void TestTreeCopy::stopDuringChunkedCopy()
{
    const QString source = path("source");
    const QString destination = path("copy");
    fixture::writeFile(source + "/big.bin", fixture::pattern(3 * mebibyte, 5));
    fixture::setModified(source + "/big.bin", oldTime);
    CopyWorker worker(source, destination, 0, false, false, false, 3);
    JobLog log(worker);
    connect(&worker, &CopyWorker::fileProgressUpdated, &worker, [&](long long written) {
        if (written > 0)
            worker.requestStop();
    });
    DebugCapture debug;
    worker.startCopy();

    const QString stop = QStringLiteral("Terminated by User");
    // The file counts as not copied, and the job ends without "finished".
    QCOMPARE(log.of("error"), QStringList({stop, stop, "Files that could not be copied: 1", "Unknown error"}));
    // After the summary entry, the file is named for the snapshot phase.
    QCOMPARE(log.of("message").mid(1), QStringList({"ShadowCopy list: 1", source + "/big.bin"}));
    // The first chunk stays at the destination, and the source's modification time is still set on
    // it.
    QCOMPARE(QFileInfo(destination + "/big.bin").size(), mebibyte);
    QCOMPARE(fixture::modified(destination + "/big.bin"), oldTime);
    QVERIFY(debug.lines().contains('"' + source + "/big.bin\""));
    QVERIFY(!log.events.contains("finished"));
}

// The links point back to an ancestor, to their own folder, sideways to a, and out to the
// filesystem root. The summary counts f.txt once in one folder, so none of them lead to a second
// visit.
void TestTreeCopy::linksBackIntoTheTreeAreVisitedOnce()
{
    const QString source = path("source");
    const QString destination = path("copy");
    fixture::writeFile(source + "/a/f.txt", "f");
    fixture::makeLink(source, source + "/a/up");
    fixture::makeLink(source + "/a", source + "/a/self");
    fixture::makeLink(source + "/a", source + "/b");
    fixture::makeLink(QStringLiteral("/"), source + "/top");
    CopyWorker worker(source, destination, 0, false, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QCOMPARE(log.of("message").first(), QStringLiteral("Files: 1 (1 bytes) in 1 directories"));
    QVERIFY(log.events.contains("finished"));
    QCOMPARE(log.of("progress").last(), QStringLiteral("2/2"));
    // Whichever of the folder and its link is listed first is copied; the other is passed over.
    const QStringList entries = fixture::treeEntries(destination);
    QVERIFY2(entries == QStringList({"a", "a/f.txt"}) || entries == QStringList({"b", "b/f.txt"}),
             qPrintable(entries.join(", ")));
}

// With "out" present beforehand, its earlier.txt is left out: 2 files (a.txt, Backups/old.txt) in
// 1 folder. With "Backups/new" not yet there, all 3 files in Backups and out are counted.
void TestTreeCopy::destinationInsideSourceIsNotEntered_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("summary");
    QTest::addRow("destination exists before the job") << "out"
                                                       << "Files: 2 (2 bytes) in 1 directories";
    QTest::addRow("destination made by the job") << "Backups/new"
                                                 << "Files: 3 (3 bytes) in 2 directories";
}

void TestTreeCopy::destinationInsideSourceIsNotEntered()
{
    QFETCH(QString, destination);
    QFETCH(QString, summary);
    const QString source = path("profile");
    fixture::writeFile(source + "/a.txt", "a");
    fixture::writeFile(source + "/Backups/old.txt", "o");
    fixture::writeFile(source + "/out/earlier.txt", "e");
    destination = source + '/' + destination;
    CopyWorker worker(source, destination, 0, false, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QCOMPARE(log.of("message").first(), summary);
    QVERIFY(log.events.contains("finished"));
    const QStringList progress = log.of("progress");
    // Whatever the counts, progress must end with the done part equal to the total.
    QCOMPARE(progress.last().section('/', 0, 0), progress.last().section('/', 1, 1));
    // For "out" this is profile/out/out, which would exist only if the job had copied its own
    // destination into itself.
    const QString ownCopy = destination + '/' + QDir(source).relativeFilePath(destination);
    QVERIFY(!QFileInfo::exists(ownCopy));
    QCOMPARE(readTestFile(destination + "/a.txt"), QByteArray("a"));
}

// The fourth argument set to true lets the existing older note be replaced by the full new
// content, with its modification time.
void TestTreeCopy::overwriteReplacesWithCompleteCopy()
{
    const QString source = path("archive");
    const QString destination = path("profile");
    fixture::writeFile(source + "/note.txt", "new content");
    fixture::setModified(source + "/note.txt", oldTime);
    fixture::writeFile(destination + "/note.txt", "old");
    fixture::setModified(destination + "/note.txt", olderTime);
    CopyWorker worker(source, destination, 0, true, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    QCOMPARE(log.of("error"), QStringList());
    QCOMPARE(readTestFile(destination + "/note.txt"), QByteArray("new content"));
    QCOMPARE(fixture::modified(destination + "/note.txt"), oldTime);
    QCOMPARE(partialCopiesIn(destination), QStringList());
}

// A stop after the first chunk must leave the user's file with its content and time as they were,
// and no partial copy left beside it.
void TestTreeCopy::overwriteKeepsExistingFileWhenCopyFails()
{
    const QString source = path("archive");
    const QString destination = path("profile");
    fixture::writeFile(source + "/big.bin", fixture::pattern(3 * mebibyte, 2));
    fixture::writeFile(destination + "/big.bin", "the user's own file");
    fixture::setModified(destination + "/big.bin", olderTime);
    CopyWorker worker(source, destination, 0, true, false, false, 3);
    JobLog log(worker);
    // Same stop rule as stopDuringChunkedCopy: the first progress report with bytes written ends
    // the job.
    connect(&worker, &CopyWorker::fileProgressUpdated, &worker, [&](long long written) {
        if (written > 0)
            worker.requestStop();
    });
    worker.startCopy();

    QCOMPARE(readTestFile(destination + "/big.bin"), QByteArray("the user's own file"));
    QCOMPARE(fixture::modified(destination + "/big.bin"), olderTime);
    QCOMPARE(partialCopiesIn(destination), QStringList());
    QVERIFY(log.of("message").contains(source + "/big.bin"));
    QCOMPARE(log.of("error").last(), QStringLiteral("Unknown error"));
}

// A folder with content sits where the file would go. The job reports the path, fails, and keeps
// the folder's contents.
void TestTreeCopy::overwriteReportsFileThatCannotBeReplaced()
{
    const QString source = path("archive");
    const QString destination = path("profile");
    fixture::writeFile(source + "/taken", "file");
    fixture::writeFile(destination + "/taken/inside.txt", "a folder where the file would go");
    CopyWorker worker(source, destination, 0, true, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QCOMPARE(log.of("error"),
             QStringList({"Failed to remove existing file: " + destination + "/taken", "Unknown error"}));
    QCOMPARE(readTestFile(destination + "/taken/inside.txt"), QByteArray("a folder where the file would go"));
    QCOMPARE(partialCopiesIn(destination), QStringList());
}

void TestTreeCopy::fixtureTreeIsCopiedExactly_data()
{
    QTest::addColumn<bool>("appData");
    QTest::addRow("hidden entries left out") << false;
    QTest::addRow("hidden entries included") << true;
}

// The names cover spaces, non-ASCII letters, empty files, an empty folder, a link back to the
// root, hidden entries and a 3 MiB file that is copied in chunks.
void TestTreeCopy::fixtureTreeIsCopiedExactly()
{
    QFETCH(bool, appData);
    const QString source = path("profile");
    const QString destination = path("Backups/2024-05-01-10-00-00");
    const QStringList files = {"top.txt",
                               "Documents/letter to Anna.txt",
                               "Documents/empty.txt",
                               "Documents/Überweisung naïve/Kontoauszug März.pdf",
                               "Documents/Überweisung naïve/deeper/still deeper/leaf.txt",
                               "写真/夏 の 旅.jpg",
                               "Music/track.flac",
                               "Music/empty2.txt"};
    // The seed is raised before use, so the first file gets 37 bytes with seed 1 and the eighth
    // gets 296 with seed 8. Names containing "empty" get no bytes.
    int seed = 0;
    for (const QString& name : files) {
        ++seed;
        fixture::writeFile(source + '/' + name,
                           name.contains("empty") ? QByteArray() : fixture::pattern(seed * 37, seed));
    }
    fixture::writeFile(source + "/Music/album.wav", fixture::pattern(3 * mebibyte, 9));
    fixture::makeFolder(source + "/Music/empty folder");
    fixture::makeLink(source, source + "/Documents/loop");
    fixture::writeFile(source + "/.secret", "hidden");
    fixture::writeFile(source + "/.config/settings.ini", "hidden too");
    std::int64_t time = oldTime;
    // Each listed file gets a distinct time: the first is oldTime + 1000000007, and each next one
    // adds the same step again.
    for (const QString& name : files + QStringList({"Music/album.wav", ".secret", ".config/settings.ini"}))
        fixture::setModified(source + '/' + name, time += 1000000007LL);

    // The sixth argument carries appData, which decides whether the hidden .secret and .config
    // entries are copied.
    CopyWorker worker(source, destination, 1LL << 30, false, true, appData, 3);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    QCOMPARE(log.of("error"), QStringList());
    QCOMPARE(fixture::treeDifferences(source, destination), QStringList());
    QVERIFY(QFileInfo(destination + "/Music/empty folder").isDir());
    QVERIFY(!QFileInfo::exists(destination + "/Documents/loop"));
    QCOMPARE(QFileInfo::exists(destination + "/.secret"), appData);
    if (appData) {
        QCOMPARE(readTestFile(destination + "/.config/settings.ini"), QByteArray("hidden too"));
        QCOMPARE(fixture::modified(destination + "/.secret"), fixture::modified(source + "/.secret"));
    }
    // 9 is the eight listed files plus album.wav, and including hidden entries adds .secret and
    // settings.ini.
    const int expectedFiles = appData ? 11 : 9;
    QCOMPARE(QSettings(destination + ".ini", QSettings::IniFormat).value("General/filesCopied").toInt(), expectedFiles);
}

void TestTreeCopy::destinationFolderThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("skipped");
    // In both rows a plain file takes the path where the source folder must be created. Only the
    // name ending in .lnk lets the job continue.
    QTest::addRow("plain folder: the job fails") << "blocked" << false;
    QTest::addRow("folder ending in .lnk: passed over") << "shortcut.lnk" << true;
}

void TestTreeCopy::destinationFolderThatCannotBeCreated()
{
    QFETCH(QString, folder);
    QFETCH(bool, skipped);
    const QString source = path("source");
    const QString destination = path("copy");
    fixture::writeFile(source + '/' + folder + "/inner.txt", "inner");
    fixture::writeFile(destination + '/' + folder, "a file where the folder would go");
    CopyWorker worker(source, destination, 0, false, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    if (skipped) {
        // The timestamp pass tries once more: once untranslated from the folder's level, once from the root's.
        const QString notCreated = "Failed to create destination directory: " + destination + '/' + folder;
        QCOMPARE(log.of("copy"), QStringList({"", ""}));
        QCOMPARE(log.of("error"), QStringList({notCreated, notCreated}));
        QVERIFY(log.events.contains("finished"));
    } else {
        // The plain folder ends the job with its path followed by "Unknown error".
        QCOMPARE(log.of("error"), QStringList({destination + '/' + folder, "Unknown error"}));
    }
    // The job never replaces the blocking file, whichever row runs.
    QCOMPARE(readTestFile(destination + '/' + folder), QByteArray("a file where the folder would go"));
}

// Even with nothing to copy, the destination is created, along with its missing parent "made".
void TestTreeCopy::emptySourceCreatesDestination()
{
    fixture::makeFolder(path("empty"));
    CopyWorker worker(path("empty"), path("made/here"), 0, false, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    QVERIFY(QFileInfo(path("made/here")).isDir());
}

QTEST_GUILESS_MAIN(TestTreeCopy)
#include "tst_treecopy.moc"
