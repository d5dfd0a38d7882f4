#include "copyworker.h"
#include "jobfixture.h"
#include "unprivileged.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

constexpr std::int64_t oldTime = 1000000000123456789LL;

QStringList ofKind(const QStringList& events, const QString& kind)
{
    QStringList found;
    for (const QString& event : events) {
        if (event.startsWith(kind + QLatin1Char(' ')))
            found << event.mid(kind.size() + 1);
    }
    return found;
}

} // namespace

// Files that cannot be read in place: they are listed for the snapshot copy, keep their place with a
// placeholder, and when the snapshot cannot supply them either the job says so and the archive is not
// marked complete. The working folders are on a volume without snapshots.
class TestUnreadableFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unreadableFileLeavesPlaceholderAndIncompleteArchive();
    void manyMissingFilesAreListedBriefly();

private:
    QString path(const QString& name) const { return work->filePath(name); }
    void makeUnreadable(const QString& file);
    QStringList runJob(const QString& source, const QString& destination, bool backup);

    std::unique_ptr<QTemporaryDir> work;
};

void TestUnreadableFiles::init()
{
    if (geteuid() == 0 && !canDropPrivileges())
        QSKIP("root reads every file, and there is no user \"nobody\" to run the job as");
    work = fixture::workFolder();
    QVERIFY(work->isValid());
    // The job may run as "nobody", who must reach and write the working folder.
    QVERIFY(QFile::setPermissions(work->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
}

void TestUnreadableFiles::makeUnreadable(const QString& file)
{
    fixture::writeFile(file, "secret data");
    fixture::setModified(file, oldTime);
    QVERIFY(QFile::setPermissions(file, QFile::Permissions()));
}

// Root reads every file, so a root test runs the job in a child that has dropped to "nobody".
QStringList TestUnreadableFiles::runJob(const QString& source, const QString& destination, bool backup)
{
    const QString eventsFile = path("events.txt");
    const auto job = [&]() -> int {
        CopyWorker worker(source, destination, 1LL << 30, false, backup, false, 3);
        JobLog log(worker);
        worker.startCopy();
        QFile events(eventsFile);
        if (!events.open(QIODevice::WriteOnly))
            return 2;
        events.write(log.events.join(QLatin1Char('\n')).toUtf8());
        return 0;
    };
    const int result = geteuid() == 0 ? runUnprivileged(job) : job();
    if (result != 0)
        return {QStringLiteral("job failed with %1").arg(result)};
    return QString::fromUtf8(readTestFile(eventsFile)).split(QLatin1Char('\n'));
}

void TestUnreadableFiles::unreadableFileLeavesPlaceholderAndIncompleteArchive()
{
    const QString source = path("profile");
    const QString destination = path("Backups/2024-05-01-10-00-00");
    fixture::writeFile(source + "/readable.txt", "open to all");
    makeUnreadable(source + "/locked.txt");

    const QStringList events = runJob(source, destination, true);

    QCOMPARE(ofKind(events, "message").mid(1, 2), QStringList({"ShadowCopy list: 1", source + "/locked.txt"}));
    QCOMPARE(ofKind(events, "error"), QStringList({"Files that could not be copied: 1"}));
    // The copy phase itself went through: the job ends as usual, after the error.
    QVERIFY(events.indexOf("finished") > events.indexOf("error Files that could not be copied: 1"));
    QCOMPARE(readTestFile(destination + "/readable.txt"), QByteArray("open to all"));
    const QFileInfo placeholder(destination + "/locked.txt");
    QVERIFY(placeholder.isFile());
    QCOMPARE(placeholder.size(), 0);
    QCOMPARE(fixture::modified(placeholder.filePath()), oldTime);
    QSettings record(destination + ".ini", QSettings::IniFormat);
    QVERIFY(record.contains("General/firstOpened"));
    QVERIFY(!record.contains("General/lastOpened"));
    QCOMPARE(record.value("General/filesCopied").toInt(), 2);
}

void TestUnreadableFiles::manyMissingFilesAreListedBriefly()
{
    const QString source = path("archive");
    QSet<QString> locked;
    for (int file = 0; file < 25; ++file) {
        const QString name = source + QStringLiteral("/locked %1.txt").arg(file);
        locked << name;
        makeUnreadable(name);
    }

    const QStringList events = runJob(source, path("profile"), false);

    const QStringList messages = ofKind(events, "message");
    QCOMPARE(messages.value(1), QStringLiteral("ShadowCopy list: 25"));
    const QStringList listed = messages.mid(2, 20);
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), 20);
    for (const QString& file : listed)
        QVERIFY2(locked.contains(file), qPrintable(file));
    QCOMPARE(messages.value(22), QStringLiteral("and 5 more"));
    QCOMPARE(ofKind(events, "error"), QStringList({"Files that could not be copied: 25"}));
}

QTEST_GUILESS_MAIN(TestUnreadableFiles)
#include "tst_unreadablefiles.moc"
