#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include "circleprogressbar.h"
#include "mainwindow.h"
#include "testvolume.h"
#include "windowfixture.h"

namespace {

QPushButton* button(MainWindow& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

QString labelText(MainWindow& window, const char* name)
{
    return window.findChild<QLabel*>(QLatin1String(name))->text();
}

bool isIdle(MainWindow& window)
{
    for (const char* name : {"pushBackup", "pushButton", "pushDrive", "pushExit", "pushPaste", "pushSettings"}) {
        if (!button(window, name)->isEnabled())
            return false;
    }
    return !button(window, "pushStop")->isEnabled();
}

void invoke(MainWindow& window, const char* slot, QGenericArgument a = {}, QGenericArgument b = {})
{
    QVERIFY(QMetaObject::invokeMethod(&window, slot, Qt::DirectConnection, a, b));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationVersion(QStringLiteral("1.56")); }

    void constructionLogsAndDefaultsKeep();
    void storedDriveAbsentDisablesJobs();
    void storedDrivePresentIsShown();
    void firstErrorIsLoggedOnce();
    void errorThenFinishShowsFirstError();
    void statusTexts_data();
    void statusTexts();
    void fileBarInMebibytes_data();
    void fileBarInMebibytes();
    void currentFileName_data();
    void currentFileName();
    void copyToClipboard();
    void backupToMountedVolume();
    void stopEndsJob();
};

void TestMainWindow::constructionLogsAndDefaultsKeep()
{
    WindowFixture fixture;
    MainWindow window;
    const QStringList log = WindowFixture::logTexts(window);
    QVERIFY(log.size() >= 2);
    QCOMPARE(log.at(0), QStringLiteral("Welcome to Tessel-Harbor 1.56"));
    QCOMPARE(log.at(1), QStringLiteral("User Directory: ") + fixture.home());
    QCOMPARE(fixture.setting(QStringLiteral("General/Keep")).toInt(), 10);
    QVERIFY(!fixture.setting(QStringLiteral("General/Drive")).isValid());
    QCOMPARE(window.size(), QSize(932, 456));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowTitle(), QStringLiteral("Tessel-Harbor"));
    QVERIFY(!button(window, "pushStop")->isEnabled());
    QVERIFY(window.findChild<QTextEdit*>(QStringLiteral("textEdit"))->isReadOnly());
}

void TestMainWindow::storedDriveAbsentDisablesJobs()
{
    WindowFixture fixture;
    fixture.setSetting(QStringLiteral("General/Drive"), QStringLiteral("/no/such/volume/"));
    fixture.setSetting(QStringLiteral("General/Keep"), 4);
    MainWindow window;
    QVERIFY(!button(window, "pushBackup")->isEnabled());
    QVERIFY(!button(window, "pushButton")->isEnabled());
    QCOMPARE(labelText(window, "label_5"), QString());
    QCOMPARE(fixture.setting(QStringLiteral("General/Keep")).toInt(), 4);
    QCOMPARE(fixture.setting(QStringLiteral("General/Drive")).toString(), QStringLiteral("/no/such/volume/"));
}

void TestMainWindow::storedDrivePresentIsShown()
{
    TestVolume volume(TestVolume::Kind::Tmpfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    WindowFixture fixture;
    const QString root = volume.mountPoint() + QLatin1Char('/');
    fixture.setSetting(QStringLiteral("General/Drive"), root);
    MainWindow window;
    const QString summary = labelText(window, "label_5");
    QVERIFY2(summary.startsWith(volume.mountPoint() + QLatin1Char(' ')), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral(" on ")) && summary.endsWith(QStringLiteral("64.00 MB")),
             qPrintable(summary));
    QCOMPARE(WindowFixture::logTexts(window).value(2), QStringLiteral("Backup Drive: ") + summary);
    QVERIFY(button(window, "pushBackup")->isEnabled());
    QVERIFY(button(window, "pushButton")->isEnabled());
}

void TestMainWindow::firstErrorIsLoggedOnce()
{
    WindowFixture fixture;
    MainWindow window;
    window.start();
    invoke(window, "handleError", Q_ARG(QString, QStringLiteral("Terminated by User")));
    QVERIFY(isIdle(window));
    invoke(window, "handleError", Q_ARG(QString, QStringLiteral("Unknown error")));
    QCOMPARE(labelText(window, "label"), QStringLiteral("Error: Unknown error"));
    const QStringList log = WindowFixture::logTexts(window);
    QCOMPARE(log.count(QStringLiteral("Error: Terminated by User")), 1);
    QVERIFY(!log.contains(QStringLiteral("Error: Unknown error")));
}

void TestMainWindow::errorThenFinishShowsFirstError()
{
    WindowFixture fixture;
    MainWindow window;
    invoke(window, "handleError", Q_ARG(QString, QStringLiteral("Files that could not be copied: 1")));
    invoke(window, "handleCopyFinished", Q_ARG(bool, true));
    QCOMPARE(labelText(window, "label"), QStringLiteral("Files that could not be copied: 1"));
    QVERIFY(!WindowFixture::logTexts(window).contains(QStringLiteral("Copy completed successfully")));
    QVERIFY(isIdle(window));
}

void TestMainWindow::statusTexts_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QString>("label");
    QTest::addRow("progress grouped") << QByteArray("updateProgress") << qint64(1234) << qint64(56310)
                                      << QStringLiteral("Processing... (1,234 / 56,310)");
    QTest::addRow("progress empty") << QByteArray("updateProgress") << qint64(0) << qint64(0)
                                    << QStringLiteral("Processing... (0 / 0)");
    QTest::addRow("verify zero") << QByteArray("updateVerify") << qint64(0) << qint64(-1)
                                 << QStringLiteral("Verifying... 0 bytes");
    QTest::addRow("verify size") << QByteArray("updateVerify") << qint64(13314398618) << qint64(-1)
                                 << QStringLiteral("Verifying... 12.40 GB");
    QTest::addRow("delete untranslated") << QByteArray("updateDelete") << qint64(2) << qint64(5)
                                         << QStringLiteral("Deleting... (2 / 5 files)");
}

void TestMainWindow::statusTexts()
{
    QFETCH(QByteArray, slot);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(QString, label);
    WindowFixture fixture;
    MainWindow window;
    auto* circle = window.findChild<CircleProgressBar*>();
    QVERIFY(circle);
    circle->setValue(40);
    if (slot == "updateVerify")
        invoke(window, slot, Q_ARG(qint64, first));
    else
        invoke(window, slot, Q_ARG(int, int(first)), Q_ARG(int, int(second)));
    QCOMPARE(labelText(window, "label"), label);
    if (slot == "updateProgress") {
        QCOMPARE(circle->property("value").toInt(), int(first));
        QCOMPARE(circle->property("maximum").toInt(), second > 0 ? int(second) : 100);
    }
    if (slot == "updateVerify")
        QCOMPARE(circle->property("value").toInt(), 0);
}

void TestMainWindow::fileBarInMebibytes_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addRow("3 of 10") << qint64(3145728) << qint64(10485760) << 3 << 10;
    QTest::addRow("below one mebibyte") << qint64(524288) << qint64(1048575) << 0 << 0;
    QTest::addRow("end of copy") << qint64(0) << qint64(2097152) << 0 << 2;
}

void TestMainWindow::fileBarInMebibytes()
{
    QFETCH(qint64, done);
    QFETCH(qint64, size);
    QFETCH(int, value);
    QFETCH(int, maximum);
    WindowFixture fixture;
    MainWindow window;
    invoke(window, "fileUpdateProgress", Q_ARG(qint64, done), Q_ARG(qint64, size));
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("progressBar_2"));
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), value);
}

void TestMainWindow::currentFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
#ifdef Q_OS_WIN
    QTest::addRow("windows path") << QStringLiteral("C:\\Users\\name\\Documents\\report.docx")
                                  << QStringLiteral("report.docx");
#else
    // A backslash is an ordinary character in a Linux file name.
    QTest::addRow("backslash in name") << QStringLiteral("/home/u/a\\b.txt") << QStringLiteral("a\\b.txt");
#endif
    QTest::addRow("unix path") << QStringLiteral("/mnt/b/Backups/x/notes é.txt") << QStringLiteral("notes é.txt");
    QTest::addRow("empty clears") << QString() << QString();
    QTest::addRow("folder") << QStringLiteral("/home/u/") << QString();
}

void TestMainWindow::currentFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    WindowFixture fixture;
    MainWindow window;
    invoke(window, "handleCopy", Q_ARG(QString, QStringLiteral("/x/previous.txt")));
    invoke(window, "handleCopy", Q_ARG(QString, path));
    QCOMPARE(labelText(window, "label_4"), shown);
}

void TestMainWindow::copyToClipboard()
{
    WindowFixture fixture;
    MainWindow window;
    window.log(QStringLiteral("Copy completed successfully"));
    QTest::mouseClick(button(window, "pushPaste"), Qt::LeftButton);
    const QString clip = QApplication::clipboard()->text();
    QCOMPARE(clip, window.findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText());
    QVERIFY(clip.endsWith(QStringLiteral(" - Copy completed successfully")));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - Welcome"))
                .match(clip)
                .hasMatch());
}

void TestMainWindow::backupToMountedVolume()
{
    TestVolume volume(TestVolume::Kind::Tmpfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    WindowFixture fixture;
    fixture.writeProfileFile(QStringLiteral("Documents/report.txt"), "quarterly figures");
    fixture.writeProfileFile(QStringLiteral("Pictures/holiday/beach.raw"), QByteArray(3 << 20, 'b'));
    fixture.writeProfileFile(QStringLiteral(".hidden/secret"), "not backed up");
    fixture.setSetting(QStringLiteral("General/Drive"), volume.mountPoint() + QLatin1Char('/'));

    MainWindow window;
    QVERIFY(button(window, "pushBackup")->isEnabled());
    QTest::mouseClick(button(window, "pushBackup"), Qt::LeftButton);
    QVERIFY(button(window, "pushStop")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(isIdle(window), 20000);
    QVERIFY(labelText(window, "label").startsWith(QStringLiteral("Elapsed time: ")));

    const QStringList archives =
        QDir(volume.mountPoint() + QStringLiteral("/Backups")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(archives.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d$"))
                .match(archives.first())
                .hasMatch());
    const QString archive = volume.mountPoint() + QStringLiteral("/Backups/") + archives.first();
    QFile report(archive + QStringLiteral("/Documents/report.txt"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(report.readAll(), QByteArray("quarterly figures"));
    QCOMPARE(QFileInfo(archive + QStringLiteral("/Pictures/holiday/beach.raw")).size(), qint64(3 << 20));
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral("/.hidden")));
    QVERIFY(QFileInfo::exists(archive + QStringLiteral(".ini")));
    const QStringList log = WindowFixture::logTexts(window);
    QVERIFY(log.contains(QStringLiteral("Copy completed successfully")));
    QVERIFY(log.contains(QStringLiteral("Files: 2 (3.00 MB) in 3 directories")));
}

void TestMainWindow::stopEndsJob()
{
    WindowFixture fixture;
    // A large sparse file keeps the job in its chunked copy long enough to be stopped.
    QFile big(fixture.home() + QStringLiteral("big.bin"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(qint64(1) << 30));
    big.close();
    QTemporaryDir target;
    MainWindow window;
    // Stop as soon as the first chunk is reported, while the copy of the large file goes on.
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("progressBar_2"));
    connect(bar, &QProgressBar::valueChanged, &window, [&window](int value) {
        if (value > 0 && button(window, "pushStop")->isEnabled())
            QTest::mouseClick(button(window, "pushStop"), Qt::LeftButton);
    });
    window.start();
    QVERIFY(QMetaObject::invokeMethod(&window, "startCopy", Qt::DirectConnection, Q_ARG(QString, fixture.home()),
                                      Q_ARG(QString, target.path() + QStringLiteral("/restored")),
                                      Q_ARG(qint64, 0), Q_ARG(bool, false), Q_ARG(bool, false),
                                      Q_ARG(bool, false), Q_ARG(int, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(isIdle(window), 10000);
    const QStringList log = WindowFixture::logTexts(window);
    QVERIFY2(log.contains(QStringLiteral("Error: Terminated by User")), qPrintable(log.join(QLatin1Char('\n'))));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(window, "label"), QStringLiteral("Error: Unknown error"), 10000);
    QVERIFY(QFileInfo(target.path() + QStringLiteral("/restored/big.bin")).size() < (qint64(1) << 30));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
