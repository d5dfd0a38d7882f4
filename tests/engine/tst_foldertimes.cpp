/*
 * Checks copyDateTimeRecursively, which makes each destination folder and gives it the
 * modification time of its source folder, both inside a full job and when called directly. Errors
 * are read from errorOccurred through a QSignalSpy, and job events through JobLog. The cases are a
 * forty-folder tree, a source without subfolders, a subfolder blocked by a file, and a missing
 * source.
 */
#include "copyworker.h"
#include "jobfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The pass that gives every destination folder its source folder's times.
class TestFolderTimes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fortyFoldersGetTheirTimes();
    void sourceWithoutSubfoldersSendsNothing();
    void subfolderThatCannotBeCreated();
    void missingSource();

private:
    QString path(const QString& name) const { return work->filePath(name); }

    std::unique_ptr<QTemporaryDir> work;
};

void TestFolderTimes::init()
{
    work = fixture::workFolder();
    QVERIFY(work->isValid());
}

void TestFolderTimes::fortyFoldersGetTheirTimes()
{
    const QString source = path("archive");
    const QString destination = path("profile");
    QStringList folders;
    for (int folder = 0; folder < 40; ++folder) {
        // The first four folders sit at the top. Folder n from 4 on goes under folder (n - 4) / 3,
        // so 4, 5 and 6 go under 0 and 16 under 4, giving each earlier folder up to three
        // children.
        const QString parent = folder < 4 ? QString() : folders.at((folder - 4) / 3) + '/';
        folders << parent + QStringLiteral("folder %1").arg(folder);
        fixture::makeFolder(source + '/' + folders.last());
        // Folders 0, 4, ..., 36 get one file each, ten files in all.
        if (folder % 4 == 0)
            fixture::writeFile(source + '/' + folders.last() + "/file.txt", "data");
    }
    // Deepest first, so that setting a folder's time does not disturb its parent's.
    for (qsizetype folder = folders.size() - 1; folder >= 0; --folder)
        fixture::setModified(source + '/' + folders.at(folder), 1000000000000000000LL + folder * 86400000000123LL);

    CopyWorker worker(source, destination, 0, false, false, false, 3);
    JobLog log(worker);
    worker.startCopy();

    QVERIFY(log.events.contains("finished"));
    // Events after the last empty copy event belong to the folder pass.
    const QStringList afterCopy = log.events.mid(log.events.lastIndexOf("copy ") + 1);
    QStringList passProgress;
    for (const QString& event : afterCopy) {
        if (event.startsWith("progress "))
            passProgress << event;
    }
    // There is one progress event per folder. The total of 50 is ten files plus forty folders, and
    // the files are counted before the pass, so it ends at 50/50.
    QCOMPARE(passProgress.size(), 40);
    QCOMPARE(passProgress.last(), QStringLiteral("progress 50/50"));
    for (const QString& folder : folders)
        QCOMPARE(fixture::modified(destination + '/' + folder), fixture::modified(source + '/' + folder));
}

void TestFolderTimes::sourceWithoutSubfoldersSendsNothing()
{
    fixture::writeFile(path("flat/file.txt"), "data");
    CopyWorker worker(path("flat"), path("flat-copy"), 0, false, false, false, 3);
    JobLog log(worker);

    // Called directly on a flat source, the pass sends no events but still leaves flat-copy as a
    // folder.
    QVERIFY(worker.copyDateTimeRecursively(path("flat"), path("flat-copy")));
    QCOMPARE(log.events, QStringList());
    QVERIFY(QFileInfo(path("flat-copy")).isDir());
}

void TestFolderTimes::subfolderThatCannotBeCreated()
{
    const QString source = path("archive");
    const QString destination = path("profile");
    fixture::makeFolder(source + "/a/b/c");
    fixture::makeFolder(destination + "/a");
    // A file occupies a/b, so b and c cannot be made.
    fixture::writeFile(destination + "/a/b", "a file where the folder would go");
    CopyWorker worker(source, destination, 0, false, false, false, 3);
    QSignalSpy errors(&worker, &CopyWorker::errorOccurred);

    QVERIFY(!worker.copyDateTimeRecursively(source, destination));
    const QString failed = QStringLiteral("Failed to create destination directory: ");
    // The failure is reported twice with the a/b path and once with the a path as it moves up, and
    // the call returns false.
    QCOMPARE(errors.size(), 3);
    QCOMPARE(errors.at(0).first().toString(), failed + destination + "/a/b");
    QCOMPARE(errors.at(1).first().toString(), failed + destination + "/a/b");
    QCOMPARE(errors.at(2).first().toString(), failed + destination + "/a");
}

void TestFolderTimes::missingSource()
{
    CopyWorker worker(path("nowhere"), path("copy"), 0, false, false, false, 3);
    QSignalSpy errors(&worker, &CopyWorker::errorOccurred);

    // A missing source gives exactly one error and false.
    QVERIFY(!worker.copyDateTimeRecursively(path("nowhere"), path("copy")));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), "Source directory does not exist: " + path("nowhere"));
}

QTEST_GUILESS_MAIN(TestFolderTimes)
#include "tst_foldertimes.moc"
