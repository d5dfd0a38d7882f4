/*
 * Tests createShadowCopy, which takes a snapshot through a SnapshotService, copies a list of files
 * from it into a destination folder and reports the files it could not copy. It also tests the
 * path helpers snapshotPathOf and targetPathOf. ScriptedService records every call and can fail at
 * one named step or for chosen copy sources, so the tests fix the exact call order, the cleanup
 * calls after a failure, the debug lines captured by DebugCapture and the notCopied list. Two
 * tests run on real scratch volumes: a btrfs one where ChangeAfterSnapshot wraps the system
 * service and edits a file after the snapshot, and an ext4 one that takes the failure path.
 */
#include "shadowcopy.h"
#include "shadowpaths.h"
#include "snapshot.h"
#include "testvolume.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "testfiles.h"

#include <functional>
#include <map>

namespace {

// A plain global, because qInstallMessageHandler takes a function pointer that cannot carry state.
QStringList capturedLines;

// Type and context are ignored, so every message of any level lands in the list.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLines.append(message);
}

// Collects the debug lines written while it lives.
class DebugCapture
{
public:
    // Lines from any earlier capture are dropped first, and the handler in place before is kept
    // for the destructor.
    DebugCapture()
    {
        capturedLines.clear();
        previous = qInstallMessageHandler(captureMessage);
    }
    // Restores the earlier handler, so messages after the capture ends are not collected.
    ~DebugCapture() { qInstallMessageHandler(previous); }
    // A copy would restore the handler a second time, so copying is disabled.
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    // Returns the lines so far. Captures in different scopes share this one list.
    QStringList lines() const { return capturedLines; }

private:
    QtMessageHandler previous = nullptr;
};


// A snapshot service that follows a script: one named step may fail, and every call is recorded.
class ScriptedService : public platform::SnapshotService
{
public:
    // The one step name that fails; a name that matches no step makes every step succeed.
    QString failingStep;
    // Returned by the failing step; its text appears quoted in the expected log lines.
    platform::Status failure{0x80042306u, "The volume is not supported"};
    // Keyed by the source path copyFile receives, which is the snapshot-side path. Listed sources
    // get their status, and the rest succeed.
    std::map<std::string, platform::Status> failingCopies;
    // Every call by name and in order, including copyFile and the cleanup calls.
    QStringList calls;
    // The source and target of each copyFile call, in call order.
    QList<QPair<QString, QString>> copies;
    // Counted separately, so tests can check that cleanup ran exactly once or not at all.
    int releases = 0;
    int runtimeEnds = 0;

    platform::Status startRuntime() override { return step(QStringLiteral("startRuntime")); }
    void endRuntime() override
    {
        calls << QStringLiteral("endRuntime");
        ++runtimeEnds;
    }
    platform::Status createComponents() override { return step(QStringLiteral("createComponents")); }
    platform::Status initializeForBackup() override { return step(QStringLiteral("initializeForBackup")); }
    platform::Status setBackupState() override { return step(QStringLiteral("setBackupState")); }
    platform::Status startSnapshotSet() override { return step(QStringLiteral("startSnapshotSet")); }
    // This step returns bool, so a scripted failure comes out as false, and its expected log line
    // carries no status text.
    bool allocateVolumeName(const std::string&) override { return step(QStringLiteral("allocateVolumeName")).ok(); }
    platform::Status addToSnapshotSet() override { return step(QStringLiteral("addToSnapshotSet")); }
    platform::Status prepareForBackup() override { return step(QStringLiteral("prepareForBackup")); }
    platform::Status waitForPrepare() override { return step(QStringLiteral("waitForPrepare")); }
    platform::Status doSnapshotSet() override { return step(QStringLiteral("doSnapshotSet")); }
    platform::Status waitForSnapshot() override { return step(QStringLiteral("waitForSnapshot")); }
    platform::Status readSnapshotProperties() override { return step(QStringLiteral("readSnapshotProperties")); }
    // With volume root / and this snapshot root, an entry /w/a.txt maps to /snapshot/w/a.txt.
    std::string snapshotRoot() const override { return "/snapshot"; }
    std::string volumeRoot() const override { return "/"; }
    platform::Status copyFile(const std::string& source, const std::string& target) override
    {
        calls << QStringLiteral("copyFile");
        copies.append({QString::fromStdString(source), QString::fromStdString(target)});
        const auto failing = failingCopies.find(source);
        // Unlisted sources get a default Status, which the tests treat as success.
        return failing == failingCopies.end() ? platform::Status{} : failing->second;
    }
    void freeSnapshotProperties() override { calls << QStringLiteral("freeSnapshotProperties"); }
    void backupComplete() override { calls << QStringLiteral("backupComplete"); }
    void releaseComponents() override
    {
        calls << QStringLiteral("releaseComponents");
        ++releases;
    }

private:
    platform::Status step(const QString& name)
    {
        // Recorded before the comparison, so the failing step itself appears in calls.
        calls << name;
        return name == failingStep ? failure : platform::Status{};
    }
};

// Forwards to the system's service and changes a file right after the snapshot was taken.
class ChangeAfterSnapshot : public platform::SnapshotService
{
public:
    // Wraps the platform's real service and runs change once the snapshot has been waited for.
    explicit ChangeAfterSnapshot(std::function<void()> change)
        : inner(platform::makeSystemSnapshotService()), change(std::move(change))
    {
    }

    platform::Status startRuntime() override { return inner->startRuntime(); }
    void endRuntime() override { inner->endRuntime(); }
    platform::Status createComponents() override { return inner->createComponents(); }
    platform::Status initializeForBackup() override { return inner->initializeForBackup(); }
    platform::Status setBackupState() override { return inner->setBackupState(); }
    platform::Status startSnapshotSet() override { return inner->startSnapshotSet(); }
    bool allocateVolumeName(const std::string& path) override { return inner->allocateVolumeName(path); }
    platform::Status addToSnapshotSet() override { return inner->addToSnapshotSet(); }
    platform::Status prepareForBackup() override { return inner->prepareForBackup(); }
    platform::Status waitForPrepare() override { return inner->waitForPrepare(); }
    platform::Status doSnapshotSet() override { return inner->doSnapshotSet(); }
    platform::Status waitForSnapshot() override
    {
        // change runs after the snapshot exists but before any file is copied, so a copy taken
        // from the snapshot must not see it. The inner status is returned unchanged.
        const platform::Status status = inner->waitForSnapshot();
        change();
        return status;
    }
    platform::Status readSnapshotProperties() override { return inner->readSnapshotProperties(); }
    std::string snapshotRoot() const override { return inner->snapshotRoot(); }
    std::string volumeRoot() const override { return inner->volumeRoot(); }
    platform::Status copyFile(const std::string& source, const std::string& target) override
    {
        return inner->copyFile(source, target);
    }
    void freeSnapshotProperties() override { inner->freeSnapshotProperties(); }
    void backupComplete() override { inner->backupComplete(); }
    void releaseComponents() override { inner->releaseComponents(); }

private:
    // Owned here and freed with the wrapper.
    std::unique_ptr<platform::SnapshotService> inner;
    std::function<void()> change;
};

// The twelve steps createShadowCopy is expected to call before any copyFile, in this order. A
// failure at one of them ends the sequence right after it.
const QStringList fullSequence = {"startRuntime",     "createComponents", "initializeForBackup",
                                  "setBackupState",   "startSnapshotSet", "allocateVolumeName",
                                  "addToSnapshotSet", "prepareForBackup", "waitForPrepare",
                                  "doSnapshotSet",    "waitForSnapshot",  "readSnapshotProperties"};

} // namespace

class TestShadowCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void mapsPaths_data();
    void mapsPaths();

    void failingStep_data();
    void failingStep();
    void runtimeThatFailsToStartIsNotEnded();
    void emptyListMakesNoSnapshot();
    void missingFirstFileMakesNoSnapshot();
    void copiesEveryEntryInOrder();
    void failedCopyIsLoggedAndTheRestCopied();
    void samePathTwiceIsCopiedTwice();

    void btrfsCopiesTheSnapshotContent_data();
    void btrfsCopiesTheSnapshotContent();
    void volumeWithoutSnapshotsTakesTheFailurePath();

private:
    QString makeEntry(const QString& relative, const QByteArray& content = "data");

    // dir owns the temporary folder; sourceRoot and destination lie inside it.
    std::unique_ptr<QTemporaryDir> dir;
    QString sourceRoot;
    QString destination;
};

// Each test function gets a fresh temporary folder in which the source root and the destination
// already exist.
void TestShadowCopy::init()
{
    dir = std::make_unique<QTemporaryDir>();
    sourceRoot = dir->filePath(QStringLiteral("home/user"));
    destination = dir->filePath(QStringLiteral("Backups/2024-01-31-08-15-00"));
    QVERIFY(QDir().mkpath(sourceRoot));
    QVERIFY(QDir().mkpath(destination));
}

QString TestShadowCopy::makeEntry(const QString& relative, const QByteArray& content)
{
    // Creates any missing parent folders first, then writes the content, and returns the absolute
    // path for use in the list.
    const QString path = sourceRoot + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeTestFile(path, content);
    return path;
}

void TestShadowCopy::mapsPaths_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("snapshotRoot");
    QTest::addColumn<QString>("volumeRoot");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("sourceRoot");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    // A Windows device path used as the snapshot root in the Windows rows.
    const QString device = QStringLiteral("\\\\?\\GLOBALROOT\\Device\\HarddiskVolumeShadowCopy3");
    // For a backup, the volume root D:/ is cut from the entry, leaving Users/name/Documents/x.txt,
    // which is appended to the device path with backslashes. The source root D:/Users/name/ is cut
    // for the target, leaving Documents/x.txt under the F: archive.
    QTest::addRow("windows backup") << "D:/Users/name/Documents/x.txt" << device << "D:/"
                                    << "F:/Backups/2024-01-31-08-15-00"
                                    << "D:/Users/name/" << QChar('\\') << device + "\\Users\\name\\Documents\\x.txt"
                                    << "F:\\Backups\\2024-01-31-08-15-00\\Documents\\x.txt";
    // A restore runs the other way: the entry lies under the archive on F:/, which is also the
    // source root.
    QTest::addRow("windows restore") << "F:/Backups/2024-01-31-08-15-00/Documents/x.txt" << device << "F:/"
                                     << "D:/Users/name"
                                     << "F:/Backups/2024-01-31-08-15-00/" << QChar('\\')
                                     << device + "\\Backups\\2024-01-31-08-15-00\\Documents\\x.txt"
                                     << "D:\\Users\\name\\Documents\\x.txt";
    QTest::addRow("windows, deeper file") << "C:/Users/u/a/b.dat" << device << "C:/"
                                          << "E:/Backups/2024-05-01-10-00-00"
                                          << "C:/Users/u/" << QChar('\\') << device + "\\Users\\u\\a\\b.dat"
                                          << "E:\\Backups\\2024-05-01-10-00-00\\a\\b.dat";
    QTest::addRow("linux, home on the root volume")
        << "/home/u/docs/a.txt"
        << "/.tessel-harbor-snapshot"
        << "/"
        << "/media/usb/Backups/2024-01-31-08-15-00"
        << "/home/u/" << QChar('/') << "/.tessel-harbor-snapshot/home/u/docs/a.txt"
        << "/media/usb/Backups/2024-01-31-08-15-00/docs/a.txt";
    // Spaces, a non-ASCII letter and '#' pass through unchanged. The volume root /home has no
    // trailing slash, so the part left after it is /u/a b/ü#1.txt.
    QTest::addRow("linux, home on its own volume, odd names")
        << "/home/u/a b/ü#1.txt"
        << "/home/.tessel-harbor-snapshot"
        << "/home"
        << "/mnt/b/Backups/x"
        << "/home/u" << QChar('/') << "/home/.tessel-harbor-snapshot/u/a b/ü#1.txt"
        << "/mnt/b/Backups/x/a b/ü#1.txt";
    // Trailing slashes on the volume root and the destination do not double the separator:
    // /home/u/ plus docs/a.txt gives /home/u/docs/a.txt.
    QTest::addRow("linux restore into a home with a trailing slash")
        << "/media/usb/Backups/2024-01-31-08-15-00/docs/a.txt"
        << "/media/usb/.tessel-harbor-snapshot"
        << "/media/usb/"
        << "/home/u/"
        << "/media/usb/Backups/2024-01-31-08-15-00" << QChar('/')
        << "/media/usb/.tessel-harbor-snapshot/Backups/2024-01-31-08-15-00/docs/a.txt"
        << "/home/u/docs/a.txt";
    // /homework starts with the characters /home but is not inside it, so the snapshot path is
    // empty. The target still maps because the source root matches.
    QTest::addRow("entry beside the volume, not on it") << "/homework/u/a.txt"
                                                        << "/home/.tessel-harbor-snapshot"
                                                        << "/home"
                                                        << "/mnt/b"
                                                        << "/homework/u" << QChar('/') << QString() << "/mnt/b/a.txt";
}

void TestShadowCopy::mapsPaths()
{
    QFETCH(QString, entry);
    QFETCH(QString, snapshotRoot);
    QFETCH(QString, volumeRoot);
    QFETCH(QString, destination);
    QFETCH(QString, sourceRoot);
    QFETCH(QChar, separator);
    QFETCH(QString, source);
    QFETCH(QString, target);

    // snapshotPathOf moves the entry from the live volume into the snapshot, and targetPathOf
    // moves it from the source root into the destination.
    QCOMPARE(snapshotPathOf(entry, snapshotRoot, volumeRoot, separator), source);
    QCOMPARE(targetPathOf(entry, destination, sourceRoot, separator), target);
}

void TestShadowCopy::failingStep_data()
{
    // releases is 0 only when createComponents fails, since nothing was created to release; every
    // later failure releases once.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("releases");

    const QString text = QStringLiteral(" \"The volume is not supported\"");
    QTest::addRow("components") << "createComponents" << QStringList{"Failed to create VSS components:" + text} << 0;
    QTest::addRow("initialize") << "initializeForBackup" << QStringList{"Failed to initialize VSS:" + text} << 1;
    QTest::addRow("backup state") << "setBackupState" << QStringList{"Failed to set backup state:" + text} << 1;
    QTest::addRow("snapshot set") << "startSnapshotSet" << QStringList{"Failed to start snapshot set:" + text} << 1;
    QTest::addRow("volume name") << "allocateVolumeName" << QStringList{"Failed to allocate volume path string."} << 1;
    // This step logs its code as hexadecimal on a second line instead of the status text.
    QTest::addRow("add volume") << "addToSnapshotSet"
                                << QStringList{"Failed to add volume to snapshot:", "HRESULT: \"0x80042306\""} << 1;
    QTest::addRow("prepare") << "prepareForBackup" << QStringList{"Failed to prepare for backup:" + text} << 1;
    QTest::addRow("prepare wait") << "waitForPrepare" << QStringList{"PrepareForBackup wait failed:" + text} << 1;
    QTest::addRow("snapshot") << "doSnapshotSet" << QStringList{"Failed to create snapshot:" + text} << 1;
    QTest::addRow("snapshot wait") << "waitForSnapshot" << QStringList{"DoSnapshotSet wait failed:" + text} << 1;
    QTest::addRow("properties") << "readSnapshotProperties" << QStringList{"Failed to get snapshot properties:" + text}
                                << 1;
}

void TestShadowCopy::failingStep()
{
    QFETCH(QString, step);
    QFETCH(QStringList, lines);
    QFETCH(int, releases);
    QList<QString> list{makeEntry("a.txt"), makeEntry("b.txt")};
    ScriptedService service;
    service.failingStep = step;
    QList<QString> notCopied;

    // The block ends the capture, restoring the earlier message handler before the remaining
    // checks.
    bool result = true;
    {
        DebugCapture capture;
        result = createShadowCopy(list, destination, sourceRoot, service, &notCopied);
        QCOMPARE(capture.lines(), lines);
    }
    QVERIFY(!result);
    QCOMPARE(service.releases, releases);
    QCOMPARE(service.runtimeEnds, 1);
    // Calls end at the failing step. For setBackupState, at index 3, that is the first four steps,
    // then releaseComponents when due, then endRuntime.
    QStringList expectedCalls = fullSequence.mid(0, fullSequence.indexOf(step) + 1);
    if (releases)
        expectedCalls << "releaseComponents";
    expectedCalls << "endRuntime";
    QCOMPARE(service.calls, expectedCalls);
    // After any failed step the whole list is reported as not copied.
    QCOMPARE(notCopied, list);
}

void TestShadowCopy::runtimeThatFailsToStartIsNotEnded()
{
    QList<QString> list{makeEntry("a.txt")};
    ScriptedService service;
    service.failingStep = QStringLiteral("startRuntime");
    // A distinct status for this case; the expected log line quotes its text.
    service.failure = platform::Status{0x80010106u, "Cannot change thread mode after it is set."};

    DebugCapture capture;
    // A failed startRuntime is logged but not fatal: the snapshot is taken, the file is copied and
    // true is returned.
    QVERIFY(createShadowCopy(list, destination, sourceRoot, service));
    QCOMPARE(capture.lines().value(0),
             QStringLiteral("COM initialization failed: \"Cannot change thread mode after it is set.\""));
    // endRuntime is skipped since the runtime never started, while components are still released
    // once.
    QCOMPARE(service.runtimeEnds, 0);
    QCOMPARE(service.releases, 1);
    QCOMPARE(service.copies.size(), 1);
}

void TestShadowCopy::emptyListMakesNoSnapshot()
{
    QList<QString> list;
    ScriptedService service;
    DebugCapture capture;
    // An empty list returns false before any snapshot step and logs nothing.
    QVERIFY(!createShadowCopy(list, destination, sourceRoot, service));
    QVERIFY(capture.lines().isEmpty());
    QCOMPARE(service.calls, QStringList({"startRuntime", "endRuntime"}));
}

void TestShadowCopy::missingFirstFileMakesNoSnapshot()
{
    const QString missing = sourceRoot + QStringLiteral("/gone.txt");
    QList<QString> list{missing, makeEntry("there.txt")};
    ScriptedService service;
    QList<QString> notCopied;
    DebugCapture capture;
    // The first entry is checked before the snapshot. When it is missing, the run stops with one
    // error line, and every entry goes to notCopied, including the existing second one.
    QVERIFY(!createShadowCopy(list, destination, sourceRoot, service, &notCopied));
    QCOMPARE(capture.lines(), QStringList{"Error: Source file does not exist: \"" + missing + "\""});
    QCOMPARE(service.calls, QStringList({"startRuntime", "endRuntime"}));
    QCOMPARE(notCopied, list);
}

void TestShadowCopy::copiesEveryEntryInOrder()
{
    QList<QString> list{makeEntry("a.txt"), makeEntry("docs/b.txt")};
    const QList<QString> before = list;
    ScriptedService service;
    // Pre-filled, so the test shows that notCopied is emptied on success.
    QList<QString> notCopied{QStringLiteral("stale")};

    DebugCapture capture;
    QVERIFY(createShadowCopy(list, destination, sourceRoot, service, &notCopied));
    // A row of asterisks, each entry quoted, then the row again.
    QCOMPARE(capture.lines(), QStringList({"*******", "\"" + list[0] + "\"", "\"" + list[1] + "\"", "*******"}));
    QCOMPARE(service.calls, fullSequence + QStringList({"copyFile", "copyFile", "freeSnapshotProperties",
                                                        "backupComplete", "releaseComponents", "endRuntime"}));
    // The source is the snapshot root plus the entry's full path, and the target is the
    // destination plus the path below sourceRoot.
    QCOMPARE(service.copies.value(0), qMakePair("/snapshot" + list[0], destination + "/a.txt"));
    QCOMPARE(service.copies.value(1), qMakePair("/snapshot" + list[1], destination + "/docs/b.txt"));
    QVERIFY(notCopied.isEmpty());
    // The caller's list is left as it was.
    QCOMPARE(list, before);
}

void TestShadowCopy::failedCopyIsLoggedAndTheRestCopied()
{
    QList<QString> list{makeEntry("a.txt"), makeEntry("locked.db"), makeEntry("c.txt")};
    ScriptedService service;
    // The key is the snapshot-side path, as copyFile receives it.
    service.failingCopies["/snapshot" + list[1].toStdString()] = platform::Status{5, "Access is denied."};
    QList<QString> notCopied;

    DebugCapture capture;
    QVERIFY(createShadowCopy(list, destination, sourceRoot, service, &notCopied));
    // The status code is logged as eight hexadecimal digits next to the entry's live path.
    QVERIFY(capture.lines().contains("CopyFile failed with error: \"0x00000005\" \"" + list[1] + "\""));
    // The failure does not stop the loop: all three copies are tried, only the failing entry is
    // reported, and cleanup runs once.
    QCOMPARE(service.copies.size(), 3);
    QCOMPARE(notCopied, QList<QString>{list[1]});
    QCOMPARE(service.releases, 1);
    QCOMPARE(service.runtimeEnds, 1);
}

void TestShadowCopy::samePathTwiceIsCopiedTwice()
{
    const QString entry = makeEntry("twice.txt");
    QList<QString> list{entry, entry};
    ScriptedService service;
    // Entries are not merged, so the same copy is made twice.
    QVERIFY(createShadowCopy(list, destination, sourceRoot, service));
    QCOMPARE(service.copies.size(), 2);
    QCOMPARE(service.copies[0], service.copies[1]);
}

void TestShadowCopy::btrfsCopiesTheSnapshotContent_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::addRow("home folder on the volume") << false;
    QTest::addRow("home folder reached through a symbolic link") << true;
}

void TestShadowCopy::btrfsCopiesTheSnapshotContent()
{
    QFETCH(bool, throughLink);
    // Skipped when the test host cannot mount a btrfs volume.
    TestVolume volume(TestVolume::Kind::Btrfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString realRoot = volume.mountPoint() + QStringLiteral("/home/user");
    QVERIFY(QDir().mkpath(realRoot + QStringLiteral("/docs")));
    // Through the link, the entries and root lie outside the volume, yet the copies must still
    // come from its snapshot.
    const QString root = throughLink ? dir->filePath(QStringLiteral("linked-home")) : realRoot;
    if (throughLink)
        QVERIFY(QFile::link(realRoot, root));
    const QString changed = root + QStringLiteral("/docs/changed.txt");
    const QString overwritten = root + QStringLiteral("/kept.txt");
    QVERIFY(writeTestFile(changed, "as it was at the snapshot"));
    QVERIFY(writeTestFile(overwritten, "whole content"));
    QVERIFY(QDir().mkpath(destination + QStringLiteral("/docs")));
    // An existing target file with other content must be replaced by the source's content.
    QVERIFY(writeTestFile(destination + QStringLiteral("/kept.txt"), "partial"));

    // The rewrite happens after the snapshot, so the copy must hold the old text while the live
    // file holds the new one.
    ChangeAfterSnapshot service([&] { writeTestFile(changed, "written later"); });
    QList<QString> list{changed, overwritten};
    QList<QString> notCopied;
    QVERIFY(createShadowCopy(list, destination, root, service, &notCopied));

    QVERIFY(notCopied.isEmpty());
    QCOMPARE(readTestFile(destination + QStringLiteral("/docs/changed.txt")), QByteArray("as it was at the snapshot"));
    QCOMPARE(readTestFile(destination + QStringLiteral("/kept.txt")), QByteArray("whole content"));
    QCOMPARE(readTestFile(changed), QByteArray("written later"));
    // Only home remains at the volume root, hidden entries included, so the snapshot leaves
    // nothing behind there.
    QCOMPARE(QDir(volume.mountPoint()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"home"});
}

void TestShadowCopy::volumeWithoutSnapshotsTakesTheFailurePath()
{
    // A small ext4 volume, where the expected lines show the real service failing at the
    // add-volume step.
    TestVolume volume(TestVolume::Kind::Ext4, 16);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QString root = volume.mountPoint() + QStringLiteral("/home/user");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(writeTestFile(root + QStringLiteral("/a.txt"), "a"));
    QList<QString> list{root + QStringLiteral("/a.txt")};
    QList<QString> notCopied;

    DebugCapture capture;
    // No service is passed here; the result must be false with the add-volume failure logged.
    QVERIFY(!createShadowCopy(list, destination, root, &notCopied));
    QCOMPARE(capture.lines(), QStringList({"Failed to add volume to snapshot:", "HRESULT: \"0x0000005f\""}));
    QCOMPARE(notCopied, list);
    // Nothing is written to the destination when the snapshot fails.
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral("/a.txt")));
}

QTEST_GUILESS_MAIN(TestShadowCopy)
#include "tst_shadowcopy.moc"
